// Opens TF_PesquisaGlobal5 over the stock view of a host database (a million rows in bench/run.sh
// lookup) and compares the time until its grid has painted its first screen of rows with the time of
// the bare statement opening and reading its first 100 rows through the same database layer. The grid
// reads rows only as the view needs them, so the lookup costs its statement's first rows plus the
// window, never the whole result.
//
// The bound applies to the stock listed in the order a user reads it (by product description, then
// label), as the module's lookups are ordered. The same listing in the table's own order is printed
// too: its first rows cost a fraction of a millisecond, less than drawing any window, so its ratio
// measures the window rather than the reading. The time to read every row of the ordered statement
// shows what a grid that read everything up front would cost.
// Usage: est03_bench_lookup DATABASE_FILE [MAX_RATIO]
// Each side is the best of EST03_BENCH_ROUNDS runs (default 3), taken alternately.

#include "forms/C_PesquisaGlobal5.h"
#include "forms/data_grid.h"
#include "host/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

using namespace est03;

namespace {

const QString kStock =
    "select V.ID \"Etiqueta\", V.NUMERO_CAIXA \"Caixa\", V.CODIGO_PRODUTO \"Produto\", "
    "V.DESCRICAO_PRODUTO \"Descrição\", V.DATA_PRODUCAO \"Produção\", V.PESO \"Peso\" "
    "from KORVA.V_POSICAO_ETIQUETA V";
const QString kStockOrdered = kStock + " order by V.DESCRICAO_PRODUTO, V.ID";

double elapsedMs(const QElapsedTimer &timer) { return std::max<double>(timer.nsecsElapsed() / 1e6, 0.001); }

// The bare statement: open and read its first `limit` rows.
double bare(const QString &sql, int limit, int *rows)
{
    db::Query query;
    QElapsedTimer timer;
    timer.start();
    query.setSqlText(sql);
    query.open();
    int read = 0;
    for (; !query.eof() && read < limit; query.next())
        ++read;
    const double ms = elapsedMs(timer);
    *rows = read;
    return ms;
}

// Notes when the grid's rows have been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The lookup: from Open until the grid has painted its first screen of rows.
double lookup(TF_PesquisaGlobal5 &dialog, const QString &sql, int *rowsShown)
{
    double ms = 0;
    QElapsedTimer timer;
    PaintWatch watch;
    dialog.DBGrid1->view()->viewport()->installEventFilter(&watch);
    QTimer::singleShot(0, &dialog, [&] {
        // The paint event is delivered inside processEvents(): once it returns with the flag set, the
        // rows are on screen.
        while (!watch.painted && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        ms = elapsedMs(timer);
        QTableView *view = dialog.DBGrid1->view();
        *rowsShown = view->rowAt(view->viewport()->height() - 1) + 1;
        if (*rowsShown == 0)
            *rowsShown = dialog.DBGrid1->model()->rowCount();
        dialog.reject();
    });
    timer.start();
    dialog.Open(sql, 1, 4, 3, pgWordSearch, {});
    dialog.DBGrid1->view()->viewport()->removeEventFilter(&watch);
    return ms;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATABASE_FILE [MAX_RATIO]\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    const double bound = argc > 2 ? std::atof(argv[2]) : 3.0;
    const char *roundsText = std::getenv("EST03_BENCH_ROUNDS");
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 3);
    try {
        host::HostConnection connection(argv[1], false, "BENCH");
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(connection.handle());

        TF_PesquisaGlobal5 dialog;
        dialog.resize(540, 438);

        struct Pair {
            double lookup = 1e300, bare = 1e300;
            int shown = 0, rows = 0;
        };
        auto measure = [&](const QString &sql) {
            Pair best;
            // One round each first, to warm the page cache and the window.
            bare(sql, 100, &best.rows);
            lookup(dialog, sql, &best.shown);
            for (int round = 0; round < rounds; ++round) {
                best.bare = std::min(best.bare, bare(sql, 100, &best.rows));
                best.lookup = std::min(best.lookup, lookup(dialog, sql, &best.shown));
            }
            return best;
        };

        const Pair unordered = measure(kStock);
        std::printf("stock view in table order: first screen (%d rows) %.2f ms / bare open + %d rows %.2f ms = %.2f "
                    "(the window's own drawing; not bounded)\n",
                    unordered.shown, unordered.lookup, unordered.rows, unordered.bare, unordered.lookup / unordered.bare);
        const Pair ordered = measure(kStockOrdered);
        int all = 0;
        const double everything = bare(kStockOrdered, std::numeric_limits<int>::max(), &all);
        const double ratio = ordered.lookup / ordered.bare;
        std::printf("stock view by description: first screen (%d rows) %.2f ms / bare open + %d rows %.2f ms = %.2f "
                    "(bound %.1f); reading all %d rows %.2f ms = %.2f\n",
                    ordered.shown, ordered.lookup, ordered.rows, ordered.bare, ratio, bound, all, everything,
                    everything / ordered.bare);
        return ratio <= bound ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "est03_bench_lookup: %s\n", error.what());
        return 2;
    }
}
