#pragma once

// What the summary benchmarks share, whatever the backend: the panel each grouping's summary is run
// with, and the table of its times over its floor's.

#include "stock_report/filter_panel_state.h"
#include "stock_report/grouping_catalogue.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>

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
