#pragma once

#include <QString>

struct sqlite3;

namespace est03::db {

// Oracle SQL as the module writes it, turned into SQLite SQL: schema-qualified names become the
// host tables (SCHEMA.NAME -> SCHEMA__NAME), routine calls become the host's functions
// (KORVA.PKG_KORVA.GET_EMPRESA -> KORVA__PKG_KORVA__GET_EMPRESA()), SYSDATE, USER, DUAL,
// DELETE without FROM, || with Oracle's null rule, anonymous blocks and SET ROLE. Oracle's
// arithmetic and ordering are kept too: '/' never truncates to a whole number, and ORDER BY items
// without their own NULLS clause sort nulls last (first when descending), as Oracle does.
// Literals, quoted identifiers and comments pass through untouched.
QString rewriteOracleSql(const QString &oracleSql);

// Registers the Oracle built-ins (NVL, DECODE, TO_CHAR, TO_NUMBER, TRUNC, RPAD, LPAD, SUBSTR, TRIM,
// UPPER, LOWER, ...) on a connection and makes LIKE case-sensitive.
void installOracleFunctions(sqlite3 *db);

}  // namespace est03::db
