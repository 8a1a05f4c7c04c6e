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

void PrintTo(const ListCase &c, std::ostream *out)
{
    *out << c.query << ": " << c.name << " (expected boxes";
    for (qint64 box : c.expected)
        *out << ' ' << box;
    *out << ')';
}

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
        // Kind G by the production date-time window in the line lists, as the line summary counts
        // them: 9005, hung today after midnight, is out; 9001 once.
        {"carcasses", "Q_LinhaAna", carcassLine, defaults, {13, 9001, 9002}},
        {"carcasses grouped", "Q_LinhaAna", carcassLine, agrupar, {9002}},
        {"carcasses addressed", "Q_LinhaAnaEnderecadas", carcassLine, agrupar, {13, 9001}},

        // At B = T-0.5 the status flags no longer filter (9004 was never released for entry and
        // counts); 9003 (chamber 11) and 9006 (no chamber) left exactly at B, and 9005 was hung
        // after it. A list compares kind G exits with B as its summary does.
        {"base date, line list: at or after B, as its summary", "Q_LinhaAna", carcassLine, baseDate,
         {13, 9001, 9002, 9003, 9004, 9006}},
        {"base date, its addressed twin: at or after B", "Q_LinhaAnaEnderecadas", carcassLine, baseDate,
         {13, 9001, 9003, 9004}},
        {"base date, family and group: at or after B", "Q_GrupoAna", {.SEQUENCIAL_PRODUTO = 1003}, baseDate,
         {13, 9001, 9002, 9003, 9004, 9006}},
        // The slaughter classification keeps only rows not released for exit, base date or not, and
        // a kind G exit must come after B: of the carcasses without a slaughter line, 9002 and 9004.
        {"base date, slaughter classification", "qryLinhaAbateAnalitico", carcassLine, baseDate, {9002, 9004}},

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
        // Boxes 4 and 5 expire at T+27: 28 days to expiry counting today.
        {"SIF of the row under grouping 8", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .CODIGO_SIF = 5678, .DIAS_VALIDADE = 28},
         [](StockFixture &f) { f.panel.cmbQuebra = 8; }, {4}},
        {"SIF of the row ignored under grouping 4", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .CODIGO_SIF = 5678, .DIAS_VALIDADE = 28},
         [](StockFixture &f) { f.panel.cmbQuebra = 4; }, {4, 5}},
        {"other days to expiry", "Q_ProdutoAna", {.SEQUENCIAL_PRODUTO = 1002, .DATA_PRODUCAO = day(-3), .DIAS_VALIDADE = 27},
         [](StockFixture &f) { f.panel.cmbQuebra = 4; }, {}},
        // Under grouping 7 the row also carries the expiry date itself.
        {"expiry date of the row under grouping 7", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1001, .DATA_PRODUCAO = day(-5), .DIAS_VALIDADE = 26, .DATA_VALIDADE = day(25)},
         [](StockFixture &f) { f.panel.cmbQuebra = 7; }, {1}},
        {"the other expiry date of that day", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1001, .DATA_PRODUCAO = day(-5), .DIAS_VALIDADE = 36, .DATA_VALIDADE = day(35)},
         [](StockFixture &f) { f.panel.cmbQuebra = 7; }, {2}},
        // At a base date days to expiry count from it: box 1 expires at T+25, B is T-0.5, so 26 days.
        {"days to expiry from the base date", "Q_ProdutoAna",
         {.SEQUENCIAL_PRODUTO = 1001, .DATA_PRODUCAO = day(-5), .DIAS_VALIDADE = 27},
         [baseDate](StockFixture &f) {
             baseDate(f);
             f.panel.cmbQuebra = 4;
         },
         {1}},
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

        // The chamber list: the row's chamber code; a row without chamber counts and lists the
        // product's boxes outside any chamber, whatever the panel's chamber.
        {"chamber of the row", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 1, .CODIGO_CAMARA = 11},
         [](StockFixture &f) { f.panel.edCamara = "-1"; }, {1, 11}},
        {"grouping the addressed changes nothing", "Q_CamaraAna",
         {.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 1, .CODIGO_CAMARA = 11}, agrupar, {1, 11}},
        {"row without chamber", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001}, defaults, {2, 12}},
        {"row without chamber, panel -1", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001},
         [](StockFixture &f) { f.panel.edCamara = "-1"; }, {2, 12}},
        {"row without chamber, panel 12", "Q_CamaraAna", {.SEQUENCIAL_PRODUTO = 1001},
         [](StockFixture &f) { f.panel.edCamara = "12"; }, {2, 12}},

        // Traceability: the code of the box's own planning item, as the summary reads it.
        {"traceability code", "Q_RastreabilidadeAna",
         {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1, .RASTREABILIDADE_ORIGINAL = "AB12"}, defaults, {1, 11}},
        {"traceability code, grouped", "Q_RastreabilidadeAnaEnderecadas",
         {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1, .RASTREABILIDADE_ORIGINAL = "AB12"}, agrupar, {1, 11}},
        {"another code", "Q_RastreabilidadeAna",
         {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1, .RASTREABILIDADE_ORIGINAL = "CD34"}, defaults, {}},
        // The summary counts boxes 2, 3 and 12 (no planning item) under "-": so does their list.
        {"row without code", "Q_RastreabilidadeAna", {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1}, defaults,
         {2, 3, 12}},
        // Box 10 lies in a warehouse that has no row: counted under its code, and listed there.
        {"warehouse without a row", "Q_RastreabilidadeAna", {.SEQUENCIAL_PRODUTO = 1002, .SEQUENCIAL_LINHA = 1},
         defaults, {5, 10, 14}},

        // Repeated carcass rows are listed once by the addressed twin too.
        {"family and group, grouped", "Q_GrupoAna", {.SEQUENCIAL_PRODUTO = 1003}, agrupar, {9002}},
        {"family and group, addressed", "Q_GrupoAnaEnderecadas", {.SEQUENCIAL_PRODUTO = 1003}, agrupar,
         {13, 9001, 9005}},
        // Family and group of the row: CARCACA's material is in group 1 of family 1.
        {"family and group of the row", "Q_GrupoAna", {.SEQUENCIAL_PRODUTO = 1003, .CODIGO_FAMILIA = 1, .CODIGO_GRUPO = 1},
         defaults, {13, 9001, 9002, 9005}},
        {"another group", "Q_GrupoAna", {.SEQUENCIAL_PRODUTO = 1003, .CODIGO_FAMILIA = 1, .CODIGO_GRUPO = 2},
         defaults, {}},
        {"conservation type of the row", "Q_TipoConservacaoAna",
         {.SEQUENCIAL_PRODUTO = 1003, .CODIGO_FAMILIA = 1, .CODIGO_GRUPO = 1, .ID_TIPO_CONSERVACAO = 2}, defaults, {}},
        {"conservation type", "Q_TipoConservacaoAna", {.SEQUENCIAL_PRODUTO = 1003}, defaults, {13, 9001, 9002}},

        // Slaughter classification: only "CCO" boxes of kind E, carcass rows not collapsed, kind G
        // by the date-time window; only the Tendal flag is bound. Box 13 is quartered: band 1 on
        // slaughter line 1, band 2 on line 2; carcass 9001 hangs on line 1 through its nomenclature.
        {"slaughter classification", "qryLinhaAbateAnalitico", {.SEQUENCIAL_PRODUTO = 1003, .SEQUENCIAL_LINHA = 1, .CODIGO_LINHA = 1},
         [](StockFixture &f) { f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false; },
         {13, 9001, 9001}},
        {"second band's slaughter line", "qryLinhaAbateAnalitico",
         {.SEQUENCIAL_PRODUTO = 1003, .SEQUENCIAL_LINHA = 1, .CODIGO_LINHA = 2}, defaults, {13}},
        {"no slaughter line", "qryLinhaAbateAnalitico", carcassLine, defaults, {9002}},
        {"slaughter classification of a boned product", "qryLinhaAbateAnalitico", lineOne, defaults, {}},
        {"slaughter classification without Tendal", "qryLinhaAbateAnaliticoEnd", carcassLine,
         [](StockFixture &f) { f.panel.chkTendal = false; }, {}},

        // Nomenclature: an age edit that is no number counts as 0 (start) or 9999 (end).
        // Nomenclature of the row (0 when none is identified): box 13's first band and carcass 9001
        // are nomenclature 5; its second band is 6; the other carcasses have none.
        {"nomenclature of the row", "Q_NomenclaturaAna",
         {.SEQUENCIAL_PRODUTO = 1003, .SEQUENCIAL_LINHA = 1, .CODIGO_NOMENCLATURA = 5}, defaults, {13, 9001}},
        {"nomenclature not identified", "Q_NomenclaturaAna",
         {.SEQUENCIAL_PRODUTO = 1003, .SEQUENCIAL_LINHA = 1, .CODIGO_NOMENCLATURA = 0}, defaults, {9002, 9005}},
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

using BoxLists = OnEachBackend<ListCase>;

TEST_P(BoxLists, ListTheBoxesWorkedOutByHand)
{
    const ListCase &c = param();
    StockFixture f(backend());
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

INSTANTIATE_TEST_SUITE_P(TheToldMember, BoxLists, onBothBackends(contractCases()),
                         withBackendName(caseName));
INSTANTIATE_TEST_SUITE_P(TheOtherMembers, BoxLists, onBothBackends(memberCases()),
                         withBackendName(caseName));

using BoxListAge = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, BoxListAge, bothBackends(), backendTestName);

// An age edit that is no number fails the open of every list but the nomenclature ones; the list
// stays closed.
TEST_P(BoxListAge, TextThatIsNoNumberFailsTheOpen)
{
    StockFixture f(backend());
    f.panel.EdtDiasEstoqueFim = "x";
    EXPECT_THROW(open(f, "Q_LinhaAna", {.SEQUENCIAL_PRODUTO = 1001, .SEQUENCIAL_LINHA = 1}), ConversionError);
    EXPECT_FALSE(f.queries.Q_LinhaAna.active());
}

using BoxListReopening = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, BoxListReopening, bothBackends(), backendTestName);

// One list opened row after row, as the detail band does: each open takes its own row and panel.
TEST_P(BoxListReopening, EachRowGetsItsOwnClauses)
{
    StockFixture f(backend());
    const struct {
        SummaryRow row;
        const char *camara;
        Boxes expected;
    } opens[] = {
        {{.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 1, .CODIGO_CAMARA = 11}, "0", {1, 11}},
        {{.SEQUENCIAL_PRODUTO = 1001}, "-1", {2, 12}},
        {{.SEQUENCIAL_PRODUTO = 1001}, "0", {2, 12}},
        {{.SEQUENCIAL_PRODUTO = 1001, .ID_CAMARA = 2, .CODIGO_CAMARA = 12}, "-1", {3}},
        {{.SEQUENCIAL_PRODUTO = 1002}, "0", {5, 14}},
    };
    for (const auto &o : opens) {
        f.panel.edCamara = o.camara;
        EXPECT_EQ(open(f, "Q_CamaraAna", o.row), o.expected) << "panel chamber " << o.camara;
    }
}

using SummaryAndList = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, SummaryAndList, bothBackends(), backendTestName);

// Two different carcasses of one product hung the same day with the same weight, neither in a
// chamber nor under contract: the summary's kind G rows collapse only when they are the same unit,
// so the row counts both, as its box list shows both; 9001's repeated row still counts once.
TEST_P(SummaryAndList, TwoCarcassesAlikeCountAsTwo)
{
    StockFixture f(backend());
    StockUnit twin = *std::find_if(StockFixture::units().begin(), StockFixture::units().end(),
                                   [](const StockUnit &u) { return u.id == 9002; });
    twin.id = 9007;
    f.insert(twin, StockFixture::product(twin.product));
    // CARCACA without contract: 13 (95 kg), 9001 (100 kg, its two rows once), 9002 and 9007
    // (110 kg each), 9005 (90 kg): 5 boxes, 505 kg, 5 pieces.
    const auto rows = openGrouping(f, 1, {"ID_ORDEM_VENDA"}, "QUANTIDADE_PECAS");
    const auto carcass = std::find_if(rows.begin(), rows.end(), [](const Row &r) { return r.product == 30; });
    ASSERT_NE(carcass, rows.end());
    EXPECT_EQ(*carcass, (Row{"", 30, 5, 505.0, 5}));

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
