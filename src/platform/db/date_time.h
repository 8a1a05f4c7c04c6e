#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace est03::db {

// The ERP's dates carry no time zone: a date is a calendar day and a wall-clock time, and the
// database holds it as REAL days since 1899-12-30 00:00, the fraction being the time of day, so
// that Oracle's date arithmetic (date - date, date + n, TRUNC) works unchanged in whole days.
//
// Nothing here passes through the local zone: a local clock that skips an hour (a daylight-saving
// start at midnight, as Brazil had until 2019 and Cuba still has) would otherwise turn a stored
// 04/11/2018 00:30 into no date at all. The date-times handed out are therefore zone-free values,
// QDateTime in Qt::UTC used as "no zone": date() and time() are exactly what the database holds,
// and two of them compare as the wall-clock times they carry. Any thread.

// The day number of a date-time, read from its own date() and time() whatever zone it carries, so
// that a value read back from the database writes back unchanged. No date gives 0.
double toDays(const QDateTime &value);
// The day number of a calendar day at a wall-clock time (midnight when the time is not valid).
double toDays(const QDate &date, const QTime &time = QTime(0, 0));
// The zone-free date-time of a day number; invalid for nonsense (not finite, beyond any calendar).
QDateTime fromDays(double days);

// A zone-free date-time: that day at that wall-clock time (midnight when the time is not valid).
// Invalid when the date is.
QDateTime wallClock(const QDate &date, const QTime &time = QTime(0, 0));
// Text as typed in the short date format, "dd/MM/yyyy" with an optional " HH:mm" or " HH:mm:ss",
// as a zone-free date-time; invalid when the text is none of these.
QDateTime parseWallClock(const QString &text);

}  // namespace est03::db
