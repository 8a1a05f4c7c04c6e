/*
 * Checks how a named connection is registered, configured, opened and let go, using SQLite both in
 * memory and in temporary files. Queries here are never handed a connection object; they reach one
 * through its registered name, so a Database must exist before a query opens. A connection gets
 * its handle in one of two ways: the host attaches one it already has, or the first query that
 * needs it triggers a login from the parameter lines. The tests follow both ways to their end,
 * where open queries must become inactive. A host's handle must survive that, while a login that
 * fails must leave nothing connected.
 */
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace est03::db;

namespace {

// Counts through the raw SQLite handle, so the check does not depend on the module's own Query.
// The table name is joined into the text because SQL cannot bind an identifier. If preparing
// fails, the statement stays null, the step yields no row and the result is -1, which no real
// count can equal.
int countRows(sqlite3 *handle, const char *table)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
    EXPECT_EQ(sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    int count = -1;
    if (sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// The inner block bounds the lifetime of both objects: the name must be unknown before it and
// again after it, so registration ends with the object. Data_Base2 shows that a longer name
// sharing the prefix does not match.
TEST(Database, FoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), nullptr);
    {
        Database database(QStringLiteral("Data_Base"));
        Database other(QStringLiteral("Other"));
        for (const char *name : {"Data_Base", "data_base", "DATA_BASE"})
            EXPECT_EQ(Database::find(QString::fromUtf8(name)), &database) << name;
        EXPECT_EQ(Database::find(QStringLiteral("other")), &other);
        EXPECT_EQ(Database::find(QStringLiteral("Data_Base2")), nullptr);
        EXPECT_EQ(database.databaseName(), QStringLiteral("Data_Base"));
    }
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), nullptr);
}

TEST(Database, ParameterLinesAreReadByName)
{
    Database database(QStringLiteral("Data_Base"));
    // The lines cover the edge cases of splitting: PASSWORD=a=b is cut at its first equals sign
    // and gives a=b, and ORPHAN, with no sign at all, counts as present with an empty value.
    database.setParams({QStringLiteral("SERVER NAME=plant"), QStringLiteral("user name=scott"),
                        QStringLiteral("LANGUAGE="), QStringLiteral("PASSWORD=a=b"), QStringLiteral("ORPHAN")});
    struct Case {
        const char *name;
        const char *value;
        bool present;
    };
    const Case cases[] = {
        {"SERVER NAME", "plant", true}, {"server name", "plant", true}, {"USER NAME", "scott", true},
        {"LANGUAGE", "", true},         {"PASSWORD", "a=b", true},      {"ORPHAN", "", true},
        {"MISSING", "", false},         {"SERVER", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(database.paramValue(QString::fromUtf8(c.name)), QString::fromUtf8(c.value)) << c.name;
        // An empty value alone cannot tell LANGUAGE, which is set to nothing, from MISSING, which
        // is not set; only hasParam separates them.
        EXPECT_EQ(database.hasParam(QString::fromUtf8(c.name)), c.present) << c.name;
    }
    EXPECT_EQ(database.params().size(), 5);
}

// The host's connection outlives everything the module does with it.
TEST(Database, AttachedHandleIsOnlyEverForgotten)
{
    sqlite3 *host = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(host, "CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (1), (2), (3)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    // Each pass must start from the same three rows, since all of them share one host handle.
    for (const char *how : {"detach", "close", "destroy"}) {
        auto database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->attach(host);
        EXPECT_TRUE(database->connected());
        EXPECT_TRUE(database->attached());
        EXPECT_EQ(database->handle(), host);

        // Declared after the connection but still alive when it is detached, closed or destroyed
        // below, so the query has to be told that its connection is gone.
        Query reader;
        reader.setSqlText(QStringLiteral("SELECT X FROM T ORDER BY X"));
        reader.open();  // left open in the middle of its rows
        EXPECT_EQ(reader.field(0).asInteger(), 1);
        Query writer;
        writer.setSqlText(QStringLiteral("INSERT INTO T VALUES (:X)"));
        writer.paramByName(QStringLiteral("X")).setInteger(9);
        writer.execSql();

        if (QByteArray(how) == "detach")
            database->detach();
        else if (QByteArray(how) == "close")
            database->close();
        else
            database.reset();
        EXPECT_FALSE(reader.active()) << how;
        // After the destroy pass the pointer is null, so only the other two passes can ask the
        // object for its state.
        if (database) {
            EXPECT_FALSE(database->connected()) << how;
            EXPECT_FALSE(database->attached()) << how;
        }
        // The host's handle still works and holds what the module wrote.
        EXPECT_EQ(countRows(host, "T"), 4) << how;
        // Takes out the row the writer added, so that the next pass again goes from 3 rows to 4.
        ASSERT_EQ(sqlite3_exec(host, "DELETE FROM T WHERE X = 9", nullptr, nullptr, nullptr), SQLITE_OK);
        // Not a statement of the module is left on it.
        EXPECT_EQ(sqlite3_next_stmt(host, nullptr), nullptr) << how;
    }
    // SQLite refuses to close a handle that still has unfinalized statements, so this result also
    // confirms that none were left.
    EXPECT_EQ(sqlite3_close(host), SQLITE_OK);
}

TEST(Database, QueriesOutlivingTheirConnectionFailCleanly)
{
    sqlite3 *host = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
    // Declared outside the block so that it outlives the first connection and can be reopened on
    // the second.
    Query q;
    q.setSqlText(QStringLiteral("SELECT 1 AS ONE"));
    {
        Database database(QStringLiteral("Data_Base"));
        database.attach(host);
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 1);
    }
    EXPECT_FALSE(q.active());
    EXPECT_THROW(q.open(), DatabaseError);
    // A new connection of the same name serves the old query.
    Database again(QStringLiteral("DATA_BASE"));
    again.attach(host);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    // The query is still open here. Detaching first releases its statement, without which the
    // close would report busy, and keeps the connection object from holding a closed handle until
    // the end of the test.
    again.detach();
    EXPECT_EQ(sqlite3_close(host), SQLITE_OK);
}

// Gives each test a fresh database file with an empty LOG and a single row 5 in T. The connection
// that builds it is closed again, so the module has to open the file by itself.
class OwnLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("host.db"));
        sqlite3 *setup = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &setup), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(setup, "CREATE TABLE LOG (LINE TEXT); CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (5)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(setup);
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(OwnLogin, LogsInFromItsParametersWhenAQueryNeedsIt)
{
    // Either parameter may name the file to log in to.
    for (const char *parameter : {"DATABASE FILE", "SERVER NAME"}) {
        Database database(QStringLiteral("Data_Base"));
        database.setParams({QStringLiteral("%1=%2").arg(QString::fromUtf8(parameter), file)});
        int connects = 0;
        // Runs during the login that the first open below sets off. Its query finds the same
        // connection by name and must use it as it stands: a second login from here would call
        // this again and raise the count above 1.
        database.afterConnect = [&](Database &self) {
            ++connects;
            // The session set-up runs its own statements on the connection being opened.
            Query setup(QStringLiteral("data_base"));
            setup.setSqlText(QStringLiteral("INSERT INTO LOG VALUES (:LINE)"));
            setup.paramByName(QStringLiteral("LINE")).setText(self.databaseName());
            setup.execSql();
        };
        EXPECT_FALSE(database.connected());
        Query q;
        q.setSqlText(QStringLiteral("SELECT X FROM T"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 5) << parameter;
        EXPECT_TRUE(database.connected());
        EXPECT_FALSE(database.attached());
        // Closing a query leaves the connection open, so reopening it needs no new login and the
        // count stays at 1.
        q.close();
        q.open();
        EXPECT_EQ(connects, 1) << parameter;

        Query log;
        log.setSqlText(QStringLiteral("SELECT LINE FROM LOG"));
        log.open();
        EXPECT_EQ(log.recordCount(), 1);
        EXPECT_EQ(log.field(0).asString(), QStringLiteral("Data_Base"));
        log.close();
        // Both passes use the same file; without this the second would find two lines in LOG
        // instead of one.
        log.setSqlText(QStringLiteral("DELETE FROM LOG"));
        log.execSql();

        database.close();
        EXPECT_FALSE(database.connected());
        EXPECT_FALSE(q.active());
    }
}

TEST_F(OwnLogin, FailedSessionSetUpClosesTheConnectionAgain)
{
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("DATABASE FILE=%1").arg(file)});
    bool fail = true;
    // Captures the flag by reference, so clearing it later lets the same callback succeed.
    database.afterConnect = [&](Database &) {
        Query setup;
        setup.setSqlText(fail ? QStringLiteral("SELECT * FROM NO_SUCH_TABLE") : QStringLiteral("SELECT 1"));
        setup.execSql();
    };
    Query q;
    q.setSqlText(QStringLiteral("SELECT X FROM T"));
    // The error raised inside the callback comes out of the open that started the login.
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_FALSE(database.connected());
    EXPECT_FALSE(q.active());
    // The next query tries again.
    fail = false;
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 5);
}

TEST_F(OwnLogin, LoginFailuresSayWhatWentWrong)
{
    struct Case {
        QStringList params;
        const char *messageStart;
    };
    // The cases fail at successive stages: no file named, a file that does not exist, and a file
    // that opens but whose extension cannot be loaded. In the last, the opened database must still
    // not count as connected.
    const Case cases[] = {
        {{}, "Database 'Data_Base': no database to log in to"},
        {{QStringLiteral("DATABASE FILE=%1").arg(dir.filePath(QStringLiteral("missing.db")))},
         "Cannot open database"},
        {{QStringLiteral("DATABASE FILE=%1").arg(file), QStringLiteral("EXTENSION=%1").arg(dir.filePath(QStringLiteral("none.so")))},
         "Cannot load extension"},
    };
    for (const Case &c : cases) {
        Database database(QStringLiteral("Data_Base"));
        database.setParams(c.params);
        Query q;
        q.setSqlText(QStringLiteral("SELECT X FROM T"));
        try {
            q.open();
            // Reached only if the open did not throw; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.messageStart;
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.messageStart))) << e.message().toStdString();
        }
        EXPECT_FALSE(database.connected());
    }
    // A missing file is not created by the attempt.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

}  // namespace
