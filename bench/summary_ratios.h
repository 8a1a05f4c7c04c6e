#pragma once

// What the summary benchmarks share, whatever the backend: the panel each grouping's summary is run
// with, the check that a floor returns the query's rows, and the table of its times over its floor's.

#include "platform/db/date_time.h"
#include "platform/db/query.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/grouping_catalogue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace est03::bench {

// The default panel, on one grouping and one ordering (0 code, 1 description). The Tendal-only
// groupings refuse the other kinds, as the window would.
inline FilterPanelState summaryPanel(const GroupingEntry &entry, int ordering)
{
    FilterPanelState panel;
    panel.cmbQuebra = entry.item;
    panel.rgOrdenacao = ordering;
    if (entry.binding == DriverBinding::CommonSetTendalOnly)
        panel.chkDesossa = panel.chkMiudos = panel.chkSubProduto = false;
    return panel;
}

// One value as both sides can state it: null, a number (dates as their day numbers) or a text. The
// empty text is null, as Oracle has it.
struct Cell {
    enum class Kind { Null, Number, Text } kind = Kind::Null;
    double number = 0;
    QString text;

    static Cell ofNumber(double number) { return {Kind::Number, number, {}}; }
    static Cell ofText(const QString &text) { return text.isEmpty() ? Cell{} : Cell{Kind::Text, 0, text}; }
};

// A value of the query's rows.
inline Cell cellOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return Cell::ofNumber(db::toDays(value.toDateTime()));
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Cell::ofText(value.toString());
    default:
        return Cell::ofNumber(value.toDouble());
    }
}

// Numbers agree to the last few digits: a date goes through its calendar form on the query's side.
inline bool sameCell(const Cell &a, const Cell &b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == Cell::Kind::Text)
        return a.text == b.text;
    return std::fabs(a.number - b.number) <= 1e-9 * std::max({1.0, std::fabs(a.number), std::fabs(b.number)});
}

inline QString cellText(const Cell &cell)
{
    switch (cell.kind) {
    case Cell::Kind::Null:
        return QStringLiteral("null");
    case Cell::Kind::Number:
        return QString::number(cell.number, 'g', 17);
    default:
        return u'\'' + cell.text + u'\'';
    }
}

// Reads the floor's rows once, through nextRow(cells) (false after its last row), against the rows of
// the open query (read whole) and says where they first differ; empty when they hold the same rows in
// the same order.
template <typename NextRow>
QString firstDifference(db::Query &q, int floorColumns, NextRow &&nextRow)
{
    if (floorColumns != q.fieldCount())
        return QStringLiteral("the floor has %1 columns, the query %2").arg(floorColumns).arg(q.fieldCount());
    std::vector<Cell> cells;
    int row = 0;
    while (nextRow(cells)) {
        if (row >= q.recordCount())
            return QStringLiteral("the floor has more than the query's %1 rows").arg(q.recordCount());
        for (int c = 0; c < floorColumns; ++c) {
            const Cell mine = cellOf(q.value(row, c));
            const Cell &bare = cells[std::size_t(c)];
            if (!sameCell(mine, bare))
                return QStringLiteral("row %1, column %2: the query has %3, the floor %4")
                    .arg(row + 1)
                    .arg(q.fieldNames().value(c), cellText(mine), cellText(bare));
        }
        ++row;
    }
    if (row < q.recordCount())
        return QStringLiteral("the floor has %1 rows, the query %2").arg(row).arg(q.recordCount());
    return {};
}

// The rows of the open query (read whole) and of a floor as read by nextRow, each row as the texts of
// its cells, sorted: equal when both hold the same rows, whatever their order.
template <typename NextRow>
bool sameRowsInAnyOrder(db::Query &q, NextRow &&nextRow)
{
    QStringList mine, bare;
    for (int row = 0; row < q.recordCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << cellText(cellOf(q.value(row, c)));
        mine << cells.join(u'\x1f');
    }
    std::vector<Cell> cells;
    while (nextRow(cells)) {
        QStringList texts;
        for (const Cell &cell : cells)
            texts << cellText(cell);
        bare << texts.join(u'\x1f');
    }
    mine.sort();
    bare.sort();
    return mine == bare;
}

inline const char *orderingName(int ordering) { return ordering == 0 ? "code" : "description"; }

struct SummaryLine {
    int item;
    QString caption;
    int ordering;
    qint64 rows;
    double ms;
    double floorMs;
};

// False, and why on stderr, when the floor and the query did not return as many rows.
inline bool sameRowCount(const SummaryLine &line, qint64 floorRows)
{
    if (floorRows == line.rows)
        return true;
    std::fprintf(stderr, "item %d %s: the floor has %lld rows, the query %lld\n", line.item,
                 orderingName(line.ordering), static_cast<long long>(floorRows), static_cast<long long>(line.rows));
    return false;
}

// Prints one line per summary and returns the worst ratio of query over floor.
inline double printRatios(const QList<SummaryLine> &lines, double aggregateMs)
{
    double worst = 0;
    for (const SummaryLine &line : lines) {
        const double ratio = line.ms / line.floorMs;
        worst = std::max(worst, ratio);
        // Padded as text, not bytes: the captions' accented letters take two bytes each.
        std::printf("item %2d %s %-11s %7lld rows %9.1f ms  floor %9.1f ms  ratio %5.2f  over the aggregate %5.2f\n",
                    line.item, line.caption.leftJustified(42).toUtf8().constData(), orderingName(line.ordering),
                    static_cast<long long>(line.rows), line.ms, line.floorMs, ratio, line.ms / aggregateMs);
    }
    return worst;
}

}  // namespace est03::bench
