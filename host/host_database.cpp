#include "host/host_database.h"

#include "host/host_routines.h"
#include "host/sql_texts.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <thread>

namespace est03::host {

void createSchema(sqlite3 *db) {
    execute(db, sql::kSchema);
    execute(db, sql::kMessages);
}

void createIndexes(sqlite3 *db) { execute(db, sql::kIndexes); }

HostConnection::HostConnection(const std::string &path, bool create, const std::string &userName) {
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw HostDatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    // The stock table runs to hundreds of megabytes: it is read mapped, so the page cache hardly serves
    // reads. Its size is also how much of a sort SQLite keeps in memory before writing a sorted run out,
    // and the stock summaries sort a million rows: runs of 8 MiB sort in the processor's caches and,
    // with worker threads, on the other cores while the scan goes on; one 64 MiB run took a third longer.
    // Sorts keep the default temporary store on purpose: with temp_store = MEMORY SQLite's sorter gives
    // up its one contiguous buffer and allocates every record of a million-row GROUP BY on its own.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string pragmas = "PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -8192; PRAGMA threads = "
                                + std::to_string(cores) + ";";
    sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr);
    std::string error;
    if (!registerHostRoutines(db_, userName, &error)) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw HostDatabaseError("cannot prepare " + path + ": " + error);
    }
}

HostConnection::~HostConnection() { sqlite3_close_v2(db_); }

}  // namespace est03::host
