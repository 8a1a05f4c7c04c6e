#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace est03::report {

// Delphi-style display formats. Numbers: sections "positive;negative;zero" built from '0' and '#'
// digit placeholders, ',' for thousands and '.' for the decimal point, printed with the locale's
// separators; quoted text and other characters print as they are. Dates: d, dd, m, mm, yy, yyyy,
// h, hh, n (or m after an hour), nn, s, ss, with '/' and ':' kept literally.
QString formatNumber(double value, const QString &format, const QLocale &locale);
QString formatDateTime(const QDateTime &value, const QString &format, const QLocale &locale);
bool isDateFormat(const QString &format);

// A field value as a report prints it. Null prints empty; numbers are blank when zero if asked;
// a date format on a number reads it as days since 1899-12-30 (how the database stores dates);
// a date without a format prints as dd/mm/yyyy.
QString formatValue(const QVariant &value, const QString &format, const QLocale &locale, bool blankWhenZero);

bool isNumeric(const QVariant &value);

}  // namespace est03::report
