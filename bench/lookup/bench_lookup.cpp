// Opens TF_PesquisaGlobal5 over the stock view of a host database (a million rows in bench/run.sh
// lookup) and compares the time until its first screen of rows is drawn with the time of the bare
// statement opening and reading its first 100 rows through the same database layer. The grid reads
// rows only as the view needs them, so the lookup should cost about what its first screen costs.
// Usage: est03_bench_lookup DATABASE_FILE [MAX_RATIO]
// Each side is the best of EST03_BENCH_ROUNDS runs (default 5), taken alternately.

#include "forms/C_PesquisaGlobal5.h"
#include "forms/data_grid.h"
#include "host/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

using namespace est03;

namespace {

const QString kStock =
    "select V.ID \"Etiqueta\", V.NUMERO_CAIXA \"Caixa\", V.CODIGO_PRODUTO \"Produto\", "
    "V.DESCRICAO_PRODUTO \"Descrição\", V.DATA_PRODUCAO \"Produção\", V.PESO \"Peso\" "
    "from KORVA.V_POSICAO_ETIQUETA V";

double elapsedMs(const QElapsedTimer &timer) { return std::max<double>(timer.nsecsElapsed() / 1e6, 0.001); }

// The bare statement: open and read its first 100 rows.
double bare(int *rows)
{
    db::Query query;
    QElapsedTimer timer;
    timer.start();
    query.setSqlText(kStock);
    query.open();
    int read = 0;
    for (; !query.eof() && read < 100; query.next())
        ++read;
    const double ms = elapsedMs(timer);
    *rows = read;
    return ms;
}

// The lookup: from Open until the dialog, its grid and the grid's first screen of rows are drawn.
double lookup(TF_PesquisaGlobal5 &dialog, int *rowsShown)
{
    double ms = 0;
    QElapsedTimer timer;
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::processEvents();
        dialog.grab();  // draws the window with the rows the grid shows
        ms = elapsedMs(timer);
        QTableView *view = dialog.DBGrid1->view();
        *rowsShown = view->rowAt(view->viewport()->height() - 1) + 1;
        if (*rowsShown == 0)
            *rowsShown = dialog.DBGrid1->model()->rowCount();
        dialog.reject();
    });
    timer.start();
    dialog.Open(kStock, 1, 4, 3, pgWordSearch, {});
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
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 5);
    try {
        host::HostConnection connection(argv[1], false, "BENCH");
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(connection.handle());

        TF_PesquisaGlobal5 dialog;
        dialog.resize(540, 438);
        int rows = 0, shown = 0;
        // One round each to warm the page cache and the window.
        bare(&rows);
        lookup(dialog, &shown);

        double bestBare = 1e300, bestLookup = 1e300;
        for (int round = 0; round < rounds; ++round) {
            bestBare = std::min(bestBare, bare(&rows));
            bestLookup = std::min(bestLookup, lookup(dialog, &shown));
        }
        const double ratio = bestLookup / bestBare;
        std::printf("lookup over the stock view: first screen (%d rows) %.2f ms / bare open + %d rows %.2f ms = %.2f "
                    "(bound %.1f)\n",
                    shown, bestLookup, rows, bestBare, ratio, bound);
        return ratio <= bound ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "est03_bench_lookup: %s\n", error.what());
        return 2;
    }
}
