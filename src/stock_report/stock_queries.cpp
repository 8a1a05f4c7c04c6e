/*
 * Loads the stock report's queries from SQL templates and, just before one opens, switches on the
 * optional clauses and binds the parameters that the filter panel asks for. A table ties names,
 * query members and handlers together; the constructor walks it and hooks the handlers to
 * beforeOpen. Summaries take their filters from a fresh panel snapshot, while box lists also read
 * the current row of their summary, guided by a rule that says which key parts come from the row.
 * So a summary must be open and on the wanted row before its box list opens, and the list must be
 * reopened when the row changes.
 */
#include "stock_report/stock_queries.h"

#include "data/optional_clauses.h"

#include <QFile>
#include <stdexcept>

namespace est03 {

namespace {

using From = StockQueries::BoxListRule::From;

// The optional clauses of one opening, as the query's text holds them: all switched off first,
// whatever the previous opening left on, then on one by one as the panel and the row ask. A clause
// the text does not hold would leave its filter out of the report without a word, so asking for one
// fails the opening instead.
class Clauses {
public:
    // The clause names are read from the query's own text, so the set that can be switched follows
    // the template and needs no list here.
    explicit Clauses(db::Query &query) : query_(query), names_(optionalClauseNames(query.sqlText()))
    {
        // The query objects live on between openings, so without this reset a filter the user has
        // since cleared, or a clause chosen for the previous row, would still narrow the result.
        AlternaClausulas(query_, names_, false);
    }

    void on(const QString &name)
    {
        // A misspelt name or a template that lost a clause ends here with a std::logic_error,
        // thrown out of the beforeOpen handler.
        if (!names_.contains(name))
            throw std::logic_error(("the query text has no optional clause " + name).toStdString());
        AlternaClausulas(query_, QStringList{name}, true);
    }

    db::Query &query() { return query_; }

private:
    // A reference, not a copy: the object is a short-lived helper on the stack of one preparation,
    // and the query must outlive it.
    db::Query &query_;
    const QStringList names_;
};

// Declared ahead because prepareBoxList calls it, while its body stands further down beside the
// rules it serves. Both places are in the same unnamed namespace, so they are one function.
void bindRowKey(Clauses &clauses, db::Query &summary, const StockQueries::BoxListRule &rule,
                const FilterPanelState &s);

db::Param &param(db::Query &query, const char *name)
{
    return query.paramByName(QLatin1String(name));
}

void bindDate(db::Query &query, const char *name, const QDate &value)
{
    // An invalid date clears the parameter instead of skipping it, so the value of an earlier
    // opening cannot stay behind.
    if (value.isValid())
        param(query, name).setDate(value);
    else
        param(query, name).clear();
}

void bindDateTime(db::Query &query, const char *name, const QDateTime &value)
{
    // By its date: a local time the clock skips is no valid instant, but still a date-time.
    if (value.date().isValid())
        param(query, name).setDateTime(value);
    else
        param(query, name).clear();
}

int flag(bool ticked)
{
    // The query texts take tick boxes as integer parameters, 1 for ticked and 0 for not, rather
    // than as optional clauses.
    return ticked ? 1 : 0;
}

// A field of the summary row counts as present when its text is not empty.
bool present(db::Query &summary, const char *name)
{
    return !summary.fieldByName(QLatin1String(name)).asString().isEmpty();
}

// Binds a value of the summary row to a parameter, keeping its kind. A date keeps its time of day:
// the row groups on the stored value, so its boxes are the ones with exactly that value.
void bindFromRow(db::Query &query, const char *paramName, db::Query &summary, const char *fieldName)
{
    db::Field &field = summary.fieldByName(QLatin1String(fieldName));
    db::Param &p = param(query, paramName);
    // The field's type at this row picks the setter. Null has its own branch so that the parameter
    // is emptied and does not keep the previous row's value; whole numbers and fractions share the
    // floating-point setter, and whatever is left goes as text.
    switch (field.type()) {
    case db::FieldType::Null:
        p.clear();
        break;
    case db::FieldType::DateTime:
        p.setDateTime(field.asDateTime());
        break;
    case db::FieldType::Integer:
    case db::FieldType::Float:
        p.setFloat(field.asFloat());
        break;
    default:
        p.setText(field.asString());
        break;
    }
}

// Contract and chamber codes: 0 selects nothing, -1 the boxes without one, any other code that one.
void panelCode(Clauses &clauses, const QString &text, const QString &withoutClause, const QString &codeClause,
               const char *codeParam)
{
    const qint64 code = panelInteger(text);
    // Traced by value: "12" switches codeClause on and binds 12, "-1" switches withoutClause on
    // and binds nothing, while "0" or "-5" leaves both clauses off, so that the code does not
    // filter.
    if (code < 1) {
        if (code == -1)
            clauses.on(withoutClause);
    } else {
        clauses.on(codeClause);
        // A null codeParam means the caller wants the clause only. The summaries pass null, and
        // the parameter's value is then not set here.
        if (codeParam)
            param(clauses.query(), codeParam).setFloat(panelNumber(text));
    }
}

double ageOrDefault(const QString &text, double fallback)
{
    // Only a ConversionError is turned into the fallback; any other exception still reaches the
    // caller.
    try {
        return panelNumber(text);
    } catch (const ConversionError &) {
        return fallback;
    }
}

}  // namespace

QString stockQueryTemplate(const QString &name)
{
    // The query's name is also its file name among the Qt resources: "Q_Linha" is read from
    // ":/stock_report/queries/Q_Linha.sql". A name without such a resource throws, since a query
    // with an empty text would fail much later and less clearly.
    QFile file(QStringLiteral(":/stock_report/queries/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("no query template " + name).toStdString());
    return QString::fromUtf8(file.readAll());
}

const QStringList &stockQueryNames()
{
    // Built on the first call and kept for the life of the program, in the order of entries(), so
    // the returned reference stays valid.
    static const QStringList names = [] {
        QStringList n;
        for (const auto &e : StockQueries::entries())
            n << QLatin1String(e.name);
        return n;
    }();
    return names;
}

const std::vector<StockQueries::Entry> &StockQueries::entries()
{
    using S = StockQueries;
    // One row per query: its name, the member that holds it and the handler that prepares it. The
    // name doubles as the template's file name, so a new query needs a row here and a matching
    // .sql resource; without the row it gets no text, database or handler. A null handler, as for
    // Q_Parametros, means that the query opens just as its text stands.
    static const std::vector<Entry> list = {
        {"Q_Linha", &S::Q_Linha, &S::Q_LinhaBeforeOpen},
        {"Q_Contrato", &S::Q_Contrato, &S::Q_ContratoBeforeOpen},
        {"Q_Data", &S::Q_Data, &S::Q_DataBeforeOpen},
        {"Q_DataEmbalagem", &S::Q_DataEmbalagem, &S::Q_DataEmbalagemBeforeOpen},
        {"Q_Produto", &S::Q_Produto, &S::Q_ProdutoBeforeOpen},
        {"Q_Camara", &S::Q_Camara, &S::Q_CamaraBeforeOpen},
        {"Q_Rastreabilidade", &S::Q_Rastreabilidade, &S::Q_RastreabilidadeBeforeOpen},
        {"Q_Grupo", &S::Q_Grupo, &S::Q_GrupoBeforeOpen},
        {"Q_TipoConservacao", &S::Q_TipoConservacao, &S::Q_TipoConservacaoBeforeOpen},
        {"qryLinhaAbate", &S::qryLinhaAbate, &S::qryLinhaAbateBeforeOpen},
        {"Q_Nomenclatura", &S::Q_Nomenclatura, &S::Q_NomenclaturaBeforeOpen},
        {"Q_LoteSeparacao", &S::Q_LoteSeparacao, &S::Q_LoteSeparacaoBeforeOpen},
        {"Q_CamaraEndereco", &S::Q_CamaraEndereco, &S::Q_CamaraEnderecoBeforeOpen},
        {"Q_Almoxarifado", &S::Q_Almoxarifado, &S::Q_AlmoxarifadoBeforeOpen},
        {"Q_LinhaAna", &S::Q_LinhaAna, &S::Q_LinhaAnaBeforeOpen},
        {"Q_ContratoAna", &S::Q_ContratoAna, &S::Q_ContratoAnaBeforeOpen},
        {"Q_DataAna", &S::Q_DataAna, &S::Q_DataAnaBeforeOpen},
        {"Q_DataEmbalagemAna", &S::Q_DataEmbalagemAna, &S::Q_DataEmbalagemAnaBeforeOpen},
        {"Q_ProdutoAna", &S::Q_ProdutoAna, &S::Q_ProdutoAnaBeforeOpen},
        {"Q_CamaraAna", &S::Q_CamaraAna, &S::Q_CamaraAnaBeforeOpen},
        {"Q_RastreabilidadeAna", &S::Q_RastreabilidadeAna, &S::Q_RastreabilidadeAnaBeforeOpen},
        {"Q_GrupoAna", &S::Q_GrupoAna, &S::Q_GrupoAnaBeforeOpen},
        {"Q_TipoConservacaoAna", &S::Q_TipoConservacaoAna, &S::Q_TipoConservacaoAnaBeforeOpen},
        {"qryLinhaAbateAnalitico", &S::qryLinhaAbateAnalitico, &S::qryLinhaAbateAnaliticoBeforeOpen},
        {"Q_NomenclaturaAna", &S::Q_NomenclaturaAna, &S::Q_NomenclaturaAnaBeforeOpen},
        {"Q_LoteSeparacaoAna", &S::Q_LoteSeparacaoAna, &S::Q_LoteSeparacaoAnaBeforeOpen},
        {"Q_AlmoxarifadoAna", &S::Q_AlmoxarifadoAna, &S::Q_AlmoxarifadoAnaBeforeOpen},
        {"Q_LinhaAnaEnderecadas", &S::Q_LinhaAnaEnderecadas, &S::Q_LinhaAnaEnderecadasBeforeOpen},
        {"Q_ContratoAnaEnderecadas", &S::Q_ContratoAnaEnderecadas, &S::Q_ContratoAnaEnderecadasBeforeOpen},
        {"Q_DataAnaEnderecadas", &S::Q_DataAnaEnderecadas, &S::Q_DataAnaEnderecadasBeforeOpen},
        {"Q_DataEmbalagemAnaEnderecadas", &S::Q_DataEmbalagemAnaEnderecadas,
         &S::Q_DataEmbalagemAnaEnderecadasBeforeOpen},
        {"Q_ProdutoAnaEnderecadas", &S::Q_ProdutoAnaEnderecadas, &S::Q_ProdutoAnaEnderecadasBeforeOpen},
        {"Q_RastreabilidadeAnaEnderecadas", &S::Q_RastreabilidadeAnaEnderecadas,
         &S::Q_RastreabilidadeAnaEnderecadasBeforeOpen},
        {"Q_GrupoAnaEnderecadas", &S::Q_GrupoAnaEnderecadas, &S::Q_GrupoAnaEnderecadasBeforeOpen},
        {"Q_TipoConservacaoAnaEnderecadas", &S::Q_TipoConservacaoAnaEnderecadas,
         &S::Q_TipoConservacaoAnaEnderecadasBeforeOpen},
        {"qryLinhaAbateAnaliticoEnd", &S::qryLinhaAbateAnaliticoEnd, &S::qryLinhaAbateAnaliticoEndBeforeOpen},
        {"Q_NomenclaturaAnaEnderecada", &S::Q_NomenclaturaAnaEnderecada, &S::Q_NomenclaturaAnaEnderecadaBeforeOpen},
        {"Q_LoteSeparacaoAnaEnderecadas", &S::Q_LoteSeparacaoAnaEnderecadas,
         &S::Q_LoteSeparacaoAnaEnderecadasBeforeOpen},
        {"Q_AlmoxarifadoAnaEnderecadas", &S::Q_AlmoxarifadoAnaEnderecadas,
         &S::Q_AlmoxarifadoAnaEnderecadasBeforeOpen},
        {"Q_Parametros", &S::Q_Parametros, nullptr},
    };
    return list;
}

StockQueries::StockQueries(Snapshot snapshot, const QString &databaseName) : snapshot_(std::move(snapshot))
{
    // Every query gets its text here, so one missing template makes the construction of the whole
    // object fail rather than a later print.
    for (const auto &e : entries()) {
        db::Query &q = this->*(e.query);
        q.setDatabaseName(databaseName);
        q.setSqlText(stockQueryTemplate(QLatin1String(e.name)));
        if (e.handler) {
            auto handler = e.handler;
            // The lambda keeps `this`, so the object must stay at the same address for as long as
            // its queries can open; a copied or moved object would have handlers pointing back to
            // the old one.
            q.beforeOpen = [this, handler](db::Query &dataSet) { (this->*handler)(dataSet); };
        }
    }
}

db::Query *StockQueries::query(const QString &name)
{
    // A plain search by exact, case-sensitive name. The pointer returned refers to a member of
    // this object, which keeps ownership; an unknown name gives nullptr, so callers have to check.
    for (const auto &e : entries())
        if (name == QLatin1String(e.name))
            return &(this->*(e.query));
    return nullptr;
}

// ---------------------------------------------------------------------------------------- summaries

void StockQueries::prepareSummary(db::Query &q, const FilterPanelState &s, bool validityOrderings)
{
    // Constructing this first clears the clauses of the last opening. What follows mostly switches
    // clauses; only the packing period, the warehouse and the conservation type are also bound
    // here, so the other parameters must get their values elsewhere.
    Clauses clauses(q);

    // A code of zero or less leaves the clause off, which means no filter by company. The line,
    // warehouse and conservation codes below follow the same rule.
    if (panelInteger(s.edt_empresa) > 0)
        clauses.on(QStringLiteral("P_CODIGO_EMPRESA"));
    if (panelInteger(s.edLinha) > 0)
        clauses.on(QStringLiteral("P_LINHA"));
    // Contract and chamber need panelCode rather than a plain test for a positive number, because
    // -1 is a choice of its own there. The null last argument leaves the value unbound.
    panelCode(clauses, s.edContrato, QStringLiteral("SEM_CONTRATO"), QStringLiteral("P_CONTRATO"), nullptr);
    panelCode(clauses, s.edCamara, QStringLiteral("P_SEM_CAMARA"), QStringLiteral("P_CAMARA"), nullptr);
    if (s.Chk_Periodo)
        clauses.on(QStringLiteral("P_DATA"));
    if (s.chk_dataEmbalagem) {
        clauses.on(QStringLiteral("P_DATA_EMBALAGEM"));
        bindDate(q, "P_DATA_EMBALAGEM_INI", s.DT_EmbalagemInicio);
        // The end goes through periodEnd and is bound as a date-time, while the start is bound as
        // a plain date. An invalid date on either side clears that parameter, though the clause
        // stays on.
        bindDateTime(q, "P_DATA_EMBALAGEM_FIM", periodEnd(s.DT_EmbalagemFim));
    }
    if (panelInteger(s.Edt_Almoxarifado) > 0) {
        clauses.on(QStringLiteral("P_ALMOXARIFADO"));
        param(q, "P_ALMOXARIFADO").setFloat(panelNumber(s.Edt_Almoxarifado));
    }
    // These panel values act as switches: above zero the clause is on, and no value is bound with
    // it here.
    if (s.vUtilizaFiltroLote > 0)
        clauses.on(QStringLiteral("P_LOTE_ABATE"));
    if (s.vUtilizaFiltroEspecieMovimento > 0)
        clauses.on(QStringLiteral("P_ESPECIE_MOVIMENTO"));
    if (s.vUtilizaFiltroMixProduto > 0)
        clauses.on(QStringLiteral("P_MIX_PRODUTO"));
    if (s.vUtilizaFiltroDataBase > 0)
        clauses.on(QStringLiteral("P_DATA_BASE"));
    if (panelInteger(s.edtConservacao) > 0) {
        clauses.on(QStringLiteral("P_ID_TIPO_CONSERVACAO"));
        param(q, "P_ID_TIPO_CONSERVACAO").setFloat(panelNumber(s.edtConservacao));
    }
    if (s.chkListarSomenteCaixasDisponivel)
        clauses.on(QStringLiteral("P_DISPONIVEL_VENDA"));

    // Zero orders by code, any other value by description.
    const bool alphabetical = s.rgOrdenacao != 0;
    // Exactly one ordering is switched on. With validityOrderings set, cmbQuebra 7 and rgOrdenacao
    // 1 give P_ORDER_VALIDADEDESC; the same panel without validityOrderings gives
    // P_ORDER_DESCRICAO. The argument guards the choice because asking for a clause that the text
    // lacks throws.
    if (validityOrderings && s.cmbQuebra == 7)
        clauses.on(alphabetical ? QStringLiteral("P_ORDER_VALIDADEDESC") : QStringLiteral("P_ORDER_VALIDADECOD"));
    else
        clauses.on(alphabetical ? QStringLiteral("P_ORDER_DESCRICAO") : QStringLiteral("P_ORDER_CODIGO"));
}

// The summary handlers differ only in the last argument. Each takes a new snapshot when its query
// opens, so a change made on the panel counts from the next opening on.
void StockQueries::Q_LinhaBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_ContratoBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_DataBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_DataEmbalagemBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
// True here and for Q_LoteSeparacao, so their templates must hold both validity orderings.
void StockQueries::Q_ProdutoBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), true); }
void StockQueries::Q_CamaraBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_RastreabilidadeBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_GrupoBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_TipoConservacaoBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::qryLinhaAbateBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_NomenclaturaBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }
void StockQueries::Q_LoteSeparacaoBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), true); }
void StockQueries::Q_AlmoxarifadoBeforeOpen(db::Query &DataSet) { prepareSummary(DataSet, snapshot_(), false); }

// The print driver only closes and opens the chamber-and-address query, so its preparation binds
// every parameter itself.
void StockQueries::Q_CamaraEnderecoBeforeOpen(db::Query &DataSet)
{
    db::Query &q = DataSet;
    // One snapshot serves the whole preparation, so that a clause and the value bound for it come
    // from the same state of the panel.
    const FilterPanelState s = snapshot_();
    Clauses clauses(q);

    if (panelInteger(s.edt_empresa) > 0) {
        clauses.on(QStringLiteral("P_CODIGO_EMPRESA"));
        param(q, "P_CODIGO_EMPRESA").setFloat(panelNumber(s.edt_empresa));
    }
    if (panelInteger(s.edLinha) > 0) {
        clauses.on(QStringLiteral("P_LINHA"));
        // The code typed in edLinha decides whether to filter, but the value bound is
        // v_sequencialLinha; the two have to belong to the same line.
        param(q, "P_LINHA").setFloat(s.v_sequencialLinha);
    }
    panelCode(clauses, s.edContrato, QStringLiteral("SEM_CONTRATO"), QStringLiteral("P_CONTRATO"), "P_CONTRATO");
    // Unlike in the summaries, the parameter's name is passed, so panelCode binds the code as well
    // as switching the clause.
    panelCode(clauses, s.edCamara, QStringLiteral("P_SEM_CAMARA"), QStringLiteral("P_CAMARA"), "P_CAMARA");
    if (s.Chk_Periodo) {
        clauses.on(QStringLiteral("P_DATA"));
        bindDate(q, "P_DATA_INICIAL", s.DT_Inicial);
        bindDateTime(q, "P_DATA_FINAL", periodEnd(s.DT_Final));
    }
    if (s.chk_dataEmbalagem) {
        clauses.on(QStringLiteral("P_DATA_EMBALAGEM"));
        bindDate(q, "P_DATA_EMBALAGEM_INI", s.DT_EmbalagemInicio);
        bindDateTime(q, "P_DATA_EMBALAGEM_FIM", periodEnd(s.DT_EmbalagemFim));
    }
    if (panelInteger(s.Edt_Almoxarifado) > 0) {
        clauses.on(QStringLiteral("P_ALMOXARIFADO"));
        param(q, "P_ALMOXARIFADO").setFloat(panelNumber(s.Edt_Almoxarifado));
    }
    if (panelInteger(s.Edt_Endereco) > 0) {
        clauses.on(QStringLiteral("P_ENDERECO_ALMOXARIFADO"));
        // As with the line, the typed address only decides whether to filter, and the value bound
        // is the id held by the panel. The parameter's name also differs from the clause's.
        param(q, "ID_ENDERECO_ALMOXARIFADO").setFloat(panelNumber(s.V_Id_EnderecoAlmoxarifado));
    }
    if (s.Pnl_EstruturaEndereco) {
        // The table holds references into the local snapshot `s`, so it is valid only while `s`
        // lives. Each name serves both as clause and as parameter, which is why one loop can
        // handle the four parts.
        const struct {
            const QString &text;
            const char *name;
        } parts[] = {{s.Edt_CamaraRua, "P_PESQUISA_CAMARA_RUA"},
                     {s.Edt_CamaraColuna, "P_PESQUISA_CAMARA_COLUNA"},
                     {s.Edt_CamaraNivel, "P_PESQUISA_CAMARA_NIVEL"},
                     {s.Edt_CamaraApto, "P_PESQUISA_CAMARA_APTO"}};
        for (const auto &part : parts) {
            // A part that is empty or only blanks adds no filter, so a search may give the street
            // alone, or the level alone, and leave the others open.
            if (part.text.trimmed().isEmpty())
                continue;
            clauses.on(QLatin1String(part.name));
            param(q, part.name).setText(part.text);
        }
    }
    if (s.vUtilizaFiltroEspecieMovimento > 0)
        clauses.on(QStringLiteral("P_ESPECIE_MOVIMENTO"));
    if (s.vUtilizaFiltroMixProduto > 0)
        clauses.on(QStringLiteral("P_MIX_PRODUTO"));
    if (s.vUtilizaFiltroDataBase > 0) {
        clauses.on(QStringLiteral("P_DATA_BASE"));
        bindDateTime(q, "DATA_BASE", s.edtDataBase);
    }
    if (panelInteger(s.edtConservacao) > 0) {
        clauses.on(QStringLiteral("P_ID_TIPO_CONSERVACAO"));
        param(q, "P_ID_TIPO_CONSERVACAO").setFloat(panelNumber(s.edtConservacao));
    }
    if (s.chkListarSomenteCaixasDisponivel)
        clauses.on(QStringLiteral("P_DISPONIVEL_VENDA"));
    // This query has no validity orderings to choose from; the choice is between description and
    // code only.
    clauses.on(s.rgOrdenacao != 0 ? QStringLiteral("P_ORDER_DESCRICAO") : QStringLiteral("P_ORDER_CODIGO"));

    // From here on the values are bound whatever the panel holds, because these parameters do not
    // depend on a clause switched on above. A text that panelNumber cannot convert throws, and the
    // query does not open.
    param(q, "P_CODIGO_PRODUTO").setFloat(panelNumber(s.EdtProduto));
    param(q, "P_DIA_ESTOQUE_INI").setFloat(panelNumber(s.EdtDiasEstoqueIni));
    param(q, "P_DIA_ESTOQUE_FIM").setFloat(panelNumber(s.EdtDiasEstoqueFim));
    param(q, "P_TENDAL").setInteger(flag(s.chkTendal));
    param(q, "P_DESOSSA").setInteger(flag(s.chkDesossa));
    param(q, "P_MIUDO").setInteger(flag(s.chkMiudos));
    param(q, "P_SUBPRODUTO").setInteger(flag(s.chkSubProduto));
    // The filter states go to the query as the panel's own numbers, not reduced to 0 or 1 as the
    // tick boxes are.
    param(q, "FILTRA_SIF").setInteger(s.vUtilizaFiltroSIF);
    param(q, "FILTRA_DATA_BASE").setInteger(s.vUtilizaFiltroDataBase);
    param(q, "TIPO_RELATORIO").setInteger(s.rgTipoRelatorio);
    param(q, "FILTRA_PROD_BLOQ").setInteger(s.grpbxProducaoBloqueada);
}

// ---------------------------------------------------------------------------------------- box lists

void StockQueries::prepareBoxList(db::Query &q, db::Query &summary, const BoxListRule &rule)
{
    // The snapshot is taken at each opening, that is, once per printed line. The panel must
    // therefore stay as it was when the summary opened, or the list would be filtered differently
    // from the row it explains.
    const FilterPanelState s = snapshot_();
    Clauses clauses(q);

    // The product comes from the row under every rule; the other key parts depend on the rule.
    bindFromRow(q, "P_SEQUENCIAL_PRODUTO", summary, "SEQUENCIAL_PRODUTO");
    // With lenientAge, a bound that cannot be converted falls back to 0 or 9999, so an unreadable
    // pair gives the range 0 to 9999 days. Under the other rules the same text throws a
    // ConversionError and stops the opening.
    if (rule.lenientAge) {
        param(q, "P_DIA_ESTOQUE_INI").setFloat(ageOrDefault(s.EdtDiasEstoqueIni, 0));
        param(q, "P_DIA_ESTOQUE_FIM").setFloat(ageOrDefault(s.EdtDiasEstoqueFim, 9999));
    } else {
        param(q, "P_DIA_ESTOQUE_INI").setFloat(panelNumber(s.EdtDiasEstoqueIni));
        param(q, "P_DIA_ESTOQUE_FIM").setFloat(panelNumber(s.EdtDiasEstoqueFim));
    }
    param(q, "P_TENDAL").setInteger(flag(s.chkTendal));
    // A tendalOnly list gets only the first of the four tick boxes; a rule must set it exactly
    // when the list's text has no use for the other three.
    if (!rule.tendalOnly) {
        param(q, "P_DESOSSA").setInteger(flag(s.chkDesossa));
        param(q, "P_MIUDO").setInteger(flag(s.chkMiudos));
        param(q, "P_SUBPRODUTO").setInteger(flag(s.chkSubProduto));
    }
    param(q, "FILTRA_SIF").setInteger(s.vUtilizaFiltroSIF);
    param(q, "FILTRA_DATA_BASE").setInteger(s.vUtilizaFiltroDataBase);
    param(q, "FILTRA_PROD_BLOQ").setInteger(s.grpbxProducaoBloqueada);
    if (rule.sif) {
        // The SIF code is bound in either case, and this flag tells the query whether the grouping
        // is by it: 1 when cmbQuebra is 8, otherwise 0.
        param(q, "P_QUEBRA_SIF").setInteger(s.cmbQuebra == 8 ? 1 : 0);
        param(q, "P_CODIGO_SIF").setText(summary.fieldByName(QStringLiteral("CODIGO_SIF")).asString());
    }

    if (panelInteger(s.edt_empresa) > 0) {
        clauses.on(QStringLiteral("P_CODIGO_EMPRESA"));
        param(q, "P_CODIGO_EMPRESA").setFloat(panelNumber(s.edt_empresa));
    }

    // From::Row takes the line from the summary row and adds no clause when the row has none,
    // From::Panel repeats the panel's filter, and From::Nowhere leaves the list open to every
    // line.
    switch (rule.line) {
    case From::Panel:
        if (panelInteger(s.edLinha) > 0) {
            clauses.on(QStringLiteral("P_LINHA"));
            param(q, "P_LINHA").setFloat(s.v_sequencialLinha);
        }
        break;
    case From::Row:
        if (present(summary, "SEQUENCIAL_LINHA")) {
            clauses.on(QStringLiteral("P_LINHA"));
            bindFromRow(q, "P_LINHA", summary, "SEQUENCIAL_LINHA");
        }
        break;
    case From::Nowhere:
        break;
    }

    if (rule.contract == From::Row) {
        if (present(summary, "ID_ORDEM_VENDA")) {
            clauses.on(QStringLiteral("P_CONTRATO"));
            bindFromRow(q, "P_CONTRATO", summary, "ID_ORDEM_VENDA");
        } else {
            // A row without a contract asks for the boxes without one. Leaving the clause off
            // instead would let the boxes of other contracts into the list.
            clauses.on(QStringLiteral("SEM_CONTRATO"));
        }
    } else {
        panelCode(clauses, s.edContrato, QStringLiteral("SEM_CONTRATO"), QStringLiteral("P_CONTRATO"), "P_CONTRATO");
    }

    if (rule.chamber == From::Row) {
        // ID_CAMARA tells whether the row has a chamber, while the value bound is CODIGO_CAMARA,
        // so the summary has to supply both fields.
        if (present(summary, "ID_CAMARA")) {
            clauses.on(QStringLiteral("P_CAMARA"));
            bindFromRow(q, "P_CAMARA", summary, "CODIGO_CAMARA");
        } else {
            // the row counts the boxes outside any chamber: its list holds those, not the
            // product's addressed boxes as well
            clauses.on(QStringLiteral("P_SEM_CAMARA"));
        }
    } else {
        panelCode(clauses, s.edCamara, QStringLiteral("P_SEM_CAMARA"), QStringLiteral("P_CAMARA"), "P_CAMARA");
    }

    // Both branches use the clause P_DATA, but with different parameters: the row's single date
    // goes to P_DATA, the panel's period to P_DATA_INICIAL and P_DATA_FINAL. A list's text must
    // therefore match the source its rule names. With From::Row the panel's period is not looked
    // at here.
    if (rule.productionDate == From::Row) {
        clauses.on(QStringLiteral("P_DATA"));
        bindFromRow(q, "P_DATA", summary, "DATA_PRODUCAO");
    } else if (s.Chk_Periodo) {
        clauses.on(QStringLiteral("P_DATA"));
        bindDate(q, "P_DATA_INICIAL", s.DT_Inicial);
        bindDateTime(q, "P_DATA_FINAL", periodEnd(s.DT_Final));
    }

    // Applies under every rule, on top of any packing day that bindRowKey takes from the row.
    if (s.chk_dataEmbalagem) {
        clauses.on(QStringLiteral("P_DATA_EMBALAGEM"));
        bindDate(q, "P_DATA_EMBALAGEM_INI", s.DT_EmbalagemInicio);
        bindDateTime(q, "P_DATA_EMBALAGEM_FIM", periodEnd(s.DT_EmbalagemFim));
    }

    if (rule.warehouseFromRow && present(summary, "CODIGO_ALMOXARIFADO")) {
        clauses.on(QStringLiteral("P_ALMOXARIFADO"));
        bindFromRow(q, "P_ALMOXARIFADO", summary, "CODIGO_ALMOXARIFADO");
    }
    // This comes after the row's warehouse and writes the same parameter, so the panel wins: with
    // 3 in the row and 7 on the panel, 7 is bound. Swapping the two blocks would reverse that.
    if (panelInteger(s.Edt_Almoxarifado) > 0) {
        clauses.on(QStringLiteral("P_ALMOXARIFADO"));
        param(q, "P_ALMOXARIFADO").setFloat(panelNumber(s.Edt_Almoxarifado));
    }

    // Switched on only for a list that has an addressed twin and only while the panel asks to
    // group addressed boxes apart. A twin never asks for this clause, so its text need not hold
    // it.
    if (rule.splitsAddressed && s.chkAgruparEnderecadas)
        clauses.on(QStringLiteral("P_QUEBRA_ENDERECAMENTO"));

    if (s.vUtilizaFiltroLote > 0)
        clauses.on(QStringLiteral("P_LOTE_ABATE"));
    if (s.vUtilizaFiltroEspecieMovimento > 0)
        clauses.on(QStringLiteral("P_ESPECIE_MOVIMENTO"));
    if (s.vUtilizaFiltroMixProduto > 0)
        clauses.on(QStringLiteral("P_MIX_PRODUTO"));
    if (s.vUtilizaFiltroDataBase > 0) {
        clauses.on(QStringLiteral("P_DATA_BASE"));
        bindDateTime(q, "DATA_BASE", s.edtDataBase);
    }
    if (rule.conservationFromRow && present(summary, "ID_TIPO_CONSERVACAO")) {
        // the row's conservation type is the panel's when one is chosen
        clauses.on(QStringLiteral("P_ID_TIPO_CONSERVACAO"));
        // The else-if below matters: a row that has a conservation type keeps it, and the panel's
        // value is used only when the rule or the row gives none.
        bindFromRow(q, "P_ID_TIPO_CONSERVACAO", summary, "ID_TIPO_CONSERVACAO");
    } else if (panelInteger(s.edtConservacao) > 0) {
        clauses.on(QStringLiteral("P_ID_TIPO_CONSERVACAO"));
        param(q, "P_ID_TIPO_CONSERVACAO").setFloat(panelNumber(s.edtConservacao));
    }
    if (s.chkListarSomenteCaixasDisponivel)
        clauses.on(QStringLiteral("P_DISPONIVEL_VENDA"));
    // The same Clauses object is handed on. Making a second one for this query would switch off
    // everything chosen so far.
    bindRowKey(clauses, summary, rule, s);

    if (rule.traceability) {
        // The value is set as text directly, not through bindFromRow, so it stays text whatever
        // type the field has. A row with no value asks for the boxes without traceability.
        if (present(summary, "RASTREABILIDADE_ORIGINAL")) {
            clauses.on(QStringLiteral("P_RASTREABILIDADE"));
            param(q, "P_RASTREABILIDADE")
                .setText(summary.fieldByName(QStringLiteral("RASTREABILIDADE_ORIGINAL")).asString());
        } else {
            clauses.on(QStringLiteral("SEM_RASTREABILIDADE"));
        }
    }
}

namespace {

// The parts of the row's key that only some groupings have. Without them two rows would share a
// list, and a reader adding up a list would not get its row's figures.
void bindRowKey(Clauses &clauses, db::Query &summary, const StockQueries::BoxListRule &rule,
                const FilterPanelState &s)
{
    db::Query &q = clauses.query();
    // A row without a label date adds no clause, so that list is not narrowed by packing day. The
    // lot label, the family with its group and the nomenclature behave alike when absent.
    if (rule.packingDay && present(summary, "DATA_ETIQUETA")) {
        clauses.on(QStringLiteral("P_DIA_EMBALAGEM"));
        bindFromRow(q, "P_DIA_EMBALAGEM", summary, "DATA_ETIQUETA");
    }
    if (rule.validity) {
        // A missing number of days is itself a key: the row then asks for boxes without validity
        // instead of dropping the filter, which would mix in boxes of other rows.
        if (present(summary, "DIAS_VALIDADE")) {
            clauses.on(QStringLiteral("P_DIAS_VALIDADE"));
            bindFromRow(q, "P_DIAS_VALIDADE", summary, "DIAS_VALIDADE");
            // days to expiry count from the base date when there is one (bound with the base-date
            // clause), else from today
            if (s.vUtilizaFiltroDataBase <= 0)
                bindDateTime(q, "DATA_BASE", QDateTime());
        } else {
            clauses.on(QStringLiteral("SEM_VALIDADE"));
        }
        // Tested apart from the days, so a row that has both is matched on both, and a row with
        // only the date still narrows its list by it.
        if (present(summary, "DATA_VALIDADE")) {
            clauses.on(QStringLiteral("P_DATA_VALIDADE"));
            bindFromRow(q, "P_DATA_VALIDADE", summary, "DATA_VALIDADE");
        }
    }
    if (rule.lotLabel && present(summary, "ETIQUETA_LOTE")) {
        clauses.on(QStringLiteral("P_ETIQUETA_LOTE"));
        bindFromRow(q, "P_ETIQUETA_LOTE", summary, "ETIQUETA_LOTE");
    }
    // One clause covers two parameters, so it needs both values; with only one present it stays
    // off rather than compare against an unbound code.
    if (rule.familyGroup && present(summary, "CODIGO_FAMILIA") && present(summary, "CODIGO_GRUPO")) {
        clauses.on(QStringLiteral("P_FAMILIA_GRUPO"));
        bindFromRow(q, "P_CODIGO_FAMILIA", summary, "CODIGO_FAMILIA");
        bindFromRow(q, "P_CODIGO_GRUPO", summary, "CODIGO_GRUPO");
    }
    if (rule.slaughterLine) {
        // This is a different filter from P_LINHA, which takes SEQUENCIAL_LINHA: a slaughter row
        // can set both. A row without CODIGO_LINHA asks for the boxes without a slaughter line.
        if (present(summary, "CODIGO_LINHA")) {
            clauses.on(QStringLiteral("P_LINHA_ABATE"));
            bindFromRow(q, "P_LINHA_ABATE", summary, "CODIGO_LINHA");
        } else {
            clauses.on(QStringLiteral("SEM_LINHA_ABATE"));
        }
    }
    if (rule.nomenclature && present(summary, "CODIGO_NOMENCLATURA")) {
        clauses.on(QStringLiteral("P_NOMENCLATURA"));
        bindFromRow(q, "P_CODIGO_NOMENCLATURA", summary, "CODIGO_NOMENCLATURA");
    }
}

using Rule = StockQueries::BoxListRule;

// What each grouping's box list takes from its summary row; a field left out takes its default
// (the panel's filter, the addressed split, none of the further key parts).
constexpr Rule contractRule{.contract = From::Row};
// Designated initialisers must name the fields in the order BoxListRule declares them, so a field
// added here has to keep that order.
constexpr Rule lineRule{.line = From::Row};
constexpr Rule dateRule{.line = From::Row, .productionDate = From::Row};
// The date rule plus the packing day, so two rows with the same line and production date but
// different label days get separate lists.
constexpr Rule packingDateRule{.line = From::Row, .productionDate = From::Row, .packingDay = true};
// Line, contract and chamber are left out and so come from the panel; the row gives the production
// date, SIF code and validity.
constexpr Rule productRule{.productionDate = From::Row, .sif = true, .validity = true};
constexpr Rule separationLotRule{.productionDate = From::Row, .sif = true, .lotLabel = true};
// The chamber list has no addressed twin, so it must not split the addressed boxes off: no second
// list would show them.
constexpr Rule chamberRule{.chamber = From::Row, .splitsAddressed = false};
constexpr Rule traceabilityRule{.line = From::Row, .traceability = true};
constexpr Rule familyGroupRule{.familyGroup = true};
// Extends the family-and-group rule with the row's conservation type, since rows can share family
// and group and differ only in that.
constexpr Rule conservationRule{.familyGroup = true, .conservationFromRow = true};
constexpr Rule slaughterRule{.line = From::Row, .tendalOnly = true, .slaughterLine = true};
constexpr Rule nomenclatureRule{.line = From::Row, .lenientAge = true, .nomenclature = true};
// The row names the warehouse, and neither the row nor the panel narrows this list by line.
constexpr Rule warehouseRule{.line = From::Nowhere, .warehouseFromRow = true};

// The addressed twin of a box list: the same rule, without the addressed split.
constexpr Rule twin(Rule r)
{
    // `r` is a copy, so the grouping's own rule is unchanged. Deriving the twin this way keeps the
    // two lists in step when a rule gains a key part.
    r.splitsAddressed = false;
    return r;
}

}  // namespace

// In this and the handlers below, the summary passed must be the one whose rows the report is
// printing, because its current row supplies the key; the rule has to fit that summary's fields.
void StockQueries::Q_ContratoAnaBeforeOpen(db::Query &DataSet) { prepareBoxList(DataSet, Q_Contrato, contractRule); }
void StockQueries::Q_ContratoAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    // The twin reads the same summary row with the same key, so the pair of lists belongs to one
    // printed line.
    prepareBoxList(DataSet, Q_Contrato, twin(contractRule));
}
void StockQueries::Q_LinhaAnaBeforeOpen(db::Query &DataSet) { prepareBoxList(DataSet, Q_Linha, lineRule); }
void StockQueries::Q_LinhaAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Linha, twin(lineRule));
}
void StockQueries::Q_DataAnaBeforeOpen(db::Query &DataSet) { prepareBoxList(DataSet, Q_Data, dateRule); }
void StockQueries::Q_DataAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Data, twin(dateRule));
}
void StockQueries::Q_DataEmbalagemAnaBeforeOpen(db::Query &DataSet)
{
    // Besides the row's packing day, the panel's packing period still applies when it is ticked.
    prepareBoxList(DataSet, Q_DataEmbalagem, packingDateRule);
}
void StockQueries::Q_DataEmbalagemAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_DataEmbalagem, twin(packingDateRule));
}
void StockQueries::Q_ProdutoAnaBeforeOpen(db::Query &DataSet) { prepareBoxList(DataSet, Q_Produto, productRule); }
void StockQueries::Q_ProdutoAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Produto, twin(productRule));
}
void StockQueries::Q_LoteSeparacaoAnaBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_LoteSeparacao, separationLotRule);
}
void StockQueries::Q_LoteSeparacaoAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_LoteSeparacao, twin(separationLotRule));
}
// The rule is passed as it is, for it already has the addressed split turned off.
void StockQueries::Q_CamaraAnaBeforeOpen(db::Query &DataSet) { prepareBoxList(DataSet, Q_Camara, chamberRule); }
void StockQueries::Q_RastreabilidadeAnaBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Rastreabilidade, traceabilityRule);
}
void StockQueries::Q_RastreabilidadeAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Rastreabilidade, twin(traceabilityRule));
}
void StockQueries::Q_GrupoAnaBeforeOpen(db::Query &DataSet) { prepareBoxList(DataSet, Q_Grupo, familyGroupRule); }
void StockQueries::Q_GrupoAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Grupo, twin(familyGroupRule));
}
void StockQueries::Q_TipoConservacaoAnaBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_TipoConservacao, conservationRule);
}
void StockQueries::Q_TipoConservacaoAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_TipoConservacao, twin(conservationRule));
}
void StockQueries::qryLinhaAbateAnaliticoBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, qryLinhaAbate, slaughterRule);
}
void StockQueries::qryLinhaAbateAnaliticoEndBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, qryLinhaAbate, twin(slaughterRule));
}
void StockQueries::Q_NomenclaturaAnaBeforeOpen(db::Query &DataSet)
{
    // The one grouping whose lists accept unreadable age limits; its twin inherits that from the
    // rule.
    prepareBoxList(DataSet, Q_Nomenclatura, nomenclatureRule);
}
void StockQueries::Q_NomenclaturaAnaEnderecadaBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Nomenclatura, twin(nomenclatureRule));
}
void StockQueries::Q_AlmoxarifadoAnaBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Almoxarifado, warehouseRule);
}
void StockQueries::Q_AlmoxarifadoAnaEnderecadasBeforeOpen(db::Query &DataSet)
{
    prepareBoxList(DataSet, Q_Almoxarifado, twin(warehouseRule));
}

}  // namespace est03
