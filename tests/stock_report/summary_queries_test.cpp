// Summary queries on the hand-built stock of stock_fixture.cpp. Every expected figure below is
// worked out from that table (box by box), not taken from a run.

#include "stock_fixture.h"

#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace est03;
using namespace est03::test;

namespace {

struct Totals {
    qint64 boxes;
    double weight;
    double pieces;
};

Totals totals(const std::vector<Row> &rows)
{
    Totals t{0, 0, 0};
    for (const Row &r : rows) {
        t.boxes += r.boxes;
        t.weight += r.weight;
        t.pieces += r.pieces;
    }
    return t;
}

class SummaryQueries : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    StockFixture f;
};

// ------------------------------------------------------------------------------ filters one by one

struct FilterCase {
    const char *name;
    std::function<void(StockFixture &)> set;
    Totals expected;
};

void PrintTo(const FilterCase &c, std::ostream *out)
{
    *out << c.name << " (expected " << c.expected.boxes << " boxes, " << c.expected.weight << " kg, "
         << c.expected.pieces << " pieces)";
}

// Current stock of the chamber grouping (kind G: DISTINCT, whole-day age) with the panel defaults:
// E1 E2 E3 E4 E5 E6 E7 E11 E12 E13 E14 and G1 (its two rows counted once) G2 G5 = 14 boxes, 478 kg,
// 31 pieces. E8 is cancelled, E9 shipped, E10's warehouse has no row, G3 is released for exit,
// G4 not released for entry, G6 shipped.
const FilterCase kFilterCases[] = {
    {"defaults", [](StockFixture &) {}, {14, 478.0, 31}},
    {"company 1", [](StockFixture &f) { f.panel.edt_empresa = "1"; }, {12, 470.0, 20}},
    {"company 2", [](StockFixture &f) { f.panel.edt_empresa = "2"; }, {1, 5.0, 10}},
    {"company 150", [](StockFixture &f) { f.panel.edt_empresa = "150"; }, {1, 3.0, 1}},
    {"line 200", [](StockFixture &f) { f.panel.edLinha = "200"; f.panel.v_sequencialLinha = 2; }, {1, 5.0, 10}},
    {"line 100", [](StockFixture &f) { f.panel.edLinha = "100"; f.panel.v_sequencialLinha = 1; }, {12, 466.0, 17}},
    {"contract 0 (all)", [](StockFixture &f) { f.panel.edContrato = "0"; }, {14, 478.0, 31}},
    {"contract -1 (without)", [](StockFixture &f) { f.panel.edContrato = "-1"; }, {9, 427.5, 19}},
    {"contract 7", [](StockFixture &f) { f.panel.edContrato = "7"; }, {3, 35.0, 7}},
    {"chamber -1 (without)", [](StockFixture &f) { f.panel.edCamara = "-1"; }, {6, 145.5, 11}},
    {"chamber 11", [](StockFixture &f) { f.panel.edCamara = "11"; }, {7, 321.5, 18}},
    {"production period T-5..T-3",
     [](StockFixture &f) {
         f.panel.Chk_Periodo = true;
         f.panel.DT_Inicial = StockFixture::day(-5);
         f.panel.DT_Final = StockFixture::day(-3);
     },
     {4, 40.0, 7}},
    {"production period unticked keeps all",
     [](StockFixture &f) {
         f.panel.DT_Inicial = StockFixture::day(-5);
         f.panel.DT_Final = StockFixture::day(-3);
     },
     {14, 478.0, 31}},
    // E6, packed at 06:00 on T-1, is inside: the final day counts whole.
    {"packing period T-3..T-1",
     [](StockFixture &f) {
         f.panel.chk_dataEmbalagem = true;
         f.panel.DT_EmbalagemInicio = StockFixture::day(-3);
         f.panel.DT_EmbalagemFim = StockFixture::day(-1);
     },
     {7, 335.0, 19}},
    {"warehouse 20", [](StockFixture &f) { f.panel.Edt_Almoxarifado = "20"; }, {1, 5.0, 10}},
    {"warehouse 10", [](StockFixture &f) { f.panel.Edt_Almoxarifado = "10"; }, {12, 470.0, 20}},
    {"movement species TRF",
     [](StockFixture &f) {
         f.stage(3, {QString("TRF")});
         f.panel.vUtilizaFiltroEspecieMovimento = 1;
     },
     {1, 5.0, 10}},
    {"species staged but flag down",
     [](StockFixture &f) { f.stage(3, {QString("TRF")}); }, {14, 478.0, 31}},
    {"product mix {PICANHA}",
     [](StockFixture &f) {
         f.stage(4, {1002.0});
         f.panel.vUtilizaFiltroMixProduto = 1;
     },
     {3, 21.0, 3}},
    {"slaughter lot 501",
     [](StockFixture &f) {
         f.stage(1, {501.0});
         f.panel.vUtilizaFiltroLote = 1;
     },
     {1, 13.0, 2}},
    {"slaughter lots 500 and 501 (every box)",
     [](StockFixture &f) {
         f.stage(1, {500.0, 501.0});
         f.panel.vUtilizaFiltroLote = 1;
     },
     {14, 478.0, 31}},
    {"SIF list {5678}",
     [](StockFixture &f) {
         f.stage(2, {5678.0});
         f.panel.vUtilizaFiltroSIF = 1;
     },
     {1, 8.5, 1}},
    {"SIF flag up with nothing staged",
     [](StockFixture &f) {
         f.stage(2, {});
         f.panel.vUtilizaFiltroSIF = 1;
     },
     {0, 0, 0}},
    {"blocked production: leave out", [](StockFixture &f) { f.panel.grpbxProducaoBloqueada = 1; }, {13, 468.5, 30}},
    {"blocked production: only blocked", [](StockFixture &f) { f.panel.grpbxProducaoBloqueada = 2; }, {1, 9.5, 1}},
    {"available for sale only", [](StockFixture &f) { f.panel.chkListarSomenteCaixasDisponivel = true; },
     {13, 467.0, 29}},
    {"stock age 3..5",
     [](StockFixture &f) {
         f.panel.EdtDiasEstoqueIni = "3";
         f.panel.EdtDiasEstoqueFim = "5";
     },
     {4, 40.0, 7}},
    {"stock age 0..1 (G5, produced today at noon, is 0 days old)",
     [](StockFixture &f) {
         f.panel.EdtDiasEstoqueIni = "0";
         f.panel.EdtDiasEstoqueFim = "1";
     },
     {3, 99.0, 12}},
    {"stock age reversed 5..3",
     [](StockFixture &f) {
         f.panel.EdtDiasEstoqueIni = "5";
         f.panel.EdtDiasEstoqueFim = "3";
     },
     {0, 0, 0}},
    {"no classification ticked",
     [](StockFixture &f) {
         f.panel.chkTendal = f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false;
     },
     {0, 0, 0}},
    {"Tendal only",
     [](StockFixture &f) { f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false; },
     {4, 395.0, 4}},
    {"everything but Tendal (drops every kind G row)", [](StockFixture &f) { f.panel.chkTendal = false; },
     {10, 83.0, 27}},
    {"conservation type 2", [](StockFixture &f) { f.panel.edtConservacao = "2"; }, {4, 26.0, 13}},
    // At the base instant B = T - 0.5 the status flags no longer filter: E8 (cancelled, left after B)
    // and G4 (never released for entry) count, E9 (left exactly at B, kind E) does not, G3 and G6
    // (left exactly at B, kind G, "at or after") do; E12 and G5 were labelled after B.
    {"base date",
     [](StockFixture &f) {
         f.panel.vUtilizaFiltroDataBase = 1;
         f.panel.edtDataBase = StockFixture::baseInstant();
     },
     {16, 788.0, 34}},
    {"base date switched on without a date",
     [](StockFixture &f) { f.panel.vUtilizaFiltroDataBase = 1; }, {0, 0, 0}},
};

using FilterOneByOne = OnEachBackend<FilterCase>;

TEST_P(FilterOneByOne, ChamberGroupingTotals)
{
    StockFixture f(backend());
    param().set(f);
    for (int ordering : {0, 1}) {
        f.panel.rgOrdenacao = ordering;
        const Totals t = totals(openGrouping(f, 5, {"CODIGO_CAMARA"}));
        EXPECT_EQ(t.boxes, param().expected.boxes) << "ordering " << ordering;
        EXPECT_NEAR(t.weight, param().expected.weight, 1e-6) << "ordering " << ordering;
        EXPECT_NEAR(t.pieces, param().expected.pieces, 1e-6) << "ordering " << ordering;
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterOneByOne, onBothBackends(kFilterCases),
                         withBackendName([](const auto &info) {
                             std::string n;
                             for (const char *c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         }));

}  // namespace
