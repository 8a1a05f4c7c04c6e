/*
 * Runs the query layer against a live PostgreSQL scratch database. The fixture loads three boxes
 * and opens a host connection; tests attach a Database to that connection, or to one of their own,
 * and send Oracle-style SQL through a Query. The two helpers name no database, so an attached or
 * configured Database has to exist before they are called. Both sides are checked: what a query
 * returns, and what the host session looks like when read directly, past the layer.
 */
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "pg_scratch_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace est03::db;
using est03::test::PgScratchDatabase;

namespace {

// Three boxes: weights whose binary sum is not 53.795, one box without chamber, code or date.
const char *const kFixture = R"(
    SET search_path = oracle, pg_catalog, public;
    CREATE TABLE korva.estoque (id integer, peso numeric(12,3), data_producao date, codigo varchar(10), camara integer);
    INSERT INTO korva.estoque VALUES
        (1, 17.930, '2026-12-01 10:00:00', '12', 1),
        (2, 17.930, '2026-12-03 23:59:00', '7', NULL),
        (3, 17.935, NULL, NULL, 2);
    CREATE FUNCTION korva.pkg_korva__get_empresa() RETURNS numeric LANGUAGE sql AS 'SELECT 7';
    RESET search_path;
)";

// Opens the statement and gives the first column of its first row. An empty result becomes a
// marker text, so it cannot be mistaken for a null, which comes back as an invalid variant.
QVariant firstValue(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params = {})
{
    Query query;
    query.setSqlText(sql);
    // Values go in after the text, because the parameter list is built from the text.
    for (const auto &[name, value] : params)
        query.paramByName(name).setValue(value);
    query.open();
    return query.eof() ? QVariant(QStringLiteral("<no row>")) : query.field(0).value();
}

QStringList column(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params = {})
{
    Query query;
    query.setSqlText(sql);
    for (const auto &[name, value] : params)
        query.paramByName(name).setValue(value);
    QStringList values;
    for (query.open(); !query.eof(); query.next())
        values << (query.field(0).isNull() ? QStringLiteral("<null>") : query.field(0).asString());
    return values;
}

// A Database declared inside a test is destroyed before these members are, so the scratch database
// outlives whatever was attached to it.
class PgBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        EST03_REQUIRE_PG();
        server = std::make_unique<PgScratchDatabase>();
        server->exec(kFixture);
        host = server->connect();
    }
    std::unique_ptr<PgScratchDatabase> server;
    PGconn *host = nullptr;
};

TEST_F(PgBackend, ValuesComeBackTypedAndExact)
{
    Database database(QStringLiteral("Data_Base"));
    database.attach(host);
    // An Oracle date carries no zone. Expected values are built in UTC, and QDateTime compares
    // instants, so a value returned in local time would fail on a machine that is not on UTC.
    const QDateTime dec1 = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    struct Case {
        const char *sql;
        QVariant expected;
    };
    // On 5 December box 1 is 4 days old and box 2 is 2. A window of 2.5 to 99999999999 therefore
    // holds only box 1, and its upper end does not fit a 32-bit integer; -1 to 3.9 holds only box
    // 2; 3 to 3 holds neither. Box 3 has no date, so its age is null and no window takes it. Its
    // null code joined to x gives x, while null joined to null stays null.
    const std::vector<Case> cases = {
        // 17.930 + 17.930 + 17.935, added as decimals.
        {"SELECT SUM(PESO) FROM KORVA.ESTOQUE", QVariant(53.795)},
        {"SELECT COUNT(*) FROM KORVA.ESTOQUE", QVariant(qint64(3))},
        {"SELECT DATA_PRODUCAO FROM KORVA.ESTOQUE WHERE ID = 1", QVariant(dec1)},
        // 5 December minus 3 December, whatever the time of day.
        {"SELECT TRUNC(TO_DATE('05/12/2026 08:00','DD/MM/YYYY HH24:MI')) - TRUNC(DATA_PRODUCAO) FROM KORVA.ESTOQUE "
         "WHERE ID = 2", QVariant(2.0)},
        // Ages on 5 December: 4 days (box 1), 2 days (box 2), none (box 3).
        {"SELECT COUNT(*) FROM KORVA.ESTOQUE WHERE (TRUNC(TO_DATE('05/12/2026 08:00','DD/MM/YYYY HH24:MI')) - "
         "TRUNC(DATA_PRODUCAO)) BETWEEN 2 AND 4", QVariant(qint64(2))},
        {"SELECT MIN(ID) FROM KORVA.ESTOQUE WHERE (TRUNC(TO_DATE('05/12/2026 08:00','DD/MM/YYYY HH24:MI')) - "
         "TRUNC(DATA_PRODUCAO)) BETWEEN 2.5 AND 99999999999", QVariant(qint64(1))},
        {"SELECT MIN(ID) FROM KORVA.ESTOQUE WHERE (TRUNC(TO_DATE('05/12/2026 08:00','DD/MM/YYYY HH24:MI')) - "
         "TRUNC(DATA_PRODUCAO)) BETWEEN -1 AND 3.9", QVariant(qint64(2))},
        {"SELECT COUNT(*) FROM KORVA.ESTOQUE WHERE (TRUNC(TO_DATE('05/12/2026 08:00','DD/MM/YYYY HH24:MI')) - "
         "TRUNC(DATA_PRODUCAO)) BETWEEN 3 AND 3", QVariant(qint64(0))},
        {"SELECT TRUNC(DATA_PRODUCAO) + 1 FROM KORVA.ESTOQUE WHERE ID = 1",
         QVariant(QDateTime(QDate(2026, 12, 2), QTime(0, 0), Qt::UTC))},
        {"SELECT CODIGO || 'x' FROM KORVA.ESTOQUE WHERE ID = 3", QVariant(QStringLiteral("x"))},
        {"SELECT CODIGO || CODIGO FROM KORVA.ESTOQUE WHERE ID = 3", QVariant()},
        {"SELECT '' FROM DUAL", QVariant()},
        {"SELECT 7/2 FROM DUAL", QVariant(3.5)},
        {"SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL", QVariant(qint64(7))},
        {"SELECT TO_CHAR(5,'09') FROM DUAL", QVariant(QStringLiteral(" 05"))},
        // TO_NUMBER of a number, of a text column, of a literal and of a weight; none of a null.
        {"SELECT TO_NUMBER(ID) + 1 FROM KORVA.ESTOQUE WHERE ID = 2", QVariant(qint64(3))},
        {"SELECT TO_NUMBER(CODIGO) * 2 FROM KORVA.ESTOQUE WHERE ID = 1", QVariant(qint64(24))},
        {"SELECT TO_NUMBER('12.5') FROM DUAL", QVariant(12.5)},
        {"SELECT TO_NUMBER(PESO) FROM KORVA.ESTOQUE WHERE ID = 3", QVariant(17.935)},
        {"SELECT TO_NUMBER(CODIGO) FROM KORVA.ESTOQUE WHERE ID = 3", QVariant()},
    };
    for (const Case &c : cases) {
        const QVariant value = firstValue(QString::fromUtf8(c.sql));
        EXPECT_EQ(value, c.expected) << c.sql << " gave " << value.toString().toStdString();
    }
    // Compares the total as text, digit by digit, where a small binary rounding error would show.
    EXPECT_EQ(firstValue(QStringLiteral("SELECT SUM(PESO) FROM KORVA.ESTOQUE")).toString(), QStringLiteral("53.795"));
    EXPECT_TRUE(database.busyStatements().isEmpty());
}

TEST_F(PgBackend, ParametersBindAsTheirTypes)
{
    Database database(QStringLiteral("Data_Base"));
    database.attach(host);
    // The same name stands twice and takes one value. With 12 the DECODE yields 12 and box 1
    // matches; with 0 it yields CODIGO itself, so the condition is CODIGO = CODIGO, true for boxes
    // 1 and 2 but not for the null code of box 3. The ORDER BY matters because lists are compared
    // in order.
    const QString byCode = QStringLiteral("SELECT ID FROM KORVA.ESTOQUE WHERE CODIGO = DECODE(:P, 0, CODIGO, :P) ORDER BY ID");
    struct Case {
        QString sql;
        std::vector<std::pair<QString, QVariant>> params;
        QStringList expected;
    };
    // The window from 1 to 2 December takes box 1, at 10:00 on the 1st, and leaves out box 2 on
    // the 3rd. 23:58 lies one minute before box 2's time, which the strict comparison still takes.
    const std::vector<Case> cases = {
        // A number against a text column, as Oracle compares them; 0 is every code (null is none).
        {byCode, {{"P", QVariant(12.0)}}, {"1"}},
        {byCode, {{"P", QVariant(0.0)}}, {"1", "2"}},
        {QStringLiteral("SELECT ID FROM KORVA.ESTOQUE WHERE DATA_PRODUCAO BETWEEN :A AND :B"),
         {{"A", QVariant(QDate(2026, 12, 1))}, {"B", QVariant(QDate(2026, 12, 2))}}, {"1"}},
        {QStringLiteral("SELECT ID FROM KORVA.ESTOQUE WHERE DATA_PRODUCAO > :A"),
         {{"A", QVariant(QDateTime(QDate(2026, 12, 3), QTime(23, 58), Qt::UTC))}}, {"2"}},
        // Text meets a number column: the server reads it as the column's type.
        {QStringLiteral("SELECT ID FROM KORVA.ESTOQUE WHERE ID = :T"), {{"T", QVariant(QStringLiteral("2"))}}, {"2"}},
        // Empty text is null, and null matches null in DECODE only.
        {QStringLiteral("SELECT ID FROM KORVA.ESTOQUE WHERE CODIGO = :T"), {{"T", QVariant(QString())}}, {}},
        {QStringLiteral("SELECT DECODE(:T, NULL, 'none', 'some') FROM DUAL"), {{"T", QVariant(QString())}}, {"none"}},
        {QStringLiteral("SELECT :T, :N FROM DUAL"), {{"T", QVariant(QStringLiteral("abc"))}, {"N", QVariant(2.5)}},
         {"abc"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(c.sql, c.params), c.expected) << c.sql.toStdString();
}

TEST_F(PgBackend, HostSessionIsLeftAsFound)
{
    // Unusual values, so that a setting reset to a default instead of restored shows up.
    PgScratchDatabase::run(host, "SET search_path = public; SET DateStyle = 'German, DMY'; SET extra_float_digits = 0");
    {
        Database database(QStringLiteral("Data_Base"));
        database.attach(host);
        // While attached, the schema oracle comes ahead of the host's own path, which is kept
        // after it.
        EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('search_path')"), "oracle, public");
        EXPECT_EQ(firstValue(QStringLiteral("SELECT TRUNC(2.7) FROM DUAL")), QVariant(qint64(2)));
        database.detach();
    }
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('search_path')"), "public");
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('DateStyle')"), "German, DMY");
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('extra_float_digits')"), "0");
    // Helper functions in the session's temporary schema must be gone after detach. A session
    // without such a schema gives 0 here too, because pg_my_temp_schema() is then 0 and no
    // namespace has that oid.
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                             "WHERE n.oid = pg_my_temp_schema()"), "0");
    // A second attach finds the session as the first did.
    Database again(QStringLiteral("Data_Base"));
    again.attach(host);
    // This time close() ends the attachment; the host's connection must stay usable, as it is
    // queried next.
    again.close();
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('search_path')"), "public");
}

TEST_F(PgBackend, BadConnectionsSayWhatIsWrong)
{
    PgScratchDatabase withoutOrafce(false, true);
    PgScratchDatabase withoutSchema(true, false);
    struct Case {
        PGconn *connection;
        const char *message;
    };
    const std::vector<Case> cases = {
        {withoutOrafce.connect(), "lacks the extension orafce"},
        {withoutSchema.connect(), "schema KORVA is missing"},
    };
    for (const Case &c : cases) {
        // Read before the attempt, so that a refused attach can be shown to change nothing.
        const std::string before = PgScratchDatabase::value(c.connection, "SELECT current_setting('search_path')");
        Database database(QStringLiteral("Data_Base"));
        try {
            database.attach(c.connection);
            ADD_FAILURE() << "attached: " << c.message;
        } catch (const DatabaseError &error) {
            EXPECT_NE(error.message().indexOf(QString::fromUtf8(c.message)), -1) << error.message().toStdString();
        }
        EXPECT_FALSE(database.connected());
        EXPECT_EQ(PgScratchDatabase::value(c.connection, "SELECT current_setting('search_path')"), before);
    }
    // A login of the module's own to a server that is not there.
    Database own(QStringLiteral("Data_Base"));
    // libpq takes a host that starts with a slash as a socket directory, so this fails without
    // touching the network. setParams stands outside the try block: the login is attempted only
    // when a query needs it.
    own.setParams({QStringLiteral("SERVER NAME=host=/nonexistent/est03 port=1 dbname=x connect_timeout=2")});
    try {
        Query query;
        query.setSqlText(QStringLiteral("SELECT 1 FROM DUAL"));
        query.open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot connect to the database server: ")))
            << error.message().toStdString();
    }
    EXPECT_FALSE(own.connected());
}

TEST_F(PgBackend, LostServerIsSaidSo)
{
    Database database(QStringLiteral("Data_Base"));
    database.attach(host);
    // The host's handle does not notice the end of its session until it is next used, so the
    // failure is expected in the query below.
    server->exec("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host)) + ")");
    try {
        firstValue(QStringLiteral("SELECT 1 FROM DUAL"));
        ADD_FAILURE() << "ran on a terminated session";
    } catch (const DatabaseError &error) {
        EXPECT_NE(error.message().indexOf(QStringLiteral("connection to the database server was lost")), -1)
            << error.message().toStdString();
        // libpq messages end in a line break and may span lines; this one has to be a single line.
        EXPECT_FALSE(error.message().contains(u'\n')) << error.message().toStdString();
    }
}

// A run reads one snapshot on a connection of its own with the host's settings, while the plant
// moves boxes on other connections.
TEST_F(PgBackend, RunReadsOneSnapshotOnItsOwnConnection)
{
    PgScratchDatabase::run(host, "SET TimeZone = 'America/Sao_Paulo'");
    Database database(QStringLiteral("Data_Base"));
    database.attach(host);
    const QString inChamber1 = QStringLiteral("SELECT COUNT(*) FROM KORVA.ESTOQUE WHERE CAMARA = 1");
    PGconn *plant = server->connect();

    database.beginRun();
    // A different backend process id proves that statements now go to a second server session.
    EXPECT_NE(firstValue(QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).toLongLong(), PQbackendPID(host));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT current_setting('TimeZone') FROM DUAL")).toString(),
              QStringLiteral("America/Sao_Paulo"));
    // Planned for reading whole results; the host's session keeps its own planning.
    EXPECT_EQ(firstValue(QStringLiteral("SELECT current_setting('cursor_tuple_fraction') || ' ' || current_setting('jit') "
                                        "|| ' ' || current_setting('work_mem') FROM DUAL"))
                  .toString(),
              QStringLiteral("1 off 64MB"));
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT current_setting('cursor_tuple_fraction')"), "0.1");
    EXPECT_EQ(firstValue(inChamber1), QVariant(qint64(1)));
    PgScratchDatabase::run(plant, "UPDATE korva.estoque SET camara = 1 WHERE id = 2");
    // Still one box, although two are committed by now: the run goes on reading its snapshot.
    EXPECT_EQ(firstValue(inChamber1), QVariant(qint64(1)));
    // The host's connection is free meanwhile.
    EXPECT_EQ(PgScratchDatabase::value(host, "SELECT count(*) FROM korva.estoque WHERE camara = 1"), "2");
    database.endRun();

    EXPECT_EQ(firstValue(inChamber1), QVariant(qint64(2)));
    database.beginRun();
    EXPECT_EQ(firstValue(inChamber1), QVariant(qint64(2)));
    database.endRun();
    // No transaction may be left open on the host's connection once the runs are over.
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_IDLE);
}

// SYSDATE is the server's clock, unless the session fixed a day, in the statements on the host's
// connection and in a run's own alike, whether the day came with the login or was set afterwards.
TEST_F(PgBackend, SysdateIsTheClockOrTheDayTheSessionFixed)
{
    const QString sysdate = QStringLiteral("SELECT SYSDATE FROM DUAL");
    const QDateTime fixed(QDate(2024, 3, 15), QTime(10, 0), Qt::UTC);
    {
        Database database(QStringLiteral("Data_Base"));
        database.attach(host);
        // The server's wall clock, in whatever zone the session has.
        const qint64 read = firstValue(sysdate).toDateTime().toSecsSinceEpoch();
        // The wall clock is read as if it were UTC, so it differs from true UTC by the zone's
        // offset: a session at UTC-3 gives about -10800 seconds. Offsets reach 14 hours, and 15
        // leaves room for the time the query takes.
        EXPECT_LE(std::abs(read - QDateTime::currentSecsSinceEpoch()), 15 * 3600);
        PgScratchDatabase::run(host, "SET korva.fixed_date = '2024-03-15 10:00:00'");
        EXPECT_EQ(firstValue(sysdate), QVariant(fixed));
        // The run's connection is a separate session and must be given the fixed day from the
        // host.
        database.beginRun();
        EXPECT_EQ(firstValue(sysdate), QVariant(fixed)) << "the run's own connection";
        database.endRun();
        database.detach();
    }
    // Given with the login (PGOPTIONS, or options= in the connection string).
    PGconn *fixedAtLogin = PQconnectdb((server->conninfo() + " options='-c korva.fixed_date=2024-03-15T10:00:00'").c_str());
    ASSERT_EQ(PQstatus(fixedAtLogin), CONNECTION_OK) << PQerrorMessage(fixedAtLogin);
    {
        Database database(QStringLiteral("Data_Base"));
        database.attach(fixedAtLogin);
        EXPECT_EQ(firstValue(sysdate), QVariant(fixed));
        database.beginRun();
        // 15 March 10:00 is cut to midnight and one day is taken off, which gives 14 March 00:00.
        EXPECT_EQ(firstValue(QStringLiteral("SELECT TRUNC(SYSDATE) - 1 FROM DUAL")),
                  QVariant(QDateTime(QDate(2024, 3, 14), QTime(0, 0), Qt::UTC)));
        database.endRun();
        database.close();
    }
    // Opened by this test, so finished by it, and only after the Database has let go of it.
    PQfinish(fixedAtLogin);
}

}  // namespace
