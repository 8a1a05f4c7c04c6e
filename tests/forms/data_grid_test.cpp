/*
 * Checks that the data grid reads a large query bit by bit, formats its columns and counts its
 * rows. The fixture fills a temporary table with 1000 generated rows and leaves an incremental
 * query open on it. Grids take that query by pointer, so a test that changes the statement closes
 * the query, opens it again and calls refresh before looking at the grid. Expected dates and
 * numbers are written the Brazilian way.
 */
#include "forms/data_grid.h"
#include "forms_fixture.h"
#include "platform/db/query.h"

#include <QHeaderView>
#include <QLocale>
#include <QSignalSpy>
#include <QTableView>

namespace {

using est03::forms::DataGrid;
using est03::forms::GridColumn;
using est03::forms::QueryModel;

class Grid : public est03::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The decimal comma in "1,50" and the thousands point in "1.000" come from this locale;
        // TearDown puts the C locale back so that later tests are not affected.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // 1000 rows: N from 1, a name, every tenth without a date, a fraction every row.
        host.exec("CREATE TEMP TABLE GRADE (N INTEGER, NOME TEXT, DIA DATE, VALOR REAL)");
        // DIA holds a day number, 45292 + n, so N = 1 gives 45293, while N = 10, 20 and so on give
        // null.
        host.exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 1000) "
                  "INSERT INTO GRADE SELECT n, 'linha ' || n, CASE WHEN n % 10 = 0 THEN NULL ELSE 45292 + n END, "
                  "n + 0.5 FROM s");
        query.addLine("select n, nome, dia, valor from grade order by n");
        query.setIncremental(true);  // as a lookup reads a large result: as far as its grid scrolls
        query.open();
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        WindowTest::TearDown();
    }
    est03::db::Query query;
};

TEST_F(Grid, RowsAreReadOnlyAsTheViewScrollsToThem) {
    DataGrid grid;
    grid.resize(400, 200);
    grid.setQuery(&query);
    grid.show();
    QCoreApplication::processEvents();
    // The first screenful, not the thousand rows.
    EXPECT_LE(grid.model()->rowCount(), QueryModel::fetchBlock);
    // The query may be one row ahead of the model.
    EXPECT_LE(query.fetchedCount(), QueryModel::fetchBlock + 1);
    EXPECT_FALSE(query.allFetched());

    // Scrolling to the bottom lets the view ask for more rows; the limit of ten rounds ends the
    // loop even if the model keeps offering more.
    for (int i = 0; i < 10 && grid.model()->canFetchMore({}); ++i) {
        grid.view()->scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(grid.model()->rowCount(), 1000);
    EXPECT_TRUE(query.allFetched());
    EXPECT_EQ(query.recordNo(), 0);  // reading ahead never moved the query's current row
}

TEST_F(Grid, ColumnsShowTheirFieldsFormattedUnderBoldCentredTitles) {
    DataGrid grid;
    grid.setQuery(&query);
    // Columns follow this list, not the select's order: NOME is column 0 though n comes first in
    // the query. Field names match in either case, as "dia" shows.
    grid.setColumns({{.field = "NOME", .caption = "Nome", .width = 90},
                     {.field = "dia", .caption = "Dia", .width = 74},
                     {.field = "VALOR", .caption = "Valor", .width = 60, .alignment = Qt::AlignRight,
                      .displayFormat = "#,0.00"},
                     {.field = "N", .caption = "N"}});
    QueryModel *model = grid.model();
    ASSERT_GE(model->rowCount(), 10);
    // Row 9 is N = 10: no date. 45293 days from 30/12/1899 is 02/01/2024.
    EXPECT_EQ(model->displayText(0, 0), QString("linha 1"));
    EXPECT_EQ(model->displayText(0, 1), QString("02/01/2024"));
    EXPECT_EQ(model->displayText(9, 1), QString());
    EXPECT_EQ(model->displayText(0, 2), QString("1,50"));
    EXPECT_EQ(model->data(model->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString("Dia"));
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(grid.view()->columnWidth(1), 74);

    grid.setColumnHidden("DIA", true);
    EXPECT_TRUE(grid.isColumnHidden("dia"));
    EXPECT_FALSE(grid.isColumnHidden("NOME"));

    QSignalSpy clicked(&grid, &DataGrid::titleClicked);
    // The section number counts the hidden DIA column too, so 2 is still VALOR.
    grid.view()->horizontalHeader()->sectionClicked(2);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QString("VALOR"));
}

TEST_F(Grid, FooterCountsEveryRowOfTheQuery) {
    DataGrid grid;
    grid.setQuery(&query);
    grid.setColumns({{.field = "N", .caption = "N", .width = 50}, {.field = "NOME", .caption = "Nome"}});
    EXPECT_EQ(grid.footerText(), QString());
    grid.setFooterCount("N", "Total:,0");
    // The count covers all 1000 rows; the format's text stays in front and ",0" groups the
    // thousands.
    EXPECT_EQ(grid.footerText(), QString("Total:1.000"));

    // Reopened on fewer rows, the grid and the count follow.
    query.close();
    query.setSql({"select n, nome from grade where n <= 3"});
    query.open();
    grid.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.footerText(), QString("Total:3"));
    query.close();
    // A closed query gives no rows, and the footer then says zero rather than going empty.
    grid.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.footerText(), QString("Total:0"));
}

}  // namespace
