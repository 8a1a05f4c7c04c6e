/*
 * Converts the panel's texts to numbers, and a period's last day to 23:59:59 of that day. Text
 * that does not convert throws ConversionError with the untrimmed original quoted, and panelNumber
 * also refuses infinity and NaN.
 */
#include "stock_report/filter_panel_state.h"

#include <cmath>

namespace est03 {

qint64 panelInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

double panelNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QDateTime periodEnd(const QDate &day)
{
    if (!day.isValid())
        return {};
    return QDateTime(day, QTime(23, 59, 59));
}

}  // namespace est03
