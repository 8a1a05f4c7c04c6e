// A forward-only query of a run on SQLite: the statement is stepped to its end when the query opens
// and let go, its rows wait in a spool of the query's own (a temporary file once they pass a MiB)
// and come back one at a time, with the values a whole read gives.

#include "platform/db/database.h"
#include "platform/db/date_time.h"
#include "platform/db/query.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

using namespace est03::db;

namespace {

// 30,000 rows, about 1.3 MB as the spool writes them: past what stays in memory. ID runs 1..30000;
// PESO = ID / 1000, null when ID is a multiple of 7; NOME is empty text (null) on multiples of 5,
// null on the other multiples of 3, else "caixa ID do lote ID/100"; DATA is day 46000 + ID/1000
// (09/12/2025 and on), at noon on even IDs.
constexpr int kRows = 30000;

class SpooledRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(host,
                               "CREATE TABLE KORVA__PILHA (ID INTEGER, PESO REAL, NOME TEXT, DATA DATE);"
                               "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 30000) "
                               "INSERT INTO KORVA__PILHA SELECT I, CASE WHEN I % 7 = 0 THEN NULL ELSE I / 1000.0 END,"
                               " CASE WHEN I % 5 = 0 THEN '' WHEN I % 3 = 0 THEN NULL"
                               " ELSE 'caixa ' || I || ' do lote ' || (I / 100) END,"
                               " 46000 + I / 1000 + CASE WHEN I % 2 = 0 THEN 0.5 ELSE 0 END FROM S;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        database.attach(host);
        query.setSqlText(QStringLiteral("SELECT ID, PESO, NOME, DATA, TRUNC(DATA) DIA FROM KORVA.PILHA"
                                        " WHERE ID <= :ATE ORDER BY ID"));
        query.paramByName(QStringLiteral("ATE")).setInteger(kRows);
        query.setForwardOnly(true);
    }
    void TearDown() override
    {
        query.close();
        database.detach();
        EXPECT_EQ(sqlite3_close(host), SQLITE_OK);
        qputenv("TMPDIR", oldTemp);
    }
    // The files of the temporary folder this process holds open: a spool's file may have no name
    // in the folder (Linux makes it unnamed), but the process holds it until it is let go.
    QStringList spoolFiles() const
    {
        QStringList files;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
            const QString target = QFile::symLinkTarget(fds.filePath(fd));
            if (target.startsWith(temp.path() + QLatin1Char('/')))
                files << target;
        }
        return files;
    }
    std::vector<QVariant> currentRow()
    {
        std::vector<QVariant> row;
        for (int i = 0; i < query.fieldCount(); ++i)
            row.push_back(query.field(i).value());
        return row;
    }

    QTemporaryDir temp;
    QByteArray oldTemp;
    sqlite3 *host = nullptr;
    Database database{QStringLiteral("Data_Base")};
    Query query;
};

TEST_F(SpooledRows, GiveTheRowsOfAWholeReadInOrderOneAtATime)
{
    // the same query read whole, outside a run
    std::vector<std::vector<QVariant>> whole;
    for (query.open(); !query.eof(); query.next())
        whole.push_back(currentRow());
    query.close();
    ASSERT_EQ(whole.size(), std::size_t(kRows));
    EXPECT_TRUE(spoolFiles().isEmpty());

    database.beginRun();
    query.open();
    EXPECT_EQ(database.busyStatements(), QStringList{}) << "stepped to its end and let go";
    EXPECT_EQ(spoolFiles().size(), 1);
    EXPECT_EQ(query.recordCount(), kRows);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first reading" : "after first()");
        int n = 0;
        for (; !query.eof(); query.next(), ++n) {
            ASSERT_LT(n, kRows);
            const std::vector<QVariant> row = currentRow();
            for (std::size_t c = 0; c < row.size(); ++c) {
                ASSERT_EQ(row[c].typeId(), whole[std::size_t(n)][c].typeId()) << "row " << n << " column " << c;
                ASSERT_EQ(row[c], whole[std::size_t(n)][c]) << "row " << n << " column " << c;
            }
            if (n > 0) {
                ASSERT_FALSE(query.value(n - 1, 0).isValid()) << "the row before is let go";
            }
        }
        EXPECT_EQ(n, kRows);
        EXPECT_EQ(database.busyStatements(), QStringList{});
        query.first();
    }
    // The first row, worked out by hand: ID 1, PESO 0.001, NOME "caixa 1 do lote 0", day 46000.
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("PESO")).asFloat(), 0.001);
    EXPECT_EQ(query.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("caixa 1 do lote 0"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("DATA")).asDateTime(), wallClock(QDate(2025, 12, 9)));
    // ID 2010: PESO 2.01, NOME null (a multiple of 5), 11/12/2025 at noon, its day at midnight.
    for (int i = 1; i < 2010; ++i)
        query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 2010);
    EXPECT_EQ(query.fieldByName(QStringLiteral("PESO")).asFloat(), 2.01);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("NOME")).isNull());
    EXPECT_EQ(query.fieldByName(QStringLiteral("DATA")).asDateTime(), wallClock(QDate(2025, 12, 11), QTime(12, 0)));
    EXPECT_EQ(query.fieldByName(QStringLiteral("DIA")).type(), FieldType::DateTime);
    EXPECT_EQ(query.fieldByName(QStringLiteral("DIA")).asDateTime(), wallClock(QDate(2025, 12, 11)));
    for (int i = 0; i < 3; ++i)
        query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 2013);  // a multiple of 3: NOME null
    EXPECT_TRUE(query.fieldByName(QStringLiteral("NOME")).isNull());
    EXPECT_EQ(query.fieldByName(QStringLiteral("PESO")).asFloat(), 2.013);
    for (int i = 0; i < 3; ++i)
        query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 2016);  // a multiple of 7 and of 3
    EXPECT_TRUE(query.fieldByName(QStringLiteral("PESO")).isNull());
    EXPECT_TRUE(query.fieldByName(QStringLiteral("NOME")).isNull());
    query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("caixa 2017 do lote 20"));

    query.close();
    EXPECT_TRUE(spoolFiles().isEmpty()) << "the spool goes with the close";
    database.endRun();
}

TEST_F(SpooledRows, CloseEarlyAndEmptyResults)
{
    database.beginRun();
    query.open();
    for (int i = 0; i < 10; ++i)
        query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 11);
    query.close();
    EXPECT_TRUE(spoolFiles().isEmpty());
    EXPECT_EQ(database.busyStatements(), QStringList{});
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    query.close();

    // a few rows stay in memory: no file at all
    query.paramByName(QStringLiteral("ATE")).setInteger(3);
    query.open();
    EXPECT_TRUE(spoolFiles().isEmpty());
    EXPECT_EQ(query.recordCount(), 3);
    int rows = 0;
    for (; !query.eof(); query.next())
        ++rows;
    EXPECT_EQ(rows, 3);
    query.close();

    query.paramByName(QStringLiteral("ATE")).setInteger(0);
    query.open();
    EXPECT_TRUE(query.eof());
    EXPECT_TRUE(query.isEmpty());
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_EQ(query.fieldCount(), 5);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("ID")).isNull());
    query.first();
    EXPECT_TRUE(query.eof());
    query.close();
    database.endRun();
}

// The host is inside a transaction of its own when the report runs: the module reads its uncommitted
// row, begins and ends nothing, and the host's rollback still takes the row away.
TEST_F(SpooledRows, LeaveTheHostsTransactionAsItWas)
{
    ASSERT_EQ(sqlite3_exec(host, "BEGIN; INSERT INTO KORVA__PILHA (ID) VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    database.beginRun();
    query.open();
    EXPECT_EQ(query.recordCount(), kRows + 1);
    query.next();
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("PESO")).isNull()) << "the host's row, read in its transaction";
    query.close();
    database.endRun();
    EXPECT_FALSE(sqlite3_get_autocommit(host)) << "the host's transaction is still open";
    ASSERT_EQ(sqlite3_exec(host, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    query.open();
    EXPECT_EQ(query.recordCount(), kRows);
}

}  // namespace
