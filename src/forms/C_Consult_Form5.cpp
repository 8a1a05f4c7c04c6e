/*
 * Sets up the consultation window on top of the single form and re-sorts a grid's query by a
 * clicked column. The sort lives in the statement itself: CliqueTitulo passes the query's lines to
 * orderedByColumn, which finds an earlier ordering by its marker line, then runs the result. No
 * other record of the ordering is kept, so whatever follows the last marker is lost at the next
 * click.
 */
#include "forms/C_Consult_Form5.h"

#include "forms/data_grid.h"
#include "platform/db/query.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"

#include <QPrinter>

namespace est03::forms {

QStringList orderedByColumn(QStringList lines, const QString &field) {
    const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
    qsizetype last = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(orderMarker))
            last = i;
    // A marker on the very first line cannot follow the caller's statement: it does not count.
    if (last > 0)
        lines.erase(lines.begin() + last, lines.end());
    else
        lines << QStringLiteral("/* Clausula WHERE */");
    // A quote inside a quoted SQL name is written twice: A"B becomes "A""B".
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    lines << orderMarker << QStringLiteral("ORDER BY \"%1\"").arg(quoted);
    return lines;
}

}  // namespace est03::forms

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    ToolButton1 = Panel_ToolBar->addSpacer(QStringLiteral("ToolButton1"), 8);
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("localiza"));
    b_detalhe = Panel_ToolBar->addButton(QStringLiteral("b_detalhe"), QStringLiteral("detalhe"));
    b_imprime = Panel_ToolBar->addButton(QStringLiteral("b_imprime"), QStringLiteral("imprime"));
    b_grafico = Panel_ToolBar->addButton(QStringLiteral("b_grafico"), QStringLiteral("grafico"));
    b_grafico->hide();
    PrintDialog1 = std::make_unique<QPrinter>();

    connect(B_Localiza, &QAbstractButton::clicked, this, est03::ui::guarded([this](bool) { B_LocalizaClick(B_Localiza); }));
    TF_Consult_Form5::retranslateUi();
}

// Defined here, where QPrinter is a complete type, because unique_ptr needs that to delete it.
TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::retranslateUi() {
    // The base goes first, since it sets a window title and a B_Sair tip that are replaced below.
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("F_Consult_Form5"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::B_LocalizaClick(QObject *) { est03::ui::commitFocus(this); }

void TF_Consult_Form5::CliqueTitulo(est03::forms::DataGrid *grid, const QString &field) {
    est03::db::Query *query = grid ? grid->model()->query() : nullptr;
    if (!query || field.isEmpty())
        return;
    est03::ui::WaitCursor wait;
    query->close();
    query->setSql(est03::forms::orderedByColumn(query->sql(), field));
    grid->refresh();  // the closed query leaves the grid empty until it is open again
    query->open();
    grid->refresh();
}
