/*
 * Shows the groups of the viewer's document as a tree and keeps it in step with the pages both
 * ways. pagesMade() adds the groups of completed pages, go() moves the viewer to a chosen group,
 * and follow() selects the group being read whenever the page or the scroll position changes. The
 * item at position i of items_ stands for entry i of the document's outline, and follow() needs
 * that list in reading order for its binary search.
 */
#include "report_output/preview_outline.h"

#include "platform/report/page_viewer.h"
#include "platform/ui/guard.h"

#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>

namespace est03::output {

using ui::guarded;

namespace {
// Holds the item's index in the outline. An index stays valid when that vector grows, which a
// pointer to an entry would not.
constexpr int kEntryRole = Qt::UserRole;
// A group chosen opens this far above its top, so that its header shows whole.
constexpr double kAboveMm = 2.0;
}  // namespace

PreviewOutline::PreviewOutline(report::PageViewer &viewer, QWidget *parent) : QTreeWidget(parent), viewer_(viewer)
{
    setObjectName(QStringLiteral("outlinePane"));
    setColumnCount(2);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideRight);
    // A tree's last column stretches by default, which would override the fit to contents set for
    // the page column.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    retranslate();
    hide();

    connect(this, &QTreeWidget::itemClicked, this, guarded([this](QTreeWidgetItem *item, int) { go(item); }));
    connect(this, &QTreeWidget::itemActivated, this, guarded([this](QTreeWidgetItem *item, int) { go(item); }));
    connect(&viewer_, &report::PageViewer::pagesMade, this, guarded([this](int complete) { pagesMade(complete); }));
    connect(&viewer_, &report::PageViewer::pageChanged, this, guarded([this](int) { follow(); }));
    // Scrolling within one page changes no page number, yet can pass from one group to the next.
    connect(viewer_.verticalScrollBar(), &QScrollBar::valueChanged, this, guarded([this](int) { follow(); }));
}

void PreviewOutline::retranslate()
{
    setHeaderLabels({tr("Grupos"), tr("Página")});
    setToolTip(tr("Clique num grupo para ir à página onde ele começa"));
}

void PreviewOutline::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QTreeWidget::changeEvent(event);
}

void PreviewOutline::showEvent(QShowEvent *event)
{
    QTreeWidget::showEvent(event);
    ui::guard([this] {
        pagesMade(viewer_.pageCount());
        follow();
    });
}

const report::OutlineEntry *PreviewOutline::entry(const QTreeWidgetItem *item) const
{
    if (!item || !doc_)
        return nullptr;
    bool ok = false;
    const int index = item->data(0, kEntryRole).toInt(&ok);
    if (!ok || index < 0 || size_t(index) >= doc_->outline.size())
        return nullptr;
    return &doc_->outline[size_t(index)];
}

void PreviewOutline::pagesMade(int complete)
{
    if (doc_ != viewer_.document()) {
        // a new generation: its groups replace the old ones
        clear();
        // clear() has just deleted the items these pointers refer to, so they must go with it.
        items_.clear();
        doc_ = viewer_.document();
    }
    if (!doc_)
        return;
    const std::vector<report::OutlineEntry> &outline = doc_->outline;
    const QLocale locale;
    // Carries on where the last call stopped. Entry pages count from 0: with 3 pages complete,
    // entries on pages 0 to 2 are added, and the first one beyond ends the loop until more pages
    // are made.
    while (items_.size() < outline.size() && outline[items_.size()].page < complete) {
        const report::OutlineEntry &e = outline[items_.size()];
        // under the last group listed of an outer level
        QTreeWidgetItem *parent = items_.empty() ? nullptr : items_.back();
        // For levels 0, 1, 2, 1 the last entry climbs from the level 2 item past the level 1 item
        // and lands under level 0. Running out of parents makes it a top-level item.
        while (parent && entry(parent)->level >= e.level)
            parent = parent->parent();
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, e.title);
        item->setToolTip(0, e.title);
        item->setText(1, locale.toString(e.page + 1));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kEntryRole, int(items_.size()));
        items_.push_back(item);
    }
    follow();
}

void PreviewOutline::go(const QTreeWidgetItem *item)
{
    const report::OutlineEntry *e = entry(item);
    if (!e)
        return;
    // showPosition() can set off the page and scroll signals; without this flag follow() would
    // judge by the new view and might select a later group than the one chosen.
    going_ = true;
    const auto done = qScopeGuard([this] { going_ = false; });
    viewer_.showPosition(e->page + 1, std::max(0.0, e->top - kAboveMm));
}

void PreviewOutline::follow()
{
    if (going_ || isHidden() || items_.empty() || viewer_.currentPage() == 0)
        return;
    // the group in effect a third down the view: the one the reader is looking at
    const int page = viewer_.currentPage() - 1;
    // In millimetres: a view starting at 100 and 900 pixels high at 3 pixels per mm spans 300, so
    // the point is 200.
    const double top = viewer_.visibleTop() + viewer_.clientHeight() / viewer_.pixelsPerMm() / 3;
    // Finds the first group starting after that point; the one before it is in effect. With groups
    // at 20 and 150 on page 0, the point 200 there gives the second.
    const auto after = std::upper_bound(items_.begin(), items_.end(), std::make_pair(page, top),
                                        [this](const std::pair<int, double> &at, const QTreeWidgetItem *item) {
                                            const report::OutlineEntry *e = entry(item);
                                            return at.first < e->page || (at.first == e->page && at.second < e->top);
                                        });
    QTreeWidgetItem *item = after == items_.begin() ? nullptr : *(after - 1);
    // above the first group (the report's first page header): the first group is what follows
    if (!item && entry(items_.front())->page == page)
        item = items_.front();
    // Without a change nothing is expanded or scrolled, so a branch the user has collapsed stays
    // so while reading within one group.
    if (item == currentItem())
        return;
    if (!item) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    // This emits neither itemClicked nor itemActivated, so selecting here does not call go() and
    // move the pages.
    setCurrentItem(item);
    scrollToItem(item);
}

}  // namespace est03::output
