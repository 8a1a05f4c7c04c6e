#include "stock_report/grouping_catalogue.h"

#include "platform/db/query.h"
#include "stock_report/filter_panel_state.h"

#include <QCoreApplication>
#include <stdexcept>

namespace est03 {

// Captions and messages are the window's texts, translated where the window shows them.
const std::vector<GroupingEntry> &groupingCatalogue()
{
    using B = DriverBinding;
    using N = NoDataCheck;
    static const std::vector<GroupingEntry> entries = {
        {0, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Linha de Produto")), QStringLiteral("Q_Linha"), QStringLiteral("Q_LinhaAna"),
         QStringLiteral("Q_LinhaAnaEnderecadas"), QStringLiteral("ppReport_Linha"), {}, B::CommonSet, -1, -1, N::None, {}},
        {1, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Contrato")), QStringLiteral("Q_Contrato"), QStringLiteral("Q_ContratoAna"),
         QStringLiteral("Q_ContratoAnaEnderecadas"), QStringLiteral("ppReport_Contrato"), {}, B::CommonSet, -1, -1, N::None, {}},
        {2, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Data de Produção")), QStringLiteral("Q_Data"), QStringLiteral("Q_DataAna"),
         QStringLiteral("Q_DataAnaEnderecadas"), QStringLiteral("ppReport_Data"), {}, B::CommonSet, -1, -1, N::None, {}},
        {3, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Data de Embalagem e Data de Produção")), QStringLiteral("Q_DataEmbalagem"),
         QStringLiteral("Q_DataEmbalagemAna"), QStringLiteral("Q_DataEmbalagemAnaEnderecadas"),
         QStringLiteral("ppReport_DataEmbalagem"), {}, B::CommonSet, -1, -1, N::None, {}},
        {4, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Produto e Data de Produção")), QStringLiteral("Q_Produto"), QStringLiteral("Q_ProdutoAna"),
         QStringLiteral("Q_ProdutoAnaEnderecadas"), QStringLiteral("ppReport_Produto"), {}, B::CommonSet, 0, 0, N::None, {}},
        {5, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Câmara")), QStringLiteral("Q_Camara"), QStringLiteral("Q_CamaraAna"), {},
         QStringLiteral("ppReport_Camara"), {}, B::CommonSet, -1, -1, N::None, {}},
        {6, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Código de Rastreabilidade")), QStringLiteral("Q_Rastreabilidade"),
         QStringLiteral("Q_RastreabilidadeAna"), QStringLiteral("Q_RastreabilidadeAnaEnderecadas"),
         QStringLiteral("ppReport_Rastreabilidade"), {}, B::CommonSet, -1, -1, N::None, {}},
        {7, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Produto, Data de Produção e Validade")), QStringLiteral("Q_Produto"),
         QStringLiteral("Q_ProdutoAna"), QStringLiteral("Q_ProdutoAnaEnderecadas"), QStringLiteral("ppReport_Produto"), {},
         B::CommonSet, 0, 1, N::None, {}},
        {8, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Produto, Data de Produção e SIF")), QStringLiteral("Q_Produto"),
         QStringLiteral("Q_ProdutoAna"), QStringLiteral("Q_ProdutoAnaEnderecadas"), QStringLiteral("ppReport_Produto"), {},
         B::CommonSet, 1, 0, N::None, {}},
        {9, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Família e Grupo")), QStringLiteral("Q_Grupo"), QStringLiteral("Q_GrupoAna"),
         QStringLiteral("Q_GrupoAnaEnderecadas"), QStringLiteral("ppReport_Grupo"), {}, B::CommonSet, -1, -1, N::None, {}},
        {10, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Tipo Conversão")), QStringLiteral("Q_TipoConservacao"),
         QStringLiteral("Q_TipoConservacaoAna"), QStringLiteral("Q_TipoConservacaoAnaEnderecadas"),
         QStringLiteral("ppReport_TipoConservacao"), {}, B::CommonSet, -1, -1, N::None, {}},
        {11, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Classificação Abate")), QStringLiteral("qryLinhaAbate"),
         QStringLiteral("qryLinhaAbateAnalitico"), QStringLiteral("qryLinhaAbateAnaliticoEnd"),
         QStringLiteral("ppReport_LinhaAbate"), {}, B::CommonSetTendalOnly, -1, -1, N::None, {}},
        {12, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Nomenclatura e Linha de Produto")), QStringLiteral("Q_Nomenclatura"),
         QStringLiteral("Q_NomenclaturaAna"), QStringLiteral("Q_NomenclaturaAnaEnderecada"),
         QStringLiteral("ppReport_Nomenclatura"), {}, B::CommonSet, -1, -1, N::Warning,
         QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Não existe dados para Impressão"))},
        {13, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Lote Separação")), QStringLiteral("Q_LoteSeparacao"), QStringLiteral("Q_LoteSeparacaoAna"),
         QStringLiteral("Q_LoteSeparacaoAnaEnderecadas"), QStringLiteral("ppReport_LoteSeparacao"), {}, B::CommonSet, 0, 0,
         N::None, {}},
        {14, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Camara e Endereço")), QStringLiteral("Q_CamaraEndereco"), {}, {},
         QStringLiteral("ppR_CamaraEnderecoSintetico"), QStringLiteral("ppR_CamaraEnderecoAnalitico"), B::None, -1, -1,
         N::Information,
         QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Atenção! Para os parâmetros informados não existe dados para ser impresso!"))},
        {15, QStringLiteral(QT_TRANSLATE_NOOP("TF_REstoqueGeral", "por Almoxarifado")), QStringLiteral("Q_Almoxarifado"), QStringLiteral("Q_AlmoxarifadoAna"),
         QStringLiteral("Q_AlmoxarifadoAnaEnderecadas"), QStringLiteral("ppReportAlmoxarifado"), {}, B::CommonSet, -1, -1,
         N::None, {}},
    };
    return entries;
}

const GroupingEntry &grouping(int item)
{
    const auto &entries = groupingCatalogue();
    if (item < 0 || item >= static_cast<int>(entries.size()))
        throw std::out_of_range("grouping item out of range");
    return entries[static_cast<size_t>(item)];
}

QString layoutFor(const GroupingEntry &entry, int rgTipoRelatorio)
{
    if (rgTipoRelatorio == 0 && !entry.detailedLayout.isEmpty())
        return entry.detailedLayout;
    return entry.layout;
}

void bindDriverParameters(db::Query &query, const FilterPanelState &s, const GroupingEntry &entry)
{
    if (entry.binding == DriverBinding::None)
        return;
    auto date = [&](const char *name, const QDate &value) {
        auto &p = query.paramByName(QLatin1String(name));
        if (value.isValid())
            p.setDate(value);
        else
            p.clear();
    };
    query.paramByName(QStringLiteral("P_CODIGO_PRODUTO")).setFloat(panelNumber(s.EdtProduto));
    query.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setFloat(panelNumber(s.edt_empresa));
    query.paramByName(QStringLiteral("P_LINHA")).setFloat(s.v_sequencialLinha);
    query.paramByName(QStringLiteral("P_CAMARA")).setFloat(panelNumber(s.edCamara));
    query.paramByName(QStringLiteral("P_CONTRATO")).setFloat(panelNumber(s.edContrato));
    date("P_DATA_INICIAL", s.DT_Inicial);
    auto &dataFinal = query.paramByName(QStringLiteral("P_DATA_FINAL"));
    if (s.DT_Final.isValid())
        dataFinal.setDateTime(periodEnd(s.DT_Final));
    else
        dataFinal.clear();
    query.paramByName(QStringLiteral("P_DIA_ESTOQUE_INI")).setFloat(panelNumber(s.EdtDiasEstoqueIni));
    query.paramByName(QStringLiteral("P_DIA_ESTOQUE_FIM")).setFloat(panelNumber(s.EdtDiasEstoqueFim));
    query.paramByName(QStringLiteral("P_TENDAL")).setInteger(s.chkTendal ? 1 : 0);
    if (entry.binding == DriverBinding::CommonSet) {
        query.paramByName(QStringLiteral("P_DESOSSA")).setInteger(s.chkDesossa ? 1 : 0);
        query.paramByName(QStringLiteral("P_MIUDO")).setInteger(s.chkMiudos ? 1 : 0);
        query.paramByName(QStringLiteral("P_SUBPRODUTO")).setInteger(s.chkSubProduto ? 1 : 0);
    }
    query.paramByName(QStringLiteral("FILTRA_SIF")).setInteger(s.vUtilizaFiltroSIF);
    query.paramByName(QStringLiteral("FILTRA_DATA_BASE")).setInteger(s.vUtilizaFiltroDataBase);
    query.paramByName(QStringLiteral("FILTRA_PROD_BLOQ")).setInteger(s.grpbxProducaoBloqueada);
    auto &dataBase = query.paramByName(QStringLiteral("DATA_BASE"));
    if (s.edtDataBase.date().isValid())
        dataBase.setDateTime(s.edtDataBase);
    else
        dataBase.clear();
    query.paramByName(QStringLiteral("P_ID_TIPO_CONSERVACAO")).setFloat(panelNumber(s.edtConservacao));
    if (entry.agrupaSif >= 0)
        query.paramByName(QStringLiteral("AGRUPA_SIF")).setInteger(entry.agrupaSif);
    if (entry.agrupaValidade >= 0)
        query.paramByName(QStringLiteral("AGRUPA_VALIDADE")).setInteger(entry.agrupaValidade);
}

}  // namespace est03
