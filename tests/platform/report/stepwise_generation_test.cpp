#include "report_test_support.h"

#include "platform/report/page_viewer.h"

#include <QSignalSpy>
#include <QTest>

namespace est03::report {
namespace {

using test::boxRows;
using test::findText;
using test::kBoxListLayout;
using test::makeReport;

// Three lines a page and page N of M in the footer: `lines` lines make ceil(lines / 3) pages.
const char *kPagedLayout = R"({
  "paper": {"width": 100, "height": 50}, "margins": 5, "pageDescription": "Page %1 of %2",
  "detail": {"name": "line", "height": 10, "elements": [{"type": "field", "field": "N", "width": 20, "height": 5}]},
  "pageFooter": {"height": 10, "elements": [{"type": "variable", "variable": "pageNofM", "width": 50, "height": 5}]}
})";

// Rows 1..count (or the rows given), counting how far the report has read.
class CountingRows : public MemoryPipeline {
public:
    explicit CountingRows(int count)
    {
        std::vector<QVariantList> data;
        for (int i = 1; i <= count; ++i)
            data.push_back({i});
        setRows({"N"}, data);
    }
    CountingRows(const QStringList &fields, const std::vector<QVariantList> &data) { setRows(fields, data); }
    void next() override
    {
        ++read;
        MemoryPipeline::next();
    }
    int read = 0;
};

TEST(StepwiseGeneration, MakesThePagesOfAWholeGenerationAndNumbersThemAtTheEnd)
{
    auto whole = makeReport(kPagedLayout);
    CountingRows rowsWhole(20);
    whole->setPipeline(&rowsWhole);
    const auto expected = whole->generate();
    ASSERT_EQ(expected->pageCount(), 7);

    auto report = makeReport(kPagedLayout);
    CountingRows rows(20);
    report->setPipeline(&rows);
    Generation generation(*report);
    EXPECT_EQ(generation.completePages(), 0);
    int steps = 0;
    std::vector<int> completeAfterStep;
    while (generation.step(std::chrono::milliseconds::max())) {
        ++steps;
        completeAfterStep.push_back(generation.completePages());
        // a complete page shows its lines but not yet its page N of M
        const auto doc = generation.document();
        EXPECT_EQ(doc->texts(0).first(), "1");
        EXPECT_FALSE(doc->texts(0).contains("Page 1 of 7"));
    }
    EXPECT_TRUE(generation.finished());
    // each step ends as soon as a page is complete: a budget this large never ends one earlier
    EXPECT_EQ(completeAfterStep.front(), 1);
    for (size_t i = 1; i < completeAfterStep.size(); ++i)
        EXPECT_EQ(completeAfterStep[i], completeAfterStep[i - 1] + 1);
    EXPECT_EQ(steps, 6);
    const auto doc = generation.document();
    ASSERT_EQ(doc->pageCount(), 7);
    EXPECT_EQ(generation.completePages(), 7);
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(doc->texts(p), expected->texts(p)) << p;
    EXPECT_EQ(doc->texts(6), QStringList({"19", "20", "Page 7 of 7"}));
    EXPECT_FALSE(generation.step(std::chrono::milliseconds::max()));
}

TEST(StepwiseGeneration, ALongBoxListShowsItsFirstPageBeforeItIsReadToTheEnd)
{
    auto report = makeReport(kBoxListLayout);
    report->layout().detail.elements[0].reprintOnOverflow = true;  // the line's code
    MemoryPipeline lines({"CODE"}, {{"L1"}, {"L2"}});
    CountingRows boxes({"NUM"}, boxRows("b", 2000));
    CountingRows boxes2({"NUM"}, boxRows("e", 10));
    report->setPipeline(&lines);
    report->setPipeline("boxes", &boxes);
    report->setPipeline("boxes2", &boxes2);
    report->setBeforePrint("detailBand", [&](Report &r) {
        const bool first = r.pipeline()->value("CODE") == "L1";
        r.element("list1").setVisible(first);
        r.element("list2").setVisible(first);
    });
    Generation generation(*report);
    ASSERT_TRUE(generation.step(std::chrono::milliseconds::max()));
    // The first page is complete with boxes 1 to 316 (79 rows under the list's title and captions):
    // the list has been read a line or two further, not to its end.
    ASSERT_EQ(generation.completePages(), 1);
    EXPECT_NE(findText(*generation.document(), 0, "b316"), nullptr);
    EXPECT_LT(boxes.read, 330);
    EXPECT_EQ(boxes2.read, 0);
    while (generation.step(std::chrono::milliseconds::max())) {
    }
    EXPECT_EQ(boxes.read, 2000);
    const auto doc = generation.document();
    // Each next page: the code again (3.2 mm), the captions (4.8) and 81 rows of 3.4 mm, 324 boxes:
    // pages 2 to 6 end with boxes 640, 964, 1288, 1612 and 1936; page 7 has the last 16 rows.
    ASSERT_EQ(doc->pageCount(), 7);
    const double body = 6.35 + 3.2 + 4.8;
    for (int page = 1; page <= 5; ++page) {
        const QString firstBox = QStringLiteral("b%1").arg(316 + 324 * (page - 1) + 1);
        const QString lastBox = QStringLiteral("b%1").arg(316 + 324 * page);
        ASSERT_NE(findText(*doc, page, firstBox), nullptr) << page;
        EXPECT_NEAR(findText(*doc, page, firstBox)->rect.top(), body, 1e-9);
        ASSERT_NE(findText(*doc, page, lastBox), nullptr) << page;
        EXPECT_NEAR(findText(*doc, page, lastBox)->rect.top(), body + 80 * 3.4, 1e-9);
        EXPECT_NEAR(findText(*doc, page, "L1")->rect.top(), 6.35 + 0.3, 1e-9);
    }
    EXPECT_NEAR(findText(*doc, 6, "b2000")->rect.top(), body + 15 * 3.4, 1e-9);
    // The second list follows the first as the design spaces them (0.6 mm), and the next line
    // follows the second list's three rows.
    const double secondList = body + 16 * 3.4 + 0.6;
    EXPECT_NEAR(findText(*doc, 6, "Endereçadas")->rect.top(), secondList + 1.6, 1e-9);
    EXPECT_NEAR(findText(*doc, 6, "e1")->rect.top(), secondList + 5.6 + 4.8, 1e-9);
    EXPECT_NEAR(findText(*doc, 6, "L2")->rect.top(), secondList + 5.6 + 4.8 + 3 * 3.4 + 0.3, 1e-9);
    // the same pages as a generation in one go
    auto whole = report->generate();
    ASSERT_EQ(whole->pageCount(), 7);
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(whole->texts(p), doc->texts(p)) << p;
}

TEST(StepwiseGeneration, AHandlerErrorEndsTheGeneration)
{
    auto report = makeReport(kPagedLayout);
    CountingRows rows(20);
    report->setPipeline(&rows);
    report->setBeforePrint("line", [&](Report &) {
        if (rows.value("N").toInt() == 8)
            throw std::runtime_error("line 8 cannot print");
    });
    Generation generation(*report);
    EXPECT_TRUE(generation.step(std::chrono::milliseconds::max()));
    EXPECT_TRUE(generation.step(std::chrono::milliseconds::max()));
    EXPECT_THROW(generation.step(std::chrono::milliseconds::max()), std::runtime_error);
    EXPECT_FALSE(generation.step(std::chrono::milliseconds::max()));
    EXPECT_EQ(rows.read, 7);
}

struct ViewerFixture {
    ViewerFixture(int lines) : report(makeReport(kPagedLayout)), rows(lines)
    {
        report->setPipeline(&rows);
        viewer.resize(500, 400);
        viewer.show();
        viewer.setReport(report.get());
    }
    std::unique_ptr<Report> report;
    CountingRows rows;
    PageViewer viewer;
};

TEST(StepwiseGeneration, TheViewerShowsTheFirstPageBeforeTheLastExistsAndPagesOverThePagesMade)
{
    // 30,000 lines, 10,000 pages: far more than one step places
    ViewerFixture f(30000);
    QSignalSpy made(&f.viewer, &PageViewer::pagesMade);
    QSignalSpy finished(&f.viewer, &PageViewer::generationFinished);
    f.viewer.startGeneration();
    EXPECT_TRUE(f.viewer.generating());
    EXPECT_EQ(f.viewer.pageCount(), 0);
    EXPECT_EQ(f.viewer.statusText(), "Gerando páginas...");

    ASSERT_TRUE(made.wait(5000));
    EXPECT_EQ(made.first().first().toInt(), 1);
    EXPECT_EQ(f.viewer.currentPage(), 1);
    EXPECT_LT(f.rows.read, 30000);
    EXPECT_EQ(f.viewer.statusText(), "Página 1 - 1 páginas geradas...");
    // the page shown is drawn while the rest is made
    const QImage shown = f.viewer.viewport()->grab().toImage();
    EXPECT_FALSE(shown.isNull());

    // paging goes as far as the pages made so far
    QTRY_VERIFY_WITH_TIMEOUT(f.viewer.pageCount() >= 3, 5000);
    f.viewer.lastPage();
    const int last = f.viewer.currentPage();
    EXPECT_GE(last, 3);
    EXPECT_LE(last, f.viewer.pageCount());
    ASSERT_TRUE(f.viewer.generating()) << "the machine made 10,000 pages before the test looked";
    EXPECT_TRUE(f.viewer.statusText().startsWith(QStringLiteral("Página %1 - ").arg(last)));

    ASSERT_TRUE(finished.wait(120000));
    EXPECT_FALSE(f.viewer.generating());
    EXPECT_EQ(f.viewer.pageCount(), 10000);
    EXPECT_EQ(f.viewer.statusText(), QStringLiteral("Página %1 de 10000").arg(last));
    EXPECT_EQ(f.viewer.document()->texts(last - 1).last(), QStringLiteral("Page %1 of 10000").arg(last));
    // the message loop ran between steps: one step per page, one signal per step
    EXPECT_GE(made.count(), 10000);
}

TEST(StepwiseGeneration, StoppingMidGenerationReadsNoFurtherRow)
{
    ViewerFixture f(30000);
    QSignalSpy made(&f.viewer, &PageViewer::pagesMade);
    f.viewer.startGeneration();
    ASSERT_TRUE(made.wait(5000));
    f.viewer.stopGeneration();
    const int read = f.rows.read;
    EXPECT_LT(read, 30000);
    QTest::qWait(50);
    EXPECT_EQ(f.rows.read, read);
    EXPECT_FALSE(f.viewer.generating());
    // the pages made stay viewable
    EXPECT_GE(f.viewer.pageCount(), 1);
    f.viewer.lastPage();
    EXPECT_EQ(f.viewer.currentPage(), f.viewer.pageCount());
}

TEST(StepwiseGeneration, ALaterErrorArrivesThroughTheSignalAndStopsTheGeneration)
{
    ViewerFixture f(300);
    f.report->setBeforePrint("line", [&](Report &) {
        if (f.rows.value("N").toInt() == 200)
            throw std::runtime_error("line 200 cannot print");
    });
    QSignalSpy failed(&f.viewer, &PageViewer::generationFailed);
    QSignalSpy finished(&f.viewer, &PageViewer::generationFinished);
    f.viewer.startGeneration();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_FALSE(f.viewer.generating());
    EXPECT_EQ(finished.count(), 0);
    const auto error = failed.first().first().value<std::exception_ptr>();
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    // the pages before the failing line stay: 199 lines fill 66 pages
    EXPECT_EQ(f.viewer.pageCount(), 66);
}

}  // namespace
}  // namespace est03::report
