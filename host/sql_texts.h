#pragma once

// The host database's SQL scripts (host/sql/*.sql), compiled in.
namespace est03::host::sql {
extern const char *const kSchema;    // tables and views of the host database
extern const char *const kIndexes;   // indexes, created after a bulk load
extern const char *const kMessages;  // user wording of database errors
extern const char *const kSession;   // objects private to each connection
// The same host database on PostgreSQL (messages are shared: kMessages, for KORVA.MENSAGEM_ERRO).
extern const char *const kPgSchema;    // extension, schemas, role, tables and views
extern const char *const kPgIndexes;   // indexes and statistics, after a bulk load
extern const char *const kPgSession;   // KORVA.PREPARA_SESSAO: each session's temporary tables
extern const char *const kPgRoutines;  // the stored routines in PL/pgSQL and the role's rights
}  // namespace est03::host::sql
