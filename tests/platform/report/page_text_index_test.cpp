// Finding texts in a document's pages through the index of their texts: matches inside one item,
// page by page in reading order, case folded or not, on pages taken in as they come.

#include "report_test_support.h"

#include "platform/report/page_text_index.h"
#include "platform/report/text_metrics.h"

namespace est03::report {
namespace {

PageItem text(const QString &t, double left, double top, HAlign align = HAlign::Left)
{
    PageItem it;
    it.text = t;
    it.rect = QRectF(left, top, 30, 4);
    it.align = align;
    return it;
}

// Two pages; on each the items are stored out of reading order.
std::shared_ptr<Document> twoPages()
{
    auto doc = std::make_shared<Document>();
    doc->pageSize = QSizeF(100, 100);
    doc->fonts.push_back(FontSpec{});
    Page one;
    one.items = {text("CX7002 Picanha", 10, 20), text("CX7001", 10, 10), text(QStringLiteral("AÇÉM"), 50, 10)};
    Page two;
    PageItem rule;
    rule.kind = ItemKind::Line;
    PageItem pageNumber = text("Page 2 of 2", 10, 90);
    pageNumber.pageVariable = PageVariable::PageNofM;
    two.items = {rule, text(QStringLiteral("açém"), 10, 10), pageNumber, text("cx7003", 40, 10)};
    doc->pages.push_back(one);
    doc->pages.push_back(two);
    return doc;
}

using Match = PageTextIndex::Match;

TEST(PageTextIndex, FindsInsideItemsPageByPageInReadingOrder)
{
    PageTextIndex index;
    index.reset(twoPages());
    index.addPages(2);
    struct Case {
        const char *what;
        QString text;
        Qt::CaseSensitivity cs;
        std::vector<Match> expected;
    };
    const Case cases[] = {
        // reading order: CX7001 (item 1) before "CX7002 Picanha" (item 0); page 2's lower case too
        {"label prefix", "cx700", Qt::CaseInsensitive, {{0, 1, 0, 5}, {0, 0, 0, 5}, {1, 3, 0, 5}}},
        {"case kept", "CX700", Qt::CaseSensitive, {{0, 1, 0, 5}, {0, 0, 0, 5}}},
        {"inside a text", "picanha", Qt::CaseInsensitive, {{0, 0, 7, 7}}},
        {"accented letters fold", QStringLiteral("AÇÉM"), Qt::CaseInsensitive, {{0, 2, 0, 4}, {1, 1, 0, 4}}},
        {"accented letters by case", QStringLiteral("açém"), Qt::CaseSensitive, {{1, 1, 0, 4}}},
        // two items never make one match, and texts known only at the end are not searched
        {"across items", "CX7001CX7002", Qt::CaseInsensitive, {}},
        {"page N of M", "Page 2", Qt::CaseInsensitive, {}},
        {"nothing typed", "", Qt::CaseInsensitive, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(index.find(c.text, c.cs), c.expected);
    }
    // from a page on
    EXPECT_EQ(index.find("cx", Qt::CaseInsensitive, 1), (std::vector<Match>{{1, 3, 0, 2}}));
    EXPECT_TRUE(index.find("cx", Qt::CaseInsensitive, 2).empty());
}

TEST(PageTextIndex, TakesInPagesAsTheyComeAndStartsOverOnAnotherDocument)
{
    const auto doc = twoPages();
    PageTextIndex index;
    index.reset(doc);
    index.addPages(1);
    EXPECT_EQ(index.indexedPages(), 1);
    EXPECT_EQ(index.find("cx7003", Qt::CaseInsensitive).size(), 0u);
    index.addPages(5);  // no more than there are
    EXPECT_EQ(index.indexedPages(), 2);
    EXPECT_EQ(index.find("cx7003", Qt::CaseInsensitive, 1), (std::vector<Match>{{1, 3, 0, 6}}));
    index.addPages(2);  // pages taken are not taken twice
    EXPECT_EQ(index.find("cx7003", Qt::CaseInsensitive).size(), 1u);
    index.reset();
    EXPECT_EQ(index.indexedPages(), 0);
    EXPECT_TRUE(index.find("cx", Qt::CaseInsensitive).empty());
}

TEST(PageTextIndex, MatchRectFollowsTheTextsAlignment)
{
    test::ensureApplication();  // fonts need the application object
    auto doc = std::make_shared<Document>();
    doc->pageSize = QSizeF(100, 100);
    doc->fonts.push_back(FontSpec{});
    Page page;
    page.items = {text("ABCDEF", 10, 10), text("ABCDEF", 10, 20, HAlign::Right), text("ABCDEF", 10, 30, HAlign::Center)};
    doc->pages.push_back(page);
    PageTextIndex index;
    index.reset(doc);
    index.addPages(1);
    TextMetrics metrics;
    const double whole = metrics.width(FontSpec{}, "ABCDEF"), before = metrics.width(FontSpec{}, "AB"),
                 part = metrics.width(FontSpec{}, "CD");
    const struct {
        int item;
        double left;
    } cases[] = {{0, 10 + before}, {1, 40 - whole + before}, {2, 25 - whole / 2 + before}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        const QRectF r = index.matchRect({0, c.item, 2, 2}, metrics);
        EXPECT_NEAR(r.left(), c.left, 1e-6);
        EXPECT_NEAR(r.width(), part, 1e-6);
        EXPECT_NEAR(r.top(), 10.0 * (c.item + 1), 1e-6);
    }
}

}  // namespace
}  // namespace est03::report
