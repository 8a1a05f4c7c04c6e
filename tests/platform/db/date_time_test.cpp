#include "platform/db/date_time.h"

#include "qt_print.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace est03::db;

namespace {

struct DayCase {
    QDateTime value;
    double days;
};

TEST(DateTime, DaysCountFromTheLastDaysOf1899)
{
    // Serial numbers worked out by hand: 1900-01-01 is two days after 1899-12-30; 2024-01-01 is
    // 45292; 2024-03-15 is 45292 + 31 (January) + 29 (February of a leap year) + 14.
    const DayCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 45292.0},
        {QDateTime(QDate(2024, 3, 15), QTime(0, 0)), 45366.0},
        {QDateTime(QDate(2024, 3, 15), QTime(6, 0)), 45366.25},
        {QDateTime(QDate(2024, 3, 15), QTime(18, 0)), 45366.75},
        {QDateTime(QDate(1899, 12, 29), QTime(12, 0)), -0.5},
    };
    for (const DayCase &c : cases) {
        EXPECT_DOUBLE_EQ(toDays(c.value), c.days) << c.value.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(fromDays(c.days), c.value) << c.days;
    }
}

TEST(DateTime, TimesOfDayReadBackToTheSecond)
{
    // Fractions of a day are not exact in binary; every second of a day must still come back.
    const QDate day(2023, 10, 7);
    for (int second = 0; second < 86400; second += 7) {
        const QDateTime value(day, QTime::fromMSecsSinceStartOfDay(second * 1000));
        ASSERT_EQ(fromDays(toDays(value)), value) << second;
    }
    // Just under midnight rounds to the next day, not to 24:00 of the same one.
    EXPECT_EQ(fromDays(45366.9999999999), QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
}

// Reads local wall-clock times in a zone that moves its clocks, the hours around each change too.
TEST(DateTime, WallClockKeptAcrossDaylightSavingChanges)
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    struct Case {
        QDateTime local;
        int offsetSeconds;
    };
    // Berlin: winter UTC+1, summer UTC+2; clocks went 02:00 -> 03:00 on 2024-03-31 and
    // 03:00 -> 02:00 on 2024-10-27.
    const Case cases[] = {
        {QDateTime(QDate(2024, 1, 15), QTime(10, 30)), 3600},
        {QDateTime(QDate(2024, 3, 31), QTime(1, 59, 59)), 3600},
        {QDateTime(QDate(2024, 3, 31), QTime(3, 0)), 7200},
        {QDateTime(QDate(2024, 7, 1), QTime(23, 59, 59)), 7200},
        {QDateTime(QDate(2024, 10, 27), QTime(1, 30)), 7200},
        {QDateTime(QDate(2024, 10, 27), QTime(4, 0)), 3600},
    };
    for (const Case &c : cases) {
        const QDateTime read = fromDays(toDays(c.local));
        EXPECT_EQ(read.date(), c.local.date()) << c.local.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(read.time(), c.local.time()) << c.local.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(read.offsetFromUtc(), c.offsetSeconds) << c.local.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(read, c.local) << c.local.toString(Qt::ISODate).toStdString();
    }
    // The hour the clocks skip still gives a valid date-time on the right day.
    EXPECT_EQ(fromDays(toDays(QDateTime(QDate(2024, 3, 31), QTime(0, 0))) + 2.5 / 24).date(), QDate(2024, 3, 31));

    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

TEST(DateTime, NoDateForNonsense)
{
    EXPECT_FALSE(fromDays(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromDays(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(fromDays(1e300).isValid());
    EXPECT_DOUBLE_EQ(toDays(QDateTime()), 0.0);
}

}  // namespace
