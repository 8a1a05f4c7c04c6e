/*
 * Holds the fixed table that ties a grouping number to its caption, queries, layouts and parameter
 * rules, and the code that applies a row of it. A caller fetches the row with grouping(), asks
 * layoutFor() for the layout that suits the report type, and has bindDriverParameters() copy the
 * filter panel into the row's summary query. The table is never changed after it is built, so the
 * rows can be handed out by reference. Binding reads run flags and a line key that
 * PrintDriver::prepare() works out, so those must be set in the panel first.
 */
#include "stock_report/grouping_catalogue.h"

#include "platform/db/query.h"
#include "stock_report/filter_panel_state.h"

#include <QCoreApplication>
#include <stdexcept>

namespace est03 {

// Captions and messages are the window's texts, translated where the window shows them. A field left
// out keeps its default: no box lists, no detailed layout of its own, the common parameter set, no
// grouping switch bound, no no-data check.
const std::vector<GroupingEntry> &groupingCatalogue()
{
    // Built once, on the first call, and kept until the program ends, so references to its rows
    // stay valid. The position of a row must equal its item, because grouping() indexes by
    // position and never looks at .item: a row inserted in the middle would shift the ones after
    // it. Items 4, 7 and 8 share Q_Produto and ppReport_Produto and differ in the switches, (SIF,
    // validity) being (0, 0), (0, 1) and (1, 0).
    static const std::vector<GroupingEntry> entries = {
        {.item = 0,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Linha de Produto")),
         .summaryQuery = QStringLiteral("Q_Linha"),
         .boxList = QStringLiteral("Q_LinhaAna"),
         .addressedBoxList = QStringLiteral("Q_LinhaAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Linha")},
        {.item = 1,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Contrato")),
         .summaryQuery = QStringLiteral("Q_Contrato"),
         .boxList = QStringLiteral("Q_ContratoAna"),
         .addressedBoxList = QStringLiteral("Q_ContratoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Contrato")},
        {.item = 2,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Data de Produção")),
         .summaryQuery = QStringLiteral("Q_Data"),
         .boxList = QStringLiteral("Q_DataAna"),
         .addressedBoxList = QStringLiteral("Q_DataAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Data")},
        {.item = 3,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Data de Embalagem e Data de Produção")),
         .summaryQuery = QStringLiteral("Q_DataEmbalagem"),
         .boxList = QStringLiteral("Q_DataEmbalagemAna"),
         .addressedBoxList = QStringLiteral("Q_DataEmbalagemAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_DataEmbalagem")},
        {.item = 4,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Produto e Data de Produção")),
         .summaryQuery = QStringLiteral("Q_Produto"),
         .boxList = QStringLiteral("Q_ProdutoAna"),
         .addressedBoxList = QStringLiteral("Q_ProdutoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Produto"),
         .agrupaSif = 0,
         .agrupaValidade = 0},
        {.item = 5,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Câmara")),
         .summaryQuery = QStringLiteral("Q_Camara"),
         .boxList = QStringLiteral("Q_CamaraAna"),
         .layout = QStringLiteral("ppReport_Camara")},
        {.item = 6,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Código de Rastreabilidade")),
         .summaryQuery = QStringLiteral("Q_Rastreabilidade"),
         .boxList = QStringLiteral("Q_RastreabilidadeAna"),
         .addressedBoxList = QStringLiteral("Q_RastreabilidadeAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Rastreabilidade")},
        {.item = 7,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Produto, Data de Produção e Validade")),
         .summaryQuery = QStringLiteral("Q_Produto"),
         .boxList = QStringLiteral("Q_ProdutoAna"),
         .addressedBoxList = QStringLiteral("Q_ProdutoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Produto"),
         .agrupaSif = 0,
         .agrupaValidade = 1},
        {.item = 8,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Produto, Data de Produção e SIF")),
         .summaryQuery = QStringLiteral("Q_Produto"),
         .boxList = QStringLiteral("Q_ProdutoAna"),
         .addressedBoxList = QStringLiteral("Q_ProdutoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Produto"),
         .agrupaSif = 1,
         .agrupaValidade = 0},
        {.item = 9,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Família e Grupo")),
         .summaryQuery = QStringLiteral("Q_Grupo"),
         .boxList = QStringLiteral("Q_GrupoAna"),
         .addressedBoxList = QStringLiteral("Q_GrupoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_Grupo")},
        {.item = 10,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Tipo Conversão")),
         .summaryQuery = QStringLiteral("Q_TipoConservacao"),
         .boxList = QStringLiteral("Q_TipoConservacaoAna"),
         .addressedBoxList = QStringLiteral("Q_TipoConservacaoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_TipoConservacao")},
        {.item = 11,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Classificação Abate")),
         .summaryQuery = QStringLiteral("qryLinhaAbate"),
         .boxList = QStringLiteral("qryLinhaAbateAnalitico"),
         .addressedBoxList = QStringLiteral("qryLinhaAbateAnaliticoEnd"),
         .layout = QStringLiteral("ppReport_LinhaAbate"),
         .binding = DriverBinding::CommonSetTendalOnly},
        {.item = 12,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Nomenclatura e Linha de Produto")),
         .summaryQuery = QStringLiteral("Q_Nomenclatura"),
         .boxList = QStringLiteral("Q_NomenclaturaAna"),
         .addressedBoxList = QStringLiteral("Q_NomenclaturaAnaEnderecada"),
         .layout = QStringLiteral("ppReport_Nomenclatura"),
         .noDataCheck = NoDataCheck::Warning,
         .noDataMessage = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Não existe dados para Impressão"))},
        {.item = 13,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Lote Separação")),
         .summaryQuery = QStringLiteral("Q_LoteSeparacao"),
         .boxList = QStringLiteral("Q_LoteSeparacaoAna"),
         .addressedBoxList = QStringLiteral("Q_LoteSeparacaoAnaEnderecadas"),
         .layout = QStringLiteral("ppReport_LoteSeparacao"),
         .agrupaSif = 0,
         .agrupaValidade = 0},
        {.item = 14,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Camara e Endereço")),
         .summaryQuery = QStringLiteral("Q_CamaraEndereco"),
         .layout = QStringLiteral("ppR_CamaraEnderecoSintetico"),
         .detailedLayout = QStringLiteral("ppR_CamaraEnderecoAnalitico"),
         .binding = DriverBinding::None,
         .noDataCheck = NoDataCheck::Information,
         .noDataMessage = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Atenção! Para os parâmetros informados não existe dados para ser impresso!"))},
        {.item = 15,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Almoxarifado")),
         .summaryQuery = QStringLiteral("Q_Almoxarifado"),
         .boxList = QStringLiteral("Q_AlmoxarifadoAna"),
         .addressedBoxList = QStringLiteral("Q_AlmoxarifadoAnaEnderecadas"),
         .layout = QStringLiteral("ppReportAlmoxarifado")},
    };
    return entries;
}

// Returns a reference into the static table, so the caller may keep it but has nothing to free.
const GroupingEntry &grouping(int item)
{
    const auto &entries = groupingCatalogue();
    // The test is made on signed integers, before the cast below: an item of -1 cast to size_t
    // would become a huge index, and operator[] does no range check of its own. With sixteen rows,
    // 15 passes and 16 throws.
    if (item < 0 || item >= static_cast<int>(entries.size()))
        throw std::out_of_range("grouping item out of range");
    return entries[static_cast<size_t>(item)];
}

// The report type matters just for a row that has a detailed layout of its own. Item 14 gives
// ppR_CamaraEnderecoAnalitico for type 0 and ppR_CamaraEnderecoSintetico for type 1, while item 0
// gives ppReport_Linha for both. In that second case the band handlers show or hide the box lists
// instead.
QString layoutFor(const GroupingEntry &entry, int rgTipoRelatorio)
{
    if (rgTipoRelatorio == 0 && !entry.detailedLayout.isEmpty())
        return entry.detailedLayout;
    return entry.layout;
}

// Binds by parameter name, so the summary query of a row must declare the names its binding kind
// uses. The texts are converted one after another: if one of them throws, the parameters before it
// already hold their new values.
void bindDriverParameters(db::Query &query, const FilterPanelState &s, const GroupingEntry &entry)
{
    // Item 14 leaves here with its query untouched, including the grouping switches at the end.
    if (entry.binding == DriverBinding::None)
        return;
    // An invalid date clears the parameter, so that a value from an earlier run cannot stay behind
    // in it.
    auto date = [&](const char *name, const QDate &value) {
        auto &p = query.paramByName(QLatin1String(name));
        if (value.isValid())
            p.setDate(value);
        else
            p.clear();
    };
    // Codes are typed text and become numbers here. In a run through PrintDriver::prepare(),
    // checkCodes() has already refused bad codes and turned blank ones into "0", which stands for
    // no restriction.
    query.paramByName(QStringLiteral("P_CODIGO_PRODUTO")).setFloat(panelNumber(s.EdtProduto));
    query.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setFloat(panelNumber(s.edt_empresa));
    // This is the key that checkCodes() found for the line code, not the text in edLinha. It has
    // to be worked out before this call, or the query filters by the key of whatever ran before.
    query.paramByName(QStringLiteral("P_LINHA")).setFloat(s.v_sequencialLinha);
    query.paramByName(QStringLiteral("P_CAMARA")).setFloat(panelNumber(s.edCamara));
    query.paramByName(QStringLiteral("P_CONTRATO")).setFloat(panelNumber(s.edContrato));
    date("P_DATA_INICIAL", s.DT_Inicial);
    // The end of the period is bound as a date and time computed by periodEnd(), whereas the start
    // is a plain date, so the helper above does not fit here.
    auto &dataFinal = query.paramByName(QStringLiteral("P_DATA_FINAL"));
    if (s.DT_Final.isValid())
        dataFinal.setDateTime(periodEnd(s.DT_Final));
    else
        dataFinal.clear();
    // When a production period is on, prepare() has replaced the upper bound with the days from
    // the start of the period to the server's date, so this may differ from what the user typed.
    query.paramByName(QStringLiteral("P_DIA_ESTOQUE_INI")).setFloat(panelNumber(s.EdtDiasEstoqueIni));
    query.paramByName(QStringLiteral("P_DIA_ESTOQUE_FIM")).setFloat(panelNumber(s.EdtDiasEstoqueFim));
    query.paramByName(QStringLiteral("P_TENDAL")).setInteger(s.chkTendal ? 1 : 0);
    // For CommonSetTendalOnly these three are not looked up at all. PrintDriver::prepare() makes
    // up for it by refusing such a grouping unless Tendal is the one class ticked.
    if (entry.binding == DriverBinding::CommonSet) {
        query.paramByName(QStringLiteral("P_DESOSSA")).setInteger(s.chkDesossa ? 1 : 0);
        query.paramByName(QStringLiteral("P_MIUDO")).setInteger(s.chkMiudos ? 1 : 0);
        query.paramByName(QStringLiteral("P_SUBPRODUTO")).setInteger(s.chkSubProduto ? 1 : 0);
    }
    // The first two are 0 or 1 flags raised during the run, when the filter lists are staged and
    // the base-date option is seen. The blocked-production choice is passed on as the panel holds
    // it, a selection and not a yes or no.
    query.paramByName(QStringLiteral("FILTRA_SIF")).setInteger(s.vUtilizaFiltroSIF);
    query.paramByName(QStringLiteral("FILTRA_DATA_BASE")).setInteger(s.vUtilizaFiltroDataBase);
    query.paramByName(QStringLiteral("FILTRA_PROD_BLOQ")).setInteger(s.grpbxProducaoBloqueada);
    // Bound whether or not the base-date filter is on, since FILTRA_DATA_BASE carries that choice
    // separately. The validity test looks at the date part alone.
    auto &dataBase = query.paramByName(QStringLiteral("DATA_BASE"));
    if (s.edtDataBase.date().isValid())
        dataBase.setDateTime(s.edtDataBase);
    else
        dataBase.clear();
    query.paramByName(QStringLiteral("P_ID_TIPO_CONSERVACAO")).setFloat(panelNumber(s.edtConservacao));
    // The test asks whether the row has a value, not whether the value is non-zero: items 4 and 13
    // bind an explicit 0 to both switches. Rows without a value skip the lookup, so their queries
    // need not have the parameter.
    if (entry.agrupaSif)
        query.paramByName(QStringLiteral("AGRUPA_SIF")).setInteger(*entry.agrupaSif);
    if (entry.agrupaValidade)
        query.paramByName(QStringLiteral("AGRUPA_VALIDADE")).setInteger(*entry.agrupaValidade);
}

}  // namespace est03
