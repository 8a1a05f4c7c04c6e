#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace est03::db {

// One statement for the server, with its parameters numbered $1..$n in order of first use.
struct PgStatement {
    QString sql;
    // For $k (k = 1..n): the 0-based position of the query parameter it carries (the NNN - 1 of the
    // "?NNN" mark it replaced).
    std::vector<int> params;
};

// What the rewrite needs to know of a query parameter: numbers and dates go to the server typed,
// text and nulls untyped, so that the server reads them as the column they meet, as Oracle does.
enum class PgParamKind { Number, Date, Untyped };

// Oracle SQL as the module writes it (parameter marks "?NNN", as parseSqlParams leaves them), turned
// into PostgreSQL SQL for a session whose search_path starts with orafce's schema, so that DATE,
// NVL, TO_CHAR, TO_NUMBER, ADD_MONTHS, LAST_DAY, DUAL and the text functions are Oracle's. What
// orafce leaves out is rewritten here:
// - SCHEMA.PACKAGE.ROUTINE[(...)] -> SCHEMA.PACKAGE__ROUTINE(...): packages are no objects of the
//   server, their routines are functions of the owner's schema whose names carry the package's;
// - anonymous blocks BEGIN ...; END; -> one SELECT per procedure call; SET ROLE r IDENTIFIED BY p ->
//   SELECT KORVA.SET_ROLE('r', 'p'); DELETE table -> DELETE FROM table;
// - KORVA.CLAUSULA_IN, KORVA.KORVA_SESSION, KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO -> the session's
//   temporary tables of those names (pg_temp), which the host's KORVA.PREPARA_SESSAO() creates;
// - SYSDATE -> the session's wall clock as an Oracle DATE, read once per statement as Oracle reads
//   it; a session that sets korva.fixed_date (a timestamp) reads that moment instead, as Oracle's
//   FIXED_DATE makes SYSDATE answer a fixed day (a report rerun as of a past day, a clock-bound check);
//   USER -> the login (SESSION_USER);
// - '' -> NULL, Oracle's empty text being null wherever it is written;
// - a || b -> the concatenation with Oracle's null rule (a null operand is empty text, an empty
//   result is null);
// - DECODE(...) -> CASE with Oracle's matching (null matches null) and the type of the first result
//   for every result, as Oracle converts them;
// - TRUNC -> a function that keeps dates as Oracle DATEs (so that date - date stays a number of days);
// - TO_NUMBER(x) -> a function that gives a number back as it is and reads a text as orafce does;
// - TRUNC(a) - TRUNC(b) -> the difference of the two calendar days, and an age so written BETWEEN two
//   bounds -> b within the matching window of dates, which the server can estimate and index;
// - '/' never truncates, as in Oracle.
// Statements of a list (and of a block) come apart, since the server runs one per call. Literals,
// quoted identifiers and comments pass untouched. `kinds` holds one entry per query parameter. Throws
// DatabaseError for what cannot be rewritten.
std::vector<PgStatement> rewriteOracleSqlForPostgres(const QString &oracleSql, const std::vector<PgParamKind> &kinds);

// The session functions the rewrite calls (schema pg_temp, so that they vanish with the session and
// never meet the host's names), as statements to run once per session, and the statements that drop
// them again.
QStringList pgSessionFunctionsSql();
QStringList pgDropSessionFunctionsSql();

}  // namespace est03::db
