#pragma once

#include "platform/report/page_text_index.h"
#include "platform/report/text_metrics.h"

#include <QFrame>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace est03::report {
class PageViewer;
}

namespace est03::output {

// The preview's find bar: a text, Next and Previous (wrapping around), a case choice and "n de m".
// It searches every page made so far, through an index of the page texts taken in as the viewer
// makes them, and goes on finding in the pages made while the search stands. Matches are marked
// on the page shown; the view moves to the current one. Esc in the bar closes it. GUI thread only.
class PreviewFindBar : public QFrame {
    Q_OBJECT
public:
    explicit PreviewFindBar(report::PageViewer &viewer, QWidget *parent = nullptr);
    ~PreviewFindBar() override;

    // Shows the bar with its text selected and searches again.
    void open();
    // Hides the bar; the marks go with it and the text stays for the next opening.
    void dismiss();
    // The next (previous) match after (before) the current one, wrapping around; with the bar
    // closed or nothing typed, opens it.
    void findNext();
    void findPrevious();

    int matchCount() const { return int(matches_.size()); }
    int currentMatch() const { return current_ + 1; }  // 1-based; 0 for none
    const report::PageTextIndex::Match *current() const;

    QLineEdit *textBox() const { return text_; }

signals:
    // The bar was closed; `hadFocus`: the focus was in it and should go back to the window.
    void closed(bool hadFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void search();
    void pagesMade(int complete);
    void step(int by);
    void showCurrent();
    void markPage(int page);
    void showCount();
    bool followsViewer();

    report::PageViewer &viewer_;
    report::PageTextIndex index_;
    report::TextMetrics metrics_;
    std::vector<report::PageTextIndex::Match> matches_;
    int current_ = -1;
    QString searched_;
    Qt::CaseSensitivity case_ = Qt::CaseInsensitive;

    QLabel *caption_;
    QLineEdit *text_;
    QToolButton *previous_;
    QToolButton *next_;
    QCheckBox *matchCase_;
    QLabel *count_;
    QToolButton *close_;
};

}  // namespace est03::output
