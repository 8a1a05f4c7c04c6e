// The preview window on a report of numbered lines: three lines a page, "Page N of M" in the page
// footer, 150% zoom where the scroll bars matter. Offscreen, with the scripted dialogs service.

#include "report_output/U_Preview.h"

#include "report_output/C_Print_Form5.h"

#include "forms/NumEdit.h"
#include "forms/house_look.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"

#include "data/host_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using est03::report::PageViewer;

namespace {

const char *kLayout = R"({
  "paper": {"width": 100, "height": 140}, "margins": 5, "pageDescription": "Page %1 of %2",
  "pageHeader": {"name": "header", "height": 10, "elements": [{"type": "label", "text": "Numbers", "width": 50, "height": 5}]},
  "detail": {"name": "line", "height": 35, "elements": [{"type": "field", "field": "N", "width": 20, "height": 5}]},
  "pageFooter": {"height": 10, "elements": [{"type": "variable", "variable": "pageNofM", "width": 50, "height": 5}]}
})";

// Lines 1..count; counts the rows read and the page headers made.
class Lines : public est03::report::MemoryPipeline {
public:
    explicit Lines(int count)
    {
        std::vector<QVariantList> data;
        for (int i = 1; i <= count; ++i)
            data.push_back({i});
        setRows({"N"}, data);
    }
    void next() override
    {
        ++read;
        MemoryPipeline::next();
    }
    int read = 0;
};

class Preview : public ::testing::Test {
protected:
    void SetUp() override { est03::test::ensureApplication(); }

    // A report of `lines` lines (three a page) in a new preview window, shown and active; `line`
    // runs before each line prints.
    void open(int lines, est03::report::Report::Handler line = {})
    {
        rows = std::make_unique<Lines>(lines);
        report = std::make_unique<est03::report::Report>(est03::report::loadLayout(QByteArray(kLayout), "preview test"));
        report->setPipeline(rows.get());
        report->setBeforePrint("header", [this](est03::report::Report &) { ++headers; });
        if (line)
            report->setBeforePrint("line", std::move(line));
        window = std::make_unique<TF_Preview>();
        window->resize(800, 600);
        window->attach(*report);
        show();
    }
    void show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void finish()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window->ppViewer1->generating(), 20000);
    }
    PageViewer &viewer() { return *window->ppViewer1; }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(window->NumEdit1, Qt::Key(k), mods);
    }
    int bottom() { return viewer().verticalRange() - viewer().clientHeight(); }

    est03::ui::ScopedScriptedDialogs dialogs;
    std::unique_ptr<Lines> rows;
    std::unique_ptr<est03::report::Report> report;
    std::unique_ptr<TF_Preview> window;
    int headers = 0;
};

TEST_F(Preview, GeneratesOncePerShowingWhenThePageBoxFirstTakesTheFocus)
{
    open(30);  // 10 pages
    EXPECT_EQ(window->windowTitle(), "Visualização");
    EXPECT_TRUE(window->NumEdit1->hasFocus());
    EXPECT_TRUE(window->Executed);
    finish();
    EXPECT_EQ(viewer().pageCount(), 10);
    EXPECT_EQ(headers, 10);
    EXPECT_EQ(window->L_Status->text(), "Página 1 de 10");

    // leaving the page box and coming back makes nothing again
    window->AdrockComboBox1->setFocus();
    window->NumEdit1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewer().generating());
    EXPECT_EQ(headers, 10);

    // a new showing generates again
    window->hide();
    show();
    EXPECT_TRUE(window->Executed);
    finish();
    EXPECT_EQ(headers, 20);
    EXPECT_EQ(viewer().pageCount(), 10);
}

TEST_F(Preview, PageBoxAndPagingButtons)
{
    open(30);
    finish();
    EXPECT_EQ(window->NumEdit1->Value(), 1);
    window->SpeedButton6->click();
    EXPECT_EQ(viewer().currentPage(), 10);
    EXPECT_EQ(window->NumEdit1->Value(), 10);
    EXPECT_EQ(window->L_Status->text(), "Página 10 de 10");
    window->SpeedButton4->click();
    EXPECT_EQ(viewer().currentPage(), 9);
    window->SpeedButton3->click();
    EXPECT_EQ(viewer().currentPage(), 1);
    window->SpeedButton5->click();
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(window->NumEdit1->Value(), 2);

    // a typed page and Enter go there; a page past the end goes to the last
    window->NumEdit1->setFocus();
    window->NumEdit1->selectAll();
    QTest::keyClicks(window->NumEdit1, "7");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer().currentPage(), 7);
    window->NumEdit1->selectAll();
    QTest::keyClicks(window->NumEdit1, "99");
    key(Qt::Key_Enter);
    EXPECT_EQ(viewer().currentPage(), 10);
    EXPECT_EQ(window->NumEdit1->Value(), 10);
}

TEST_F(Preview, PageKeysScrollThenTurnPages)
{
    open(30);
    finish();
    window->AdrockComboBox1->setCurrentIndex(8);  // 150%: the page is taller than the view
    window->AdrockComboBox1Change();
    ASSERT_GT(bottom(), 10 * viewer().verticalStep());
    const int step = viewer().verticalStep();

    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(viewer().verticalPosition(), 10 * step);
    key(Qt::Key_Down);
    EXPECT_EQ(viewer().verticalPosition(), 11 * step);
    key(Qt::Key_Up);
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewer().verticalPosition(), 0);

    // at the bottom, Page Down turns the page and puts the bar at the top
    key(Qt::Key_End);
    EXPECT_EQ(viewer().verticalPosition(), bottom());
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(viewer().verticalPosition(), 0);
    // at the top, Page Up goes back to the bottom of the page before
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(viewer().verticalPosition(), bottom());

    // the last page's bottom: the viewer is asked for the next page (there is none) and the bar
    // goes to the top
    // Ctrl+End lands at the bottom of the last page, wherever the page before was scrolled
    key(Qt::Key_Home);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer().currentPage(), 10);
    ASSERT_EQ(viewer().verticalPosition(), bottom());
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer().currentPage(), 10);
    EXPECT_EQ(viewer().verticalPosition(), 0);

    // Ctrl+Home goes to the first page; Ctrl+Shift+Home only to the top of the page shown
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(viewer().currentPage(), 10);
    EXPECT_EQ(viewer().verticalPosition(), 0);
    // ... and Ctrl+Home at the top of the first page
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(viewer().verticalPosition(), 0);
    key(Qt::Key_End);
    key(Qt::Key_End, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(viewer().verticalPosition(), bottom());
}

TEST_F(Preview, ZoomItems)
{
    open(3);
    finish();
    QStringList items;
    for (int i = 0; i < window->AdrockComboBox1->count(); ++i)
        items << window->AdrockComboBox1->itemText(i);
    EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                                  "100%", "150%"}));
    EXPECT_EQ(window->AdrockComboBox1->currentIndex(), 0);
    EXPECT_EQ(viewer().zoomSetting(), PageViewer::ZoomSetting::PageWidth);

    const double dpmm = viewer().logicalDpiX() / 25.4;
    const struct {
        int item;
        PageViewer::ZoomSetting setting;
        double pxPerMm;  // 0: follows the view
    } cases[] = {
        {1, PageViewer::ZoomSetting::WholePage, 0},    {2, PageViewer::ZoomSetting::Percentage, dpmm},
        {3, PageViewer::ZoomSetting::Percentage, dpmm * 0.1}, {6, PageViewer::ZoomSetting::Percentage, dpmm * 0.75},
        {7, PageViewer::ZoomSetting::Percentage, dpmm},  {8, PageViewer::ZoomSetting::Percentage, dpmm * 1.5},
        {0, PageViewer::ZoomSetting::PageWidth, 0},
    };
    for (const auto &c : cases) {
        window->AdrockComboBox1->setFocus();
        window->AdrockComboBox1->setCurrentIndex(c.item);
        window->AdrockComboBox1Change();
        EXPECT_EQ(viewer().zoomSetting(), c.setting) << c.item;
        if (c.pxPerMm > 0) {
            EXPECT_NEAR(viewer().pixelsPerMm(), c.pxPerMm, 1e-9) << c.item;
        }
        // the focus goes back to the page box
        EXPECT_TRUE(window->NumEdit1->hasFocus()) << c.item;
    }
    // the shortcut menu's keys reach the page box and the zoom list
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->AdrockComboBox1->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(window->NumEdit1->hasFocus());
}

TEST_F(Preview, FirstPageShowsBeforeTheLastExists)
{
    QSignalSpy *made = nullptr;
    open(30000);  // 10,000 pages
    made = new QSignalSpy(window->ppViewer1, &PageViewer::pagesMade);
    QTRY_VERIFY_WITH_TIMEOUT(viewer().currentPage() == 1, 5000);
    EXPECT_TRUE(viewer().generating());
    EXPECT_LT(rows->read, 30000);
    EXPECT_EQ(window->NumEdit1->Value(), 1);
    EXPECT_TRUE(window->L_Status->text().startsWith("Página 1 - ")) << window->L_Status->text().toStdString();
    // the window answers meanwhile: paging over the pages made so far
    QTRY_VERIFY_WITH_TIMEOUT(viewer().pageCount() >= 2, 5000);
    window->SpeedButton6->click();
    EXPECT_GE(viewer().currentPage(), 2);
    EXPECT_LE(viewer().currentPage(), viewer().pageCount());
    finish();
    EXPECT_EQ(viewer().pageCount(), 10000);
    EXPECT_EQ(viewer().document()->texts(9999).last(), "Page 10000 of 10000");
    EXPECT_GT(made->count(), 100);
    delete made;
}

TEST_F(Preview, ClosingStopsTheGenerationAtOnce)
{
    open(30000);
    QTRY_VERIFY_WITH_TIMEOUT(viewer().pageCount() >= 1, 5000);
    ASSERT_TRUE(viewer().generating());
    QTest::keyClick(window.get(), Qt::Key_Escape);  // Sair1's shortcut
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(viewer().generating());
    const int read = rows->read;
    QTest::qWait(50);
    EXPECT_EQ(rows->read, read);
    EXPECT_LT(read, 30000);
}

TEST_F(Preview, PrintingMakesTheRestFirstAndACancelledDialogPrintsNothing)
{
    open(300);
    QTRY_VERIFY_WITH_TIMEOUT(viewer().pageCount() >= 1, 5000);
    dialogs->printAnswers.push_back(false);
    window->B_Imprime->click();
    EXPECT_FALSE(viewer().generating());
    EXPECT_EQ(viewer().pageCount(), 100);
    ASSERT_EQ(dialogs->entries().size(), 1u);
    EXPECT_EQ(dialogs->entries().front().call, est03::ui::ScriptedDialogs::Call::Print);
    EXPECT_EQ(dialogs->entries().front().text, QString("100"));  // the pages a range may name
    // Ctrl+P asks again
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs->entries().size(), 2u);
}

// Ctrl+P while the pages are still being made, and a line further down fails: the error is reported
// once, the preview says the report is incomplete without claiming a page count, nothing is
// printed, and a second Ctrl+P refuses the truncated report instead of printing it.
TEST_F(Preview, ALineThatFailsDuringCtrlPLeavesTheReportFailed)
{
    open(30000, [this](est03::report::Report &) {
        if (rows->value("N").toInt() == 20000)
            throw std::runtime_error("line 20000 cannot print");
    });
    QTRY_VERIFY_WITH_TIMEOUT(viewer().currentPage() == 1, 5000);
    ASSERT_TRUE(viewer().generating());
    QSignalSpy finished(window->ppViewer1, &PageViewer::generationFinished);
    dialogs->printAnswers.push_back(true);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QTest::qWait(50);  // the step timer would have ticked by now

    EXPECT_EQ(dialogs->messages(), QStringList{"line 20000 cannot print"});
    for (const auto &entry : dialogs->entries())
        EXPECT_NE(entry.call, est03::ui::ScriptedDialogs::Call::Print);
    EXPECT_FALSE(viewer().generating());
    EXPECT_TRUE(viewer().failed());
    EXPECT_EQ(finished.count(), 0);
    // 19,999 lines at three a page: 6,666 whole pages; the page with line 19,999 alone is left out
    EXPECT_EQ(viewer().pageCount(), 6666);
    EXPECT_EQ(window->L_Status->text(), QString("Geração interrompida por um erro: line 20000 cannot print"));

    dialogs->clear();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs->messages(), QStringList{"O relatório não foi gerado por completo e não pode ser impresso."});
    ASSERT_EQ(dialogs->entries().size(), 1u);
    EXPECT_EQ(dialogs->entries()[0].kind, est03::ui::MessageKind::Warning);
}

// The report form's preview: the window is the module's preview while it shows, modal, maximised,
// and is released when the user closes it.
TEST_F(Preview, ReportFormRunsThePreviewAndReleasesIt)
{
    rows = std::make_unique<Lines>(30);
    report = std::make_unique<est03::report::Report>(est03::report::loadLayout(QByteArray(kLayout), "preview test"));
    report->setPipeline(rows.get());
    TF_Print_Form5 form;
    bool seen = false, modal = false, maximised = false;
    QPointer<TF_Preview> shown;
    QTimer::singleShot(0, [&] {
        shown = F_Preview;
        seen = F_Preview != nullptr;
        if (F_Preview) {
            modal = F_Preview->isModal();
            maximised = F_Preview->isMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(!F_Preview->ppViewer1->generating(), 20000);
            F_Preview->B_Sair->click();
        }
    });
    form.Preview(&form, *report);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(rows->read, 30);
}

}  // namespace
