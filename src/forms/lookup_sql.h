#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// The SQL text of the lookup dialogs. The caller's statement is wrapped as a derived table and
// followed by two comment lines: a search writes its condition after the first, a title click its
// ordering after the second. The text is valid SQL at every moment, whatever has been searched.
//
// Whatever the user types reaches the statement only as a string literal with its quotes doubled,
// and column names only as double-quoted identifiers taken from the query's own field names, so no
// typed text can change what the statement does.
namespace est03::forms {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// The case handling of a search.
enum class CaseChoice { Upper, Lower, Exact };

// What a column holds, judged from the values the database layer returned for it.
enum class ColumnKind { Text, Number, Date };

// "name" with embedded double quotes doubled.
QString quoteIdentifier(const QString &name);
// 'value' with embedded single quotes doubled.
QString quoteLiteral(const QString &value);

// The predicate of an operator item and a value: the value trimmed, written as a string literal;
// LIKE for "Contendo", "Iniciado" and "Finalizado", the operator itself for the others. Ends with one
// space. Percent signs and underscores keep their LIKE meaning.
QString Predicado(const QString &operador, const QString &valor);

// The operators of the search panel, in the order of TF_PesquisaGlobal5.
QStringList searchOperators();
bool isLikeOperator(const QString &operador);

// The lines of a single-choice lookup: the statement as a derived table, the two markers and, when
// orderField is not blank, "ORDER BY" that field in double quotes.
QStringList lookupSqlLines(const QString &sql, const QString &orderField = {});
// The lines of the report lookup, whose derived table is named T.
QStringList reportLookupSqlLines(const QString &sql);

// Replaces whatever stands between the two markers by `condition` (after the last WHERE marker).
void replaceCondition(QStringList &lines, const QString &condition);
// Replaces everything from the last ORDER BY marker on by the marker and `ordering`.
void replaceOrdering(QStringList &lines, const QString &ordering);

// The typed text cannot be read as the column needs it (a date or a number under a comparison).
class InvalidSearchValue : public std::runtime_error {
public:
    InvalidSearchValue(ColumnKind kind, const QString &column)
        : std::runtime_error("invalid search value"), kind_(kind), column_(column) {}
    ColumnKind kind() const { return kind_; }
    const QString &column() const { return column_; }

private:
    ColumnKind kind_;
    QString column_;
};

// The condition line of a search: "WHERE", the column expression and the predicate.
// Text columns: the column inside Upper or Lower by the case choice (the value upper- or
// lower-cased alike), or as it is for an exact search.
// Date columns: "Contendo", "Iniciado" and "Finalizado" look at the date's dd/mm/yyyy text; the
// comparisons compare dates, the typed text read as dd/mm/yyyy (a whole day) or dd/mm/yyyy hh:mm[:ss].
// Number columns: the three LIKE operators look at the number's text; the comparisons compare
// numbers, the typed text read with a decimal point or comma.
// Throws InvalidSearchValue when a comparison on a date or number column gets text that is neither.
QString searchCondition(const QString &column, ColumnKind kind, CaseChoice caseChoice, const QString &operador,
                        const QString &text);

// The ordering line of a title click.
QString orderingLine(const QString &column);

// The older lookup's title click on a free statement text (each line ended by a line break): the
// text up to its first "where" or "order by", its condition kept, and an ordering by the column,
// ascending the first time and reversed at each further click on the same column. A statement that
// was already ordered by just that column is ascending by it, so the click reverses it too.
QString orderedByTitleText(const QString &text, const QString &column);

}  // namespace est03::forms
