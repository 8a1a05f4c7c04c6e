/*
 * Drives the module in-process through its start, hand-over, report, failure and shutdown calls,
 * and checks what each leaves behind. Most tests share a fixture that starts the module, points a
 * handle at a SQLite host database and answers dialogs from a script; a hand-over then moves the
 * session rows into the data module, which later openings and error dialogs rely on. Results are
 * read back from the global form pointers, the scripted dialogs, captured stderr and the host
 * database itself. The application object must exist before start-up, and the host connection must
 * outlive shutdown. The last test repeats the cycle on a PostgreSQL connection and compares its
 * settings before and after.
 */
#include "data/U_Datamodule_Library.h"
#include "data/host_fixture.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/U_Erro.h"
#include "module/module.h"
#include "platform/db/database_error.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "stock_report/U_REstoqueGeral.h"
#include "pg_scratch_database.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

using est03::test::HostDb;

// Compared with the whole message list, so a changed word or accent in the module's text fails the
// clock test.
const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Counts the report windows shown, whenever they are shown: the module shows them itself.
class ReportWindowsShown : public QObject {
public:
    // A filter on the application object sees the events of the objects in its thread, so windows
    // created later are counted without being known here. The application must already exist.
    ReportWindowsShown() { qApp->installEventFilter(this); }
    ~ReportWindowsShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<TF_REstoqueGeral *>(watched))
            ++count;
        // Returning true would swallow the event and the watched window would never handle it; the
        // filter only counts.
        return false;
    }
    int count = 0;
};

// The report windows that exist now.
int reportWindows() {
    int windows = 0;
    // The list includes hidden windows too, so a report that was closed but not freed still
    // counts.
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<TF_REstoqueGeral *>(w) ? 1 : 0;
    return windows;
}

// Members are destroyed after TearDown, so the module has shut down and let go of the connection
// before the host database and the scripted dialogs disappear.
class Module : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up leaves the shared dialogs created, and Qt widgets cannot be built without an
        // application object.
        est03::test::ensureApplication();
        est03::module::startUp();
        handle = {EST03_DRIVER_SQLITE, host.db};
    }
    void TearDown() override {
        // A fixed clock set by one test would otherwise carry over into the next.
        est03::module::setLocalClock(nullptr);
        // Tests that shut down themselves come through here a second time, so shutDown() has to
        // accept being called again.
        est03::module::shutDown();
    }

    HostDb host;
    Est03DatabaseHandle handle{};
    est03::ui::ScopedScriptedDialogs dialogs;
};

// The third value of a row sets the order and the *BDE* prefix is dropped: LANGUAGE at 5 and USER
// NAME at 1 come out as "USER NAME=joao", "LANGUAGE=2". A language that is missing, null or not a
// whole number gives 1, while its text still stays in the parameters.
TEST_F(Module, DBSyncTakesOverTheSessionParametersAndLanguage) {
    struct Case {
        std::vector<est03::test::SessionRow> rows;
        QStringList params;
        int language;
    } cases[] = {
        {{{"*BDE*LANGUAGE", "2", 5}, {"*BDE*USER NAME", "joao", 1}}, {"USER NAME=joao", "LANGUAGE=2"}, 2},
        {{{"*BDE*LANGUAGE", "3", 1}}, {"LANGUAGE=3"}, 3},
        {{{"*BDE*LANGUAGE", "x", 1}, {"*BDE*DEFAULT COMPANY", "4", 2}}, {"LANGUAGE=x", "DEFAULT COMPANY=4"}, 1},
        {{{"*BDE*LANGUAGE", "2.5", 1}}, {"LANGUAGE=2.5"}, 1},
        {{{"*BDE*LANGUAGE", std::nullopt, 1}}, {"LANGUAGE="}, 1},
        {{{"*BDE*USER NAME", "maria", 1}}, {"USER NAME=maria"}, 1},
        {{}, {}, 1},  // nothing written again: an empty list
    };
    for (const Case &c : cases) {
        // Starting from 2 makes a fallback visible: the cases that expect 1 pass only if the
        // hand-over resets the language, not if it leaves the old one alone.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(2);
        host.writeSession(c.rows);
        est03::module::dbSync(&handle);
        const auto &database = DataModule_Library->Database1;
        EXPECT_EQ(database.params(), c.params);
        EXPECT_TRUE(database.attached());
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), c.language) << c.params.join(';').toStdString();
        // The hand-over consumes the rows, so the next case begins with an empty session table.
        EXPECT_TRUE(host.sessionNames().empty());
    }
}

TEST_F(Module, DBSyncFailureLeavesTheModuleDetachedAndTheNextOneWorks) {
    host.writeSession({{"*BDE*LANGUAGE", "3", 1}});
    est03::module::dbSync(&handle);

    // A second database loses its session table, so that the fixture's own host stays good for the
    // recovery step.
    HostDb withoutSession;
    withoutSession.exec("DROP TABLE temp.KORVA__KORVA_SESSION");
    Est03DatabaseHandle noSessionTable{EST03_DRIVER_SQLITE, withoutSession.db};
    Est03DatabaseHandle wrongDriver{7, host.db};
    Est03DatabaseHandle noConnection{EST03_DRIVER_SQLITE, nullptr};
    // The cast gives every element the same pointer type; a bare nullptr would keep the list's
    // type from being deduced.
    for (Est03DatabaseHandle *failing : {&noSessionTable, &wrongDriver, &noConnection, static_cast<Est03DatabaseHandle *>(nullptr)}) {
        EXPECT_THROW(est03::module::dbSync(failing), est03::db::DatabaseError);
        // Nothing of the module stays on any connection; parameters and language are those of the
        // last hand-over that worked.
        EXPECT_FALSE(DataModule_Library->Database1.connected());
        EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{"LANGUAGE=3"});
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);

        // Going to 2 and back to 3 shows that the recovery really reads new rows, and restores the
        // state the next failing handle is checked against.
        host.writeSession({{"*BDE*LANGUAGE", "2", 1}});
        est03::module::dbSync(&handle);
        EXPECT_TRUE(DataModule_Library->Database1.attached());
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 2);
        host.writeSession({{"*BDE*LANGUAGE", "3", 1}});
        est03::module::dbSync(&handle);
    }
}

// The limit itself is allowed: 10800 seconds off opens the window, 10801 refuses it, in both
// directions. A non-modal opening is not refused even at 24 hours.
TEST_F(Module, ClockCheckAllowsThreeHoursEitherWay) {
    est03::module::dbSync(&handle);
    const QDateTime local(QDate(2024, 5, 10), QTime(10, 0, 0));
    // The local clock stands still at 10:00:00, so a one-second difference at the limit cannot be
    // blurred by the test's running time.
    est03::module::setLocalClock([local] { return local; });
    struct Case {
        qint64 serverOffsetSeconds;
        bool modal;
        bool opens;
    } cases[] = {
        {3 * 3600, true, true},       {3 * 3600 + 1, true, false},  {-3 * 3600, true, true},
        {-3 * 3600 - 1, true, false}, {0, true, true},              {24 * 3600, false, true},
        {-24 * 3600, false, true},
    };
    ReportWindowsShown shows;
    for (const Case &c : cases) {
        dialogs->clear();
        host.fixServerClock(local.addSecs(c.serverOffsetSeconds));
        shows.count = 0;
        // Non-modal windows pile up over the cases, so each count is relative: the last case
        // starts with one window and ends with two.
        const int before = reportWindows();
        // Closes a modal window from inside its own loop; a refused one never starts a loop, and
        // the timer fires after the call below has returned, when there is nothing left to show.
        QTimer::singleShot(0, [&] {
            // The captured references stay valid because the timer fires within the same
            // iteration, either in the modal loop or in processEvents(). The modal cases come
            // first in the table, so no earlier non-modal window is there to be closed by mistake.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (c.modal && qobject_cast<TF_REstoqueGeral *>(w) && w->isVisible())
                    w->close();
        });
        est03::module::showReport(c.modal);
        // Every pending event is handled before looking: a window shown late is still seen.
        QCoreApplication::processEvents();
        const auto label = std::to_string(c.serverOffsetSeconds) + (c.modal ? " modal" : " non-modal");
        EXPECT_EQ(shows.count, c.opens ? 1 : 0) << label;
        EXPECT_EQ(dialogs->messages(), c.opens ? QStringList() : QStringList{kClockWarning}) << label;
        if (!c.opens) {
            EXPECT_EQ(dialogs->entries().front().kind, est03::ui::MessageKind::Warning);
        }
        // A modal window is freed in both outcomes; a non-modal one stays until shutdown.
        EXPECT_EQ(reportWindows(), before + (c.modal ? 0 : 1)) << label;
    }
}

TEST_F(Module, NonModalWindowsStayOpenUntilShutdown) {
    est03::module::dbSync(&handle);
    est03::module::showReport(false);
    // F_REstoqueGeral refers to the latest window only, so the first must be remembered before the
    // second opens. QPointer turns null by itself when its object is deleted, which makes the
    // later checks possible.
    QPointer<QWidget> first = F_REstoqueGeral;
    est03::module::showReport(false);
    QPointer<QWidget> second = F_REstoqueGeral;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("EST03 - Estoque Físico de Produto Acabado"));
    first->close();  // closing only hides it
    EXPECT_FALSE(first.isNull());
    est03::module::shutDown();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(DataModule_Library, nullptr);
}

TEST_F(Module, SharedDialogsLiveFromStartUpToShutDownAndGoInCreationOrder) {
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report && F_Erro);
    // Each reference is cleared before its object goes.
    QStringList freed;
    // The destroyed signal comes from the QObject destructor, when the derived parts are already
    // gone, so the slot uses only the captured name and asks the global pointer, never the object.
    auto watch = [&](QObject *object, const QString &name, std::function<bool()> referenced) {
        QObject::connect(object, &QObject::destroyed, [&freed, name, referenced] {
            freed << name + (referenced() ? " still referenced" : "");
        });
    };
    watch(F_PesquisaGlobal, "F_PesquisaGlobal", [] { return F_PesquisaGlobal != nullptr; });
    watch(F_PesquisaGlobal2, "F_PesquisaGlobal2", [] { return F_PesquisaGlobal2 != nullptr; });
    watch(F_PesquisaGlobal5, "F_PesquisaGlobal5", [] { return F_PesquisaGlobal5 != nullptr; });
    watch(F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report", [] { return F_PesquisaGlobal5Report != nullptr; });
    watch(F_Erro, "F_Erro", [] { return F_Erro != nullptr; });
    watch(DataModule_Library, "DataModule_Library", [] { return DataModule_Library != nullptr; });
    est03::module::shutDown();
    // One comparison covers three things: the order, that each object goes once, and that no entry
    // carries the " still referenced" suffix. The data module goes last, after the dialogs.
    EXPECT_EQ(freed, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
                                  "F_Erro", "DataModule_Library"}));
}

TEST_F(Module, ServerClockErrorEscapesFromTheOpeningAndTheWindowGoes) {
    // No connection attached and none to log in to: the clock query fails.
    for (bool modal : {true, false}) {
        // Both ways throw: the non-modal opening, which no clock difference above stops, still
        // needs the server to answer.
        EXPECT_THROW(est03::module::showReport(modal), est03::db::DatabaseError);
        EXPECT_EQ(F_REstoqueGeral, nullptr);
        EXPECT_TRUE(dialogs->entries().empty());
    }
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TF_REstoqueGeral *>(widget), nullptr);
}

// What the exports do with an error that reaches them: the user sees it when a box reaches the user
// (the scripted service stands for one); otherwise it goes to stderr. Silent cancellation says nothing.
TEST(ModuleBoundary, FailuresReachTheUserOrStderr) {
    // This test does without the fixture, which always installs scripted dialogs; half of these
    // cases need them absent.
    est03::test::ensureApplication();
    const auto databaseError = std::make_exception_ptr(est03::db::DatabaseError(QStringLiteral("ORA-00942: nope")));
    const auto abort = std::make_exception_ptr(est03::ui::Abort());
    struct Case {
        bool scripted;
        std::exception_ptr error;
        QStringList shown;
        std::string written;
    } cases[] = {
        {true, databaseError, {"ORA-00942: nope"}, ""},
        {false, databaseError, {}, "est03: DBSync: ORA-00942: nope\n"},  // offscreen: nobody to see a box
        {true, abort, {}, ""},
        {false, abort, {}, ""},
    };
    for (const Case &c : cases) {
        est03::module::startUp();
        // Declared inside the loop, so the script is removed at the end of each round and cannot
        // affect an unscripted case.
        std::optional<est03::ui::ScopedScriptedDialogs> dialogs;
        if (c.scripted)
            dialogs.emplace();
        testing::internal::CaptureStderr();
        // The entry point's name is added only on stderr; the message box gets the bare text
        // "ORA-00942: nope".
        est03::module::reportFailure("DBSync", c.error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
        if (dialogs) {
            EXPECT_EQ((*dialogs)->messages(), c.shown);
        }
        est03::module::shutDown();
    }
}

TEST_F(Module, ErrorsOfHandlersReachTheErrorDialogOnceDBSyncRan) {
    // Before DBSync: the plain message box.
    est03::ui::guard([] { throw est03::db::DatabaseError(QStringLiteral("antes")); });
    EXPECT_EQ(dialogs->messages(), QStringList{"antes"});
    dialogs->clear();

    est03::module::dbSync(&handle);
    // PADRAO is a pattern with % wildcards: the error thrown below contains ORA-00942, so the user
    // reads MENSAGEM instead of the database text.
    host.exec("INSERT INTO KORVA__MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES "
              "(0, '%ORA-00942%', 'A tabela consultada não existe.')");
    QString shown;
    // Stands in for the user: it copies the text out of Memo1 while the dialog is being shown, and
    // returns at once so that nothing waits for input.
    dialogs->windowHandler = [&](QWidget &window) {
        shown = window.findChild<QPlainTextEdit *>("Memo1")->toPlainText();
        return 0;
    };
    est03::ui::guard([] { throw est03::db::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist")); });
    est03::ui::guard([] { throw est03::ui::Abort(); });
    // Two errors were thrown but one window is listed, since the Abort passes silently. The
    // original text is still kept in mensagemTecnica().
    EXPECT_EQ(dialogs->windows(), QStringList{"F_Erro"});
    EXPECT_EQ(shown, QString("A tabela consultada não existe."));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(F_Erro->mensagemTecnica(), QString("ORA-00942: table or view does not exist"));
}

// On a PostgreSQL host: the hand-over reads and consumes the session rows, the host's session works
// with orafce first while the module holds it, and gets every setting back, without the module's
// functions, at LibExit and at the next DBSync; the host's connection stays open throughout.
TEST(ModulePg, DBSyncTakesOverAPostgresSessionAndLeavesItAsFound) {
    EST03_REQUIRE_PG();
    est03::test::ensureApplication();
    est03::ui::ScopedScriptedDialogs dialogs;
    est03::test::PgScratchDatabase server;
    PGconn *host = server.connect();
    using est03::test::PgScratchDatabase;
    // A known search_path is set first, so that the later checks can tell the host's value from
    // the module's.
    PgScratchDatabase::run(host, "CREATE TEMP TABLE korva_session (name varchar(100), c_value varchar(4000), n_value numeric);"
                                 "SET search_path = public");
    const auto writeRows = [host] {
        PgScratchDatabase::run(host, "INSERT INTO pg_temp.korva_session VALUES ('*BDE*LANGUAGE', '3', 2), "
                                     "('*BDE*USER NAME', 'joao', 1)");
    };
    // Counts the functions in this session's temporary schema, which exists because the session
    // table was created there. The count comes back as text, hence the comparisons with "0".
    const auto ownFunctions = [host] {
        return PgScratchDatabase::value(host, "SELECT count(*) FROM pg_proc WHERE pronamespace = pg_my_temp_schema()");
    };
    Est03DatabaseHandle handle{EST03_DRIVER_POSTGRESQL, host};
    // The second round starts the module again on the same connection, which works only if the
    // first shutdown left it usable.
    for (int round = 0; round < 2; ++round) {
        est03::module::startUp();
        writeRows();
        est03::module::dbSync(&handle);
        EXPECT_EQ(DataModule_Library->Database1.params(), (QStringList{"USER NAME=joao", "LANGUAGE=3"}));
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);
        EXPECT_EQ(PgScratchDatabase::value(host, "SELECT count(*) FROM pg_temp.korva_session"), "0");
        EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('search_path')"), "oracle, public");
        EXPECT_NE(ownFunctions(), "0");
        // The next hand-over starts from the host's own settings, not from the module's.
        est03::module::dbSync(&handle);
        // Had the second hand-over taken "oracle, public" for the host's own setting, the path
        // could grow here, or shutdown would restore that value instead of "public".
        EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('search_path')"), "oracle, public");
        est03::module::shutDown();
        EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('search_path')"), "public");
        EXPECT_EQ(ownFunctions(), "0");
        EXPECT_EQ(PQstatus(host), CONNECTION_OK);
        // Idle means that no transaction was left open on the host's connection.
        EXPECT_EQ(PQtransactionStatus(host), PQTRANS_IDLE);
    }
}

}  // namespace
