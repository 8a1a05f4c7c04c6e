#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace est03::db {

// A column of a table or view: its name and whether it is declared as a date.
using TableColumn = std::pair<QString, bool>;

// What the analysis needs to know from outside the statement text.
struct ResultTypeContext {
    // Whether parameter number n (1-based, the "?n" marks of the text) is bound as a date.
    std::function<bool(int)> paramIsDate;
    // The columns of a table or view named as in the text ("SCHEMA.NAME"); empty when unknown.
    std::function<std::vector<TableColumn>(const QString &)> tableColumns;
};

// Which result columns of a query hold dates, judged from its text: SQLite declares a type only for
// a result that is a plain column, so a date computed in the select list (TRUNC of a date, SYSDATE,
// a date plus days, NVL/DECODE/CASE/MIN/MAX over dates, a date parameter), also when it reaches the
// outer query through a derived table, is found here. `sql` is Oracle SQL whose parameter marks are
// "?n". The result is empty when the text is not a single query that can be followed this way;
// otherwise it holds one flag per result column.
std::vector<bool> dateResultColumns(const QString &sql, const ResultTypeContext &context);

}  // namespace est03::db
