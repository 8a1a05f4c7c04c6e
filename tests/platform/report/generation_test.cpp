#include "report_test_support.h"

#include "platform/report/text_metrics.h"

#include <QFontInfo>

namespace est03::report {
namespace {

using test::boxRows;
using test::countText;
using test::findText;
using test::kBoxListLayout;
using test::makeReport;

QStringList list(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Four groups, one of them a single line and one summing to zero; 5 mm bands on one page.
const char *kGroupsLayout = R"({
  "name": "groups", "paper": {"width": 100, "height": 100}, "margins": 5,
  "groups": [{"breakField": "GRP",
    "header": {"height": 5, "elements": [{"type": "field", "field": "GRP", "left": 0, "top": 0, "width": 20, "height": 4}]},
    "footer": {"height": 5, "elements": [
      {"type": "label", "text": "Total", "left": 0, "top": 0, "width": 20, "height": 4},
      {"type": "sum", "name": "groupSum", "field": "QTD", "resetGroup": "GRP", "format": "#,0;-#,0", "left": 50, "top": 0, "width": 20, "height": 4, "align": "right"},
      {"type": "count", "name": "groupCount", "field": "QTD", "resetGroup": "GRP", "left": 75, "top": 0, "width": 10, "height": 4}]}}],
  "detail": {"height": 5, "elements": [{"type": "field", "field": "QTD", "format": "#,0;-#,0", "left": 50, "top": 0, "width": 20, "height": 4, "align": "right"}]},
  "summary": {"height": 5, "elements": [
    {"type": "label", "text": "Geral", "left": 0, "top": 0, "width": 20, "height": 4},
    {"type": "sum", "field": "QTD", "format": "#,0;-#,0", "left": 50, "top": 0, "width": 20, "height": 4, "align": "right"}]}
})";

TEST(Generation, GroupFootersPrintForEveryGroupAndSumsResetPerGroup)
{
    auto report = makeReport(kGroupsLayout);
    report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    MemoryPipeline rows({"GRP", "QTD"}, {{"A", 10}, {"A", 5}, {"B", 7}, {"C", 1000}, {"C", 2000}, {"D", 0}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    ASSERT_EQ(doc->pageCount(), 1);
    // D sums to zero: its detail, sum and... count (1) still print; the zero sum is blank
    EXPECT_EQ(doc->texts(0), list({"A", "10", "5", "Total", "15", "2", "B", "7", "Total", "7", "1", "C", "1.000", "2.000",
                                   "Total", "3.000", "2", "D", "Total", "1", "Geral", "3.022"}));
    // bands stack 5 mm apart from the top margin: B's footer is the 7th band (5 + 6 * 5)
    const PageItem *bFooterCount = nullptr;
    for (const PageItem &it : doc->pages[0].items)
        if (it.text == "1" && !bFooterCount)
            bFooterCount = &it;
    ASSERT_NE(bFooterCount, nullptr);
    EXPECT_NEAR(bFooterCount->rect.top(), 35.0, 1e-9);
    EXPECT_NEAR(bFooterCount->rect.left(), 80.0, 1e-9);
}

TEST(Generation, KeptTogetherGroupMovesToTheNextPageAndRepeatsItsHeader)
{
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 100}, "margins": 0,
      "groups": [{"breakField": "GRP", "keepTogether": true,
        "header": {"height": 10, "elements": [{"type": "field", "field": "GRP", "width": 20, "height": 5}]},
        "footer": {"height": 10, "elements": [{"type": "label", "text": "end", "width": 20, "height": 5}]}}],
      "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "left": 30, "width": 20, "height": 5}]}
    })");
    std::vector<QVariantList> data;
    int n = 0;
    for (auto [group, count] : {std::pair{"A", 3}, std::pair{"B", 4}, std::pair{"C", 12}})
        for (int i = 0; i < count; ++i)
            data.push_back({group, QStringLiteral("n%1").arg(++n)});
    MemoryPipeline rows({"GRP", "N"}, data);
    report->setPipeline(&rows);
    auto doc = report->generate();
    // A: 50 mm on page 1. B needs 60 mm, 50 are left: page 2. C (140 mm) cannot fit any page: it
    // starts a fresh page 3 with 9 lines and continues on page 4 under its repeated header.
    ASSERT_EQ(doc->pageCount(), 4);
    EXPECT_EQ(doc->texts(0), list({"A", "n1", "n2", "n3", "end"}));
    EXPECT_EQ(doc->texts(1), list({"B", "n4", "n5", "n6", "n7", "end"}));
    EXPECT_EQ(doc->texts(2).first(), "C");
    EXPECT_EQ(doc->texts(2).size(), 10);
    EXPECT_EQ(doc->texts(3), list({"C", "n17", "n18", "n19", "end"}));
    EXPECT_NEAR(findText(*doc, 1, "B")->rect.top(), 0.0, 1e-9);
    EXPECT_NEAR(findText(*doc, 3, "end")->rect.top(), 40.0, 1e-9);
}

TEST(Generation, PageNumbersRestartPerGroupAndCountPagesOfTheirRun)
{
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 60}, "margins": 0,
      "pageHeader": {"height": 10, "elements": [{"type": "label", "text": "Report", "width": 20, "height": 5}]},
      "groups": [{"breakField": "GRP", "resetPageNumber": true, "headerForOrphanedFooter": false,
        "header": {"height": 10, "elements": [{"type": "field", "field": "GRP", "width": 20, "height": 5}]},
        "footer": {"height": 10, "elements": [{"type": "label", "text": "end", "width": 20, "height": 5}]}}],
      "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "left": 30, "width": 20, "height": 5}]},
      "pageFooter": {"height": 10, "elements": [
        {"type": "variable", "variable": "pageNofM", "left": 50, "width": 50, "height": 5, "align": "right"},
        {"type": "variable", "variable": "pageNumber", "left": 0, "width": 10, "height": 5}]}
    })");
    MemoryPipeline rows({"GRP", "N"}, {{"X", "x1"}, {"X", "x2"}, {"Y", "y1"}, {"Y", "y2"}, {"Y", "y3"},
                                       {"Z", "z1"}, {"Z", "z2"}, {"Z", "z3"}, {"Z", "z4"}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    // 40 mm between header and footer. X fits page 1. Y starts page 2 (numbering restarts); its
    // footer alone goes to page 3 without a repeated group header. Z starts page 4; its fourth
    // line goes to page 5 under the repeated group header.
    ASSERT_EQ(doc->pageCount(), 5);
    EXPECT_EQ(doc->texts(0), list({"Report", "X", "x1", "x2", "end", "1", "Página 1 de 1"}));
    EXPECT_EQ(doc->texts(1), list({"Report", "Y", "y1", "y2", "y3", "1", "Página 1 de 2"}));
    EXPECT_EQ(doc->texts(2), list({"Report", "end", "2", "Página 2 de 2"}));
    EXPECT_EQ(doc->texts(3), list({"Report", "Z", "z1", "z2", "z3", "1", "Página 1 de 2"}));
    EXPECT_EQ(doc->texts(4), list({"Report", "Z", "z4", "end", "2", "Página 2 de 2"}));
    EXPECT_NEAR(findText(*doc, 2, "end")->rect.top(), 10.0, 1e-9);
    EXPECT_NEAR(findText(*doc, 4, "Página 2 de 2")->rect.top(), 50.0, 1e-9);
}

TEST(Generation, GroupHeaderThatDoesNotFitPrintsOnceOnTheNextPage)
{
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 40}, "margins": 0,
      "groups": [{"breakField": "GRP",
        "header": {"height": 10, "elements": [{"type": "field", "field": "GRP", "width": 20, "height": 5}]}}],
      "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "left": 30, "width": 20, "height": 5}]}
    })");
    MemoryPipeline rows({"GRP", "N"}, {{"A", "a1"}, {"A", "a2"}, {"A", "a3"}, {"B", "b1"}, {"B", "b2"}, {"B", "b3"}, {"B", "b4"}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(doc->texts(0), list({"A", "a1", "a2", "a3"}));
    EXPECT_EQ(doc->texts(1), list({"B", "b1", "b2", "b3"}));
    EXPECT_EQ(doc->texts(2), list({"B", "b4"}));  // B continues: its header again
}

TEST(Generation, PageNofMCountsEveryPageWithoutGroups)
{
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 50}, "margins": 5, "pageDescription": "Page %1 of %2",
      "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "width": 20, "height": 5}]},
      "pageFooter": {"height": 10, "elements": [{"type": "variable", "variable": "pageNofM", "width": 50, "height": 5}]}
    })");
    std::vector<QVariantList> data;
    for (int i = 1; i <= 7; ++i)
        data.push_back({i});
    MemoryPipeline rows({"N"}, data);
    report->setPipeline(&rows);
    auto doc = report->generate();
    // 30 mm of body: three lines a page, seven lines make three pages
    ASSERT_EQ(doc->pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(doc->texts(p).last(), QStringLiteral("Page %1 of 3").arg(p + 1));
    EXPECT_EQ(doc->texts(2), list({"7", "Page 3 of 3"}));
}

TEST(Generation, FourColumnSubReportPushesTheNextLineDownAndTheSecondListBelowTheFirst)
{
    auto report = makeReport(kBoxListLayout);
    MemoryPipeline lines({"CODE", "BOXES", "BOXES2"}, {{"L1", 10, 2}, {"L2", 3, 0}});
    MemoryPipeline boxes;
    MemoryPipeline boxes2;
    report->setPipeline(&lines);
    report->setPipeline("boxes", &boxes);
    report->setPipeline("boxes2", &boxes2);
    // what the stock report's detail handler does: reload the lists for the current line
    report->setBeforePrint("detailBand", [&](Report &r) {
        const QString code = r.pipeline()->value("CODE").toString();
        boxes.setRows({"NUM"}, boxRows(code + "-b", r.pipeline()->value("BOXES").toInt()));
        const int second = r.pipeline()->value("BOXES2").toInt();
        boxes2.setRows({"NUM"}, boxRows(code + "-e", second));
        r.element("list2").setVisible(second > 0);
    });
    auto doc = report->generate();
    ASSERT_EQ(doc->pageCount(), 1);
    // line 1 at the top margin. List 1: title 5.6 + header 4.8 + three rows of 3.4 = 20.6 mm from
    // 5.0, ending at 25.6 (17.2 below its design bottom of 8.4); list 2 moves from 9.0 to 26.2.
    const double top = 6.35;
    EXPECT_NEAR(findText(*doc, 0, "L1")->rect.top(), top + 0.3, 1e-9);
    EXPECT_NEAR(findText(*doc, 0, "Etiquetas")->rect.top(), top + 5.0 + 1.6, 1e-9);
    const PageItem *first = findText(*doc, 0, "L1-b1");
    const PageItem *fifth = findText(*doc, 0, "L1-b5");
    const PageItem *tenth = findText(*doc, 0, "L1-b10");
    EXPECT_NEAR(first->rect.left(), 6.35 + 23.5, 1e-9);
    EXPECT_NEAR(first->rect.top(), top + 5.0 + 5.6 + 4.8, 1e-9);
    EXPECT_NEAR(fifth->rect.left(), 6.35 + 23.5, 1e-9);  // the fifth box starts the second row
    EXPECT_NEAR(fifth->rect.top(), top + 15.4 + 3.4, 1e-9);
    EXPECT_NEAR(tenth->rect.left(), 6.35 + 49.3 + 23.5, 1e-9);  // third row, second column
    EXPECT_NEAR(tenth->rect.top(), top + 15.4 + 6.8, 1e-9);
    EXPECT_NEAR(findText(*doc, 0, "Endereçadas")->rect.top(), top + 26.2 + 1.6, 1e-9);
    EXPECT_NEAR(findText(*doc, 0, "L1-e1")->rect.top(), top + 26.2 + 5.6 + 4.8, 1e-9);
    // list 2 ends at 26.2 + 13.8 = 40.0: the band is 40 mm, so line 2 starts 40 mm lower
    EXPECT_NEAR(findText(*doc, 0, "L2")->rect.top(), top + 40.0 + 0.3, 1e-9);
    // line 2 has no second list: the one title of a second list is line 1's, above line 2
    EXPECT_LT(findText(*doc, 0, "Endereçadas")->rect.bottom(), findText(*doc, 0, "L2")->rect.top());
    // column captions on each of the four columns of the three lists printed
    EXPECT_EQ(countText(*doc, 0, "Etiqueta"), 12);
    EXPECT_EQ(countText(*doc, 0, "Endereçadas"), 1);
    EXPECT_EQ(findText(*doc, 0, "L2-e1"), nullptr);
}

TEST(Generation, ShrinkingDetailGivesBackTheRoomOfHiddenAndEmptyLists)
{
    // the box-list detail made to shrink: 12.7 mm of design, its lowest element ending at 12.4
    QByteArray json(kBoxListLayout);
    json.replace(R"("height": 12.7, "stretch": true,)", R"("height": 12.7, "stretch": true, "shrink": true,)");
    test::ensureApplication();
    Report report(loadLayout(json, QStringLiteral("shrink")));
    MemoryPipeline lines({"CODE", "BOXES", "SHOW"}, {{"L1", 0, false}, {"L2", 2, false}, {"L3", 0, true}, {"L4", 0, false}});
    MemoryPipeline boxes;
    MemoryPipeline boxes2({"NUM"}, {});
    report.setPipeline(&lines);
    report.setPipeline("boxes", &boxes);
    report.setPipeline("boxes2", &boxes2);
    report.setBeforePrint("detailBand", [&](Report &r) {
        boxes.setRows({"NUM"}, boxRows(QStringLiteral("b"), r.pipeline()->value("BOXES").toInt()));
        const bool show = r.pipeline()->value("SHOW").toBool();
        r.element("list1").setVisible(show || r.pipeline()->value("BOXES").toInt() > 0);
        r.element("list2").setVisible(show);
    });
    auto doc = report.generate();
    const double top = 6.35;
    // L1: both lists hidden: the code ends at 3.2, plus the 0.3 the design keeps below 12.4
    EXPECT_NEAR(findText(*doc, 0, "L2")->rect.top(), top + 3.5 + 0.3, 1e-9);
    // L2: one list of one row, 5.0 + 5.6 + 4.8 + 3.4 = 18.8, plus 0.3
    EXPECT_NEAR(findText(*doc, 0, "L3")->rect.top(), top + 3.5 + 19.1 + 0.3, 1e-9);
    // L3: both lists shown and empty: the second stays at its design top 9.0 and prints nothing
    EXPECT_NEAR(findText(*doc, 0, "L4")->rect.top(), top + 3.5 + 19.1 + 9.3 + 0.3, 1e-9);
}

TEST(Generation, ClippedTextStopsAtItsWidth)
{
    auto report = makeReport(R"({
      "detail": {"name": "d", "height": 5, "elements": [
        {"type": "field", "name": "cut", "field": "T", "left": 0, "width": 20, "height": 3, "clip": true},
        {"type": "field", "name": "whole", "field": "T", "left": 0, "top": 3, "width": 20, "height": 3}]}
    })");
    const QString text = QStringLiteral("PICANHA BOVINA RESFRIADA EM PEDAÇOS");
    MemoryPipeline rows({"T"}, {{text}, {QStringLiteral("SEBO")}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    const QStringList texts = doc->texts(0);
    ASSERT_EQ(texts.size(), 4);
    TextMetrics metrics;
    const FontSpec font;
    // cut to the longest start of the text that fits 20 mm; the unclipped twin keeps it all
    EXPECT_TRUE(text.startsWith(texts[0]));
    EXPECT_LE(metrics.width(font, texts[0]), 20.0);
    EXPECT_GT(metrics.width(font, text.left(texts[0].size() + 1)), 20.0);
    EXPECT_EQ(texts[1], text);
    EXPECT_EQ(texts[2], QStringLiteral("SEBO"));
}

// Totals of a 400,000-box stock in the boxes the stock layouts give them: each figure is drawn at
// the largest size that keeps it inside its box, never below 5 pt; one that cannot fit even then
// shows '#' rather than a cut number; a figure that fits keeps its size.
TEST(Generation, ShrinkingFiguresStayInsideTheirBoxes)
{
    auto report = makeReport(R"({
      "detail": {"name": "d", "height": 4, "elements": [
        {"type": "field", "name": "n", "field": "N", "left": 0, "width": 7.4, "height": 3, "align": "right",
         "font": {"size": 7, "bold": true}, "format": "#,0;-#,0", "shrink": true},
        {"type": "field", "name": "w", "field": "W", "left": 8, "width": 15.9, "height": 3, "align": "right",
         "font": {"size": 7, "bold": true}, "format": "#,0.000;-#,0.000", "shrink": true}]}
    })");
    const struct {
        double boxes, weight;
        const char *boxesText, *weightText;
        bool boxesShrink, weightShrink;
    } table[] = {
        {12, 53.795, "12", "53.795", false, false},
        // Arial bold, 7 pt: a digit is 1.38 mm, a separator 0.69 mm
        {400000, 19783138.161, "400,000", "19,783,138.161", true, true},  // 8.92 mm, 17.16 mm
        {36252, 783138.161, "36,252", "783,138.161", true, false},        // 7.55 mm, 13.73 mm
        // 10^12 boxes need more than 7.4 mm even at 5 pt
        {1e12, 0.5, nullptr, "0.500", false, false},
    };
    std::vector<QVariantList> rows;
    for (const auto &t : table)
        rows.push_back({t.boxes, t.weight});
    MemoryPipeline pipe({"N", "W"}, rows);
    report->setPipeline(&pipe);
    auto doc = report->generate();
    TextMetrics metrics;
    ASSERT_EQ(doc->pageCount(), 1);
    const auto &items = doc->pages[0].items;
    std::vector<const PageItem *> texts;
    for (const PageItem &it : items)
        if (it.kind == ItemKind::Text)
            texts.push_back(&it);
    ASSERT_EQ(texts.size(), 2 * std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(i);
        const PageItem &n = *texts[2 * i];
        const PageItem &w = *texts[2 * i + 1];
        for (const PageItem *it : {&n, &w}) {
            const FontSpec &font = doc->fonts[it->font];
            EXPECT_LE(metrics.width(font, it->text), it->rect.width() + 1e-6) << it->text.toStdString();
            EXPECT_GE(font.size, 5.0);
            EXPECT_LE(font.size, 7.0);
        }
        if (table[i].boxesText) {
            EXPECT_EQ(n.text, QLatin1String(table[i].boxesText));
        } else {
            EXPECT_FALSE(n.text.isEmpty());
            EXPECT_EQ(n.text, QString(n.text.size(), QLatin1Char('#')));
            EXPECT_EQ(doc->fonts[n.font].size, 5.0);
        }
        EXPECT_EQ(w.text, QLatin1String(table[i].weightText));
        EXPECT_EQ(doc->fonts[n.font].size < 7.0, table[i].boxesShrink || !table[i].boxesText);
        EXPECT_EQ(doc->fonts[w.font].size < 7.0, table[i].weightShrink);
    }
}

TEST(Generation, LongSubReportContinuesOnTheNextPageUnderItsColumnCaptions)
{
    auto report = makeReport(kBoxListLayout);
    report->element("list2").setVisible(false);
    report->layout().detail.elements[0].reprintOnOverflow = true;  // the line's code
    MemoryPipeline lines({"CODE"}, {{"L1"}});
    MemoryPipeline boxes({"NUM"}, boxRows("b", 400));
    report->setPipeline(&lines);
    report->setPipeline("boxes", &boxes);
    auto doc = report->generate();
    // 284.3 mm of body; rows start at 15.4 and take 3.4: 79 rows (316 boxes) fit the first page,
    // the remaining 21 rows follow on page 2 below the reprinted code and the column captions
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_NE(findText(*doc, 0, "b316"), nullptr);
    EXPECT_EQ(findText(*doc, 0, "b317"), nullptr);
    const PageItem *code = findText(*doc, 1, "L1");
    ASSERT_NE(code, nullptr);
    EXPECT_NEAR(code->rect.top(), 6.35 + 0.3, 1e-9);
    EXPECT_EQ(countText(*doc, 1, "Etiqueta"), 4);
    EXPECT_NEAR(findText(*doc, 1, "Etiqueta")->rect.top(), 6.35 + 3.2 + 0.8, 1e-9);
    EXPECT_NEAR(findText(*doc, 1, "b317")->rect.top(), 6.35 + 3.2 + 4.8, 1e-9);
    EXPECT_NE(findText(*doc, 1, "b400"), nullptr);
}

TEST(Generation, ArialIsMeasuredWithLiberationSansMetrics)
{
    test::ensureApplication();
    EXPECT_EQ(QFontInfo(makeFont(FontSpec{})).family(), QStringLiteral("Liberation Sans"));
    TextMetrics metrics;
    const FontSpec eight{"Arial", 8, false, false};
    // Liberation Sans: ascent + descent 2288/2048 em, digits 1139/2048 em; 8 pt = 2.8222 mm
    EXPECT_NEAR(metrics.lineHeight(eight), 2.8222 * 2288 / 2048, 0.02);
    EXPECT_NEAR(metrics.width(eight, "1111"), 4 * 2.8222 * 1139 / 2048, 0.01);
    // "1111" is 6.28 mm wide and a space 0.78 mm: two words need 13.34 mm
    EXPECT_EQ(metrics.lines(eight, "1111 2222 3333", 10, true), list({"1111", "2222", "3333"}));
    EXPECT_EQ(metrics.lines(eight, "1111 2222 3333", 14, true), list({"1111 2222", "3333"}));
    EXPECT_EQ(metrics.lines(eight, "1111 2222 3333\nx", 14, false), list({"1111 2222 3333", "x"}));
    EXPECT_EQ(metrics.lines(eight, "11111111111", 10, true), list({"111111", "11111"}));
}

TEST(Generation, GrowingMemoStretchesThePageHeaderAndMovesWhatFollows)
{
    auto report = makeReport(R"({
      "paper": "A4", "margins": 6.35,
      "pageHeader": {"name": "header", "height": 20, "stretch": true, "elements": [
        {"type": "memo", "name": "sif", "left": 120, "top": 5, "width": 50, "height": 3.2},
        {"type": "label", "name": "below", "text": "below", "left": 10, "top": 10, "width": 20, "height": 3},
        {"type": "label", "text": "beside", "left": 10, "top": 5, "width": 20, "height": 3},
        {"type": "line", "left": 0, "top": 19, "width": 197.3}]},
      "detail": {"height": 5, "elements": [{"type": "field", "field": "N", "width": 20, "height": 4}]}
    })");
    report->setBeforePrint("header", [](Report &r) { r.element("sif").setLines({"1", "2", "3", "4"}); });
    MemoryPipeline rows({"N"}, {{"first"}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    const double line = 2.8222 * 2288 / 2048;  // 8 pt lines of Liberation Sans, 3.153 mm
    const double growth = 4 * line - 3.2;       // 9.41 mm
    EXPECT_NEAR(findText(*doc, 0, "4")->rect.top(), 6.35 + 5 + 3 * line, 0.05);
    EXPECT_NEAR(findText(*doc, 0, "below")->rect.top(), 6.35 + 10 + growth, 0.05);
    EXPECT_NEAR(findText(*doc, 0, "beside")->rect.top(), 6.35 + 5, 1e-9);  // beside the memo: stays
    const PageItem *rule = nullptr;
    for (const PageItem &it : doc->pages[0].items)
        if (it.kind == ItemKind::Line)
            rule = &it;
    ASSERT_NE(rule, nullptr);
    EXPECT_NEAR(rule->rect.top(), 6.35 + 19 + growth, 0.05);
    // the header is 19 + 9.41 = 28.41 mm high now, and the detail follows it
    EXPECT_NEAR(findText(*doc, 0, "first")->rect.top(), 6.35 + 19 + growth, 0.05);
}

TEST(Generation, RepeatedValuesAreSuppressedUntilANewPageOrAGroupBreak)
{
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 40}, "margins": 0,
      "groups": [{"name": "grp", "breakField": "GRP"}],
      "detail": {"height": 10, "elements": [
        {"type": "field", "field": "P", "suppressRepeated": true, "reprintOnGroup": "grp", "width": 20, "height": 5},
        {"type": "field", "field": "N", "left": 30, "width": 20, "height": 5}]}
    })");
    MemoryPipeline rows({"GRP", "P", "N"}, {{"g1", "A", "n1"}, {"g1", "A", "n2"}, {"g1", "A", "n3"}, {"g1", "A", "n4"},
                                            {"g1", "A", "n5"}, {"g1", "B", "n6"}, {"g2", "B", "n7"}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->texts(0), list({"A", "n1", "n2", "n3", "n4"}));
    // n5 opens page 2: A printed again; n7 opens group g2: B printed again
    EXPECT_EQ(doc->texts(1), list({"A", "n5", "B", "n6", "B", "n7"}));
}

TEST(Generation, HandlersChangeElementsByNameAndTheirErrorsStopGeneration)
{
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 100}, "margins": 0,
      "detail": {"name": "detail", "height": 10, "elements": [
        {"type": "label", "name": "caption", "text": "design", "width": 20, "height": 5},
        {"type": "field", "name": "value", "field": "N", "left": 30, "width": 20, "height": 5},
        {"type": "checkBox", "name": "tick", "left": 60, "width": 5, "height": 5},
        {"type": "image", "name": "logo", "left": 70, "width": 10, "height": 5}]}
    })");
    MemoryPipeline rows({"N"}, {{1}, {2}, {3}});
    report->setPipeline(&rows);
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    report->setBeforePrint("detail", [&](Report &r) {
        const int n = r.pipeline()->value("N").toInt();
        r.element("caption").setText(QStringLiteral("line %1").arg(n));
        r.element("value").setVisible(n != 2);
        r.element("tick").setChecked(n == 3);
        r.element("value").setLeft(30 + n);
        if (n == 3)
            r.element("logo").setPicture(logo);
    });
    auto doc = report->generate();
    EXPECT_EQ(doc->texts(0), list({"line 1", "1", "line 2", "line 3", "3"}));
    EXPECT_NEAR(findText(*doc, 0, "3")->rect.left(), 33.0, 1e-9);
    std::vector<bool> ticks;
    int images = 0;
    for (const PageItem &it : doc->pages[0].items) {
        if (it.kind == ItemKind::CheckBox)
            ticks.push_back(it.checked);
        if (it.kind == ItemKind::Image) {
            ++images;
            EXPECT_NEAR(it.rect.top(), 20.0, 1e-9);
        }
    }
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(images, 1);

    report->setBeforePrint("detail", [](Report &r) {
        if (r.pipeline()->value("N").toInt() == 2)
            throw std::runtime_error("detail query failed");
    });
    rows.first();
    EXPECT_THROW(
        {
            try {
                report->generate();
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), "detail query failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(report->element("nothing"), LayoutError);
}

TEST(Generation, FootersAndSummaryReadTheLastRowPrinted)
{
    // totals delivered by the query on every row, printed from the group's and the report's last row
    auto report = makeReport(R"({
      "paper": {"width": 100, "height": 100}, "margins": 0,
      "groups": [{"breakField": "CHAMBER",
        "footer": {"height": 5, "elements": [{"type": "field", "field": "CHAMBER_TOTAL", "width": 20, "height": 4}]}}],
      "detail": {"height": 5, "elements": [{"type": "field", "field": "N", "width": 20, "height": 4}]},
      "summary": {"height": 5, "alignBottom": true, "elements": [{"type": "field", "field": "GRAND_TOTAL", "width": 20, "height": 4}]},
      "pageFooter": {"height": 5, "elements": [{"type": "field", "field": "USER", "width": 20, "height": 4}]}
    })");
    MemoryPipeline rows({"CHAMBER", "N", "CHAMBER_TOTAL", "GRAND_TOTAL", "USER"},
                        {{1, "a", "t1", "g", "ana"}, {1, "b", "t1", "g", "ana"}, {2, "c", "t2", "g", "ana"}});
    report->setPipeline(&rows);
    auto doc = report->generate();
    EXPECT_EQ(doc->texts(0), list({"a", "b", "t1", "c", "t2", "g", "ana"}));
    // aligned to the bottom: the summary sits right above the 5 mm page footer
    EXPECT_NEAR(findText(*doc, 0, "g")->rect.top(), 90.0, 1e-9);
}

TEST(Generation, EmptyDataStillPrintsOnePageWithHeaderSummaryAndFooter)
{
    auto report = makeReport(kGroupsLayout);
    MemoryPipeline rows({"GRP", "QTD"}, {});
    report->setPipeline(&rows);
    auto doc = report->generate();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->texts(0), list({"Geral"}));  // the grand total of nothing is blank
}

}  // namespace
}  // namespace est03::report
