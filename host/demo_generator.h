#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// One table's rows as the generator writes them: values by position (1 = first column), then run().
// Dates are day numbers of the database (days since 1899-12-30, the fraction the time of day); empty
// text is written as NULL, as the host database never holds ''.
class DemoTable {
public:
    virtual ~DemoTable() = default;
    virtual DemoTable &bind(int index, long long value) = 0;
    virtual DemoTable &bind(int index, double value) = 0;
    virtual DemoTable &bind(int index, std::string_view value) = 0;
    virtual DemoTable &bindDate(int index, double days) = 0;
    virtual DemoTable &bindNull(int index) = 0;
    virtual DemoTable &bindBlob(int index, const void *data, int size) = 0;
    virtual void run() = 0;

    DemoTable &bind(int index, int value) { return bind(index, static_cast<long long>(value)); }
    DemoTable &bind(int index, const char *value) { return bind(index, std::string_view(value ? value : "")); }
    DemoTable &bind(int index, const std::string &value) { return bind(index, std::string_view(value)); }
};

// Where the demo data goes: a host database of one backend or the other.
class DemoSink {
public:
    virtual ~DemoSink() = default;
    // Rows for a table named as the ERP names it ("KORVA_MAT.CAMARA"), either for every column in the
    // table's order (columns empty) or for the columns listed ("A, B, C"); count values per row.
    virtual std::unique_ptr<DemoTable> table(std::string_view name, std::string_view columns, int count) = 0;
    // Every row is written: the access paths and the planner's statistics follow.
    virtual void finish() = 0;
};

// Writes the demo data into any host database. The same seed, size and day give the same rows on
// every backend.
void generateDemoData(DemoSink &sink, const DemoOptions &options);

// Today's day number in local time.
double localToday();

// Fills an empty host database (schema already created) with demo data and creates the indexes.
// Runs in one transaction; throws HostDatabaseError.
void generateDemoData(sqlite3 *db, const DemoOptions &options);

// Creates the file (which must not exist yet), its schema and its demo data, as fast as SQLite allows.
void createDemoDatabase(const std::string &path, const DemoOptions &options);

}  // namespace est03::host
