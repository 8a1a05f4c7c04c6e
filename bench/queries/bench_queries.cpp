// Opens every grouping's summary query (panel defaults, both orderings) on a host database and
// compares each time with a floor: one bare aggregate over the stock view through the same layer.
// Usage: est03_bench_queries DATABASE_FILE [MAX_RATIO]
// With EST03_BENCH_PLANS=1 in the environment, each query's plan follows its line; with
// EST03_BENCH_ITEMS=3,10 only those groupings run (for profiling one query; the floor always runs).
// Each ratio compares the best of EST03_BENCH_ROUNDS runs (default 2) of the query with the best of as
// many runs of the floor, each floor run right before a query run, so that a burst of load on a shared
// machine weighs on both sides of a ratio alike.

#include "host/host_database.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/stock_queries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <exception>

#include <sqlite3.h>

using namespace est03;

namespace {

// Reads every row, as a report would.
qint64 drain(db::Query &q)
{
    qint64 rows = 0;
    for (; !q.eof(); q.next())
        ++rows;
    return rows;
}

// Milliseconds of one open that reads every row.
double timedOpen(db::Query &q, qint64 *rows = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    q.open();
    const qint64 read = drain(q);
    const double ms = std::max<double>(timer.nsecsElapsed() / 1e6, 0.001);
    q.close();
    if (rows)
        *rows = read;
    return ms;
}

// The plan SQLite chose for a statement as the layer runs it, indented under the query's line.
void printPlan(sqlite3 *handle, const QString &oracleSql)
{
    const QByteArray sql = ("EXPLAIN QUERY PLAN " + db::rewriteOracleSql(oracleSql)).toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        std::printf("    (no plan: %s)\n", sqlite3_errmsg(handle));
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: est03_bench_queries DATABASE_FILE [MAX_RATIO]\n");
        return 2;
    }
    const double maxRatio = argc > 2 ? std::atof(argv[2]) : 5.0;
    const bool plans = qEnvironmentVariableIntValue("EST03_BENCH_PLANS") != 0;
    const int rounds = std::max(1, qEnvironmentVariableIsSet("EST03_BENCH_ROUNDS")
                                       ? qEnvironmentVariableIntValue("EST03_BENCH_ROUNDS")
                                       : 2);
    QList<int> onlyItems;
    for (const QString &item : qEnvironmentVariable("EST03_BENCH_ITEMS").split(u',', Qt::SkipEmptyParts))
        onlyItems.append(item.trimmed().toInt());
    try {
        host::HostConnection connection(argv[1]);
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(connection.handle());

        FilterPanelState panel;
        StockQueries queries([&panel] { return panel; });

        db::Query floor;
        floor.setSqlText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, COUNT(*), SUM(PESO), SUM(QUANTIDADE) "
                                        "FROM KORVA.V_POSICAO_ETIQUETA GROUP BY SEQUENCIAL_PRODUTO"));
        // One untimed pass, so that the first runs read a warm page cache.
        qint64 floorRows = 0;
        timedOpen(floor, &floorRows);
        if (plans)
            printPlan(connection.handle(), floor.sqlText());

        struct Line {
            int item;
            QString caption;
            int ordering;
            qint64 rows;
            double ms;
            double floorMs;
        };
        QList<Line> lines;
        for (const GroupingEntry &entry : groupingCatalogue()) {
            if (!onlyItems.isEmpty() && !onlyItems.contains(entry.item))
                continue;
            for (int ordering : {0, 1}) {
                panel = FilterPanelState();
                panel.cmbQuebra = entry.item;
                panel.rgOrdenacao = ordering;
                if (entry.binding == DriverBinding::CommonSetTendalOnly)
                    panel.chkDesossa = panel.chkMiudos = panel.chkSubProduto = false;
                db::Query &q = *queries.query(entry.summaryQuery);
                q.close();
                bindDriverParameters(q, panel, entry);
                // The floor runs right before each run of the query, as often as the query does, so that
                // both see the same state of the machine.
                qint64 rows = 0;
                double floorMs = timedOpen(floor);
                double ms = timedOpen(q, &rows);
                for (int round = 1; round < rounds; ++round) {
                    floorMs = std::min(floorMs, timedOpen(floor));
                    ms = std::min(ms, timedOpen(q));
                }
                lines.append({entry.item, entry.caption, ordering, rows, ms, floorMs});
                if (plans)
                    printPlan(connection.handle(), q.sqlText());
            }
        }

        std::printf("floor: %lld rows; each time below is the best of %d runs, the floor's of as many runs "
                    "alternating with the query's\n",
                    static_cast<long long>(floorRows), rounds);
        double worst = 0;
        for (const Line &line : lines) {
            const double ratio = line.ms / line.floorMs;
            worst = std::max(worst, ratio);
            // Padded as text, not bytes: the captions' accented letters take two bytes each.
            std::printf("item %2d %s %-11s %7lld rows %9.1f ms  floor %7.1f ms  ratio %5.2f\n", line.item,
                        line.caption.leftJustified(42).toUtf8().constData(),
                        line.ordering == 0 ? "code" : "description", static_cast<long long>(line.rows), line.ms,
                        line.floorMs, ratio);
        }
        std::printf("worst ratio %.2f (bound %.2f)\n", worst, maxRatio);
        database.detach();
        return worst > maxRatio ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "est03_bench_queries: %s\n", e.what());
        return 1;
    }
}
