#include "platform/db/oracle_dialect.h"

#include "platform/db/database_error.h"
#include "platform/db/oracle_date_format.h"
#include "platform/db/oracle_errors.h"
#include "platform/db/oracle_number_format.h"
#include "platform/db/sql_function_guard.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Oracle's built-in functions as SQLite functions: what SQLite hands over and takes back (values,
// results, characters), and one adapter per built-in with Oracle's rules: the empty text is null
// (in arguments and in results), numbers convert to text the way Oracle prints them, and dates are
// REAL days since 1899-12-30 local time, marked with the subtype 'D' where a function knows it
// returns a date. Every adapter runs through the guard, so that nothing it throws reaches SQLite;
// whole-number arguments are range-checked (ORA-01426) instead of being cast.

#ifndef SQLITE_RESULT_SUBTYPE
#define SQLITE_RESULT_SUBTYPE 0
#endif

namespace est03::db {

namespace {

using namespace oracle;

constexpr unsigned int kDateSubtype = 'D';
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

// ---------------------------------------------------------------------------------------------
// Values

bool isNull(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

bool isNumeric(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool isDate(sqlite3_value *value) { return sqlite3_value_subtype(value) == kDateSubtype; }

std::string_view rawText(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    return text ? std::string_view(text, static_cast<size_t>(bytes)) : std::string_view();
}

std::string valueText(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(value));
    case SQLITE_NULL:
        return {};
    default:
        return std::string(rawText(value));
    }
}

std::optional<double> valueNumber(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
        return parseNumber(rawText(value));
    default:
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------------------
// Results

void resultError(sqlite3_context *context, const SqlFunctionError &error) { sqlite3_result_error(context, error.what(), -1); }

void resultText(sqlite3_context *context, const std::string &text)
{
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context *context, const QString &text)
{
    if (text.isEmpty())
        sqlite3_result_null(context);
    else
        resultText(context, text.toStdString());
}

void resultNumber(sqlite3_context *context, double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < kMaxExactInteger)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(context, value);
}

void resultDate(sqlite3_context *context, double days)
{
    sqlite3_result_double(context, days);
    sqlite3_result_subtype(context, kDateSubtype);
}

// A value handed on unchanged, except that the empty text stays null.
void resultValue(sqlite3_context *context, sqlite3_value *value)
{
    if (isNull(value))
        sqlite3_result_null(context);
    else
        sqlite3_result_value(context, value);
}

// ---------------------------------------------------------------------------------------------
// Characters: Oracle counts characters, not bytes.

// Decoded by hand: these run once per row, and a detour through QString costs two allocations.
std::u32string toChars(std::string_view utf8)
{
    std::u32string chars;
    chars.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            chars.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        chars.push_back(c);
        i += static_cast<size_t>(length);
    }
    return chars;
}

std::string fromChars(const std::u32string &chars)
{
    std::string utf8;
    utf8.reserve(chars.size());
    for (const char32_t c : chars) {
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

std::u32string valueChars(sqlite3_value *value) { return toChars(valueText(value)); }

void resultChars(sqlite3_context *context, const std::u32string &chars) { resultText(context, fromChars(chars)); }

// ---------------------------------------------------------------------------------------------
// Functions

void fnSysdate(sqlite3_context *context, int, sqlite3_value **)
{
    const QDateTime now = QDateTime::currentDateTime();
    resultDate(context, toDays(now.date(), now.time().msecsSinceStartOfDay() / 1000));
}

void fnNvl(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultValue(context, isNull(argv[0]) ? argv[1] : argv[0]);
}

void fnNvl2(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultValue(context, isNull(argv[0]) ? argv[2] : argv[1]);
}

// Comparison of DECODE, GREATEST and LEAST in the type of a reference value: numerically when it is
// a number, as text otherwise.
struct Comparison {
    bool numeric;
};

// <0, 0, >0; nullopt when a text does not convert to the number the comparison needs.
std::optional<int> compareAs(Comparison as, sqlite3_value *a, sqlite3_value *b)
{
    if (as.numeric) {
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
            const auto x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const auto x = valueNumber(a), y = valueNumber(b);
        if (!x || !y)
            return std::nullopt;
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    if (sqlite3_value_type(a) == SQLITE_TEXT && sqlite3_value_type(b) == SQLITE_TEXT) {
        const auto x = rawText(a), y = rawText(b);
        return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
    }
    const std::string x = valueText(a), y = valueText(b);
    return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
}

// Hands on a result in the type of a reference result: text of numbers when it is text, the number
// of a text when it is a number.
void resultAs(sqlite3_context *context, sqlite3_value *reference, sqlite3_value *value)
{
    if (isNull(value) || !reference || isNull(reference)) {
        resultValue(context, value);
        return;
    }
    if (isNumeric(reference) && sqlite3_value_type(value) == SQLITE_TEXT) {
        const auto number = valueNumber(value);
        if (!number)
            return resultError(context, kInvalidNumber);
        resultNumber(context, *number);
    } else if (sqlite3_value_type(reference) == SQLITE_TEXT && isNumeric(value)) {
        resultText(context, valueText(value));
    } else {
        resultValue(context, value);
    }
}

// DECODE runs several times per row of every stock summary: each argument's type is read once, and
// whole numbers compare and pass on without conversions.
void fnDecode(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc < 3)
        return resultError(context, kNotEnoughArguments);
    constexpr int kMaxArguments = 128;
    if (argc > kMaxArguments)
        return resultError(context, kTooManyArguments);
    int types[kMaxArguments];
    bool nulls[kMaxArguments];
    for (int k = 0; k < argc; ++k) {
        types[k] = sqlite3_value_type(argv[k]);
        nulls[k] = types[k] == SQLITE_NULL || (types[k] == SQLITE_TEXT && sqlite3_value_bytes(argv[k]) == 0);
    }
    const int pairs = (argc - 1) / 2;
    // The first search value that is not null decides how the expression compares.
    Comparison as{false};
    for (int k = 0; k < pairs; ++k) {
        const int search = 1 + 2 * k;
        if (!nulls[search]) {
            as.numeric = types[search] == SQLITE_INTEGER || types[search] == SQLITE_FLOAT;
            break;
        }
    }
    int chosen = -1;
    for (int k = 0; k < pairs && chosen < 0; ++k) {
        const int search = 1 + 2 * k;
        bool match;
        if (nulls[0] || nulls[search]) {
            match = nulls[0] && nulls[search];
        } else if (as.numeric && types[0] == SQLITE_INTEGER && types[search] == SQLITE_INTEGER) {
            match = sqlite3_value_int64(argv[0]) == sqlite3_value_int64(argv[search]);
        } else {
            const auto order = compareAs(as, argv[0], argv[search]);
            if (!order)
                return resultError(context, kInvalidNumber);
            match = *order == 0;
        }
        if (match)
            chosen = search + 1;
    }
    if (chosen < 0) {
        if (argc % 2 != 0)
            return sqlite3_result_null(context);
        chosen = argc - 1;
    }
    // The result takes the type of the first result: a whole number or a null needs no conversion.
    if (nulls[chosen])
        return sqlite3_result_null(context);
    const bool bothNumeric = (types[chosen] == SQLITE_INTEGER || types[chosen] == SQLITE_FLOAT)
        && (types[2] == SQLITE_INTEGER || types[2] == SQLITE_FLOAT);
    if (nulls[2] || types[chosen] == types[2] || bothNumeric)
        return sqlite3_result_value(context, argv[chosen]);
    resultAs(context, argv[2], argv[chosen]);
}

void fnGreatestLeast(sqlite3_context *context, int argc, sqlite3_value **argv, bool greatest)
{
    if (argc < 1)
        return resultError(context, kNotEnoughArguments);
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const Comparison as{isNumeric(argv[0])};
    sqlite3_value *best = argv[0];
    for (int k = 1; k < argc; ++k) {
        const auto order = compareAs(as, argv[k], best);
        if (!order)
            return resultError(context, kInvalidNumber);
        if (greatest ? *order > 0 : *order < 0)
            best = argv[k];
    }
    resultAs(context, argv[0], best);
}

void fnGreatest(sqlite3_context *context, int argc, sqlite3_value **argv) { fnGreatestLeast(context, argc, argv, true); }
void fnLeast(sqlite3_context *context, int argc, sqlite3_value **argv) { fnGreatestLeast(context, argc, argv, false); }

// Runs once per row wherever a select list writes a || b: whole numbers and texts are appended in
// place, into SQLite's own string builder, whose buffer becomes the result without a copy.
void fnConcat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_str *text = sqlite3_str_new(sqlite3_context_db_handle(context));
    for (int k = 0; k < argc; ++k) {
        switch (sqlite3_value_type(argv[k])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER: {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[k])).ptr;
            sqlite3_str_append(text, digits, static_cast<int>(end - digits));
            break;
        }
        case SQLITE_FLOAT: {
            std::string number;
            try {
                number = numberText(sqlite3_value_double(argv[k]));
            } catch (...) {
                sqlite3_free(sqlite3_str_finish(text));
                throw;
            }
            sqlite3_str_append(text, number.data(), static_cast<int>(number.size()));
            break;
        }
        default: {
            const std::string_view raw = rawText(argv[k]);
            sqlite3_str_append(text, raw.data(), static_cast<int>(raw.size()));
            break;
        }
        }
    }
    const int length = sqlite3_str_length(text);
    const int status = sqlite3_str_errcode(text);
    char *result = sqlite3_str_finish(text);
    if (status == SQLITE_NOMEM)
        return sqlite3_result_error_nomem(context);
    if (status != SQLITE_OK)
        return sqlite3_result_error_toobig(context);
    if (length == 0) {
        sqlite3_free(result);
        return sqlite3_result_null(context);
    }
    sqlite3_result_text(context, result, length, sqlite3_free);
}

void fnToChar(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return sqlite3_result_null(context);
    sqlite3_value *value = argv[0];
    if (argc == 1) {
        if (isDate(value)) {
            static const auto model = parseDateModel(QStringLiteral("DD/MM/RR"));
            return resultText(context, formatDate(sqlite3_value_double(value), *model));
        }
        return resultText(context, valueText(value));
    }
    const QString format = QString::fromUtf8(rawText(argv[1]).data(), static_cast<qsizetype>(rawText(argv[1]).size()));
    const auto number = valueNumber(value);
    if (!number)
        return resultError(context, kInvalidNumber);
    if (const auto numberModel = parseNumberModel(format))
        return resultText(context, formatNumber(*number, *numberModel));
    // No date element holds a 0 or a 9: a model with one was meant for a number.
    if (format.contains(u'0') || format.contains(u'9'))
        return resultError(context, kInvalidNumberFormat);
    const auto dateModel = parseDateModel(format);
    if (!dateModel)
        return resultError(context, kDateFormatNotRecognized);
    resultText(context, formatDate(*number, *dateModel));
}

void fnToNumber(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    if (isNumeric(argv[0]))
        return sqlite3_result_value(context, argv[0]);
    std::string text(rawText(argv[0]));
    if (argc > 1 && !isNull(argv[1])) {
        // With a model, its group separators and blanks are not part of the number.
        const std::string model(rawText(argv[1]));
        if (model.find_first_of(",Gg") != std::string::npos)
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    }
    const auto number = parseNumber(text);
    if (!number)
        return resultError(context, kInvalidNumber);
    resultNumber(context, *number);
}

void fnToDate(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return sqlite3_result_null(context);
    if (isNumeric(argv[0]))
        return resultDate(context, sqlite3_value_double(argv[0]));
    const std::string_view raw = rawText(argv[0]);
    const QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    QString format = QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    if (argc > 1) {
        const std::string_view model = rawText(argv[1]);
        format = QString::fromUtf8(model.data(), static_cast<qsizetype>(model.size()));
    }
    const auto model = parseDateModel(format);
    if (!model)
        return resultError(context, kDateFormatNotRecognized);
    const SqlFunctionError *error = &kLiteralMismatch;
    const auto days = parseDate(text, *model, error);
    if (!days)
        return resultError(context, *error);
    resultDate(context, *days);
}

// TRUNC of a number held as REAL, without going through its decimal digits: true whenever the
// fraction is clearly short of the next whole number, so that fifteen-digit rounding cannot carry
// into it. TRUNC(date column) runs once per row of a stock summary.
bool truncRealQuickly(double value, double &result)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e14))
        return false;
    const double whole = std::floor(magnitude);
    if (magnitude - whole >= 1.0 - std::max(magnitude, 1.0) * 1e-13)
        return false;
    result = std::copysign(whole, value);
    if (result == 0)
        result = 0;  // no negative zero
    return true;
}

void truncOrRound(sqlite3_context *context, int argc, sqlite3_value **argv, bool round)
{
    if (argc == 1 && !round && sqlite3_value_type(argv[0]) == SQLITE_FLOAT && !isDate(argv[0])) {
        double result;
        if (truncRealQuickly(sqlite3_value_double(argv[0]), result))
            return sqlite3_result_double(context, result);
    }
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto value = valueNumber(argv[0]);
    if (!value)
        return resultError(context, kInvalidNumber);
    if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !parseNumber(rawText(argv[1]))) {
        const std::string_view raw = rawText(argv[1]);
        const auto days = truncOrRoundDate(*value, QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())), round);
        if (!days)
            return resultError(context, kBadPrecision);
        return resultDate(context, *days);
    }
    if (argc == 1 && isDate(argv[0])) {
        const DateParts parts = dateParts(*value);
        const bool up = round && parts.seconds >= 43200;
        return resultDate(context, toDays(up ? parts.date.addDays(1) : parts.date, 0));
    }
    int decimals = 0;
    if (argc > 1) {
        const auto places = valueNumber(argv[1]);
        if (!places)
            return resultError(context, kInvalidNumber);
        decimals = checkedInt32(*places);
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && decimals >= 0)
        return sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
    const double result = decimalRound(*value, decimals, !round);
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT && decimals == 0 && argc == 1)
        return sqlite3_result_double(context, result);  // keeps a date held as REAL a REAL
    resultNumber(context, result);
}

void fnTrunc(sqlite3_context *context, int argc, sqlite3_value **argv) { truncOrRound(context, argc, argv, false); }
void fnRound(sqlite3_context *context, int argc, sqlite3_value **argv) { truncOrRound(context, argc, argv, true); }

void fnAddMonths(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(context);
    const auto days = valueNumber(argv[0]);
    const auto months = valueNumber(argv[1]);
    if (!days || !months)
        return resultError(context, kInvalidNumber);
    const DateParts parts = dateParts(*days);
    resultDate(context, toDays(addMonths(parts.date, checkedInt32(*months), true), parts.seconds));
}

void fnLastDay(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const auto days = valueNumber(argv[0]);
    if (!days)
        return resultError(context, kInvalidNumber);
    const DateParts parts = dateParts(*days);
    const QDate last(parts.date.year(), parts.date.month(), parts.date.daysInMonth());
    resultDate(context, toDays(last, parts.seconds));
}

void pad(sqlite3_context *context, int argc, sqlite3_value **argv, bool left)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto lengthValue = valueNumber(argv[1]);
    if (!lengthValue)
        return resultError(context, kInvalidNumber);
    const std::int32_t wanted = checkedInt32(*lengthValue);
    if (wanted < 1)
        return sqlite3_result_null(context);
    // Oracle's longest text.
    const auto length = static_cast<size_t>(std::min(wanted, 32767));
    std::u32string text = valueChars(argv[0]);
    if (text.size() >= length) {
        text.resize(length);
        return resultChars(context, text);
    }
    const std::u32string filler = argc > 2 ? valueChars(argv[2]) : std::u32string(U" ");
    std::u32string padding;
    while (padding.size() < length - text.size())
        padding += filler;
    padding.resize(length - text.size());
    resultChars(context, left ? padding + text : text + padding);
}

void fnLpad(sqlite3_context *context, int argc, sqlite3_value **argv) { pad(context, argc, argv, true); }
void fnRpad(sqlite3_context *context, int argc, sqlite3_value **argv) { pad(context, argc, argv, false); }

void fnSubstr(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto positionValue = valueNumber(argv[1]);
    const auto lengthValue = argc > 2 ? valueNumber(argv[2]) : std::optional<double>(0);
    if (!positionValue || !lengthValue)
        return resultError(context, kInvalidNumber);
    const std::u32string text = valueChars(argv[0]);
    const auto size = static_cast<long long>(text.size());
    long long position = checkedInt32(*positionValue);
    if (position == 0)
        position = 1;
    const long long start = position > 0 ? position - 1 : size + position;
    if (start < 0 || start >= size)
        return sqlite3_result_null(context);
    long long count = size - start;
    if (argc > 2) {
        const long long wanted = checkedInt32(*lengthValue);
        if (wanted < 1)
            return sqlite3_result_null(context);
        count = std::min(count, wanted);
    }
    resultChars(context, text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

std::u32string trimChars(std::u32string text, const std::u32string &set, bool leading, bool trailing)
{
    size_t begin = 0, end = text.size();
    if (leading)
        while (begin < end && set.find(text[begin]) != std::u32string::npos)
            ++begin;
    if (trailing)
        while (end > begin && set.find(text[end - 1]) != std::u32string::npos)
            --end;
    return text.substr(begin, end - begin);
}

void trim(sqlite3_context *context, int argc, sqlite3_value **argv, bool leading, bool trailing)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::u32string set = argc > 1 ? valueChars(argv[1]) : std::u32string(U" ");
    resultChars(context, trimChars(valueChars(argv[0]), set, leading, trailing));
}

void fnTrim(sqlite3_context *context, int argc, sqlite3_value **argv) { trim(context, argc, argv, true, true); }
void fnLtrim(sqlite3_context *context, int argc, sqlite3_value **argv) { trim(context, argc, argv, true, false); }
void fnRtrim(sqlite3_context *context, int argc, sqlite3_value **argv) { trim(context, argc, argv, false, true); }

void fnUpper(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    resultText(context, QString::fromStdString(valueText(argv[0])).toUpper());
}

void fnLower(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    resultText(context, QString::fromStdString(valueText(argv[0])).toLower());
}

void fnLength(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(valueChars(argv[0]).size()));
}

void fnInstr(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::u32string text = valueChars(argv[0]);
    const std::u32string search = valueChars(argv[1]);
    long long position = 1, occurrence = 1;
    if (argc > 2) {
        const auto value = valueNumber(argv[2]);
        if (!value)
            return resultError(context, kInvalidNumber);
        position = checkedInt32(*value);
    }
    if (argc > 3) {
        const auto value = valueNumber(argv[3]);
        if (!value)
            return resultError(context, kInvalidNumber);
        occurrence = checkedInt32(*value);
        if (occurrence < 1)
            return resultError(context, kOutOfRange);
    }
    const auto size = static_cast<long long>(text.size());
    const auto needle = static_cast<long long>(search.size());
    if (position == 0 || needle > size)
        return sqlite3_result_int64(context, 0);
    if (position > 0) {
        for (long long k = position - 1; k + needle <= size; ++k)
            if (text.compare(static_cast<size_t>(k), static_cast<size_t>(needle), search) == 0 && --occurrence == 0)
                return sqlite3_result_int64(context, k + 1);
    } else {
        // From the end backwards: the match starts at or before the position counted from the end.
        for (long long k = std::min(size + position, size - needle); k >= 0; --k)
            if (text.compare(static_cast<size_t>(k), static_cast<size_t>(needle), search) == 0 && --occurrence == 0)
                return sqlite3_result_int64(context, k + 1);
    }
    sqlite3_result_int64(context, 0);
}

void fnReplace(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const std::string text = valueText(argv[0]);
    if (isNull(argv[1]))
        return resultText(context, text);
    const std::string search = valueText(argv[1]);
    const std::string replacement = argc > 2 && !isNull(argv[2]) ? valueText(argv[2]) : std::string();
    std::string out;
    size_t from = 0;
    for (size_t found; (found = text.find(search, from)) != std::string::npos; from = found + search.size())
        out.append(text, from, found - from).append(replacement);
    out.append(text, from, std::string::npos);
    resultText(context, out);
}

void fnMod(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const auto m = sqlite3_value_int64(argv[0]), n = sqlite3_value_int64(argv[1]);
        return sqlite3_result_int64(context, n == 0 ? m : n == -1 ? 0 : m % n);
    }
    const auto m = valueNumber(argv[0]), n = valueNumber(argv[1]);
    if (!m || !n)
        return resultError(context, kInvalidNumber);
    resultNumber(context, *n == 0 ? *m : decimalRound(std::fmod(*m, *n), 12, false));
}

double floorOf(double x) { return std::floor(decimalRound(x, 12, false)); }
double ceilOf(double x) { return std::ceil(decimalRound(x, 12, false)); }

void fnAbs(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != std::numeric_limits<sqlite3_int64>::min())
        return sqlite3_result_int64(context, std::llabs(sqlite3_value_int64(argv[0])));
    const auto value = valueNumber(argv[0]);
    if (!value)
        return resultError(context, kInvalidNumber);
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        return sqlite3_result_double(context, std::fabs(*value));
    resultNumber(context, std::fabs(*value));
}

void fnFloor(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(context, argv[0]);
    const auto value = valueNumber(argv[0]);
    if (!value)
        return resultError(context, kInvalidNumber);
    resultNumber(context, floorOf(*value));
}

void fnCeil(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(context, argv[0]);
    const auto value = valueNumber(argv[0]);
    if (!value)
        return resultError(context, kInvalidNumber);
    resultNumber(context, ceilOf(*value));
}

// LIKE with Oracle's rules: case-sensitive, % and _ as wildcards, an optional escape character.
void fnLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // ORA_LIKE(value, pattern[, escape]), as the rewrite of "value LIKE pattern" calls it.
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::optional<char32_t> escape;
    if (argc > 2) {
        const std::u32string chars = valueChars(argv[2]);
        if (chars.size() != 1)
            return resultError(context, kEscapeLength);
        escape = chars[0];
    }
    enum class Kind { Char, One, Many };
    struct Element {
        Kind kind;
        char32_t c;
    };
    std::vector<Element> pattern;
    const std::u32string patternChars = valueChars(argv[1]);
    for (size_t k = 0; k < patternChars.size(); ++k) {
        const char32_t c = patternChars[k];
        if (escape && c == *escape) {
            if (k + 1 >= patternChars.size())
                return resultError(context, kEscapeFollower);
            const char32_t next = patternChars[++k];
            if (next != U'%' && next != U'_' && next != *escape)
                return resultError(context, kEscapeFollower);
            pattern.push_back({Kind::Char, next});
        } else if (c == U'%') {
            pattern.push_back({Kind::Many, 0});
        } else if (c == U'_') {
            pattern.push_back({Kind::One, 0});
        } else {
            pattern.push_back({Kind::Char, c});
        }
    }
    const std::u32string text = valueChars(argv[0]);
    size_t p = 0, s = 0;
    size_t starP = std::string::npos, starS = 0;
    while (s < text.size()) {
        if (p < pattern.size() && (pattern[p].kind == Kind::One || (pattern[p].kind == Kind::Char && pattern[p].c == text[s]))) {
            ++p;
            ++s;
        } else if (p < pattern.size() && pattern[p].kind == Kind::Many) {
            starP = p++;
            starS = s;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            s = ++starS;
        } else {
            return sqlite3_result_int(context, 0);
        }
    }
    while (p < pattern.size() && pattern[p].kind == Kind::Many)
        ++p;
    sqlite3_result_int(context, p == pattern.size() ? 1 : 0);
}

struct Function {
    const char *name;
    int arguments;
    void (*call)(sqlite3_context *, int, sqlite3_value **);
    int flags;
};

constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
constexpr int kReadsSubtype = kPure | SQLITE_SUBTYPE;
constexpr int kDateResult = kReadsSubtype | SQLITE_RESULT_SUBTYPE;

const std::vector<Function> &functions()
{
    static const std::vector<Function> table = {
        // Deterministic: computed once per execution of a statement, as Oracle reads its clock once.
        {"SYSDATE", 0, guarded<fnSysdate>, kPure | SQLITE_RESULT_SUBTYPE},
        {"NVL", 2, guarded<fnNvl>, kDateResult},
        {"NVL2", 3, guarded<fnNvl2>, kDateResult},
        {"DECODE", -1, guarded<fnDecode>, kDateResult},
        {"GREATEST", -1, guarded<fnGreatest>, kDateResult},
        {"LEAST", -1, guarded<fnLeast>, kDateResult},
        {"CONCAT", -1, guarded<fnConcat>, kPure},
        {"TO_CHAR", 1, guarded<fnToChar>, kReadsSubtype},
        {"TO_CHAR", 2, guarded<fnToChar>, kReadsSubtype},
        {"TO_NUMBER", 1, guarded<fnToNumber>, kPure},
        {"TO_NUMBER", 2, guarded<fnToNumber>, kPure},
        {"TO_DATE", 1, guarded<fnToDate>, kDateResult},
        {"TO_DATE", 2, guarded<fnToDate>, kDateResult},
        {"TRUNC", 1, guarded<fnTrunc>, kDateResult},
        {"TRUNC", 2, guarded<fnTrunc>, kDateResult},
        {"ROUND", 1, guarded<fnRound>, kDateResult},
        {"ROUND", 2, guarded<fnRound>, kDateResult},
        {"ADD_MONTHS", 2, guarded<fnAddMonths>, kDateResult},
        {"LAST_DAY", 1, guarded<fnLastDay>, kDateResult},
        {"LPAD", 2, guarded<fnLpad>, kPure},
        {"LPAD", 3, guarded<fnLpad>, kPure},
        {"RPAD", 2, guarded<fnRpad>, kPure},
        {"RPAD", 3, guarded<fnRpad>, kPure},
        {"SUBSTR", 2, guarded<fnSubstr>, kPure},
        {"SUBSTR", 3, guarded<fnSubstr>, kPure},
        {"TRIM", 1, guarded<fnTrim>, kPure},
        {"LTRIM", 1, guarded<fnLtrim>, kPure},
        {"LTRIM", 2, guarded<fnLtrim>, kPure},
        {"RTRIM", 1, guarded<fnRtrim>, kPure},
        {"RTRIM", 2, guarded<fnRtrim>, kPure},
        {"UPPER", 1, guarded<fnUpper>, kPure},
        {"LOWER", 1, guarded<fnLower>, kPure},
        {"LENGTH", 1, guarded<fnLength>, kPure},
        {"INSTR", 2, guarded<fnInstr>, kPure},
        {"INSTR", 3, guarded<fnInstr>, kPure},
        {"INSTR", 4, guarded<fnInstr>, kPure},
        {"REPLACE", 2, guarded<fnReplace>, kPure},
        {"REPLACE", 3, guarded<fnReplace>, kPure},
        {"MOD", 2, guarded<fnMod>, kPure},
        {"ABS", 1, guarded<fnAbs>, kPure},
        {"FLOOR", 1, guarded<fnFloor>, kPure},
        {"CEIL", 1, guarded<fnCeil>, kPure},
        {"LIKE", 2, guarded<fnLike>, kPure},
        {"LIKE", 3, guarded<fnLike>, kPure},
    };
    return table;
}

std::string registeredName(const Function &function) { return std::string(kOracleFunctionPrefix) + function.name; }

}  // namespace

bool isOracleBuiltin(const QString &upperName)
{
    for (const Function &function : functions())
        if (upperName == QLatin1String(function.name))
            return true;
    return false;
}

QString oracleNamesInMessage(const QString &message)
{
    const QLatin1String prefix(kOracleFunctionPrefix);
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = message.indexOf(prefix); at >= 0; at = message.indexOf(prefix, at + 1)) {
        if (at < copied || (at > 0 && (message[at - 1].isLetterOrNumber() || message[at - 1] == u'_')))
            continue;
        qsizetype end = at + prefix.size();
        while (end < message.size() && (message[end].isLetterOrNumber() || message[end] == u'_'))
            ++end;
        const QString name = message.mid(at + prefix.size(), end - at - prefix.size());
        if (!isOracleBuiltin(name.toUpper()))
            continue;
        out += QStringView(message).mid(copied, at - copied);
        out += name;
        copied = end;
    }
    out += QStringView(message).mid(copied);
    return out;
}

void installOracleFunctions(sqlite3 *db)
{
    for (const Function &function : functions()) {
        const int rc = sqlite3_create_function_v2(db, registeredName(function).c_str(), function.arguments, function.flags,
                                                  nullptr, function.call, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            removeOracleFunctions(db);
            throw DatabaseError(QStringLiteral("Cannot register the function %1: %2")
                                    .arg(QString::fromStdString(registeredName(function)), message),
                                rc);
        }
    }
}

bool removeOracleFunctions(sqlite3 *db)
{
    bool removed = true;
    for (const Function &function : functions())
        removed = sqlite3_create_function_v2(db, registeredName(function).c_str(), function.arguments, SQLITE_UTF8,
                                             nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK && removed;
    return removed;
}

}  // namespace est03::db
