// The report window on the host's own connection to a plant's database that others write to, as in
// the ERP: whatever the window does, it leaves no statement stepped and no transaction behind on the
// host's connection, so another program writes while the window is idle, while a preview shows and
// while a print runs, on a WAL database and on one with a rollback journal (between the report's
// statements, within the writer's busy timeout); the host's own statements, run from a timer while
// the report works, are committed at once and by the host alone.

#include "stock_fixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "host/host_database.h"
#include "platform/report/page_viewer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress_dialog.h"
#include "report_output/U_Preview.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace est03;
using namespace est03::test;

namespace {

// What the other program's write gives: "ok" or SQLite's message.
std::string exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string result = rc == SQLITE_OK ? std::string("ok") : std::string(error ? error : "error");
    sqlite3_free(error);
    return result;
}

qint64 count(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        n = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return n;
}

// A demo database of the host program, once for every test: in WAL mode as the host program makes
// it, and a copy switched to the rollback journal.
class Databases {
public:
    Databases()
    {
        wal = dir.filePath(QStringLiteral("wal.db"));
        rollback = dir.filePath(QStringLiteral("rollback.db"));
        programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                      {QStringLiteral("create-db"), wal, QStringLiteral("--boxes"), QStringLiteral("3000"),
                       QStringLiteral("--seed"), QStringLiteral("5")});
        QFile::copy(wal, rollback);
        sqlite3 *db = nullptr;
        sqlite3_open(rollback.toUtf8().constData(), &db);
        exec(db, "PRAGMA journal_mode = DELETE");
        sqlite3_close(db);
        for (const QString &path : {wal, rollback}) {
            sqlite3_open(path.toUtf8().constData(), &db);
            exec(db, "CREATE TABLE OUTRO (X)");  // the rest of the plant's work
            sqlite3_close(db);
        }
    }
    QTemporaryDir dir;
    QString wal, rollback;
};

Databases &databases()
{
    static Databases instance;
    return instance;
}

enum class Journal { Wal, Rollback };

class SharedConnection : public ::testing::TestWithParam<Journal> {
protected:
    void SetUp() override
    {
        ensureApplication();
        const QString path = GetParam() == Journal::Wal ? databases().wal : databases().rollback;
        connection = std::make_unique<host::HostConnection>(path.toStdString());
        host = connection->handle();
        ASSERT_EQ(count(host, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = "
                              "'wal'"),
                  GetParam() == Journal::Wal ? 1 : 0);
        exec(host, "DELETE FROM OUTRO");
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->attach(host);
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // a plant's program waits a while for a lock before it gives up
        sqlite3_busy_timeout(other, 2000);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
        w = std::make_unique<TF_REstoqueGeral>();
        w->show();
        w->edt_empresa->setText(QStringLiteral("1"));
        w->edt_empresaExit();
        w->Edt_Almoxarifado->setText(QStringLiteral("0"));
        w->Edt_AlmoxarifadoExit();
        w->rgTipoRelatorioItems->button(0)->click();  // "Analítico": every line opens its box list
    }
    void TearDown() override
    {
        w.reset();
        delete F_PesquisaGlobal5Report;
        F_PesquisaGlobal5Report = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        database->detach();
        database.reset();
        sqlite3_close(other);
        connection.reset();
    }

    // The user prints to a PDF file from the print dialog.
    QString printToFile()
    {
        const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
        dialogs->printAnswers = {true};
        dialogs->printerChoice = [pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        return pdf;
    }

    // Everything a turn of the event loop may find while the report works: statements of the module
    // left stepped, another program's write refused, a write of the host's own not yet committed.
    struct Turns {
        int seen = 0;
        QStringList busy;
        std::vector<std::string> refused;
        int uncommitted = 0;
    };
    void lookIn(Turns &turns)
    {
        ++turns.seen;
        turns.busy << database->busyStatements();
        const std::string written = exec(other, "INSERT INTO OUTRO VALUES (1)");
        if (written != "ok")
            turns.refused.push_back(written);
        const qint64 before = count(other, "SELECT count(*) FROM OUTRO");
        exec(host, "INSERT INTO OUTRO VALUES (2)");  // the host's timer at work, in autocommit
        if (count(other, "SELECT count(*) FROM OUTRO") != before + 1)
            ++turns.uncommitted;
    }

    std::unique_ptr<host::HostConnection> connection;
    sqlite3 *host = nullptr;
    sqlite3 *other = nullptr;
    std::unique_ptr<db::Database> database;
    ui::ScopedScriptedDialogs dialogs;
    std::unique_ptr<TF_REstoqueGeral> w;
    QTemporaryDir out;
};

TEST_P(SharedConnection, IdleWindowHoldsNothing)
{
    EXPECT_EQ(database->busyStatements(), QStringList{});
    EXPECT_EQ(exec(other, "CREATE TABLE T (X)"), "ok");
    EXPECT_EQ(exec(other, "INSERT INTO OUTRO VALUES (1)"), "ok");
    EXPECT_TRUE(sqlite3_get_autocommit(host));
}

// While the preview generates its pages and once it shows them all, and after it closed.
TEST_P(SharedConnection, PreviewHoldsNothingBetweenItsStepsAndWhenFinished)
{
    Turns generating, finished;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!F_Preview || !F_Preview->isVisible())
            return;
        if (F_Preview->ppViewer1->generating()) {
            lookIn(generating);
            return;
        }
        if (F_Preview->ppViewer1->pageCount() > 0) {
            lookIn(finished);
            F_Preview->B_Sair->click();
        }
    });
    turn.start();
    w->B_Visualiza->click();
    turn.stop();
    EXPECT_EQ(finished.seen, 1);
    for (Turns *t : {&generating, &finished}) {
        EXPECT_EQ(t->busy, QStringList{});
        EXPECT_EQ(t->refused, std::vector<std::string>{});
        EXPECT_EQ(t->uncommitted, 0);
    }
    EXPECT_EQ(database->busyStatements(), QStringList{});
    EXPECT_EQ(exec(other, "INSERT INTO OUTRO VALUES (1)"), "ok");
    EXPECT_TRUE(sqlite3_get_autocommit(host));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'\n').toStdString();
}

// The print makes its pages and sends them in steps: the event loop runs between them, and finds
// nothing of the report in the way of anyone.
TEST_P(SharedConnection, WritersGetThroughWhileAPrintRuns)
{
    const QString pdf = printToFile();
    Turns turns;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<ui::ProgressDialog *>(window) && window->isVisible())
                lookIn(turns);
    });
    turn.start();
    w->B_Imprime->click();
    turn.stop();
    EXPECT_GE(turns.seen, 2);  // a timer fired while the print ran
    EXPECT_EQ(turns.busy, QStringList{});
    EXPECT_EQ(turns.refused, std::vector<std::string>{});
    EXPECT_EQ(turns.uncommitted, 0);
    EXPECT_GT(QFile(pdf).size(), 10000);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'\n').toStdString();
}

TEST_P(SharedConnection, CancelledPrintHoldsNothingAndPrintsNothing)
{
    const QString pdf = printToFile();
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<ui::ProgressDialog *>(window); progress && progress->isVisible())
                progress->cancelButton()->click();
    });
    turn.start();
    w->B_Imprime->click();
    turn.stop();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(w->BotaoClicado);
    EXPECT_EQ(database->busyStatements(), QStringList{});
    EXPECT_EQ(exec(other, "INSERT INTO OUTRO VALUES (1)"), "ok");
    EXPECT_TRUE(sqlite3_get_autocommit(host));
}

// The host began a transaction before the run: afterwards it is still open and holds the host's
// work alone; nothing of it was committed on the way, and the host's rollback takes it all back.
TEST_P(SharedConnection, HostsTransactionStaysTheHostsAcrossRuns)
{
    ASSERT_EQ(exec(host, "BEGIN; INSERT INTO OUTRO VALUES (7)"), "ok");
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (F_Preview && F_Preview->isVisible() && !F_Preview->ppViewer1->generating()
            && F_Preview->ppViewer1->pageCount() > 0)
            F_Preview->B_Sair->click();
    });
    closer.start();
    w->B_Visualiza->click();
    closer.stop();
    printToFile();
    w->B_Imprime->click();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'\n').toStdString();
    EXPECT_FALSE(sqlite3_get_autocommit(host));
    EXPECT_EQ(count(host, "SELECT count(*) FROM OUTRO WHERE X = 7"), 1);
    if (GetParam() == Journal::Wal) {
        EXPECT_EQ(count(other, "SELECT count(*) FROM OUTRO WHERE X = 7"), 0);  // not committed
    }
    EXPECT_EQ(exec(host, "ROLLBACK"), "ok");
    EXPECT_EQ(count(host, "SELECT count(*) FROM OUTRO"), 0);
    EXPECT_EQ(count(other, "SELECT count(*) FROM OUTRO"), 0);
}

INSTANTIATE_TEST_SUITE_P(Journals, SharedConnection, ::testing::Values(Journal::Wal, Journal::Rollback),
                         [](const ::testing::TestParamInfo<Journal> &info) {
                             return info.param == Journal::Wal ? "Wal" : "RollbackJournal";
                         });

}  // namespace
