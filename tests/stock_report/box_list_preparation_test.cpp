// The box lists on the hand-built stock of stock_fixture.cpp: each one opened through its
// preparation against a summary row made to order, with the boxes it must list worked out from the
// fixture's table by hand (box numbers are the unit ids; "T-n" is n days before the server day).
//
// In current stock, with the panel's defaults, the product's boxes are:
//   ALCATRA (1001, line 1, "CSO"): 1 (chamber 11, contract 7, T-5), 2 (no chamber, contract 7, T-5,
//     labelled T-3.75), 3 (chamber 12, not for sale, no contract, T-20), 11 (chamber 11, contract 7,
//     T-400, slaughter lot 501), 12 (no chamber, no contract, T); 8 is cancelled and 9 shipped.
//   PICANHA (1002, line 1, "CSO"): 4 (chamber 11, contract 8, T-3, SIF 5678), 5 (no chamber, T-3,
//     blocked), 10 (chamber 11, contract 7, T-4, warehouse without a row), 14 (no chamber, T-6,
//     warehouse 30).
//   CARCACA (1003, line 1, "CCO"): 13 (chamber 11, T-2) and the carcass rows 9001 (twice, chamber 11),
//     9002 (no chamber), 9005 (chamber 11, hung today at noon); 9003, 9004 and 9006 are not in stock.

#include "stock_fixture.h"

#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace est03;
using namespace est03::test;

namespace {

using Boxes = std::vector<qint64>;

struct ListCase {
    const char *name;
    const char *query;
    SummaryRow row;
    std::function<void(StockFixture &)> set;
    Boxes expected;  // sorted
};

QString summaryOf(const QString &list)
{
    for (const GroupingEntry &g : groupingCatalogue())
        if (g.boxList == list || g.addressedBoxList == list)
            return g.summaryQuery;
    return {};
}

void defaults(StockFixture &) {}

QVariant day(int days)
{
    return QVariant(StockFixture::at(days));
}

Boxes open(StockFixture &f, const char *query, const SummaryRow &row)
{
    const QString name = QLatin1String(query);
    standOnRow(*f.queries.query(summaryOf(name)), row);
    db::Query &list = *f.queries.query(name);
    list.close();
    list.open();
    return boxNumbers(list);
}

// The told member, the contract list: the contract comes from the row, everything else from the panel.
std::vector<ListCase> contractCases()
{
    const SummaryRow seven{.SEQUENCIAL_PRODUTO = 1001, .ID_ORDEM_VENDA = 7};
    const SummaryRow none{.SEQUENCIAL_PRODUTO = 1001};
    const SummaryRow picanhaSeven{.SEQUENCIAL_PRODUTO = 1002, .ID_ORDEM_VENDA = 7};
    const SummaryRow picanhaNone{.SEQUENCIAL_PRODUTO = 1002};
    const SummaryRow picanhaEight{.SEQUENCIAL_PRODUTO = 1002, .ID_ORDEM_VENDA = 8};
    auto agrupar = [](StockFixture &f) { f.panel.chkAgruparEnderecadas = true; };
    return {
        {"contract of the row", "Q_ContratoAna", seven, defaults, {1, 2, 11}},
        {"unticked, the twin still lists the addressed boxes", "Q_ContratoAnaEnderecadas", seven, defaults, {1, 11}},
        {"grouped: unaddressed boxes only", "Q_ContratoAna", seven, agrupar, {2}},
        {"grouped: the twin keeps the addressed ones", "Q_ContratoAnaEnderecadas", seven, agrupar, {1, 11}},
        {"row without contract, whatever the panel says", "Q_ContratoAna", none,
         [](StockFixture &f) { f.panel.edContrato = "7"; }, {3, 12}},
        // The warehouse is outer-joined in the contract lists: box 10 is listed.
        {"warehouse without a row is listed", "Q_ContratoAna", picanhaSeven, defaults, {10}},
        {"... but not once a company is chosen", "Q_ContratoAna", picanhaSeven,
         [](StockFixture &f) { f.panel.edt_empresa = "1"; }, {}},
        {"company 150", "Q_ContratoAna", picanhaNone, [](StockFixture &f) { f.panel.edt_empresa = "150"; }, {14}},
        {"line 200 from the panel", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.edLinha = "200";
             f.panel.v_sequencialLinha = 2;
         },
         {}},
        {"chamber -1", "Q_ContratoAna", seven, [](StockFixture &f) { f.panel.edCamara = "-1"; }, {2}},
        {"chamber 11", "Q_ContratoAna", seven, [](StockFixture &f) { f.panel.edCamara = "11"; }, {1, 11}},
        {"chamber 0", "Q_ContratoAna", seven, [](StockFixture &f) { f.panel.edCamara = "0"; }, {1, 2, 11}},
        {"production period T-5..T-4", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.Chk_Periodo = true;
             f.panel.DT_Inicial = StockFixture::day(-5);
             f.panel.DT_Final = StockFixture::day(-4);
         },
         {1, 2}},
        {"production period dates without the tick", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.DT_Inicial = StockFixture::day(-5);
             f.panel.DT_Final = StockFixture::day(-4);
         },
         {1, 2, 11}},
        {"packing period T-4..T-3 (box 2 labelled T-3.75)", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.chk_dataEmbalagem = true;
             f.panel.DT_EmbalagemInicio = StockFixture::day(-4);
             f.panel.DT_EmbalagemFim = StockFixture::day(-3);
         },
         {2}},
        {"warehouse 30", "Q_ContratoAna", picanhaNone, [](StockFixture &f) { f.panel.Edt_Almoxarifado = "30"; }, {14}},
        // At B = T-0.5: 8 (cancelled, left at T-0.25) counts, 9 (shipped, left exactly at B) does not.
        {"base date", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.vUtilizaFiltroDataBase = 1;
             f.panel.edtDataBase = StockFixture::baseInstant();
         },
         {1, 2, 8, 11}},
        {"base date ticked without a date", "Q_ContratoAna", seven,
         [](StockFixture &f) { f.panel.vUtilizaFiltroDataBase = 1; }, {}},
        {"blocked only", "Q_ContratoAna", picanhaNone, [](StockFixture &f) { f.panel.grpbxProducaoBloqueada = 2; }, {5}},
        {"blocked left out", "Q_ContratoAna", picanhaNone, [](StockFixture &f) { f.panel.grpbxProducaoBloqueada = 1; },
         {14}},
        {"boning unticked", "Q_ContratoAna", seven, [](StockFixture &f) { f.panel.chkDesossa = false; }, {}},
        {"age 3..5", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.EdtDiasEstoqueIni = "3";
             f.panel.EdtDiasEstoqueFim = "5";
         },
         {1, 2}},
        {"age reversed 5..3", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.panel.EdtDiasEstoqueIni = "5";
             f.panel.EdtDiasEstoqueFim = "3";
         },
         {}},
        {"available for sale (chamber 12 is not)", "Q_ContratoAna", none,
         [](StockFixture &f) { f.panel.chkListarSomenteCaixasDisponivel = true; }, {12}},
        {"slaughter lot 501", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.stage(1, {501.0});
             f.panel.vUtilizaFiltroLote = 1;
         },
         {11}},
        {"movement species TRF", "Q_ContratoAna", {.SEQUENCIAL_PRODUTO = 1004},
         [](StockFixture &f) {
             f.stage(3, {QString("TRF")});
             f.panel.vUtilizaFiltroEspecieMovimento = 1;
         },
         {6}},
        {"product mix without the row's product", "Q_ContratoAna", seven,
         [](StockFixture &f) {
             f.stage(4, {1002.0});
             f.panel.vUtilizaFiltroMixProduto = 1;
         },
         {}},
        {"product mix with it", "Q_ContratoAna", picanhaEight,
         [](StockFixture &f) {
             f.stage(4, {1002.0});
             f.panel.vUtilizaFiltroMixProduto = 1;
         },
         {4}},
        {"SIF list {5678}", "Q_ContratoAna", picanhaEight,
         [](StockFixture &f) {
             f.stage(2, {5678.0});
             f.panel.vUtilizaFiltroSIF = 1;
         },
         {4}},
        {"SIF flag with nothing staged", "Q_ContratoAna", picanhaEight,
         [](StockFixture &f) {
             f.stage(2, {});
             f.panel.vUtilizaFiltroSIF = 1;
         },
         {}},
        {"conservation type 1", "Q_ContratoAna", seven, [](StockFixture &f) { f.panel.edtConservacao = "1"; },
         {1, 2, 11}},
        {"conservation type 2", "Q_ContratoAna", seven, [](StockFixture &f) { f.panel.edtConservacao = "2"; }, {}},
    };
}

// The other members: what each takes from the row and what from the panel.
std::vector<ListCase> memberCases()
{
    const SummaryRow lineOne{.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1};
    const SummaryRow carcassLine{.SEQUENCIAL_PRODUTO = 1003, .SEQUENCIAL_LINHA = 1};
    auto agrupar = [](StockFixture &f) { f.panel.chkAgruparEnderecadas = true; };
    auto baseDate = [](StockFixture &f) {
        f.panel.vUtilizaFiltroDataBase = 1;
        f.panel.edtDataBase = StockFixture::baseInstant();
    };
    auto lineTwoOnPanel = [](StockFixture &f) {
        f.panel.edLinha = "200";
        f.panel.v_sequencialLinha = 2;
    };
    return {
        // Line from the row: the panel's line is not read.
        {"line of the row", "Q_LinhaAna", lineOne, lineTwoOnPanel, {1, 2, 3, 11, 12}},
        {"another line", "Q_LinhaAna", {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 2}, defaults, {}},
        {"row without line", "Q_LinhaAna", {.SEQUENCIAL_PRODUTO = 1001}, defaults, {1, 2, 3, 11, 12}},
        {"contract from the panel: -1", "Q_LinhaAna", lineOne, [](StockFixture &f) { f.panel.edContrato = "-1"; },
         {3, 12}},
        {"contract from the panel: 7", "Q_LinhaAna", lineOne, [](StockFixture &f) { f.panel.edContrato = "7"; },
         {1, 2, 11}},
        // Kind G by whole days in the line lists: 9005, hung today, is 0 days old; 9001 once.
        {"carcasses", "Q_LinhaAna", carcassLine, defaults, {13, 9001, 9002, 9005}},
        {"carcasses grouped", "Q_LinhaAna", carcassLine, agrupar, {9002}},
        {"carcasses addressed", "Q_LinhaAnaEnderecadas", carcassLine, agrupar, {13, 9001, 9005}},

        // At B = T-0.5 the status flags no longer filter (9004 was never released for entry and
        // counts); 9003 (chamber 11) and 9006 (no chamber) left exactly at B, and 9005 was hung
        // after it. Lists differ in how kind G rows compare their exit with B.
        {"base date, line list: kind G must leave after B", "Q_LinhaAna", carcassLine, baseDate,
         {13, 9001, 9002, 9004}},
        {"base date, its addressed twin: at or after B", "Q_LinhaAnaEnderecadas", carcassLine, baseDate,
         {13, 9001, 9003, 9004}},
        {"base date, family and group: at or after B", "Q_GrupoAna", {.SEQUENCIAL_PRODUTO = 1003}, baseDate,
         {13, 9001, 9002, 9003, 9004, 9006}},
        // The slaughter classification keeps only rows not released for exit, base date or not.
        {"base date, slaughter classification", "qryLinhaAbateAnalitico", carcassLine, baseDate,
         {13, 9001, 9001, 9002, 9004}},

        // Production date from the row, always; the panel's period is not read.
        {"production date of the row", "Q_DataAna", {.SEQUENCIAL_PRODUTO = 1001, .DATA_PRODUCAO = day(-5)},
         [](StockFixture &f) {
             f.panel.Chk_Periodo = true;
             f.panel.DT_Inicial = StockFixture::day(-30);
             f.panel.DT_Final = StockFixture::day(-20);
         },
         {1, 2}},
        {"row without a date lists nothing", "Q_DataAna", {.SEQUENCIAL_PRODUTO = 1001}, defaults, {}},
        // Kind G by the date-time window: 9005, hung after today's midnight, is out.
        {"carcasses of T-2", "Q_DataEmbalagemAna", {.SEQUENCIAL_PRODUTO = 1003, .DATA_PRODUCAO = day(-2)}, defaults,
         {13, 9001, 9002}},
        {"carcass hung today", "Q_DataAnaEnderecadas",
         {.SEQUENCIAL_PRODUTO = 1003, .DATA_PRODUCAO = QVariant(StockFixture::at(0.5))}, defaults, {}},

        // SIF of the row only under "por Produto, Data de Produção e SIF".
        {"SIF of the row under grouping 8", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .CODIGO_SIF = 5678},
         [](StockFixture &f) { f.panel.cmbQuebra = 8; }, {4}},
        {"SIF of the row ignored under grouping 4", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .CODIGO_SIF = 5678},
         [](StockFixture &f) { f.panel.cmbQuebra = 4; }, {4, 5}},
        {"addressed twin under grouping 8", "Q_ProdutoAnaEnderecadas",
         {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .CODIGO_SIF = 1234},
         [](StockFixture &f) { f.panel.cmbQuebra = 8; }, {}},
        // Only boxes with a separation lot: box 1 of ALCATRA at T-5, box 4 of PICANHA at T-3.
        {"separation lot", "Q_LoteSeparacaoAna", {.SEQUENCIAL_PRODUTO = 1001, .DATA_PRODUCAO = day(-5)},
         [](StockFixture &f) { f.panel.cmbQuebra = 13; }, {1}},
        {"separation lot, grouped", "Q_LoteSeparacaoAna",
         {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .CODIGO_SIF = 5678},
         [](StockFixture &f) {
             f.panel.cmbQuebra = 13;
             f.panel.chkAgruparEnderecadas = true;
         },
         {}},

        // The chamber list: the row's chamber code; a row without chamber takes every box of the
        // product, addressed or not, unless the panel asks for boxes without chamber.
        {"chamber of the row", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 1, .CODIGO_CAMARA = 11},
         [](StockFixture &f) { f.panel.edCamara = "-1"; }, {1, 11}},
        {"grouping the addressed changes nothing", "Q_CamaraAna",
         {.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 1, .CODIGO_CAMARA = 11}, agrupar, {1, 11}},
        {"row without chamber", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001}, defaults, {1, 2, 3, 11, 12}},
        {"row without chamber, panel -1", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001},
         [](StockFixture &f) { f.panel.edCamara = "-1"; }, {2, 12}},
        {"row without chamber, panel 12", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001},
         [](StockFixture &f) { f.panel.edCamara = "12"; }, {1, 2, 3, 11, 12}},

        // Traceability: the code of the planning item of the box's table and product.
        {"traceability code", "Q_RastreabilidadeAna",
         {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1, .RASTREABILIDADE_ORIGINAL = "AB12"}, defaults, {1, 11}},
        {"traceability code, grouped", "Q_RastreabilidadeAnaEnderecadas",
         {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1, .RASTREABILIDADE_ORIGINAL = "AB12"}, agrupar, {1, 11}},
        {"another code", "Q_RastreabilidadeAna",
         {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1, .RASTREABILIDADE_ORIGINAL = "CD34"}, defaults, {}},
        // The summary counts boxes 2, 3 and 12 (no planning item) under "-"; the list reaches the
        // code through the planning tables, so these boxes are in no list.
        {"row without code", "Q_RastreabilidadeAna", {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1}, defaults,
         {}},

        // The addressed twin of the family-and-group list keeps repeated carcass rows.
        {"family and group, grouped", "Q_GrupoAna", {.SEQUENCIAL_PRODUTO = 1003}, agrupar, {9002}},
        {"family and group, addressed", "Q_GrupoAnaEnderecadas", {.SEQUENCIAL_PRODUTO = 1003}, agrupar,
         {13, 9001, 9001, 9005}},
        {"conservation type", "Q_TipoConservacaoAna", {.SEQUENCIAL_PRODUTO = 1003}, defaults, {13, 9001, 9002}},

        // Slaughter classification: only "CCO" boxes of kind E, carcass rows not collapsed, kind G
        // by the date-time window; only the Tendal flag is bound.
        {"slaughter classification", "qryLinhaAbateAnalitico", carcassLine,
         [](StockFixture &f) { f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false; },
         {13, 9001, 9001, 9002}},
        {"slaughter classification of a boned product", "qryLinhaAbateAnalitico", lineOne, defaults, {}},
        {"slaughter classification without Tendal", "qryLinhaAbateAnaliticoEnd", carcassLine,
         [](StockFixture &f) { f.panel.chkTendal = false; }, {}},

        // Nomenclature: an age edit that is no number counts as 0 (start) or 9999 (end).
        {"nomenclature, age texts not numbers", "Q_NomenclaturaAna", lineOne,
         [](StockFixture &f) {
             f.panel.EdtDiasEstoqueIni = "";
             f.panel.EdtDiasEstoqueFim = "x";
         },
         {1, 2, 3, 11, 12}},
        {"nomenclature, age 0..4", "Q_NomenclaturaAnaEnderecada", lineOne,
         [](StockFixture &f) {
             f.panel.EdtDiasEstoqueIni = "abc";
             f.panel.EdtDiasEstoqueFim = "4";
         },
         {}},
        {"nomenclature, age 0..5, addressed", "Q_NomenclaturaAnaEnderecada", lineOne,
         [](StockFixture &f) {
             f.panel.EdtDiasEstoqueIni = "abc";
             f.panel.EdtDiasEstoqueFim = "5";
         },
         {1}},

        // Warehouse of the row, unless the panel names one; the line is never applied.
        {"warehouse of the row", "Q_AlmoxarifadoAna", {.SEQUENCIAL_PRODUTO = 1002, .CODIGO_ALMOXARIFADO = 30},
         lineTwoOnPanel, {14}},
        {"the panel's warehouse wins", "Q_AlmoxarifadoAna", {.SEQUENCIAL_PRODUTO = 1002, .CODIGO_ALMOXARIFADO = 30},
         [](StockFixture &f) { f.panel.Edt_Almoxarifado = "10"; }, {4, 5}},
        {"row without warehouse", "Q_AlmoxarifadoAnaEnderecadas", {.SEQUENCIAL_PRODUTO = 1002}, defaults, {4}},
    };
}

class BoxLists : public ::testing::TestWithParam<ListCase> {
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_P(BoxLists, ListTheBoxesWorkedOutByHand)
{
    const ListCase &c = GetParam();
    StockFixture f;
    c.set(f);
    EXPECT_EQ(open(f, c.query, c.row), c.expected);
}

std::string caseName(const ::testing::TestParamInfo<ListCase> &info)
{
    std::string n = info.param.query;
    n += "_";
    for (const char *p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            n += *p;
        else if (n.back() != '_')
            n += '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(TheToldMember, BoxLists, ::testing::ValuesIn(contractCases()), caseName);
INSTANTIATE_TEST_SUITE_P(TheOtherMembers, BoxLists, ::testing::ValuesIn(memberCases()), caseName);

// An age edit that is no number fails the open of every list but the nomenclature ones; the list
// stays closed.
TEST(BoxListAge, TextThatIsNoNumberFailsTheOpen)
{
    ensureApplication();
    StockFixture f;
    f.panel.EdtDiasEstoqueFim = "x";
    EXPECT_THROW(open(f, "Q_LinhaAna", {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1}), ConversionError);
    EXPECT_FALSE(f.queries.Q_LinhaAna.active());
}

// One list opened row after row, as the detail band does: each open takes its own row and panel.
TEST(BoxListReopening, EachRowGetsItsOwnClauses)
{
    ensureApplication();
    StockFixture f;
    const struct {
        SummaryRow row;
        const char *camara;
        Boxes expected;
    } opens[] = {
        {{.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 1, .CODIGO_CAMARA = 11}, "0", {1, 11}},
        {{.SEQUENCIAL_PRODUTO = 1001}, "-1", {2, 12}},
        {{.SEQUENCIAL_PRODUTO = 1001}, "0", {1, 2, 3, 11, 12}},
        {{.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 2, .CODIGO_CAMARA = 12}, "-1", {3}},
        {{.SEQUENCIAL_PRODUTO = 1002}, "0", {4, 5, 14}},
    };
    for (const auto &o : opens) {
        f.panel.edCamara = o.camara;
        EXPECT_EQ(open(f, "Q_CamaraAna", o.row), o.expected) << "panel chamber " << o.camara;
    }
}

// Two different carcasses of one product hung the same day with the same weight, neither in a
// chamber nor under contract: the contract summary's kind G branch selects no carcass id, so its
// DISTINCT takes them for one row and counts one carcass; the box list selects the box number and
// shows both. The detailed report then prints more boxes under the row than the row counts.
TEST(SummaryAndList, IdenticalCarcassesCollapseInTheSummaryOnly)
{
    ensureApplication();
    StockFixture f;
    f.host.exec("CREATE TEMP TABLE TWIN AS SELECT * FROM KORVA__POSICAO_ETIQUETA WHERE ID = 9002;"
                "UPDATE TWIN SET ID_POSICAO = NULL, ID = 9007, NUMERO_CAIXA = 9007;"
                "INSERT INTO KORVA__POSICAO_ETIQUETA SELECT * FROM TWIN; DROP TABLE TWIN;");
    // CARCACA without contract: 13 (95 kg), 9001 (100 kg, its two rows once), 9002 and 9007
    // (110 kg each, one row for both), 9005 (90 kg).
    const auto rows = openGrouping(f, 1, {"ID_ORDEM_VENDA"}, "QUANTIDADE_PECAS");
    const auto carcass = std::find_if(rows.begin(), rows.end(), [](const Row &r) { return r.product == 30; });
    ASSERT_NE(carcass, rows.end());
    EXPECT_EQ(*carcass, (Row{"", 30, 4, 395.0, 4}));

    db::Query &summary = f.queries.Q_Contrato;
    for (summary.first(); !summary.eof(); summary.next())
        if (summary.fieldByName("SEQUENCIAL_PRODUTO").asInteger() == 1003)
            break;
    ASSERT_FALSE(summary.eof());
    f.queries.Q_ContratoAna.close();
    f.queries.Q_ContratoAna.open();
    EXPECT_EQ(boxNumbers(f.queries.Q_ContratoAna), (Boxes{13, 9001, 9002, 9005, 9007}));
}

}  // namespace
