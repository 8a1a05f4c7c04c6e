/*
 * Runs a modal search in which several grid rows can be selected, and turns the selection into a
 * list of texts. Open passes the statement to the base's runLookup and, once accepted, reads one
 * column out of Query, so the result depends on the query staying open until the values are
 * copied. Row numbers of the grid serve directly as row numbers of Query.
 */
#include "forms/C_PesquisaMultiplaSelecao5.h"

#include "forms/data_grid.h"
#include "forms/house_look.h"
#include "platform/ui/guard.h"

#include <QItemSelectionModel>
#include <QPalette>
#include <QTableView>
#include <algorithm>

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget *parent)
    : LookupDialog({.operators = est03::forms::searchOperators(),
                    .searchButtonOnToolBar = true,
                    .acceptSingleRow = true,
                    .hideRowId = false,
                    .listRowId = false},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao5"));
    resize(540, 438);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    B_SelecionarTudo = Panel_ToolBar->addButton(QStringLiteral("B_SelecionarTudo"), QStringLiteral("selecionar_tudo"), 90);
    connect(B_SelecionarTudo, &QToolButton::clicked, this, [this] { est03::ui::guard([this] { B_SelecionarTudoClick(); }); });

    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    currentRowSelected_ = false;
    retranslate();
}

void TF_PesquisaMultiplaSelecao5::retranslate()
{
    LookupDialog::retranslate();
    // The pointer is null until the constructor has made the button, so an earlier call leaves the
    // caption alone.
    if (B_SelecionarTudo)
        B_SelecionarTudo->setText(tr("Selecionar &Tudo"));
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick()
{
    fetchAllRows();
    QTableView *view = DBGrid1->view();
    // Counted after fetchAllRows, so that selectAll and the last row number cover the rows it
    // loaded. With no rows, rows - 1 would be -1, hence the early return.
    const int rows = DBGrid1->model()->rowCount();
    if (rows == 0)
        return;
    view->selectAll();
    makeCurrent(rows - 1);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString &SQL, int ResultField, int DefaultField,
                                                              int DefaultOperator, pgStyleMultiplaSelecao Style,
                                                              const QString &OrderField)
{
    const QueryCloser closer(Query);
    if (runLookup(SQL, DefaultField, DefaultOperator, Style == pgWordSearchMultiplaSelecao, OrderField) != Accepted)
        return std::nullopt;

    QStringList values;
    // ResultField counts from 1 and the query's columns from 0: ResultField 2 reads column 1.
    const int column = ResultField - 1;
    if (acceptedBySearch()) {
        values << valueText(currentValue(column));
        return values;
    }
    QModelIndexList selected = DBGrid1->view()->selectionModel()->selectedRows();
    if (selected.size() == 1) {
        values << valueText(currentValue(column));
        return values;
    }
    // selectedRows promises no order: rows picked as 7, 2, 5 are returned as 2, 5, 7. An empty
    // selection passes through here and gives an empty list, distinct from the nullopt of a
    // cancel.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &row : selected)
        values << valueText(Query.value(row.row(), column));
    return values;
}
