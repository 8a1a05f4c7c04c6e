#include "platform/db/sql_params.h"

namespace est03::db {

namespace {

bool isNameChar(QChar c) { return c == QLatin1Char('_') || c.isLetterOrNumber(); }

// Index just past the end of the literal, identifier or comment that starts at i, or i itself when
// nothing of the kind starts there. An unterminated one runs to the end of the text.
qsizetype skipUnscanned(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A doubled quote inside is an escaped quote; scanning on from it finds the same end.
        qsizetype j = i + 1;
        while (j < n) {
            if (sql.at(j) == c) {
                if (j + 1 < n && sql.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
        qsizetype j = sql.indexOf(QLatin1Char('\n'), i + 2);
        return j < 0 ? n : j;  // the line break itself is ordinary text
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
        qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    return i;
}

}  // namespace

ParsedSql parseSqlParams(const QString &sql)
{
    ParsedSql parsed;
    QString &out = parsed.executable;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype copied = 0;  // sql[copied, i) is still to be appended verbatim
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipUnscanned(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql.at(i) != QLatin1Char(':')) {
            ++i;
            continue;
        }
        if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            out.append(QStringView(sql).mid(copied, i + 1 - copied));  // keeps one colon
            i += 2;
            copied = i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isNameChar(sql.at(end)))
            ++end;
        if (end == i + 1) {  // a lone colon
            ++i;
            continue;
        }
        const QStringView name = QStringView(sql).mid(i + 1, end - i - 1);
        qsizetype index = 0;
        while (index < parsed.names.size()
               && QStringView(parsed.names.at(index)).compare(name, Qt::CaseInsensitive) != 0)
            ++index;
        if (index == parsed.names.size())
            parsed.names.append(name.toString());
        out.append(QStringView(sql).mid(copied, i - copied));
        out.append(QLatin1Char('?'));
        out.append(QString::number(index + 1));
        i = end;
        copied = end;
    }
    out.append(QStringView(sql).mid(copied));
    return parsed;
}

}  // namespace est03::db
