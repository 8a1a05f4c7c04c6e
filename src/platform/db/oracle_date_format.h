#pragma once

#include "platform/db/sql_function_guard.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// Dates as the Oracle built-ins read and write them: day numbers (REAL days since 1899-12-30, the
// fraction being the time of day) split into a calendar date and a time, and TO_CHAR's, TO_DATE's,
// TRUNC's and ROUND's date models. Month and day names follow the session's language, Brazilian
// Portuguese. A date outside the years Oracle holds (4713 BC to 9999) is ORA-01841. Any thread.

namespace est03::db::oracle {

inline const SqlFunctionError kInvalidYear{"ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};

struct DateParts {
    QDate date;
    int seconds = 0;  // of the day
};

// Throws ORA-01841 for a day number outside Oracle's years (or no number at all).
DateParts dateParts(double days);
// The day number of a date and a time of day; throws ORA-01841 outside Oracle's years.
double toDays(const QDate &date, int seconds);
// `months` later (earlier when negative), on the same day or the month's last; with keepLastDay
// the last day of a month stays the last day, as ADD_MONTHS does.
QDate addMonths(const QDate &date, int months, bool keepLastDay);

// Elements of the date models of TO_CHAR, TO_DATE, TRUNC and ROUND.
enum class DateElement {
    Literal, Year4, Year3, Year2, Year1, Month, MonthName, MonthAbbrev, Day, DayOfYear, DayOfWeek, DayName, DayAbbrev,
    Hour24, Hour12, Minute, Second, SecondsOfDay, Meridian, Quarter, Julian, FillMode
};

struct DateToken {
    DateElement element;
    QString text;  // the literal, or the element as written (its case sets the case of names)
};

// Nothing when the text is no date model.
std::optional<std::vector<DateToken>> parseDateModel(const QString &model);
QString formatDate(double days, const std::vector<DateToken> &model);
// TO_DATE: reads the text by the model; separators in the text match any separator of the model.
// Nothing, with `error` set, when the text does not match.
std::optional<double> parseDate(const QString &text, const std::vector<DateToken> &model, const SqlFunctionError *&error);
// TRUNC and ROUND of a date by a model ('DD', 'MM', 'YYYY', ...); nothing for an unknown model.
std::optional<double> truncOrRoundDate(double days, const QString &model, bool round);

}  // namespace est03::db::oracle
