#include "platform/db/date_time.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace est03::db {

namespace {

constexpr qint64 msecsPerDay = 86400000;

QDate epoch() { return QDate(1899, 12, 30); }

}  // namespace

double toDays(const QDateTime &value)
{
    if (!value.isValid())
        return 0.0;
    // Wall-clock time of the user's zone: a date written at 10:00 reads back as 10:00.
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    return double(epoch().daysTo(local.date())) + double(local.time().msecsSinceStartOfDay()) / msecsPerDay;
}

namespace {

constexpr qint64 msecsPerHour = 3600000;
constexpr int zoneChangesInHour = std::numeric_limits<int>::min();

// The local zone's offset from UTC during one hour of wall-clock time, or zoneChangesInHour when
// the offset changes inside it. Building a local date-time makes the C library look the zone up
// again every time (it re-reads the zone file when TZ is not set), which made reading a million
// dated rows several times slower than the query itself; an hour's offset is looked up once.
int localOffsetOfHour(const QDate &date, int hour)
{
    static thread_local std::unordered_map<qint64, int> known;
    // A process that names another zone in TZ gets offsets of that zone from then on.
    static thread_local std::string zone;
    const char *const named = std::getenv("TZ");
    if (std::string_view(named ? named : "") != zone) {
        known.clear();
        zone = named ? named : "";
    }
    const qint64 key = date.toJulianDay() * 24 + hour;
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    const QDateTime start(date, QTime(hour, 0));
    const QDateTime end = hour == 23 ? QDateTime(date.addDays(1), QTime(0, 0)) : QDateTime(date, QTime(hour + 1, 0));
    int offset = zoneChangesInHour;
    if (start.isValid() && end.isValid() && start.time() == QTime(hour, 0) && start.offsetFromUtc() == end.offsetFromUtc())
        offset = start.offsetFromUtc();
    if (known.size() >= (1u << 18))
        known.clear();
    known.emplace(key, offset);
    return offset;
}

}  // namespace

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
    const QDate date = epoch().addDays(dayCount);
    if (!date.isValid())
        return {};
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    // The same instant as the local wall-clock time, carried with its offset: date() and time() read
    // the stored wall clock and comparisons with local date-times hold. An hour in which the zone
    // changes is left to Qt's own rules for times that are skipped or repeated.
    const int offset = localOffsetOfHour(date, int(msecs / msecsPerHour));
    if (offset == zoneChangesInHour)
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

}  // namespace est03::db
