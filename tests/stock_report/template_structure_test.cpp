// The forty query templates as texts: their clause markers, which clauses each one carries, and
// whether each runs with every clause on and with every clause off. Then, per query, which clauses
// its preparation leaves on: a clause the preparation does not know would stay on forever, and a
// clause it switches on that the template lacks would be a filter silently ignored.

#include "stock_fixture.h"

#include "data/optional_clauses.h"
#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <set>

using namespace est03;
using namespace est03::test;

namespace {

enum class Family { Summary, BoxList, Addressed, Address, Parameters };

struct TemplateCase {
    const char *name;
    Family family;
    int branches;            // kind branches, each carrying the per-branch clauses once
    QStringList extra;       // clauses of this template beyond its family's
    QStringList fewer;       // per-branch clauses one branch lacks (named once per missing branch)
    QString summary;         // the summary query a box list reads its row from
};

void PrintTo(const TemplateCase &c, std::ostream *out)
{
    *out << c.name << " (" << c.branches << " branches";
    if (!c.summary.isEmpty())
        *out << ", rows of " << c.summary.toStdString();
    *out << ')';
}

// The clauses every stock template carries in each branch.
const QStringList kFilterClauses = {"P_CODIGO_EMPRESA", "P_LINHA",          "P_CONTRATO",     "SEM_CONTRATO",
                                    "P_CAMARA",         "P_SEM_CAMARA",     "P_DATA",         "P_DATA_EMBALAGEM",
                                    "P_ALMOXARIFADO",   "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO", "P_DATA_BASE",
                                    "P_ID_TIPO_CONSERVACAO", "P_DISPONIVEL_VENDA"};
const QStringList kOrderings = {"P_ORDER_CODIGO", "P_ORDER_DESCRICAO"};
const QStringList kValidityOrderings = {"P_ORDER_VALIDADECOD", "P_ORDER_VALIDADEDESC"};
const QStringList kAddressSearch = {"P_ENDERECO_ALMOXARIFADO", "P_PESQUISA_CAMARA_RUA", "P_PESQUISA_CAMARA_COLUNA",
                                    "P_PESQUISA_CAMARA_NIVEL", "P_PESQUISA_CAMARA_APTO"};
const QStringList kTraceability = {"P_RASTREABILIDADE", "SEM_RASTREABILIDADE"};
// Parts of a row's key that some box lists bind.
const QStringList kExpiry = {"P_DIAS_VALIDADE", "SEM_VALIDADE", "P_DATA_VALIDADE"};
const QStringList kSlaughterLine = {"P_LINHA_ABATE", "SEM_LINHA_ABATE"};

std::vector<TemplateCase> templateCases()
{
    const Family S = Family::Summary, B = Family::BoxList, A = Family::Addressed;
    return {
        {"Q_Linha", S, 2, {}, {}, {}},
        {"Q_Contrato", S, 2, {}, {}, {}},
        {"Q_Data", S, 2, {}, {}, {}},
        {"Q_DataEmbalagem", S, 2, {}, {}, {}},
        {"Q_Produto", S, 2, kValidityOrderings, {}, {}},
        {"Q_Camara", S, 2, {}, {}, {}},
        {"Q_Rastreabilidade", S, 2, {}, {}, {}},
        {"Q_Grupo", S, 2, {}, {}, {}},
        {"Q_TipoConservacao", S, 2, {}, {}, {}},
        // Two kind E branches (one per band) and a kind G branch without the packing period.
        {"qryLinhaAbate", S, 3, {}, {"P_DATA_EMBALAGEM"}, {}},
        {"Q_Nomenclatura", S, 2, {}, {}, {}},
        {"Q_LoteSeparacao", S, 2, kValidityOrderings, {}, {}},
        // One kind E branch; no slaughter-lot clause (its preparation makes no such switch).
        {"Q_CamaraEndereco", Family::Address, 1, kAddressSearch, {}, {}},
        {"Q_Almoxarifado", S, 2, {}, {}, {}},
        {"Q_LinhaAna", B, 2, {}, {}, "Q_Linha"},
        {"Q_ContratoAna", B, 2, {}, {}, "Q_Contrato"},
        {"Q_DataAna", B, 2, {}, {}, "Q_Data"},
        {"Q_DataEmbalagemAna", B, 2, {"P_DIA_EMBALAGEM"}, {}, "Q_DataEmbalagem"},
        {"Q_ProdutoAna", B, 2, kExpiry, {}, "Q_Produto"},
        // The chamber list splits nothing: it has no addressed twin.
        {"Q_CamaraAna", A, 2, {}, {}, "Q_Camara"},
        {"Q_RastreabilidadeAna", B, 2, kTraceability, {}, "Q_Rastreabilidade"},
        {"Q_GrupoAna", B, 2, {"P_FAMILIA_GRUPO"}, {}, "Q_Grupo"},
        {"Q_TipoConservacaoAna", B, 2, {"P_FAMILIA_GRUPO"}, {}, "Q_TipoConservacao"},
        // The slaughter lists take the summary's three branches.
        {"qryLinhaAbateAnalitico", B, 3, kSlaughterLine, {"P_DATA_EMBALAGEM"}, "qryLinhaAbate"},
        {"Q_NomenclaturaAna", B, 2, {"P_NOMENCLATURA"}, {}, "Q_Nomenclatura"},
        {"Q_LoteSeparacaoAna", B, 2, {"P_ETIQUETA_LOTE"}, {}, "Q_LoteSeparacao"},
        {"Q_AlmoxarifadoAna", B, 2, {}, {}, "Q_Almoxarifado"},
        {"Q_LinhaAnaEnderecadas", A, 2, {}, {}, "Q_Linha"},
        {"Q_ContratoAnaEnderecadas", A, 2, {}, {}, "Q_Contrato"},
        {"Q_DataAnaEnderecadas", A, 2, {}, {}, "Q_Data"},
        {"Q_DataEmbalagemAnaEnderecadas", A, 2, {"P_DIA_EMBALAGEM"}, {}, "Q_DataEmbalagem"},
        {"Q_ProdutoAnaEnderecadas", A, 2, kExpiry, {}, "Q_Produto"},
        {"Q_RastreabilidadeAnaEnderecadas", A, 2, kTraceability, {}, "Q_Rastreabilidade"},
        {"Q_GrupoAnaEnderecadas", A, 2, {"P_FAMILIA_GRUPO"}, {}, "Q_Grupo"},
        {"Q_TipoConservacaoAnaEnderecadas", A, 2, {"P_FAMILIA_GRUPO"}, {}, "Q_TipoConservacao"},
        {"qryLinhaAbateAnaliticoEnd", A, 3, kSlaughterLine, {"P_DATA_EMBALAGEM"}, "qryLinhaAbate"},
        {"Q_NomenclaturaAnaEnderecada", A, 2, {"P_NOMENCLATURA"}, {}, "Q_Nomenclatura"},
        {"Q_LoteSeparacaoAnaEnderecadas", A, 2, {"P_ETIQUETA_LOTE"}, {}, "Q_LoteSeparacao"},
        {"Q_AlmoxarifadoAnaEnderecadas", A, 2, {}, {}, "Q_Almoxarifado"},
        {"Q_Parametros", Family::Parameters, 0, {}, {}, {}},
    };
}

// How many times each clause name must frame a clause in the template.
std::map<QString, int> expectedClauses(const TemplateCase &c)
{
    std::map<QString, int> expected;
    if (c.family == Family::Parameters)
        return expected;
    for (const QString &name : kFilterClauses)
        expected[name] = c.branches;
    if (c.family != Family::Address)
        expected[QStringLiteral("P_LOTE_ABATE")] = c.branches;
    if (c.family == Family::BoxList)
        expected[QStringLiteral("P_QUEBRA_ENDERECAMENTO")] = c.branches;
    if (c.family == Family::Summary || c.family == Family::Address) {
        for (const QString &name : kOrderings)
            expected[name] = 1;
    }
    for (const QString &name : c.extra)
        expected[name] = kOrderings.contains(name) || kValidityOrderings.contains(name) ? 1 : c.branches;
    for (const QString &name : kValidityOrderings)
        if (expected.count(name))
            expected[name] = 1;
    for (const QString &name : c.fewer)
        --expected[name];
    return expected;
}

struct Marker {
    QString name;
    QChar state;  // 'I', 'F' or 'R'
    qsizetype begin, end;
};

std::vector<Marker> markers(const QString &text)
{
    // On: "/*NAME(I)*/", "/*NAME(F)*/". Off: "/*NAME(R)" ... "NAME(R)*/".
    static const QRegularExpression marker(QStringLiteral("/\\*([A-Z0-9_]+)\\(([IF])\\)\\*/|([A-Z0-9_]+)\\(R\\)"));
    std::vector<Marker> found;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.hasCaptured(1))
            found.push_back({m.captured(1), m.captured(2).at(0), m.capturedStart(), m.capturedEnd()});
        else
            found.push_back({m.captured(3), QLatin1Char('R'), m.capturedStart(), m.capturedEnd()});
    }
    return found;
}

std::string nameOf(const ::testing::TestParamInfo<TemplateCase> &info)
{
    return info.param.name;
}

class Templates : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override { ensureApplication(); }
};

// Markers pair up (opening, then its closing, nothing between them but SQL), every clause is
// delivered on, and the template frames exactly the clauses of its family, once per branch.
TEST_P(Templates, MarkersPairUpAndFrameTheFamilysClauses)
{
    const TemplateCase &c = GetParam();
    const QString text = stockQueryTemplate(QLatin1String(c.name));
    const std::vector<Marker> found = markers(text);

    std::map<QString, int> clauses;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Marker &m = found[i];
        ASSERT_NE(m.state, QLatin1Char('R')) << "switched off as delivered: " << m.name.toStdString();
        ASSERT_EQ(m.state, QLatin1Char('I')) << "closing without an opening: " << m.name.toStdString();
        ASSERT_LT(i + 1, found.size()) << "opening without a closing: " << m.name.toStdString();
        const Marker &close = found[i + 1];
        ASSERT_EQ(close.name, m.name) << "clause " << m.name.toStdString() << " holds another clause's marker";
        ASSERT_EQ(close.state, QLatin1Char('F')) << m.name.toStdString();
        const QString body = text.mid(m.end, close.begin - m.end);
        EXPECT_FALSE(body.contains(QLatin1String("*/")) || body.contains(QLatin1String("/*")))
            << "a comment inside clause " << m.name.toStdString();
        ++clauses[m.name];
        ++i;
    }
    EXPECT_EQ(clauses, expectedClauses(c));

    // The closing marker of the off state is found by plain search: no name may end with another.
    for (const auto &[a, countA] : clauses)
        for (const auto &[b, countB] : clauses)
            if (a != b) {
                EXPECT_FALSE(a.endsWith(b)) << a.toStdString() << " ends with " << b.toStdString();
            }
}

// Binds every parameter of the query's current text with a value of its kind.
void bindEverything(db::Query &q)
{
    static const QSet<QString> dates = {"P_DATA_INICIAL", "P_DATA_FINAL", "P_DATA", "P_DATA_EMBALAGEM_INI",
                                        "P_DATA_EMBALAGEM_FIM", "P_DIA_EMBALAGEM", "P_DATA_VALIDADE"};
    static const QSet<QString> texts = {"P_RASTREABILIDADE", "P_CODIGO_SIF", "P_ETIQUETA_LOTE", "P_PESQUISA_CAMARA_RUA",
                                        "P_PESQUISA_CAMARA_COLUNA", "P_PESQUISA_CAMARA_NIVEL",
                                        "P_PESQUISA_CAMARA_APTO"};
    for (int i = 0; i < q.paramCount(); ++i) {
        db::Param &p = q.param(i);
        const QString name = p.name().toUpper();
        if (dates.contains(name))
            p.setDate(StockFixture::day(-5));
        else if (name == QLatin1String("DATA_BASE"))
            p.setDateTime(StockFixture::baseInstant());
        else if (name == QLatin1String("P_CODIGO_SIF"))
            p.setText(QStringLiteral("1234"));  // a number the summary row hands over as text
        else if (texts.contains(name))
            p.setText(QStringLiteral("AB12"));
        else
            p.setInteger(1);
    }
}

using TemplateRuns = OnEachBackend<TemplateCase>;

// Every template runs as delivered (one ordering at a time: they are alternatives) and with
// every clause switched off; switching them all on again gives back the delivered text exactly.
TEST_P(TemplateRuns, RunsWithEveryClauseOnAndEveryClauseOff)
{
    const TemplateCase &c = param();
    StockFixture f(backend());
    db::Query q;
    const QString delivered = stockQueryTemplate(QLatin1String(c.name));
    QStringList all;
    for (const auto &[name, count] : expectedClauses(c))
        all << name;
    QStringList orderings;
    for (const QString &name : all)
        if (name.startsWith(QLatin1String("P_ORDER_")))
            orderings << name;
    QStringList filters = all;
    for (const QString &name : orderings)
        filters.removeAll(name);

    for (bool on : {true, false}) {
        const int runs = orderings.isEmpty() ? 1 : int(orderings.size());
        for (int run = 0; run < runs; ++run) {
            q.close();
            q.setSqlText(delivered);
            AlternaClausulas(q, orderings, false);
            if (!orderings.isEmpty())
                AlternaClausulas(q, {orderings[run]}, true);
            if (!on)
                AlternaClausulas(q, filters, false);
            bindEverything(q);
            EXPECT_NO_THROW(q.open()) << (on ? "every clause on" : "every clause off")
                                      << (orderings.isEmpty() ? "" : ", " + orderings[run].toStdString());
        }
    }
    AlternaClausulas(q, all, false);
    EXPECT_TRUE(clausesOn(q.sqlText()).isEmpty());
    AlternaClausulas(q, all, true);
    EXPECT_EQ(q.sqlText(), delivered);
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, Templates, ::testing::ValuesIn(templateCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateRuns, onBothBackends(templateCases()), withBackendName(nameOf));

// ------------------------------------------------------------------------------ variations

// How the templates differ by kind branch: whether kind G rows are collapsed, which stock-age form
// kind G uses (1 whole days, 2 the production date-time window), how a kind G exit compares with the
// base date, and whether the warehouse is outer-joined. Kind E always counts whole days and an exit
// strictly after the base date.
struct Variation {
    const char *name;
    bool distinctG;
    int ageG;
    bool atOrAfterG;
    bool warehouseOuter;
};

void PrintTo(const Variation &v, std::ostream *out)
{
    *out << v.name << " (kind G " << (v.distinctG ? "distinct" : "every row") << ", age form " << v.ageG
         << ", exit " << (v.atOrAfterG ? "at or after" : "after") << " the base date, warehouse "
         << (v.warehouseOuter ? "outer" : "inner") << "-joined)";
}

const Variation kVariations[] = {
    {"Q_Linha", true, 2, true, false},
    {"Q_Data", true, 2, true, false},
    {"Q_DataEmbalagem", true, 2, true, false},
    {"Q_Produto", true, 2, true, false},
    {"Q_TipoConservacao", true, 2, true, false},
    {"Q_LoteSeparacao", true, 2, true, false},
    {"Q_Almoxarifado", true, 2, true, false},
    {"Q_Rastreabilidade", true, 2, true, true},
    {"Q_Contrato", true, 1, true, true},
    {"Q_Camara", true, 1, true, false},
    {"Q_Grupo", true, 1, true, false},
    {"Q_Nomenclatura", true, 1, true, false},
    {"qryLinhaAbate", false, 2, false, false},
    {"Q_LinhaAna", true, 2, true, false},
    {"Q_ContratoAna", true, 1, true, true},
    {"Q_ContratoAnaEnderecadas", true, 1, true, true},
    {"Q_CamaraAna", true, 1, true, false},
    {"Q_GrupoAna", true, 1, true, false},
    {"Q_NomenclaturaAna", true, 1, true, false},
    {"Q_AlmoxarifadoAna", true, 2, true, false},
    {"Q_LinhaAnaEnderecadas", true, 2, true, false},
    {"Q_NomenclaturaAnaEnderecada", true, 1, true, false},
    {"Q_AlmoxarifadoAnaEnderecadas", true, 2, true, false},
    {"Q_GrupoAnaEnderecadas", true, 1, true, false},
    {"Q_DataAna", true, 2, true, false},
    {"Q_DataEmbalagemAna", true, 2, true, false},
    {"Q_ProdutoAna", true, 2, true, false},
    {"Q_RastreabilidadeAna", true, 2, true, true},
    {"Q_TipoConservacaoAna", true, 2, true, false},
    {"Q_LoteSeparacaoAna", true, 2, true, false},
    {"Q_DataAnaEnderecadas", true, 2, true, false},
    {"Q_DataEmbalagemAnaEnderecadas", true, 2, true, false},
    {"Q_ProdutoAnaEnderecadas", true, 2, true, false},
    {"Q_RastreabilidadeAnaEnderecadas", true, 2, true, true},
    {"Q_TipoConservacaoAnaEnderecadas", true, 2, true, false},
    {"Q_LoteSeparacaoAnaEnderecadas", true, 2, true, false},
    {"qryLinhaAbateAnalitico", false, 2, false, false},
    {"qryLinhaAbateAnaliticoEnd", false, 2, false, false},
};

class Variations : public ::testing::TestWithParam<Variation> {};

TEST_P(Variations, KindBranchesFollowTheVariationTable)
{
    const Variation &v = GetParam();
    const QString text = stockQueryTemplate(QLatin1String(v.name));
    const QString name = QLatin1String(v.name);
    const bool addressed = name.endsWith(QLatin1String("Enderecadas")) || name.endsWith(QLatin1String("Enderecada")) ||
                           name == QLatin1String("qryLinhaAbateAnaliticoEnd");
    const bool slaughter = name.startsWith(QLatin1String("qryLinhaAbate"));
    static const QRegularExpression kindOf(QStringLiteral("V\\.TIPO\\s*=\\s*'([EG])'"));
    static const QRegularExpression wholeDays(
        QStringLiteral("\\(TRUNC\\(SYSDATE\\)\\s*-\\s*TRUNC\\(V\\.DATA_PRODUCAO\\)\\)\\s*BETWEEN\\s*:P_DIA_ESTOQUE_INI\\s*AND\\s*:P_DIA_ESTOQUE_FIM"));
    static const QRegularExpression window(QStringLiteral(
        "V\\.DATA_PRODUCAO\\s*BETWEEN\\s*TRUNC\\(SYSDATE\\)\\s*-\\s*:P_DIA_ESTOQUE_FIM\\s*AND\\s*TRUNC\\(SYSDATE\\)\\s*-\\s*:P_DIA_ESTOQUE_INI"));
    static const QRegularExpression exitAfter(QStringLiteral("V\\.DATA_MOVIMENTACAO_SAIDA\\s*>\\s*:DATA_BASE"));
    static const QRegularExpression exitAtOrAfter(QStringLiteral("V\\.DATA_MOVIMENTACAO_SAIDA\\s*>=\\s*:DATA_BASE"));
    static const QRegularExpression addressedOnly(QStringLiteral("V\\.ID_CAMARA\\s+IS\\s+NOT\\s+NULL"));
    static const QRegularExpression notReleasedForExit(QStringLiteral("V\\.LIBERADO_SAIDA\\s*=\\s*0\\b"));
    static const QRegularExpression unitId(QStringLiteral(",V\\.ID\\s*\\n"));
    static const QRegularExpression carcassOnly(QStringLiteral("V\\.TIPO_CLASSIFICACAO\\s*=\\s*'CCO'\\s*\\n"));

    const QStringList branches = text.split(QStringLiteral("UNION ALL"));
    int kindE = 0, kindG = 0;
    for (const QString &branch : branches) {
        // The company caption's sub-select has a UNION ALL of its own.
        if (!branch.contains(QLatin1String("KORVA.V_POSICAO_ETIQUETA")))
            continue;
        const auto kind = kindOf.match(branch);
        ASSERT_TRUE(kind.hasMatch()) << "a branch without its kind";
        const bool g = kind.captured(1) == QLatin1String("G");
        (g ? kindG : kindE)++;
        const std::string where = g ? "kind G" : "kind E";
        const qsizetype from = branch.indexOf(QRegularExpression(QStringLiteral("\\bFROM\\s+KORVA\\.V_POSICAO_ETIQUETA")));
        ASSERT_GE(from, 0) << where;
        const QString selectList = branch.left(from);
        EXPECT_EQ(selectList.contains(QLatin1String("DISTINCT")), g && v.distinctG) << where;
        // two carcasses alike in every other column stay two rows
        if (g && v.distinctG) {
            EXPECT_TRUE(selectList.contains(unitId)) << where << ": kind G rows collapse without the unit's identity";
        }
        const int age = !g ? 1 : v.ageG;
        EXPECT_EQ(branch.contains(wholeDays), age == 1) << where;
        EXPECT_EQ(branch.contains(window), age == 2) << where;
        const bool atOrAfter = g && v.atOrAfterG;
        EXPECT_EQ(branch.contains(exitAtOrAfter), atOrAfter) << where;
        EXPECT_EQ(branch.contains(exitAfter), !atOrAfter) << where;
        EXPECT_EQ(branch.contains(QLatin1String("LEFT JOIN KORVA_MAT.ALMOXARIFADO A")), v.warehouseOuter) << where;
        EXPECT_EQ(branch.contains(addressedOnly), addressed) << where;
        if (slaughter) {
            if (g) {
                EXPECT_TRUE(branch.contains(notReleasedForExit)) << "released for exit is fixed at 0";
            } else {
                EXPECT_TRUE(branch.contains(carcassOnly)) << where;
            }
        }
    }
    // the slaughter lists take the summary's two kind E branches, one per quartering band
    EXPECT_EQ(kindE, slaughter ? 2 : 1);
    EXPECT_EQ(kindG, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStockTemplate, Variations, ::testing::ValuesIn(kVariations),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Variations, CoverEveryTemplateWithKindBranches)
{
    QStringList named;
    for (const Variation &v : kVariations)
        named << QLatin1String(v.name);
    QStringList expected = stockQueryNames();
    expected.removeAll(QStringLiteral("Q_CamaraEndereco"));  // one kind E branch, no kind G
    expected.removeAll(QStringLiteral("Q_Parametros"));
    named.sort();
    expected.sort();
    EXPECT_EQ(named, expected);
}

TEST(TemplateTable, NamesEveryQueryComponentOnce)
{
    QStringList named;
    for (const TemplateCase &c : templateCases())
        named << QLatin1String(c.name);
    QStringList components = stockQueryNames();
    named.sort();
    components.sort();
    EXPECT_EQ(named, components);
}

// ------------------------------------------------------------------------------ preparations

// Panel A: every filter in force with positive codes, code ordering under grouping 7.
void everyFilter(StockFixture &f)
{
    FilterPanelState &s = f.panel;
    s.edt_empresa = "1";
    s.edLinha = "100";
    s.v_sequencialLinha = 1;
    s.edContrato = "7";
    s.edCamara = "11";
    s.Chk_Periodo = true;
    s.DT_Inicial = StockFixture::day(-30);
    s.DT_Final = StockFixture::day(0);
    s.chk_dataEmbalagem = true;
    s.DT_EmbalagemInicio = StockFixture::day(-30);
    s.DT_EmbalagemFim = StockFixture::day(0);
    s.Edt_Almoxarifado = "10";
    s.edtConservacao = "1";
    s.chkListarSomenteCaixasDisponivel = true;
    s.chkAgruparEnderecadas = true;
    s.Edt_Endereco = "5";
    s.V_Id_EnderecoAlmoxarifado = "5";
    s.Pnl_EstruturaEndereco = true;
    s.Edt_CamaraRua = "A";
    s.Edt_CamaraColuna = "1";
    s.Edt_CamaraNivel = "2";
    s.Edt_CamaraApto = "3";
    s.vUtilizaFiltroLote = s.vUtilizaFiltroEspecieMovimento = s.vUtilizaFiltroMixProduto = 1;
    s.vUtilizaFiltroDataBase = 1;
    s.edtDataBase = StockFixture::baseInstant();
    s.cmbQuebra = 7;
    s.rgOrdenacao = 0;
    f.stage(1, {500.0});
    f.stage(3, {QString("PRD")});
    f.stage(4, {1001.0});
}

// Panel B: only the "without" codes, description ordering, nothing else.
void withoutCodes(StockFixture &f)
{
    f.panel.edContrato = "-1";
    f.panel.edCamara = "-1";
    f.panel.rgOrdenacao = 1;
    f.panel.cmbQuebra = 0;
}

const SummaryRow kFullRow{1001, 7, 1, 1, 11, QDateTime(StockFixture::at(-5)), QStringLiteral("AB12"), 1234, 10,
                          QDateTime(StockFixture::day(-4), QTime()), 30, QDateTime(StockFixture::day(25), QTime()),
                          QStringLiteral("L-1"), 1, 2, 1, 5, 3};
const SummaryRow kEmptyRow{1001, {}, {}, {}, {}, {}, {}, {}, {}};

struct PreparationCase {
    const char *query;
    QStringList onWithEveryFilter;  // panel A, summary row with every field present
    QStringList onWithoutCodes;     // panel B, summary row with every field but the product empty
};

void PrintTo(const PreparationCase &c, std::ostream *out) { *out << c.query; }

QStringList with(QStringList base, const QStringList &add, const QStringList &remove = {})
{
    for (const QString &n : remove)
        base.removeAll(n);
    base << add;
    base.sort();
    base.removeDuplicates();
    return base;
}

std::vector<PreparationCase> preparationCases()
{
    const QStringList filtersOn = {"P_CODIGO_EMPRESA", "P_LINHA",      "P_CONTRATO",    "P_CAMARA",
                                   "P_DATA",           "P_DATA_EMBALAGEM", "P_ALMOXARIFADO", "P_LOTE_ABATE",
                                   "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO", "P_DATA_BASE", "P_ID_TIPO_CONSERVACAO",
                                   "P_DISPONIVEL_VENDA"};
    const QStringList without = {"SEM_CONTRATO", "P_SEM_CAMARA"};
    const QStringList summaryA = with(filtersOn, {"P_ORDER_CODIGO"});
    const QStringList summaryB = with(without, {"P_ORDER_DESCRICAO"});
    // Only the product queries know the validity orderings; grouping 7 is on in panel A.
    const QStringList productA = with(filtersOn, {"P_ORDER_VALIDADECOD"});
    const QStringList listA = with(filtersOn, {"P_QUEBRA_ENDERECAMENTO"});
    const QStringList twinA = filtersOn;
    // Lists that take the production date from the row switch it on whatever the row holds.
    const QStringList dated = with(without, {"P_DATA"});

    std::vector<PreparationCase> c = {
        {"Q_Linha", summaryA, summaryB},
        {"Q_Contrato", summaryA, summaryB},
        {"Q_Data", summaryA, summaryB},
        {"Q_DataEmbalagem", summaryA, summaryB},
        {"Q_Produto", productA, summaryB},
        {"Q_Camara", summaryA, summaryB},
        {"Q_Rastreabilidade", summaryA, summaryB},
        {"Q_Grupo", summaryA, summaryB},
        {"Q_TipoConservacao", summaryA, summaryB},
        {"qryLinhaAbate", summaryA, summaryB},
        {"Q_Nomenclatura", summaryA, summaryB},
        {"Q_LoteSeparacao", productA, summaryB},
        {"Q_Almoxarifado", summaryA, summaryB},
        {"Q_CamaraEndereco", with(filtersOn, kAddressSearch + QStringList{"P_ORDER_CODIGO"}, {"P_LOTE_ABATE"}),
         summaryB},
        {"Q_LinhaAna", listA, without},
        {"Q_LinhaAnaEnderecadas", twinA, without},
        {"Q_ContratoAna", listA, without},
        {"Q_ContratoAnaEnderecadas", twinA, without},
        {"Q_DataAna", listA, dated},
        {"Q_DataAnaEnderecadas", twinA, dated},
        {"Q_DataEmbalagemAna", with(listA, {"P_DIA_EMBALAGEM"}), dated},
        {"Q_DataEmbalagemAnaEnderecadas", with(twinA, {"P_DIA_EMBALAGEM"}), dated},
        {"Q_ProdutoAna", with(listA, {"P_DIAS_VALIDADE", "P_DATA_VALIDADE"}), with(dated, {"SEM_VALIDADE"})},
        {"Q_ProdutoAnaEnderecadas", with(twinA, {"P_DIAS_VALIDADE", "P_DATA_VALIDADE"}), with(dated, {"SEM_VALIDADE"})},
        {"Q_LoteSeparacaoAna", with(listA, {"P_ETIQUETA_LOTE"}), dated},
        {"Q_LoteSeparacaoAnaEnderecadas", with(twinA, {"P_ETIQUETA_LOTE"}), dated},
        {"Q_CamaraAna", twinA, without},
        {"Q_RastreabilidadeAna", with(listA, {"P_RASTREABILIDADE"}), with(without, {"SEM_RASTREABILIDADE"})},
        {"Q_RastreabilidadeAnaEnderecadas", with(twinA, {"P_RASTREABILIDADE"}),
         with(without, {"SEM_RASTREABILIDADE"})},
        {"Q_GrupoAna", with(listA, {"P_FAMILIA_GRUPO"}), without},
        {"Q_GrupoAnaEnderecadas", with(twinA, {"P_FAMILIA_GRUPO"}), without},
        {"Q_TipoConservacaoAna", with(listA, {"P_FAMILIA_GRUPO"}), without},
        {"Q_TipoConservacaoAnaEnderecadas", with(twinA, {"P_FAMILIA_GRUPO"}), without},
        {"qryLinhaAbateAnalitico", with(listA, {"P_LINHA_ABATE"}), with(without, {"SEM_LINHA_ABATE"})},
        {"qryLinhaAbateAnaliticoEnd", with(twinA, {"P_LINHA_ABATE"}), with(without, {"SEM_LINHA_ABATE"})},
        {"Q_NomenclaturaAna", with(listA, {"P_NOMENCLATURA"}), without},
        {"Q_NomenclaturaAnaEnderecada", with(twinA, {"P_NOMENCLATURA"}), without},
        // The warehouse lists never apply the line.
        {"Q_AlmoxarifadoAna", with(listA, {}, {"P_LINHA"}), without},
        {"Q_AlmoxarifadoAnaEnderecadas", with(twinA, {}, {"P_LINHA"}), without},
    };
    return c;
}

using Preparations = OnEachBackend<PreparationCase>;

// Opens the query through its preparation, on a stand-in summary row for a box list, and returns
// the clauses left on.
QStringList prepareAndOpen(StockFixture &f, const QString &name, const SummaryRow &row)
{
    db::Query &q = *f.queries.query(name);
    QString summary;
    for (const TemplateCase &c : templateCases())
        if (name == QLatin1String(c.name))
            summary = c.summary;
    q.close();
    if (summary.isEmpty()) {
        if (name != QLatin1String("Q_CamaraEndereco")) {
            for (const GroupingEntry &g : groupingCatalogue())
                if (g.summaryQuery == name) {
                    bindDriverParameters(q, f.panel, g);
                    break;
                }
        }
    } else {
        standOnRow(*f.queries.query(summary), row);
    }
    q.open();
    return clausesOn(q.sqlText());
}

QStringList sortedNames(QStringList names)
{
    names.sort();
    return names;
}

// Each open starts from the text the previous one left: first everything in force, then the
// "without" codes, then everything again. A clause the preparation does not switch off would
// survive into the second open; one it switches on that the template lacks would be missing.
TEST_P(Preparations, LeaveOnExactlyTheClausesOfTheFiltersInForce)
{
    const PreparationCase &c = param();
    const QString name = QLatin1String(c.query);
    StockFixture f(backend());
    everyFilter(f);
    EXPECT_EQ(prepareAndOpen(f, name, kFullRow), sortedNames(c.onWithEveryFilter)) << "every filter";

    f.panel = FilterPanelState();
    f.clearStaged();
    withoutCodes(f);
    EXPECT_EQ(prepareAndOpen(f, name, kEmptyRow), sortedNames(c.onWithoutCodes)) << "without codes";

    everyFilter(f);
    EXPECT_EQ(prepareAndOpen(f, name, kFullRow), sortedNames(c.onWithEveryFilter)) << "every filter again";

    // Every clause of the template is reached by one of the two panels, except the orderings and
    // the line of the warehouse lists, which their preparations never apply.
    QStringList reached = c.onWithEveryFilter + c.onWithoutCodes;
    for (const TemplateCase &t : templateCases()) {
        if (name != QLatin1String(t.name))
            continue;
        for (const auto &[clause, count] : expectedClauses(t)) {
            if (clause.startsWith(QLatin1String("P_ORDER_")))
                continue;
            if (clause == QLatin1String("P_LINHA") && name.startsWith(QLatin1String("Q_AlmoxarifadoAna")))
                continue;
            EXPECT_TRUE(reached.contains(clause)) << clause.toStdString() << " is never switched on";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryQuery, Preparations, onBothBackends(preparationCases()),
                         withBackendName([](const auto &info) { return std::string(info.param.query); }));

// A preparation switches off the clauses its query's text holds and asks for the ones it needs by
// name: a name the text lacks fails the opening, so no report prints without a filter it was given.
TEST(PreparationClauses, AClauseTheTextLacksFailsTheOpening)
{
    ensureApplication();
    struct Case {
        const char *query, *clause;
        void (*panel)(StockFixture &);
    } cases[] = {
        {"Q_Linha", "P_LINHA", everyFilter},
        {"Q_Linha", "SEM_CONTRATO", withoutCodes},
        {"Q_CamaraEndereco", "P_PESQUISA_CAMARA_RUA", everyFilter},
        {"Q_LinhaAna", "P_QUEBRA_ENDERECAMENTO", everyFilter},
    };
    for (const Case &c : cases) {
        StockFixture f;
        c.panel(f);
        const QString name = QLatin1String(c.query);
        db::Query &q = *f.queries.query(name);
        QString text = stockQueryTemplate(name);
        text.remove(QStringLiteral("/*%1(I)*/").arg(QLatin1String(c.clause)));
        text.remove(QStringLiteral("/*%1(F)*/").arg(QLatin1String(c.clause)));
        ASSERT_FALSE(optionalClauseNames(text).contains(QLatin1String(c.clause))) << c.clause;
        q.close();
        q.setSqlText(text);
        if (name == QLatin1String("Q_LinhaAna"))
            standOnRow(*f.queries.query(QStringLiteral("Q_Linha")), kFullRow);
        else if (name == QLatin1String("Q_Linha"))
            bindDriverParameters(q, f.panel, grouping(0));
        try {
            q.open();
            ADD_FAILURE() << c.query << " opened without " << c.clause;
        } catch (const std::logic_error &e) {
            EXPECT_NE(std::string(e.what()).find(c.clause), std::string::npos) << e.what();
        }
    }
}

}  // namespace
