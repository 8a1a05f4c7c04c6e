#include "platform/db/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

QDateTime convertDays(double days);

}  // namespace

QDateTime fromDays(double days)
{
    // Building a local date-time costs a time-zone lookup; a report reads the same few thousand
    // dates over and over (production days, expiry days), so conversions are remembered.
    static thread_local std::unordered_map<std::uint64_t, QDateTime> known;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &days, sizeof bits);
    const auto found = known.find(bits);
    if (found != known.end())
        return found->second;
    if (known.size() >= 8192)
        known.clear();
    return known.emplace(bits, convertDays(days)).first->second;
}

namespace {

QDateTime convertDays(double days)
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
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

}  // namespace

}  // namespace est03::db
