#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace est03::host {

struct DemoOptions {
    // Rows of the stock position (kind E boxes plus kind G carcass rows, repeated G rows included).
    long long boxes = 20000;
    std::uint64_t seed = 1;
    // The day the data is built around (production dates, expiry, exits): a day number of the
    // database (days since 1899-12-30). 0 means today. The same seed, size and day give the same data.
    double today = 0;
};

// Today's day number in local time.
double localToday();

// Fills an empty host database (schema already created) with demo data and creates the indexes.
// Runs in one transaction; throws HostDatabaseError.
void generateDemoData(sqlite3 *db, const DemoOptions &options);

// Creates the file (which must not exist yet), its schema and its demo data, as fast as SQLite allows.
void createDemoDatabase(const std::string &path, const DemoOptions &options);

}  // namespace est03::host
