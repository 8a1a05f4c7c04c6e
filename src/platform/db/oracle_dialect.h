#pragma once

#include <QString>

struct sqlite3;

namespace est03::db {

// Oracle SQL as the module writes it, turned into SQLite SQL: schema-qualified names become the
// host tables (SCHEMA.NAME -> SCHEMA__NAME), routine calls become the host's functions
// (KORVA.PKG_KORVA.GET_EMPRESA -> KORVA__PKG_KORVA__GET_EMPRESA()), SYSDATE, USER, DUAL,
// DELETE without FROM, || with Oracle's null rule, anonymous blocks and SET ROLE. Oracle's
// built-ins and LIKE call the functions registered by installOracleFunctions (NVL(a, b) ->
// ORA_NVL(a, b), x LIKE y -> ORA_LIKE(x, y)). Oracle's arithmetic and ordering are kept too: '/'
// never truncates to a whole number, and ORDER BY items without their own NULLS clause sort nulls
// last (first when descending), as Oracle does. Literals, quoted identifiers and comments pass
// through untouched. Throws DatabaseError for what cannot be rewritten.
QString rewriteOracleSql(const QString &oracleSql);

// The prefix of the names under which the Oracle built-ins are registered. SQLite's own functions
// of the same names (upper, length, like, ...) are never replaced: the host's SQL on a connection
// it shares with the module means the same before, while and after the module uses it.
inline constexpr char kOracleFunctionPrefix[] = "ORA_";

// Whether NAME (upper case) is an Oracle built-in registered as kOracleFunctionPrefix + NAME.
bool isOracleBuiltin(const QString &upperName);

// A message of SQLite's with the built-ins under the names the module's SQL gives them
// ("... function ORA_SUBSTR()" -> "... function SUBSTR()").
QString oracleNamesInMessage(const QString &message);

// Registers the Oracle built-ins (NVL, DECODE, TO_CHAR, TO_NUMBER, TRUNC, RPAD, LPAD, SUBSTR, TRIM,
// UPPER, LOWER, LIKE, ...) on a connection under their prefixed names. Throws DatabaseError, having
// removed what it registered, when SQLite refuses one.
void installOracleFunctions(sqlite3 *db);

// Removes them again, so that nothing on the connection points into this library any more. False
// when SQLite refused to remove one (it does while a statement of the connection is running).
bool removeOracleFunctions(sqlite3 *db);

}  // namespace est03::db
