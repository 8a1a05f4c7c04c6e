// The export services on a small table whose every value is chosen by hand; the files are read
// back by openpyxl (xlsx_reader.h) and pdftotext.

#include "xlsx_reader.h"

#include "../test_application.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "report_output/export_error.h"
#include "report_output/report_export.h"
#include "report_output/workbook_writer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace est03;
using namespace est03::test;

namespace {

const QString kCatchAll =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// Three rows covering every kind of value:
//   PESO (REAL)  CAIXAS (INTEGER)  DATA (DATE)          CODIGO_EXTERNO  NOME         GRANDE
//   12.5         3                 15/03/2024 10:30:00  "00123"         "Contrafilé" 2^53 + 1
//   null         null              01/03/2024           null            "Picanha"    7
//   0.25         -4                01/01/1850           "12/03/2024"    null         null
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(host,
                               "CREATE TABLE ROWS (ID INTEGER, PESO REAL, CAIXAS INTEGER, DATA DATE, "
                               "CODIGO TEXT, NOME TEXT, GRANDE INTEGER)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        database.attach(host);
        db::Query insert;
        insert.setSqlText(
            QStringLiteral("INSERT INTO ROWS VALUES (:ID, :PESO, :CAIXAS, :DATA, :CODIGO, :NOME, :GRANDE)"));
        auto row = [&](int id, QVariant peso, QVariant caixas, QDateTime data, QVariant codigo, QVariant nome,
                       QVariant grande) {
            insert.paramByName("ID").setInteger(id);
            insert.paramByName("PESO").setValue(peso);
            insert.paramByName("CAIXAS").setValue(caixas);
            insert.paramByName("DATA").setDateTime(data);
            insert.paramByName("CODIGO").setValue(codigo);
            insert.paramByName("NOME").setValue(nome);
            insert.paramByName("GRANDE").setValue(grande);
            insert.execSql();
        };
        row(1, 12.5, 3, QDateTime(QDate(2024, 3, 15), QTime(10, 30)), "00123", QStringLiteral("Contrafilé"),
            (qint64(1) << 53) + 1);
        row(2, {}, {}, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), {}, "Picanha", 7);
        row(3, 0.25, -4, QDateTime(QDate(1850, 1, 1), QTime(0, 0)), "12/03/2024", {}, {});
        query.setSqlText(
            QStringLiteral("SELECT PESO, CAIXAS, DATA, CODIGO AS CODIGO_EXTERNO, NOME, GRANDE FROM ROWS ORDER BY ID"));
        query.open();
    }
    void TearDown() override
    {
        query.close();
        database.detach();
        sqlite3_close(host);
    }
    // Leaves the query on its last row, as a grid the user scrolled down would.
    void moveToLastRow()
    {
        while (!query.eof())
            query.next();
        ASSERT_EQ(query.recordNo(), 2);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // A file the user already has under `name`, holding "old"; its path.
    QString existingFile(const QString &name) const
    {
        QFile old(path(name));
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        return path(name);
    }
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    sqlite3 *host = nullptr;
    db::Database database{QStringLiteral("Data_Base")};
    db::Query query;
    ui::ScopedScriptedDialogs dialogs;
};

QStringList row(const XlsxSheet &sheet, int r)
{
    QStringList cells;
    for (int c = 0; c < sheet.rows[r].toArray().size(); ++c)
        cells << sheet.cell(r, c);
    return cells;
}

TEST_F(ExportTest, TypedWorkbookWritesEachValueByItsTypeFromTheFirstRow)
{
    moveToLastRow();
    output::writeTypedWorkbook(query, path("typed.xlsx"));
    const auto sheets = readXlsx(path("typed.xlsx"));
    ASSERT_EQ(sheetNames(sheets), (QStringList{"Relatório"}));
    const XlsxSheet &data = sheets[0];
    ASSERT_EQ(data.rows.size(), 4);
    EXPECT_EQ(row(data, 0),
              (QStringList{"str:PESO", "str:CAIXAS", "str:DATA", "str:CODIGO_EXTERNO", "str:NOME", "str:GRANDE"}));
    // Integers past 2^53 would lose their last digit as a spreadsheet number: they stay text.
    EXPECT_EQ(row(data, 1), (QStringList{"float:12.5", "int:3", "datetime:2024-03-15T10:30:00", "str:00123",
                                         "str:Contrafilé", "str:9007199254740993"}));
    EXPECT_EQ(row(data, 2), (QStringList{"NoneType:null", "NoneType:null", "datetime:2024-03-01T00:00:00",
                                         "NoneType:null", "str:Picanha", "int:7"}));
    // A date before 1900 has no spreadsheet date: it is written as its text.
    EXPECT_EQ(row(data, 3), (QStringList{"float:0.25", "int:-4", "str:01/01/1850", "str:12/03/2024", "NoneType:null",
                                         "NoneType:null"}));
    // Each column as wide as its name or its longest text in the first rows, plus 2, never narrower
    // than the default 8.43: DATA "15/03/2024 10:30:00" (19) -> 21, CODIGO_EXTERNO (14) -> 16,
    // NOME "Contrafilé" (10) -> 12, GRANDE "9007199254740993" (16) -> 18; PESO and CAIXAS keep
    // the default.
    QStringList widths;
    for (auto it = data.widths.begin(); it != data.widths.end(); ++it)
        widths << it.key() + QLatin1Char('=') + QString::number(int(it.value().toDouble()));
    EXPECT_EQ(widths, (QStringList{"C=21", "D=16", "E=12", "F=18"}));
    EXPECT_EQ(filesInDir(), QStringList{"typed.xlsx"});
}

// Sums of weights carry the noise of binary fractions past the fifteenth digit; the sheet shows
// the weight, and a figure with fifteen digits of its own keeps them.
TEST_F(ExportTest, NumbersLeaveTheirBinaryNoiseOutOfTheSheet)
{
    db::Query sums;
    sums.setSqlText(QStringLiteral("SELECT 53.79499999999999 PESO, 0.1 + 0.2 SOMA, 1234567.12345678 EXATO, "
                                   "7.0 INTEIRO FROM DUAL"));
    sums.open();
    output::writeTypedWorkbook(sums, path("sums.xlsx"));
    const auto sheets = readXlsx(path("sums.xlsx"));
    ASSERT_EQ(sheets.size(), 1);
    // each cell holds the double nearest the figure as written
    const double expected[] = {53.795, 0.3, 1234567.12345678, 7};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(sheets[0].value(1, c).toDouble(), expected[c]) << sheets[0].cell(1, c).toStdString();
}

TEST_F(ExportTest, SniffedWorkbookJudgesTextsAndWidensColumns)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));  // "12,5" is the user's number
    moveToLastRow();
    output::writeSniffedWorkbook(query, path("sniffed.xlsx"), 5);
    QLocale::setDefault(previous);

    const auto sheets = readXlsx(path("sniffed.xlsx"));
    ASSERT_EQ(sheetNames(sheets), QStringList{"Sheet1"});
    const XlsxSheet &data = sheets[0];
    ASSERT_EQ(data.rows.size(), 4);
    EXPECT_EQ(row(data, 0), (QStringList{"str:PESO", "str:CAIXAS", "str:DATA", "str:CODIGO_EXTERNO", "str:NOME"}));
    EXPECT_EQ(row(data, 1),
              (QStringList{"float:12.5", "int:3", "datetime:2024-03-15T10:30:00", "int:123", "str:Contrafilé"}));
    EXPECT_EQ(row(data, 2), (QStringList{"NoneType:null", "NoneType:null", "datetime:2024-03-01T00:00:00",
                                         "NoneType:null", "str:Picanha"}));
    EXPECT_EQ(row(data, 3),
              (QStringList{"float:0.25", "int:-4", "str:01/01/1850", "datetime:2024-03-12T00:00:00", "NoneType:null"}));
    // Default 8.43. DATA: "15/03/2024 10:30:00" (19) -> 29. CODIGO_EXTERNO: the name (14) -> 17,
    // no value longer than 17. NOME: "Contrafilé" (10) -> 20. PESO and CAIXAS stay at the default;
    // the nulls widen nothing. Spreadsheets store a width with a few pixels of padding.
    QStringList widths;
    for (auto it = data.widths.begin(); it != data.widths.end(); ++it)
        widths << it.key() + QLatin1Char('=') + QString::number(int(it.value().toDouble()));
    EXPECT_EQ(widths, (QStringList{"C=29", "D=17", "E=20"}));
}

TEST_F(ExportTest, EachTypedSaveWritesAWorkbookOfOneSheet)
{
    output::ReportExport workbook;
    workbook.exportTypedWorkbook(query, path("a.xlsx"));
    EXPECT_EQ(sheetNames(readXlsx(path("a.xlsx"))), (QStringList{"Relatório"}));
    workbook.exportTypedWorkbook(query, path("a.xlsx"));  // replaced without a question
    EXPECT_EQ(sheetNames(readXlsx(path("a.xlsx"))), (QStringList{"Relatório"}));
    output::ReportExport fresh;
    fresh.exportTypedWorkbook(query, path("b.xlsx"));
    EXPECT_EQ(sheetNames(readXlsx(path("b.xlsx"))), (QStringList{"Relatório"}));

    // After each save, the question whether to open it; No opens nothing.
    ASSERT_EQ(dialogs->entries().size(), 3u);
    for (const auto &entry : dialogs->entries()) {
        EXPECT_EQ(entry.call, ui::ScriptedDialogs::Call::Question);
        EXPECT_EQ(entry.text, QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
        EXPECT_EQ(entry.caption, QStringLiteral(".:: Processo Concluído ::."));
    }
}

// A one-band report over two names, enough to show it reached the PDF.
std::unique_ptr<report::Report> smallReport(report::MemoryPipeline &pipeline)
{
    pipeline.setRows({"NOME"}, {{QStringLiteral("Contrafilé")}, {QStringLiteral("Picanha")}});
    auto result = std::make_unique<report::Report>(report::loadLayout(R"({
        "name": "ppReport_Teste", "pipeline": "p",
        "detail": {"name": "detail", "height": 6, "elements": [
            {"type": "field", "name": "nome", "field": "NOME", "left": 0, "top": 0, "width": 60, "height": 5}]}
    })"));
    result->setPipeline(&pipeline);
    return result;
}

QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Sniffed xlsx and PDF both ask before they replace a file; No leaves it as it was.
TEST_F(ExportTest, OverwriteQuestionGuardsAnExistingFile)
{
    report::MemoryPipeline pipeline;
    auto report = smallReport(pipeline);
    output::ReportExport exports;
    struct Case {
        const char *file;
        std::function<void(const QString &)> run;
        std::function<bool(const QString &)> written;
    };
    const Case cases[] = {
        {"sniffed.xlsx", [&](const QString &p) { exports.exportSniffedWorkbook(query, p, 0); },
         [](const QString &p) { return readXlsx(p).size() == 1; }},
        {"report.pdf", [&](const QString &p) { exports.exportPdf(*report, p); },
         [](const QString &p) { return pdfText(p).contains(QStringLiteral("Contrafilé")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString target = existingFile(c.file);

        dialogs->clear();
        dialogs->questionAnswers = {false};
        c.run(target);
        ASSERT_EQ(dialogs->entries().size(), 1u);
        EXPECT_EQ(dialogs->entries()[0].text,
                  QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"));
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));

        dialogs->clear();
        dialogs->questionAnswers = {true};
        c.run(target);
        EXPECT_EQ(dialogs->messages(), QStringList{kExported});
        EXPECT_TRUE(c.written(target));
    }
    EXPECT_EQ(filesInDir(), (QStringList{"report.pdf", "sniffed.xlsx"}));
}

TEST_F(ExportTest, PdfOfANewFileAsksNothing)
{
    report::MemoryPipeline pipeline;
    auto report = smallReport(pipeline);
    output::ReportExport().exportPdf(*report, path("novo.pdf"));
    EXPECT_EQ(dialogs->messages(), QStringList{kExported});
    const QString text = pdfText(path("novo.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Contrafilé")) && text.contains(QStringLiteral("Picanha")))
        << text.toStdString();
}

// Files past this size cannot be written, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Every way the target cannot be written: the Part's message for the typed xlsx, an ExportError
// for the others, nothing under the target's name, no temporary file left behind, and the next
// export to a good place works.
TEST_F(ExportTest, FailedExportsLeaveNothingUnderTheTargetName)
{
    report::MemoryPipeline pipeline;
    auto report = smallReport(pipeline);
    struct Case {
        const char *name;
        std::function<QString(const QString &file)> prepare;  // the target to write to
        std::function<std::unique_ptr<FileSizeLimit>()> limit;
    };
    const Case cases[] = {
        {"missing folder", [&](const QString &file) { return path("nao-existe/") + file; }, [] { return nullptr; }},
        {"target is a folder",
         [&](const QString &file) {
             QDir(dir.path()).mkpath(QStringLiteral("pasta/") + file);
             return path("pasta/") + file;
         },
         [] { return nullptr; }},
        {"disk full", [&](const QString &file) { return path("cheio/") + file; },
         [] { return std::make_unique<FileSizeLimit>(1024); }},
        {"read-only folder",
         [&](const QString &file) {
             QDir(dir.path()).mkpath(QStringLiteral("somente-leitura"));
             QFile::setPermissions(path("somente-leitura"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return path("somente-leitura/") + file;
         },
         [] { return nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.name) == "read-only folder" && geteuid() == 0)
            continue;  // permissions do not stop root
        QDir(dir.path()).mkpath(QStringLiteral("cheio"));
        for (const char *file : {"typed.xlsx", "sniffed.xlsx", "report.pdf"}) {
            SCOPED_TRACE(file);
            const QString target = c.prepare(QString::fromLatin1(file));
            const bool targetWasFolder = QFileInfo(target).isDir();
            dialogs->clear();
            output::ReportExport exports;
            {
                auto limit = c.limit();
                if (QByteArray(file) == "typed.xlsx") {
                    exports.exportTypedWorkbook(query, target);
                } else if (QByteArray(file) == "sniffed.xlsx") {
                    EXPECT_THROW(exports.exportSniffedWorkbook(query, target, 0), output::ExportError);
                } else {
                    EXPECT_THROW(exports.exportPdf(*report, target), output::ExportError);
                }
            }
            if (QByteArray(file) == "typed.xlsx") {
                EXPECT_EQ(dialogs->messages(), QStringList{kCatchAll});
            } else {
                EXPECT_TRUE(dialogs->messages().isEmpty());
            }
            EXPECT_EQ(QFileInfo(target).isDir(), targetWasFolder);
            EXPECT_EQ(QFileInfo::exists(target), targetWasFolder);
            const QDir folder = QFileInfo(target).absoluteDir();
            if (folder.exists()) {
                const QStringList left = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
                EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
            }

            // The same services go on working.
            dialogs->clear();
            dialogs->questionAnswers = {false};
            exports.exportTypedWorkbook(query, path("depois.xlsx"));
            EXPECT_TRUE(dialogs->messages().isEmpty());
            EXPECT_EQ(sheetNames(readXlsx(path("depois.xlsx"))), QStringList{"Relatório"});
        }
    }
}

// A failed export over a file the user already has: the new file cannot be finished (the disk
// fills up), so the old one stays exactly as it was and nothing else is left in the folder.
TEST_F(ExportTest, AFailedExportKeepsTheFileItWasToReplace)
{
    report::MemoryPipeline pipeline;
    auto report = smallReport(pipeline);
    struct Case {
        const char *file;
        std::function<void(output::ReportExport &, const QString &)> run;
    };
    const Case cases[] = {
        {"typed.xlsx", [&](output::ReportExport &e, const QString &p) { e.exportTypedWorkbook(query, p); }},
        {"sniffed.xlsx",
         [&](output::ReportExport &e, const QString &p) {
             EXPECT_THROW(e.exportSniffedWorkbook(query, p, 0), output::ExportError);
         }},
        {"report.pdf",
         [&](output::ReportExport &e, const QString &p) { EXPECT_THROW(e.exportPdf(*report, p), output::ExportError); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QString target = existingFile(c.file);
        dialogs->clear();
        dialogs->questionAnswers = {true};  // replace it, where the export asks
        output::ReportExport exports;
        {
            FileSizeLimit full(1024);
            c.run(exports, target);
        }
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));
        EXPECT_EQ(filesInDir(), QStringList{QString::fromLatin1(c.file)});
    }
}

// The first whole line (ended by its line break) written to `log` by a program started on its own;
// empty when none came within a minute.
QString firstLoggedLine(const QString &log)
{
    QDeadlineTimer deadline(std::chrono::minutes(1));
    while (!deadline.hasExpired()) {
        QFile calls(log);
        if (calls.open(QIODevice::ReadOnly)) {
            const QByteArray text = calls.readAll();
            const int end = text.indexOf('\n');
            if (end >= 0)
                return QString::fromUtf8(text.left(end)).trimmed();
        }
        QThread::msleep(20);
    }
    return {};
}

// The open-file step runs whatever the desktop offers; here fake programs on PATH stand in for
// the desktop's tools and record how they were called.
TEST_F(ExportTest, OpeningASpreadsheetFollowsWhatTheDesktopOffers)
{
    QTemporaryDir bin;
    const QString log = bin.filePath("calls.log");
    auto tool = [&](const QString &name, const QString &body) {
        QFile f(bin.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    const QString record = QStringLiteral("echo \"${0##*/} $*\" >> '%1'").arg(log);
    struct Case {
        const char *name;
        QString xdgMimeAnswer;  // empty: no association
        bool soffice;
        QString expected;  // the call logged, or empty for the warning
        int xdgOpenExit = 0;
    };
    QFile(path("planilha.xlsx")).open(QIODevice::WriteOnly);
    const QString file = path("planilha.xlsx");
    const Case cases[] = {
        {"associated application", "libreoffice-calc.desktop", true, "xdg-open " + file},
        {"LibreOffice only", "", true, "soffice --calc " + file},
        {"nothing", "", false, ""},
        // the association names an application that is not there: the opener fails after starting
        {"associated application missing", "excel.desktop", false, "xdg-open " + file, 3},
    };
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(bin.path()).removeRecursively();
        QDir().mkpath(bin.path());
        tool("xdg-mime", c.xdgMimeAnswer.isEmpty() ? QString("exit 0") : "echo " + c.xdgMimeAnswer);
        tool("xdg-open", record + QStringLiteral("\nexit %1").arg(c.xdgOpenExit));
        if (c.soffice)
            tool("soffice", record);
        dialogs->clear();
        output::ReportExport().openSpreadsheet(file);
        const auto warned = [&] {
            ASSERT_EQ(dialogs->entries().size(), 1u);
            EXPECT_EQ(dialogs->entries()[0].kind, ui::MessageKind::Warning);
            EXPECT_EQ(dialogs->entries()[0].caption, QStringLiteral(".:: Advertência ::."));
            EXPECT_EQ(dialogs->entries()[0].text,
                      QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum "
                                     "destes softwares estão instalado!\nA planilha foi salva em: ") +
                          QDir::toNativeSeparators(file));
        };
        if (c.expected.isEmpty()) {
            warned();
            EXPECT_FALSE(QFile::exists(log));
        } else {
            EXPECT_TRUE(dialogs->entries().empty());
            // The program runs on its own; the shell creates the log before it writes the line,
            // so the wait is for a whole line, however long a loaded machine takes to get there.
            EXPECT_EQ(firstLoggedLine(log), c.expected);
            // the opener's answer comes through the event loop
            for (int i = 0; i < 200 && c.xdgOpenExit && dialogs->entries().empty(); ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(50);
            }
            if (c.xdgOpenExit)
                warned();
            else
                EXPECT_TRUE(dialogs->entries().empty());
        }
        EXPECT_TRUE(QFile::exists(file));  // the saved file stays
    }
    qputenv("PATH", savedPath);
}

}  // namespace
