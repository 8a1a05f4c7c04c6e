#pragma once

// The host database's SQL scripts (host/sql/*.sql), compiled in.
namespace est03::host::sql {
extern const char *const kSchema;    // tables and views of the host database
extern const char *const kIndexes;   // indexes, created after a bulk load
extern const char *const kMessages;  // user wording of database errors
extern const char *const kSession;   // objects private to each connection
}  // namespace est03::host::sql
