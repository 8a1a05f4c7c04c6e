// The filter panel's rules: what its fields do when they are left, what its lookup buttons and check
// boxes do, and what the panel works out at start-up and when the company or the grouping changes.
#include "stock_report/U_REstoqueGeral.h"

#include "data/database_routines.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao5.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "stock_report/filter_panel_checks.h"
#include "stock_report/filter_panel_fields.h"
#include "stock_report/filter_panel_lookups.h"
#include "stock_report/stock_queries.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace est03;

// ---------------------------------------------------------------- start-up and company

void TF_REstoqueGeral::ConfiguraLoteAbate(double company)
{
    // Shows or hides the lot panel by the company's imprime_lote_abate_testeira. The query is
    // closed before its parameter changes, so that open() runs it for this company.
    db::Query &q = queries_->Q_Parametros;
    q.close();
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(company);
    q.open();
    // A company with no parameter row counts as 0, which hides the panel.
    const double imprime = q.eof() ? 0 : q.fieldByName(QStringLiteral("imprime_lote_abate_testeira")).asFloat();
    // read once: nothing of it is kept open on the host's connection while the window waits
    q.close();
    if (imprime == 1) {
        pnlLote->show();
        setFormHeight(kFormHeight);
    } else {
        pnlLote->hide();
        // The height is worked out from the constant, not from the present height, so repeated
        // calls with the panel hidden do not shrink the window further.
        setFormHeight(kFormHeight - pnlLote->height());
    }
}

// The default goes into the field first and is then checked like a typed code, which also fills in
// its description. A company text that is not a whole number makes panelInteger throw.
void TF_REstoqueGeral::CarregaAlmoxarifadoPadrao(const QString &company)
{
    Edt_Almoxarifado->setText(almoxarifadoPadrao(company));
    ConfereAlmoxarifado(panelInteger(company), Edt_Almoxarifado->text(), false);
}

// Serves both the field's exit and its lookup button. An unknown code brings a warning and the
// focus back, but nothing is thrown, so the caller carries on after it.
void TF_REstoqueGeral::ConfereAlmoxarifado(qint64 company, const QString &typed, bool openLookup)
{
    QString code = typed;
    // The shortcut is for a typed 0 only; with openLookup set, a field holding 0 must still reach
    // the dialog.
    if (code.trimmed() == QLatin1String("0") && !openLookup) {
        lbl_AlmoxarifadoDescricao->setText(tr("<Todos>"));
        return;
    }
    if (openLookup) {
        F_PesquisaGlobal5Report->parametrosPesquisa.Sql = stock_report::warehouseLookupSql(company);
        const auto chosen = F_PesquisaGlobal5Report->Open();
        // No choice, or an empty one, becomes "0", so closing this lookup without choosing sets
        // the field to all warehouses. singleLookup, by contrast, leaves its field as it was.
        code = chosen && !chosen->isEmpty() ? chosen->first() : QStringLiteral("0");
    }
    // Tested again because the lookup may just have turned the code into "0".
    if (code.trimmed() == QLatin1String("0")) {
        lbl_AlmoxarifadoDescricao->setText(tr("<Todos>"));
        Edt_Almoxarifado->setText(QStringLiteral("0"));
        return;
    }
    if (const auto warehouse = findWarehouse(company, code)) {
        lbl_AlmoxarifadoDescricao->setText(warehouse->description);
        // The field takes the code from the record found, in place of the text as typed.
        Edt_Almoxarifado->setText(warehouse->code);
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning, tr("Almoxarifado não localizado!"),
                                    tr("..:: Atenção ::.."));
    Edt_Almoxarifado->setFocus();
    lbl_AlmoxarifadoDescricao->clear();
}

// ---------------------------------------------------------------- code fields

// The exit rule of a plain code field, as its row gives it: the code taken as the field allows, then
// described beside it.
void TF_REstoqueGeral::describeCode(QLineEdit *field)
{
    // The row is found by the field's object name and used unchecked, so a field passed here must
    // have a row with a code rule and a Description control whose name matches a label in the
    // window.
    const FilterPanelField &row = *filterPanelField(field->objectName());
    auto *label = findChild<QLabel *>(QLatin1String(row.control(PanelRole::Description)->name));
    field->setText(normalizedCode(*row.code, field->text()));
    try {
        // Reads the field again, so the description belongs to the normalized code and not to the
        // text first typed.
        label->setText(codeFieldDescription(*row.code, field->text()));
    } catch (const RefusedCode &refused) {
        // The label is cleared first because refuseField throws and nothing after it runs.
        label->clear();
        refuseField(field, refused.message());
    }
}

// A field the user may not leave as it stands: says why, gives the field the focus back with what
// was typed still in it, and ends whatever asked for the field to be left (a click on Visualiza
// stops here).
void TF_REstoqueGeral::refuseField(QWidget *field, const QString &message)
{
    ui::Dialogs::instance().message(ui::MessageKind::Warning, message);
    field->setFocus(Qt::OtherFocusReason);
    // The exception passes through the exit handler that led here. After a refused company, for
    // example, edt_empresaExit changes neither the lot panel nor the warehouse.
    throw ui::Abort();
}

double TF_REstoqueGeral::fieldNumber(QLineEdit *field, const QString &caption, bool whole)
{
    try {
        return checkedNumber(caption, field->text(), whole);
    } catch (const RefusedCode &refused) {
        refuseField(field, refused.message());
    }
    // Not reached after a refusal, since refuseField ends by throwing; it only gives the function
    // a return value on this path.
    return 0;
}

void TF_REstoqueGeral::edt_empresaExit()
{
    // This must come first: it stops the handler on a refused code, so the steps below work with a
    // company that has been normalized and described.
    describeCode(edt_empresa);
    // With 0, for all companies, the lot panel follows the setting of the session's current
    // company. The default warehouse below is still asked for with the "0" itself.
    if (edt_empresa->text() == QLatin1String("0"))
        ConfiguraLoteAbate(EmpresaAtual().toDouble());
    else
        ConfiguraLoteAbate(panelNumber(edt_empresa->text()));
    // Replaces whatever warehouse the field held, even when the company is the same as before.
    CarregaAlmoxarifadoPadrao(edt_empresa->text());
}

void TF_REstoqueGeral::Edt_AlmoxarifadoExit()
{
    if (Edt_Almoxarifado->text().isEmpty())
        Edt_Almoxarifado->setText(QStringLiteral("0"));
    ConfereAlmoxarifado(panelInteger(edt_empresa->text()), Edt_Almoxarifado->text(), false);
}

void TF_REstoqueGeral::edLinhaExit()
{
    describeCode(edLinha);
}

void TF_REstoqueGeral::edCamaraExit()
{
    describeCode(edCamara);
    // Grouping 14 is the one that shows the address panel. Another chamber may need the other kind
    // of address search, so the panel is worked out again.
    if (cmbQuebra->currentIndex() == 14)
        AtualizaPainelEndereco(true);
}

void TF_REstoqueGeral::edContratoExit()
{
    describeCode(edContrato);
}

void TF_REstoqueGeral::edtConservacaoExit()
{
    describeCode(edtConservacao);
}

void TF_REstoqueGeral::EdtProdutoExit()
{
    if (EdtProduto->text().isEmpty())
        EdtProduto->setText(QStringLiteral("0"));
    if (EdtProduto->text() == QLatin1String("0")) {
        Label8->setText(tr("<Todos>"));
        return;
    }
    const double code = fieldNumber(EdtProduto, tr("Código Produto"), false);
    // The product must fit the line and conservation now in the panel, so a code valid under one
    // line can be reported as not found under another.
    const auto product = productDescription(edLinha->text(), panelNumber(edtConservacao->text()), code);
    if (product) {
        Label8->setText(*product);
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning,
                                    tr("Produto não encontrado para esta linha ou não cadastrado no sistema!"));
    EdtProduto->setText(QStringLiteral("0"));
    EdtProduto->setFocus();
}

void TF_REstoqueGeral::edtMixProdutoExit()
{
    // While the box is not ticked the mix is neither checked nor described.
    if (!ckbMixProduto->isChecked())
        return;
    // An empty mix is allowed and means no mix; it is not turned into "0" as in the product field.
    if (edtMixProduto->text().isEmpty()) {
        txtMixProduto->clear();
        return;
    }
    const double code = fieldNumber(edtMixProduto, tr("Mix de Produto"), false);
    const QVariant mix = BuscaValor(QStringLiteral("KORVA_VEN.PRODUTO_MIX"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("ID_PRODUTO_MIX"), {}, QVariant(code));
    // A null value means no such mix. Both fields are then emptied, and the focus is not called
    // back.
    if (!mix.isNull()) {
        txtMixProduto->setText(mix.toString());
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning,
                                    tr("Mix de Produto não encontrado ou não cadastrado no sistema!"));
    edtMixProduto->clear();
    txtMixProduto->clear();
}

void TF_REstoqueGeral::Edt_EnderecoExit()
{
    if (Edt_Endereco->text().trimmed().isEmpty())
        Edt_Endereco->setText(QStringLiteral("0"));
    const auto code = static_cast<qint64>(fieldNumber(Edt_Endereco, tr("Endereço")));
    if (code == 0) {
        Edt_Endereco->setText(QStringLiteral("0"));
        Lbl_Endereco->setText(tr("<Todos>"));
        return;
    }
    // findAddress takes the chamber before the warehouse, the reverse of addressLookupSql. Both
    // are qint64, so swapped arguments would still compile.
    const auto address =
        findAddress(stock_report::panelCode(edCamara->text()), stock_report::panelCode(Edt_Almoxarifado->text()), code);
    if (address) {
        // The typed code only finds the address; what is kept for the run is the id of its record.
        // An unknown code sets that id to "0" below.
        runValues_.V_Id_EnderecoAlmoxarifado = address->id;
        Lbl_Endereco->setText(address->description);
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning, tr("Endereço inválido ou não cadastrado."));
    runValues_.V_Id_EnderecoAlmoxarifado = QStringLiteral("0");
    Lbl_Endereco->clear();
    Edt_Endereco->setFocus();
}

void TF_REstoqueGeral::EdtDiasEstoqueIniExit()
{
    if (EdtDiasEstoqueIni->text().isEmpty())
        EdtDiasEstoqueIni->setText(QStringLiteral("0"));
    // Called for its refusal alone: the number is dropped, and a text that does not pass keeps the
    // user in the field.
    fieldNumber(EdtDiasEstoqueIni, tr("Dias Estoque"), false);
}

void TF_REstoqueGeral::EdtDiasEstoqueFimExit()
{
    if (EdtDiasEstoqueFim->text().isEmpty())
        EdtDiasEstoqueFim->setText(QStringLiteral("0"));
    fieldNumber(EdtDiasEstoqueFim, tr("Dias Estoque"), false);
}

// ---------------------------------------------------------------- lookups

namespace {

// A single-choice lookup over `sql` for a code field: on a choice, the field takes it and its exit
// handler runs at once.
void singleLookup(QLineEdit *field, const QString &sql, int defaultOperator, const std::function<void()> &exitHandler)
{
    // The 1 and 2 are the result column and the default search column, so each statement has to
    // select its code first and its description second.
    const QVariant chosen = F_PesquisaGlobal5->Open(sql, 1, 2, defaultOperator, pgWordSearch, {});
    if (chosen.isNull())
        return;
    field->setText(chosen.toString());
    // Setting the text from code does not make the field lose focus, so the exit rule is run by
    // hand to check and describe the choice.
    exitHandler();
}

void appendLines(QPlainTextEdit *memo, const std::optional<QStringList> &chosen)
{
    // No choice leaves the memo alone. Chosen values are added below the lines already there, and
    // choosing the same one twice gives two lines.
    if (!chosen)
        return;
    for (const QString &value : *chosen)
        memo->appendPlainText(value);
}

std::optional<QStringList> multipleLookup(const QString &sql)
{
    // This dialog is made anew for each call, unlike the shared F_PesquisaGlobal5 and
    // F_PesquisaGlobal5Report.
    TF_PesquisaMultiplaSelecao5 dialog;
    return dialog.Open(sql, 1, 2, stock_report::lookup_operator::multiple, pgWordSearchMultiplaSelecao, {});
}

}  // namespace

void TF_REstoqueGeral::btn_empresaClick()
{
    // Choosing a company runs its whole exit rule, so the lot panel and the default warehouse
    // change with it.
    singleLookup(edt_empresa, stock_report::companyLookupSql(), stock_report::lookup_operator::company,
                 [this] { edt_empresaExit(); });
}

void TF_REstoqueGeral::b_almoxarifadoClick()
{
    // The typed code has no effect here, because the dialog's answer or "0" replaces it.
    ConfereAlmoxarifado(panelInteger(edt_empresa->text()), Edt_Almoxarifado->text(), true);
}

void TF_REstoqueGeral::b_LinhaClick()
{
    edLinha->setFocus();
    singleLookup(edLinha, stock_report::lineLookupSql(), stock_report::lookup_operator::line,
                 [this] { edLinhaExit(); });
}

void TF_REstoqueGeral::b_CamaraClick()
{
    edCamara->setFocus();
    singleLookup(edCamara, stock_report::chamberLookupSql(), stock_report::lookup_operator::chamber,
                 [this] { edCamaraExit(); });
}

void TF_REstoqueGeral::b_ContratoClick()
{
    edContrato->setFocus();
    // A company text that is not a whole number reads as 0 here, which lists the contracts of all
    // companies.
    singleLookup(edContrato, stock_report::contractLookupSql(stock_report::panelCode(edt_empresa->text())),
                 stock_report::lookup_operator::contract, [this] { edContratoExit(); });
}

void TF_REstoqueGeral::btnConservacaoClick()
{
    edtConservacao->setFocus();
    singleLookup(edtConservacao, stock_report::conservationLookupSql(), stock_report::lookup_operator::conservation,
                 [this] { edtConservacaoExit(); });
}

void TF_REstoqueGeral::SpeedButton1Click()
{
    singleLookup(EdtProduto,
                 stock_report::productLookupSql(stock_report::panelCode(edLinha->text()),
                                                stock_report::panelCode(edtConservacao->text())),
                 stock_report::lookup_operator::product, [this] { EdtProdutoExit(); });
}

void TF_REstoqueGeral::btnMixProdutoClick()
{
    singleLookup(edtMixProduto, stock_report::mixLookupSql(), stock_report::lookup_operator::mix,
                 [this] { edtMixProdutoExit(); });
}

void TF_REstoqueGeral::SpB_EnderecoClick()
{
    Edt_Endereco->setFocus();
    // The warehouse lookup uses the same dialog object, so the statement must be set before each
    // Open().
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = stock_report::addressLookupSql(
        stock_report::panelCode(Edt_Almoxarifado->text()), stock_report::panelCode(edCamara->text()));
    const auto chosen = F_PesquisaGlobal5Report->Open();
    if (!chosen || chosen->isEmpty())
        return;
    Edt_Endereco->setText(chosen->first());
    // Turns the chosen code into the address id and description, as if it had been typed.
    Edt_EnderecoExit();
}

void TF_REstoqueGeral::btnLoteAbateClick()
{
    memoLoteAbate->setFocus();
    qint64 company = stock_report::panelCode(edt_empresa->text());
    // The lot statement has no rule for 0, so the session's current company stands in for it.
    if (company == 0)
        company = EmpresaAtual().toLongLong();
    appendLines(memoLoteAbate, multipleLookup(stock_report::slaughterLotLookupSql(company)));
}

void TF_REstoqueGeral::btnEspecieMovimentoClick()
{
    if (!btnEspecieMovimento->isEnabled())
        return;
    edtEspecieMovimento->setFocus();
    appendLines(edtEspecieMovimento, multipleLookup(stock_report::speciesLookupSql()));
}

// ---------------------------------------------------------------- panel rules

void TF_REstoqueGeral::productTypeCleared(QCheckBox *cleared)
{
    // Keeps at least one product type ticked. If the box just clicked was the last one, the next
    // in this order is ticked and the end wraps round: clearing chkSubProduto (3) gives (3 + 1) %
    // 4 = 0, chkTendal. A click that ticks a box finds it ticked in the first loop and changes
    // nothing.
    QCheckBox *cycle[] = {chkTendal, chkDesossa, chkMiudos, chkSubProduto};
    for (QCheckBox *c : cycle)
        if (c->isChecked())
            return;
    for (int i = 0; i < 4; ++i)
        if (cycle[i] == cleared)
            cycle[(i + 1) % 4]->setChecked(true);
}

void TF_REstoqueGeral::chkTendalClick()
{
    productTypeCleared(chkTendal);
}

void TF_REstoqueGeral::chkDesossaClick()
{
    productTypeCleared(chkDesossa);
}

void TF_REstoqueGeral::chkMiudosClick()
{
    productTypeCleared(chkMiudos);
}

void TF_REstoqueGeral::chkSubProdutoClick()
{
    productTypeCleared(chkSubProduto);
}

// A check box that switches its row on: the row's other controls take input only while it is ticked.
void TF_REstoqueGeral::followSwitch(QCheckBox *check)
{
    // The check box must have a row under its object name, and the controls named in that row must
    // exist in the window, as neither is tested before use.
    const FilterPanelField &row = *filterPanelField(check->objectName());
    const bool on = check->isChecked();
    for (const PanelControl &c : row.controls) {
        if (c.role == PanelRole::Switch)
            continue;
        auto *control = findChild<QWidget *>(QLatin1String(c.name));
        // In a SwitchedCode row the edit turns read-only, the description is hidden and the rest
        // is disabled; in other kinds of row each control is simply enabled or disabled.
        if (row.kind != PanelRowKind::SwitchedCode)
            control->setEnabled(on);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setReadOnly(!on);
        else if (c.role == PanelRole::Description)
            control->setVisible(on);
        else
            control->setEnabled(on);
    }
}

void TF_REstoqueGeral::Chk_PeriodoClick()
{
    followSwitch(Chk_Periodo);
}

void TF_REstoqueGeral::chk_dataEmbalagemClick()
{
    followSwitch(chk_dataEmbalagem);
}

void TF_REstoqueGeral::ckbDataBaseClick()
{
    followSwitch(ckbDataBase);
    // Ticking also sets blocked production to button 1, "Não Listar"; unticking does not restore
    // the earlier choice, but drops the chosen date by going back to the control's minimum.
    if (ckbDataBase->isChecked())
        grpbxProducaoBloqueadaItems->button(1)->setChecked(true);
    else
        edtDataBase->setDateTime(edtDataBase->minimumDateTime());
}

void TF_REstoqueGeral::ckbMixProdutoClick()
{
    const bool on = ckbMixProduto->isChecked();
    QPalette palette = edtMixProduto->palette();
    palette.setColor(QPalette::Base, on ? QColor(Qt::white) : palette.color(QPalette::Button));
    edtMixProduto->setPalette(palette);
    // Cleared on ticking as well as unticking, so an earlier mix does not come back with the
    // switch.
    edtMixProduto->clear();
    txtMixProduto->clear();
    followSwitch(ckbMixProduto);
}

void TF_REstoqueGeral::cmbQuebraChange()
{
    AtualizaPainelEndereco(cmbQuebra->currentIndex() == 14);
}

void TF_REstoqueGeral::AtualizaPainelEndereco(bool show)
{
    Pnl_CamaraEndereco->setVisible(show);
    if (show) {
        Pnl_CamaraEndereco->setFixedHeight(26);
        // A structured chamber is searched by street, column, level and apartment fields, so the
        // single address goes back to "0"; otherwise those four are emptied, and no value stays
        // behind in the search that is hidden.
        if (CamaraEstruturada(static_cast<double>(stock_report::panelCode(edCamara->text())))) {
            Pnl_EstruturaEndereco->show();
            Pnl_Endereco->hide();
            Edt_Endereco->setText(QStringLiteral("0"));
            Lbl_Endereco->setText(tr("<Todos>"));
        } else {
            // V_CodigoCamara holds the chamber of the last update. With "7" left again as "7" the
            // address stays; changing it to "8" resets the address. The comparison must come
            // before the assignment below.
            if (V_CodigoCamara != edCamara->text()) {
                Edt_Endereco->setText(QStringLiteral("0"));
                Lbl_Endereco->setText(tr("<Todos>"));
            }
            Pnl_Endereco->show();
            Pnl_EstruturaEndereco->hide();
            for (QLineEdit *e : {Edt_CamaraRua, Edt_CamaraColuna, Edt_CamaraNivel, Edt_CamaraApto})
                e->clear();
        }
        V_CodigoCamara = edCamara->text();
    } else {
        Edt_Endereco->setText(QStringLiteral("0"));
        Edt_EnderecoExit();
    }
    const bool enable = rgTipoRelatorioItems->checkedId() == 0 && !Pnl_Endereco->isHidden();
    chkAgruparEnderecadas->setEnabled(enable);
    // Unticked as well as disabled, so the option does not stay on where the user cannot reach it.
    if (!enable)
        chkAgruparEnderecadas->setChecked(false);
}

void TF_REstoqueGeral::rgTipoRelatorioClick()
{
    chkAgruparEnderecadas->setEnabled(rgTipoRelatorioItems->checkedId() == 0 && Pnl_CamaraEndereco->isHidden());
    if (rgTipoRelatorioItems->checkedId() < 0)
        chkAgruparEnderecadas->setChecked(false);
}
