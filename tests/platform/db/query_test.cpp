/*
 * Tests the query layer on SQLite in memory. SetUp opens a host handle, creates one table and
 * attaches the module's Database to the handle; the queries of a test then run through that
 * Database. The fixture's own helpers go straight to the handle, so data can be planted and stored
 * values inspected without the layer under test. A query goes from text to parameters to open,
 * rows and close, and the tests follow that path. TearDown relies on all of it having been undone,
 * since the handle closes only if no statement is left on it.
 */
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/date_time.h"
#include "platform/db/query.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace est03::db;

namespace {

// A host connection with the module's connection attached to it.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &host), SQLITE_OK);
        // D and DT carry the declared types that mark a column as a date. V has none, so SQLite
        // applies no affinity and keeps a bound value in the storage class it arrived in.
        exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, F REAL, S TEXT, D DATE, DT DATETIME, B BLOB, V)");
        database.attach(host);
    }
    void TearDown() override
    {
        // Has to come before the close: sqlite3_close refuses with SQLITE_BUSY while a prepared
        // statement on the handle is not finalized.
        database.detach();
        EXPECT_EQ(sqlite3_close(host), SQLITE_OK);  // nothing of ours is left on the handle
    }
    void exec(const char *sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(host, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }
    // One value straight from the host handle, with its storage class.
    QString hostValue(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(host, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        QString result = QStringLiteral("<no row>");
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            // Indexed by SQLite's type codes, which run from 1 for integer to 5 for null; slot 0
            // is a filler.
            static const char *classes[] = {"", "integer", "real", "text", "blob", "null"};
            // A null comes out as null:NULL, so it differs from a text that reads NULL, which
            // gives text:NULL.
            result = QStringLiteral("%1:%2").arg(QString::fromUtf8(classes[sqlite3_column_type(statement, 0)]),
                                                 QString::fromUtf8(text ? text : "NULL"));
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3 *host = nullptr;
    // A Query created without a database name runs on this one.
    Database database{QStringLiteral("Data_Base")};
};

TEST_F(QueryTest, ParameterListFollowsTheTextAndKeepsValuesOfSurvivingNames)
{
    Query q(QStringLiteral("data_base"));
    q.setSql({QStringLiteral("SELECT * FROM T WHERE ID = :A"), QStringLiteral("AND F = :B AND S = :a")});
    // Names are matched without regard to case, so :A and :a are one parameter, listed under its
    // first spelling.
    ASSERT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.param(0).name(), QStringLiteral("A"));
    EXPECT_EQ(q.param(1).name(), QStringLiteral("B"));
    q.paramByName(QStringLiteral("a")).setInteger(7);
    q.paramByName(QStringLiteral("B")).setFloat(2.5);

    // B survives under its new spelling with its value; C is new and has none; A is gone.
    q.setSqlText(QStringLiteral("SELECT * FROM T WHERE F = :b AND S = :C"));
    ASSERT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.param(0).name(), QStringLiteral("b"));
    EXPECT_EQ(q.param(0).type(), ParamType::Float);
    EXPECT_EQ(q.param(0).value(), QVariant(2.5));
    EXPECT_EQ(q.param(1).name(), QStringLiteral("C"));
    EXPECT_FALSE(q.param(1).isBound());
    // findParam answers an unknown name with a null pointer, paramByName with an exception.
    EXPECT_EQ(q.findParam(QStringLiteral("A")), nullptr);
    EXPECT_THROW(q.paramByName(QStringLiteral("A")), DatabaseError);

    // A name that was dropped comes back without its old value.
    q.setSqlText(QStringLiteral("SELECT * FROM T WHERE ID = :A AND F = :B"));
    EXPECT_FALSE(q.paramByName(QStringLiteral("A")).isBound());
    EXPECT_EQ(q.paramByName(QStringLiteral("B")).value(), QVariant(2.5));

    // Built line by line, as the database routines do; clearing drops every value.
    q.clearSql();
    EXPECT_EQ(q.paramCount(), 0);
    q.addLine(QStringLiteral("SELECT * FROM T WHERE F = :B"));
    q.addLine(QStringLiteral("AND ID = :ID"));
    EXPECT_EQ(q.sql(), QStringList({QStringLiteral("SELECT * FROM T WHERE F = :B"), QStringLiteral("AND ID = :ID")}));
    EXPECT_EQ(q.sqlText(), QStringLiteral("SELECT * FROM T WHERE F = :B\nAND ID = :ID"));
    ASSERT_EQ(q.paramCount(), 2);
    // B had 2.5 before clearSql, so an unbound B shows that clearing forgets values which a plain
    // change of text would have kept.
    EXPECT_FALSE(q.param(0).isBound());
}

TEST_F(QueryTest, SwitchedOffClauseNeedsNoValueAndKeepsItsColons)
{
    Query q;
    q.setSqlText(QStringLiteral("SELECT ID, ':' AS C1, '::' AS C2 FROM T WHERE ID = :P_ID\n"
                                " /*P_S(R) AND S = ::P_S P_S(R)*/"));
    // The colons inside the comment and inside the two literals must not be taken for parameters,
    // which leaves P_ID alone. If P_S were counted, open would fail for want of a value.
    ASSERT_EQ(q.paramCount(), 1);
    exec("INSERT INTO T (ID) VALUES (3)");
    q.paramByName(QStringLiteral("P_ID")).setInteger(3);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("C1")).asString(), QStringLiteral(":"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("C2")).asString(), QStringLiteral("::"));

    // Outside literals a doubled colon reaches the database as one.
    q.setSqlText(QStringLiteral("SELECT 1 AS \"A::B\", ID FROM T WHERE ID = 3 -- ::"));
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({QStringLiteral("A::B"), QStringLiteral("ID")}));
}

struct BindCase {
    const char *name;
    std::function<void(Param &)> bind;
    const char *stored;  // storage class and value as the host sees them
};

TEST_F(QueryTest, EachParameterTypeIsStoredAsTheDatabaseExpects)
{
    // Dates are stored as days since 30 December 1899. 1 January 2024 is 45292, and 15 March is 74
    // days later, so 45366; 18:00 adds three quarters of a day, giving 45366.75. 1 January 1900 is
    // day 2. The integer is too large for 32 bits, and the text has letters outside ASCII, which
    // depend on the encoding.
    const BindCase cases[] = {
        {"float", [](Param &p) { p.setFloat(2.5); }, "real:2.5"},
        {"integer", [](Param &p) { p.setInteger(-9000000000LL); }, "integer:-9000000000"},
        {"text", [](Param &p) { p.setText(QStringLiteral("ação")); }, "text:ação"},
        {"empty text", [](Param &p) { p.setText(QString()); }, "null:NULL"},
        {"date", [](Param &p) { p.setDate(QDate(2024, 3, 15)); }, "real:45366.0"},
        {"date-time", [](Param &p) { p.setDateTime(QDateTime(QDate(2024, 3, 15), QTime(18, 0))); }, "real:45366.75"},
        {"cleared", [](Param &p) { p.setInteger(1); p.clear(); }, "null:NULL"},
        {"variant int", [](Param &p) { p.setValue(QVariant(int(12))); }, "integer:12"},
        {"variant double", [](Param &p) { p.setValue(QVariant(0.125)); }, "real:0.125"},
        {"variant string", [](Param &p) { p.setValue(QVariant(QStringLiteral("x"))); }, "text:x"},
        {"variant date", [](Param &p) { p.setValue(QVariant(QDate(1900, 1, 1))); }, "real:2.0"},
        {"variant null", [](Param &p) { p.setValue(QVariant()); }, "null:NULL"},
    };
    Query insert;
    // One query serves all the cases: the text stays and only the values change between runs, so
    // each run has to take the new values and not those of the row before.
    insert.setSqlText(QStringLiteral("INSERT INTO T (ID, V) VALUES (:ID, :V)"));
    int id = 0;
    for (const BindCase &c : cases) {
        ++id;
        insert.paramByName(QStringLiteral("ID")).setInteger(id);
        c.bind(insert.paramByName(QStringLiteral("V")));
        insert.execSql();
        const QByteArray sql = QStringLiteral("SELECT V FROM T WHERE ID = %1").arg(id).toUtf8();
        EXPECT_EQ(hostValue(sql.constData()), QString::fromUtf8(c.stored)) << c.name;
    }
}

TEST_F(QueryTest, FieldsComeBackTyped)
{
    exec("INSERT INTO T VALUES (1, 2.5, 'ação', 45366.75, 45366, x'0102', NULL)");
    exec("INSERT INTO T VALUES (2, NULL, '', NULL, NULL, NULL, NULL)");
    Query q;
    q.setSqlText(QStringLiteral("SELECT ID, F, S, D, DT, B, F * 2 AS Twice FROM T ORDER BY ID"));
    q.open();
    ASSERT_EQ(q.fieldCount(), 7);
    EXPECT_EQ(q.fieldNames(), QStringList({"ID", "F", "S", "D", "DT", "B", "Twice"}));

    EXPECT_EQ(q.field(0).type(), FieldType::Integer);
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_EQ(q.field(1).type(), FieldType::Float);
    EXPECT_DOUBLE_EQ(q.field(1).asFloat(), 2.5);
    EXPECT_EQ(q.field(2).type(), FieldType::Text);
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("ação"));
    EXPECT_EQ(q.field(3).type(), FieldType::DateTime);
    // The type comes from the column's declaration, as the stored value is only the number
    // 45366.75.
    EXPECT_EQ(q.field(3).asDateTime(), wallClock(QDate(2024, 3, 15), QTime(18, 0)));
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("15/03/2024 18:00:00"));
    EXPECT_DOUBLE_EQ(q.field(3).asFloat(), 45366.75);
    // A whole number in a date column is a date all the same, shown without a time.
    EXPECT_EQ(q.field(4).value(), QVariant(wallClock(QDate(2024, 3, 15), QTime(0, 0))));
    EXPECT_EQ(q.field(4).asString(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(q.field(5).type(), FieldType::Blob);
    EXPECT_EQ(q.field(5).asBlob(), QByteArray("\x01\x02", 2));
    // F * 2 is an expression without a declared type, and its name is found although the case
    // differs.
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("TWICE")).asFloat(), 5.0);

    q.next();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 2);
    // The type belongs to the value and not to the column: F was Float in the first row and is
    // Null in this one. Reading a null does not throw but gives an empty string, zero or an
    // invalid date.
    for (int i = 1; i < q.fieldCount(); ++i) {
        // Empty text is null, as in the database the module was written for.
        EXPECT_TRUE(q.field(i).isNull()) << i;
        EXPECT_EQ(q.field(i).type(), FieldType::Null) << i;
        EXPECT_FALSE(q.field(i).value().isValid()) << i;
        EXPECT_EQ(q.field(i).asString(), QString()) << i;
        EXPECT_EQ(q.field(i).asInteger(), 0) << i;
        EXPECT_FALSE(q.field(i).asDateTime().isValid()) << i;
    }
}

// Dates are stored as day numbers, so without a declared type the layer must tell by other means
// which results are dates and which are plain numbers.
TEST_F(QueryTest, DatesComputedInTheQueryComeBackAsDates)
{
    exec("INSERT INTO T (ID, D, DT) VALUES (1, 45366.75, 45300), (2, 45000.5, NULL)");
    Query q;
    // Computed in a derived table, then grouped and sorted: SQLite declares no type for them.
    q.setSqlText(QStringLiteral(
        "SELECT X.NEXT_DAY, MAX(X.D) AS LATEST, X.N, COUNT(*) AS C, :ECHO AS ECHO, :NUM AS NUM,\n"
        "       MAX(X.AGE) AS AGE, CASE WHEN X.N = 1 THEN X.DT ELSE NULL END AS PICK\n"
        "  FROM (SELECT D + 1 AS NEXT_DAY, D, ID AS N, D - DT AS AGE, DT FROM T) X\n"
        " GROUP BY X.NEXT_DAY, X.N, X.DT ORDER BY X.N DESC"));
    q.paramByName(QStringLiteral("ECHO")).setDate(QDate(2024, 1, 1));
    // 45292 is also the day number of 1 January 2024. Bound as an integer it must stay a number,
    // while ECHO, bound as a date, must come back as one.
    q.paramByName(QStringLiteral("NUM")).setInteger(45292);
    q.open();
    // Each row of T forms its own group, and N sorts downwards, so the row with ID 2 comes first.
    ASSERT_EQ(q.recordCount(), 2);
    // 45000 is 2023-01-01 (45292 - 365 = 44927) plus 73 days: 2023-03-15.
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 2);
    // 45000.5 + 1 is 45001.5: one day on from 15 March 2023, at noon.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NEXT_DAY")).value(), QVariant(wallClock(QDate(2023, 3, 16), QTime(12, 0))));
    EXPECT_EQ(q.fieldByName(QStringLiteral("LATEST")).value(), QVariant(wallClock(QDate(2023, 3, 15), QTime(12, 0))));
    EXPECT_EQ(q.fieldByName(QStringLiteral("C")).type(), FieldType::Integer);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ECHO")).value(), QVariant(wallClock(QDate(2024, 1, 1), QTime(0, 0))));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NUM")).value(), QVariant(qint64(45292)));
    // The CASE gives null for N = 2, yet the same column must still read as a date in the next
    // row.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("PICK")).isNull());
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NEXT_DAY")).asString(), QStringLiteral("16/03/2024 18:00:00"));
    // A date minus a date is a number of days.
    EXPECT_EQ(q.fieldByName(QStringLiteral("AGE")).type(), FieldType::Float);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("AGE")).asFloat(), 66.75);
    // 45300 is 8 days after 45292, hence 9 January 2024.
    EXPECT_EQ(q.fieldByName(QStringLiteral("PICK")).asDateTime(), wallClock(QDate(2024, 1, 9), QTime(0, 0)));

    // The same text with the echo parameter bound as a number gives a number there.
    q.close();
    q.paramByName(QStringLiteral("ECHO")).setInteger(7);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ECHO")).value(), QVariant(qint64(7)));
    // The statement was not prepared again, so the column's type must follow the present binding
    // and cannot be fixed at preparation.
    EXPECT_EQ(q.prepareCount(), 1);
}

// A parameter selected as it stands names its column after itself; aliases and other expressions
// keep their own names.
TEST_F(QueryTest, BareParametersNameTheirColumns)
{
    Query q(QStringLiteral("Data_Base"));
    // Upper and lower case are mixed: a column keeps the spelling of its parameter, while the
    // lookups below ignore case. The fixture creates no table DUAL, so the layer has to make it
    // available.
    q.setSql({QStringLiteral("SELECT :P_LINHA, :p_data_inicial, :P_CAMARA CAMARA, 7 FROM DUAL")});
    q.paramByName(QStringLiteral("P_LINHA")).setInteger(3);
    q.paramByName(QStringLiteral("P_DATA_INICIAL")).setDate(QDate(2024, 3, 15));
    q.paramByName(QStringLiteral("P_CAMARA")).setInteger(11);
    q.open();
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i)
        names << q.field(i).name();
    EXPECT_EQ(names, (QStringList{"P_LINHA", "p_data_inicial", "CAMARA", "7"}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("P_LINHA")).asInteger(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("P_DATA_INICIAL")).asDateTime().date(), QDate(2024, 3, 15));
}

TEST_F(QueryTest, ConversionsBetweenFieldTypes)
{
    struct Case {
        const char *expression;
        qint64 integer;
        const char *text;
    };
    // 0.1 + 0.2 is 0.30000000000000004 in binary and shortens to 0.3. 9007199254740993 is 2 to the
    // power 53 plus 1, which a double cannot hold: passed through one, the integer or its text
    // would end in 2.
    const Case cases[] = {
        {"2.9", 2, "2.9"},     // truncated toward zero
        {"-2.9", -2, "-2.9"},
        {"0.1 + 0.2", 0, "0.3"},  // fifteen significant digits, as the numbers are shown
        {"1234567.0", 1234567, "1234567"},
        {"'42'", 42, "42"},
        {"9007199254740993", 9007199254740993LL, "9007199254740993"},
        {"'9007199254740993'", 9007199254740993LL, "9007199254740993"},
    };
    // A default-constructed QLocale is the current default. The setting is shared by the whole
    // process, so it is kept here and put back at the end for the tests that follow.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    Query q;
    for (const Case &c : cases) {
        q.setSqlText(QStringLiteral("SELECT %1 AS V").arg(QString::fromUtf8(c.expression)));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), c.integer) << c.expression;
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(c.text)) << c.expression;
    }
    // Text that is no number is reported, not read as zero.
    q.setSqlText(QStringLiteral("SELECT 'abc' AS V"));
    q.open();
    EXPECT_THROW(q.field(0).asInteger(), DatabaseError);
    // Numbers cross the layer in the C locale, whatever the user's: a column reads as TO_CHAR writes
    // it, and "1.234" is one and a bit, never a thousand and something.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    q.setSqlText(QStringLiteral("SELECT 1234.5 AS V, TO_CHAR(1.5) AS T, 1.5 AS N, '1.234' AS P, '1.5' AS H, '12,5' AS W"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("1234.5"));
    EXPECT_EQ(q.field(0).displayText(), QStringLiteral("1234.5"));
    EXPECT_EQ(q.field(1).asString(), q.field(2).asString());
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(q.field(3).asFloat(), 1.234);
    EXPECT_DOUBLE_EQ(q.field(4).asFloat(), 1.5);
    // The comma is the decimal sign of the locale set above, and still the text is refused.
    EXPECT_THROW(q.field(5).asFloat(), DatabaseError);
    QLocale::setDefault(previous);
}

// The module's SQL names SUBSTR; SQLite's complaint about it does too.
TEST_F(QueryTest, ErrorsNameTheBuiltInsAsTheSqlDoes)
{
    Query q;
    q.setSqlText(QStringLiteral("SELECT SUBSTR('abc') FROM DUAL"));
    try {
        q.open();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("wrong number of arguments to function SUBSTR()"));
    }
}

TEST_F(QueryTest, NavigationKeepsFetchedRows)
{
    exec("INSERT INTO T (ID, S) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    Query q;
    q.setSqlText(QStringLiteral("SELECT ID, S FROM T WHERE ID >= :FROM_ID ORDER BY ID"));
    q.paramByName(QStringLiteral("FROM_ID")).setInteger(1);
    q.open();
    // A reference to the field object, not to a value. It shows the row the query stands on and
    // has to stay valid through next, first, close and a new open.
    Field &s = q.fieldByName(QStringLiteral("s"));
    EXPECT_TRUE(q.active());
    EXPECT_FALSE(q.isEmpty());
    EXPECT_EQ(s.asString(), QStringLiteral("a"));
    q.next();
    EXPECT_EQ(q.recordNo(), 1);
    EXPECT_EQ(q.recordCount(), 3);  // reads the rest without moving
    EXPECT_EQ(q.recordNo(), 1);
    EXPECT_EQ(s.asString(), QStringLiteral("b"));
    q.next();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(s.asString(), QStringLiteral("c"));
    q.next();  // past the end: eof, still on the last row
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordNo(), 2);
    EXPECT_EQ(s.asString(), QStringLiteral("c"));
    q.first();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recordNo(), 0);
    EXPECT_EQ(s.asString(), QStringLiteral("a"));

    // A field found before survives reopening the same statement.
    q.close();
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.fieldCount(), 0);
    q.paramByName(QStringLiteral("FROM_ID")).setInteger(3);
    q.open();
    EXPECT_EQ(s.asString(), QStringLiteral("c"));
    EXPECT_EQ(q.recordCount(), 1);

    q.close();
    q.paramByName(QStringLiteral("FROM_ID")).setInteger(4);
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(s.isNull());
}

// Thousands of rows, with runs of equal texts and dates and a column that alternates between the
// number 5 and the text '5': every row reads back with its own value and type, in order, after a
// rewind, and again after the query reopens with other columns.
TEST_F(QueryTest, ManyRowsReadBackWithTheirOwnValues)
{
    // Row 5000, for example, holds F = 2500, S = g50, D = 45000 + 714 and V as text: integer
    // division drops the remainder, and 5000 is even and no multiple of 3.
    exec("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000) "
         "INSERT INTO T (ID, F, S, D, V) SELECT I, CASE WHEN I % 3 = 0 THEN NULL ELSE I * 0.5 END, "
         "'g' || (I / 100), 45000 + I / 7, CASE WHEN I % 2 = 1 THEN 5 ELSE '5' END FROM N");
    Query q;
    q.setSqlText(QStringLiteral("SELECT ID, F, S, D, V FROM T ORDER BY ID"));
    q.open();
    ASSERT_EQ(q.recordCount(), 10000);
    auto checkRow = [&](int id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), id);
        const Field &f = q.fieldByName(QStringLiteral("F"));
        if (id % 3 == 0) {
            EXPECT_TRUE(f.isNull());
        } else {
            EXPECT_EQ(f.type(), FieldType::Float);
            EXPECT_EQ(f.asFloat(), id * 0.5);
        }
        EXPECT_EQ(q.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("g%1").arg(id / 100));
        // 45000 days after 30/12/1899 is 15/03/2023.
        EXPECT_EQ(q.fieldByName(QStringLiteral("D")).asDateTime().date(), QDate(2023, 3, 15).addDays(id / 7));
        const Field &v = q.fieldByName(QStringLiteral("V"));
        EXPECT_EQ(v.type(), id % 2 == 1 ? FieldType::Integer : FieldType::Text);
        EXPECT_EQ(v.asString(), QStringLiteral("5"));
    };
    // recordNo counts from 0 and the ids from 1, so row and id differ by one.
    for (q.first(); !q.eof(); q.next())
        checkRow(int(q.recordNo()) + 1);
    q.first();
    checkRow(1);
    for (int k = 0; k < 4999; ++k)
        q.next();
    checkRow(5000);

    q.close();
    // S now stands first and ID second, so a column position remembered from the earlier text
    // would read the wrong value.
    q.setSqlText(QStringLiteral("SELECT S, ID FROM T WHERE ID > 9990 ORDER BY ID"));
    q.open();
    EXPECT_EQ(q.recordCount(), 10);
    for (int id = 9991; !q.eof(); q.next(), ++id) {
        EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), id);
        EXPECT_EQ(q.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("g%1").arg(id / 100));
    }
}

TEST_F(QueryTest, OpenRunsItsHooksAndAnOpenQueryStaysAsItIs)
{
    exec("INSERT INTO T (ID) VALUES (1), (2)");
    Query q;
    q.setSqlText(QStringLiteral("SELECT ID FROM T WHERE ID = :ID"));
    int before = 0;
    int after = 0;
    // The hook replaces the text of the query being opened. ID keeps its value of 2 because the
    // name survives in the new text, and X gets its value here, before the statement needs it.
    q.beforeOpen = [&](Query &self) {
        ++before;
        // What the preparation handlers do: rewrite the text and bind just before it runs.
        self.setSqlText(QStringLiteral("SELECT ID FROM T WHERE ID = :ID AND :X = 1"));
        self.paramByName(QStringLiteral("X")).setInteger(1);
    };
    q.afterOpen = [&](Query &self) {
        ++after;
        EXPECT_TRUE(self.active());
    };
    q.paramByName(QStringLiteral("ID")).setInteger(2);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // The query is already open, so this does nothing: neither hook runs again.
    q.open();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(QueryTest, UnchangedTextReusesItsPreparedStatement)
{
    exec("INSERT INTO T (ID, F) VALUES (1, 10), (2, 20)");
    Query q;
    const QString byId = QStringLiteral("SELECT F FROM T WHERE ID = :ID");
    const QString all = QStringLiteral("SELECT SUM(F) AS F FROM T");
    q.setSqlText(byId);
    // 1 comes twice with 2 between, so a reused statement that kept an old binding or row would
    // give a wrong F.
    for (int id : {1, 2, 1}) {
        q.close();
        q.setSqlText(byId);  // as a preparation handler does before every opening
        q.paramByName(QStringLiteral("ID")).setInteger(id);
        q.open();
        EXPECT_DOUBLE_EQ(q.field(0).asFloat(), id * 10.0);
    }
    EXPECT_EQ(q.prepareCount(), 1);
    q.setSqlText(all);
    // The query was still open on the old text. An open query ignores open(), so getting 30 shows
    // that a change of text closes it first.
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asFloat(), 30.0);
    EXPECT_EQ(q.prepareCount(), 2);
    // Back to the first text: its statement is still there.
    q.setSqlText(byId);
    q.paramByName(QStringLiteral("ID")).setInteger(2);
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asFloat(), 20.0);
    // Still 2: both statements are kept, each under its own text.
    EXPECT_EQ(q.prepareCount(), 2);
}

TEST_F(QueryTest, SeveralStatementsRunInOrderAndTheLastGivesTheRows)
{
    Query q;
    // The second statement needs the table the first creates, so each is prepared when its turn comes.
    q.setSqlText(QStringLiteral("CREATE TABLE A (X INTEGER); INSERT INTO A VALUES (:V);\n"
                                "INSERT INTO A VALUES (:V + 1); -- done\n"));
    q.paramByName(QStringLiteral("V")).setInteger(5);
    q.execSql();
    EXPECT_EQ(hostValue("SELECT GROUP_CONCAT(X) FROM A"), QStringLiteral("text:5,6"));

    q.setSqlText(QStringLiteral("INSERT INTO A VALUES (:V); SELECT X FROM A ORDER BY X"));
    q.paramByName(QStringLiteral("V")).setInteger(7);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    q.close();
    q.paramByName(QStringLiteral("V")).setInteger(8);
    q.open();  // reused, and the insert runs again
    // 5, 6, 7 and now 8: the INSERT in front of the SELECT is part of each opening.
    EXPECT_EQ(q.recordCount(), 4);
    // Three statements from the first text and two from the second; the trailing comment is no
    // statement, and reopening prepares nothing.
    EXPECT_EQ(q.prepareCount(), 3 + 2);
}

TEST_F(QueryTest, ErrorsCarryTheDatabaseMessage)
{
    exec("INSERT INTO T (ID) VALUES (1)");
    Query q;

    q.setSqlText(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    try {
        q.open();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("no such table: NO_SUCH_TABLE"));
        EXPECT_EQ(e.code() & 0xff, SQLITE_ERROR);
        EXPECT_STREQ(e.what(), "no such table: NO_SUCH_TABLE");
    }
    EXPECT_FALSE(q.active());

    q.setSqlText(QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
    q.paramByName(QStringLiteral("ID")).setInteger(1);
    try {
        q.execSql();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("UNIQUE constraint failed: T.ID"));
        // SQLite may give an extended code with details in the higher bits, and the low byte is
        // the basic code. A primary key violation, 1555, comes down to 19, which is
        // SQLITE_CONSTRAINT.
        EXPECT_EQ(e.code() & 0xff, SQLITE_CONSTRAINT);
    }

    // A failure while rows are read: the first row comes, the second fails. Opening reads every
    // row, so the opening fails and leaves the query closed; read incrementally, the row fails.
    sqlite3_create_function(
        host, "FAIL_ON_TWO", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context *context, int, sqlite3_value **args) {
            // A lambda without captures converts to the C function pointer that SQLite wants, so
            // it can use no local variables of the test.
            if (sqlite3_value_int(args[0]) == 2)
                sqlite3_result_error(context, "row 2 refused", -1);
            else
                sqlite3_result_int(context, sqlite3_value_int(args[0]));
        },
        nullptr, nullptr);
    exec("INSERT INTO T (ID) VALUES (2)");
    q.setSqlText(QStringLiteral("SELECT FAIL_ON_TWO(ID) AS A FROM T ORDER BY ID"));
    try {
        q.open();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("row 2 refused"));
    }
    EXPECT_FALSE(q.active());
    // Now open stops after the first row, and the error waits until next() asks for the second.
    q.setIncremental(true);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    try {
        q.next();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("row 2 refused"));
    }
    q.close();
    q.setIncremental(false);

    // The query layer's own complaints name what is missing.
    q.setSqlText(QStringLiteral("SELECT * FROM T WHERE ID = :ID OR ID = :OTHER"));
    // The text in between had no :ID, so the earlier value is gone and has to be given anew.
    q.paramByName(QStringLiteral("ID")).setInteger(1);
    try {
        q.open();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No value for parameter 'OTHER'"));
    }
    q.paramByName(QStringLiteral("OTHER")).clear();  // cleared is null, which is a value
    // ID = 1 OR ID = NULL is true only for row 1, so one of the two rows comes back.
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    try {
        q.fieldByName(QStringLiteral("NOPE"));
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'NOPE' not found"));
    }
    EXPECT_THROW(q.field(99), DatabaseError);
    EXPECT_THROW(q.param(5), DatabaseError);

    // A comment alone holds no statement, and running nothing is an error rather than a silent
    // success.
    q.setSqlText(QStringLiteral("  -- nothing\n"));
    EXPECT_THROW(q.execSql(), DatabaseError);

    // An unknown database name is accepted by the constructor and by setSqlText; the error comes
    // with open.
    Query elsewhere(QStringLiteral("Other_Base"));
    elsewhere.setSqlText(QStringLiteral("SELECT 1"));
    try {
        elsewhere.open();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown database: 'Other_Base'"));
    }
}

}  // namespace
