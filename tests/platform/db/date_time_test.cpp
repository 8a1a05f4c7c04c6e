#include "platform/db/database.h"
#include "platform/db/date_time.h"
#include "platform/db/query.h"


#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <limits>

using namespace est03::db;

namespace {

// Runs a test body with the process in another time zone, and puts the previous one back.
class InZone {
public:
    explicit InZone(const char *zone) : previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~InZone()
    {
        if (previous_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous_);
        tzset();
    }
    InZone(const InZone &) = delete;
    InZone &operator=(const InZone &) = delete;

private:
    QByteArray previous_;
};

std::string text(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
}

struct DayCase {
    QDate date;
    QTime time;
    double days;
};

TEST(DateTime, DaysCountFromTheLastDaysOf1899)
{
    // Serial numbers worked out by hand: 1900-01-01 is two days after 1899-12-30; 2024-01-01 is
    // 45292; 2024-03-15 is 45292 + 31 (January) + 29 (February of a leap year) + 14.
    const DayCase cases[] = {
        {QDate(1899, 12, 30), QTime(0, 0), 0.0},       {QDate(1900, 1, 1), QTime(0, 0), 2.0},
        {QDate(2024, 1, 1), QTime(0, 0), 45292.0},     {QDate(2024, 3, 15), QTime(0, 0), 45366.0},
        {QDate(2024, 3, 15), QTime(6, 0), 45366.25},   {QDate(2024, 3, 15), QTime(18, 0), 45366.75},
        {QDate(1899, 12, 29), QTime(12, 0), -0.5},
    };
    for (const DayCase &c : cases) {
        const QDateTime value = wallClock(c.date, c.time);
        EXPECT_DOUBLE_EQ(toDays(value), c.days) << text(value);
        EXPECT_DOUBLE_EQ(toDays(c.date, c.time), c.days) << text(value);
        // A local date-time writes as the date and time it shows.
        EXPECT_DOUBLE_EQ(toDays(QDateTime(c.date, c.time)), c.days) << text(value);
        const QDateTime read = fromDays(c.days);
        EXPECT_EQ(read, value) << c.days;
        EXPECT_EQ(read.date(), c.date) << c.days;
        EXPECT_EQ(read.time(), c.time) << c.days;
    }
    // A day without a time is its midnight; no date at all is day 0, as before.
    EXPECT_DOUBLE_EQ(toDays(QDate(2024, 3, 15)), 45366.0);
    EXPECT_DOUBLE_EQ(toDays(QDate(2024, 3, 15), QTime()), 45366.0);
    EXPECT_DOUBLE_EQ(toDays(QDate()), 0.0);
}

TEST(DateTime, TimesOfDayReadBackToTheSecond)
{
    // Fractions of a day are not exact in binary; every second of a day must still come back.
    const QDate day(2023, 10, 7);
    for (int second = 0; second < 86400; second += 7) {
        const QDateTime value = wallClock(day, QTime::fromMSecsSinceStartOfDay(second * 1000));
        ASSERT_EQ(fromDays(toDays(value)), value) << second;
    }
    // Just under midnight rounds to the next day, not to 24:00 of the same one.
    EXPECT_EQ(fromDays(45366.9999999999), wallClock(QDate(2024, 3, 16)));
}

// Wall-clock times that a zone skips or repeats, in zones that moved their clocks at midnight or by
// quarter hours. Each must read back as exactly that date and time, valid, and in wall-clock order
// with its neighbours: no local time is ever looked up.
TEST(DateTime, EveryWallClockTimeSurvivesZonesThatSkipOrRepeatIt)
{
    struct Change {
        const char *zone;
        QDate day;
        QTime skippedOrRepeated;  // a time of `day` the local clock shows not once
        QTime later;              // a later time of the same day, after the change
    };
    const Change changes[] = {
        // Brazil's summer time began at midnight: 04/11/2018 went 00:00 -> 01:00.
        {"America/Sao_Paulo", QDate(2018, 11, 4), QTime(0, 30), QTime(1, 15)},
        {"America/Sao_Paulo", QDate(2018, 11, 4), QTime(0, 0), QTime(1, 0)},
        // ... and ended at midnight: 17/02/2019 00:00 went back to 16/02 23:00 (23:xx twice).
        {"America/Sao_Paulo", QDate(2019, 2, 16), QTime(23, 30), QTime(23, 45)},
        // Cuba still does it: 10/03/2024 00:00 -> 01:00, and 03/11/2024 01:00 -> 00:00.
        {"America/Havana", QDate(2024, 3, 10), QTime(0, 0), QTime(0, 59, 59)},
        {"America/Havana", QDate(2024, 11, 3), QTime(0, 30), QTime(1, 30)},
        // Nepal moved from +05:30 to +05:45 on 01/01/1986: 00:00 -> 00:15.
        {"Asia/Kathmandu", QDate(1986, 1, 1), QTime(0, 10), QTime(0, 14, 59)},
    };
    for (const Change &c : changes) {
        InZone zone(c.zone);
        const QDateTime skipped = fromDays(toDays(c.day, c.skippedOrRepeated));
        const QDateTime later = fromDays(toDays(c.day, c.later));
        const QDateTime midnight = fromDays(toDays(c.day));
        ASSERT_TRUE(skipped.isValid()) << c.zone << ' ' << text(skipped);
        EXPECT_EQ(skipped.date(), c.day) << c.zone;
        EXPECT_EQ(skipped.time(), c.skippedOrRepeated) << c.zone;
        EXPECT_LT(skipped, later) << c.zone;
        EXPECT_NE(skipped, later) << c.zone;
        EXPECT_LE(midnight, skipped) << c.zone;
        // Whole days stay whole days across the change.
        EXPECT_NEAR(toDays(later) - toDays(skipped),
                    (c.later.msecsSinceStartOfDay() - c.skippedOrRepeated.msecsSinceStartOfDay()) / 86400000.0, 1e-9)
            << c.zone;
        EXPECT_EQ(fromDays(toDays(skipped) + 1).date(), c.day.addDays(1)) << c.zone;
        EXPECT_EQ(fromDays(toDays(skipped) + 1).time(), c.skippedOrRepeated) << c.zone;
        // A local date-time writes as the date and time it carries, even one the local clock never
        // shows (this Qt keeps such a value, invalid as an instant, with its date and time).
        const QDateTime typed(c.day, c.skippedOrRepeated);
        if (typed.time() == c.skippedOrRepeated) {
            EXPECT_DOUBLE_EQ(toDays(typed), toDays(c.day, c.skippedOrRepeated)) << c.zone;
        }
    }
}

TEST(DateTime, TextInTheShortDateFormat)
{
    InZone zone("America/Sao_Paulo");
    const struct {
        const char *text;
        QDateTime expected;  // invalid = not a date
    } cases[] = {
        {"04/11/2018", wallClock(QDate(2018, 11, 4))},
        {"04/11/2018 00:30", wallClock(QDate(2018, 11, 4), QTime(0, 30))},
        {" 04/11/2018 00:30:15 ", wallClock(QDate(2018, 11, 4), QTime(0, 30, 15))},
        {"31/12/1899 23:59:59", wallClock(QDate(1899, 12, 31), QTime(23, 59, 59))},
        {"31/02/2024", {}},
        {"04/11/2018 24:00", {}},
        {"04/11/2018 soon", {}},
        {"2018-11-04", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        const QDateTime parsed = parseWallClock(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(parsed.date(), c.expected.date()) << c.text;
            EXPECT_EQ(parsed.time(), c.expected.time()) << c.text;
        }
    }
}

// Through the database: a date bound as a parameter, stored, read back as a field and written
// back again, in a zone where its local time does not exist.
TEST(DateTime, StoredDatesRoundTripThroughTheDatabaseInAnyZone)
{
    InZone zone("America/Sao_Paulo");
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE T (ID INTEGER, D DATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Database database(QStringLiteral("Data_Base"));
        database.attach(handle);
        Query insert(QStringLiteral("Data_Base"));
        insert.setSqlText(QStringLiteral("INSERT INTO T (ID, D) VALUES (:ID, :D)"));
        const struct {
            int id;
            std::function<void(Param &)> bind;
            QDate date;
            QTime time;
        } writes[] = {
            {1, [](Param &p) { p.setDate(QDate(2018, 11, 4)); }, QDate(2018, 11, 4), QTime(0, 0)},
            {2, [](Param &p) { p.setDateTime(wallClock(QDate(2018, 11, 4), QTime(0, 30))); }, QDate(2018, 11, 4),
             QTime(0, 30)},
            {3, [](Param &p) { p.setDateTime(wallClock(QDate(2018, 11, 4), QTime(1, 0))); }, QDate(2018, 11, 4),
             QTime(1, 0)},
            {4, [](Param &p) { p.setValue(QVariant(QDate(2018, 11, 3))); }, QDate(2018, 11, 3), QTime(0, 0)},
        };
        for (const auto &w : writes) {
            insert.paramByName(QStringLiteral("ID")).setInteger(w.id);
            w.bind(insert.paramByName(QStringLiteral("D")));
            insert.execSql();
        }
        Query select(QStringLiteral("Data_Base"));
        select.setSqlText(QStringLiteral("SELECT ID, D, D + 1 NEXT_DAY, TRUNC(D) DAY FROM T ORDER BY D"));
        select.open();
        int expectedId = 4;  // 03/11 first, then the three of 04/11 in wall-clock order
        for (const auto &w : {writes[3], writes[0], writes[1], writes[2]}) {
            ASSERT_FALSE(select.eof());
            EXPECT_EQ(select.fieldByName(QStringLiteral("ID")).asInteger(), expectedId);
            const QDateTime read = select.fieldByName(QStringLiteral("D")).asDateTime();
            EXPECT_EQ(read.date(), w.date) << w.id;
            EXPECT_EQ(read.time(), w.time) << w.id;
            EXPECT_EQ(select.fieldByName(QStringLiteral("NEXT_DAY")).asDateTime().date(), w.date.addDays(1)) << w.id;
            EXPECT_EQ(select.fieldByName(QStringLiteral("NEXT_DAY")).asDateTime().time(), w.time) << w.id;
            EXPECT_EQ(select.fieldByName(QStringLiteral("DAY")).asDateTime(), wallClock(w.date)) << w.id;
            EXPECT_EQ(select.fieldByName(QStringLiteral("D")).asString(),
                      w.time == QTime(0, 0) ? w.date.toString(QStringLiteral("dd/MM/yyyy"))
                                            : w.date.toString(QStringLiteral("dd/MM/yyyy ")) + w.time.toString())
                << w.id;
            select.next();
            expectedId = expectedId == 4 ? 1 : expectedId + 1;
        }
        EXPECT_TRUE(select.eof());

        // Read back and written again, the value finds its own row.
        select.first();
        select.next();
        select.next();  // 04/11/2018 00:30
        Query find(QStringLiteral("Data_Base"));
        find.setSqlText(QStringLiteral("SELECT ID FROM T WHERE D = :D"));
        find.paramByName(QStringLiteral("D")).setValue(select.fieldByName(QStringLiteral("D")).value());
        find.open();
        ASSERT_FALSE(find.eof());
        EXPECT_EQ(find.fieldByName(QStringLiteral("ID")).asInteger(), 2);
        find.next();
        EXPECT_TRUE(find.eof());
        select.close();
        find.close();
        database.detach();
    }
    sqlite3_close(handle);
}

TEST(DateTime, NoDateForNonsense)
{
    EXPECT_FALSE(fromDays(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromDays(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(fromDays(1e300).isValid());
    EXPECT_DOUBLE_EQ(toDays(QDateTime()), 0.0);
    EXPECT_FALSE(wallClock(QDate()).isValid());
}

}  // namespace
