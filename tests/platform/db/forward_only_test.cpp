// A forward-only query reads its rows once from first to last, as the pages, an export and the batch
// do. On PostgreSQL, inside a run's transaction, it keeps one row however large its result, reading
// a server cursor in batches; on SQLite (the host's connection) it reads the whole result at open.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "pg_scratch_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace est03::db;

namespace {

// 2,500 rows: more than two of the server's batches. ID runs 1..2500, PESO = ID / 1000 (a decimal).
constexpr int kRows = 2500;

void readForwardOnly(Database &database, bool streams)
{
    Query query;
    query.setSqlText(QStringLiteral("SELECT ID, PESO FROM KORVA.PILHA WHERE ID <= :ATE ORDER BY ID"));
    query.paramByName(QStringLiteral("ATE")).setInteger(kRows);
    query.setForwardOnly(true);
    query.open();
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(database.busyStatements().isEmpty(), !streams) << "the result is read as it goes";
    qint64 sumOfIds = 0;
    int rows = 0;
    double lastWeight = 0;
    for (; !query.eof(); query.next()) {
        ++rows;
        sumOfIds += query.fieldByName(QStringLiteral("ID")).asInteger();
        lastWeight = query.fieldByName(QStringLiteral("PESO")).asFloat();
        // A streamed result lets the rows before the current one go.
        if (rows > 1)
            EXPECT_EQ(query.value(rows - 2, 0).isValid(), !streams);
    }
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(sumOfIds, qint64(kRows) * (kRows + 1) / 2);
    EXPECT_EQ(lastWeight, 2.5);
    EXPECT_TRUE(database.busyStatements().isEmpty()) << "every row read: the statement is let go";
    EXPECT_EQ(query.recordCount(), kRows);

    // Back to the first row: the statement runs again.
    query.first();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(query.recordCount(), kRows);
    query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    query.close();
    EXPECT_TRUE(database.busyStatements().isEmpty());
}

TEST(ForwardOnly, SqliteReadsTheWholeResultAtOpen)
{
    sqlite3 *host = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(host,
                           "CREATE TABLE KORVA__PILHA (ID INTEGER, PESO REAL);"
                           "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 2500) "
                           "INSERT INTO KORVA__PILHA SELECT I, I / 1000.0 FROM S;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        Database database(QStringLiteral("Data_Base"));
        database.attach(host);
        readForwardOnly(database, false);
        database.detach();
    }
    sqlite3_close(host);
}

TEST(ForwardOnly, PostgresFetchesBatchesFromACursorInARun)
{
    EST03_REQUIRE_PG();
    est03::test::PgScratchDatabase server;
    server.exec("CREATE TABLE korva.pilha (id integer, peso numeric(10,3));"
                "INSERT INTO korva.pilha SELECT i, i / 1000.0 FROM generate_series(1, 2500) i");
    Database database(QStringLiteral("Data_Base"));
    database.attach(server.connect());
    database.beginRun();
    readForwardOnly(database, true);
    database.endRun();
    // Outside a run the server's answer is read whole, row by row all the same.
    Query query;
    query.setSqlText(QStringLiteral("SELECT ID FROM KORVA.PILHA ORDER BY ID"));
    query.setForwardOnly(true);
    int rows = 0;
    for (query.open(); !query.eof(); query.next())
        ++rows;
    EXPECT_EQ(rows, kRows);
    EXPECT_TRUE(database.busyStatements().isEmpty());
}

}  // namespace
