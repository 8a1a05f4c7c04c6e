// Nested groups: every level that breaks closes with its footer and its own sums, inner levels
// first, and opens again with its header, outer levels first. A break on an outer level breaks every
// level inside it, also where the inner value repeats across the break.

#include "report_test_support.h"

#include <QStringList>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace est03::report {
namespace {

using test::makeReport;

struct Level {
    const char *field;
    const char *footerCaption;
};

// One group per level, outer first; 5 mm bands on one tall page. A header prints the level's value;
// a footer prints its caption, the sum of QTD over the group and the count of its lines.
QByteArray layoutOf(const std::vector<Level> &levels)
{
    QStringList groups;
    for (const Level &l : levels) {
        groups << QStringLiteral(R"({"breakField": "%1",
          "header": {"height": 5, "elements": [{"type": "field", "field": "%1", "left": 0, "top": 0, "width": 20, "height": 4}]},
          "footer": {"height": 5, "elements": [
            {"type": "label", "text": "%2", "left": 0, "top": 0, "width": 30, "height": 4},
            {"type": "sum", "name": "sum%1", "field": "QTD", "resetGroup": "%1", "format": "#,0", "left": 50, "top": 0, "width": 20, "height": 4},
            {"type": "count", "name": "count%1", "field": "QTD", "resetGroup": "%1", "left": 75, "top": 0, "width": 10, "height": 4}]}})")
                      .arg(QLatin1String(l.field), QLatin1String(l.footerCaption));
    }
    return QStringLiteral(R"({
      "paper": {"width": 100, "height": 400}, "margins": 5,
      "groups": [%1],
      "detail": {"height": 5, "elements": [{"type": "field", "field": "QTD", "format": "#,0", "left": 50, "top": 0, "width": 20, "height": 4}]},
      "summary": {"height": 5, "elements": [
        {"type": "label", "text": "Geral", "left": 0, "top": 0, "width": 20, "height": 4},
        {"type": "sum", "field": "QTD", "format": "#,0", "left": 50, "top": 0, "width": 20, "height": 4}]}
    })")
        .arg(groups.join(QLatin1Char(',')))
        .toUtf8();
}

struct GroupCase {
    const char *name;
    std::vector<Level> levels;
    QStringList columns;
    std::vector<QVariantList> rows;
    QStringList expected;  // the page's texts in reading order
};

std::vector<GroupCase> cases()
{
    return {
        // Company and line: company E2 starts on the line L1 that E1 ended with; E3 changes both.
        {"two levels",
         {{"EMP", "Fim empresa"}, {"LIN", "Fim linha"}},
         {"EMP", "LIN", "QTD"},
         {{"E1", "L1", 10}, {"E1", "L1", 5}, {"E2", "L1", 7}, {"E3", "L2", 1}, {"E3", "L2", 2}},
         {"E1", "L1", "10", "5", "Fim linha", "15", "2", "Fim empresa", "15", "2",      //
          "E2", "L1", "7", "Fim linha", "7", "1", "Fim empresa", "7", "1",              //
          "E3", "L2", "1", "2", "Fim linha", "3", "2", "Fim empresa", "3", "2",         //
          "Geral", "25"}},
        // Company, line and product. Line L2 keeps product P2; company E2 changes the line but keeps
        // the product; E3 changes the product but keeps the line.
        {"three levels",
         {{"EMP", "Fim empresa"}, {"LIN", "Fim linha"}, {"PRO", "Fim produto"}},
         {"EMP", "LIN", "PRO", "QTD"},
         {{"E1", "L1", "P1", 10}, {"E1", "L1", "P2", 20}, {"E1", "L2", "P2", 5}, {"E2", "L3", "P2", 7},
          {"E2", "L3", "P2", 3}, {"E3", "L3", "P1", 1}},
         {"E1", "L1", "P1", "10", "Fim produto", "10", "1",                                                     //
          "P2", "20", "Fim produto", "20", "1", "Fim linha", "30", "2",                                         //
          "L2", "P2", "5", "Fim produto", "5", "1", "Fim linha", "5", "1", "Fim empresa", "35", "3",            //
          "E2", "L3", "P2", "7", "3", "Fim produto", "10", "2", "Fim linha", "10", "2", "Fim empresa", "10", "2",  //
          "E3", "L3", "P1", "1", "Fim produto", "1", "1", "Fim linha", "1", "1", "Fim empresa", "1", "1",       //
          "Geral", "46"}},
    };
}

TEST(GroupLevels, EveryBrokenLevelClosesAndOpensWithItsOwnSums)
{
    for (const GroupCase &c : cases()) {
        auto report = makeReport(layoutOf(c.levels).constData());
        MemoryPipeline rows(c.columns, c.rows);
        report->setPipeline(&rows);
        auto doc = report->generate();
        ASSERT_EQ(doc->pageCount(), 1) << c.name;
        EXPECT_EQ(doc->texts(0), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace est03::report
