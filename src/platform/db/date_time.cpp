#include "platform/db/date_time.h"

#include <QStringView>

#include <cmath>

namespace est03::db {

namespace {

constexpr qint64 msecsPerDay = 86400000;

QDate epoch() { return QDate(1899, 12, 30); }

}  // namespace

double toDays(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return 0.0;
    const int msecs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return double(epoch().daysTo(date)) + double(msecs) / double(msecsPerDay);
}

double toDays(const QDateTime &value)
{
    // date() and time() as carried, never converted: a local date-time the clock skips is not
    // valid as an instant, yet its date and time are still the ones the user means.
    return toDays(value.date(), value.time());
}

QDateTime fromDays(double days)
{
    // Beyond a few hundred thousand years is no date at all (and would overflow below).
    if (!std::isfinite(days) || std::fabs(days) > 1e8)
        return {};
    // Whole milliseconds, so that a time written as a fraction of a day reads back exactly.
    const double totalMsecs = std::round(days * double(msecsPerDay));
    const double whole = std::floor(totalMsecs / double(msecsPerDay));
    qint64 msecs = qint64(totalMsecs - whole * double(msecsPerDay));
    qint64 dayCount = qint64(whole);
    if (msecs >= msecsPerDay) {
        msecs -= msecsPerDay;
        ++dayCount;
    }
    return wallClock(epoch().addDays(dayCount), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

QDateTime wallClock(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return {};
    // UTC has no daylight saving and is looked up in no zone file: every wall-clock time exists.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime parseWallClock(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QDate date = QDate::fromString(blank < 0 ? trimmed : trimmed.left(blank), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return {};
    if (blank < 0)
        return wallClock(date);
    const QString clock = trimmed.mid(blank + 1).trimmed();
    for (const QString &format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        const QTime time = QTime::fromString(clock, format);
        if (time.isValid())
            return wallClock(date, time);
    }
    return {};
}

}  // namespace est03::db
