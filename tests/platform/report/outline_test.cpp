// The report's outline: one entry where each group starts, with the page and the height its first
// band went to, a group inside another one level deeper. Pages of 100 mm with 5 mm margins and a
// 10 mm page header leave 80 mm of body from 15 mm down; every figure below is worked out from that.

#include "report_test_support.h"

#include <cmath>
#include <functional>
#include <ostream>

namespace est03::report {

inline void PrintTo(const OutlineEntry &e, std::ostream *out)
{
    *out << "{" << e.level << ", \"" << e.title.toStdString() << "\", page " << e.page << ", " << e.top << " mm}";
}

inline bool operator==(const OutlineEntry &a, const OutlineEntry &b)
{
    return a.level == b.level && a.title == b.title && a.page == b.page && std::abs(a.top - b.top) < 1e-6;
}

namespace {

using test::makeReport;

// Line (10 mm header: its title row, then a row of column captions) and product inside it (5 mm
// header); 10 mm detail lines; no footers.
const char *kLineProductLayout = R"({
  "paper": {"width": 100, "height": 100}, "margins": 5,
  "pageHeader": {"height": 10, "elements": [{"type": "label", "text": "Estoque", "width": 40, "height": 5}]},
  "groups": [
    {"breakField": "LINE",
     "header": {"name": "lineHeader", "height": 10, "elements": [
       {"type": "label", "text": "Linha", "left": 0, "top": 1, "width": 12, "height": 4},
       {"type": "field", "field": "LINE", "left": 15, "top": 1.4, "width": 40, "height": 4},
       {"type": "label", "text": "Produto", "left": 0, "top": 6, "width": 20, "height": 3},
       {"type": "label", "text": "Kg", "left": 60, "top": 6, "width": 20, "height": 3}]}},
    {"breakField": "PRODUCT",
     "header": {"name": "productHeader", "height": 5, "elements": [
       {"type": "field", "field": "PRODUCT", "left": 5, "top": 0, "width": 40, "height": 4}]}}],
  "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "left": 60, "top": 0, "width": 20, "height": 4}]}
})";

std::vector<OutlineEntry> outlineOf(const char *layout, std::vector<QVariantList> rows, const QStringList &columns,
                                    const std::function<void(Report &)> &setUp = {})
{
    auto report = makeReport(layout);
    MemoryPipeline pipe(columns, std::move(rows));
    report->setPipeline(&pipe);
    if (setUp)
        setUp(*report);
    return report->generate()->outline;
}

TEST(Outline, GroupsInOrderWithTheirPagesAndTheHeadersFirstLineAsTitle)
{
    struct Case {
        const char *name;
        std::vector<QVariantList> rows;
        std::vector<OutlineEntry> expected;
    };
    const Case cases[] = {
        // Bovino at 15, a at 25, its lines 30-50, b at 50 with a line to 65; Suíno at 65, c at 75, a
        // line to 90; the next line does not fit (5 mm left): page 2 repeats both headers (15-30),
        // two lines of c to 50, d at 50.
        {"nested",
         {{"Bovino", "a", 1}, {"Bovino", "a", 2}, {"Bovino", "b", 3}, {QStringLiteral("Suíno"), "c", 4},
          {QStringLiteral("Suíno"), "c", 5}, {QStringLiteral("Suíno"), "c", 6}, {QStringLiteral("Suíno"), "d", 7}},
         {{0, "Linha Bovino", 0, 15}, {1, "a", 0, 25}, {1, "b", 0, 50}, {0, QStringLiteral("Linha Suíno"), 0, 65},
          {1, "c", 0, 75}, {1, "d", 1, 50}}},
        // A's six lines run 30-90; B's header needs 10 mm where 5 are left: it starts page 2 at 15,
        // and so do B's entries, not the page where B was first seen.
        {"header moved to the next page",
         {{"A", "a", 1}, {"A", "a", 2}, {"A", "a", 3}, {"A", "a", 4}, {"A", "a", 5}, {"A", "a", 6}, {"B", "b", 7}},
         {{0, "Linha A", 0, 15}, {1, "a", 0, 25}, {0, "Linha B", 1, 15}, {1, "b", 1, 25}}},
        // nothing but the first line: one group of each level
        {"one line", {{"A", "a", 1}}, {{0, "Linha A", 0, 15}, {1, "a", 0, 25}}},
        {"no lines", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outlineOf(kLineProductLayout, c.rows, {"LINE", "PRODUCT", "N"}), c.expected);
    }
}

TEST(Outline, AGroupWhoseHeaderPrintsNothingStartsWhereItsFirstLineGoes)
{
    // the product header is hidden: each product's entry is where its first line prints, and is
    // titled by its break value
    const auto outline = outlineOf(kLineProductLayout, {{"A", "a", 1}, {"A", "b", 2}}, {"LINE", "PRODUCT", "N"},
                                   [](Report &r) {
                                       r.setBeforePrint("productHeader", [](Report &report) {
                                           report.band("productHeader").setVisible(false);
                                       });
                                   });
    const std::vector<OutlineEntry> expected = {{0, "Linha A", 0, 15}, {1, "a", 0, 25}, {1, "b", 0, 35}};
    EXPECT_EQ(outline, expected);
}

TEST(Outline, LayoutChoosesTheGroupsListedAndTheirTitleFields)
{
    // the outer group is left out, so the inner one is the first level; its header is empty, so its
    // title comes from the fields the layout names (a null field adds nothing)
    const char *layout = R"({
      "paper": {"width": 100, "height": 100}, "margins": 5,
      "groups": [
        {"breakField": "LINE", "outline": false,
         "header": {"height": 5, "elements": [{"type": "field", "field": "LINE", "width": 40, "height": 4}]}},
        {"breakField": "CODE", "outlineFields": ["CODE", "NAME", "NOTE"], "header": {"height": 0}}],
      "detail": {"height": 5, "elements": [{"type": "field", "field": "N", "left": 60, "width": 20, "height": 4}]}
    })";
    // x at 5-10, product 10 at 10 with two lines to 20; y at 20-25, product 20 at 25
    const auto outline = outlineOf(layout,
                                   {{"x", 10, "Picanha", QVariant(), 1}, {"x", 10, "Picanha", QVariant(), 2},
                                    {"y", 20, QStringLiteral("Maminha (peça)"), QVariant(), 3}},
                                   {"LINE", "CODE", "NAME", "NOTE", "N"});
    const std::vector<OutlineEntry> expected = {{0, "10 Picanha", 0, 10}, {0, QStringLiteral("20 Maminha (peça)"), 0, 25}};
    EXPECT_EQ(outline, expected);
}

TEST(Outline, KeptTogetherGroupIsListedOnThePageItMovesTo)
{
    // page body 5-95 without a page header; 20 mm lines. A fills 5-70 (header and three lines);
    // B (header and two lines, 45 mm) does not fit in the 25 mm left and moves whole to page 2.
    const char *layout = R"({
      "paper": {"width": 100, "height": 100}, "margins": 5,
      "groups": [{"breakField": "G", "keepTogether": true,
        "header": {"height": 5, "elements": [{"type": "field", "field": "G", "width": 40, "height": 4}]}}],
      "detail": {"height": 20, "elements": [{"type": "field", "field": "N", "left": 60, "width": 20, "height": 4}]}
    })";
    const auto outline = outlineOf(layout, {{"A", 1}, {"A", 2}, {"A", 3}, {"B", 4}, {"B", 5}}, {"G", "N"});
    const std::vector<OutlineEntry> expected = {{0, "A", 0, 5}, {0, "B", 1, 5}};
    EXPECT_EQ(outline, expected);
}

TEST(Outline, EntriesOfCompletePagesAreThereWhileTheReportIsMade)
{
    // one group per line, four lines a page (page header 10, lines 20): as each page completes,
    // its groups are listed; the page being filled may already have some
    const char *layout = R"({
      "paper": {"width": 100, "height": 100}, "margins": 5,
      "pageHeader": {"height": 10},
      "groups": [{"breakField": "G", "header": {"height": 0}}],
      "detail": {"height": 20, "elements": [{"type": "field", "field": "G", "width": 40, "height": 4}]}
    })";
    auto report = makeReport(layout);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({i});
    MemoryPipeline pipe({"G"}, rows);
    report->setPipeline(&pipe);
    Generation generation(*report);
    int checked = 0;
    while (generation.step(std::chrono::milliseconds(1000))) {
        const auto doc = generation.document();
        const int complete = generation.completePages();
        int listed = 0;
        for (const OutlineEntry &e : doc->outline)
            listed += e.page < complete ? 1 : 0;
        EXPECT_EQ(listed, 4 * complete);
        checked += complete > 0 ? 1 : 0;
    }
    EXPECT_GT(checked, 0);
    const auto doc = generation.document();
    ASSERT_EQ(doc->outline.size(), 40u);
    EXPECT_EQ(doc->outline[39].page, 9);
    EXPECT_EQ(doc->outline[39].title, "40");
    EXPECT_NEAR(doc->outline[39].top, 75, 1e-6);
}

}  // namespace
}  // namespace est03::report
