/*
 * Runs a modal lookup over a statement that the caller has already put in Query. Open shows the
 * dialog, showEvent fills the search parameter and opens the query, and each search sets the
 * parameter and opens it again. On acceptance the whole current row is copied to Results, which
 * outlives the closed query and serves GetResults. OrdenaPorTitulo works on its own for a grid's
 * query and puts the old statement back if the ordered one fails.
 */
#include "forms/C_PesquisaGlobal.h"

#include "forms/data_grid.h"
#include "forms/lookup_sql.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : LookupDialog({.operators = {},
                    .searchButtonOnToolBar = false,
                    .acceptSingleRow = false,
                    .hideRowId = false,
                    .listRowId = true},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // Not scaled: the size stays what it was drawn at.
    setFixedSize(426, 336);
    ComboBox1->hide();
    ComboBox2->hide();
    caseBox_->hide();
    Localizar1->setObjectName(QStringLiteral("Pesquisar2"));

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioConteudo = new QRadioButton(Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    optionsLayout_->insertWidget(0, Label1);
    optionsLayout_->insertWidget(1, RadioConteudo);
    optionsLayout_->insertWidget(2, RadioIniciado);
    optionsLayout_->insertWidget(3, RadioFinalizado);
    retranslate();
}

void TF_PesquisaGlobal::retranslate()
{
    LookupDialog::retranslate();
    if (!RadioConteudo)
        return;
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioFinalizado->setText(tr("Finalizado por"));
}

// For the typed text " abc " the result is %ABC% by content, ABC% by beginning and %ABC by ending.
// Empty text leaves only % signs, which LIKE matches to every value except null.
QString TF_PesquisaGlobal::wordSearchValue() const
{
    const QString text = Word_Search->text().toUpper().trimmed();
    if (RadioIniciado->isChecked())
        return text + QLatin1Char('%');
    if (RadioFinalizado->isChecked())
        return QLatin1Char('%') + text;
    return QLatin1Char('%') + text + QLatin1Char('%');
}

void TF_PesquisaGlobal::B_LocalizaClick()
{
    est03::ui::WaitCursor hourglass;
    // The parameter is optional: a statement without :WordSearch simply runs again.
    if (est03::db::Param *param = Query.findParam(QStringLiteral("WordSearch")))
        param->setText(wordSearchValue());
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const QString &field) { OrdenaPorTitulo(DBGrid1, field); }

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Pesquisar1->setEnabled(WordSearch);
    // Cleared before wordSearchValue is called below, so the first list is not narrowed by the
    // text of the previous lookup.
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        if (est03::db::Param *param = Query.findParam(QStringLiteral("WordSearch")))
            param->setText(wordSearchValue());
    } else {
        Panel1->hide();
        DBGrid1->view()->setFocus();
    }
    est03::ui::guard([this] {
        Query.close();
        Query.open();
    });
}

QVariant TF_PesquisaGlobal::Open()
{
    setTag(WordSearch ? 1 : 0);
    // Declared before the dialog runs, so it is destroyed after the return value has been read
    // from the current row.
    const QueryCloser closer(Query);
    if (exec() != Accepted)
        return {};
    const int row = DBGrid1->currentRow();
    // Accepting with no current row, or with the query closed, returns null and keeps the earlier
    // Results.
    if (row < 0 || !Query.active())
        return {};
    QVariantList values;
    for (int column = 0; column < Query.fieldCount(); ++column)
        values << Query.value(row, column);
    Results = values;
    // ResultField counts from 1 and currentValue from 0, so 1 asks for column 0.
    return currentValue(ResultField - 1);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // With three kept values the indexes 1 to 3 are valid; 0 and 4 give a null value.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void OrdenaPorTitulo(est03::forms::DataGrid *grid, const QString &field)
{
    est03::db::Query *query = grid ? grid->model()->query() : nullptr;
    if (!query || field.isEmpty())
        return;
    est03::ui::WaitCursor hourglass;
    const QStringList oldLines = query->sql();
    // A copy, taken before the text changes, because setting the text makes the query rebuild its
    // parameters.
    const std::vector<est03::db::Param> kept = query->params();
    auto giveParamsBack = [&] {
        // Parameters are matched by name, and one that the current statement no longer has is
        // skipped.
        for (const est03::db::Param &param : kept)
            if (est03::db::Param *now = query->findParam(param.name()))
                *now = param;
    };
    const QString text = oldLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Closing, setting the text, restoring the parameters and opening must stay in this order: the
    // values have to be in place before the statement runs.
    query->close();
    query->setSqlText(est03::forms::orderedByTitleText(text, field));
    giveParamsBack();
    // A query with its own after-open step shows its rows itself.
    const bool refreshGrid = !query->afterOpen;
    try {
        query->open();
        if (refreshGrid)
            grid->refresh();
    } catch (const std::exception &) {
        est03::ui::Dialogs::instance().message(est03::ui::MessageKind::Error, QCoreApplication::translate("OrdenaPorTitulo", "Erro no filtro!"));
        query->close();
        // The old lines go back with their parameter values and are opened again, so the grid
        // shows its former rows. An error in this second open is not caught here and reaches the
        // caller.
        query->setSql(oldLines);
        giveParamsBack();
        query->open();
        if (refreshGrid)
            grid->refresh();
        // Ends the click's operation even though the old rows are back, so code after the call
        // does not run as if the ordering had worked.
        throw est03::ui::Abort();
    }
}
