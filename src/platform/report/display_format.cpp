/*
 * Turns values into printed text under number patterns made of sections and date patterns made of
 * letter runs. formatValue() picks the route: dates and times go to formatDateTime(), and so do
 * numbers whose pattern isDateFormat() takes for a date; other numbers with a pattern go to
 * formatNumber(). That one splits the pattern into positive, negative and zero sections, parses
 * the chosen one into a prefix, a suffix and digit counts, and lets digits() round and lay out the
 * figures. No state is kept between calls; separators and the names of days and months come from
 * the locale passed in.
 */
#include "platform/report/display_format.h"

#include "platform/db/date_time.h"

#include <cmath>

namespace est03::report {

namespace {

// Splits on ';' outside quotes.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        // The quotes stay in the section, because parseSection() needs them to tell literal text
        // from placeholders.
        current += c;
    }
    // Added even when empty, so there is at least one section and the first can be read without a
    // check.
    sections << current;
    return sections;
}

// The digit counts are limits: intZeros the fewest integer digits, decZeros the fewest decimals
// and decTotal the most. "0.0#" gives 1, 1 and 2, so 1 prints as 1.0 and 1.25 in full.
struct NumberSection {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool thousands = false;
    int intZeros = 0;
    int decZeros = 0;
    int decTotal = 0;
};

NumberSection parseSection(const QString &section)
{
    NumberSection s;
    bool afterDecimal = false;
    bool seenDigit = false;
    QString literal;
    // Text met before the first placeholder goes in front of the number, all later text behind it.
    auto flushLiteral = [&] {
        if (seenDigit)
            s.suffix += literal;
        else
            s.prefix += literal;
        literal.clear();
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote left open runs to the end of the section. Setting `i` to the closing quote
            // lets the loop's own step pass it.
            const qsizetype end = section.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal += section.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!seenDigit)
                flushLiteral();
            seenDigit = true;
            s.hasDigits = true;
            // characters between placeholders are not kept in place; they print after the number
            if (afterDecimal) {
                ++s.decTotal;
                // The last 0 fixes the count, including any # before it: "#.#0" asks for two
                // decimals.
                if (c == QLatin1Char('0'))
                    s.decZeros = s.decTotal;
            } else if (c == QLatin1Char('0')) {
                ++s.intZeros;
            }
            continue;
        }
        if (c == QLatin1Char('.') && !afterDecimal) {
            afterDecimal = true;
            continue;
        }
        if (c == QLatin1Char(',') && !afterDecimal) {
            s.thousands = true;
            continue;
        }
        literal += c;
        if (seenDigit) {
            s.suffix += literal;
            literal.clear();
        }
    }
    // A section without placeholders ends up entirely in the prefix, which is how a purely literal
    // section prints.
    flushLiteral();
    return s;
}

// Digits of |value| for a section; empty result means the number printed no digit at all.
QString digits(double absValue, const NumberSection &s, const QLocale &locale, bool *isZero)
{
    // Rounds half up, so the caller passes the absolute value and deals with the sign itself. The
    // 1e-9 makes up for binary fractions: 1.005 times 100 comes out just under 100.5, and without
    // the nudge it would print as 1.00 instead of 1.01.
    const double scale = std::pow(10.0, s.decTotal);
    const double rounded = std::floor(absValue * scale + 0.5 + 1e-9) / scale;
    *isZero = rounded == 0.0;
    QString text = QString::number(rounded, 'f', s.decTotal);
    QString intPart = text;
    QString frac;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = text.left(dot);
        frac = text.mid(dot + 1);
    }
    // Only the optional decimals are dropped: with "0.0##", 1.5 is first written 1.500 and then
    // cut to 1.5.
    while (frac.size() > s.decZeros && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Without a 0 before the point the lone zero goes: "#.##" prints 0.5 as .5, and zero as
    // nothing at all.
    if (intPart == QLatin1String("0") && s.intZeros == 0)
        intPart.clear();
    // Padding comes before grouping so that the added zeros are grouped too: "0,000" makes 12 into
    // 0012 and then, with a comma as separator, 0,012.
    while (intPart.size() < s.intZeros)
        intPart.prepend(QLatin1Char('0'));
    if (s.thousands && intPart.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString grouped;
        const qsizetype n = intPart.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Counted from the right: with seven digits the separators fall before the second and
            // the fifth, as in 1,234,567.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += sep;
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    if (!frac.isEmpty())
        return intPart + locale.decimalPoint() + frac;
    return intPart;
}

}  // namespace

QString formatNumber(double value, const QString &format, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    const QStringList sections = splitSections(format);
    const bool negative = value < 0;
    QString chosen = sections[0];
    bool signFromSection = false;
    // A negative section of its own has to show the sign itself: "0;(0)" prints -5 as (5). If it
    // is missing or empty, the first section is used and a minus is put in front.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        chosen = sections[1];
        signFromSection = true;
    }
    NumberSection s = parseSection(chosen);
    bool isZero = false;
    QString body = s.hasDigits ? digits(std::fabs(value), s, locale, &isZero) : QString();
    // With no digits to round, the value itself decides whether it is zero.
    if (!s.hasDigits)
        isZero = value == 0;
    // Zero means zero after rounding, so 0.004 under "0.00;;nil" prints nil.
    if (isZero && sections.size() > 2 && !sections[2].isEmpty()) {
        s = parseSection(sections[2]);
        body = s.hasDigits ? digits(0.0, s, locale, &isZero) : QString();
        return s.prefix + body + s.suffix;
    }
    if (isZero && signFromSection) {
        // a negative value that rounds to zero prints as zero, without the negative section's sign
        s = parseSection(sections[0]);
        body = s.hasDigits ? digits(0.0, s, locale, &isZero) : QString();
        return s.prefix + body + s.suffix;
    }
    // The minus goes before the prefix, and a value rounded to zero gets none: under "0.00",
    // -0.001 prints as 0.00.
    const QString sign = (negative && !signFromSection && !isZero) ? QStringLiteral("-") : QString();
    return sign + s.prefix + body + s.suffix;
}

// One 0 or # outside quotes makes the pattern numeric whatever letters surround it, so "0 days" is
// a number pattern. Without one, a single date letter is enough; an empty pattern is not a date
// pattern.
bool isDateFormat(const QString &format)
{
    bool quoted = false;
    QChar quote;
    bool dateLetter = false;
    for (const QChar c : format) {
        if (quoted) {
            if (c == quote)
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quoted = true;
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s'))
            dateLetter = true;
    }
    return dateLetter;
}

QString formatDateTime(const QDateTime &value, const QString &format, const QLocale &locale)
{
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Tells whether a following m or mm means minutes. Separators leave it set, other date parts
    // clear it: "dd/mm hh:mm" prints 5 March 14:07 as 05/03 14:07. From three m's on it is the
    // month even after an hour.
    bool lastWasHour = false;
    const qsizetype n = format.size();
    // Length of the run of one letter from `i`, in either case; the run's length selects the form
    // printed.
    auto runOf = [&](qsizetype i) {
        const QChar c = format[i].toLower();
        qsizetype j = i;
        while (j < n && format[j].toLower() == c)
            ++j;
        return j - i;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        const QChar l = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            // With the quote left open this lands past the end, which stops the loop.
            i = stop + 1;
            continue;
        }
        const qsizetype run = runOf(i);
        if (l == QLatin1Char('d')) {
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (l == QLatin1Char('m')) {
            if (lastWasHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            } else if (run == 1) {
                out += QString::number(d.month());
            } else if (run == 2) {
                out += two(d.month());
            } else if (run == 3) {
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += locale.monthName(d.month(), QLocale::LongFormat);
            }
            lastWasHour = false;
        } else if (l == QLatin1Char('y')) {
            // Up to two letters print the last two digits, so 2005 gives 05; three or more print
            // the whole year.
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
            lastWasHour = false;
        } else if (l == QLatin1Char('h')) {
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            lastWasHour = true;
        } else if (l == QLatin1Char('n')) {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            lastWasHour = false;
        } else if (l == QLatin1Char('s')) {
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            lastWasHour = false;
        } else if (l == QLatin1Char('z')) {
            // Three letters or more pad to three digits: 7 ms is 007 under "zzz" and 7 under "z".
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            out += format.mid(i, run);
        }
        i += run;
    }
    return out;
}

bool isNumeric(const QVariant &value)
{
    // Booleans and strings are not numbers here, so formatValue() prints a string of digits as it
    // stands.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString formatValue(const QVariant &value, const QString &format, const QLocale &locale, bool blankWhenZero)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString shortDate = QStringLiteral("dd/mm/yyyy");
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // A pattern that is not for dates, an empty one included, gives way to the default instead
        // of being applied to a date.
        return formatDateTime(value.toDateTime(), isDateFormat(format) ? format : shortDate, locale);
    case QMetaType::QDate:
        return formatDateTime(value.toDate().startOfDay(), isDateFormat(format) ? format : shortDate, locale);
    case QMetaType::QTime:
        // formatDateTime() needs a full date and time, so the time is put on a fixed day, which
        // the default pattern does not show.
        return formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()),
                              isDateFormat(format) ? format : QStringLiteral("hh:nn:ss"), locale);
    default:
        break;
    }
    if (isNumeric(value)) {
        const double v = value.toDouble();
        // Looks at the value before rounding: 0.004 under "0.00" is not blanked and prints as
        // 0.00.
        if (blankWhenZero && std::fabs(v) < 1e-9)
            return {};
        if (format.isEmpty()) {
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
                // Fifteen significant digits hide binary residue: the sum of 0.1 and 0.2 prints as
                // 0.3.
                QString text = QString::number(v, 'g', 15);
                return text.replace(QLatin1Char('.'), locale.decimalPoint());
            }
            return value.toString();
        }
        // Has to come before formatNumber(), which would print the pattern's letters as literal
        // text.
        if (isDateFormat(format))
            return formatDateTime(db::fromDays(v), format, locale);
        return formatNumber(v, format, locale);
    }
    // Text and other types are printed without regard to the format.
    return value.toString();
}

}  // namespace est03::report
