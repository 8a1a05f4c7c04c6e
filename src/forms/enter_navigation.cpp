/*
 * Turns a carriage return into movement, choosing by where the focused control sits. enterAsTab
 * looks first for an item view around the control, then for a multi-line text box, and otherwise
 * walks the window's focus chain. The grid test comes first, so a text editor inside a grid cell
 * moves the column.
 */
#include "forms/enter_navigation.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

namespace est03::forms {

namespace {

// Climbs the parents because the focus may be on a cell editor inside the view. The window itself
// is still tested before the climb stops.
QAbstractItemView *gridOf(QWidget *control) {
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            return view;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isMultiLine(QWidget *control) {
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return true;
    return false;
}

// The next visible column in the order the user sees them, wrapping to the first.
void selectNextColumn(QAbstractItemView *view) {
    QAbstractItemModel *model = view->model();
    if (!model || model->columnCount() == 0)
        return;
    QModelIndex current = view->currentIndex();
    auto *table = qobject_cast<QTableView *>(view);
    QHeaderView *header = table ? table->horizontalHeader() : nullptr;
    const int columns = model->columnCount(current.parent());
    const int row = current.isValid() ? current.row() : 0;
    if (model->rowCount(current.parent()) == 0)
        return;
    // Without a current cell the start is -1, so the first step lands on visual column 0. From the
    // last of three columns, (2 + 1) % 3 also gives 0. Hidden sections are passed over, and the
    // last step returns to the starting column.
    const int visual = header && current.isValid() ? header->visualIndex(current.column()) : -1;
    for (int step = 1; step <= columns; ++step) {
        const int nextVisual = (visual + step) % columns;
        const int logical = header ? header->logicalIndex(nextVisual) : nextVisual;
        if (header && header->isSectionHidden(logical))
            continue;
        view->setCurrentIndex(model->index(row, logical, current.parent()));
        return;
    }
}

}  // namespace

void enterAsTab(QWidget *window, QWidget *control, QChar &key) {
    if (key != QChar(u'\r') || !control)
        return;
    if (QAbstractItemView *grid = gridOf(control)) {
        selectNextColumn(grid);
        return;
    }
    if (isMultiLine(control))
        return;
    // A null character tells the caller that the key was used up.
    key = QChar();
    // As Tab: the next control of the window in tab order, back to the first after the last.
    QWidget *next = control->nextInFocusChain();
    // The focus chain is a ring, so coming back to the control means that no other one qualifies
    // and the focus stays. Controls focused by click alone are skipped, as are those that hand
    // their focus to a proxy.
    while (next && next != control) {
        if (next->window() == window && next->isVisibleTo(window) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy())
            break;
        next = next->nextInFocusChain();
    }
    if (next && next != control)
        next->setFocus(Qt::TabFocusReason);
}

}  // namespace est03::forms
