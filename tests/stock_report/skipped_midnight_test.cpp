// Run in America/Sao_Paulo, where summer time began at midnight on 04/11/2018: the local clock went
// from 23:59:59 on the 3rd to 01:00 on the 4th, so 04/11/2018 00:00 and 00:30 never showed on it.
// The stock's dates carry no zone: boxes produced at those times are still counted, grouped under
// their day, shown and listed, and a production period ending that day still filters.
//
// Four ALCATRA boxes join the hand-built stock (everything else in it was produced in 2023-2024):
// 21 produced 03/11/2018 12:00 (10 kg), 22 on 04/11/2018 00:00 (20 kg), 23 on 04/11/2018 00:30
// (30 kg) and 24 on 05/11/2018 00:00 (40 kg), none in a chamber.

#include "stock_fixture.h"

#include "platform/db/date_time.h"
#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace est03;
using namespace est03::test;

namespace {

class SkippedMidnight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        const struct {
            int id;
            QDate day;
            QTime time;
            double weight;
        } boxes[] = {{21, QDate(2018, 11, 3), QTime(12, 0), 10.0},
                     {22, QDate(2018, 11, 4), QTime(0, 0), 20.0},
                     {23, QDate(2018, 11, 4), QTime(0, 30), 30.0},
                     {24, QDate(2018, 11, 5), QTime(0, 0), 40.0}};
        for (const auto &b : boxes) {
            const double produced = db::toDays(b.day, b.time) - StockFixture::dayNumber();
            f.insert({b.id, 'E', 1, std::nullopt, std::nullopt, produced, b.weight, 1}, StockFixture::product(1));
        }
    }

    // Production-date grouping under a production period: DATA_PRODUCAO as shown -> boxes, kg.
    std::map<QString, std::pair<qint64, double>> byProductionDate(const QDate &from, const QDate &to)
    {
        f.panel.Chk_Periodo = true;
        f.panel.DT_Inicial = from;
        f.panel.DT_Final = to;
        std::map<QString, std::pair<qint64, double>> rows;
        for (const Row &r : openGrouping(f, 2, {"DATA_PRODUCAO"}))
            rows[r.key] = {r.boxes, r.weight};
        return rows;
    }

    StockFixture f;
};

TEST_F(SkippedMidnight, TheZoneReallySkipsThoseTimes)
{
    // Otherwise this program proves nothing: it must run where 04/11/2018 00:30 is no local time.
    for (const QTime &time : {QTime(0, 0), QTime(0, 30)}) {
        const QDateTime local(QDate(2018, 11, 4), time);
        EXPECT_TRUE(!local.isValid() || local.time() != time) << time.toString().toStdString();
    }
}

TEST_F(SkippedMidnight, APeriodEndingThatDayStillFilters)
{
    using Rows = std::map<QString, std::pair<qint64, double>>;
    const struct {
        QDate from, to;
        Rows expected;
    } periods[] = {
        // A period ending 04/11/2018 covers that whole day: box 23, produced at 00:30, is inside,
        // on the day's one row with box 22 (20 + 30 kg).
        {QDate(2018, 11, 3), QDate(2018, 11, 4), Rows{{"03/11/2018", {1, 10.0}}, {"04/11/2018", {2, 50.0}}}},
        {QDate(2018, 11, 4), QDate(2018, 11, 4), Rows{{"04/11/2018", {2, 50.0}}}},
        {QDate(2018, 11, 4), QDate(2018, 11, 5), Rows{{"04/11/2018", {2, 50.0}}, {"05/11/2018", {1, 40.0}}}},
        {QDate(2018, 11, 1), QDate(2018, 11, 2), Rows{}},
    };
    for (const auto &p : periods)
        EXPECT_EQ(byProductionDate(p.from, p.to), p.expected)
            << p.from.toString("dd/MM/yyyy").toStdString() << ".." << p.to.toString("dd/MM/yyyy").toStdString();
}

// Each production-date row shows its day, and its box list, bound to that day, finds the day's
// boxes, the one made at the midnight the clock skipped included.
TEST_F(SkippedMidnight, RowsShowTheirDatesAndListTheirBoxes)
{
    byProductionDate(QDate(2018, 11, 4), QDate(2018, 11, 5));
    db::Query &summary = f.queries.Q_Data;
    db::Query &list = f.queries.Q_DataAna;
    std::vector<std::pair<QDateTime, std::vector<qint64>>> rows;
    for (summary.first(); !summary.eof(); summary.next()) {
        list.close();
        list.open();
        rows.emplace_back(summary.fieldByName(QStringLiteral("DATA_PRODUCAO")).asDateTime(), boxNumbers(list));
    }
    const std::vector<std::pair<QDate, QTime>> dates = {{QDate(2018, 11, 4), QTime(0, 0)},
                                                        {QDate(2018, 11, 5), QTime(0, 0)}};
    const std::vector<std::vector<qint64>> boxes = {{22, 23}, {24}};
    ASSERT_EQ(rows.size(), dates.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i].first.isValid()) << i;
        EXPECT_EQ(rows[i].first.date(), dates[i].first) << i;
        EXPECT_EQ(rows[i].first.time(), dates[i].second) << i;
        EXPECT_EQ(rows[i].second, boxes[i]) << i;
    }
}

// Stock age counts whole days from the production day, whatever the clock did that night: at
// T = 15/03/2024, 04/11/2018 is 1958 days back (58 days to 01/01/2019, 365 + 366 + 365 + 365 + 365
// for 2019 to 2023, and 31 + 29 + 14 from 01/01/2024 to T).
TEST_F(SkippedMidnight, StockAgeInWholeDays)
{
    f.panel.EdtDiasEstoqueIni = "1958";
    f.panel.EdtDiasEstoqueFim = "1958";
    const std::vector<Row> rows = openGrouping(f, 5, {"CODIGO_CAMARA"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].boxes, 2);  // 22 and 23
    EXPECT_DOUBLE_EQ(rows[0].weight, 50.0);
}

}  // namespace
