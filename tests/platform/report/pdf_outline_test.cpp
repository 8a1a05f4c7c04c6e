// The report's outline as PDF bookmarks, read back by poppler: titles as printed, the page each one
// opens, a group inside another under it, and a file every reader takes without complaint.

#include "../../pdf_bookmarks.h"
#include "report_test_support.h"

#include "platform/report/page_renderer.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace est03::report {
namespace {

using ::est03::test::Bookmark;
using test::makeReport;
using ::est03::test::readBookmarks;

// 100 mm pages, 5 mm margins, a 10 mm page header: 80 mm of body. Line headers 10 mm, product
// headers 5 mm, lines 10 mm.
const char *kLayout = R"({
  "paper": {"width": 100, "height": 100}, "margins": 5,
  "pageHeader": {"height": 10, "elements": [{"type": "label", "text": "Estoque", "width": 40, "height": 5}]},
  "groups": [
    {"breakField": "LINE", "header": {"height": 10, "elements": [
       {"type": "label", "text": "Linha", "left": 0, "top": 1, "width": 12, "height": 4},
       {"type": "field", "field": "LINE", "left": 15, "top": 1, "width": 40, "height": 4}]}},
    {"breakField": "PRODUCT", "header": {"height": 5, "elements": [
       {"type": "field", "field": "PRODUCT", "left": 5, "top": 0, "width": 60, "height": 4}]}}],
  "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "left": 70, "top": 0, "width": 20, "height": 4}]}
})";

// Each test gets a fresh two-page document with PRODUCT groups inside LINE groups, and a temporary
// folder to write it to. The bookmarks expected in `whole` follow from the rows and band heights
// set up here, so a change to either can move the pages they name.
class PdfOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        report = makeReport(kLayout);
        // page 1: Bovino 15-25, its product 25-30 and two lines to 50, the second product 50-55 and
        // a line to 65, Suíno 65-75, its product 75-80, a line to 90; page 2: both headers again,
        // two more lines, the last product at 50.
        rows.setRows({"LINE", "PRODUCT", "N"},
                     {{"Bovino", QStringLiteral("Peça & corte (1/2) \\ <A>"), 1},
                      {"Bovino", QStringLiteral("Peça & corte (1/2) \\ <A>"), 2},
                      {"Bovino", QStringLiteral("Acém €"), 3},
                      {QStringLiteral("Suíno"), "Lombo", 4},
                      {QStringLiteral("Suíno"), "Lombo", 5},
                      {QStringLiteral("Suíno"), "Lombo", 6},
                      {QStringLiteral("Suíno"), "Pernil", 7}});
        report->setPipeline(&rows);
        doc = report->generate();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test
        // compares bookmarks against a document of another length.
        ASSERT_EQ(doc->pageCount(), 2);
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    std::unique_ptr<Report> report;
    MemoryPipeline rows;
    std::shared_ptr<Document> doc;
    // Each entry is level, title and page, with levels from 0, pages from 1 and a parent before
    // its children. A title joins the texts of the group header: the label Linha and the field
    // Bovino give "Linha Bovino". The headers of Suíno and Lombo print again on page 2 but add no
    // second entry. The product titles bring in characters that PDF strings or markup treat
    // specially, and a euro sign, which Latin-1 lacks.
    const std::vector<Bookmark> whole = {{0, "Linha Bovino", 1},
                                         {1, QStringLiteral("Peça & corte (1/2) \\ <A>"), 1},
                                         {1, QStringLiteral("Acém €"), 1},
                                         {0, QStringLiteral("Linha Suíno"), 1},
                                         {1, "Lombo", 1},
                                         {1, "Pernil", 2}};
};

TEST_F(PdfOutline, BookmarksReadBackWithTitlesPagesAndLevels)
{
    writePdf(*doc, path("report.pdf"), QStringLiteral("Estoque"));
    const auto read = readBookmarks(path("report.pdf"));
    // Errors are checked apart from the items, since a reader may repair a damaged file and still
    // list its bookmarks.
    EXPECT_EQ(read.errors, "");
    EXPECT_EQ(read.items, whole);
    // the pages and their text are those the writer wrote
    const QString info = test::runTool("pdfinfo", {path("report.pdf")});
    // The newline in the pattern ends the number, so 20 pages would not pass for 2.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Estoque\\n"))) << info.toStdString();
    // Pernil is printed only on page 2, so finding it shows that the last page's text can still be
    // read.
    EXPECT_TRUE(test::runTool("pdftotext", {path("report.pdf"), "-"}).contains("Pernil"));
}

TEST_F(PdfOutline, DocumentInformationAndBookmarksInOneUpdate)
{
    PdfInfo info;
    info.title = QStringLiteral("Estoque Físico");
    info.subject = QStringLiteral("Linha: <Todas>");
    info.producer = QStringLiteral("EST03 1.0");
    writePdf(*doc, path("report.pdf"), info);
    const auto read = readBookmarks(path("report.pdf"));
    EXPECT_EQ(read.errors, "");
    EXPECT_EQ(read.items, whole);
    const QString text = test::runTool("pdfinfo", {path("report.pdf")});
    // Creator is not set above, so the value expected for it has to come from a default.
    for (const char *line : {"Title:\\s+Estoque Físico\\n", "Subject:\\s+Linha: <Todas>\\n", "Producer:\\s+EST03 1.0\\n",
                             "Creator:\\s+EST03\\n", "Pages:\\s+2\\n"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(line)))) << line << "\n" << text.toStdString();
}

TEST_F(PdfOutline, PartOfTheReportCarriesTheBookmarksOfItsPages)
{
    struct Case {
        // First and last page of the part, counted from 1 in the whole report. The pages in
        // `expected` are counted within the written file instead: Pernil opens page 2 of the
        // report but page 1 of the part from 2 to 2.
        int from, to;
        std::vector<Bookmark> expected;
    };
    // the second page alone: its product stands at the top level, without the line begun before
    const Case cases[] = {
        {2, 2, {{0, "Pernil", 1}}},
        {1, 1, {whole.begin(), whole.end() - 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        writePdf(*doc, path("part.pdf"), PdfInfo{}, c.from, c.to);
        const auto read = readBookmarks(path("part.pdf"));
        EXPECT_EQ(read.errors, "");
        EXPECT_EQ(read.items, c.expected);
        EXPECT_TRUE(test::runTool("pdfinfo", {path("part.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")));
    }
}

TEST_F(PdfOutline, PrintingToAPdfFileWritesTheBookmarksToo)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    printer.setDocName(QStringLiteral("Visualização"));
    // A last page of 0 means through to the end, as `whole` includes Pernil on page 2. The file is
    // read back while the printer object still exists, so it has to be complete when this call
    // returns.
    printDocument(*doc, printer, 1, 0);
    const auto read = readBookmarks(path("printed.pdf"));
    EXPECT_EQ(read.errors, "");
    EXPECT_EQ(read.items, whole);
    EXPECT_TRUE(test::runTool("pdfinfo", {path("printed.pdf")}).contains(QRegularExpression("Title:\\s+Visualização\\n")));
}

TEST(PdfOutlineOnly, AReportWithoutGroupsIsWrittenOnceAndHasNoBookmarks)
{
    auto report = makeReport(R"({"paper": {"width": 100, "height": 100}, "margins": 5,
      "detail": {"height": 10, "elements": [{"type": "field", "field": "N", "width": 20, "height": 4}]}})");
    MemoryPipeline rows({"N"}, {{1}, {2}});
    report->setPipeline(&rows);
    const auto doc = report->generate();
    QTemporaryDir dir;
    const QString file = dir.filePath("plain.pdf");
    writePdf(*doc, file, QStringLiteral("Plain"));
    QFile pdf(file);
    // Without an open file `bytes` would be empty, and the search for /Outlines below would pass
    // without testing anything.
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // An incremental update to a PDF ends with an end-of-file marker of its own, so a second
    // marker would show that the file was extended after it was first written.
    EXPECT_EQ(bytes.count("%%EOF"), 1);  // nothing appended
    EXPECT_FALSE(bytes.contains("/Outlines"));
    EXPECT_TRUE(readBookmarks(file).items.empty());
}

TEST(PdfOutlineOnly, EveryPageOfALongReportKeepsItsBookmark)
{
    // one group per page: 300 pages, each bookmark opening its own page
    auto report = makeReport(R"({"paper": {"width": 100, "height": 100}, "margins": 5,
      "groups": [{"breakField": "G", "header": {"height": 5, "elements": [{"type": "field", "field": "G", "width": 20, "height": 4}]}}],
      "detail": {"height": 85, "elements": [{"type": "field", "field": "G", "left": 40, "width": 20, "height": 4}]}})");
    // The body is 100 - 2 x 5 = 90 mm high, and a 5 mm header with an 85 mm line fills it exactly,
    // so each one-row group takes a page.
    std::vector<QVariantList> data;
    for (int g = 1; g <= 300; ++g)
        data.push_back({QStringLiteral("Grupo %1").arg(g)});
    MemoryPipeline rows({"G"}, data);
    report->setPipeline(&rows);
    const auto doc = report->generate();
    ASSERT_EQ(doc->pageCount(), 300);
    QTemporaryDir dir;
    const QString file = dir.filePath("long.pdf");
    writePdf(*doc, file, QStringLiteral("Long"));
    const auto read = readBookmarks(file);
    EXPECT_EQ(read.errors, "");
    ASSERT_EQ(read.items.size(), 300u);
    // Both ends and the middle stand for the rest: g = 150 reads item 149, which has to open page
    // 150 at level 0.
    for (int g : {1, 2, 150, 299, 300})
        EXPECT_EQ(read.items[size_t(g - 1)], (Bookmark{0, QStringLiteral("Grupo %1").arg(g), g}));
}

}  // namespace
}  // namespace est03::report
