#pragma once

#include <QDateTime>

namespace est03::db {

// Dates live in the database as REAL days since 1899-12-30 00:00 local time, the fraction being
// the time of day, so that Oracle's date arithmetic (date - date, date + n, TRUNC) works unchanged.
double toDays(const QDateTime &value);
QDateTime fromDays(double days);

}  // namespace est03::db
