#pragma once

#include "report_output/C_Print_Form5.h"
#include "stock_report/filter_panel_fields.h"
#include "stock_report/filter_panel_state.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace est03 {
class PrintDriver;
class StockQueries;
class StockReport;
}

// The window of the general stock report: the filter panel, its rules and checks, and the print
// driver behind the preview and print buttons. The panel is read through panelState(), which the
// stock queries and the band handlers use whenever they open or print. Its controls are made from
// the rows of filterPanelFields() (filter_panel_layout.cpp) and its rules are in
// filter_panel_rules.cpp. GUI thread only.
class TF_REstoqueGeral : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_REstoqueGeral(QWidget *parent = nullptr);
    ~TF_REstoqueGeral() override;

    // The panel as its controls show it, with the values of the driver's last run.
    est03::FilterPanelState panelState() const;
    // Shows `state` in the panel's controls, each row's controls taking input as its switch says. The
    // driver's values of the state are not the panel's and stay as they are; no handler runs.
    void setPanelState(const est03::FilterPanelState &state);
    est03::StockQueries &queries() { return *queries_; }

    // -- Filter panel
    QWidget *pnlFiltro;
    QLineEdit *edt_empresa;
    QToolButton *btn_empresa;
    QLabel *Label4;
    QLineEdit *Edt_Almoxarifado;
    QToolButton *b_almoxarifado;
    QLabel *lbl_AlmoxarifadoDescricao;
    QLineEdit *edLinha;
    QToolButton *b_Linha;
    QLabel *lblLinha;
    QLineEdit *edCamara;
    QToolButton *b_Camara;
    QLabel *lblCamara;
    QLineEdit *edContrato;
    QToolButton *b_Contrato;
    QLabel *lblContrato;
    QLineEdit *edtConservacao;
    QToolButton *btnConservacao;
    QLabel *txtConservacao;
    QLineEdit *EdtProduto;
    QToolButton *SpeedButton1;
    QLabel *Label8;
    QCheckBox *ckbMixProduto;
    QLineEdit *edtMixProduto;
    QToolButton *btnMixProduto;
    QLabel *txtMixProduto;
    QPlainTextEdit *MemoSIF;
    QCheckBox *chkTendal;
    QCheckBox *chkDesossa;
    QCheckBox *chkMiudos;
    QCheckBox *chkSubProduto;
    QCheckBox *ckbDataBase;
    QDateTimeEdit *edtDataBase;
    QCheckBox *Chk_Periodo;
    QDateEdit *DT_Inicial;
    QDateEdit *DT_Final;
    QLineEdit *EdtDiasEstoqueIni;
    QLineEdit *EdtDiasEstoqueFim;
    QPlainTextEdit *edtEspecieMovimento;
    QToolButton *btnEspecieMovimento;
    QCheckBox *chk_dataEmbalagem;
    QDateEdit *DT_EmbalagemInicio;
    QDateEdit *DT_EmbalagemFim;
    // -- Panels below it
    QWidget *pnlLote;
    QPlainTextEdit *memoLoteAbate;
    QToolButton *btnLoteAbate;
    QWidget *pnlChekCamara;
    QCheckBox *chkListarSomenteCaixasDisponivel;
    QWidget *pnlListarCaixasProducaoBloqueada;
    QGroupBox *grpbxProducaoBloqueada;
    QButtonGroup *grpbxProducaoBloqueadaItems;
    QWidget *pnlquebra;
    QWidget *Pnl_Quebra;
    QComboBox *cmbQuebra;
    QWidget *Pnl_CamaraEndereco;
    QWidget *Pnl_Endereco;
    QLineEdit *Edt_Endereco;
    QToolButton *SpB_Endereco;
    QLabel *Lbl_Endereco;
    QWidget *Pnl_EstruturaEndereco;
    QLineEdit *Edt_CamaraRua;
    QLineEdit *Edt_CamaraColuna;
    QLineEdit *Edt_CamaraNivel;
    QLineEdit *Edt_CamaraApto;
    QWidget *Pnl_Opcao;
    QGroupBox *grbRelAnalitico = nullptr;
    QGroupBox *rgTipoRelatorio;
    QButtonGroup *rgTipoRelatorioItems;
    QGroupBox *rgOrdenacao;
    QButtonGroup *rgOrdenacaoItems;
    QCheckBox *chkAgruparEnderecadas;

    // -- Handlers of the panel
    void edt_empresaExit();
    void Edt_AlmoxarifadoExit();
    void edLinhaExit();
    void edCamaraExit();
    void edContratoExit();
    void edtConservacaoExit();
    void EdtProdutoExit();
    void edtMixProdutoExit();
    void Edt_EnderecoExit();
    void EdtDiasEstoqueIniExit();
    void EdtDiasEstoqueFimExit();
    void btn_empresaClick();
    void b_almoxarifadoClick();
    void b_LinhaClick();
    void b_CamaraClick();
    void b_ContratoClick();
    void btnConservacaoClick();
    void SpeedButton1Click();
    void btnMixProdutoClick();
    void SpB_EnderecoClick();
    void btnLoteAbateClick();
    void btnEspecieMovimentoClick();
    void chkTendalClick();
    void chkDesossaClick();
    void chkMiudosClick();
    void chkSubProdutoClick();
    void Chk_PeriodoClick();
    void chk_dataEmbalagemClick();
    void ckbMixProdutoClick();
    void ckbDataBaseClick();
    void cmbQuebraChange();
    void rgTipoRelatorioClick();

    // The print driver, bound to both output buttons; the preview button previews, any other sender
    // prints.
    void Imprime_Visualiza(QObject *Sender);
    void B_VisualizaClick(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender) override;
    void B_ExportarClick();

protected:
    void FormShow(QObject *Sender) override;
    void retranslateUi() override;

private:
    void ConfereAlmoxarifado(qint64 company, const QString &code, bool openLookup);
    void CarregaAlmoxarifadoPadrao(const QString &company);
    void ConfiguraLoteAbate(double company);
    void AtualizaPainelEndereco(bool show);
    void productTypeCleared(QCheckBox *cleared);
    void describeCode(QLineEdit *field);
    void followSwitch(QCheckBox *check);
    [[noreturn]] void refuseField(QWidget *field, const QString &message);
    double fieldNumber(QLineEdit *field, const QString &caption, bool whole = true);
    void focusControl(const QString &name);
    void buildPanel();
    void bindControls();
    void connectHandlers();
    // Runs the print driver on the panel and hands the report it prepared to `output`.
    void runDriver(const std::function<void(est03::StockReport &)> &output);

    static constexpr int kFormHeight = 727;
    static constexpr int kLoteHeight = 62;

    // Every control that shows a member of the panel's state, with that member.
    std::vector<std::pair<QObject *, est03::PanelMember>> bindings_;
    // Every control with a caption of the panel's rows, with its untranslated text.
    std::vector<std::pair<QObject *, const char *>> captions_;
    est03::FilterPanelState runValues_;  // what the driver worked out on its last run
    // While a run is served, the panel the driver works on: the queries and the band handlers read
    // it, with what the run has worked out so far.
    const est03::FilterPanelState *running_ = nullptr;
    QString V_CodigoCamara;
    std::unique_ptr<est03::StockQueries> queries_;
    std::unique_ptr<est03::PrintDriver> driver_;
};

// The report window opened last.
extern TF_REstoqueGeral *F_REstoqueGeral;
