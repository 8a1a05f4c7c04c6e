#pragma once

#include "forms/C_PesquisaGlobal5.h"
#include "forms/lookup_dialog.h"

#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class QCheckBox;

// The parameters of a report lookup; each call starts from these defaults plus what its caller sets.
struct TParametrosPesquisa {
    QString Sql;
    // 1-based, among the statement's data columns (a leading SEL column not counted).
    QVariant ResultField = 1;
    // 1-based, among the searchable columns (without SEL and the active flag).
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // The active-flag column; when empty, ATIVO is taken if the statement mentions it.
    QString nomeCampoAtivo;
    // Kept with the others; the report lookup always offers its search.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The lookup of the report forms: its parameters in one record, an "Ativos"/"Inativos" filter when
// the statement carries an active flag (inactive rows drawn in red), and single or multiple selection
// through a check-box column whose marks live only in the dialog, never in the database. On show it
// searches once with the text left from the previous call, so a list of one row returns at once.
// One shared instance. GUI thread only.
class TF_PesquisaGlobal5Report : public est03::forms::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Shows the rows of parametrosPesquisa.Sql modally. The values of the accepted row (single
    // selection) or of the marked rows in row order (multiple selection; a list of one row gives it
    // whatever its mark), as text with nulls as empty items; nothing when the user cancelled. The
    // parameters go back to their defaults however the call ends; database errors propagate.
    std::optional<QStringList> Open();

    void B_LocalizaClick() override;
    // This dialog has no title ordering of its own.
    void DBGrid1TitleClick(const QString &) override {}
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // The mark of a row of the check-box column (the query's SEL until the user changes it).
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    // While the active filter is offered: the row's active flag does not read "1".
    bool isInactiveRow(int row) const;

    TParametrosPesquisa parametrosPesquisa;

    est03::forms::DataGrid *cxGrid1;
    QWidget *pnlAtivo = nullptr;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QWidget *pnlMultiplasSelecao;
    est03::forms::SpeedButton *b_SelecionarTodos;
    est03::forms::SpeedButton *b_DesmarcarTodos;
    est03::forms::SpeedButton *b_InverterSelecao;

protected:
    void showEvent(QShowEvent *event) override;
    void retranslate() override;
    void QueryAfterOpen() override;
    void DBGrid1DblClick() override;

private:
    class CellDrawing;
    friend class CellDrawing;

    void resetParameters() { parametrosPesquisa = TParametrosPesquisa(); }
    void setUpColumns(const QStringList &names);
    void markAll(int how);  // 1 marks, 0 clears, -1 inverts

    QString sql_;         // the statement of the running call
    QString activeName_;  // its active-flag column, empty when none
    bool multiple_ = false;
    int selColumn_ = -1;     // SEL among the query's fields
    int activeColumn_ = -1;  // the active flag among the query's fields
    bool fitToContent_ = false;
    std::vector<signed char> marks_;  // per row: -1 as the query says, else 0 or 1
    CellDrawing *drawing_;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
