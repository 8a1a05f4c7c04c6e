/*
 * Shows an open query in a table view, block by block, with an optional row count under one
 * column. QueryModel maps the view's columns to query fields and exposes the first shownRows_
 * rows; fetchMore raises that number and reads from the cursor when the query holds too few.
 * DataGrid passes a new query, new columns or a refresh to the model first, then recomputes the
 * widths and the footer, since both read the model. The query pointer is shared with the caller,
 * so a reopened query needs a refresh before its rows are shown.
 */
#include "forms/data_grid.h"

#include "platform/db/query.h"
#include "platform/report/display_format.h"
#include "platform/ui/guard.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace est03::forms {

QueryModel::QueryModel(est03::db::Query *query, QObject *parent) : QAbstractTableModel(parent), query_(query) {
    rebuildColumnMap();
}

// The row count returns to zero and the failure flag is cleared inside the reset, so the view
// drops its old rows and reading may be tried again. The first block is fetched after
// endResetModel because inserting rows is a model change of its own and must not be nested in the
// reset.
void QueryModel::setQuery(est03::db::Query *query) {
    beginResetModel();
    query_ = query;
    shownRows_ = 0;
    fetchFailed_ = false;
    rebuildColumnMap();
    endResetModel();
    // The first block, so the rows are there before a view asks; the rest as it scrolls.
    fetchMore({});
}

// Changes the columns and their mapping but keeps the number of rows shown, so nothing is read
// from the cursor here.
void QueryModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    rebuildColumnMap();
    endResetModel();
}

// Setting the same query again is enough: it rebuilds the field map, which a reopened statement
// may have changed, and starts again at the first block.
void QueryModel::reset() { setQuery(query_); }

// queryColumns_ holds the query's field index for each shown column and stays empty while the
// query is closed. Without configured columns it is simply 0, 1, 2 and so on.
void QueryModel::rebuildColumnMap() {
    queryColumns_.clear();
    if (!query_ || !query_->active())
        return;
    if (columns_.empty()) {
        for (int i = 0; i < query_->fieldCount(); ++i)
            queryColumns_.push_back(i);
        return;
    }
    const QStringList names = query_->fieldNames();
    for (const GridColumn &column : columns_) {
        // A field the query lacks keeps its place as -1, so later columns do not move. With query
        // fields A, B, C and columns c, X the map becomes 2, -1. When two fields share a name, the
        // first one is taken.
        int found = -1;
        for (int i = 0; i < names.size() && found < 0; ++i)
            if (names[i].compare(column.field, Qt::CaseInsensitive) == 0)
                found = i;
        queryColumns_.push_back(found);
    }
}

// Gives -1 for a column outside the map as well as for an unmatched field, so callers have one
// case to test.
int QueryModel::queryColumn(int column) const {
    return column >= 0 && column < static_cast<int>(queryColumns_.size()) ? queryColumns_[std::size_t(column)] : -1;
}

QString QueryModel::fieldName(int column) const {
    if (!columns_.empty())
        return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[std::size_t(column)].field
                                                                          : QString();
    const int index = queryColumn(column);
    return index >= 0 ? query_->fieldNames().value(index) : QString();
}

int QueryModel::columnOf(const QString &field) const {
    for (int column = 0; column < columnCount(); ++column)
        if (fieldName(column).compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

int QueryModel::totalRowCount() {
    if (!query_ || !query_->active())
        return 0;
    // The rows read for the count stay with the query; the view still shows them as it scrolls.
    return query_->recordCount();
}

// Answers only for rows already announced to the view, even when the query has fetched more. An
// unmatched field shows as an empty cell.
QString QueryModel::displayText(int row, int column) const {
    const int index = queryColumn(column);
    if (!query_ || index < 0 || row < 0 || row >= shownRows_)
        return {};
    const QString format = columns_.empty() ? QString() : columns_[std::size_t(column)].displayFormat;
    return est03::report::formatValue(query_->value(row, index), format, QLocale(), false);
}

int QueryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : shownRows_; }

int QueryModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    return columns_.empty() ? static_cast<int>(queryColumns_.size()) : static_cast<int>(columns_.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip repeats the cell's text, which lets the user read in full what the view cut
        // off with an ellipsis.
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment horizontal =
            columns_.empty() ? Qt::AlignLeft : columns_[std::size_t(index.column())].alignment;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QString columnTitle(const QString &field) {
    // translate returns its source text when there is no translation, so an unknown field is
    // titled with its own name.
    return QCoreApplication::translate("LookupColumns", field.toUtf8().constData());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (!columns_.empty())
            return section >= 0 && section < static_cast<int>(columns_.size())
                       ? columns_[std::size_t(section)].caption
                       : QVariant();
        return columnTitle(fieldName(section));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

// True while the query holds rows not yet shown or its cursor is not exhausted. After a failed
// read only the first reason counts; otherwise the view would keep asking for rows that fetchMore
// refuses to read.
bool QueryModel::canFetchMore(const QModelIndex &parent) const {
    if (parent.isValid() || !query_ || !query_->active())
        return false;
    if (fetchFailed_)
        return shownRows_ < query_->fetchedCount();
    return shownRows_ < query_->fetchedCount() || !query_->allFetched();
}

void QueryModel::fetchMore(const QModelIndex &parent) {
    if (parent.isValid() || !query_ || !query_->active())
        return;
    // The view calls this while it lays out, paints or scrolls: an error must not unwind through
    // Qt. The rows read before it stay on screen, no further row is read from this opening, and
    // the error is reported once the view's work is done (a dialog's own message loop inside
    // the view's layout would run it again half-way).
    std::exception_ptr failure;
    // Rows the query already holds are used before the cursor is read. With 256 shown and 256
    // fetched, 256 more are wanted. If a footer count has already fetched 1000, the result is -488
    // and nothing is read.
    const int wanted = shownRows_ + fetchBlock - query_->fetchedCount();
    if (wanted > 0 && !fetchFailed_) {
        try {
            query_->fetchMore(wanted);
        } catch (...) {
            failure = std::current_exception();
            fetchFailed_ = true;
        }
    }
    // Computed after the read, so rows that arrived before an error or a short last block still
    // appear. With 256 shown and 300 fetched, rows 256 to 299 are inserted; with 1000 fetched, the
    // block ends at row 511.
    const int available = std::min(query_->fetchedCount(), shownRows_ + fetchBlock);
    if (available > shownRows_) {
        beginInsertRows({}, shownRows_, available - 1);
        shownRows_ = available;
        endInsertRows();
    }
    // The model is the context object of the queued call, so the report is dropped if the model is
    // destroyed before the message loop gets to it.
    if (failure)
        QMetaObject::invokeMethod(this, [failure] { est03::ui::handleException(failure); }, Qt::QueuedConnection);
}

// The footer line under the grid: each summary sits under its column and follows it when the
// columns are resized or the grid scrolls sideways.
class DataGrid::Footer : public QWidget {
public:
    Footer(DataGrid *grid) : QWidget(grid), grid_(grid) {
        setObjectName(QStringLiteral("Footer"));
        setFixedHeight(fontMetrics().height() + 6);
    }
    QString text;
    int column = -1;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect().topLeft(), rect().topRight());
        QHeaderView *header = grid_->view_->horizontalHeader();
        // With no matching column, or a hidden one, just the bar and its top line are drawn.
        if (column < 0 || header->isSectionHidden(column))
            return;
        // The header reports positions within its own viewport, while the footer starts at the
        // grid's outer edge; the row header, if visible, and the view's frame make up the
        // difference. A section at 76 with no row header and a frame of 1 gives x = 77.
        const int offset = grid_->view_->verticalHeader()->isVisible() ? grid_->view_->verticalHeader()->width() : 0;
        const int x = header->sectionViewportPosition(column) + offset + grid_->view_->frameWidth();
        const QRect cell(x + 2, 1, header->sectionSize(column) - 4, height() - 2);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }

private:
    DataGrid *grid_;
};

DataGrid::DataGrid(QWidget *parent) : QWidget(parent), model_(new QueryModel(nullptr, this)) {
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("TableView"));
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideRight);

    footer_ = new Footer(this);
    footer_->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(view_, 1);
    column->addWidget(footer_);

    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(model_->fieldName(section)); });
    // Resizing and scrolling move the sections without touching the footer, so it has to be told
    // to repaint; qOverload<> picks the update() that takes no arguments.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
}

void DataGrid::setQuery(est03::db::Query *query) {
    model_->setQuery(query);
    applyWidths();
    updateFooter();
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    model_->setColumns(std::move(columns));
    applyWidths();
    updateFooter();
}

void DataGrid::refresh() {
    model_->reset();
    applyWidths();
    updateFooter();
}

// An unknown field hides nothing. The widths are worked out again because the flexible column
// gains or loses the space.
void DataGrid::setColumnHidden(const QString &field, bool hidden) {
    const int column = model_->columnOf(field);
    if (column >= 0)
        view_->setColumnHidden(column, hidden);
    applyWidths();
}

bool DataGrid::isColumnHidden(const QString &field) const {
    const int column = model_->columnOf(field);
    // A field that is not among the columns counts as hidden.
    return column < 0 || view_->isColumnHidden(column);
}

void DataGrid::setFooterCount(const QString &field, const QString &format) {
    footerField_ = field;
    footerFormat_ = format;
    updateFooter();
}

// Visibility is tested relative to the grid, so the text is available even before the window is on
// screen.
QString DataGrid::footerText() const { return footer_->isVisibleTo(this) ? footer_->text : QString(); }

QString DataGrid::currentField() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->fieldName(current.column()) : QString();
}

int DataGrid::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// With a footer field set, each call counts the whole query, and so reads the rest of its cursor.
// That applies to setQuery, setColumns and refresh alike.
void DataGrid::updateFooter() {
    if (footerField_.isEmpty()) {
        footer_->hide();
        return;
    }
    footer_->column = model_->columnOf(footerField_);
    footer_->text = est03::report::formatNumber(model_->totalRowCount(), footerFormat_, QLocale());
    footer_->show();
    footer_->update();
}

void DataGrid::applyWidths() {
    const auto &columns = model_->columns();
    if (columns.empty())
        return;
    // The column without a width takes what the others leave of the grid's width.
    int used = 0;
    // If several visible columns have no width, the last of them gets the remaining space and the
    // others keep the width they had.
    int rest = -1;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (view_->isColumnHidden(i))
            continue;
        if (columns[std::size_t(i)].width > 0) {
            view_->setColumnWidth(i, columns[std::size_t(i)].width);
            used += columns[std::size_t(i)].width;
        } else {
            rest = i;
        }
    }
    if (rest >= 0) {
        // Fixed widths of 76, 74, 69, 126 and 146 use 491 pixels: a viewport of 870 leaves 379. A
        // viewport of 500 would leave 9, so the minimum of 60 applies and the grid scrolls
        // sideways.
        const int available = view_->viewport()->width() - used;
        view_->setColumnWidth(rest, std::max(available, 60));
    }
    footer_->update();
}

void DataGrid::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    applyWidths();
}

}  // namespace est03::forms
