#pragma once

#include <QString>

// The statements the filter panel's lookup buttons open. Each is built from its parts in order:
// select list, source, conditions, each added row as a further branch of a UNION ALL (the whole then
// wrapped as a derived table), and the order at the end.
//
// Codes that go into the text are whole numbers the caller has already read from the fields
// (panelCode), so the text of a field never reaches the statement. The added rows ("<Todas>",
// "<Todos>", "<Sem ...>") carry their code as a number, the type of the column they join: a text '0'
// would sort after every numeric code and would not compare equal to them.
namespace est03::stock_report {

// A field's text as a whole number for lookup SQL; text that is not a whole number counts as 0.
qint64 panelCode(const QString &fieldText);

// Single-choice lookups (TF_PesquisaGlobal5, ResultField 1, DefaultField 2).
QString companyLookupSql();
QString lineLookupSql();
QString chamberLookupSql();
QString contractLookupSql(qint64 company);
QString conservationLookupSql();
QString productLookupSql(qint64 line, qint64 conservation);
QString mixLookupSql();

// Report lookups (TF_PesquisaGlobal5Report, parameters left at their defaults); both carry ATIVO.
QString warehouseLookupSql(qint64 company);
QString addressLookupSql(qint64 warehouse, qint64 chamber);

// Multiple-selection lookups (TF_PesquisaMultiplaSelecao5). `company` is the company field's code,
// or the session's current company when the field holds 0 or nothing.
QString slaughterLotLookupSql(qint64 company);
QString speciesLookupSql();

// The operator each single-choice lookup preselects: 1 "Iniciado", 3 "Contendo".
namespace lookup_operator {
inline constexpr int company = 1;
inline constexpr int line = 1;
inline constexpr int chamber = 1;
inline constexpr int contract = 1;
inline constexpr int conservation = 3;
inline constexpr int product = 1;
inline constexpr int mix = 1;
// The multiple-selection lookups always preselect "Contendo".
inline constexpr int multiple = 3;
}  // namespace lookup_operator

}  // namespace est03::stock_report
