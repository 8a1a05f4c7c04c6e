#pragma once

#include "host/demo_generator.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct pg_conn PGconn;

namespace est03::host {

// True when a host database is named by a libpq connection string (a postgresql:// URI or
// keyword=value pairs) rather than by an SQLite file.
bool isServerDatabase(std::string_view target);

// A connection string as it may be shown: database, host, port and user, never a password.
std::string describeServerDatabase(const std::string &conninfo);

// The same connection string naming another database of the same server (as keyword=value pairs).
std::string serverDatabaseNamed(const std::string &conninfo, const std::string &dbname);

// Removes a database of the server (through its maintenance database), if it exists.
void dropServerDatabase(const std::string &conninfo);

// An open connection to a PostgreSQL host database, closed on every way out. Errors throw
// HostDatabaseError with the server's own message.
class PgHostConnection {
public:
    explicit PgHostConnection(const std::string &conninfo);
    ~PgHostConnection();
    PgHostConnection(const PgHostConnection &) = delete;
    PgHostConnection &operator=(const PgHostConnection &) = delete;

    PGconn *handle() const { return conn_; }

    // One or more statements without parameters.
    void execute(const std::string &sql);
    // One statement with text parameters (NULL for nullopt); its rows as text cells.
    using Cell = std::optional<std::string>;
    std::vector<std::vector<Cell>> rows(const std::string &sql, const std::vector<Cell> &params = {});
    // Rows in COPY's text format into a table ("SCHEMA.NAME"), for the columns listed or every column.
    void copyIn(const std::string &table, const std::string &columns, std::string_view data);

private:
    PGconn *conn_ = nullptr;
};

// The host database's schemas, tables, error messages and routines, without data or the role's
// password, on a connection to a database that has orafce available.
void createPgHostSchema(PgHostConnection &connection);

// Creates the host database on a server: the database itself when the server has none of that name
// (UTF-8, texts ordered by their bytes as on SQLite), orafce, the schemas, routines, the application
// role and its password from the setting, and the demo data, loaded through COPY, in one transaction.
// A database that already holds the schemas is refused; on failure nothing is left behind.
void createPgDemoDatabase(const std::string &conninfo, const DemoOptions &options);

}  // namespace est03::host
