// A printer queue gets a print job only once all its pages are made: one complete PDF file with the
// title and the options chosen in the print dialog. A job stopped part-way sends nothing, and the
// private file it was made in goes away however the job ends; a queue that refuses the job, or
// cannot be reached, is an error in the user's words, never a silent success. Five numbered lines,
// one a page.

#include "report_test_support.h"

#include "platform/report/page_renderer.h"
#include "platform/report/print_spool.h"
#include "platform/ui/user_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace est03::report {
namespace {

using test::runTool;

const char *kLayout = R"({
  "paper": {"width": 297, "height": 210}, "margins": 10,
  "detail": {"height": 150, "elements": [{"type": "field", "field": "N", "width": 40, "height": 5}]}
})";

// What reached the queue: the options, and the file as it was handed over.
struct Submission {
    PrintOptions options;
    QString pdfCopy;
};

class RecordingSubmitter : public PrintSubmitter {
public:
    RecordingSubmitter(std::vector<Submission> &submissions, const QString &keep, bool refuse)
        : submissions_(submissions), keep_(keep), refuse_(refuse)
    {
    }
    int submit(const QString &pdfPath, const PrintOptions &options) override
    {
        const QString copy = QDir(keep_).filePath(QStringLiteral("submitted%1.pdf").arg(++copies_));
        EXPECT_TRUE(QFile::copy(pdfPath, copy));
        submissions_.push_back({options, copy});
        if (refuse_)
            throw ui::UserError(QStringLiteral("A impressora \"Expedição\" recusou a impressão."),
                                QStringLiteral("The printer or class is not currently accepting jobs."));
        return 41;
    }

private:
    std::vector<Submission> &submissions_;
    QString keep_;
    bool refuse_;
    static inline int copies_ = 0;
};

class PrintSpoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(spoolDir.isValid() && keepDir.isValid());
        // the private files are made where the test can see them
        previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(spoolDir.path()));
        report = test::makeReport(kLayout);
        rows.setRows({"N"}, {{"linha 1"}, {"linha 2"}, {"linha 3"}, {"linha 4"}, {"linha 5"}});
        report->setPipeline(&rows);
        document = report->generate();
        ASSERT_EQ(document->pageCount(), 5);
    }
    void TearDown() override
    {
        PrintSubmitter::install(nullptr);
        qputenv("TMPDIR", previousTmp);
    }
    void useSubmitter(bool refuse)
    {
        PrintSubmitter::install(std::make_unique<RecordingSubmitter>(submissions, keepDir.path(), refuse));
    }
    // What print jobs left in the temporary folder.
    QStringList leftInSpool() const
    {
        return QDir(spoolDir.path()).entryList({QStringLiteral("est03-print-*")},
                                               QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir spoolDir, keepDir;
    QByteArray previousTmp;
    std::unique_ptr<Report> report;
    MemoryPipeline rows;
    std::shared_ptr<Document> document;
    std::vector<Submission> submissions;
};

PrintOptions chosenInTheDialog()
{
    PrintOptions options;
    options.printer = QStringLiteral("Expedição");
    options.title = QStringLiteral("EST03 - Estoque Físico de Produto Acabado");
    options.copies = 2;
    options.collate = true;
    options.duplex = QPrinter::DuplexAuto;
    options.lastPageFirst = true;
    options.queueOptions = {{QStringLiteral("page-set"), QStringLiteral("odd")}};
    return options;
}

TEST_F(PrintSpoolTest, AFinishedJobReachesTheQueueOnceWholeWithItsTitleAndOptions)
{
    const struct {
        const char *what;
        const char *pageList;  // typed in the print dialog, which the queue picks; null: none
        int from, to;
        QStringList inFile, notInFile;
    } cases[] = {
        {"pages 2 to 4", nullptr, 2, 4, {"linha 2", "linha 3", "linha 4"}, {"linha 1", "linha 5"}},
        // the queue picks 2, 3 and 5 by their numbers: the file starts at page 1
        {"pages 2-3,5", "2-3,5", 2, 5, {"linha 1", "linha 2", "linha 3", "linha 4", "linha 5"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        submissions.clear();
        useSubmitter(false);
        PrintOptions chosen = chosenInTheDialog();
        if (c.pageList)
            chosen.queueOptions.emplace_back(QStringLiteral("page-ranges"), QLatin1String(c.pageList));
        PrintSpool spool(*document, chosen, c.from, c.to);
        EXPECT_EQ(spool.pageCount(), c.inFile.size());
        while (spool.writeNext())
            EXPECT_TRUE(submissions.empty());  // nothing goes while pages are being made
        EXPECT_TRUE(submissions.empty());
        EXPECT_EQ(spool.submit(), 41);

        ASSERT_EQ(submissions.size(), 1u);
        const PrintOptions &sent = submissions[0].options;
        EXPECT_EQ(sent.printer, QStringLiteral("Expedição"));
        EXPECT_EQ(sent.title, QStringLiteral("EST03 - Estoque Físico de Produto Acabado"));
        EXPECT_EQ(sent.copies, 2);
        EXPECT_TRUE(sent.collate);
        EXPECT_EQ(sent.duplex, QPrinter::DuplexAuto);
        EXPECT_TRUE(sent.lastPageFirst);
        ASSERT_EQ(sent.queueOptions.size(), c.pageList ? 2u : 1u);
        EXPECT_EQ(sent.queueOptions[0].first, QStringLiteral("page-set"));
        EXPECT_EQ(sent.queueOptions[0].second, QStringLiteral("odd"));
        // the pages are 297 x 210 mm: A4 turned, which the queue is told
        EXPECT_TRUE(sent.landscape);
        EXPECT_EQ(sent.media, QStringLiteral("A4"));

        // the file handed over is complete, titled as the job
        const QString info = runTool("pdfinfo", {submissions[0].pdfCopy});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.inFile.size()))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+EST03 - Estoque Físico de Produto Acabado\\n")))
            << info.toStdString();
        const QString text = runTool("pdftotext", {submissions[0].pdfCopy, "-"});
        for (const QString &line : c.inFile)
            EXPECT_TRUE(text.contains(line)) << line.toStdString();
        for (const QString &line : c.notInFile)
            EXPECT_FALSE(text.contains(line)) << line.toStdString();
        EXPECT_EQ(leftInSpool(), QStringList{});
    }
}

TEST_F(PrintSpoolTest, AStoppedOrRefusedJobLeavesNoFileAndARefusalIsAnError)
{
    const struct {
        const char *what;
        int pagesMade;  // before the job ends; all five go to the queue
        bool refuse;
    } cases[] = {
        {"cancelled before the first page", 0, false},
        {"cancelled part-way", 2, false},
        {"refused by the queue", 5, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        submissions.clear();
        useSubmitter(c.refuse);
        {
            PrintSpool spool(*document, chosenInTheDialog());
            for (int i = 0; i < c.pagesMade; ++i)
                spool.writeNext();
            EXPECT_FALSE(leftInSpool().isEmpty());  // the private folder, while the job is made
            if (c.pagesMade == 5) {
                try {
                    spool.submit();
                    ADD_FAILURE() << "the refusal passed for a success";
                } catch (const ui::UserError &error) {
                    EXPECT_EQ(error.text(), QStringLiteral("A impressora \"Expedição\" recusou a impressão."));
                    EXPECT_EQ(error.cause(), QStringLiteral("The printer or class is not currently accepting jobs."));
                }
            }
        }
        EXPECT_EQ(submissions.size(), c.refuse ? 1u : 0u);
        EXPECT_EQ(leftInSpool(), QStringList{});
    }
}

// A job that cannot reach its queue: the system's queues answer in the user's words, with the
// printing system's own reason kept for support.
TEST_F(PrintSpoolTest, AQueueThatCannotBeReachedIsAnErrorInTheUsersWords)
{
    cupsSetServer("/nonexistent/est03-test/cups.sock");  // no printing system answers here
    const struct {
        const char *printer, *text;
    } cases[] = {
        {"Expedição", "A impressora \"Expedição\" não está disponível."},
        {"Expedição/duas vias", "A impressora \"Expedição/duas vias\" não está disponível."},
        {"", "Nenhuma impressora está instalada."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printer);
        PrintSpool spool(*document, [&] {
            PrintOptions options = chosenInTheDialog();
            options.printer = QString::fromUtf8(c.printer);
            return options;
        }());
        while (spool.writeNext()) {
        }
        try {
            spool.submit();
            ADD_FAILURE() << "a job no queue took passed for printed";
        } catch (const ui::UserError &error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.text));
            EXPECT_FALSE(error.cause().isEmpty());
        }
    }
    cupsSetServer(nullptr);
    EXPECT_EQ(leftInSpool(), QStringList{});
}

}  // namespace
}  // namespace est03::report
