/*
 * Offers the shared lookup with its own list of operators and a larger window. Open hands the
 * statement and the preselected choices to runLookup and turns an accepted row into one value. The
 * showing itself is adapted in showEvent, which centres the dialog and picks the control that gets
 * the keyboard.
 */
#include "forms/C_PesquisaGlobal2.h"

#include "forms/data_grid.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace {

// The order matters, as callers choose the default operator by its position.
QStringList operatorsOfGlobal2()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : LookupDialog({.operators = operatorsOfGlobal2(),
                    .searchButtonOnToolBar = false,
                    .acceptSingleRow = false,
                    .hideRowId = false,
                    .listRowId = true,
                    .boldOperators = true},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    const QueryCloser closer(Query);
    const int outcome = runLookup(SQL, DefaultField, DefaultOperator, Style == pgWordSearch, QString());
    // ResultField counts from 1, hence the minus one; every outcome but Accepted gives a null
    // value.
    return outcome == Accepted ? currentValue(ResultField - 1) : QVariant();
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // On a free area of 1920 by 1040 at the origin, a 705 by 440 dialog moves to 607, 300: centre
    // 959, 519 less half its size, 352, 219.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The search box when it can take the focus, the grid otherwise.
    if (Panel1->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->view()->setFocus();
}
