#pragma once

#include "forms/lookup_dialog.h"

#include <QStringList>
#include <optional>

// Whether the multiple-selection lookup offers its search panel.
enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao, pgWordSearchMultiplaSelecao };

// TF_PesquisaGlobal5 for several rows: the user selects rows of the grid (click, Ctrl+click,
// Shift+click, "Selecionar Tudo") and gets the chosen values back. Created by its caller for one use.
// ROWID columns stay visible in the grid but are not offered for the search. GUI thread only.
class TF_PesquisaMultiplaSelecao5 : public est03::forms::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget *parent = nullptr);

    // Arguments as TF_PesquisaGlobal5::Open. The values of column `ResultField` of the selected rows,
    // as text, in row order (the current row's alone when exactly one row is selected; the row a
    // search left alone when that accepted); an empty list when the user accepted with no row
    // selected; nothing when the user cancelled.
    std::optional<QStringList> Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyleMultiplaSelecao Style, const QString &OrderField);

    // Selects every row, first to last; the last row ends current.
    void B_SelecionarTudoClick();

    // The query is the base's, under this dialog's own name.
    est03::db::Query &QueryConsulta = Query;
    est03::forms::SpeedButton *B_SelecionarTudo = nullptr;

protected:
    void retranslate() override;
};
