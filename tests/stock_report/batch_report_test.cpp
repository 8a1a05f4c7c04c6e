// The stock report without its window: `est03-host report` given the filters as options prints the
// same pages as the window given the same filters through its controls and printed to a PDF file.

#include "stock_fixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "host/host_database.h"
#include "host/sqlite_statement.h"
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
#include <functional>
#include <optional>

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

// Opens the report window on `database`, as the host does (in `sessionCompany`, when given), lets
// `fill` set the panel and prints to `pdf` from the print dialog.
void printFromWindow(const QString &database, const QString &pdf, std::optional<int> sessionCompany,
                     const std::function<void(TF_REstoqueGeral &)> &fill)
{
    host::HostConnection connection(database.toStdString());
    if (sessionCompany) {
        host::Statement setCompany(connection.handle(), "SELECT KORVA__PKG_KORVA__SET_EMPRESA(?1)");
        setCompany.bind(1, *sessionCompany);
        setCompany.run();
    }
    db::Database session(QStringLiteral("Data_Base"));
    session.attach(connection.handle());
    ui::ScopedScriptedDialogs dialogs;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    {
        TF_REstoqueGeral w;
        w.show();
        fill(w);
        // The user prints to a PDF file from the print dialog.
        dialogs->printAnswers = {true};
        dialogs->printerChoice = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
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

struct HostRun {
    bool crashed = false;
    int exitCode = -1;
    QString out, err;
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
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QString createDemo(const QTemporaryDir &dir, const char *boxes)
{
    const QString database = dir.filePath(QStringLiteral("demo.db"));
    EXPECT_EQ(runHost({QStringLiteral("create-db"), database, QStringLiteral("--boxes"), QLatin1String(boxes),
                       QStringLiteral("--seed"), QStringLiteral("7")})
                  .exitCode,
              0);
    return database;
}

TEST(BatchReport, OptionsPrintWhatTheWindowPrintsWithTheSameFilters)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString database = createDemo(dir, "3000");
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
    printFromWindow(database, windowPdf, std::nullopt, [&](TF_REstoqueGeral &w) {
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
    });

    const QStringList batch = pdfText(batchPdf), window = pdfText(windowPdf);
    ASSERT_GT(batch.size(), 100);
    EXPECT_TRUE(batch.contains(QStringLiteral("Estoque Físico por Contrato (Analítico)")));
    // the column header and at least one box list under a line
    EXPECT_GE(batch.count(QStringLiteral("Não Endereçadas")), 2);
    EXPECT_EQ(batch, window);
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
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QByteArray previous = bytesOf(target);
    ASSERT_GT(previous.size(), 64 * 1024);
    const QStringList folder = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);

    // Killed once half the new file is written.
    const HostRun killed = runHost(report, rlim_t(previous.size() / 2));
    EXPECT_TRUE(killed.crashed) << "exit code " << killed.exitCode << ": " << killed.err.toStdString();
    EXPECT_TRUE(bytesOf(target) == previous) << "the previous PDF was spoilt";

    // The writes fail from half-way on.
    for (const QString &file : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!folder.contains(file))
            QFile::remove(dir.filePath(file));  // what the killed run could not clean up
    const HostRun failed = runHost(report, rlim_t(previous.size() / 2), true);
    EXPECT_FALSE(failed.crashed);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(target)) << failed.err.toStdString();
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

// Nothing given: the batch prints what the window prints when opened by the host in its login
// company and printed at once: that company's default warehouse, today in the date edits, every
// panel default; and its pages carry the company's logo, as the window's do.
TEST(BatchReport, NoOptionsPrintWhatTheWindowPrintsByDefault)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString database = createDemo(dir, "1500");
    const QString batchPdf = dir.filePath(QStringLiteral("batch.pdf"));
    const HostRun batch = runHost({QStringLiteral("report"), database, QStringLiteral("--pdf"), batchPdf});
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    const QString windowPdf = dir.filePath(QStringLiteral("window.pdf"));
    printFromWindow(database, windowPdf, 1, [](TF_REstoqueGeral &w) {
        // the host opens the window in its login company, whose default warehouse the panel shows
        EXPECT_NE(w.Edt_Almoxarifado->text(), QStringLiteral("0"));
    });

    const QStringList batchText = pdfText(batchPdf);
    ASSERT_GT(batchText.size(), 20);
    EXPECT_FALSE(batchText.contains(QStringLiteral("0 - <Todos>")));
    EXPECT_EQ(batchText, pdfText(windowPdf));
    // one image per page at least: the logo
    const QStringList images =
        programOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), batchPdf}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GT(images.size(), 2) << "no logo in the batch PDF";
}

// A code the window refuses when its field is left is refused by the batch with the same words,
// and nothing is written.
TEST(BatchReport, BadCodesAreRefusedInTheWindowsWords)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString database = createDemo(dir, "200");
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const struct {
        const char *option, *value, *message;
    } cases[] = {
        {"--line", "99999", "Linha de Produto 99999 não cadastrada."},
        {"--chamber", "98765", "Câmara 98765 não cadastrada."},
        {"--company", "777", "Empresa 777 não cadastrada."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        const HostRun r = runHost({QStringLiteral("report"), database, QLatin1String(c.option), QLatin1String(c.value),
                               QStringLiteral("--pdf"), pdf});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.split(u'\n', Qt::SkipEmptyParts).contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

}  // namespace
