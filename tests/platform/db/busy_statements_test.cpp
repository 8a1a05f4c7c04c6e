// Statements left stepped on a connection the module shares with its host: each holds a read (and
// keeps the host's writes meanwhile uncommitted). A query reads its whole result when it opens and
// lets go of the statement at once; only an incremental query, for a grid of a large result, holds
// its statement until its last row is read or it closes.

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace est03::db;

namespace {

// The host's database in a file with a rollback journal, where a stepped statement's read lock keeps
// every other writer out; a second program's connection beside the host's.
class BusyStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QByteArray path = dir.filePath(QStringLiteral("host.db")).toUtf8();
        ASSERT_EQ(sqlite3_open(path.constData(), &host), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(host,
                               "PRAGMA journal_mode = DELETE; CREATE TABLE T (ID INTEGER PRIMARY KEY);"
                               "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 1000) "
                               "INSERT INTO T SELECT I FROM S; CREATE TABLE OUTRO (X);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_open(path.constData(), &other), SQLITE_OK);
        database.attach(host);
    }
    void TearDown() override
    {
        database.detach();
        sqlite3_close(other);
        EXPECT_EQ(sqlite3_close(host), SQLITE_OK);
    }
    // Whether the other program may write now (it does not wait for a lock).
    bool otherWrites() { return sqlite3_exec(other, "INSERT INTO OUTRO VALUES (1)", nullptr, nullptr, nullptr) == SQLITE_OK; }

    QTemporaryDir dir;
    sqlite3 *host = nullptr;
    sqlite3 *other = nullptr;
    Database database{QStringLiteral("Data_Base")};
};

TEST_F(BusyStatements, AQueryLetsGoOfItsStatementWhenItOpens)
{
    const QString sql = QStringLiteral("SELECT ID FROM T ORDER BY ID");
    struct Case {
        const char *what;
        std::function<void(Query &)> read;
    };
    const Case cases[] = {
        {"opened, its first row shown", [](Query &) {}},
        {"a few rows read", [](Query &q) { q.next(), q.next(); }},
        {"every row read", [](Query &q) { while (!q.eof()) q.next(); }},
    };
    // a forward-only query of a run, which keeps one row at a time, lets go of it just the same
    for (const bool forwardOnly : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(forwardOnly ? "forward-only in a run" : "plain");
            if (forwardOnly)
                database.beginRun();
            Query query;
            query.setForwardOnly(forwardOnly);
            query.setSqlText(sql);
            query.open();
            c.read(query);
            EXPECT_EQ(database.busyStatements(), QStringList{});
            EXPECT_TRUE(otherWrites());
            // the rows are all there, from the first
            EXPECT_EQ(query.recordCount(), 1000);
            query.first();
            EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 1);
            query.next();
            EXPECT_EQ(database.busyStatements(), QStringList{});
            EXPECT_TRUE(otherWrites());
            if (forwardOnly)
                database.endRun();
        }
    }
}

TEST_F(BusyStatements, AnIncrementalQueryHoldsItsStatementUntilItsLastRowOrItsClose)
{
    const QString sql = QStringLiteral("SELECT ID FROM T ORDER BY ID");
    Query query;
    query.setIncremental(true);
    query.setSqlText(sql);
    query.open();
    EXPECT_EQ(query.fetchedCount(), 1);
    // as SQLite runs it, in its own dialect
    ASSERT_EQ(database.busyStatements().size(), 1);
    EXPECT_TRUE(database.busyStatements().first().startsWith(QStringLiteral("SELECT ID FROM T")))
        << database.busyStatements().first().toStdString();
    EXPECT_FALSE(otherWrites());  // the read lock of the stepped statement
    query.close();
    EXPECT_EQ(database.busyStatements(), QStringList{});
    EXPECT_TRUE(otherWrites());

    query.open();
    query.fetchMore(10);
    EXPECT_EQ(database.busyStatements().size(), 1);
    EXPECT_EQ(query.recordCount(), 1000);  // reads to the end
    EXPECT_EQ(database.busyStatements(), QStringList{});
    EXPECT_TRUE(otherWrites());
}

TEST_F(BusyStatements, TheHostsOwnStatementsAreNotListed)
{
    sqlite3_stmt *own = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(host, "SELECT ID FROM T", -1, &own, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(own), SQLITE_ROW);
    EXPECT_EQ(database.busyStatements(), QStringList{});
    sqlite3_finalize(own);
}

// The module's query opened while the host has written in autocommit: the host's write is committed
// at once, as it would be without the module.
TEST_F(BusyStatements, TheHostsWritesAreCommittedAtOnceWhileAQueryIsOpen)
{
    Query query;
    query.setSqlText(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    query.open();
    ASSERT_EQ(sqlite3_exec(host, "INSERT INTO OUTRO VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(sqlite3_get_autocommit(host));
    sqlite3_stmt *seen = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM OUTRO WHERE X = 2", -1, &seen, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(seen), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(seen, 0), 1);
    sqlite3_finalize(seen);
}

}  // namespace
