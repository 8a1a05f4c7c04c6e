// The stock report's groups as the bookmarks of its PDF, as the batch command and the export write
// it: titles as the group headers print them for the fixture's stock, and the page each one opens.

#include "../pdf_bookmarks.h"
#include "stock_fixture.h"

#include "stock_report/stock_report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace est03;
using namespace est03::test;

namespace {

TEST(ReportOutline, EveryGroupingBookmarksItsGroupsWhereTheyStart)
{
    ensureApplication();
    struct Case {
        const char *name;
        int item;
        std::vector<Bookmark> expected;
    };
    // Summary reports of the small stock fit one page, but for the nomenclature report, which
    // starts each nomenclature on a new page (its page numbers start again there).
    const Case cases[] = {
        {"line", 0, {{0, "Linha 100 BOVINOS", 1}, {0, "Linha 200 AVULSOS", 1}}},
        // the boxes that name no contract at all (units 3, 12, 13, the carcasses) come last, under
        // a header that prints its captions only
        {"contract",
         1,
         {{0, "Contrato SEM CONTRATO Ordem venda 0 Numero ref.", 1},
          {0, "Contrato CONTRATO SETE Ordem venda 7 Numero ref. REF7", 1},
          {0, "Contrato CONTRATO OITO Ordem venda 8 Numero ref. REF8", 1},
          {0, "Contrato Ordem venda Numero ref.", 1}}},
        {"family and group",
         9,
         {{0, QStringLiteral("Família: 1 CARNES"), 1}, {1, "Grupo: 1 TRASEIRO", 1}, {1, "Grupo: 2 DIANTEIRO", 1}}},
        // only carcass 9001 and unit 13's quarters (one DIANTEIRO band, one TRASEIRO) have a
        // nomenclature, all of line 100: the rest of both lines is "Não Identificada"
        {"nomenclature",
         12,
         {{0, QStringLiteral("Nomenclatura: Não Identificada"), 1}, {1, "Linha 100 BOVINOS", 1},
          {1, "Linha 200 AVULSOS", 1},
          {0, "Nomenclatura: DIANTEIRO", 2}, {1, "Linha 100 BOVINOS", 2},
          {0, "Nomenclatura: TRASEIRO", 3}, {1, "Linha 100 BOVINOS", 3}}},
    };
    StockFixture f;
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.panel = FilterPanelState();
        f.panel.cmbQuebra = c.item;
        f.panel.rgTipoRelatorio = 1;
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.item));
        writeStockReportPdf(f.queries, f.panel, path);
        const PdfBookmarks read = readBookmarks(path);
        EXPECT_EQ(read.errors, "");
        EXPECT_EQ(read.items, c.expected);
    }
}

}  // namespace
