#pragma once

// What every function this code registers on an SQLite connection runs through. SQLite is C: an
// exception that reached it would unwind through frames that cannot clean up (locks held, the
// statement half-stepped) and, in a host written in C, end the process. Header only and free of Qt,
// so that the host routines' loadable extension uses the same guard.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <new>

namespace est03::db {

// An error an SQL function reports in the database's own words (Oracle's "ORA-nnnnn: ..." texts,
// which the host's message lookup knows). Thrown by helpers deep inside a function; the guard
// turns it into the statement's error.
class SqlFunctionError : public std::exception {
public:
    explicit SqlFunctionError(const char *text) : text_(text) {}
    const char *what() const noexcept override { return text_; }

private:
    const char *text_;
};

inline const SqlFunctionError kNumericOverflow{"ORA-01426: numeric overflow"};

// A whole-number argument (positions, lengths, decimal places, months, ...): the value truncated
// toward zero, or ORA-01426 when it does not fit a 32-bit integer (Oracle's own limit for such
// arguments) or is not a number at all. Casting instead would be undefined and wrap in practice.
inline std::int32_t checkedInt32(double value)
{
    const double whole = std::trunc(value);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        throw kNumericOverflow;
    return static_cast<std::int32_t>(whole);
}

// The same for the 64-bit values SQLite holds: ORA-01426 outside [-2^63, 2^63).
inline std::int64_t checkedInt64(double value)
{
    const double whole = std::trunc(value);
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
        throw kNumericOverflow;
    return static_cast<std::int64_t>(whole);
}

using SqlFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

// The guarded form of an SQL function, for sqlite3_create_function: guarded<fnUpper>. Whatever the
// function throws becomes the statement's error: out of memory as SQLite's own (so that SQLite
// treats it as such), any other exception with its text.
template <SqlFunction Function>
void guarded(sqlite3_context *context, int argc, sqlite3_value **argv) noexcept
{
    try {
        Function(context, argc, argv);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "unexpected failure in an SQL function", -1);
    }
}

}  // namespace est03::db
