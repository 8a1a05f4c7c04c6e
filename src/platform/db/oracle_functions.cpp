#include "platform/db/oracle_dialect.h"

#include "platform/db/database_error.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Oracle's built-in functions, registered on SQLite connections with Oracle's rules: the empty text
// is null (in arguments and in results), numbers convert to text the way Oracle prints them, and
// dates are REAL days since 1899-12-30 local time, marked with the subtype 'D' where a function
// knows it returns a date.

#ifndef SQLITE_RESULT_SUBTYPE
#define SQLITE_RESULT_SUBTYPE 0
#endif

namespace est03::db {

namespace {

constexpr unsigned int kDateSubtype = 'D';
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

// ---------------------------------------------------------------------------------------------
// Errors: Oracle's own texts, so that the host's message lookup knows them.

struct OracleError {
    const char *text;
};

const OracleError kInvalidNumber{"ORA-01722: invalid number"};
const OracleError kInvalidNumberFormat{"ORA-01481: invalid number format model"};
const OracleError kDateFormatNotRecognized{"ORA-01821: date format not recognized"};
const OracleError kBadPrecision{"ORA-01899: bad precision specifier"};
const OracleError kNotEnoughArguments{"ORA-00938: not enough arguments for function"};
const OracleError kTooManyArguments{"ORA-00939: too many arguments for function"};
const OracleError kEscapeLength{"ORA-01425: escape character must be character string of length 1"};
const OracleError kEscapeFollower{"ORA-01424: missing or illegal character that follows the escape character"};
const OracleError kLiteralMismatch{"ORA-01861: literal does not match format string"};
const OracleError kNotNumeric{"ORA-01858: a non-numeric character was found where a numeric was expected"};
const OracleError kInvalidMonth{"ORA-01843: not a valid month"};
const OracleError kInvalidDay{"ORA-01847: day of month must be between 1 and last day of month"};
const OracleError kInvalidYear{"ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};
const OracleError kInvalidHour{"ORA-01850: hour must be between 0 and 23"};
const OracleError kInvalidMinute{"ORA-01851: minutes must be between 0 and 59"};
const OracleError kInvalidSecond{"ORA-01852: seconds must be between 0 and 59"};
const OracleError kOutOfRange{"ORA-01428: argument is out of range"};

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

// Decimal digits and exponent of a double, 15 significant digits: value = 0.d1d2...dn * 10^point.
// Fifteen digits give back the decimal a value was written with, which is what Oracle (a decimal
// machine) would hold.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros, no trailing zeros; empty for zero
    int point = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // d.dddddddddddddde[+-]XX
    const char *e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);
    d.digits.push_back(buffer[0]);
    d.digits.append(buffer + 2, static_cast<size_t>(e - buffer - 2));
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    d.point = exponent + 1;
    return d;
}

double parseDouble(std::string_view text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

double fromDecimal(const Decimal &d)
{
    if (d.digits.empty())
        return 0;
    std::string text = "0." + d.digits + "e" + std::to_string(d.point);
    const double value = parseDouble(text);
    return d.negative ? -value : value;
}

// Rounds or truncates to `decimals` places after the point (negative: before it), on the decimal
// digits, half away from zero as Oracle does.
double decimalRound(double value, int decimals, bool truncate)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = toDecimal(value);
    const int keep = d.point + decimals;
    if (static_cast<int>(d.digits.size()) <= keep)
        return value;
    if (keep < 0)
        return 0;
    const bool up = !truncate && d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return fromDecimal(d);
}

// A number as Oracle prints it without a format: no exponent, no trailing zeros, no zero before
// the point (0.5 is ".5").
std::string numberText(double value)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return "0";
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.point > 40 || d.point < -40) {
        text += d.digits.substr(0, 1);
        if (count > 1)
            text += "." + d.digits.substr(1);
        text += "E" + std::string(d.point - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(d.point - 1));
    } else if (d.point >= count) {
        text += d.digits + std::string(static_cast<size_t>(d.point - count), '0');
    } else if (d.point > 0) {
        text += d.digits.substr(0, static_cast<size_t>(d.point)) + "." + d.digits.substr(static_cast<size_t>(d.point));
    } else {
        text += "." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    }
    return text;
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

// Text to number as TO_NUMBER reads it: blanks around, a sign, digits with one point, an exponent.
std::optional<double> parseNumber(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.substr(begin, end - begin);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    std::string_view number = text;
    if (!number.empty() && number[0] == '+')
        number.remove_prefix(1);
    return parseDouble(number);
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

void resultError(sqlite3_context *context, const OracleError &error) { sqlite3_result_error(context, error.text, -1); }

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
// Dates

const QDate &epoch()
{
    static const QDate date(1899, 12, 30);
    return date;
}

struct DateParts {
    QDate date;
    int seconds = 0;  // of the day
};

DateParts dateParts(double days)
{
    double whole = std::floor(days);
    auto seconds = static_cast<long long>(std::llround((days - whole) * 86400.0));
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    return {epoch().addDays(static_cast<qint64>(whole)), static_cast<int>(seconds)};
}

double toDays(const QDate &date, int seconds) { return static_cast<double>(epoch().daysTo(date)) + seconds / 86400.0; }

QDate addMonths(const QDate &date, int months, bool keepLastDay)
{
    QDate first(date.year(), date.month(), 1);
    first = first.addMonths(months);
    int day = date.day();
    if (keepLastDay && date.day() == date.daysInMonth())
        day = first.daysInMonth();
    return QDate(first.year(), first.month(), std::min(day, first.daysInMonth()));
}

// Date model elements of TO_CHAR, TO_DATE, TRUNC and ROUND.
enum class DateElement {
    Literal, Year4, Year3, Year2, Year1, Month, MonthName, MonthAbbrev, Day, DayOfYear, DayOfWeek, DayName, DayAbbrev,
    Hour24, Hour12, Minute, Second, SecondsOfDay, Meridian, Quarter, Julian, FillMode
};

struct DateToken {
    DateElement element;
    QString text;  // the literal, or the element as written (its case sets the case of names)
};

std::optional<std::vector<DateToken>> parseDateModel(const QString &model)
{
    struct Pattern {
        const char *name;
        DateElement element;
    };
    static const Pattern patterns[] = {
        {"SYYYY", DateElement::Year4}, {"YYYY", DateElement::Year4},     {"RRRR", DateElement::Year4},
        {"YYY", DateElement::Year3},   {"YY", DateElement::Year2},       {"RR", DateElement::Year2},
        {"Y", DateElement::Year1},     {"MONTH", DateElement::MonthName}, {"MON", DateElement::MonthAbbrev},
        {"MM", DateElement::Month},    {"DDD", DateElement::DayOfYear},  {"DD", DateElement::Day},
        {"DAY", DateElement::DayName}, {"DY", DateElement::DayAbbrev},   {"D", DateElement::DayOfWeek},
        {"HH24", DateElement::Hour24}, {"HH12", DateElement::Hour12},    {"HH", DateElement::Hour12},
        {"MI", DateElement::Minute},   {"SSSSS", DateElement::SecondsOfDay}, {"SS", DateElement::Second},
        {"AM", DateElement::Meridian}, {"PM", DateElement::Meridian},    {"A.M.", DateElement::Meridian},
        {"P.M.", DateElement::Meridian}, {"Q", DateElement::Quarter},    {"J", DateElement::Julian},
        {"FM", DateElement::FillMode}};
    std::vector<DateToken> tokens;
    qsizetype i = 0;
    while (i < model.size()) {
        const QChar c = model[i];
        if (c == u'"') {
            const qsizetype end = model.indexOf(u'"', i + 1);
            if (end < 0)
                return std::nullopt;
            tokens.push_back({DateElement::Literal, model.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            if (c.isDigit())
                return std::nullopt;
            tokens.push_back({DateElement::Literal, QString(c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (const Pattern &pattern : patterns) {
            const auto length = static_cast<qsizetype>(std::strlen(pattern.name));
            if (model.mid(i, length).compare(QLatin1String(pattern.name), Qt::CaseInsensitive) == 0) {
                tokens.push_back({pattern.element, model.mid(i, length)});
                i += length;
                matched = true;
                break;
            }
        }
        if (!matched)
            return std::nullopt;
    }
    return tokens;
}

// Names follow the session's language, Brazilian Portuguese.
const char *const kMonthNames[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                   "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char *const kMonthAbbrevs[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char *const kDayNames[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char *const kDayAbbrevs[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// Upper case, capitalised or lower case, as the element was written.
QString nameInCase(const QString &name, const QString &written)
{
    if (written.size() >= 2 && written[0].isUpper() && written[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    if (written[0].isLower())
        return name.toLower();
    return name;
}

int dayOfWeekSundayFirst(const QDate &date) { return date.dayOfWeek() % 7 + 1; }

QString formatDate(double days, const std::vector<DateToken> &model)
{
    const DateParts parts = dateParts(days);
    const QDate &date = parts.date;
    const int hour = parts.seconds / 3600, minute = parts.seconds / 60 % 60, second = parts.seconds % 60;
    bool fill = true;  // FM toggles the padding off and on
    QString out;
    auto number = [&](long long value, int width) {
        QString text = QString::number(value);
        if (fill && text.size() < width)
            text = QString(width - text.size(), u'0') + text;
        out += text;
    };
    auto name = [&](const char *text, const QString &written, int width) {
        QString value = nameInCase(QString::fromUtf8(text), written);
        if (fill && value.size() < width)
            value += QString(width - value.size(), u' ');
        out += value;
    };
    for (const DateToken &token : model) {
        switch (token.element) {
        case DateElement::Literal: out += token.text; break;
        case DateElement::FillMode: fill = !fill; break;
        case DateElement::Year4: number(date.year(), 4); break;
        case DateElement::Year3: number(date.year() % 1000, 3); break;
        case DateElement::Year2: number(date.year() % 100, 2); break;
        case DateElement::Year1: number(date.year() % 10, 1); break;
        case DateElement::Month: number(date.month(), 2); break;
        case DateElement::MonthName: name(kMonthNames[date.month() - 1], token.text, 9); break;
        case DateElement::MonthAbbrev: name(kMonthAbbrevs[date.month() - 1], token.text, 3); break;
        case DateElement::Day: number(date.day(), 2); break;
        case DateElement::DayOfYear: number(date.dayOfYear(), 3); break;
        case DateElement::DayOfWeek: number(dayOfWeekSundayFirst(date), 1); break;
        case DateElement::DayName: name(kDayNames[dayOfWeekSundayFirst(date) - 1], token.text, 13); break;
        case DateElement::DayAbbrev: name(kDayAbbrevs[dayOfWeekSundayFirst(date) - 1], token.text, 3); break;
        case DateElement::Hour24: number(hour, 2); break;
        case DateElement::Hour12: number(hour % 12 == 0 ? 12 : hour % 12, 2); break;
        case DateElement::Minute: number(minute, 2); break;
        case DateElement::Second: number(second, 2); break;
        case DateElement::SecondsOfDay: number(parts.seconds, 5); break;
        case DateElement::Meridian: {
            const bool dotted = token.text.contains(u'.');
            QString text = hour < 12 ? (dotted ? QStringLiteral("A.M.") : QStringLiteral("AM"))
                                     : (dotted ? QStringLiteral("P.M.") : QStringLiteral("PM"));
            out += token.text[0].isLower() ? text.toLower() : text;
            break;
        }
        case DateElement::Quarter: number((date.month() - 1) / 3 + 1, 1); break;
        case DateElement::Julian: number(date.toJulianDay(), 7); break;
        }
    }
    return out;
}

// TO_DATE: reads the text by the model; separators in the text match any separator of the model.
std::optional<double> parseDate(const QString &text, const std::vector<DateToken> &model, const OracleError *&error)
{
    int year = QDate::currentDate().year(), month = QDate::currentDate().month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    bool pm = false, meridian = false;
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    };
    auto readNumber = [&](int maxDigits, int &value) {
        skipBlanks();
        qsizetype start = pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
            negative = text[pos] == u'-';
            ++pos;
            start = pos;
        }
        while (pos < text.size() && pos - start < maxDigits && text[pos].isDigit())
            ++pos;
        if (pos == start) {
            error = &kNotNumeric;
            return false;
        }
        value = text.mid(start, pos - start).toInt() * (negative ? -1 : 1);
        return true;
    };
    auto readName = [&](const char *const *names, int count, int &value) {
        skipBlanks();
        for (int k = 0; k < count; ++k) {
            const QString candidate = QString::fromUtf8(names[k]);
            if (text.mid(pos, candidate.size()).compare(candidate, Qt::CaseInsensitive) == 0) {
                value = k + 1;
                pos += candidate.size();
                return true;
            }
        }
        error = &kInvalidMonth;
        return false;
    };
    for (const DateToken &token : model) {
        if (pos >= text.size())
            break;  // a text shorter than its model leaves the rest at its defaults
        int value = 0;
        switch (token.element) {
        case DateElement::Literal:
            skipBlanks();
            if (pos < text.size() && !text[pos].isLetterOrNumber())
                ++pos;
            else if (!token.text.trimmed().isEmpty()) {
                error = &kLiteralMismatch;
                return std::nullopt;
            }
            break;
        case DateElement::FillMode: break;
        case DateElement::Year4:
            if (!readNumber(4, year))
                return std::nullopt;
            break;
        case DateElement::Year3:
        case DateElement::Year2:
        case DateElement::Year1: {
            const int digits = token.element == DateElement::Year3 ? 3 : token.element == DateElement::Year2 ? 2 : 1;
            const qsizetype before = pos;
            if (!readNumber(token.text.startsWith(u'R', Qt::CaseInsensitive) ? 4 : digits, value))
                return std::nullopt;
            if (token.text.startsWith(u'R', Qt::CaseInsensitive) && pos - before <= 2)
                year = value < 50 ? 2000 + value : 1900 + value;
            else if (pos - before <= digits && digits < 4) {
                const int base = static_cast<int>(std::pow(10, digits));
                year = QDate::currentDate().year() / base * base + value;
            } else
                year = value;
            break;
        }
        case DateElement::Month:
            if (!readNumber(2, month))
                return std::nullopt;
            break;
        case DateElement::MonthName:
            if (!readName(kMonthNames, 12, month))
                return std::nullopt;
            break;
        case DateElement::MonthAbbrev:
            if (!readName(kMonthAbbrevs, 12, month))
                return std::nullopt;
            break;
        case DateElement::Day:
            if (!readNumber(2, day))
                return std::nullopt;
            break;
        case DateElement::Hour24:
            if (!readNumber(2, hour))
                return std::nullopt;
            break;
        case DateElement::Hour12:
            if (!readNumber(2, hour))
                return std::nullopt;
            if (hour < 1 || hour > 12) {
                error = &kInvalidHour;
                return std::nullopt;
            }
            meridian = true;
            break;
        case DateElement::Minute:
            if (!readNumber(2, minute))
                return std::nullopt;
            break;
        case DateElement::Second:
            if (!readNumber(2, second))
                return std::nullopt;
            break;
        case DateElement::Meridian:
            skipBlanks();
            pm = text.mid(pos, 1).compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0;
            pos += token.text.size();
            break;
        default:
            error = &kDateFormatNotRecognized;
            return std::nullopt;
        }
    }
    skipBlanks();
    if (pos < text.size()) {
        error = &kLiteralMismatch;
        return std::nullopt;
    }
    if (meridian)
        hour = hour % 12 + (pm ? 12 : 0);
    if (year == 0 || year < -4713 || year > 9999) {
        error = &kInvalidYear;
        return std::nullopt;
    }
    if (month < 1 || month > 12) {
        error = &kInvalidMonth;
        return std::nullopt;
    }
    const QDate date(year, month, 1);
    if (day < 1 || day > date.daysInMonth()) {
        error = &kInvalidDay;
        return std::nullopt;
    }
    if (hour < 0 || hour > 23) {
        error = &kInvalidHour;
        return std::nullopt;
    }
    if (minute < 0 || minute > 59) {
        error = &kInvalidMinute;
        return std::nullopt;
    }
    if (second < 0 || second > 59) {
        error = &kInvalidSecond;
        return std::nullopt;
    }
    return toDays(QDate(year, month, day), hour * 3600 + minute * 60 + second);
}

// TRUNC and ROUND of a date by a model ('DD', 'MM', 'YYYY', ...).
std::optional<double> truncOrRoundDate(double days, const QString &model, bool round)
{
    const DateParts parts = dateParts(days);
    const QDate &date = parts.date;
    const QString unit = model.trimmed().toUpper();
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (unit == QLatin1String(name))
                return true;
        return false;
    };
    if (is({"DD", "DDD", "J"}))
        return toDays(round && parts.seconds >= 43200 ? date.addDays(1) : date, 0);
    if (is({"MM", "MON", "MONTH", "RM"})) {
        const QDate first(date.year(), date.month(), 1);
        return toDays(round && date.day() >= 16 ? first.addMonths(1) : first, 0);
    }
    if (is({"YYYY", "SYYYY", "YYY", "YY", "Y", "YEAR", "SYEAR", "RRRR", "RR"})) {
        const QDate first(date.year(), 1, 1);
        return toDays(round && date.month() >= 7 ? first.addYears(1) : first, 0);
    }
    if (is({"Q"})) {
        const QDate first(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
        const bool up = round && (date.month() - first.month() == 2 || (date.month() - first.month() == 1 && date.day() >= 16));
        return toDays(up ? first.addMonths(3) : first, 0);
    }
    if (is({"HH", "HH12", "HH24"})) {
        const int hour = parts.seconds / 3600 + (round && parts.seconds % 3600 >= 1800 ? 1 : 0);
        return toDays(date, 0) + hour / 24.0;
    }
    if (is({"MI"})) {
        const int minute = parts.seconds / 60 + (round && parts.seconds % 60 >= 30 ? 1 : 0);
        return toDays(date, 0) + minute / 1440.0;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Number models of TO_CHAR: 9 0 , G . D, FM in front, S in front or behind, MI behind.

struct NumberModel {
    bool fill = true;
    bool leadingSign = false, trailingSign = false, trailingMinus = false;
    QString integer;   // 9 0 , G
    int decimals = 0;  // digits after the point
    QString fraction;  // 9 0 after the point
    bool hasPoint = false;
    QChar pointChar = u'.';
    int length = 0;    // of the model without FM, for the overflow text
};

std::optional<NumberModel> parseNumberModel(const QString &text)
{
    NumberModel model;
    QString body = text.toUpper();
    if (body.startsWith(QLatin1String("FM"))) {
        model.fill = false;
        body.remove(0, 2);
    }
    model.length = static_cast<int>(body.size());
    if (body.startsWith(u'S')) {
        model.leadingSign = true;
        body.remove(0, 1);
    } else if (body.endsWith(QLatin1String("MI"))) {
        model.trailingMinus = true;
        body.chop(2);
    } else if (body.endsWith(u'S')) {
        model.trailingSign = true;
        body.chop(1);
    }
    bool digits = false;
    for (const QChar c : body) {
        if (c == u'9' || c == u'0') {
            digits = true;
            (model.hasPoint ? model.fraction : model.integer) += c;
        } else if (c == u',' || c == u'G') {
            if (model.hasPoint)
                return std::nullopt;
            model.integer += u',';
        } else if (c == u'.' || c == u'D') {
            if (model.hasPoint)
                return std::nullopt;
            model.hasPoint = true;
            model.pointChar = u'.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    model.decimals = static_cast<int>(model.fraction.size());
    return model;
}

qsizetype firstNonBlank(const QString &text)
{
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k] != u' ')
            return k;
    return -1;
}

QString formatNumber(double value, const NumberModel &model)
{
    const double rounded = decimalRound(value, model.decimals, false);
    const Decimal d = toDecimal(rounded);
    const bool negative = d.negative;
    // Integer digits and exactly `decimals` fraction digits.
    std::string integerDigits, fractionDigits;
    for (int k = 0; k < d.point && k < static_cast<int>(d.digits.size()); ++k)
        integerDigits.push_back(d.digits[static_cast<size_t>(k)]);
    if (d.point > static_cast<int>(d.digits.size()))
        integerDigits.append(static_cast<size_t>(d.point - static_cast<int>(d.digits.size())), '0');
    for (int k = 0; k < model.decimals; ++k) {
        const int index = d.point + k;
        fractionDigits.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0');
    }

    int digitPositions = 0;
    int firstZero = -1;
    for (qsizetype k = 0; k < model.integer.size(); ++k) {
        if (model.integer[k] == u',')
            continue;
        if (model.integer[k] == u'0' && firstZero < 0)
            firstZero = digitPositions;
        ++digitPositions;
    }
    if (static_cast<int>(integerDigits.size()) > digitPositions)
        return QString(model.length + 1, u'#');

    // Integer part, right to left.
    QString integer(model.integer.size(), u' ');
    int digitIndex = digitPositions;
    auto remaining = static_cast<int>(integerDigits.size());
    for (qsizetype k = model.integer.size(); k-- > 0;) {
        if (model.integer[k] == u',')
            continue;
        --digitIndex;
        if (remaining > 0)
            integer[k] = QChar::fromLatin1(integerDigits[static_cast<size_t>(--remaining)]);
        else if (firstZero >= 0 && digitIndex >= firstZero)
            integer[k] = u'0';
    }
    // A zero value with no fraction shows one zero.
    if (integerDigits.empty() && model.decimals == 0 && firstZero < 0 && digitPositions > 0)
        integer[integer.size() - 1] = u'0';
    // Group separators only between printed digits.
    bool printed = false;
    for (qsizetype k = 0; k < model.integer.size(); ++k) {
        if (model.integer[k] == u',')
            integer[k] = printed ? u',' : u' ';
        else if (integer[k] != u' ')
            printed = true;
    }

    QString fraction;
    if (model.hasPoint) {
        fraction += model.pointChar;
        fraction += QString::fromStdString(fractionDigits);
        if (!model.fill) {
            // FM drops trailing zeros that stand on 9 positions.
            while (fraction.size() > 1 && fraction.back() == u'0' && model.fraction[fraction.size() - 2] == u'9')
                fraction.chop(1);
        }
    }

    QString body = integer + fraction;
    QString out;
    if (model.leadingSign || model.trailingSign || model.trailingMinus) {
        const QChar sign = negative ? u'-' : u'+';
        if (model.leadingSign) {
            const qsizetype first = firstNonBlank(body);
            out = first <= 0 ? QString(sign) + body : body.left(first) + sign + body.mid(first);
        } else if (model.trailingSign) {
            out = body + sign;
        } else {
            out = body + (negative ? u'-' : u' ');
        }
    } else {
        out = u' ' + body;
        const qsizetype first = firstNonBlank(out);
        if (negative && first > 0)
            out[first - 1] = u'-';
    }
    return model.fill ? out : out.trimmed();
}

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
// place. Most results are short and are put together on the stack; a long one moves to the heap.
// No thread_local buffer: an object with a thread-storage destructor keeps the C library from ever
// unloading the module.
void fnConcat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    char shortText[256];
    std::size_t length = 0;
    std::string longText;
    const auto append = [&](std::string_view piece) {
        if (piece.empty())
            return;
        if (longText.empty() && length + piece.size() <= sizeof shortText) {
            std::memcpy(shortText + length, piece.data(), piece.size());
            length += piece.size();
            return;
        }
        if (longText.empty())
            longText.assign(shortText, length);
        longText += piece;
    };
    for (int k = 0; k < argc; ++k) {
        switch (sqlite3_value_type(argv[k])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER: {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[k])).ptr;
            append(std::string_view(digits, std::size_t(end - digits)));
            break;
        }
        case SQLITE_FLOAT:
            append(numberText(sqlite3_value_double(argv[k])));
            break;
        default:
            append(rawText(argv[k]));
            break;
        }
    }
    if (!longText.empty())
        return resultText(context, longText);
    if (length == 0)
        return sqlite3_result_null(context);
    sqlite3_result_text(context, shortText, static_cast<int>(length), SQLITE_TRANSIENT);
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
    const OracleError *error = &kLiteralMismatch;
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
        decimals = static_cast<int>(std::trunc(*places));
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
    resultDate(context, toDays(addMonths(parts.date, static_cast<int>(std::trunc(*months)), true), parts.seconds));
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
    const double wanted = std::trunc(*lengthValue);
    if (wanted < 1)
        return sqlite3_result_null(context);
    const auto length = static_cast<size_t>(std::min(wanted, 32767.0));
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
    auto position = static_cast<long long>(std::trunc(*positionValue));
    if (position == 0)
        position = 1;
    const long long start = position > 0 ? position - 1 : size + position;
    if (start < 0 || start >= size)
        return sqlite3_result_null(context);
    long long count = size - start;
    if (argc > 2) {
        const auto wanted = static_cast<long long>(std::trunc(std::min(*lengthValue, 1e15)));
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
        position = static_cast<long long>(std::trunc(*value));
    }
    if (argc > 3) {
        const auto value = valueNumber(argv[3]);
        if (!value)
            return resultError(context, kInvalidNumber);
        occurrence = static_cast<long long>(std::trunc(*value));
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
        {"SYSDATE", 0, fnSysdate, kPure | SQLITE_RESULT_SUBTYPE},
        {"NVL", 2, fnNvl, kDateResult},
        {"NVL2", 3, fnNvl2, kDateResult},
        {"DECODE", -1, fnDecode, kDateResult},
        {"GREATEST", -1, fnGreatest, kDateResult},
        {"LEAST", -1, fnLeast, kDateResult},
        {"CONCAT", -1, fnConcat, kPure},
        {"TO_CHAR", 1, fnToChar, kReadsSubtype},
        {"TO_CHAR", 2, fnToChar, kReadsSubtype},
        {"TO_NUMBER", 1, fnToNumber, kPure},
        {"TO_NUMBER", 2, fnToNumber, kPure},
        {"TO_DATE", 1, fnToDate, kDateResult},
        {"TO_DATE", 2, fnToDate, kDateResult},
        {"TRUNC", 1, fnTrunc, kDateResult},
        {"TRUNC", 2, fnTrunc, kDateResult},
        {"ROUND", 1, fnRound, kDateResult},
        {"ROUND", 2, fnRound, kDateResult},
        {"ADD_MONTHS", 2, fnAddMonths, kDateResult},
        {"LAST_DAY", 1, fnLastDay, kDateResult},
        {"LPAD", 2, fnLpad, kPure},
        {"LPAD", 3, fnLpad, kPure},
        {"RPAD", 2, fnRpad, kPure},
        {"RPAD", 3, fnRpad, kPure},
        {"SUBSTR", 2, fnSubstr, kPure},
        {"SUBSTR", 3, fnSubstr, kPure},
        {"TRIM", 1, fnTrim, kPure},
        {"LTRIM", 1, fnLtrim, kPure},
        {"LTRIM", 2, fnLtrim, kPure},
        {"RTRIM", 1, fnRtrim, kPure},
        {"RTRIM", 2, fnRtrim, kPure},
        {"UPPER", 1, fnUpper, kPure},
        {"LOWER", 1, fnLower, kPure},
        {"LENGTH", 1, fnLength, kPure},
        {"INSTR", 2, fnInstr, kPure},
        {"INSTR", 3, fnInstr, kPure},
        {"INSTR", 4, fnInstr, kPure},
        {"REPLACE", 2, fnReplace, kPure},
        {"REPLACE", 3, fnReplace, kPure},
        {"MOD", 2, fnMod, kPure},
        {"ABS", 1, fnAbs, kPure},
        {"FLOOR", 1, fnFloor, kPure},
        {"CEIL", 1, fnCeil, kPure},
        {"LIKE", 2, fnLike, kPure},
        {"LIKE", 3, fnLike, kPure},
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
