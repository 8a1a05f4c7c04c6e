// A grouping's summary query, opened from the filter panel as the report opens it, goes to xlsx in
// one call. The figures are the hand-worked totals of the chamber grouping on stock_fixture.cpp.

#include "stock_fixture.h"

#include "../report_output/xlsx_reader.h"
#include "report_output/workbook_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace est03;
using namespace est03::test;

namespace {

TEST(GroupingExport, ChamberGroupingRowsReachTheWorkbook)
{
    ensureApplication();
    struct Case {
        const char *name;
        QString company;
        qint64 boxes;
        double weight, pieces;
    };
    // Defaults: 14 boxes, 478 kg, 31 pieces; company 2: box 6 alone (warehouse 20), 5 kg, 10 pieces.
    const Case cases[] = {{"defaults", "0", 14, 478.0, 31}, {"company 2", "2", 1, 5.0, 10}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockFixture f;
        f.panel.edt_empresa = c.company;
        const auto rows = openGrouping(f, 5, {"CODIGO_CAMARA"});
        const QString file = dir.filePath(QStringLiteral("camara.xlsx"));
        output::writeTypedWorkbook(f.queries.Q_Camara, file);

        const auto sheets = readXlsx(file);
        ASSERT_EQ(sheetNames(sheets), QStringList{"Relatório"});
        const XlsxSheet &sheet = sheets[0];
        ASSERT_EQ(sheet.rows.size(), qsizetype(rows.size()) + 1);
        const QJsonArray header = sheet.rows[0].toArray();
        auto column = [&](const QString &name) {
            for (int i = 0; i < header.size(); ++i)
                if (header[i].toArray()[1].toString() == name)
                    return i;
            ADD_FAILURE() << "no column " << name.toStdString();
            return 0;
        };
        const int boxes = column("CAIXAS"), weight = column("PESO"), pieces = column("QUANTIDADE");
        qint64 boxSum = 0;
        double weightSum = 0, pieceSum = 0;
        for (int r = 1; r < sheet.rows.size(); ++r) {
            EXPECT_EQ(sheet.type(r, boxes), "int");
            boxSum += sheet.value(r, boxes).toInteger();
            weightSum += sheet.value(r, weight).toDouble();
            pieceSum += sheet.value(r, pieces).toDouble();
        }
        EXPECT_EQ(boxSum, c.boxes);
        EXPECT_NEAR(weightSum, c.weight, 1e-9);
        EXPECT_NEAR(pieceSum, c.pieces, 1e-9);
    }
}

}  // namespace
