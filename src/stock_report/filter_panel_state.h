#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace est03 {

// What the stock queries read of the report window: the filter panel's controls, as the user left
// them, and the values the print driver worked out for the run. The window fills one from its
// controls whenever a query opens or a page header prints; the batch mode and the tests fill it
// directly. Code fields keep their text: turning it into a number may fail, and that failure
// belongs to the moment the text is used.
struct FilterPanelState {
    // Code fields ("0" = all; "-1" = without, for chamber and contract).
    QString edt_empresa = QStringLiteral("0");
    QString Edt_Almoxarifado = QStringLiteral("0");
    QString edLinha = QStringLiteral("0");
    QString edCamara = QStringLiteral("0");
    QString edContrato = QStringLiteral("0");
    QString edtConservacao = QStringLiteral("0");
    QString EdtProduto = QStringLiteral("0");

    bool ckbMixProduto = false;
    QString edtMixProduto;

    QStringList MemoSIF;              // one SIF number per line
    QStringList edtEspecieMovimento;  // one movement species per line
    QStringList memoLoteAbate;        // one slaughter lot per line

    bool chkTendal = true;
    bool chkDesossa = true;
    bool chkMiudos = true;
    bool chkSubProduto = true;

    bool ckbDataBase = false;
    QDateTime edtDataBase;  // no date = empty; its date and time are taken as they stand, in no zone

    bool Chk_Periodo = false;
    QDate DT_Inicial;  // invalid = empty
    QDate DT_Final;

    QString EdtDiasEstoqueIni = QStringLiteral("0");
    QString EdtDiasEstoqueFim = QStringLiteral("9999");

    bool chk_dataEmbalagem = false;
    QDate DT_EmbalagemInicio;
    QDate DT_EmbalagemFim;

    bool chkListarSomenteCaixasDisponivel = false;
    int grpbxProducaoBloqueada = 0;  // 0 "Listar", 1 "Não Listar", 2 "Lista somente bloqueadas"
    int cmbQuebra = 0;               // grouping, 0 to 15

    // Chamber-and-address grouping.
    QString Edt_Endereco = QStringLiteral("0");
    bool Pnl_EstruturaEndereco = false;  // the structured address search is shown
    QString Edt_CamaraRua;
    QString Edt_CamaraColuna;
    QString Edt_CamaraNivel;
    QString Edt_CamaraApto;

    int rgTipoRelatorio = 1;  // 0 "Analítico", 1 "Sintético"
    int rgOrdenacao = 0;      // 0 "Ordem Código", 1 "Ordem Alfabética"
    bool chkAgruparEnderecadas = false;

    // Descriptions shown beside the code fields (what the report headers echo after the code); "all"
    // in the language of the interface when the state is made, as the window shows it.
    QString Label4 = QCoreApplication::translate("TF_REstoqueGeral", "<Todas>");                     // company
    QString lbl_AlmoxarifadoDescricao = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");  // warehouse
    QString lblLinha = QCoreApplication::translate("TF_REstoqueGeral", "<Todas>");
    QString lblCamara = QCoreApplication::translate("TF_REstoqueGeral", "<Todas>");
    QString lblContrato = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");
    QString txtConservacao = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");
    QString Label8 = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");                     // product
    QString txtMixProduto;                                          // mix
    QString Lbl_Endereco = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");               // address

    // Values of the print driver for the run.
    double v_sequencialLinha = 0;
    int vUtilizaFiltroLote = 0;
    int vUtilizaFiltroSIF = 0;
    int vUtilizaFiltroEspecieMovimento = 0;
    int vUtilizaFiltroMixProduto = 0;
    int vUtilizaFiltroDataBase = 0;
    QString V_Id_EnderecoAlmoxarifado = QStringLiteral("0");
    // The report headers' echoes of the lists, as the driver words them for the run.
    QString cabecalhoSIF = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");
    QString cabecalhoEspecieMovimento = QCoreApplication::translate("TF_REstoqueGeral", "<Todos>");
    QString cabecalhoMixProduto;  // mix code, " - ", description; empty without a mix
};

// A control text that does not convert. The text is quoted in the message the way the platform's
// own conversion error reads, so the error dialog can word it.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// A control's text as a whole number; surrounding blanks are allowed. Throws ConversionError.
qint64 panelInteger(const QString &text);
// A control's text as a number; "," or "." as the decimal separator. Throws ConversionError.
double panelNumber(const QString &text);

// The instant a period that ends on `day` ends: its last second. The stock keeps production and
// packing moments with their time of day, and a period the header says covers a day must cover
// the boxes of that whole day. Invalid for an empty date.
QDateTime periodEnd(const QDate &day);

}  // namespace est03
