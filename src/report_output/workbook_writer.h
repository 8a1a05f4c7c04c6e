#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace est03::db {
class Query;
}

namespace est03::output {

// xlsx files from the rows of an open query, written with libxlsxwriter in constant-memory mode:
// each row goes to disk as it is read, and the writer keeps no more than one row and a width per
// column. The rows themselves are the query's: an open query that is not incremental holds its
// whole result, so the memory of an export is that of the query's result. Both functions
// move the query to its first row, write under a temporary name beside `path` and rename it over
// `path` at the end (an existing file is replaced). They throw ExportError when the file cannot be
// written and DatabaseError when the query fails; in both cases nothing is left under `path`.
// GUI thread only (the query's).

// Either workbook below, written in steps, so that a window can show how many rows are written and
// stop between two steps: destroying an unfinished writer leaves nothing under `path` and an
// existing file there as it was. The query's rows are read from its first when the writer is made.
class WorkbookWriter {
public:
    enum class Kind { Typed, Sniffed };
    // Sniffed: the first `count` fields (0: all); typed: every field (`count` is not used).
    // Throws ExportError when the file cannot be created.
    WorkbookWriter(db::Query &query, const QString &path, Kind kind, int count);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Writes rows for about `budget`; once the last row is written, completes the file and renames
    // it over `path`. True while rows are left. Throws ExportError or DatabaseError.
    bool step(std::chrono::milliseconds budget);
    int rowsWritten() const;
    int rowCount() const;  // the query's rows

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The data sheet "Relatório": the field names in row 1, then one row per query row, each cell typed
// by its value: floating-point and integer numbers as numbers, dates as date-times (shown
// dd/mm/yyyy, with the time when there is one), text and everything else as the field's display
// text, so that "00123" stays text; a null leaves its cell empty. The workbook has that one sheet.
// Each column is as wide as its name and its values in the first rows ask for. Floating-point
// numbers keep 15 significant digits, what a spreadsheet shows: beyond them a sum of weights holds
// only the noise of adding binary fractions (53.79499999999999 is 53.795).
void writeTypedWorkbook(db::Query &query, const QString &path);

// One sheet with the default name: the names of the first `columnCount` fields (0 or more than the
// query has: all of them) in row 1, then the rows with each value judged by its display text: a
// number in the user's format (QLocale(), as display texts are written) becomes a number (so "00123" becomes 123), a
// dd/mm/yyyy date (with or without a time) a date, anything else text. Each column is as wide as its name plus 3 and
// its longest value plus 10 ask for, never narrower than the default; a null is empty text and widens nothing.
void writeSniffedWorkbook(db::Query &query, const QString &path, int columnCount);

}  // namespace est03::output
