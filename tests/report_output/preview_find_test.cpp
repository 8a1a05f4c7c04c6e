// Finding one's way in the preview of a long report: the find bar, the outline pane of the report's
// groups, Ctrl+G and the bookmarks of a PDF printed from the window. Offscreen, with the scripted
// dialogs service.
//
// The fixture: pages of 100 x 140 mm, 5 mm margins, a 10 mm page header and a 10 mm page footer
// leave 110 mm of body (15 to 125 mm). Three groups of five labelled lines; a group header is 10 mm
// and is printed again where its group goes on, a line 25 mm. Worked out by hand:
//   page 1: Grupo 1 at 15, lines CX7001-CX7004
//   page 2: Grupo 1 again, CX7005; Grupo 2 at 50, CX7006, CX7007 (CX7008 needs 25 mm, 15 are left)
//   page 3: Grupo 2 again, CX7008-CX7010 (the last at 75-100); Grupo 3 at 100, its line does not fit
//   page 4: Grupo 3 again, CX7011-CX7014
//   page 5: Grupo 3 again, CX7015

#include "report_output/U_Preview.h"

#include "../pdf_bookmarks.h"
#include "../test_application.h"
#include "forms/NumEdit.h"
#include "forms/house_look.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "report_output/preview_find_bar.h"
#include "report_output/preview_outline.h"
#include "report_output/report_export.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using est03::output::PreviewFindBar;
using est03::output::PreviewOutline;
using est03::report::PageViewer;
using est03::test::Bookmark;

namespace {

const char *kLayout = R"({
  "paper": {"width": 100, "height": 140}, "margins": 5, "pageDescription": "Page %1 of %2",
  "pageHeader": {"height": 10, "elements": [{"type": "label", "text": "Etiquetas", "width": 50, "height": 5}]},
  "groups": [{"breakField": "G", "header": {"height": 10, "elements": [
     {"type": "label", "text": "Grupo", "left": 0, "top": 2, "width": 15, "height": 5},
     {"type": "field", "field": "G", "left": 16, "top": 2, "width": 20, "height": 5}]}}],
  "detail": {"height": 25, "elements": [
     {"type": "field", "field": "NUM", "left": 10, "top": 5, "width": 30, "height": 5},
     {"type": "field", "field": "NAME", "left": 45, "top": 5, "width": 40, "height": 5, "align": "right"}]},
  "pageFooter": {"height": 10, "elements": [{"type": "variable", "variable": "pageNofM", "width": 50, "height": 5}]}
})";

class Labels : public est03::report::MemoryPipeline {
public:
    // Lines 1..count in groups of `perGroup`: label CX7000 + line, name "Picanha" or "PICANHA".
    Labels(int count, int perGroup)
    {
        std::vector<QVariantList> data;
        for (int i = 1; i <= count; ++i)
            data.push_back({(i - 1) / perGroup + 1, QStringLiteral("CX%1").arg(7000 + i),
                            i % 2 ? QStringLiteral("Picanha") : QStringLiteral("PICANHA")});
        setRows({"G", "NUM", "NAME"}, data);
    }
};

class PreviewFind : public ::testing::Test {
protected:
    void SetUp() override { est03::test::ensureApplication(); }

    void open(int lines, int perGroup = 5)
    {
        rows = std::make_unique<Labels>(lines, perGroup);
        report = std::make_unique<est03::report::Report>(est03::report::loadLayout(QByteArray(kLayout), "find test"));
        report->setPipeline(rows.get());
        window = std::make_unique<TF_Preview>();
        window->resize(900, 450);
        window->attach(*report);
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        findBar = window->findChild<PreviewFindBar *>("findBar");
        outline = window->findChild<PreviewOutline *>("outlinePane");
        ASSERT_NE(findBar, nullptr);
        ASSERT_NE(outline, nullptr);
    }
    void finish() { QTRY_VERIFY_WITH_TIMEOUT(!viewer().generating(), 30000); }
    PageViewer &viewer() { return *window->ppViewer1; }
    QLineEdit *findText() { return findBar->findChild<QLineEdit *>("findText"); }
    QString count() { return findBar->findChild<QLabel *>("findCount")->text(); }
    void type(const QString &text)
    {
        findText()->selectAll();
        QTest::keyClicks(findText(), text);
    }
    // The item the viewer shows a match in, as the page holds it.
    const est03::report::PageItem &matchItem()
    {
        const auto *m = findBar->current();
        return viewer().document()->pages.at(size_t(m->page)).items.at(size_t(m->item));
    }

    est03::ui::ScopedScriptedDialogs dialogs;
    std::unique_ptr<Labels> rows;
    std::unique_ptr<est03::report::Report> report;
    std::unique_ptr<TF_Preview> window;
    PreviewFindBar *findBar = nullptr;
    PreviewOutline *outline = nullptr;
};

TEST_F(PreviewFind, CtrlFFindsALabelOnPageThreeAndMarksIt)
{
    open(15);
    finish();
    EXPECT_FALSE(findBar->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(findBar->isVisible());
    EXPECT_TRUE(findText()->hasFocus());

    type("CX7009");
    EXPECT_EQ(findBar->matchCount(), 1);
    EXPECT_EQ(count(), "1 de 1");
    EXPECT_EQ(viewer().currentPage(), 3);
    EXPECT_EQ(window->NumEdit1->Value(), 3);
    EXPECT_EQ(matchItem().text, "CX7009");
    // the mark covers the label where it prints: second line of the page, 5 mm into it (15 + 10 +
    // 25 + 5 = 55 mm from the top, 5 + 10 = 15 mm from the left)
    ASSERT_EQ(viewer().highlightPage(), 3);
    ASSERT_EQ(viewer().highlights().size(), 1u);
    EXPECT_EQ(viewer().currentHighlight(), 0);
    const QRectF mark = viewer().highlights().front();
    EXPECT_NEAR(mark.left(), 15.0, 1e-6);
    EXPECT_NEAR(mark.top(), 55.0, 1e-6);
    EXPECT_GT(mark.width(), 5.0);
    EXPECT_LT(mark.width(), 30.0);

    // the view is where the mark is, and the mark is painted over the page
    const double s = viewer().pixelsPerMm();
    const QRect page = viewer().pageRect();
    const QPoint centre(page.left() + int(mark.center().x() * s), page.top() + int(mark.center().y() * s));
    ASSERT_TRUE(viewer().viewport()->rect().contains(centre));
    const QImage shown = viewer().viewport()->grab().toImage();
    const QRect px(page.left() + int(mark.left() * s), page.top() + int(mark.top() * s), int(mark.width() * s),
                   int(mark.height() * s));
    int orange = 0;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            orange += c.red() > 230 && c.green() < 220 && c.blue() < 160 ? 1 : 0;
        }
    EXPECT_GT(orange, px.width() * px.height() / 3) << "the label is not marked";

    // a text on no page
    type("CX7099");
    EXPECT_EQ(findBar->matchCount(), 0);
    EXPECT_EQ(count(), "Nenhuma ocorrência");
    EXPECT_TRUE(viewer().highlights().empty());
}

TEST_F(PreviewFind, NextAndPreviousWrapAroundWithF3AndShiftF3)
{
    open(15);
    finish();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    // CX7010 to CX7015: pages 3, 4, 4, 4, 4, 5
    type("CX701");
    ASSERT_EQ(findBar->matchCount(), 6);
    EXPECT_EQ(findBar->currentMatch(), 1);  // the first from the page shown (page 1) on
    EXPECT_EQ(viewer().currentPage(), 3);

    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int match;
        int page;
        const char *label;
    } steps[] = {
        {Qt::Key_F3, Qt::ShiftModifier, 6, 5, "CX7015"},  // back from the first: the last
        {Qt::Key_F3, Qt::NoModifier, 1, 3, "CX7010"},     // on from the last: the first
        {Qt::Key_F3, Qt::NoModifier, 2, 4, "CX7011"},
        {Qt::Key_Return, Qt::NoModifier, 3, 4, "CX7012"}, // Enter in the box is Next
        {Qt::Key_Return, Qt::ShiftModifier, 2, 4, "CX7011"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.label);
        QTest::keyClick(findText(), Qt::Key(s.key), s.mods);
        EXPECT_EQ(findBar->currentMatch(), s.match);
        EXPECT_EQ(count(), QStringLiteral("%1 de 6").arg(s.match));
        EXPECT_EQ(viewer().currentPage(), s.page);
        EXPECT_EQ(matchItem().text, s.label);
    }
    // the buttons do the same
    findBar->findChild<QToolButton *>("findNext")->click();
    EXPECT_EQ(findBar->currentMatch(), 3);
    findBar->findChild<QToolButton *>("findPrevious")->click();
    EXPECT_EQ(findBar->currentMatch(), 2);
    // the marks of page 4: its four labels, the second one current
    EXPECT_EQ(viewer().highlightPage(), 4);
    EXPECT_EQ(viewer().highlights().size(), 4u);
    EXPECT_EQ(viewer().currentHighlight(), 0);
}

TEST_F(PreviewFind, CaseChoiceAndEscape)
{
    open(15);
    finish();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    // odd lines say "Picanha", even lines "PICANHA": fifteen either way, eight and seven by case
    type("picanha");
    EXPECT_EQ(findBar->matchCount(), 15);
    auto *matchCase = findBar->findChild<QCheckBox *>("findMatchCase");
    matchCase->click();
    EXPECT_EQ(findBar->matchCount(), 0);
    type("PICANHA");
    EXPECT_EQ(findBar->matchCount(), 7);
    type("Picanha");
    EXPECT_EQ(findBar->matchCount(), 8);

    // Esc closes the bar and its marks, not the window; the next Esc closes the window
    QTest::keyClick(findText(), Qt::Key_Escape);
    EXPECT_FALSE(findBar->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(viewer().highlights().empty());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PreviewFind, FindsOnPagesMadeAfterTheSearchStarted)
{
    // one group of 15,000 lines, four lines a page (the group header is printed again on each):
    // 3,750 pages. The search is typed while only the first pages exist; the generation moves on
    // only when the event loop runs.
    open(15000, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(viewer().pageCount() >= 1, 10000);
    ASSERT_TRUE(viewer().generating());
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    const int madeWhenTyped = viewer().pageCount();
    type("CX21998");  // line 14,998, on the last page (lines 14,997 to 15,000)
    ASSERT_LT(madeWhenTyped, 3750);
    EXPECT_EQ(findBar->matchCount(), 0);
    EXPECT_EQ(count(), "Nenhuma ocorrência");
    QTRY_VERIFY_WITH_TIMEOUT(findBar->matchCount() == 1, 60000);
    // found once it was made: it is the current match, and the view went there
    EXPECT_EQ(findBar->currentMatch(), 1);
    EXPECT_EQ(count(), "1 de 1");
    EXPECT_EQ(matchItem().text, "CX21998");
    EXPECT_EQ(viewer().currentPage(), 3750);
    EXPECT_EQ(viewer().highlightPage(), 3750);
    finish();
    EXPECT_EQ(viewer().pageCount(), 3750);
    EXPECT_EQ(findBar->matchCount(), 1);
}

TEST_F(PreviewFind, OutlineListsTheGroupsWithTheirPagesAndFollowsTheView)
{
    open(15);
    finish();
    EXPECT_FALSE(outline->isVisible());
    window->outlineButton->click();
    ASSERT_TRUE(outline->isVisible());
    EXPECT_TRUE(window->outlineAction->isChecked());
    ASSERT_EQ(outline->topLevelItemCount(), 3);
    const struct {
        const char *title;
        const char *page;
    } expected[] = {{"Grupo 1", "1"}, {"Grupo 2", "2"}, {"Grupo 3", "3"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(outline->topLevelItem(i)->text(0), expected[i].title);
        EXPECT_EQ(outline->topLevelItem(i)->text(1), expected[i].page);
    }

    // choosing Grupo 2 (Enter on it) shows page 2 with the group's header at the top of the view
    outline->setFocus();
    outline->setCurrentItem(outline->topLevelItem(1));
    QTest::keyClick(outline, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_NEAR(viewer().visibleTop(), 48.0, 0.6);  // 50 mm, less the 2 mm left above it
    EXPECT_EQ(outline->currentItem(), outline->topLevelItem(1));

    // paging and scrolling move the mark to the group the reader is in
    window->SpeedButton6->click();  // page 5: Grupo 3 goes on
    EXPECT_EQ(outline->currentItem(), outline->topLevelItem(2));
    window->SpeedButton3->click();
    EXPECT_EQ(outline->currentItem(), outline->topLevelItem(0));
    window->SpeedButton5->click();  // page 2, at its top: still Grupo 1 (Grupo 2 starts lower)
    viewer().setVerticalPosition(0);
    EXPECT_EQ(outline->currentItem(), outline->topLevelItem(0));
    viewer().setVerticalPosition(viewer().verticalRange());
    EXPECT_EQ(outline->currentItem(), outline->topLevelItem(1));

    // the shortcut menu's item hides it again
    window->outlineAction->trigger();
    EXPECT_FALSE(outline->isVisible());
    EXPECT_FALSE(window->outlineButton->isChecked());
}

TEST_F(PreviewFind, CtrlGTypesAPageOverTheOneShown)
{
    open(15);
    finish();
    // the page box has the focus already, showing 1: the typed 3 replaces it (not 13)
    ASSERT_TRUE(window->NumEdit1->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClicks(window->NumEdit1, "3");
    QTest::keyClick(window->NumEdit1, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 3);
    // from the find bar too
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(findText()->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(window->NumEdit1->hasFocus());
    QTest::keyClicks(window->NumEdit1, "5");
    QTest::keyClick(window->NumEdit1, Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 5);
}

TEST_F(PreviewFind, PdfPrintedFromThePreviewCarriesTheGroupsAsBookmarks)
{
    open(15);
    finish();
    QTemporaryDir dir;
    const QString file = dir.filePath("preview.pdf");
    dialogs->printAnswers.push_back(true);
    dialogs->printerChoice = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    };
    window->B_Imprime->click();
    const auto read = est03::test::readBookmarks(file);
    EXPECT_EQ(read.errors, "");
    const std::vector<Bookmark> expected = {{0, "Grupo 1", 1}, {0, "Grupo 2", 2}, {0, "Grupo 3", 3}};
    EXPECT_EQ(read.items, expected);
}

// The export form's PDF goes through the same writer: the groups are its bookmarks too.
TEST(ExportedPdf, CarriesTheGroupsAsBookmarks)
{
    est03::test::ensureApplication();
    est03::ui::ScopedScriptedDialogs dialogs;
    Labels rows(15, 5);
    est03::report::Report report(est03::report::loadLayout(QByteArray(kLayout), "find test"));
    report.setPipeline(&rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("exported.pdf");
    est03::output::ReportExport().exportPdf(report, file);
    EXPECT_EQ(dialogs->messages(), QStringList{"Relatório exportado com sucesso"});
    const auto read = est03::test::readBookmarks(file);
    EXPECT_EQ(read.errors, "");
    const std::vector<Bookmark> expected = {{0, "Grupo 1", 1}, {0, "Grupo 2", 2}, {0, "Grupo 3", 3}};
    EXPECT_EQ(read.items, expected);
}

}  // namespace
