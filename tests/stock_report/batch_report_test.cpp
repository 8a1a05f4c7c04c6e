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
