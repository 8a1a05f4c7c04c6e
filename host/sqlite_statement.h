/*
 * Wraps SQLite's C calls so that failures in preparing, binding, stepping or executing arrive as
 * HostDatabaseError. A Statement is prepared on construction, bound, then stepped row by row or
 * run once, and can be reset and bound again. It borrows the connection, which must stay open for
 * as long as the statement lives.
 */
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace est03::host {

// A failure of the host database, carrying SQLite's own message.
class HostDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement, finalized on every way out.
class Statement {
public:
    // The length is passed, so the view needs no terminating zero. SQL after the first statement
    // is ignored; scripts go through execute().
    Statement(sqlite3 *db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            throw HostDatabaseError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return stmt_; }

    Statement &bind(int index, long long value) { return check(sqlite3_bind_int64(stmt_, index, value)); }
    Statement &bind(int index, int value) { return check(sqlite3_bind_int64(stmt_, index, value)); }
    Statement &bind(int index, double value) { return check(sqlite3_bind_double(stmt_, index, value)); }
    // Empty text is stored as null, as the host database never holds ''.
    Statement &bind(int index, std::string_view value) {
        if (value.empty()) return bindNull(index);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be a temporary
        // that is gone before step().
        return check(sqlite3_bind_text(stmt_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
    }
    Statement &bind(int index, const char *value) { return bind(index, std::string_view(value ? value : "")); }
    Statement &bind(int index, const std::string &value) { return bind(index, std::string_view(value)); }
    Statement &bindNull(int index) { return check(sqlite3_bind_null(stmt_, index)); }
    Statement &bindBlob(int index, const void *data, int size) {
        return check(sqlite3_bind_blob(stmt_, index, data, size, SQLITE_TRANSIENT));
    }

    // True while a row is available.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw HostDatabaseError(sqlite3_errmsg(db_));
    }
    // Runs a statement without rows and makes it ready for the next binding.
    void run() {
        // One step is enough for a statement without rows; if it throws, the reset is not reached.
        step();
        reset();
    }
    void reset() {
        sqlite3_reset(stmt_);
        // sqlite3_reset keeps the bindings. Clearing them makes a parameter left unbound in the
        // next round null instead of the previous row's value.
        sqlite3_clear_bindings(stmt_);
    }

    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    // Columns count from 0, while bind() indexes count from 1. A null reads as 0 here, so isNull()
    // must be asked where the difference matters.
    long long integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string text(int column) const {
        // The text is fetched before its size, because fetching may convert the value and the size
        // must be that of the converted form. Null comes back as an empty string.
        auto p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    Statement &check(int rc) {
        if (rc != SQLITE_OK) throw HostDatabaseError(sqlite3_errmsg(db_));
        return *this;
    }
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

// Runs one or more statements without parameters.
inline void execute(sqlite3 *db, const char *sql) {
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the free, since SQLite allocated the message. Statements ahead of the
        // failing one keep their effect unless a transaction is rolled back.
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw HostDatabaseError(text);
    }
}

}  // namespace est03::host
