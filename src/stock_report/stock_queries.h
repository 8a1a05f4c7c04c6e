#pragma once

#include "platform/db/query.h"
#include "stock_report/filter_panel_state.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace est03 {

// The text of a stock query as the report carries it (every clause switched on), by component name.
// Throws std::runtime_error for a name that has no template.
QString stockQueryTemplate(const QString &name);
// The names of the forty templates: fourteen summaries, thirteen box lists, twelve addressed box
// lists and Q_Parametros.
const QStringList &stockQueryNames();

// The query components of the stock report, as the report window owns them: each stock query loaded
// with its template, on the connection "Data_Base", with its preparation attached to its before-open
// event. A preparation reads the filter panel through the snapshot function at the moment the query
// opens and, for a box list, the current row of its summary query; it switches the optional clauses
// of its own query and binds the parameters only it can bind.
class StockQueries {
public:
    using Snapshot = std::function<FilterPanelState()>;

    explicit StockQueries(Snapshot snapshot, const QString &databaseName = QStringLiteral("Data_Base"));
    StockQueries(const StockQueries &) = delete;
    StockQueries &operator=(const StockQueries &) = delete;

    // The component of that name, or nullptr.
    db::Query *query(const QString &name);

    // Summary queries.
    db::Query Q_Linha, Q_Contrato, Q_Data, Q_DataEmbalagem, Q_Produto, Q_Camara, Q_Rastreabilidade, Q_Grupo,
        Q_TipoConservacao, qryLinhaAbate, Q_Nomenclatura, Q_LoteSeparacao, Q_CamaraEndereco, Q_Almoxarifado;
    // Box lists.
    db::Query Q_LinhaAna, Q_ContratoAna, Q_DataAna, Q_DataEmbalagemAna, Q_ProdutoAna, Q_CamaraAna,
        Q_RastreabilidadeAna, Q_GrupoAna, Q_TipoConservacaoAna, qryLinhaAbateAnalitico, Q_NomenclaturaAna,
        Q_LoteSeparacaoAna, Q_AlmoxarifadoAna;
    // Addressed box lists.
    db::Query Q_LinhaAnaEnderecadas, Q_ContratoAnaEnderecadas, Q_DataAnaEnderecadas,
        Q_DataEmbalagemAnaEnderecadas, Q_ProdutoAnaEnderecadas, Q_RastreabilidadeAnaEnderecadas,
        Q_GrupoAnaEnderecadas, Q_TipoConservacaoAnaEnderecadas, qryLinhaAbateAnaliticoEnd,
        Q_NomenclaturaAnaEnderecada, Q_LoteSeparacaoAnaEnderecadas, Q_AlmoxarifadoAnaEnderecadas;
    // Company parameters (no preparation).
    db::Query Q_Parametros;

    // Preparations of the summary queries.
    void Q_LinhaBeforeOpen(db::Query &DataSet);
    void Q_ContratoBeforeOpen(db::Query &DataSet);
    void Q_DataBeforeOpen(db::Query &DataSet);
    void Q_DataEmbalagemBeforeOpen(db::Query &DataSet);
    void Q_ProdutoBeforeOpen(db::Query &DataSet);
    void Q_CamaraBeforeOpen(db::Query &DataSet);
    void Q_RastreabilidadeBeforeOpen(db::Query &DataSet);
    void Q_GrupoBeforeOpen(db::Query &DataSet);
    void Q_TipoConservacaoBeforeOpen(db::Query &DataSet);
    void qryLinhaAbateBeforeOpen(db::Query &DataSet);
    void Q_NomenclaturaBeforeOpen(db::Query &DataSet);
    void Q_LoteSeparacaoBeforeOpen(db::Query &DataSet);
    void Q_CamaraEnderecoBeforeOpen(db::Query &DataSet);
    void Q_AlmoxarifadoBeforeOpen(db::Query &DataSet);

    // Preparations of the box lists and their addressed twins.
    void Q_LinhaAnaBeforeOpen(db::Query &DataSet);
    void Q_LinhaAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_ContratoAnaBeforeOpen(db::Query &DataSet);
    void Q_ContratoAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_DataAnaBeforeOpen(db::Query &DataSet);
    void Q_DataAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_DataEmbalagemAnaBeforeOpen(db::Query &DataSet);
    void Q_DataEmbalagemAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_ProdutoAnaBeforeOpen(db::Query &DataSet);
    void Q_ProdutoAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_CamaraAnaBeforeOpen(db::Query &DataSet);
    void Q_RastreabilidadeAnaBeforeOpen(db::Query &DataSet);
    void Q_RastreabilidadeAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_GrupoAnaBeforeOpen(db::Query &DataSet);
    void Q_GrupoAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_TipoConservacaoAnaBeforeOpen(db::Query &DataSet);
    void Q_TipoConservacaoAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void qryLinhaAbateAnaliticoBeforeOpen(db::Query &DataSet);
    void qryLinhaAbateAnaliticoEndBeforeOpen(db::Query &DataSet);
    void Q_NomenclaturaAnaBeforeOpen(db::Query &DataSet);
    void Q_NomenclaturaAnaEnderecadaBeforeOpen(db::Query &DataSet);
    void Q_LoteSeparacaoAnaBeforeOpen(db::Query &DataSet);
    void Q_LoteSeparacaoAnaEnderecadasBeforeOpen(db::Query &DataSet);
    void Q_AlmoxarifadoAnaBeforeOpen(db::Query &DataSet);
    void Q_AlmoxarifadoAnaEnderecadasBeforeOpen(db::Query &DataSet);

    // How a box list narrows the boxes of the product of its summary row.
    struct BoxListRule {
        enum class From { Panel, Row, Nowhere };
        From line = From::Panel;
        From contract = From::Panel;
        From chamber = From::Panel;
        From productionDate = From::Panel;
        bool splitsAddressed = true;   // has P_QUEBRA_ENDERECAMENTO (box lists, not their twins)
        bool sif = false;              // P_QUEBRA_SIF and P_CODIGO_SIF from the grouping and the row
        bool traceability = false;     // P_RASTREABILIDADE or SEM_RASTREABILIDADE from the row
        bool warehouseFromRow = false; // P_ALMOXARIFADO from the row before the panel's rule
        bool tendalOnly = false;       // the template has only P_TENDAL of the four classifications
        bool lenientAge = false;       // an age text that is no number counts as 0 and 9999
        // Further parts of the row's key, so that a list holds exactly the boxes its row counts.
        bool packingDay = false;       // P_DIA_EMBALAGEM from the row's packing day
        bool validity = false;         // days to expiry (or none) and, when the row has it, the expiry date
        bool lotLabel = false;         // P_ETIQUETA_LOTE from the row's separation-lot label
        bool familyGroup = false;      // P_FAMILIA_GRUPO from the row's family and group
        bool conservationFromRow = false;  // P_ID_TIPO_CONSERVACAO from the row
        bool slaughterLine = false;    // P_LINHA_ABATE, or SEM_LINHA_ABATE, from the row's slaughter line
        bool nomenclature = false;     // P_NOMENCLATURA from the row's nomenclature code
    };

private:
    friend const QStringList &stockQueryNames();
    struct Entry {
        const char *name;
        db::Query StockQueries::*query;
        void (StockQueries::*handler)(db::Query &);
    };
    static const std::vector<Entry> &entries();

    void prepareSummary(db::Query &query, const FilterPanelState &s, bool validityOrderings);
    void prepareBoxList(db::Query &query, db::Query &summary, const BoxListRule &rule);

    Snapshot snapshot_;
};

}  // namespace est03
