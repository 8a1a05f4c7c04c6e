#pragma once

#include "forms/C_PesquisaGlobal5.h"

// The lookup of TF_PesquisaGlobal5 without an initial order and without accepting a single row by
// itself; its ROWID columns are shown and offered, its search button sits in the search panel. One
// shared instance. GUI thread only.
class TF_PesquisaGlobal2 : public est03::forms::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    // As TF_PesquisaGlobal5::Open, with no OrderField.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    void showEvent(QShowEvent *event) override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
