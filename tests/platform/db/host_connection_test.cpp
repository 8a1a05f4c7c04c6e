#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace est03::db;

namespace {

// The host's own expressions and what SQLite answers for them, which the Oracle built-ins would
// answer differently (Oracle: null, 0, 'AÇÃO', 'ab', 3).
const struct {
    const char *expression;
    const char *answer;
} kHostExpressions[] = {
    {"length('')", "integer 0"},
    {"'abc' LIKE 'ABC'", "integer 1"},
    {"upper('ação')", "text AçãO"},
    {"substr('abc', 2)", "text bc"},
    {"substr('abc', 0, 2)", "text a"},
    {"round(2.5)", "real 3.0"},
    {"lower('ÀB')", "text Àb"},
};

class HostConnection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK); }
    void TearDown() override { EXPECT_EQ(sqlite3_close(host), SQLITE_OK); }

    // One value straight from the host handle as "class value", or the error text.
    std::string hostValue(const std::string &expression)
    {
        sqlite3_stmt *statement = nullptr;
        const std::string sql = "SELECT " + expression;
        if (sqlite3_prepare_v2(host, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return std::string("error ") + sqlite3_errmsg(host);
        std::string result = "no row";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            static const char *classes[] = {"", "integer", "real", "text", "blob", "null"};
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            result = std::string(classes[sqlite3_column_type(statement, 0)]) + " " + (text ? text : "");
        }
        sqlite3_finalize(statement);
        return result;
    }

    void expectSqliteAnswers(const char *when)
    {
        for (const auto &c : kHostExpressions)
            EXPECT_EQ(hostValue(c.expression), c.answer) << c.expression << " " << when;
        // Oracle's names mean nothing to the host's SQLite, and ours are not left behind.
        EXPECT_EQ(hostValue("nvl(1, 2)"), "error no such function: nvl") << when;
    }

    sqlite3 *host = nullptr;
};

TEST_F(HostConnection, HostExpressionsKeepSqlitesMeaningBeforeWhileAndAfterAttach)
{
    expectSqliteAnswers("before attach");
    {
        Database database(QStringLiteral("Host_Check"));
        database.attach(host);
        expectSqliteAnswers("while attached");

        // The module's SQL on the same handle has Oracle's meaning.
        Query query(QStringLiteral("Host_Check"));
        query.setSqlText(QStringLiteral("SELECT LENGTH('') L, UPPER('ação') U, CASE WHEN 'abc' LIKE 'ABC' THEN 1 ELSE 0 "
                                        "END K, SUBSTR('abc', 0, 2) S FROM DUAL"));
        query.open();
        EXPECT_TRUE(query.fieldByName(QStringLiteral("L")).isNull());
        EXPECT_EQ(query.fieldByName(QStringLiteral("U")).asString(), QStringLiteral("AÇÃO"));
        EXPECT_EQ(query.fieldByName(QStringLiteral("K")).asInteger(), 0);
        EXPECT_EQ(query.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("ab"));
        query.close();

        database.detach();
        expectSqliteAnswers("after detach");
        EXPECT_EQ(hostValue("ORA_UPPER('a')"), "error no such function: ORA_UPPER");

        // Attached again, and dropped without a detach: the connection still goes back as it came.
        database.attach(host);
        EXPECT_EQ(hostValue("ORA_UPPER('a')"), "text A");
    }
    expectSqliteAnswers("after the connection object is gone");
    EXPECT_EQ(hostValue("ORA_UPPER('a')"), "error no such function: ORA_UPPER");
}

// SQLite refuses to remove a function while a statement of the connection runs; the module says so
// instead of leaving its functions behind unannounced.
TEST_F(HostConnection, DetachWhileAHostStatementRunsIsReported)
{
    ASSERT_EQ(sqlite3_exec(host, "CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (1), (2)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Database database(QStringLiteral("Host_Check"));
    database.attach(host);
    sqlite3_stmt *running = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(host, "SELECT X FROM T", -1, &running, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(running), SQLITE_ROW);
    EXPECT_THROW(database.detach(), DatabaseError);
    EXPECT_FALSE(database.attached());
    sqlite3_finalize(running);
    EXPECT_TRUE(removeOracleFunctions(host));
    expectSqliteAnswers("after the late removal");
}

}  // namespace
