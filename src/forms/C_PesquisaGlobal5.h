#pragma once

#include "forms/lookup_dialog.h"

#include <QString>
#include <QVariant>

// Whether a lookup offers its search panel.
enum pgStyle { pgSingle, pgWordSearch };

// The lookup the filter panel's code fields use: the caller's statement in a grid, searched by one
// column and ordered by a clicked title; a search that leaves one row accepts it. ROWID columns are
// neither shown nor offered for the search, but can be returned. One shared instance; the search text
// and case choice stay from one lookup to the next. GUI thread only.
class TF_PesquisaGlobal5 : public est03::forms::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // Shows the rows of `SQL` (a SELECT without trailing semicolon) modally and returns the value of
    // column `ResultField` (1-based) of the row current when the user accepted, with its database
    // type; a null QVariant when the user cancelled or no row was current. `DefaultField` is the
    // 1-based position of the preselected search column among all the statement's columns (ROWID
    // counted), `DefaultOperator` that of the operator (1 "Iniciado", 3 "Contendo"); `OrderField`,
    // when not blank, orders the list first. The query is closed on return; database errors
    // propagate.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    static QString Predicado(const QString &operador, const QString &valor);
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
