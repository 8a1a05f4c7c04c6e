#pragma once

#include "host/host_database.h"
#include "host/host_routines.h"
#include "host/sqlite_statement.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace est03::host::testing {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("est03-host-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string &name) const { return (path_ / name).string(); }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The first column of the first row as text; "<null>" for null, "<none>" when no row comes back.
inline std::string scalar(sqlite3 *db, const std::string &sql) {
    Statement stmt(db, sql);
    if (!stmt.step()) return "<none>";
    if (stmt.isNull(0)) return "<null>";
    return stmt.text(0);
}

inline double number(sqlite3 *db, const std::string &sql) {
    Statement stmt(db, sql);
    if (!stmt.step()) return NAN;
    return stmt.real(0);
}

inline long long count(sqlite3 *db, const std::string &sql) {
    Statement stmt(db, sql);
    return stmt.step() ? stmt.integer(0) : -1;
}

// The error message a statement fails with, or "" when it succeeds.
inline std::string failure(sqlite3 *db, const std::string &sql) {
    char *message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return "";
    std::string text = message ? message : "";
    sqlite3_free(message);
    return text;
}

inline void run(sqlite3 *db, const std::string &sql) {
    std::string error = failure(db, sql);
    ASSERT_EQ(error, "") << sql;
}

}  // namespace est03::host::testing
