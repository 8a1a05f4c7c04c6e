/*
 * Asks for a format and a path, then hands the chosen data to the export methods of a report form
 * kept only for that. The caller sets the query or the report before the window shows; FormShow
 * then centres the window and resets the format. The folder button fills the path box, and the
 * base form's B_Localiza, relabelled as the save button, checks the path and starts the export. An
 * empty path is answered with a message, a missing data source with an ExportError.
 */
#include "report_output/U_RelatorioExportar.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "report_output/C_Print_Form5.h"
#include "report_output/export_error.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(489, 168);
    F_Print_Form5 = std::make_unique<TF_Print_Form5>();

    QWidget *area = clientArea();
    Label1 = new QLabel(area);
    Label1->setObjectName(QStringLiteral("Label1"));
    cxComboFormaExportar = new QComboBox(area);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label11 = new QLabel(area);
    Label11->setObjectName(QStringLiteral("Label11"));
    caminho = new QLineEdit(area);
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new est03::forms::SpeedButton(area);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setPicture(QStringLiteral("pasta"));  // it chooses a file: a folder, not a search
    b_arquivo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b_arquivo->setIconSize(QSize(16, 16));
    b_arquivo->setFixedSize(24, 22);
    Label1->setBuddy(cxComboFormaExportar);
    Label11->setBuddy(caminho);

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(cxComboFormaExportar, 1, 0);
    grid->addWidget(Label11, 2, 0, 1, 2);
    grid->addWidget(caminho, 3, 0);
    grid->addWidget(b_arquivo, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
    setTabOrder(cxComboFormaExportar, caminho);

    B_Localiza->setPicture(QStringLiteral("exportar"));
    b_detalhe->hide();
    b_imprime->hide();
    connect(b_arquivo, &QAbstractButton::clicked, this,
            est03::ui::guarded([this](bool) { b_arquivoClick(b_arquivo); }));
    // Comes last because it writes to the labels created above; a virtual call from the base
    // constructor would not reach this override.
    TF_RelatorioExportar::retranslateUi();
}

// Defined here, where TF_Print_Form5 is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::retranslateUi()
{
    // The base goes first, so that the texts set below replace whatever it gave the shared button.
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Exportar"));
    Label1->setText(tr("Formato"));
    Label11->setText(tr("Caminho"));
    B_Localiza->setText(tr("Sa&lvar"));  // Alt+S belongs to "&Sair"
    B_Localiza->setToolTip(tr("Salvar"));
}

void TF_RelatorioExportar::FormShow(QObject *Sender)
{
    // In the middle of the window that exports, rather than wherever the window system puts it.
    if (QWidget *owner = parentWidget()) {
        // move() places the frame; the middles compared are those of the two windows' insides
        const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
        // With the owner's centre at (500, 400), this window's own centre at (244, 83) and a frame
        // offset of (8, 31), the frame goes to (248, 286).
        move(owner->geometry().center() - rect().center() - frame);
    }
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(QObject *)
{
    QString file = est03::ui::Dialogs::instance().saveFileName(tr("Salvar"), caminho->text(),
                                                               tr("Planilha do Excel (*.xlsx);;Todos os arquivos (*)"));
    if (file.isEmpty())
        return;
    // "dados" becomes "dados.xlsx", while "dados.v2" already has the suffix "v2" and stays as it
    // is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");  // the dialog's default extension
    caminho->setText(file);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const QString path = caminho->text();
    if (path.trimmed().isEmpty()) {
        est03::ui::Dialogs::instance().message(
            est03::ui::MessageKind::Information,
            tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // The format is told by its position, so this depends on the order of addItems in the
    // constructor; any index other than 1 takes the spreadsheet branch. For PDF, "vendas" is
    // written as "vendas.pdf".
    if (cxComboFormaExportar->currentIndex() == 1) {
        if (!ppRelatorio)
            throw est03::output::ExportError(tr("Não há relatório para exportar."));
        // the path as given; a bare name gets the format's extension
        F_Print_Form5->exportar_pdf(*ppRelatorio,
                                    QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path);
    } else {
        if (!Q_Registro)
            throw est03::output::ExportError(tr("Não há dados para exportar."));
        F_Print_Form5->exportar_excel2(*Q_Registro, path);
    }
}
