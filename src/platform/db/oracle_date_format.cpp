/*
 * Converts between day numbers, calendar dates and text written by Oracle date models. A model is
 * first split by parseDateModel into tokens, which formatDate walks to print a day number and
 * parseDate walks to read one back; truncOrRoundDate compares the whole model with its own unit
 * names instead. Day numbers are taken apart by dateParts and mostly put together by toDays, and
 * those two hold the check on Oracle's years. They throw kInvalidYear, while text that does not
 * fit is reported through parseDate's error pointer and an unknown model gives an empty optional.
 */
#include "platform/db/oracle_date_format.h"

#include "platform/db/oracle_errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace est03::db::oracle {

namespace {

// Day 0 of the scale: 1900-01-01 is therefore day 2, and earlier dates have negative numbers.
const QDate &epoch()
{
    static const QDate date(1899, 12, 30);
    return date;
}

// The day numbers of the first and the last day Oracle can hold, 4713 BC-01-01 and 9999-12-31.
qint64 firstDay() { return epoch().daysTo(QDate(-4713, 1, 1)); }
qint64 lastDay() { return epoch().daysTo(QDate(9999, 12, 31)); }

// Names follow the session's language, Brazilian Portuguese.
const char *const kMonthNames[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                   "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
// Indexed by month - 1, like the full names. The tables serve both printing and reading, so a
// change to an entry alters what parseDate accepts as well.
const char *const kMonthAbbrevs[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Starts on Sunday to suit dayOfWeekSundayFirst() - 1 as the index; both day tables must keep that
// order.
const char *const kDayNames[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char *const kDayAbbrevs[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// Upper case, capitalised or lower case, as the element was written.
QString nameInCase(const QString &name, const QString &written)
{
    // Two letters are needed to tell "Month" from "MONTH": an upper-case first letter with a
    // lower-case second one means capitalised, so "Month" gives "Março" and "MONTH" gives "MARÇO".
    if (written.size() >= 2 && written[0].isUpper() && written[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    if (written[0].isLower())
        return name.toLower();
    return name;
}

// Qt counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0 and the added 1 gives
// Sunday 1, Monday 2, up to Saturday 7.
int dayOfWeekSundayFirst(const QDate &date) { return date.dayOfWeek() % 7 + 1; }

}  // namespace

DateParts dateParts(double days)
{
    // Floor, not a cast, so that the time of day stays positive before the epoch: -0.25 splits
    // into day -1 and 0.75, which is 1899-12-29 18:00.
    double whole = std::floor(days);
    // Written as a negated "inside the range" because every comparison with NaN is false: NaN and
    // the infinities end up in the throw as well, before the casts below could meet them.
    if (!(whole >= double(firstDay()) && whole <= double(lastDay())))
        throw kInvalidYear;
    // Rounding to whole seconds absorbs the error of a time stored as a binary fraction. It can
    // reach a full day: 0.999999 is 86399.9 seconds, rounds to 86400, and has to become 00:00 of
    // the next day to keep seconds within 0 to 86399.
    auto seconds = static_cast<long long>(std::llround((days - whole) * 86400.0));
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    return {epoch().addDays(static_cast<qint64>(whole)), static_cast<int>(seconds)};
}

double toDays(const QDate &date, int seconds)
{
    // Qt has no year 0, so such a date is already invalid here. The seconds are not checked:
    // callers pass a time within the day.
    if (!date.isValid() || date.year() < -4713 || date.year() > 9999)
        throw kInvalidYear;
    return static_cast<double>(epoch().daysTo(date)) + seconds / 86400.0;
}

QDate addMonths(const QDate &date, int months, bool keepLastDay)
{
    // The months are counted from the first day, which every month has, and the day is put back
    // afterwards. Starting from the 31st would let Qt shorten the day before the rules below see
    // it.
    QDate first(date.year(), date.month(), 1);
    first = first.addMonths(months);
    int day = date.day();
    // With keepLastDay, 28 February 2023 plus one month is 31 March; without it, 28 March. In both
    // cases 31 January 2023 plus one month is cut to 28 February by the min() below.
    if (keepLastDay && date.day() == date.daysInMonth())
        day = first.daysInMonth();
    return QDate(first.year(), first.month(), std::min(day, first.daysInMonth()));
}

// Reads the model from left to right, taking the first table entry that fits at each position. An
// empty model gives an empty list, which is not the same as the empty optional for an unreadable
// one.
std::optional<std::vector<DateToken>> parseDateModel(const QString &model)
{
    struct Pattern {
        const char *name;
        DateElement element;
    };
    // The first match wins, so an element must stand before any shorter one it begins with: YYYY
    // before YYY, MONTH before MON, DDD before DD, and DAY and DY before D. With HH ahead of HH24,
    // the 24 would be left over and the model rejected.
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
        // Quoted text becomes one literal without its quotes, and its letters are not searched for
        // elements. A quote that is never closed makes the whole model invalid.
        if (c == u'"') {
            const qsizetype end = model.indexOf(u'"', i + 1);
            if (end < 0)
                return std::nullopt;
            tokens.push_back({DateElement::Literal, model.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            // Digits belong only inside an element such as HH24, which consumes them itself. One
            // met here is stray, as in "HH13", where HH matches and the 1 is left.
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
                // The text is kept as written, not as in the table, because later steps read it:
                // its case sets the case of names, its dots choose A.M. over AM, and a leading R
                // selects the RR year rule.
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


// Prints each token in turn into one string. Throws through dateParts when the day number is
// outside Oracle's years.
QString formatDate(double days, const std::vector<DateToken> &model)
{
    const DateParts parts = dateParts(days);
    const QDate &date = parts.date;
    const int hour = parts.seconds / 3600, minute = parts.seconds / 60 % 60, second = parts.seconds % 60;
    bool fill = true;  // FM toggles the padding off and on
    QString out;
    // Pads with zeros on the left and never cuts: 7 in width 2 gives "07", or "7" while FM has
    // switched padding off.
    auto number = [&](long long value, int width) {
        QString text = QString::number(value);
        if (fill && text.size() < width)
            text = QString(width - text.size(), u'0') + text;
        out += text;
    };
    // Names are padded with blanks on the right to the longest name of their table, so "MARÇO"
    // gets four blanks to fill 9. Decoding from UTF-8 first makes Ç count as one character in that
    // width.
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
        // A twelve-hour clock has no 0: hours 0 and 12 both print as 12, and 15 prints as 03.
        case DateElement::Hour12: number(hour % 12 == 0 ? 12 : hour % 12, 2); break;
        case DateElement::Minute: number(minute, 2); break;
        case DateElement::Second: number(second, 2); break;
        case DateElement::SecondsOfDay: number(parts.seconds, 5); break;
        case DateElement::Meridian: {
            // The hour decides the letters, whichever element was written: AM in the model prints
            // PM at 15:00. Only the dots and the case of the first letter are taken from the
            // model.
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

// Walks the model's tokens with one position in the text, collecting the fields, and checks their
// ranges only after the loop. With DD/MM/YYYY HH24:MI, "31/01/1900 06:00" becomes day 32 plus
// 21600 of 86400 seconds, 32.25.
std::optional<double> parseDate(const QString &text, const std::vector<DateToken> &model, const SqlFunctionError *&error)
{
    // What the text does not give keeps these defaults: the current year and month, the first day,
    // midnight. The result of a model without a year or month thus depends on the day it runs.
    int year = QDate::currentDate().year(), month = QDate::currentDate().month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    bool pm = false, meridian = false;
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    };
    // Takes at most maxDigits digits, so fields without separators can follow each other: DDMM
    // reads "3112" as 31 and 12. A sign in front is not counted among the digits.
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
    // Gives the one-based position of the first name the text continues with, ignoring case. Only
    // the name itself is consumed: for MON, "MARÇO" matches MAR and the rest is left for the next
    // token or the trailing-text check.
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
            // One punctuation character in the text satisfies the literal, whichever it is, so
            // "31-12" fits DD/MM. A literal made only of blanks may also be absent from the text.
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
            // RR accepts up to four digits so that a full year can be written for it; YYY, YY and
            // Y stop at their own width.
            if (!readNumber(token.text.startsWith(u'R', Qt::CaseInsensitive) ? 4 : digits, value))
                return std::nullopt;
            // Two digits under RR fall between 1950 and 2049: 49 gives 2049 and 50 gives 1950.
            if (token.text.startsWith(u'R', Qt::CaseInsensitive) && pos - before <= 2)
                year = value < 50 ? 2000 + value : 1900 + value;
            else if (pos - before <= digits && digits < 4) {
                // The missing leading digits come from the current year: in a year of the 2000s,
                // YY turns 99 into 2099, where RR gives 1999. Four digits read for RR skip this
                // and are the year as it stands.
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
            // Has to be checked here: the remainder taken after the loop would turn 13 into 1 and
            // hide the error.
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
            // Moves on by the length of the element as written, which can carry pos beyond the end
            // of the text. The tests on pos therefore compare with < or >=, never for equality.
            pos += token.text.size();
            break;
        // Elements that parseDateModel knows but that are only printed, such as DAY, DDD, Q or J,
        // are refused for reading.
        default:
            error = &kDateFormatNotRecognized;
            return std::nullopt;
        }
    }
    skipBlanks();
    // Text left over after the last token is an error, whereas text that ends early is accepted.
    if (pos < text.size()) {
        error = &kLiteralMismatch;
        return std::nullopt;
    }
    // Done after the loop because AM or PM may stand before or after the hour. 12 AM becomes 0, 12
    // PM stays 12 and 3 PM becomes 15; an hour read by HH24 is not touched.
    if (meridian)
        hour = hour % 12 + (pm ? 12 : 0);
    // Year and month are checked before the day, since the length of the month can only be asked
    // of a valid date.
    if (year == 0 || year < -4713 || year > 9999) {
        error = &kInvalidYear;
        return std::nullopt;
    }
    if (month < 1 || month > 12) {
        error = &kInvalidMonth;
        return std::nullopt;
    }
    const QDate date(year, month, 1);
    // The upper limit follows the month and the leap year: 29 February passes for 2024 and fails
    // for 2023.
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

// Finds the start of the unit that holds the date and, when rounding, moves to the next start from
// the unit's midpoint on. The date units return through toDays, so rounding up past the year 9999
// throws kInvalidYear.
std::optional<double> truncOrRoundDate(double days, const QString &model, bool round)
{
    const DateParts parts = dateParts(days);
    const QDate &date = parts.date;
    // The model must be a single unit name, in any case and with blanks around it allowed; a
    // compound such as "HH24:MI" matches nothing and gives an empty optional.
    const QString unit = model.trimmed().toUpper();
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (unit == QLatin1String(name))
                return true;
        return false;
    };
    // 43200 seconds is noon, which itself already rounds up to the next day.
    if (is({"DD", "DDD", "J"}))
        return toDays(round && parts.seconds >= 43200 ? date.addDays(1) : date, 0);
    if (is({"MM", "MON", "MONTH", "RM"})) {
        const QDate first(date.year(), date.month(), 1);
        // The 16th rounds up whatever the length of the month, February included.
        return toDays(round && date.day() >= 16 ? first.addMonths(1) : first, 0);
    }
    if (is({"YYYY", "SYYYY", "YYY", "YY", "Y", "YEAR", "SYEAR", "RRRR", "RR"})) {
        const QDate first(date.year(), 1, 1);
        return toDays(round && date.month() >= 7 ? first.addYears(1) : first, 0);
    }
    if (is({"Q"})) {
        const QDate first(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
        // The middle of a quarter is the 16th of its second month: 15 August rounds to 1 July, 16
        // August to 1 October.
        const bool up = round && (date.month() - first.month() == 2 || (date.month() - first.month() == 1 && date.day() >= 16));
        return toDays(up ? first.addMonths(3) : first, 0);
    }
    if (is({"HH", "HH12", "HH24"})) {
        // The hour may reach 24, as for 23:30 when rounding. Added as a fraction of a day it
        // becomes exactly 1, which is midnight of the next day; 1440 minutes work the same way
        // below.
        const int hour = parts.seconds / 3600 + (round && parts.seconds % 3600 >= 1800 ? 1 : 0);
        return toDays(date, 0) + hour / 24.0;
    }
    if (is({"MI"})) {
        const int minute = parts.seconds / 60 + (round && parts.seconds % 60 >= 30 ? 1 : 0);
        return toDays(date, 0) + minute / 1440.0;
    }
    return std::nullopt;
}

}  // namespace est03::db::oracle
