#pragma once

#include "platform/report/page.h"

#include <QTreeWidget>
#include <memory>
#include <vector>

namespace est03::report {
class PageViewer;
}

namespace est03::output {

// The preview's outline pane: the report's groups as they are made, each with the page where it
// starts, a group inside another under it. Choosing one shows its page at the group's top; the
// pane follows the viewer, marking the group the reader is in as pages and scroll bars move.
// GUI thread only.
class PreviewOutline : public QTreeWidget {
    Q_OBJECT
public:
    explicit PreviewOutline(report::PageViewer &viewer, QWidget *parent = nullptr);

    // The outline entry an item stands for.
    const report::OutlineEntry *entry(const QTreeWidgetItem *item) const;
    // Shows the page of the entry of an item at the group's top.
    void go(const QTreeWidgetItem *item);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void pagesMade(int complete);
    void follow();

    report::PageViewer &viewer_;
    std::shared_ptr<const report::Document> doc_;
    std::vector<QTreeWidgetItem *> items_;  // one per outline entry listed, in the document's order
    bool going_ = false;
};

}  // namespace est03::output
