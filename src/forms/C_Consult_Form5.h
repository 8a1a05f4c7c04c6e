#pragma once

#include "forms/C_Form5.h"

#include <QString>
#include <memory>

class QPrinter;

namespace est03::forms {
class DataGrid;
}

// The consultation form: after "&Sair", a divider and the buttons to search, show details, print
// the consultation and chart it (hidden); a click on a grid's title orders its query by that
// column. GUI thread only.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    QWidget *ToolButton1;
    est03::forms::SpeedButton *B_Localiza;
    est03::forms::SpeedButton *b_detalhe;
    est03::forms::SpeedButton *b_imprime;
    est03::forms::SpeedButton *b_grafico;
    std::unique_ptr<QPrinter> PrintDialog1;  // the printer the print dialog sets up

    // Takes the focus away from the active control, which commits it through its exit handler (a
    // failure there ends the click); no control is active afterwards. Descendants that give the
    // button another task call this first.
    virtual void B_LocalizaClick(QObject *Sender);

    // Orders the query behind `grid` by `field`, ascending, under the hourglass: the text after
    // the last "/* Clausula ORDER BY */" line is replaced (or the "/* Clausula WHERE */" marker
    // added when there is none) and the query opened again. For the grids' titleClicked signal.
    void CliqueTitulo(est03::forms::DataGrid *grid, const QString &field);

protected:
    void retranslateUi() override;
};

namespace est03::forms {

// The ordering step of CliqueTitulo on the lines of a statement.
QStringList orderedByColumn(QStringList lines, const QString &field);

}  // namespace est03::forms
