// The detailed stock report end to end against its floors, on a host database.
//
// For "por Linha de Produto" and "por Contrato", "Analítico" with "Agrupar Etiquetas Endereçadas":
// the summary query opened, the pages generated in steps as the preview makes them (every detail
// line reopening its box list and addressed twin) and written to PDF. Its floors, measured in the
// same run: the summary query alone, one bare query returning every listed box in report order,
// and a bare QPdfWriter loop drawing the same pages with the same items. Besides, the preview's find
// bar: the page texts indexed as the pages are made, and a search for one label number over all of
// them, against the generation time.
// Usage: est03_bench_report DATABASE_FILE OUTPUT_DIRECTORY
// Exits 1 when end to end takes more than 3 times the sum of its floors, the peak resident memory
// is above 512 MiB (the pages wait in a temporary file, so it does not grow with the stock), the first page takes more than a tenth of the whole, indexing the page texts more
// than a tenth of end to end, or one search more than a hundredth of it.

#include "host/host_database.h"
#include "host/host_session.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/page_text_index.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/stock_queries.h"
#include "stock_report/stock_report.h"

#include "../bare_pdf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <exception>

using namespace est03;
using namespace est03::bench;

namespace {

constexpr double kMaxRatio = 3.0;
constexpr double kMaxPeakMb = 512.0;  // MiB
constexpr double kMaxFirstPageShare = 0.1;
constexpr double kMaxIndexShare = 0.1;
constexpr double kMaxSearchShare = 0.01;

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// Every box the detailed report lists, in its order: the summary's order, then under each line the
// unaddressed boxes and then the addressed ones, each by production date. Stock in hand, every
// classification, the panel's default age window (kind G of the line report by the production
// date-time window), repeated carcass rows once: the lists' own conditions without the templates.
QString bareBoxesSql(int item)
{
    const bool line = item == 0;
    const QString from = line ? QStringLiteral(" FROM KORVA.V_POSICAO_ETIQUETA V"
                                               " JOIN KORVA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO"
                                               " JOIN KORVA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA")
                              : QStringLiteral(" FROM KORVA.V_POSICAO_ETIQUETA V"
                                               " LEFT JOIN KORVA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO");
    const QString key = line ? QStringLiteral("LI.CODIGO_LINHA") : QStringLiteral("V.ID_ORDEM_VENDA");
    const QString columns = QStringLiteral("SELECT %1 GRUPO, TO_NUMBER(V.CODIGO_PRODUTO) PRODUTO,"
                                           " DECODE(V.ID_CAMARA, NULL, 0, 1) ENDERECADA, V.DATA_PRODUCAO, V.NUMERO_CAIXA,"
                                           " V.PESO, V.ID")
                                .arg(key);
    const QString wholeDays = QStringLiteral(" AND TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO) BETWEEN 0 AND 9999");
    const QString kindE = columns + from + QStringLiteral(" WHERE V.TIPO = 'E' AND V.CANCELADO = 0 AND V.EXPEDIDO = 0") + wholeDays;
    const QString kindG = QStringLiteral("SELECT DISTINCT %1 GRUPO, TO_NUMBER(V.CODIGO_PRODUTO) PRODUTO,"
                                         " DECODE(V.ID_CAMARA, NULL, 0, 1) ENDERECADA, V.DATA_PRODUCAO, V.NUMERO_CAIXA,"
                                         " V.PESO, V.ID")
                              .arg(key) +
                          from +
                          QStringLiteral(" WHERE V.TIPO = 'G' AND V.CANCELADO = 0 AND V.EXPEDIDO = 0"
                                         " AND V.LIBERADO_ENTRADA = 1 AND V.LIBERADO_SAIDA = 0") +
                          (line ? QStringLiteral(" AND V.DATA_PRODUCAO BETWEEN TRUNC(SYSDATE) - 9999 AND TRUNC(SYSDATE)")
                                : wholeDays);
    return QStringLiteral("SELECT B.* FROM (") + kindE + QStringLiteral(" UNION ALL ") + kindG +
           QStringLiteral(") B ORDER BY B.GRUPO, B.PRODUTO, B.ENDERECADA, B.DATA_PRODUCAO");
}

// Opens a query and reads every row, and in each row the fields named, as the report reads them.
double timedDrain(db::Query &q, qint64 *rows, const QStringList &fields = {})
{
    QElapsedTimer timer;
    timer.start();
    q.open();
    qint64 n = 0;
    for (; !q.eof(); q.next()) {
        for (const QString &f : fields)
            q.fieldByName(f).asString();
        ++n;
    }
    q.close();
    if (rows)
        *rows = n;
    return seconds(timer);
}

struct Run {
    QString caption;
    int pages = 0;
    qint64 lines = 0;
    double endToEnd = 0, firstPage = 0, summaryFloor = 0, boxesFloor = 0, pdfFloor = 0;
    qint64 boxes = 0;    // listed by the bare query
    qint64 counted = 0;  // the sum of the rows' box counts
    double index = 0, search = 0;
    QString searched;
    size_t matches = 0;
    double floors() const { return summaryFloor + boxesFloor + pdfFloor; }
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: est03_bench_report DATABASE_FILE|URI OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    std::vector<Run> runs;
    try {
        host::HostSession connection(argv[1]);
        db::Database database(QStringLiteral("Data_Base"));
        connection.attach(database);
        // as the window and the batch run a report: its forward-only reads keep one row at a time
        db::RunScope scope;

        FilterPanelState panel;
        StockQueries queries([&panel] { return panel; });

        for (int item : {0, 1}) {
            const GroupingEntry &entry = grouping(item);
            panel = FilterPanelState();
            panel.cmbQuebra = item;
            panel.rgTipoRelatorio = 0;
            panel.chkAgruparEnderecadas = true;
            Run run;
            run.caption = entry.caption;
            db::Query &summary = *queries.query(entry.summaryQuery);

            // End to end: open, generate in steps as the preview does, write the PDF.
            QElapsedTimer timer;
            timer.start();
            std::shared_ptr<report::Document> doc;
            report::PageTextIndex index;
            QElapsedTimer indexing;
            {
                // As the print driver runs it: in one snapshot, on a PostgreSQL host through the
                // module's own connection.
                db::RunScope snapshot;
                StockReport stock(queries, panel);
                report::Generation generation(stock.report());
                index.reset(generation.document());
                while (generation.step(std::chrono::milliseconds(40))) {
                    if (run.firstPage == 0 && generation.completePages() > 0)
                        run.firstPage = seconds(timer);
                    // as the preview's find bar takes in each page made (not counted in end to end)
                    indexing.start();
                    index.addPages(generation.completePages());
                    run.index += seconds(indexing);
                }
                doc = generation.document();
                indexing.start();
                index.addPages(doc->pageCount());
                run.index += seconds(indexing);
                if (run.firstPage == 0)
                    run.firstPage = seconds(timer);
                stock.writePdf(*doc, outDir + QStringLiteral("/report-%1.pdf").arg(item));
            }
            run.endToEnd = seconds(timer) - run.index;
            run.pages = doc->pageCount();

            // A reader looks for one box: the label number printed last on the middle page.
            const QStringList middle = doc->texts(doc->pageCount() / 2);
            for (auto it = middle.rbegin(); it != middle.rend() && run.searched.isEmpty(); ++it)
                if (it->size() >= 6 && std::all_of(it->begin(), it->end(), [](QChar c) { return c.isDigit(); }))
                    run.searched = *it;
            QElapsedTimer search;
            search.start();
            run.matches = index.find(run.searched, Qt::CaseInsensitive).size();
            run.search = seconds(search);
            // Floors.
            summary.close();
            bindDriverParameters(summary, panel, entry);
            run.summaryFloor = timedDrain(summary, &run.lines);
            // what the rows count, to be compared with what the bare query lists
            summary.open();
            for (; !summary.eof(); summary.next())
                run.counted += summary.fieldByName(QStringLiteral("CAIXAS")).asInteger();
            summary.close();
            db::Query bare;
            bare.setSqlText(bareBoxesSql(item));
            bare.setForwardOnly(true);  // read as the report reads its lists
            run.boxesFloor = timedDrain(bare, &run.boxes, {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("NUMERO_CAIXA")});
            QElapsedTimer pdf;
            pdf.start();
            barePdf(*doc, outDir + QStringLiteral("/bare-%1.pdf").arg(item));
            run.pdfFloor = seconds(pdf);
            runs.push_back(run);
            doc.reset();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "report bench: %s\n", e.what());
        return 2;
    }

    const double peak = peakMemoryMb();
    double endToEnd = 0, floors = 0, worstFirst = 0, worstIndex = 0, worstSearch = 0;
    int pages = 0;
    std::printf("report bench: \"Analítico\" with \"Agrupar Etiquetas Endereçadas\", to PDF\n");
    for (const Run &r : runs) {
        endToEnd += r.endToEnd;
        floors += r.floors();
        pages += r.pages;
        worstFirst = std::max(worstFirst, r.firstPage / r.endToEnd);
        worstIndex = std::max(worstIndex, r.index / r.endToEnd);
        worstSearch = std::max(worstSearch, r.search / r.endToEnd);
        std::printf("  %s: %lld lines counting %lld boxes, %lld boxes from the bare query, %d pages\n",
                    r.caption.toUtf8().constData(), static_cast<long long>(r.lines), static_cast<long long>(r.counted),
                    static_cast<long long>(r.boxes), r.pages);
        std::printf("    end to end %.2f s (first page %.2f s, %.3f of it); floors %.2f s: summary %.2f + boxes %.2f"
                    " + bare PDF %.2f; ratio %.2f\n",
                    r.endToEnd, r.firstPage, r.firstPage / r.endToEnd, r.floors(), r.summaryFloor, r.boxesFloor,
                    r.pdfFloor, r.endToEnd / r.floors());
        std::printf("    find: page texts indexed while generating %.3f s (%.4f of end to end); \"%s\" searched over"
                    " %d pages in %.4f s (%.5f of end to end), %zu match(es)\n",
                    r.index, r.index / r.endToEnd, r.searched.toUtf8().constData(), r.pages, r.search,
                    r.search / r.endToEnd, r.matches);
    }
    const double ratio = endToEnd / floors;
    const bool ratioOk = ratio <= kMaxRatio, peakOk = peak <= kMaxPeakMb, firstOk = worstFirst <= kMaxFirstPageShare;
    const bool indexOk = worstIndex <= kMaxIndexShare, searchOk = worstSearch <= kMaxSearchShare;
    std::printf("pages %d\n", pages);
    std::printf("end to end / floors: %.2f s / %.2f s = %.2f (bound %.1f) %s\n", endToEnd, floors, ratio, kMaxRatio,
                ratioOk ? "ok" : "ABOVE BOUND");
    std::printf("peak resident memory: %.0f MiB (bound %.0f MiB) %s\n", peak, kMaxPeakMb, peakOk ? "ok" : "ABOVE BOUND");
    std::printf("first page / end to end: %.3f (bound %.1f) %s\n", worstFirst, kMaxFirstPageShare,
                firstOk ? "ok" : "ABOVE BOUND");
    std::printf("index / end to end: %.4f (bound %.2f) %s\n", worstIndex, kMaxIndexShare, indexOk ? "ok" : "ABOVE BOUND");
    std::printf("search / end to end: %.5f (bound %.2f) %s\n", worstSearch, kMaxSearchShare,
                searchOk ? "ok" : "ABOVE BOUND");
    std::fflush(stdout);
    return ratioOk && peakOk && firstOk && indexOk && searchOk ? 0 : 1;
}
