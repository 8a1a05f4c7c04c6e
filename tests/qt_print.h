#pragma once
// Failure messages that can be read: gtest would print Qt values as byte dumps ("2-byte object
// <45-00>" for each character of a text). Every test file gets these through the build
// (est03_add_test includes this header first), so a comparison of Qt values prints the values.

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &value, std::ostream *os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(QChar value, std::ostream *os) { *os << '\'' << QString(value).toStdString() << '\''; }
inline void PrintTo(const QStringList &value, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(value[i], os);
    }
    *os << ']';
}
inline void PrintTo(const QByteArray &value, std::ostream *os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QDate &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string("(no date)"));
}
inline void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString()
                            : std::string("(no date-time)"));
}
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    if (!value.isValid()) {
        *os << "QVariant()";
        return;
    }
    *os << value.typeName() << '(' << (value.isNull() ? std::string("null") : value.toString().toStdString()) << ')';
}
