#pragma once

#include "host/sqlite_statement.h"

#include <string>

struct sqlite3;

namespace est03::host {

// Tables and views of the host database, and the user wording of database errors, in an empty file.
void createSchema(sqlite3 *db);
// The report's access paths; created after a bulk load, which then runs much faster.
void createIndexes(sqlite3 *db);

// An open host database file with the host routines registered, closed on every way out.
class HostConnection {
public:
    // Opens an existing file (create = false) or creates it; throws HostDatabaseError.
    explicit HostConnection(const std::string &path, bool create = false, const std::string &userName = {});
    ~HostConnection();
    HostConnection(const HostConnection &) = delete;
    HostConnection &operator=(const HostConnection &) = delete;

    sqlite3 *handle() const { return db_; }

private:
    sqlite3 *db_ = nullptr;
};

}  // namespace est03::host
