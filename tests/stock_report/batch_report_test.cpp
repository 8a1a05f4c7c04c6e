// The stock report without its window: `est03-host report` given the filters as options prints the
// same pages as the window given the same filters through its controls and printed to a PDF file.

#include "stock_fixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "host/host_database.h"
#include "platform/ui/dialogs.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace est03;
using namespace est03::test;

namespace {

// The PDF's text page by page, without the lines that print the time of the run (the footer's
// emission): the two runs are made a moment apart, maybe either side of a minute.
QStringList pdfText(const QString &path)
{
    static const QRegularExpression timeOfRun(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
    QStringList lines = programOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(u'\n');
    lines.removeIf([](const QString &line) { return line.contains(timeOfRun); });
    return lines;
}

TEST(BatchReport, OptionsPrintWhatTheWindowPrintsWithTheSameFilters)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_FALSE(programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                               {QStringLiteral("create-db"), database, QStringLiteral("--boxes"),
                                QStringLiteral("3000"), QStringLiteral("--seed"), QStringLiteral("7")})
                     .isEmpty());
    const QDate today = QDate::currentDate();
    const QDate from = today.addDays(-45), to = today.addDays(-2);
    const auto date = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };

    // "por Contrato", "Analítico" with addressed boxes grouped, a production period and two
    // product types.
    const QString batchPdf = dir.filePath(QStringLiteral("batch.pdf"));
    ASSERT_FALSE(programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                               {QStringLiteral("report"), database, QStringLiteral("--company"), QStringLiteral("1"),
                                QStringLiteral("--warehouse"), QStringLiteral("0"), QStringLiteral("--grouping"),
                                QStringLiteral("1"), QStringLiteral("--analitico"),
                                QStringLiteral("--group-addressed"), QStringLiteral("--types"),
                                QStringLiteral("tendal,desossa"), QStringLiteral("--production-from"), date(from),
                                QStringLiteral("--production-to"), date(to), QStringLiteral("--pdf"), batchPdf})
                     .isEmpty());

    const QString windowPdf = dir.filePath(QStringLiteral("window.pdf"));
    {
        host::HostConnection connection(database.toStdString());
        db::Database session(QStringLiteral("Data_Base"));
        session.attach(connection.handle());
        ui::ScopedScriptedDialogs dialogs;
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
        {
            TF_REstoqueGeral w;
            w.show();
            w.edt_empresa->setText(QStringLiteral("1"));
            w.edt_empresaExit();
            w.Edt_Almoxarifado->setText(QStringLiteral("0"));
            w.Edt_AlmoxarifadoExit();
            w.cmbQuebra->setCurrentIndex(1);
            w.rgTipoRelatorioItems->button(0)->click();
            w.chkAgruparEnderecadas->click();
            for (QCheckBox *type : {w.chkMiudos, w.chkSubProduto})
                if (type->isChecked())
                    type->click();
            w.Chk_Periodo->click();
            w.DT_Inicial->setDate(from);
            w.DT_Final->setDate(to);
            // The user prints to a PDF file from the print dialog.
            dialogs->printAnswers = {true};
            dialogs->printerChoice = [&](QPrinter &printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(windowPdf);
            };
            w.B_Imprime->click();
            EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'\n').toStdString();
        }
        delete F_PesquisaGlobal5Report;
        F_PesquisaGlobal5Report = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        session.detach();
    }

    const QStringList batch = pdfText(batchPdf), window = pdfText(windowPdf);
    ASSERT_GT(batch.size(), 100);
    EXPECT_TRUE(batch.contains(QStringLiteral("Estoque Físico por Contrato (Analítico)")));
    // the column header and at least one box list under a line
    EXPECT_GE(batch.count(QStringLiteral("Não Endereçadas")), 2);
    EXPECT_EQ(batch, window);
}

struct HostRun {
    bool crashed = false;
    int exitCode = -1;
    QString errors;
};

// `est03-host ARGS` with files limited to `fileSizeLimit` bytes (0: no limit). A write past the
// limit kills the program with SIGXFSZ, as an operator's kill would stop it mid-file; with
// `failWrites` the signal is ignored and the write fails instead, as on a full disk.
HostRun runHost(const QStringList &args, rlim_t fileSizeLimit = 0, bool failWrites = false)
{
    QProcess p;
    if (fileSizeLimit > 0)
        p.setChildProcessModifier([fileSizeLimit, failWrites] {
            const rlimit limit{fileSizeLimit, fileSizeLimit}, noCore{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::setrlimit(RLIMIT_CORE, &noCore);  // the killed run leaves no core file behind
            ::signal(SIGXFSZ, failWrites ? SIG_IGN : SIG_DFL);
        });
    p.start(QStringLiteral(EST03_HOST_PROGRAM), args);
    HostRun run;
    if (!p.waitForFinished(600000))
        return run;
    run.crashed = p.exitStatus() == QProcess::CrashExit;
    run.exitCode = p.exitCode();
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A batch run over last night's PDF that dies half-way through writing it, or cannot finish it,
// leaves last night's PDF byte for byte; the one that failed says why and leaves nothing beside it.
TEST(BatchReport, AKilledOrFailedRunLeavesThePreviousPdfAsItWas)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_EQ(runHost({QStringLiteral("create-db"), database, QStringLiteral("--boxes"), QStringLiteral("1500"),
                       QStringLiteral("--seed"), QStringLiteral("7")})
                  .exitCode,
              0);
    const QString target = dir.filePath(QStringLiteral("estoque.pdf"));
    const QStringList report = {QStringLiteral("report"), database, QStringLiteral("--grouping"), QStringLiteral("1"),
                                QStringLiteral("--analitico"), QStringLiteral("--pdf"), target};
    const HostRun first = runHost(report);
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    const QByteArray previous = bytesOf(target);
    ASSERT_GT(previous.size(), 128 * 1024);
    const QStringList folder = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);

    // Killed once half the new file is written.
    const HostRun killed = runHost(report, rlim_t(previous.size() / 2));
    EXPECT_TRUE(killed.crashed) << "exit code " << killed.exitCode << ": " << killed.errors.toStdString();
    EXPECT_TRUE(bytesOf(target) == previous) << "the previous PDF was spoilt";

    // The writes fail from half-way on.
    for (const QString &file : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!folder.contains(file))
            QFile::remove(dir.filePath(file));  // what the killed run could not clean up
    const HostRun failed = runHost(report, rlim_t(previous.size() / 2), true);
    EXPECT_FALSE(failed.crashed);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.contains(target)) << failed.errors.toStdString();
    EXPECT_TRUE(bytesOf(target) == previous) << "the previous PDF was spoilt";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), folder);
}

// How far the run has come goes to standard error only when a person watches it on a terminal: a
// pipe (or a log file) gets the messages alone.
TEST(BatchReport, ProgressShowsOnATerminalOnly)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_FALSE(programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                               {QStringLiteral("create-db"), database, QStringLiteral("--boxes"),
                                QStringLiteral("1000"), QStringLiteral("--seed"), QStringLiteral("3")})
                     .isEmpty());
    const QStringList args = {QStringLiteral("report"), database, QStringLiteral("--analitico"),
                              QStringLiteral("--pdf"), dir.filePath(QStringLiteral("r.pdf"))};

    QProcess piped;
    piped.start(QStringLiteral(EST03_HOST_PROGRAM), args);
    ASSERT_TRUE(piped.waitForFinished(60000));
    EXPECT_EQ(piped.exitCode(), 0);
    const QString logged = QString::fromLocal8Bit(piped.readAllStandardError());
    EXPECT_FALSE(logged.contains(QStringLiteral("Gerando páginas"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("Gravando página"))) << logged.toStdString();

    int terminal = -1, side = -1;
    ASSERT_EQ(::openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
    QProcess watched;
    watched.setChildProcessModifier([side] { ::dup2(side, STDERR_FILENO); });
    watched.start(QStringLiteral(EST03_HOST_PROGRAM), args);
    ASSERT_TRUE(watched.waitForFinished(60000));
    ::close(side);
    EXPECT_EQ(watched.exitCode(), 0);
    ::fcntl(terminal, F_SETFL, ::fcntl(terminal, F_GETFL) | O_NONBLOCK);
    QByteArray shown;
    char buffer[4096];
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, n);
    ::close(terminal);
    const QString text = QString::fromLocal8Bit(shown);
    EXPECT_TRUE(text.contains(QStringLiteral("Gerando páginas: "))) << text.toStdString();
    // the last page written, out of all of them
    static const QRegularExpression last(QStringLiteral("Gravando página (\\d+) de \\1"));
    EXPECT_TRUE(last.match(text).hasMatch()) << text.toStdString();
}

}  // namespace
