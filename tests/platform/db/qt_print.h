/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup and calls them to print
 * the two sides of a failed comparison.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable failure messages for Qt values.
inline void PrintTo(const QString &value, std::ostream *os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QStringList &value, std::ostream *os)
{
    *os << '[' << value.join(QStringLiteral("|")).toStdString() << ']';
}
inline void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
}
// Leads with the type name, so the number 7 and the text 7 print differently.
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
