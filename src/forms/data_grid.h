#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>
#include <vector>

class QTableView;

namespace est03::db {
class Query;
}

namespace est03::forms {

// The title a grid shows for a field named in its statement: the name translated under the context
// "LookupColumns", or the name itself. The statement keeps the name, which searches and orders read.
QString columnTitle(const QString &field);

// A column of a grid: the field it shows, its title, its width in pixels (0: what is left of the
// grid's width) and how its values are aligned. A display format in the report engine's notation
// ("#,0.00", "dd/mm/yyyy") is applied to the values when given.
struct GridColumn {
    QString field;
    QString caption;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString displayFormat = {};
};

// The rows of an open query for a view, read from the query's cursor only as far as the view
// scrolls (fetchMore), never all up front. Read-only. The query belongs to the caller, who calls
// reset() after closing and reopening it. A database error while reading more rows never leaves
// fetchMore (Qt calls it): the rows read so far stay, no more are read until the next reset(),
// and the error goes to the application's exception handler from the message loop. GUI thread only.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(est03::db::Query *query = nullptr, QObject *parent = nullptr);

    void setQuery(est03::db::Query *query);
    est03::db::Query *query() const { return query_; }
    // The columns shown, in order; empty shows every field of the query under its own name.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn> &columns() const { return columns_; }
    // Drops what the view was shown, after the query was reopened (or closed).
    void reset();

    // The field behind a column, and the column of a field (-1 when not shown).
    QString fieldName(int column) const;
    int columnOf(const QString &field) const;
    // Every row of the query: reads what the cursor still holds (for a footer count).
    int totalRowCount();
    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Reading more rows failed since the last reset(); the rows shown are all there will be.
    bool fetchFailed() const { return fetchFailed_; }

    // Rows read from the cursor per fetchMore().
    static constexpr int fetchBlock = 256;

private:
    int queryColumn(int column) const;
    void rebuildColumnMap();

    est03::db::Query *query_ = nullptr;
    std::vector<GridColumn> columns_;
    std::vector<int> queryColumns_;
    int shownRows_ = 0;
    bool fetchFailed_ = false;
};

// The module's read-only data grid: bold centred titles, one row selected at a time, a title-click
// signal, columns hidden by field name, and an optional footer with the count of the rows under one
// column. GUI thread only.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    // The query whose rows are shown (owned by the caller) and the columns to show.
    void setQuery(est03::db::Query *query);
    void setColumns(std::vector<GridColumn> columns);
    // After the query was closed and opened again.
    void refresh();

    void setColumnHidden(const QString &field, bool hidden);
    bool isColumnHidden(const QString &field) const;
    // A footer cell under `field` with the number of rows in `format` ("Total:,0"); an empty field
    // removes the footer. Counting reads the rest of the query's cursor.
    void setFooterCount(const QString &field, const QString &format);
    QString footerText() const;

    QueryModel *model() const { return model_; }
    QTableView *view() const { return view_; }
    // The field of the current cell ("" when none) and the current row (-1 when none).
    QString currentField() const;
    int currentRow() const;

signals:
    // A column title was clicked.
    void titleClicked(const QString &field);

private:
    void applyWidths();
    void updateFooter();

    QueryModel *model_;
    QTableView *view_;
    class Footer;
    Footer *footer_;
    QString footerField_;
    QString footerFormat_;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

}  // namespace est03::forms
