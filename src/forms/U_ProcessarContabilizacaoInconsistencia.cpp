/*
 * Puts one query on the recorded accounting inconsistencies behind both a grid and a printed
 * report. The constructor builds the toolbar, the SQL, the grid and the report, sets the captions
 * and columns, and then calls FormCreate, which opens the query and hands it to the grid. FormShow
 * makes the grid start again from the query's present state. Printing goes from B_ImprimeClick to
 * generateRelatorio, and RelatorioBeforePrint fills the header from the two strings that
 * FormCreate stored.
 */
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "data/database_routines.h"
#include "forms/data_grid.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"

#include <QPrinter>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The toolbar's height is added to the 560, so a taller toolbar does not eat into the space
    // left for the grid.
    resize(885, 560 + Panel_ToolBar->height());

    ToolButton2 = Panel_ToolBar->addSpacer(QStringLiteral("ToolButton2"), 8);
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("imprime"));
    connect(B_Imprime, &QAbstractButton::clicked, this, est03::ui::guarded([this](bool) { B_ImprimeClick(B_Imprime); }));

    // The alias descricao is what the grid's DESCRICAO column finds: the first 250 characters of
    // descricao_erro, which i.* also delivers in full.
    Q_Inconsistencia.setSql({QStringLiteral("select i.*,"), QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
                             QStringLiteral("from korva_fis.inconsistencia_contabilizacao i"),
                             QStringLiteral("order by i.data,"), QStringLiteral("i.especie")});

    cxGrid1 = new est03::forms::DataGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cxGrid1);

    Relatorio = std::make_unique<est03::report::Report>(
        est03::report::loadLayoutFile(QStringLiteral(":/forms/layouts/ProcessarContabilizacaoInconsistencia.json")));
    // The report receives a plain pointer to this pipeline, so a member has to keep the pipeline
    // alive for as long as the report is used.
    Q_Relatorio = std::make_unique<est03::report::QueryPipeline>(Q_Inconsistencia, false);
    Relatorio->setPipeline(Q_Relatorio.get());
    Relatorio->setBeforePrint(QStringLiteral("ppHeaderBand1"), [this](est03::report::Report &) { RelatorioBeforePrint(); });
    printer = std::make_unique<QPrinter>();

    // Needs B_Imprime and cxGrid1 to exist already. It also runs before FormCreate, so the columns
    // are known when the query is attached.
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();
    FormCreate(this);
}

// Defaulted here and not in the header, because the unique_ptr members need the complete report,
// pipeline and printer types to delete them.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    // The last column takes what the others leave.
    cxGrid1->setColumns({
        {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = tr("Empresa"), .width = 76, .alignment = Qt::AlignRight},
        {.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 74},
        {.field = QStringLiteral("CHAVE"), .caption = tr("Chave"), .width = 69, .alignment = Qt::AlignRight},
        {.field = QStringLiteral("ESPECIE"), .caption = tr("Espécie"), .width = 126},
        {.field = QStringLiteral("DOCUMENTO"), .caption = tr("Documento"), .width = 146},
        {.field = QStringLiteral("DESCRICAO"), .caption = tr("Descrição")},
    });
    // During construction the grid has no query yet and counts 0; attaching the query in
    // FormCreate works the count out again.
    cxGrid1->setFooterCount(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Total:,0"));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString today = DataHoraServidor().date().toString(est03::ui::shortDateFormat());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
    Q_Inconsistencia.open();
    // Comes after open(): the grid's model maps no fields and reads no rows from a query that is
    // not active.
    cxGrid1->setQuery(&Q_Inconsistencia);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The error dialog reopens the query before it shows the window.
    cxGrid1->refresh();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    Relatorio->element(QStringLiteral("pplbEmpresa")).text = sEmpresaContabil;
    Relatorio->element(QStringLiteral("pplbPeriodo")).text = sPeriodoContabil;
}

std::shared_ptr<est03::report::Document> TF_ProcessarContabilizacaoInconsistencia::generateRelatorio() {
    est03::ui::WaitCursor wait;
    return Relatorio->generate();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *) {
    // Cancelling leaves before any page is generated. The dialog also comes before the wait
    // cursor, so the user does not choose a printer under an hourglass.
    if (!est03::ui::Dialogs::instance().printSetup(*printer))
        return;
    const auto document = generateRelatorio();
    est03::ui::WaitCursor wait;
    // QPrinter gives 0 as the first page when no range was chosen, and printing then starts at
    // page 1. A range of 3 to 5 is passed on as 3 and 5.
    est03::report::printDocument(*document, *printer, printer->fromPage() > 0 ? printer->fromPage() : 1,
                                 printer->toPage());
}
