/*
 * Runs the stock report window: it connects the filter panel's controls to their handlers and
 * turns what they show into a FilterPanelState for the queries and the print driver. Preview,
 * print and export all go through runDriver(), which copies the panel into a snapshot, has the
 * driver prepare a report from it and hands that report to the chosen output. While the run lasts,
 * running_ points at the snapshot and panelState() answers with it instead of the controls.
 * Afterwards the run's values stay in runValues_, and two of them go back to their fields.
 */
#include "stock_report/U_REstoqueGeral.h"

#include "data/database_routines.h"
#include "forms/house_look.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress_dialog.h"
#include "report_output/output_progress.h"
#include "stock_report/filter_panel_controls.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/print_driver.h"
#include "stock_report/stock_queries.h"
#include "stock_report/stock_report.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolButton>

using namespace est03;

TF_REstoqueGeral *F_REstoqueGeral = nullptr;

TF_REstoqueGeral::TF_REstoqueGeral(QWidget *parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_REstoqueGeral"));
    // The lambda reads the panel at the moment it is called, not now. queries_ must exist before
    // driver_, which is handed a reference to it; the header declares them in the same order, so
    // driver_ is destroyed first.
    queries_ = std::make_unique<StockQueries>([this] { return panelState(); });
    driver_ = std::make_unique<PrintDriver>(*queries_, [this](const QString &name) { focusControl(name); });
    buildPanel();
    // The opening state is written once the controls exist and before the handlers are connected,
    // so filling the panel runs none of them.
    setPanelState(openingPanel());
    connectHandlers();
    est03::forms::keepTicksInTheirBoxes(this);
    B_Exportar->show();
    connect(B_Exportar, &QToolButton::clicked, this, ui::guarded([this](bool) { B_ExportarClick(); }));
    setFixedWidth(626);
    setFormHeight(kFormHeight);
    TF_REstoqueGeral::retranslateUi();
}

TF_REstoqueGeral::~TF_REstoqueGeral()
{
    // The exit handlers capture this. They go while the object is still whole, because Qt deletes
    // the child controls only in the base destructor, when this class's own members are already
    // gone.
    ui::dropExitHandlers(this);
}

void TF_REstoqueGeral::retranslateUi()
{
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("EST03 - Estoque Físico de Produto Acabado"));
    // The blanks that lead some check boxes' captions would start each at another distance from its
    // box.
    for (const auto &[control, text] : captions_) {
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(tr(text).trimmed());
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(tr(text));
    }
    if (!grbRelAnalitico)
        return;  // the base is translating before the panel exists
    grbRelAnalitico->setTitle(tr("Opção"));
    const auto &groupings = groupingCatalogue();
    // Item i takes the caption of catalogue entry i, so the combo must keep the catalogue's order
    // and hold no more items than it. Changing an item's text leaves the current index alone, so
    // cmbQuebraChange() does not run.
    for (int i = 0; i < cmbQuebra->count(); ++i)
        cmbQuebra->setItemText(i, tr(groupings[static_cast<size_t>(i)].caption.toUtf8().constData()));
}

void TF_REstoqueGeral::connectHandlers()
{
    auto exit = [this](QWidget *control, void (TF_REstoqueGeral::*handler)()) {
        ui::onExit(control, [this, handler] { (this->*handler)(); });
    };
    auto click = [this](QAbstractButton *button, void (TF_REstoqueGeral::*handler)()) {
        // clicked is emitted for the user's clicks and not for setChecked(), so code that ticks a
        // box has to bring the dependent controls in line itself.
        connect(button, &QAbstractButton::clicked, this, ui::guarded([this, handler](bool) { (this->*handler)(); }));
    };
    exit(edt_empresa, &TF_REstoqueGeral::edt_empresaExit);
    exit(Edt_Almoxarifado, &TF_REstoqueGeral::Edt_AlmoxarifadoExit);
    exit(edLinha, &TF_REstoqueGeral::edLinhaExit);
    exit(edCamara, &TF_REstoqueGeral::edCamaraExit);
    exit(edContrato, &TF_REstoqueGeral::edContratoExit);
    exit(edtConservacao, &TF_REstoqueGeral::edtConservacaoExit);
    exit(EdtProduto, &TF_REstoqueGeral::EdtProdutoExit);
    exit(edtMixProduto, &TF_REstoqueGeral::edtMixProdutoExit);
    exit(Edt_Endereco, &TF_REstoqueGeral::Edt_EnderecoExit);
    exit(EdtDiasEstoqueIni, &TF_REstoqueGeral::EdtDiasEstoqueIniExit);
    exit(EdtDiasEstoqueFim, &TF_REstoqueGeral::EdtDiasEstoqueFimExit);

    click(btn_empresa, &TF_REstoqueGeral::btn_empresaClick);
    click(b_almoxarifado, &TF_REstoqueGeral::b_almoxarifadoClick);
    click(b_Linha, &TF_REstoqueGeral::b_LinhaClick);
    click(b_Camara, &TF_REstoqueGeral::b_CamaraClick);
    click(b_Contrato, &TF_REstoqueGeral::b_ContratoClick);
    click(btnConservacao, &TF_REstoqueGeral::btnConservacaoClick);
    click(SpeedButton1, &TF_REstoqueGeral::SpeedButton1Click);
    click(btnMixProduto, &TF_REstoqueGeral::btnMixProdutoClick);
    click(SpB_Endereco, &TF_REstoqueGeral::SpB_EnderecoClick);
    click(btnLoteAbate, &TF_REstoqueGeral::btnLoteAbateClick);
    click(btnEspecieMovimento, &TF_REstoqueGeral::btnEspecieMovimentoClick);
    click(chkTendal, &TF_REstoqueGeral::chkTendalClick);
    click(chkDesossa, &TF_REstoqueGeral::chkDesossaClick);
    click(chkMiudos, &TF_REstoqueGeral::chkMiudosClick);
    click(chkSubProduto, &TF_REstoqueGeral::chkSubProdutoClick);
    click(Chk_Periodo, &TF_REstoqueGeral::Chk_PeriodoClick);
    click(chk_dataEmbalagem, &TF_REstoqueGeral::chk_dataEmbalagemClick);
    click(ckbMixProduto, &TF_REstoqueGeral::ckbMixProdutoClick);
    click(ckbDataBase, &TF_REstoqueGeral::ckbDataBaseClick);
    // Unlike clicked, currentIndexChanged also fires when code changes the index; setPanelState()
    // blocks the signals for that reason.
    connect(cmbQuebra, &QComboBox::currentIndexChanged, this,
            ui::guarded([this](int) { cmbQuebraChange(); }));
    for (QButtonGroup *group : {rgTipoRelatorioItems, grpbxProducaoBloqueadaItems})
        connect(group, &QButtonGroup::idClicked, this, ui::guarded([this](int) { rgTipoRelatorioClick(); }));
}

FilterPanelState TF_REstoqueGeral::panelState() const
{
    if (running_)
        return *running_;
    // Starting from the last run's values keeps the members that no control shows; those with a
    // control are then overwritten by what it holds now.
    FilterPanelState s = runValues_;
    for (const auto &[control, member] : bindings_)
        stock_report::readControl(control, member, s);
    return s;
}

void TF_REstoqueGeral::setPanelState(const FilterPanelState &state)
{
    for (const auto &[control, member] : bindings_) {
        const QSignalBlocker quiet(control);
        stock_report::writeControl(control, member, state);
    }
    // No handler ran during the writing above, so each row that has a switch is matched to it
    // here.
    for (QCheckBox *row : {ckbMixProduto, ckbDataBase, Chk_Periodo, chk_dataEmbalagem})
        followSwitch(row);
    // The two address panels stand in for each other. isHidden() tells whether this panel itself
    // was hidden; isVisible() would be false for both while the window is not yet shown, as when
    // the constructor calls this.
    Pnl_Endereco->setVisible(Pnl_EstruturaEndereco->isHidden());
}

void TF_REstoqueGeral::focusControl(const QString &name)
{
    // A name that matches no control, or one that is disabled or not visible, is passed over
    // silently.
    if (auto *w = findChild<QWidget *>(name); w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- start-up

void TF_REstoqueGeral::FormShow(QObject *Sender)
{
    // The test is on the position in the combo, which follows the grouping catalogue: an entry
    // added ahead of index 14 means changing this number too.
    AtualizaPainelEndereco(cmbQuebra->currentIndex() == 14);
    TF_Print_Form5::FormShow(Sender);
    CarregaAlmoxarifadoPadrao(edt_empresa->text());
    // Called by hand because idClicked comes only from a user's click, and nobody has clicked yet
    // when the window opens.
    rgTipoRelatorioClick();
    ConfiguraLoteAbate(EmpresaAtual().toDouble());
}

// ---------------------------------------------------------------- print driver

void TF_REstoqueGeral::B_VisualizaClick(QObject *Sender)
{
    Imprime_Visualiza(Sender);
}

void TF_REstoqueGeral::B_ImprimeClick(QObject *Sender)
{
    Imprime_Visualiza(Sender);
}

void TF_REstoqueGeral::Imprime_Visualiza(QObject *Sender)
{
    runDriver([this, Sender](StockReport &report) {
        if (Sender == B_Visualiza) {
            Preview(Sender, report.report());
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        // The report is already prepared by now, so cancelling the dialog sends nothing to the
        // printer but still leaves the run's values in the panel.
        if (!ui::Dialogs::instance().printSetup(printer))
            return;
        // thousands of pages take a while: made and sent in steps, the window alive, Cancel at hand
        ui::ProgressDialog progress(tr("Imprimindo"), this);
        const auto document = output::generateShowingProgress(report.report(), progress);
        // fromPage() is 0 when no range was chosen, and printing then starts at page 1; for a
        // range of 3 to 5 it starts at 3. toPage() is passed on as it is, 0 included. Without a
        // document nothing is printed.
        if (document)
            output::printShowingProgress(*document, printer, printer.fromPage() > 0 ? printer.fromPage() : 1,
                                         printer.toPage(), progress);
    });
}

// The stock report goes to a spreadsheet too: the same run of the driver as "Visualiza", then the
// export form on the summary rows and the report.
void TF_REstoqueGeral::B_ExportarClick()
{
    // By default a click on a tool button does not take the focus, so the field being edited is
    // committed before the panel is read.
    ui::commitFocus(this);
    runDriver([this](StockReport &report) {
        exportar_relatorio(*queries_->query(report.grouping().summaryQuery), report.report(), 0);
    });
}

void TF_REstoqueGeral::runDriver(const std::function<void(StockReport &)> &output)
{
    // The run works on a snapshot of the panel; what it changes of the panel (the final stock days, a
    // blank warehouse) and its run values stay however it ends.
    FilterPanelState run = panelState();
    // The guard is declared after run and before report, so on every way out, exceptions included,
    // the report is destroyed first, then running_ is cleared, and only then does run go away.
    // Clearing running_ first makes panelState() read the controls again before the two fields are
    // set.
    const auto keep = qScopeGuard([this, &run] {
        running_ = nullptr;
        runValues_ = run;
        EdtDiasEstoqueFim->setText(run.EdtDiasEstoqueFim);
        Edt_Almoxarifado->setText(run.Edt_Almoxarifado);
    });
    running_ = &run;
    // The callback returns a copy of run as it stands at that moment, with whatever the driver has
    // already changed in it. The output must finish its work before it returns, since both report
    // and snapshot end with this function.
    std::unique_ptr<StockReport> report = driver_->prepare(run, [this] { return panelState(); });
    output(*report);
}
