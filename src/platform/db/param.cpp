/*
 * Fills a parameter for binding: each setter writes the type and the value together, so the two
 * stay in step. A missing value, such as empty text or an invalid date, is kept as an invalid
 * QVariant under its own type, which makes it a typed null; clear gives up the type as well.
 * setValue picks the setter from the type a QVariant holds.
 */
#include "platform/db/database_error.h"
#include "platform/db/date_time.h"
#include "platform/db/query.h"

#include <limits>

namespace est03::db {

void Param::setFloat(double v)
{
    type_ = ParamType::Float;
    value_ = v;
}

void Param::setInteger(qint64 v)
{
    type_ = ParamType::Integer;
    value_ = v;
}

void Param::setText(const QString &v)
{
    type_ = ParamType::Text;
    value_ = v.isEmpty() ? QVariant() : QVariant(v);
}

void Param::setDate(const QDate &v)
{
    type_ = ParamType::Date;
    value_ = v.isValid() ? QVariant(v) : QVariant();
}

void Param::setDateTime(const QDateTime &v)
{
    type_ = ParamType::DateTime;
    // Kept zone-free: a local time the clock skips is no valid instant, but still the date and
    // time the caller means.
    value_ = v.date().isValid() ? QVariant(wallClock(v.date(), v.time())) : QVariant();
}

void Param::clear()
{
    type_ = ParamType::Null;
    value_ = QVariant();
}

void Param::setValue(const QVariant &v)
{
    // To Qt 6 a variant holding an empty QString is not null, so it goes on to setText and keeps
    // the type Text.
    if (!v.isValid() || v.isNull()) {
        clear();
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        setInteger(v.toLongLong());
        return;
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // From 9223372036854775808 up the value does not fit a qint64; as a double it keeps its
        // size but not every digit.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            setFloat(double(u));
        else
            setInteger(qint64(u));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        setFloat(v.toDouble());
        return;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        setText(v.toString());
        return;
    case QMetaType::QDate:
        setDate(v.toDate());
        return;
    case QMetaType::QDateTime:
        setDateTime(v.toDateTime());
        return;
    // Thrown before a setter runs, so the parameter keeps its earlier type and value.
    default:
        throw DatabaseError(QStringLiteral("Parameter '%1': values of type %2 cannot be bound")
                                .arg(name_, QString::fromLatin1(v.typeName())));
    }
}

}  // namespace est03::db
