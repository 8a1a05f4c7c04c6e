/*
 * Runs Oracle expressions through an in-memory SQLite database and compares each outcome, kind and
 * value alike, with a table of expected results. An expression is wrapped in a SELECT, passed
 * through rewriteOracleSql, then prepared and stepped on a connection prepared by
 * installOracleFunctions. Failures of rewriting, preparing or stepping all become an error value
 * holding the message, so a table can list Oracle errors beside ordinary results. The fixture
 * opens a new connection for every test, so the function and the table that two tests add for
 * themselves do not reach the others.
 */
#include "platform/db/database_error.h"
#include "platform/db/oracle_dialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

using est03::db::DatabaseError;
using est03::db::installOracleFunctions;
using est03::db::rewriteOracleSql;

namespace {

// What one expression gives: its storage class and value, or the error text.
struct Value {
    // The default makes an empty initializer the null value, which null() relies on. The kind
    // decides which of the fields below counts; the rest keep their zero values.
    enum Kind { Null, Integer, Real, Text, Error } kind = Null;
    long long integer = 0;
    double real = 0;
    // Holds the characters of a Text result and also the message of an Error, so only the kind
    // tells the two apart.
    std::string text;
};

Value null() { return {}; }
// The initializers are positional, here and in the helpers below: kind, integer, real, text.
// Reordering the fields of Value would break them.
Value integer(long long v) { return {Value::Integer, v, 0, {}}; }
Value real(double v) { return {Value::Real, 0, v, {}}; }
// The characters are copied into the std::string, so a caller may pass c_str() of a temporary
// string, as the cases with long runs of zeros do. The pointer must not be null.
Value text(const char *v) { return {Value::Text, 0, 0, v}; }
Value error(const char *v) { return {Value::Error, 0, 0, v}; }

// Used for failure messages only. std::to_string prints a real with six decimals, so two reals
// that same() tells apart can still look equal in the output.
std::string describe(const Value &v)
{
    switch (v.kind) {
    case Value::Null: return "null";
    case Value::Integer: return "integer " + std::to_string(v.integer);
    case Value::Real: return "real " + std::to_string(v.real);
    case Value::Text: return "text '" + v.text + "'";
    case Value::Error: return "error '" + v.text + "'";
    }
    // Reached only if kind holds a number outside the enum; it gives every path a return value.
    return {};
}

// Kinds are compared before values, so integer 5 and real 5.0 differ. The tables therefore pin the
// storage class SQLite reports as well as the number.
bool same(const Value &a, const Value &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Value::Null: return true;
    case Value::Integer: return a.integer == b.integer;
    // Dates are day counts, so fractions such as 50829/86400 carry rounding error. A tolerance of
    // 1e-9 days is about 0.00009 seconds, far below the one second (about 0.0000116 days) that the
    // date cases must tell apart.
    case Value::Real: return std::fabs(a.real - b.real) < 1e-9;
    // Covers Text and Error: both must match character for character, so a changed error message
    // fails its case.
    default: return a.text == b.text;
    }
}

struct Case {
    // May contain %D, which evaluate() replaces with the sample date and time. The pointer is not
    // owned; the tables use string literals.
    const char *expression;
    Value expected;
};

// 2024-03-05 14:07:09: 2024-01-01 is day 45292, March 5th 64 days later, 14:07:09 is 50829 seconds.
constexpr const char *kTuesday = "(45356 + 50829/86400.0)";

// GoogleTest builds a new fixture object for each test, so db starts as null and no state passes
// from one test to the next.
class OracleFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once and GoogleTest skips the test body, so no
        // expression runs without an open database.
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // SQLite keeps functions per connection, so they must be installed after each open and
        // before the first expression is prepared.
        installOracleFunctions(db);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, which is
    // why evaluate() finalizes its statement before returning. Closing a null handle does nothing.
    void TearDown() override { sqlite3_close(db); }

    // Gives the first column of the first row, or the message of whichever stage failed. The
    // optional subtype receives SQLite's subtype tag of the result, which an ordinary read of the
    // value does not show.
    Value evaluate(const std::string &expression, unsigned *subtype = nullptr)
    {
        std::string oracle = "SELECT " + expression;
        // Replaces every %D, searching again from the start each time; the loop ends because
        // kTuesday contains no %D itself. The replacement is plain text and also reaches into
        // quoted strings, so a LIKE pattern must not contain a percent sign followed by a capital
        // D. The parentheses in kTuesday keep the sum together next to other operators.
        for (std::string::size_type at; (at = oracle.find("%D")) != std::string::npos;)
            oracle.replace(at, 2, kTuesday);
        std::string sql;
        try {
            sql = rewriteOracleSql(QString::fromStdString(oracle)).toStdString();
        } catch (const DatabaseError &e) {
            // The message is copied into the Value before the exception object goes away.
            return error(e.what());
        }
        sqlite3_stmt *statement = nullptr;
        // When preparing fails, SQLite sets the statement to null, so this early return leaves
        // nothing to finalize.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return error(sqlite3_errmsg(db));
        Value v;
        // Errors raised while a function runs appear here rather than at prepare. The message is
        // copied before finalizing, because later SQLite calls on the connection may overwrite it.
        if (sqlite3_step(statement) != SQLITE_ROW) {
            v = {Value::Error, 0, 0, sqlite3_errmsg(db)};
        } else {
            // Written only when a row arrives. On every failure path the caller's variable keeps
            // its old value, so the caller has to initialize it.
            if (subtype)
                *subtype = sqlite3_value_subtype(sqlite3_column_value(statement, 0));
            // The storage class is read before the value, since a column accessor of another type
            // would convert silently: asking for an integer would turn 2.5 into 2.
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER: v = integer(sqlite3_column_int64(statement, 0)); break;
            case SQLITE_FLOAT: v = real(sqlite3_column_double(statement, 0)); break;
            // The pointer belongs to the statement and becomes invalid at sqlite3_finalize, so the
            // text is copied into the Value first.
            case SQLITE_TEXT: v = {Value::Text, 0, 0, reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))}; break;
            // Takes SQL nulls and also blobs, so an expression that yields a blob would compare
            // equal to null().
            default: v = null();
            }
        }
        sqlite3_finalize(statement);
        return v;
    }

    // Uses EXPECT_TRUE rather than an assertion that stops, so one wrong case does not hide the
    // ones after it. The message names the expression, because the line number is the same for all
    // of them.
    void expectAll(const std::vector<Case> &cases)
    {
        for (const Case &c : cases) {
            const Value got = evaluate(c.expression);
            EXPECT_TRUE(same(got, c.expected)) << c.expression << ": got " << describe(got) << ", expected " << describe(c.expected);
        }
    }

    sqlite3 *db = nullptr;
};

// After the expression, the arguments of DECODE pair up as search and result, and one left over is
// the default. DECODE('1', 0, 'zero', 'other') leaves 'other'; DECODE(5, 1, 'a', 2, 'b') leaves
// nothing, hence null. The empty string counts as null throughout, so NVL('', 'x') gives x.
TEST_F(OracleFunctions, NvlAndDecode)
{
    expectAll({
        {"NVL(NULL, 5)", integer(5)},
        {"NVL('', 'x')", text("x")},
        {"NVL(3, 5)", integer(3)},
        {"NVL(NULL, NULL)", null()},
        {"NVL2(NULL, 1, 2)", integer(2)},
        {"NVL2('a', 1, 2)", integer(1)},
        // A null search value matches a null expression, and only that.
        {"DECODE(NULL, NULL, 'n', 'd')", text("n")},
        {"DECODE(5, NULL, 'n', 'd')", text("d")},
        {"DECODE(NULL, 1, 'a', NULL, 'n')", text("n")},
        {"DECODE('', NULL, 'empty is null')", text("empty is null")},
        // No default: null.
        {"DECODE(5, 1, 'a')", null()},
        {"DECODE(5, 1, 'a', 2, 'b')", null()},
        // A number as first search value compares numerically: text codes convert.
        {"DECODE('01', 1, 'a')", text("a")},
        {"DECODE('1', 0, 'zero', 'other')", text("other")},
        {"DECODE('0', 0, 'zero', 'other')", text("zero")},
        {"DECODE(2.0, 2, 'two')", text("two")},
        {"DECODE('abc', 0, 'z', 'o')", error("ORA-01722: invalid number")},
        // A text as first search value compares as text: numbers print as Oracle prints them.
        {"DECODE(1, '1', 'a', 'b')", text("a")},
        {"DECODE(1.0, '1', 'a', 'b')", text("a")},
        {"DECODE(1, '01', 'a', 'b')", text("b")},
        // The result takes the type of the first result.
        {"DECODE(1, 0, 5, '7')", integer(7)},
        {"DECODE(1, 0, 'x', 7)", text("7")},
        {"DECODE(1, 0, 'x', 2.5)", text("2.5")},
        {"DECODE(1, 0, 5, 'x')", error("ORA-01722: invalid number")},
        {"DECODE(1, 1, '')", null()},
        // A null first result converts nothing; numbers stay numbers whichever kind comes first.
        {"DECODE(1, 0, NULL, 7)", integer(7)},
        {"DECODE(2, 1, '', 'x')", text("x")},
        {"DECODE(2, 1, 5, 2, 2.5)", real(2.5)},
        {"DECODE(2, 1, 2.5, 2, 5)", integer(5)},
        {"DECODE(1, 2)", error("ORA-00938: not enough arguments for function")},
    });
}

// Without FM the output is one character wider than the model, for the sign: '9,999.99' has eight
// characters and gives the nine of " 1,234.50". Hashes fill the same width: 9.999 under '9.99'
// rounds to 10.00, which needs two digits before the point, so five hashes appear. A separator
// with no digit before it turns into a blank. The model also picks the error: '9X9' fails as a
// number model, 'XX' as a date format.
TEST_F(OracleFunctions, ToCharOfNumbers)
{
    expectAll({
        // '09': a blank for the sign, two digits with a leading zero; too many digits print hashes.
        {"TO_CHAR(1, '09')", text(" 01")},
        {"TO_CHAR(12, '09')", text(" 12")},
        {"TO_CHAR(-5, '09')", text("-05")},
        {"TO_CHAR(100, '09')", text("###")},
        {"TO_CHAR('7', '09')", text(" 07")},
        {"TO_CHAR(0, '99')", text("  0")},
        {"TO_CHAR(-5, '999')", text("  -5")},
        {"TO_CHAR(1234.5, '9,999.99')", text(" 1,234.50")},
        {"TO_CHAR(5, '9,999')", text("     5")},
        {"TO_CHAR(0.5, '990.00')", text("   0.50")},
        {"TO_CHAR(0.5, '999.99')", text("    .50")},
        // Rounding is decimal, half away from zero.
        {"TO_CHAR(2.345, '9.99')", text(" 2.35")},
        {"TO_CHAR(-2.345, '9.99')", text("-2.35")},
        {"TO_CHAR(9.999, '9.99')", text("#####")},
        // FM drops the padding and the trailing zeros of 9 positions.
        {"TO_CHAR(1.5, 'FM999.99')", text("1.5")},
        {"TO_CHAR(1, 'FM999.99')", text("1.")},
        {"TO_CHAR(1.5, 'FM990.00')", text("1.50")},
        {"TO_CHAR(7, 'FM0000')", text("0007")},
        {"TO_CHAR(-7, 'FM9999')", text("-7")},
        {"TO_CHAR(5, 'S99')", text(" +5")},
        {"TO_CHAR(-5, '99MI')", text(" 5-")},
        // No model: Oracle's own printing.
        {"TO_CHAR(0.5)", text(".5")},
        {"TO_CHAR(-0.25)", text("-.25")},
        {"TO_CHAR(3)", text("3")},
        {"TO_CHAR(2.50)", text("2.5")},
        {"TO_CHAR(3.0)", text("3")},
        {"TO_CHAR(1e20)", text("100000000000000000000")},
        {"TO_CHAR(0.1 + 0.2)", text(".3")},
        {"TO_CHAR('abc')", text("abc")},
        {"TO_CHAR(NULL, '09')", null()},
        {"TO_CHAR('x1', '09')", error("ORA-01722: invalid number")},
        {"TO_CHAR(1, '9X9')", error("ORA-01481: invalid number format model")},
        {"TO_CHAR(1, '99.9.9')", error("ORA-01481: invalid number format model")},
        {"TO_CHAR(1, 'XX')", error("ORA-01821: date format not recognized")},
    });
}

// The case of a model element carries over to the name: 'Mon' gives Mar and 'DY' gives TER. D
// counts the week from Sunday as 1, so Tuesday is 3, and DDD is 31 + 29 + 5 = 065. The fraction
// 86399/86400 has no exact double, so cutting the seconds instead of rounding them could print
// 23:59:58. A text argument is not parsed as a date but fails as a number.
TEST_F(OracleFunctions, ToCharOfDates)
{
    expectAll({
        {"TO_CHAR(%D, 'dd/mm/yyyy')", text("05/03/2024")},
        {"TO_CHAR(%D, 'DD/MM/YYYY HH24:MI')", text("05/03/2024 14:07")},
        {"TO_CHAR(%D, 'hh24:mi:ss')", text("14:07:09")},
        {"TO_CHAR(%D, 'yyyy')", text("2024")},
        {"TO_CHAR(%D, 'HH:MI AM')", text("02:07 PM")},
        {"TO_CHAR(%D, 'FMDD/MM/YYYY')", text("5/3/2024")},
        {"TO_CHAR(%D, 'DD \"de\" Mon \"de\" YY')", text("05 de Mar de 24")},
        {"TO_CHAR(%D, 'D DY Q DDD')", text("3 TER 1 065")},
        // Midnight and the last second of a day.
        {"TO_CHAR(45356, 'DD/MM/YYYY HH24:MI:SS')", text("05/03/2024 00:00:00")},
        {"TO_CHAR(45356 + 86399/86400.0, 'DD/MM/YYYY HH24:MI:SS')", text("05/03/2024 23:59:59")},
        // Day 2 is 1900-01-01.
        {"TO_CHAR(2, 'DD/MM/YYYY')", text("01/01/1900")},
        {"TO_CHAR('05/03/2024', 'DD/MM/YYYY')", error("ORA-01722: invalid number")},
    });
}

// Whole results of TO_NUMBER are integers even from '1e3', while TO_DATE gives a real even at
// midnight; same() would reject either in the other's storage class. Without a format, TO_DATE
// reads day, month, year. An impossible day is refused instead of rolling into the next month, as
// 31/02/2024 shows.
TEST_F(OracleFunctions, ToNumberAndToDate)
{
    expectAll({
        {"TO_NUMBER('12')", integer(12)},
        {"TO_NUMBER(' 1.5 ')", real(1.5)},
        {"TO_NUMBER('-3')", integer(-3)},
        {"TO_NUMBER('+.5')", real(0.5)},
        {"TO_NUMBER('1e3')", integer(1000)},
        {"TO_NUMBER('0123')", integer(123)},
        {"TO_NUMBER('1,234', '9,999')", integer(1234)},
        {"TO_NUMBER(7.25)", real(7.25)},
        {"TO_NUMBER('')", null()},
        {"TO_NUMBER('abc')", error("ORA-01722: invalid number")},
        {"TO_NUMBER('1.2.3')", error("ORA-01722: invalid number")},
        {"TO_NUMBER('12a')", error("ORA-01722: invalid number")},
        {"TO_DATE('05/03/2024', 'DD/MM/YYYY')", real(45356)},
        {"TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')", real(45356 + 50829 / 86400.0)},
        {"TO_DATE('05/03/2024')", real(45356)},
        {"TO_DATE('2024-03-05', 'YYYY-MM-DD')", real(45356)},
        {"TO_DATE('05/03/24', 'DD/MM/RR')", real(45356)},
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", error("ORA-01847: day of month must be between 1 and last day of month")},
        {"TO_DATE('05/13/2024', 'DD/MM/YYYY')", error("ORA-01843: not a valid month")},
        {"TO_DATE('05/03/2024 25:00', 'DD/MM/YYYY HH24:MI')", error("ORA-01850: hour must be between 0 and 23")},
        {"TO_DATE('xx/03/2024', 'DD/MM/YYYY')",
         error("ORA-01858: a non-numeric character was found where a numeric was expected")},
    });
}

// A one-argument TRUNC of a REAL stays REAL, so a truncated date column keeps its storage class,
// while TRUNC(15.79, -1) gives integer 10. Values are first taken at fifteen significant digits:
// 0.29 * 100 is 28.999999999999996 as a double but truncates to 29, whereas 45355.99999 has only
// ten digits and drops to 45355. ROUND(1.005, 2) needs the same decimal view, since the nearest
// double lies just under 1.005.
TEST_F(OracleFunctions, TruncAndRound)
{
    expectAll({
        // A date to midnight, to the first of its month and of its year.
        {"TRUNC(%D)", real(45356)},
        {"TRUNC(%D, 'MM')", real(45352)},
        {"TRUNC(%D, 'YYYY')", real(45292)},
        {"TRUNC(%D, 'HH24')", real(45356 + 14 / 24.0)},
        {"ROUND(%D, 'DD')", real(45357)},
        {"TRUNC(%D, 'XX')", error("ORA-01899: bad precision specifier")},
        // Numbers: toward zero, to n places, before the point with negative n.
        {"TRUNC(15.79, 1)", real(15.7)},
        {"TRUNC(-1.5)", real(-1)},
        {"TRUNC(15.79, -1)", integer(10)},
        {"TRUNC(7)", integer(7)},
        {"TRUNC('8.9')", integer(8)},
        {"TRUNC(0.29 * 100)", real(29)},
        // A date held as a bare REAL (a column): its fraction goes, unless fifteen digits round it up.
        {"TRUNC(45355.75)", real(45355)},
        {"TRUNC(45355.99999)", real(45355)},
        {"TRUNC(45355.99999999999)", real(45356)},
        {"TRUNC(-45355.75)", real(-45355)},
        {"TRUNC(-0.3)", real(0)},
        {"TRUNC(0.9999999999999999)", real(1)},
        {"ROUND(2.5)", real(3)},
        {"ROUND(-2.5)", real(-3)},
        {"ROUND(1.005, 2)", real(1.01)},
        {"ROUND(1234.5678, -2)", integer(1200)},
        {"ROUND(NULL, 2)", null()},
        {"TRUNC(NULL)", null()},
    });
}

// The lambda replaces ORA_SYSDATE without arguments on this connection only, so the expected day
// counts do not depend on the real clock.
TEST_F(OracleFunctions, DateArithmeticInWholeDays)
{
    // The server clock at 2024-03-05 18:00; productions at several times of earlier days.
    sqlite3_create_function(db, "ORA_SYSDATE", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            [](sqlite3_context *c, int, sqlite3_value **) {
                                sqlite3_result_double(c, 45356.75);
                                // Tags the double just set as a date. A date and a number share
                                // the REAL storage class, and this subtype is what tells them
                                // apart.
                                sqlite3_result_subtype(c, 'D');
                            },
                            nullptr, nullptr);
    // Truncating both sides counts calendar days: 45356 - 45350 is 6, though the raw difference is
    // 5.85. Month ends stay month ends: 31 January plus one month is 45351, 29 February, and that
    // day plus twelve months is 28 February 2025, 365 days later. LAST_DAY moves the day but keeps
    // the time, here 10:00.
    expectAll({
        {"TRUNC(ORA_SYSDATE()) - TRUNC(45350.9)", real(6)},
        {"TRUNC(ORA_SYSDATE()) - TRUNC(45356.01)", real(0)},
        {"TRUNC(ORA_SYSDATE()) - TRUNC(45355.99999)", real(1)},
        {"ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1)", real(45351)},
        {"ADD_MONTHS(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 12)", real(45351 + 365)},
        {"LAST_DAY(TO_DATE('05/02/2023 10:00', 'DD/MM/YYYY HH24:MI'))", real(44985 + 10 / 24.0)},
    });
}

// Checks the 'D' subtype instead of the value. TRUNC(%D) is unmarked because %D expands to plain
// arithmetic, whose result carries no subtype; TRUNC(%D, 'MM') is marked because a date unit makes
// the argument a date.
TEST_F(OracleFunctions, DateResultsAreMarked)
{
    struct Marked {
        const char *expression;
        // Whether the result must carry the 'D' subtype.
        bool date;
    };
    // The range-for keeps the temporary vector alive until the loop ends, so the reference m stays
    // valid.
    for (const Marked &m : std::vector<Marked>{{"ORA_SYSDATE()", true},
                                              {"TRUNC(ORA_SYSDATE())", true},
                                              {"TRUNC(%D, 'MM')", true},
                                              {"TO_DATE('05/03/2024', 'DD/MM/YYYY')", true},
                                              {"NVL(NULL, ORA_SYSDATE())", true},
                                              {"LAST_DAY(%D)", true},
                                              {"TRUNC(5.5)", false},
                                              {"TRUNC(%D)", false},
                                              {"ROUND(2.5, 1)", false}}) {
        // Reset for every row, because evaluate() leaves it untouched on failure; a mark from the
        // previous row would otherwise carry over.
        unsigned subtype = 0;
        evaluate(m.expression, &subtype);
        EXPECT_EQ(subtype == 'D', m.date) << m.expression;
    }
}

// Lengths and positions count characters, not UTF-8 bytes: 'ação' is four characters in six bytes,
// so padding it to 6 adds two stars. SUBSTR treats position 0 as 1, counts negative positions from
// the end, and drops fractions, so 2.9 acts as 2. Empty results come back as null, and so does a
// start before the text, as with -8 on six characters.
TEST_F(OracleFunctions, PaddingAndSubstrings)
{
    expectAll({
        {"RPAD('abc', 5)", text("abc  ")},
        {"RPAD('abcdef', 3)", text("abc")},
        {"RPAD('ab', 5, 'xy')", text("abxyx")},
        {"LPAD('5', 3, '0')", text("005")},
        {"LPAD('5', 4, 'xy')", text("xyx5")},
        {"LPAD('abcdef', 3)", text("abc")},
        {"LPAD(12, 5, '0')", text("00012")},
        {"RPAD('ação', 6, '*')", text("ação**")},
        {"RPAD('abc', 0)", null()},
        {"RPAD('abc', -1)", null()},
        {"RPAD(NULL, 3)", null()},
        {"RPAD('ab', 3, NULL)", null()},
        {"TRIM(RPAD('  12', 10))", text("12")},
        {"SUBSTR('abcdef', 0, 2)", text("ab")},
        {"SUBSTR('abcdef', 1, 2)", text("ab")},
        {"SUBSTR('abcdef', 2, 3)", text("bcd")},
        {"SUBSTR('abcdef', -2)", text("ef")},
        {"SUBSTR('abcdef', -3, 2)", text("de")},
        {"SUBSTR('abcdef', 3, 0)", null()},
        {"SUBSTR('abc', 5)", null()},
        {"SUBSTR('abcdef', -8, 2)", null()},
        {"SUBSTR('ação', 2, 2)", text("çã")},
        {"SUBSTR('a😀b', 2, 1)", text("😀")},
        {"SUBSTR(12345, 2, 3)", text("234")},
        {"SUBSTR('abcdef', 2.9, 2.9)", text("bc")},
    });
}

// A negative INSTR start searches backwards from that place, yet the answer still counts from the
// front: -3 in 'abcabc' starts at position 4 and finds the b at 2. No match gives 0, but a null
// search text gives null. REPLACE does not scan its own output again, otherwise 'a' to 'aa' would
// never end. Numbers are joined as Oracle prints them, so 2.50 and -0.5 become 2.5 and -.5.
TEST_F(OracleFunctions, TextFunctions)
{
    expectAll({
        {"TRIM('   ')", null()},
        {"TRIM('  a b  ')", text("a b")},
        {"LTRIM('  a ')", text("a ")},
        {"RTRIM('  a ')", text("  a")},
        {"LTRIM('xxaxx', 'x')", text("axx")},
        {"RTRIM('0', '0')", null()},
        {"UPPER('ação')", text("AÇÃO")},
        {"LOWER('AÇÃO')", text("ação")},
        {"UPPER('')", null()},
        {"LENGTH('ação')", integer(4)},
        {"LENGTH('a😀b')", integer(3)},
        {"LENGTH('')", null()},
        {"LENGTH(1.5)", integer(3)},
        {"INSTR('abcabc', 'b')", integer(2)},
        {"INSTR('abcabc', 'b', 3)", integer(5)},
        {"INSTR('abcabc', 'b', 1, 2)", integer(5)},
        {"INSTR('abcabc', 'b', -1)", integer(5)},
        {"INSTR('abcabc', 'b', -3)", integer(2)},
        {"INSTR('abcabc', 'z')", integer(0)},
        {"INSTR('abc', NULL)", null()},
        {"REPLACE('a-b-c', '-')", text("abc")},
        {"REPLACE('a-b', '-', '+')", text("a+b")},
        {"REPLACE('--', '-')", null()},
        {"REPLACE('abc', NULL, 'x')", text("abc")},
        {"REPLACE('aaa', 'a', 'aa')", text("aaaaaa")},
        {"ORA_CONCAT(NULL, 'a', NULL)", text("a")},
        {"ORA_CONCAT(NULL, NULL)", null()},
        {"ORA_CONCAT('', '')", null()},
        {"ORA_CONCAT('x', 5, 2.50, -0.5)", text("x52.5-.5")},
        // Results longer than a short line: 256 zeros (hex of 128 zero bytes) and more around them.
        {"ORA_CONCAT(hex(zeroblob(128)), NULL)", text(std::string(256, '0').c_str())},
        {"ORA_CONCAT(hex(zeroblob(128)), 'x', 7)", text((std::string(256, '0') + "x7").c_str())},
        {"ORA_CONCAT('ab', hex(zeroblob(200)), 'c')", text(("ab" + std::string(400, '0') + "c").c_str())},
        {"CONCAT('a', NULL)", text("a")},
    });
}

// The first argument of GREATEST sets the comparison: '10' and '9' compare as text, where '9' is
// larger, while 10 and '9' compare as numbers. MOD takes the sign of the dividend and returns the
// dividend when the divisor is 0. FLOOR and CEIL give integers even for real input.
TEST_F(OracleFunctions, NumericFunctions)
{
    expectAll({
        {"GREATEST(1, '3', 2)", integer(3)},
        {"LEAST('b', 'a', 'c')", text("a")},
        {"GREATEST('10', '9')", text("9")},
        {"GREATEST(10, '9')", integer(10)},
        {"GREATEST(1, NULL)", null()},
        {"MOD(7, 3)", integer(1)},
        {"MOD(-7, 3)", integer(-1)},
        {"MOD(7, 0)", integer(7)},
        {"MOD(7.5, 2)", real(1.5)},
        {"ABS(-3)", integer(3)},
        {"ABS(-2.5)", real(2.5)},
        {"ABS('-4')", integer(4)},
        {"FLOOR(2.7)", integer(2)},
        {"FLOOR(-2.1)", integer(-3)},
        {"CEIL(2.1)", integer(3)},
        {"CEIL(-2.1)", integer(-2)},
        {"FLOOR('x')", error("ORA-01722: invalid number")},
    });
}

// SQLite's built-in LIKE ignores ASCII case by default, so the first case would give 1 with it.
// The star is an ordinary character here, and a pattern must cover the whole text. Each doubled
// backslash in the C++ literals is a single one in the SQL.
TEST_F(OracleFunctions, LikeIsCaseSensitiveWithOracleWildcards)
{
    expectAll({
        {"'ABC' LIKE 'a%'", integer(0)},
        {"'abc' LIKE 'a%'", integer(1)},
        {"'abc' LIKE 'a_c'", integer(1)},
        {"'abc' LIKE 'a_'", integer(0)},
        {"'*BDE*LANGUAGE' LIKE '*BDE*%'", integer(1)},
        {"'*bde*LANGUAGE' LIKE '*BDE*%'", integer(0)},
        {"'X*BDE*' LIKE '*BDE*%'", integer(0)},
        {"'mississippi' LIKE '%iss%ppi'", integer(1)},
        {"'mississippi' LIKE '%iss%ppx'", integer(0)},
        {"'ação' LIKE 'a_ão'", integer(1)},
        {"'AÇÃO' LIKE 'ação'", integer(0)},
        {"12 LIKE '1%'", integer(1)},
        {"'abc' NOT LIKE 'A%'", integer(1)},
        {"'10%' LIKE '10\\%' ESCAPE '\\'", integer(1)},
        {"'105' LIKE '10\\%' ESCAPE '\\'", integer(0)},
        {"'a_b' LIKE 'a!_b' ESCAPE '!'", integer(1)},
        {"'axb' LIKE 'a!_b' ESCAPE '!'", integer(0)},
        {"NULL LIKE 'a'", null()},
        {"'' LIKE '%'", null()},
        {"'a' LIKE 'a' ESCAPE 'ab'", error("ORA-01425: escape character must be character string of length 1")},
        {"'a' LIKE 'a!' ESCAPE '!'", error("ORA-01424: missing or illegal character that follows the escape character")},
    });
}

// Whole-number arguments out of range and dates outside Oracle's years raise Oracle's errors instead
// of wrapping around or reading past a table.
TEST_F(OracleFunctions, OutOfRangeArgumentsRaiseOraclesErrors)
{
    // Expected when an argument does not fit a signed 32-bit integer: 2147483648 is one past the
    // largest, whereas 2147483647 and -2147483648 are still accepted below. Numbers past the
    // largest double give the same error, but '1e-999' simply becomes 0.
    const Value overflow = error("ORA-01426: numeric overflow");
    const Value badYear = error("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // LPAD to 2147483647 characters yields 32767, so the result is capped instead of being built
    // at the requested size. TO_CHAR(1e300) succeeds without a model because no year has to be
    // worked out.
    expectAll({
        {"ROUND(1.5, 1e10)", overflow},
        {"TRUNC(1.5, -1e10)", overflow},
        {"ROUND(1.5, 2147483648)", overflow},
        {"SUBSTR('abc', 1e20)", overflow},
        {"SUBSTR('abc', 1, 1e20)", overflow},
        {"LPAD('a', 1e20)", overflow},
        {"RPAD('a', -1e20, 'x')", overflow},
        {"INSTR('abc', 'b', 1e20)", overflow},
        {"INSTR('abc', 'b', 1, 1e20)", overflow},
        {"ADD_MONTHS(%D, 1e20)", overflow},
        {"TO_NUMBER('1e999')", overflow},
        // 1.79...e308 rounded to its first digit is 2e308, past the largest double.
        {"ROUND(1.7976931348623157e308, -308)", overflow},
        // 2024 + 100000 / 12 is the year 10357; 2024 - 90000 / 12 is 5476 BC.
        {"ADD_MONTHS(%D, 100000)", badYear},
        {"ADD_MONTHS(%D, -90000)", badYear},
        {"TO_CHAR(1e300, 'MONTH')", badYear},
        {"TO_CHAR(-1e300, 'DD/MM/YYYY')", badYear},
        {"TO_CHAR(1e300)", text("1E+300")},
        {"TRUNC(1e300, 'MM')", badYear},
        {"LAST_DAY(-1e300)", badYear},
        // The day after 9999-12-31, and a rounding that would carry into the year 10000.
        {"TO_CHAR(TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')", badYear},
        {"ROUND(TO_DATE('20/12/9999', 'DD/MM/YYYY'), 'YYYY')", badYear},
        // Within range nothing changes: places beyond a double's digits, the last day Oracle holds.
        {"ROUND(1.5, 400)", real(1.5)},
        {"ROUND(1234.5, -400)", integer(0)},
        {"TO_NUMBER('1e-999')", integer(0)},
        {"TO_CHAR(TO_DATE('31/12/9999', 'DD/MM/YYYY'), 'DD/MM/YYYY')", text("31/12/9999")},
        {"SUBSTR('abc', -2147483648)", null()},
        {"LENGTH(LPAD('ab', 2147483647))", integer(32767)},
    });
}

// Aggregates skip nulls, so these cases depend on DECODE returning a true null and not a zero or
// an empty text.
TEST_F(OracleFunctions, AggregatesOverDecodedColumns)
{
    // Boxes: (chamber, weight) = (none, 10.5), (3, 2), (none, none).
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE B (ID_CAMARA INTEGER, PESO REAL); "
                               "INSERT INTO B VALUES (NULL, 10.5), (3, 2), (NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The first two queries see 10.5, null and 0 for the three rows: two values, sum 10.5. The
    // last two see null, 2 and null: one value, sum 2. The outer parentheses make each query a
    // scalar that fits behind the SELECT added by evaluate().
    expectAll({
        {"(SELECT COUNT(DECODE(ID_CAMARA, NULL, NVL(PESO, 0))) FROM B)", integer(2)},
        {"(SELECT SUM(DECODE(ID_CAMARA, NULL, NVL(PESO, 0))) FROM B)", real(10.5)},
        {"(SELECT COUNT(DECODE(ID_CAMARA, NULL, NULL, NVL(PESO, 0))) FROM B)", integer(1)},
        {"(SELECT SUM(DECODE(ID_CAMARA, NULL, NULL, NVL(PESO, 0))) FROM B)", real(2)},
    });
}

}  // namespace
