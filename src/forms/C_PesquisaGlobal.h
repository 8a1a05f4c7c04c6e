#pragma once

#include "forms/lookup_dialog.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class QLabel;

namespace est03::forms {
class DataGrid;
}

// The older lookup: the caller writes the dialog's query itself and, for a word search, compares the
// upper-cased searched column with LIKE against the parameter :WordSearch, which the dialog fills from
// the search text by the chosen mode ("Conteúdo", "Iniciado por", "Finalizado por"). A title click
// orders by that column, reversing the order at each further click. One shared instance. GUI thread
// only.
class TF_PesquisaGlobal : public est03::forms::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    // Shows the dialog modally over the statement the caller put in Query. On acceptance returns the
    // value of column ResultField (1-based) of the current row and keeps every column of that row for
    // GetResults; a null QVariant on cancel, leaving the kept row as it was. The query is closed on
    // return.
    QVariant Open();
    // The value of column `index` (1-based) of the last accepted row; null outside it.
    QVariant GetResults(int index) const;

    void B_LocalizaClick() override;
    void DBGrid1TitleClick(const QString &field) override;

    int ResultField = 1;
    bool WordSearch = false;

    QLabel *Label1;
    QRadioButton *RadioConteudo;
    QRadioButton *RadioIniciado;
    QRadioButton *RadioFinalizado;
    QAction *&Pesquisar2 = Localizar1;

protected:
    void showEvent(QShowEvent *event) override;
    void retranslate() override;

private:
    // The search text as the parameter wants it, by the chosen mode.
    QString wordSearchValue() const;
    QVariantList Results;
};

// Orders the query behind a grid by a clicked column: the statement's condition is kept and an
// ordering by the column added, ascending the first time and reversed at each further click on it.
// Parameters keep their values. When the new statement fails, "Erro no filtro!" is shown, the old
// statement comes back and the operation ends silently. Does nothing for a grid without a query.
void OrdenaPorTitulo(est03::forms::DataGrid *grid, const QString &field);

extern TF_PesquisaGlobal *F_PesquisaGlobal;
