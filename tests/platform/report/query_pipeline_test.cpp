/*
 * Runs a report straight from a SQL query on an in-memory SQLite database, checking grouping, sums
 * and date formats against three inserted rows. The same report is generated three times: from a
 * query the pipeline opened, from one left on its last row, and with a field the query lacks,
 * which has to throw.
 */
#include "report_test_support.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <sqlite3.h>

namespace est03::report {
namespace {

TEST(QueryPipeline, ReportReadsAnOpenedQueryFromItsFirstRow)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    {
        db::Database database(QStringLiteral("Report_Test_DB"));
        database.attach(handle);
        db::Query setup(QStringLiteral("Report_Test_DB"));
        setup.setSqlText("create table stock (grp text, qtd real, made date)");
        setup.execSql();
        // 45356 is 5 March 2024 as days since 1899-12-30
        setup.setSqlText("insert into stock values ('A', 1.5, 45356), ('A', 2.25, 45357), ('B', 1000, 45358)");
        setup.execSql();

        auto report = test::makeReport(R"({
          "paper": {"width": 100, "height": 100}, "margins": 0,
          "groups": [{"breakField": "GRP",
            "footer": {"height": 5, "elements": [{"type": "sum", "field": "QTD", "resetGroup": "GRP", "format": "#,0.000", "width": 30, "height": 4}]}}],
          "detail": {"height": 5, "elements": [
            {"type": "field", "field": "GRP", "width": 10, "height": 4},
            {"type": "field", "field": "MADE", "format": "dd/mm/yyyy", "left": 40, "width": 30, "height": 4}]}
        })");
        report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        db::Query query(QStringLiteral("Report_Test_DB"));
        query.setSqlText("select grp, qtd, made from stock order by made");
        QueryPipeline pipeline(query);  // opens the closed query
        report->setPipeline(&pipeline);
        auto doc = report->generate();
        // Group A sums 1.5 + 2.25 = 3.75 and the sum starts again for B. The layout's GRP finds
        // the column created as grp, so case does not matter.
        EXPECT_EQ(doc->texts(0), (QStringList{"A", "05/03/2024", "A", "06/03/2024", "3,750", "B", "07/03/2024", "1.000,000"}));

        // positioned on its last row, the query is still read from the first
        query.first();
        query.next();
        // Now on row three of three: all eight texts have to come out again, not just those of B.
        query.next();
        EXPECT_EQ(report->generate()->texts(0).size(), 8);

        report->layout().detail.elements[0].field = QStringLiteral("MISSING");
        EXPECT_ANY_THROW(report->generate());
        // The test opened the handle and closes it itself, so the database gives it up first.
        database.detach();
    }
    sqlite3_close(handle);
}

}  // namespace
}  // namespace est03::report
