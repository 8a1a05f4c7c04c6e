/*
 * Sets the options of the shared lookup for code fields and wraps one run of it as a function
 * call. Open passes everything to runLookup and reads the result from the row left current.
 */
#include "forms/C_PesquisaGlobal5.h"

#include "forms/lookup_sql.h"

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : LookupDialog({.operators = est03::forms::searchOperators(),
                    .searchButtonOnToolBar = true,
                    .acceptSingleRow = true,
                    .hideRowId = true,
                    .listRowId = false},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    // Lives until Open is left, by return or by exception, so the value below is read before it is
    // destroyed.
    const QueryCloser closer(Query);
    const int outcome = runLookup(SQL, DefaultField, DefaultOperator, Style == pgWordSearch, OrderField);
    return outcome == Accepted ? currentValue(ResultField - 1) : QVariant();
}

// Forwards to the free function of the same name; the qualification keeps it from calling itself.
QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor)
{
    return est03::forms::Predicado(operador, valor);
}
