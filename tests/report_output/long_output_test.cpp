// Long outputs of a report or a query, made in steps behind the progress dialog: the event loop runs
// between the steps, Cancel stops the work at the next one, leaves no file behind and the file that
// was there before byte for byte as it was, and ends a printer job. A report of numbered lines,
// three a page; a table of numbered rows.

#include "../test_application.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress_dialog.h"
#include "report_output/output_progress.h"
#include "report_output/report_export.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <functional>
#include <sqlite3.h>

using namespace est03;
using namespace est03::test;

namespace {

const char *kLayout = R"({
  "paper": {"width": 100, "height": 140}, "margins": 5, "pageDescription": "Page %1 of %2",
  "detail": {"name": "line", "height": 40, "elements": [{"type": "field", "field": "N", "width": 20, "height": 5}]},
  "pageFooter": {"height": 10, "elements": [{"type": "variable", "variable": "pageNofM", "width": 50, "height": 5}]}
})";

const QByteArray kOldContents("the file the user made yesterday\n");

class LongOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(dir.isValid());
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<ui::ProgressDialog *>(window);
                if (!progress || !progress->isVisible())
                    continue;
                ++turns;
                label = progress->findChild<QLabel *>(QStringLiteral("progressLabel"))->text();
                if (cancelWhen && cancelWhen(*progress)) {
                    progress->cancelButton()->click();
                    ++cancels;
                }
            }
        });
        watcher.start();
    }

    // A report of `lines` numbered lines, three to a page.
    report::Report &lines(int count)
    {
        std::vector<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({i});
        pipeline.setRows({QStringLiteral("N")}, rows);
        report = std::make_unique<report::Report>(report::loadLayout(QByteArray(kLayout), "long output test"));
        report->setPipeline(&pipeline);
        return *report;
    }

    QString oldFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOldContents);
        return path;
    }
    QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    ui::ScopedScriptedDialogs dialogs;
    report::MemoryPipeline pipeline;
    std::unique_ptr<report::Report> report;
    QTimer watcher;  // a turn of the event loop while the dialog shows
    std::function<bool(ui::ProgressDialog &)> cancelWhen;
    int turns = 0, cancels = 0;
    QString label;
};

// The pages made so far, from the label of the generation phase; -1 in another phase.
int pagesMade(const QString &label)
{
    static const QString prefix = QStringLiteral("Gerando páginas: ");
    return label.startsWith(prefix) ? label.mid(prefix.size()).toInt() : -1;
}

TEST_F(LongOutput, CancelledPdfExportLeavesTheOldFileAsItWas)
{
    struct Case {
        const char *when;
        std::function<bool(ui::ProgressDialog &)> cancel;
    };
    const Case cases[] = {
        {"while the pages are made",
         [](ui::ProgressDialog &p) {
             const QString text = p.findChild<QLabel *>(QStringLiteral("progressLabel"))->text();
             return pagesMade(text) > 0;
         }},
        {"while the file is written", [](ui::ProgressDialog &p) { return p.total() > 0 && p.value() > 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        const QString path = oldFile(QStringLiteral("report.pdf"));
        dialogs->questionAnswers = {true};  // replace the file
        cancelWhen = c.cancel;
        cancels = 0;
        output::ReportExport().exportPdf(lines(6000), path);  // 2,000 pages
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(contents(path), kOldContents);
        EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("report.pdf")});
        // asked before, and nothing said after: the user knows what was cancelled
        EXPECT_EQ(dialogs->messages(), QStringList{}) << dialogs->messages().join(u'\n').toStdString();
        dialogs->clear();
    }
}

TEST_F(LongOutput, FinishedPdfExportTellsPageNOfMAsItWrites)
{
    const QString path = dir.filePath(QStringLiteral("new.pdf"));
    output::ReportExport().exportPdf(lines(600), path);  // 200 pages
    EXPECT_TRUE(QFile::exists(path));
    // seen between two steps: page N of all 200
    EXPECT_TRUE(label.startsWith(QStringLiteral("Gravando página "))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" de 200"))) << label.toStdString();
    EXPECT_GE(turns, 2);
    EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("Relatório exportado com sucesso")});
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("new.pdf")});
}

TEST_F(LongOutput, CancelledWorkbookExportLeavesTheOldFileAsItWas)
{
    sqlite3 *host = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(host,
                           "CREATE TABLE BIG (N INTEGER, M REAL, T TEXT);"
                           "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 200000) "
                           "INSERT INTO BIG SELECT I, I / 4.0, 'caixa ' || I FROM S;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(host);
        db::Query query;
        query.setSqlText(QStringLiteral("SELECT N, M, T FROM BIG ORDER BY N"));
        query.open();
        const QString path = oldFile(QStringLiteral("rows.xlsx"));
        cancelWhen = [](ui::ProgressDialog &p) { return p.value() > 0; };
        output::ReportExport().exportTypedWorkbook(query, path);
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(label.endsWith(QStringLiteral(" de 200000"))) << label.toStdString();
        EXPECT_EQ(contents(path), kOldContents);
        EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("rows.xlsx")});
        // neither the offer to open the file nor the failure message
        EXPECT_TRUE(dialogs->entries().empty());
        query.close();
        database.detach();
    }
    sqlite3_close(host);
}

TEST_F(LongOutput, CancelledPrintEndsThePrinterJob)
{
    report::Report &r = lines(3000);  // 1,000 pages
    const auto document = r.generate();
    // the user prints to a file of that name
    const QString path = oldFile(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    cancelWhen = [](ui::ProgressDialog &p) { return p.value() > 0; };
    bool finished = true;
    {
        ui::ProgressDialog progress(QStringLiteral("Imprimindo"));
        finished = output::printShowingProgress(*document, printer, 1, 0, progress);
    }
    EXPECT_FALSE(finished);
    EXPECT_EQ(cancels, 1);
    EXPECT_NE(printer.printerState(), QPrinter::Active);
    EXPECT_EQ(contents(path), kOldContents);
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("printed.pdf")});
    EXPECT_EQ(printer.outputFileName(), path);  // the printer as the user set it up
}

}  // namespace
