/*
 * Feeds layouts written as JSON text to the loader and checks what comes out: the settings of a
 * good layout, the message of the LayoutError thrown for a bad one, and the independence of
 * reports built from the same layout. The first two tests stop at the ReportLayout that loadLayout
 * returns or refuses. The last two go on to build a Report, where elements are looked up by name,
 * inside sub-reports as well. Where no test helper builds the report, ensureApplication runs
 * before the layout is loaded.
 */
#include "report_test_support.h"

namespace est03::report {
namespace {

TEST(LayoutLoader, ReadsPaperBandsGroupsAndElementSettings)
{
    test::ensureApplication();
    const ReportLayout layout = loadLayout(R"({
      "name": "sample", "paper": "Letter", "orientation": "landscape",
      "margins": {"left": 5, "top": 6, "right": 7, "bottom": 8}, "device": "Printer", "pipeline": "ppDBPipeline_X",
      "font": {"family": "Arial", "size": 7},
      "pageHeader": {"name": "hdr", "height": 70.9, "stretch": true, "elements": [
        {"type": "label", "name": "title", "text": "Estoque", "left": 68.8, "top": 13, "width": 127, "height": 5.6,
         "font": {"size": 14, "bold": true}, "align": "right"},
        {"type": "shape", "name": "box", "fill": "#FFFF80", "border": false, "width": 10, "height": 4},
        {"type": "variable", "name": "now", "variable": "dateTime", "format": "dd/mm/yyyy hh:nn"},
        {"type": "checkBox", "name": "chk", "checked": true}]},
      "groups": [{"name": "g", "breakField": "CODE", "keepTogether": true, "resetPageNumber": true,
                  "reprintHeader": false, "headerForOrphanedFooter": false,
                  "header": {"height": 8.2}, "footer": {"height": 6.3}}],
      "detail": {"height": 12.7, "stretch": true, "elements": [
        {"type": "field", "name": "qty", "field": "QTY", "format": "#,0", "blankWhenZero": false, "suppressRepeated": true,
         "reprintOnGroup": "g"},
        {"type": "subReport", "name": "list", "pipeline": "Q_Ana", "columns": 4, "columnWidth": 49.3,
         "detail": {"height": 3.4}}]},
      "summary": {"height": 4.8, "alignBottom": true}
    })");
    EXPECT_EQ(layout.name, "sample");
    // Letter is 215.9 x 279.4 mm upright; landscape swaps the sides, so the long one is the width.
    EXPECT_EQ(layout.pageSize(), QSizeF(279.4, 215.9));
    // Only the side margins count here: left 5 + right 7 = 12 mm.
    EXPECT_NEAR(layout.printableWidth(), 279.4 - 12, 1e-9);
    EXPECT_EQ(layout.device, "Printer");
    // Elements are picked by position, in the order of the JSON, so one inserted there shifts the
    // indexes used below.
    const Element &title = layout.pageHeader.elements[0];
    // The title sets only size and bold; the family Arial comes from the report's font, so an
    // element's font is merged key by key instead of replacing the whole.
    EXPECT_EQ(title.font, (FontSpec{"Arial", 14, true, false}));
    EXPECT_EQ(title.align, HAlign::Right);
    EXPECT_EQ(layout.pageHeader.elements[1].fill, QColor(255, 255, 128));
    EXPECT_FALSE(layout.pageHeader.elements[1].border);
    EXPECT_EQ(layout.pageHeader.elements[2].variable, SystemVariable::DateTime);
    EXPECT_TRUE(layout.pageHeader.elements[3].checked);
    EXPECT_EQ(layout.pageHeader.elements[3].font, (FontSpec{"Arial", 7, false, false}));  // the report's font
    const Group &g = layout.groups.at(0);
    EXPECT_TRUE(g.keepTogether && g.resetPageNumber);
    EXPECT_FALSE(g.reprintHeader || g.headerForOrphanedFooter);
    const Element &qty = layout.detail.elements[0];
    EXPECT_FALSE(qty.blankWhenZero);
    EXPECT_TRUE(qty.suppressRepeated);
    EXPECT_EQ(qty.reprintOnGroup, "g");
    const Element &list = layout.detail.elements[1];
    // An assertion that ends the test, because the lines below dereference subReport.
    ASSERT_TRUE(list.subReport);
    EXPECT_EQ(list.subReport->columns, 4);
    EXPECT_FALSE(list.subReport->title.visible);  // bands a layout leaves out print nothing
    EXPECT_TRUE(layout.summary.alignBottom);
}

// Each case pairs a faulty layout with a fragment of its message, which names the element, group
// or key at fault.
TEST(LayoutLoader, MistakesAreReportedWithTheirPlace)
{
    test::ensureApplication();
    struct Case {
        const char *json;
        const char *message;
    } cases[] = {
        {R"({"paper": "A3"})", "Unknown paper \"A3\""},
        {R"({"detail": {"height": 5, "elements": [{"type": "bogus", "name": "x"}]}})", "element 'x': unknown type \"bogus\""},
        {R"({"detail": {"height": 5, "elements": [{"type": "label", "name": "x", "colour": "red"}]}})",
         "element 'x': unknown key \"colour\" for a label"},
        {R"({"detail": {"height": 5, "elements": [{"type": "field", "name": "x"}]}})", "element 'x': \"field\" is required"},
        {R"({"detail": {"height": "5"}})", "\"height\" must be a number"},
        {R"({"groups": [{"name": "g"}]})", "group 'g': \"breakField\" is required"},
        {R"({"margins": 120})", "the margins leave no room"},
        {R"({"detail": )", "invalid JSON"},
    };
    for (const Case &c : cases) {
        try {
            // The second argument names the source of the JSON; the message has to begin with it.
            loadLayout(QByteArray(c.json), QStringLiteral("bad.json"));
            // Reached only when the loader throws nothing; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LayoutError &e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith("bad.json: ")) << e.what();
            // Matching a fragment leaves the loader free to put more text around it.
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(LayoutLoader, NamesMustBeUniqueAcrossTheReportAndItsSubReports)
{
    // The names "a" and "A" differ only in case and one sits inside the sub-report, yet they must
    // clash.
    EXPECT_THROW(test::makeReport(R"({"detail": {"height": 5, "elements": [
        {"type": "label", "name": "a"},
        {"type": "subReport", "name": "s", "detail": {"height": 3, "elements": [{"type": "label", "name": "A"}]}}]}})"),
                 LayoutError);
}

TEST(LayoutLoader, ReportsMadeFromOneLayoutDoNotShareTheirElements)
{
    test::ensureApplication();
    const ReportLayout layout = loadLayout(R"({"detail": {"height": 5, "elements": [
        {"type": "subReport", "name": "s", "detail": {"height": 3, "elements": [{"type": "label", "name": "inner", "text": "x"}]}}]}})");
    Report first(layout);
    Report second(layout);
    // Both changes go to the sub-report, one to an element inside it and one to its own settings:
    // a copy of the layout that stopped at the outer elements would show them in the second report
    // too.
    first.element("inner").setText("changed");
    first.element("s").setPipelineName("other");
    EXPECT_EQ(second.element("inner").text, "x");
    EXPECT_EQ(second.element("s").subReport->pipelineName, "");
}

}  // namespace
}  // namespace est03::report
