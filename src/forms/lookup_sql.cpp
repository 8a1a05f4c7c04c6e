/*
 * Builds and edits the SQL text of the lookups. A statement is a list of lines: the caller's
 * SELECT in brackets, then a WHERE marker and an ORDER BY marker, and the replace functions
 * rewrite just the section behind their marker, so searching and ordering can alternate freely.
 * searchCondition() turns the panel's choices into the WHERE line, by the kind of the column, and
 * throws InvalidSearchValue when the text does not fit it. Column names and typed values pass
 * through the quoting functions, while operators and the caller's SELECT go in unchanged.
 */
#include "forms/lookup_sql.h"

#include <QDateTime>
#include <QRegularExpression>

namespace est03::forms {

// Doubles inner quotes, so A"B becomes "A""B". A quoted name is case-sensitive in SQL, so it has
// to be spelt as the database reports it.
QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Doubles apostrophes: O'Hara becomes 'O''Hara'. The characters % and _ are left alone and still
// act as wildcards in a LIKE.
QString quoteLiteral(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// These strings are keys compared letter by letter elsewhere, and the symbols go into the SQL as
// they stand. The order counts wherever an operator is chosen by position.
QStringList searchOperators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// Has to name the same three operators as the LIKE branches of Predicado(); searchCondition() uses
// it to decide whether a date or number must be readable.
bool isLikeOperator(const QString &operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
}

// For the value " ab ", Contendo gives LIKE '%ab%', Iniciado LIKE 'ab%' and Finalizado LIKE '%ab'.
// Another operator is copied into the text unquoted, so it has to come from the fixed list.
QString Predicado(const QString &operador, const QString &valor)
{
    const QString value = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + quoteLiteral(QLatin1Char('%') + value + QLatin1Char('%')) + QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + quoteLiteral(value + QLatin1Char('%')) + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + quoteLiteral(QLatin1Char('%') + value) + QLatin1Char(' ');
    return operador + QLatin1Char(' ') + quoteLiteral(value) + QLatin1Char(' ');
}

// Both markers are present from the start, with nothing between them until the first search. The
// optional ordering goes after the last marker, where replaceOrdering() will find and replace it.
QStringList lookupSqlLines(const QString &sql, const QString &orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kWhereMarker, kOrderMarker};
    if (!orderField.trimmed().isEmpty())
        lines << orderingLine(orderField.trimmed());
    return lines;
}

QStringList reportLookupSqlLines(const QString &sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kWhereMarker, kOrderMarker};
}

namespace {

// Searches from the end because the caller's SELECT comes first and may hold the same marker text;
// the last match is the one added by the wrapper. Returns -1 when there is none.
int lastLineContaining(const QStringList &lines, const QString &marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

}  // namespace

void replaceCondition(QStringList &lines, const QString &condition)
{
    int where = lastLineContaining(lines, kWhereMarker);
    const int order = lastLineContaining(lines, kOrderMarker);
    if (where < 0) {
        // A text without its WHERE marker gets one just before the ordering, or at the end.
        where = order >= 0 ? order : int(lines.size());
        lines.insert(where, kWhereMarker);
        lines.insert(where + 1, condition);
        return;
    }
    // With the markers at 3 and 5 and the old condition at 4, 5 - 3 = 2 lines go, and the two
    // inserts below put the ordering marker back at 5. Before the first search the difference is 1
    // and just the marker is removed.
    if (order > where)
        lines.remove(where, order - where);
    else
        lines.remove(where);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, condition);
}

// Drops everything from the marker to the end of the list, so the ordering has to stay the last
// section of the statement.
void replaceOrdering(QStringList &lines, const QString &ordering)
{
    const int order = lastLineContaining(lines, kOrderMarker);
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    lines << kOrderMarker << ordering;
}

QString orderingLine(const QString &column) { return QStringLiteral("ORDER BY ") + quoteIdentifier(column); }

// Works on one string without markers and finds the first "where" and "order by" in it, in either
// case. The text is cut into head, condition and old ordering, then put together again with the
// new ordering.
QString orderedByTitleText(const QString &text, const QString &column)
{
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));
    // The text without its final line break.
    const qsizetype end = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();

    QString head = where >= 0 ? text.left(where) : order >= 0 ? text.left(order) : text.left(end);
    // The blanks before the keyword go, so that clicks do not pile them up.
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    QString condition;
    if (where >= 0) {
        // Skips the five letters of "where" and the blank after it; the 9 used below does the same
        // for "order by".
        const qsizetype start = where + 6;
        const qsizetype stop = order > where ? order : end;
        condition = start < stop ? text.mid(start, stop - start) : QString();
    }
    QString oldOrder;
    if (order >= 0) {
        const qsizetype start = order + 9;
        oldOrder = start < end ? text.mid(start, end - start) : QString();
    }

    QString result = head;
    if (!condition.trimmed().isEmpty())
        result += QStringLiteral(" where ") + condition.trimmed();

    const QString quoted = quoteIdentifier(column);
    // The first click on a column gives ASC, the second finds that text and gives DESC, and the
    // third finds no ASC and returns to it. A plain ordering by the same column, without a
    // direction, counts as ascending.
    const bool ascendingNow = text.contains(QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"))
                           || oldOrder.trimmed() == quoted;
    const QString direction = ascendingNow ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */");
    result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

namespace {

// A typed date: the text for TO_DATE and its model, and whether it names a whole day.
struct TypedDate {
    QString text;
    QString model;
    bool wholeDay = true;
};

// Writes `out` only on success. Impossible days such as 31/2 fail the parse, and the result is
// padded to suit its model: 5/3/2024 becomes 05/03/2024.
bool readDate(const QString &typed, TypedDate &out)
{
    const QString text = typed.trimmed();
    const QDate day = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (day.isValid()) {
        out = {day.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("dd/mm/yyyy"), true};
        return true;
    }
    // A time typed without seconds is taken as :00, and wholeDay becomes false so that the time
    // takes part in the comparison.
    for (const QString &format : {QStringLiteral("d/M/yyyy H:mm:ss"), QStringLiteral("d/M/yyyy H:mm")}) {
        const QDateTime instant = QDateTime::fromString(text, format);
        if (instant.isValid()) {
            out = {instant.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), QStringLiteral("dd/mm/yyyy hh24:mi:ss"),
                   false};
            return true;
        }
    }
    return false;
}

// A typed number with a decimal point or comma, written with a point.
bool readNumber(const QString &typed, QString &out)
{
    // Allows one separator with digits on both sides: "1.234,5" and "12," are refused, and "1.234"
    // is read as a decimal, not as thousands.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch())
        return false;
    out = text;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return true;
}

}  // namespace

// The case choice applies to text comparisons alone. A LIKE on a date or number does not check the
// typed text, so part of a value can be searched.
QString searchCondition(const QString &column, ColumnKind kind, CaseChoice caseChoice, const QString &operador,
                        const QString &text)
{
    const QString name = quoteIdentifier(column);
    const QString where = QStringLiteral("WHERE ");
    if (kind == ColumnKind::Date) {
        // Compares the date as written text, so Finalizado with "/2024" finds a whole year.
        if (isLikeOperator(operador))
            return where + QStringLiteral("TO_CHAR(") + name + QStringLiteral(", 'dd/mm/yyyy') ")
                 + Predicado(operador, text);
        TypedDate date;
        if (!readDate(text, date))
            throw InvalidSearchValue(kind, column);
        // TRUNC removes the time from the column, so "=" with a whole day finds rows from any hour
        // of it, and ">" starts with the next day.
        const QString expression = date.wholeDay ? QStringLiteral("TRUNC(") + name + QLatin1Char(')') : name;
        return where + expression + QLatin1Char(' ') + operador + QStringLiteral(" TO_DATE(") + quoteLiteral(date.text)
             + QStringLiteral(", ") + quoteLiteral(date.model) + QStringLiteral(") ");
    }
    // A LIKE on a number falls through to the text branches below, so Iniciado with 12 can match
    // 12 and 125.
    if (kind == ColumnKind::Number && !isLikeOperator(operador)) {
        QString number;
        if (!readNumber(text, number))
            throw InvalidSearchValue(kind, column);
        return where + name + QLatin1Char(' ') + operador + QStringLiteral(" TO_NUMBER(") + quoteLiteral(number)
             + QStringLiteral(") ");
    }
    // Column and typed text are folded the same way: "abc" with Upper gives Upper("NAME") compared
    // with 'ABC'. Folding one side alone would miss matches.
    switch (caseChoice) {
    case CaseChoice::Upper:
        return where + QStringLiteral("Upper(") + name + QStringLiteral(") ") + Predicado(operador, text.toUpper());
    case CaseChoice::Lower:
        return where + QStringLiteral("Lower(") + name + QStringLiteral(") ") + Predicado(operador, text.toLower());
    case CaseChoice::Exact:
        break;
    }
    return where + name + QLatin1Char(' ') + Predicado(operador, text);
}

}  // namespace est03::forms
