// The report engine against a bare QPdfWriter loop.
//
// Engine: a synthetic stock report (N detail lines in groups of 25 with sum footers, a four-column
// box list of eight boxes under every line, reloaded by a detail handler as the product reopens its
// box query) generated into pages and written to PDF.
// Bare loop: the same display lists drawn into a PDF with direct QPainter calls, no engine code.
// Prints pages, seconds and peak memory of both and their ratio; exits 1 when the ratio is above 1.5.

#include "platform/report/layout_loader.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

#include "../bare_pdf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

using namespace est03::report;
using namespace est03::bench;

namespace {

MemoryPipeline mainRows(int lines)
{
    const QStringList fields = {"SEQUENCIAL_LINHA", "DESCRICAO_LINHA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CAIXAS_NAO_END",
                                "QTDE_NAO_ENDERECADAS", "PESO_NAO_END", "CAIXAS_END", "QTDE_ENDERECADA", "PESO_END",
                                "CAIXAS", "QUANTIDADE", "PESO", "MEDIA", "P_EMPRESA", "usuario"};
    std::vector<QVariantList> rows;
    rows.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i) {
        const int group = i / 25;
        const int boxesFree = 3 + i % 5;
        const int boxesAddressed = 8 - boxesFree;
        const double kgFree = boxesFree * (18.25 + (i % 13) * 0.125);
        const double kgAddressed = boxesAddressed * (19.5 + (i % 7) * 0.25);
        rows.push_back({group, QStringLiteral("LINHA %1 - CORTES TRASEIROS RESFRIADOS").arg(group), 10000 + i,
                        QStringLiteral("PRODUTO %1 CONTRAFILE EMBALADO A VACUO").arg(i), boxesFree, boxesFree * 2,
                        kgFree, boxesAddressed, boxesAddressed * 2, kgAddressed, 8, 16, kgFree + kgAddressed,
                        (kgFree + kgAddressed) / 8, QStringLiteral("1 - FRIGORIFICO MODELO LTDA"), QStringLiteral("OPERADOR")});
    }
    return MemoryPipeline(fields, std::move(rows));
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const QString outDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(".");

    Report report(loadLayoutFile(QStringLiteral(ENGINE_BENCH_LAYOUT)));
    MemoryPipeline rows = mainRows(lines);
    MemoryPipeline boxes;
    report.setPipeline(QStringLiteral("main"), &rows);
    report.setPipeline(QStringLiteral("boxes"), &boxes);
    report.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    report.setBeforePrint(QStringLiteral("pageHeader"), [](Report &r) {
        r.element(QStringLiteral("sif")).setLines({QStringLiteral("2979 - SIF MODELO"), QStringLiteral("337 - SIF SUL")});
        r.element(QStringLiteral("esp")).setText(QStringLiteral("PRODUCAO, TRANSFERENCIA"));
    });
    report.setBeforePrint(QStringLiteral("detail"), [&boxes](Report &r) {
        const qlonglong code = r.pipeline()->value(QStringLiteral("CODIGO_PRODUTO")).toLongLong();
        std::vector<QVariantList> list;
        for (int b = 0; b < 8; ++b)
            list.push_back({45000.0 + double((code + b) % 30), QStringLiteral("%1%2").arg(code * 10 + b, 12, 10, QLatin1Char('0')).arg(b)});
        boxes.setRows({QStringLiteral("DATA_PRODUCAO"), QStringLiteral("NUMERO_CAIXA")}, std::move(list));
    });

    // warm the font and PDF machinery so that neither side pays for it alone
    {
        Document warm;
        warm.pageSize = QSizeF(210, 297);
        warm.fonts.push_back(FontSpec{});
        warm.pages.emplace_back();
        PageItem t;
        t.rect = QRectF(10, 10, 50, 5);
        t.text = QStringLiteral("warm 0123456789");
        warm.pages.back().items.push_back(t);
        writePdf(warm, outDir + QStringLiteral("/warm.pdf"));
    }

    // Two interleaved rounds, the best time of each side: the machine is shared, and whichever side
    // runs first also pays for the allocator and caches warming up.
    double engineSeconds = 1e99, generateSeconds = 1e99, bareSeconds = 1e99;
    double enginePeak = 0, barePeak = 0;
    std::shared_ptr<Document> doc;
    for (int round = 0; round < 2; ++round) {
        doc.reset();
        resetPeakMemory();
        QElapsedTimer timer;
        timer.start();
        doc = report.generate();
        const double generated = timer.nsecsElapsed() / 1e9;
        writePdf(*doc, outDir + QStringLiteral("/engine.pdf"));
        const double engine = timer.nsecsElapsed() / 1e9;
        enginePeak = std::max(enginePeak, peakMemoryMb());
        if (engine < engineSeconds) {
            engineSeconds = engine;
            generateSeconds = generated;
        }

        resetPeakMemory();
        timer.restart();
        barePdf(*doc, outDir + QStringLiteral("/bare.pdf"));
        bareSeconds = std::min(bareSeconds, timer.nsecsElapsed() / 1e9);
        barePeak = std::max(barePeak, peakMemoryMb());
    }

    size_t items = 0;
    for (int p = 0; p < doc->pageCount(); ++p)
        items += doc->pages.at(size_t(p)).items.size();
    const double ratio = engineSeconds / bareSeconds;
    std::printf("engine bench: %d detail lines, %d pages, %.0f items a page\n", lines, doc->pageCount(),
                double(items) / doc->pageCount());
    std::printf("  engine (generate + PDF): %d pages, %.3f s (generate %.3f s), peak %.1f MB, PDF %.1f MB\n",
                doc->pageCount(), engineSeconds, generateSeconds, enginePeak,
                QFileInfo(outDir + QStringLiteral("/engine.pdf")).size() / 1048576.0);
    std::printf("  bare QPdfWriter loop:    %d pages, %.3f s, peak %.1f MB, PDF %.1f MB\n", doc->pageCount(), bareSeconds,
                barePeak, QFileInfo(outDir + QStringLiteral("/bare.pdf")).size() / 1048576.0);
    std::printf("  (best of two interleaved rounds; both peaks include the generated pages and the data rows)\n");
    std::printf("  ratio engine / bare: %.2f (bound 1.50) %s\n", ratio, ratio <= 1.5 ? "ok" : "ABOVE BOUND");
    return ratio <= 1.5 ? 0 : 1;
}
