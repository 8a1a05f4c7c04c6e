#include "report_test_support.h"

#include "platform/report/page_renderer.h"
#include "platform/report/page_viewer.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace est03::report {
namespace {

using test::runTool;

const char *kTwoPageLayout = R"({
  "paper": {"width": 100, "height": 60}, "margins": 5,
  "pageHeader": {"name": "header", "height": 10, "elements": [
    {"type": "label", "text": "Estoque Físico", "width": 60, "height": 6, "font": {"size": 12, "bold": true}},
    {"type": "shape", "left": 60, "top": 0, "width": 30, "height": 8, "fill": "#FF0000", "border": false}]},
  "detail": {"height": 10, "elements": [
    {"type": "field", "field": "NAME", "width": 40, "height": 5},
    {"type": "field", "field": "KG", "format": "#,0.000;-#,0.000", "left": 50, "width": 30, "height": 5, "align": "right"}]},
  "pageFooter": {"height": 5, "elements": [
    {"type": "line", "left": 0, "top": 0, "width": 90, "weight": 2},
    {"type": "variable", "variable": "pageNofM", "left": 40, "top": 0.5, "width": 50, "height": 4, "align": "right"}]}
})";

struct Fixture {
    std::unique_ptr<Report> report;
    MemoryPipeline rows;
    int headerCalls = 0;
    std::shared_ptr<Document> doc;

    Fixture()
    {
        report = test::makeReport(kTwoPageLayout);
        report->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        rows.setRows({"NAME", "KG"}, {{"Alcatra", 1234.5}, {"Picanha", 10.25}, {"Maminha", 0.5}, {"Fraldinha", 7.0}, {"Cupim", 3.0}});
        report->setPipeline(&rows);
        report->setBeforePrint("header", [this](Report &) { ++headerCalls; });
        doc = report->generate();
    }
};

TEST(Rendering, PdfTextReadsBackInOrderWithOneEmbeddedFontPerStyle)
{
    Fixture f;
    // 35 mm of body between a 10 mm header and a 5 mm footer: three lines on page 1, two on page 2
    ASSERT_EQ(f.doc->pageCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    writePdf(*f.doc, path, "EST03");
    const QString text = runTool("pdftotext", {"-layout", path, "-"});
    const QStringList expected = {"Estoque Físico", "Alcatra", "1.234,500", "Picanha", "10,250", "Maminha", "0,500",
                                  "Página 1 de 2", "Estoque Físico", "Fraldinha", "7,000", "Cupim", "3,000", "Página 2 de 2"};
    qsizetype at = 0;
    for (const QString &word : expected) {
        const qsizetype found = text.indexOf(word, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << word.toStdString() << "\n" << text.toStdString();
        at = found + word.size();
    }
    // two styles (12 pt bold and 8 pt regular) of one family: two embedded fonts, whatever the pages
    const QString fonts = runTool("pdffonts", {path});
    const QStringList fontLines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(fontLines.size(), 2) << fonts.toStdString();
    for (const QString &line : fontLines) {
        EXPECT_TRUE(line.contains("Liberation")) << line.toStdString();
        EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();  // embedded
    }
    // the pages were generated once: writing the PDF and drawing a preview run no handler again
    renderPageImage(*f.doc, 0, 96);
    EXPECT_EQ(f.headerCalls, 2);
}

TEST(Rendering, PrinterGetsTheRequestedPageRange)
{
    Fixture f;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);  // a printer that writes where we can read it back
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    printDocument(*f.doc, printer, 2, 2);
    const QString text = runTool("pdftotext", {dir.filePath("printed.pdf"), "-"});
    EXPECT_TRUE(text.contains("Cupim")) << text.toStdString();
    EXPECT_TRUE(text.contains("Página 2 de 2"));
    EXPECT_FALSE(text.contains("Alcatra"));
    EXPECT_EQ(runTool("pdfinfo", {dir.filePath("printed.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")), true);
}

TEST(Rendering, PreviewImageProbesAtTwoZooms)
{
    Fixture f;
    for (const double dpi : {96.0, 192.0}) {
        const QImage image = renderPageImage(*f.doc, 0, dpi);
        const double px = dpi / 25.4;
        EXPECT_EQ(image.width(), qRound(100 * px));
        EXPECT_EQ(image.height(), qRound(60 * px));
        auto at = [&](double xMm, double yMm) { return QColor(image.pixel(int(xMm * px), int(yMm * px))); };
        // the red box of the header: 65..95 mm across, 5..13 mm down
        EXPECT_EQ(at(80, 9), QColor(Qt::red)) << dpi;
        EXPECT_EQ(at(80, 14), QColor(Qt::white)) << dpi;
        EXPECT_EQ(at(97, 9), QColor(Qt::white)) << dpi;
        // the footer rule: 2 pt (0.7 mm) thick across 5..95 mm at 50 mm down
        EXPECT_LT(at(30, 50).lightness(), 60) << dpi;
        EXPECT_EQ(at(30, 51.5), QColor(Qt::white)) << dpi;
        // some ink inside the first line's name, none right of it
        int dark = 0;
        for (double x = 5; x < 20; x += 0.1)
            for (double y = 15; y < 18; y += 0.1)
                dark += at(x, y).lightness() < 128;
        EXPECT_GT(dark, 10) << dpi;
        EXPECT_EQ(at(40, 16), QColor(Qt::white)) << dpi;
    }
}

TEST(Rendering, ViewerPagesZoomsAndScrolls)
{
    Fixture f;
    PageViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    QSignalSpy pages(&viewer, &PageViewer::pageChanged);
    QSignalSpy status(&viewer, &PageViewer::statusChanged);
    viewer.setReport(f.report.get());
    f.rows.first();
    viewer.generate();
    EXPECT_EQ(viewer.pageCount(), 2);
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.statusText(), "Página 1 de 2");
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.nextPage();  // already on the last page
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.gotoPage(-3);
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.lastPage();
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(pages.last().at(0).toInt(), 2);
    EXPECT_EQ(status.last().at(0).toString(), "Página 2 de 2");

    // 100% is the screen's own size; page width fills the viewport less the dead space
    viewer.setZoomPercentage(100);
    EXPECT_NEAR(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4, 1e-9);
    viewer.setZoomSetting(PageViewer::ZoomSetting::PageWidth);
    EXPECT_NEAR(viewer.pixelsPerMm() * 100, viewer.clientWidth() - 60, 1e-6);
    viewer.setZoomSetting(PageViewer::ZoomSetting::WholePage);
    EXPECT_LE(viewer.pixelsPerMm() * 60, viewer.clientHeight() - 60 + 1e-6);

    // at 150% the page is taller than the viewport: the range is the page plus its dead space
    viewer.setZoomPercentage(150);
    const int pageHeight = qRound(60 * viewer.pixelsPerMm());
    EXPECT_EQ(viewer.verticalRange(), pageHeight + 60);
    const int bottom = viewer.verticalRange() - viewer.clientHeight();
    viewer.setVerticalPosition(bottom + 500);
    EXPECT_EQ(viewer.verticalPosition(), bottom);
    EXPECT_GT(viewer.verticalStep(), 0);
    EXPECT_EQ(viewer.pageRect().top(), 30 - bottom);

    // what it paints: dead space in the shadow colour around a white page carrying the red box
    viewer.setZoomPercentage(100);
    viewer.firstPage();
    viewer.setVerticalPosition(0);
    const QImage shot = viewer.viewport()->grab().toImage();
    const QRect page = viewer.pageRect();
    const double px = viewer.pixelsPerMm();
    EXPECT_EQ(QColor(shot.pixel(page.left() - 10, page.top() + 10)).rgb(), viewer.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(QColor(shot.pixel(page.left() + int(2 * px), page.top() + int(2 * px))), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(page.left() + int(80 * px), page.top() + int(9 * px))), QColor(Qt::red));
}

}  // namespace
}  // namespace est03::report
