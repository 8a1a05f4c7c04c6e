// One table of filter-panel states, each run over every summary query on the hand-built stock of
// stock_fixture.cpp, in both orderings. For each state the boxes that pass are listed by hand, as the
// chamber grouping counts them (every row kind, kind G by whole days, a kind G exit at the base
// instant still in stock); box 10, whose warehouse has no row, is listed where it passes everything
// but that missing row. Each summary query then counts those boxes through its own joins and kind G
// rules, written once per query below from its grouping's joins and the variation table. The totals
// expected (boxes, kilograms and pieces, addressed and unaddressed, and the weight its MEDIA column
// gives back when multiplied by its boxes) are the sums of the listed boxes' own figures in the
// fixture's table; nothing is taken from a run.
//
// Box names: "E1".."E14" are the kind E boxes 1..14, "G1".."G6" the carcass rows 9001..9006.

#include "stock_fixture.h"

#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

using namespace est03;
using namespace est03::test;

namespace {

// Where a summary query keeps each figure; null = the query has no such column.
struct Columns {
    const char *pieces = "QUANTIDADE";
    const char *boxesEnd = "CAIXAS_END";
    const char *weightEnd = "PESO_END";
    const char *piecesEnd = "QTDE_ENDERECADA";
    const char *boxesNotEnd = "CAIXAS_NAO_END";
    const char *weightNotEnd = "PESO_NAO_END";
    const char *piecesNotEnd = "QTDE_NAO_ENDERECADAS";
    const char *media = "MEDIA";
};
const Columns kStandard{};
const Columns kContract{.pieces = "QUANTIDADE_PECAS"};
const Columns kTraceability{.pieces = "QTD_PC", .piecesEnd = "QTD_PC_END", .piecesNotEnd = "QTD_PC_NAO_END"};
const Columns kProductOnly{.boxesEnd = nullptr, .weightEnd = nullptr, .piecesEnd = nullptr, .boxesNotEnd = nullptr,
                           .weightNotEnd = nullptr, .piecesNotEnd = nullptr, .media = nullptr};
const Columns kChamberAddress{.boxesEnd = nullptr, .weightEnd = nullptr, .piecesEnd = nullptr, .boxesNotEnd = nullptr,
                              .weightNotEnd = nullptr, .piecesNotEnd = nullptr};

// How one summary query counts a listed box: never (`never`), only the boxes of `only` when it is
// given, twice the boxes of `twice`, every other one once.
struct Summary {
    int item;
    const char *query;
    Columns columns;
    const char *never = "";
    const char *only = "";
    const char *twice = "";
};

// Why each one leaves boxes out or counts them twice:
// - a line join drops E7 (its line has no row); the inner warehouse join drops E10;
// - kind G by the production date-time window drops G5 (hung today at noon, after today's midnight);
// - the conservation-type join drops E7 (no type);
// - the slaughter classification counts only "CCO" kind E boxes (E13), once per quartering band,
//   keeps G1's two rows (no DISTINCT), fixes "not released for exit" (never G3) and compares a kind G
//   exit strictly after the base instant (G6, which left exactly then, is out);
// - the nomenclature counts E13 once per quartering row;
// - a separation lot exists for E1 and E4 only;
// - the chamber-and-address query has no kind G branch.
const Summary kSummaries[] = {
    {.item = 0, .query = "Q_Linha", .columns = kStandard, .never = "E7 E10 G5"},
    {.item = 1, .query = "Q_Contrato", .columns = kContract},
    {.item = 2, .query = "Q_Data", .columns = kStandard, .never = "E7 E10 G5"},
    {.item = 3, .query = "Q_DataEmbalagem", .columns = kStandard, .never = "E7 E10 G5"},
    {.item = 4, .query = "Q_Produto", .columns = kProductOnly, .never = "E7 E10 G5"},
    {.item = 5, .query = "Q_Camara", .columns = kStandard, .never = "E10"},
    {.item = 6, .query = "Q_Rastreabilidade", .columns = kTraceability, .never = "E7 G5"},
    {.item = 9, .query = "Q_Grupo", .columns = kStandard, .never = "E10"},
    {.item = 10, .query = "Q_TipoConservacao", .columns = kStandard, .never = "E7 E10 G5"},
    {.item = 11, .query = "qryLinhaAbate", .columns = kStandard, .only = "E13 G1 G2 G4", .twice = "E13 G1"},
    {.item = 12, .query = "Q_Nomenclatura", .columns = kStandard, .never = "E7 E10", .twice = "E13"},
    {.item = 13, .query = "Q_LoteSeparacao", .columns = kProductOnly, .only = "E1 E4"},
    {.item = 14, .query = "Q_CamaraEndereco", .columns = kChamberAddress, .never = "E10 G1 G2 G3 G4 G5 G6"},
    {.item = 15, .query = "Q_Almoxarifado", .columns = kStandard, .never = "E10 G5"},
};

struct PanelState {
    const char *name;
    std::function<void(StockFixture &)> set;
    const char *boxes;  // the boxes that pass, as the chamber grouping sees them (plus E10, see above)
    // Queries that see this state differently, with the boxes they see instead.
    std::map<std::string, const char *> instead = {};
};

void PrintTo(const PanelState &state, std::ostream *out)
{
    *out << state.name;
}

const char *const kDefaults = "E1 E2 E3 E4 E5 E6 E7 E10 E11 E12 E13 E14 G1 G2 G5";

// In current stock with the panel's defaults E8 is cancelled, E9 shipped, G3 released for exit, G4
// not released for entry and G6 shipped; every other box passes.
const PanelState kStates[] = {
    {"defaults", [](StockFixture &) {}, kDefaults},
    {"company 1", [](StockFixture &f) { f.panel.edt_empresa = "1"; },
     "E1 E2 E3 E4 E5 E7 E11 E12 E13 G1 G2 G5"},
    {"company 2", [](StockFixture &f) { f.panel.edt_empresa = "2"; }, "E6"},
    {"company 150", [](StockFixture &f) { f.panel.edt_empresa = "150"; }, "E14"},
    {"line 200", [](StockFixture &f) { f.panel.edLinha = "200"; f.panel.v_sequencialLinha = 2; }, "E6"},
    {"line 100", [](StockFixture &f) { f.panel.edLinha = "100"; f.panel.v_sequencialLinha = 1; },
     "E1 E2 E3 E4 E5 E10 E11 E12 E13 E14 G1 G2 G5"},
    {"contract 0 (all)", [](StockFixture &f) { f.panel.edContrato = "0"; }, kDefaults},
    // E7's contract is the one whose key is 0: it has a contract.
    {"contract -1 (without)", [](StockFixture &f) { f.panel.edContrato = "-1"; },
     "E3 E5 E6 E12 E13 E14 G1 G2 G5"},
    {"contract 7", [](StockFixture &f) { f.panel.edContrato = "7"; }, "E1 E2 E10 E11"},
    {"contract 8", [](StockFixture &f) { f.panel.edContrato = "8"; }, "E4"},
    {"chamber -1 (without)", [](StockFixture &f) { f.panel.edCamara = "-1"; }, "E2 E5 E7 E12 E14 G2"},
    // Chamber code 11 is chamber key 1: a filter on the wrong column finds nothing.
    {"chamber 11", [](StockFixture &f) { f.panel.edCamara = "11"; }, "E1 E4 E6 E10 E11 E13 G1 G5"},
    {"chamber 12", [](StockFixture &f) { f.panel.edCamara = "12"; }, "E3"},
    {"product 9", [](StockFixture &f) { f.panel.EdtProduto = "9"; }, "E4 E5 E10 E14"},
    // Produced between T-5 00:00 and T-3 00:00.
    {"production period T-5..T-3",
     [](StockFixture &f) {
         f.panel.Chk_Periodo = true;
         f.panel.DT_Inicial = StockFixture::day(-5);
         f.panel.DT_Final = StockFixture::day(-3);
     },
     "E1 E2 E4 E5 E10"},
    {"production period unticked keeps all",
     [](StockFixture &f) {
         f.panel.DT_Inicial = StockFixture::day(-5);
         f.panel.DT_Final = StockFixture::day(-3);
     },
     kDefaults},
    // Labelled from T-3 00:00 to the end of T-1 (a quarter day after production, E2 a day later; E6
    // at 06:00 on the final day); the slaughter classification has no packing clause for kind G,
    // which changes nothing here.
    {"packing period T-3..T-1",
     [](StockFixture &f) {
         f.panel.chk_dataEmbalagem = true;
         f.panel.DT_EmbalagemInicio = StockFixture::day(-3);
         f.panel.DT_EmbalagemFim = StockFixture::day(-1);
     },
     "E4 E5 E6 E7 E13 G1 G2"},
    {"warehouse 20", [](StockFixture &f) { f.panel.Edt_Almoxarifado = "20"; }, "E6"},
    {"warehouse 10", [](StockFixture &f) { f.panel.Edt_Almoxarifado = "10"; },
     "E1 E2 E3 E4 E5 E7 E11 E12 E13 G1 G2 G5"},
    {"conservation type 2", [](StockFixture &f) { f.panel.edtConservacao = "2"; }, "E4 E5 E6 E10 E14"},
    {"movement species TRF",
     [](StockFixture &f) {
         f.stage(3, {QString("TRF")});
         f.panel.vUtilizaFiltroEspecieMovimento = 1;
     },
     "E6"},
    {"species staged but flag down", [](StockFixture &f) { f.stage(3, {QString("TRF")}); }, kDefaults},
    {"product mix {PICANHA}",
     [](StockFixture &f) {
         f.stage(4, {1002.0});
         f.panel.vUtilizaFiltroMixProduto = 1;
     },
     "E4 E5 E10 E14"},
    // The chamber-and-address preparation makes no slaughter-lot switch: it keeps every box.
    {"slaughter lot 501",
     [](StockFixture &f) {
         f.stage(1, {501.0});
         f.panel.vUtilizaFiltroLote = 1;
     },
     "E11", {{"Q_CamaraEndereco", kDefaults}}},
    {"SIF list {5678}",
     [](StockFixture &f) {
         f.stage(2, {5678.0});
         f.panel.vUtilizaFiltroSIF = 1;
     },
     "E4"},
    {"SIF flag up with nothing staged",
     [](StockFixture &f) {
         f.stage(2, {});
         f.panel.vUtilizaFiltroSIF = 1;
     },
     ""},
    {"blocked production: leave out", [](StockFixture &f) { f.panel.grpbxProducaoBloqueada = 1; },
     "E1 E2 E3 E4 E6 E7 E10 E11 E12 E13 E14 G1 G2 G5"},
    {"blocked production: only blocked", [](StockFixture &f) { f.panel.grpbxProducaoBloqueada = 2; }, "E5"},
    // E3 lies in chamber 12, not available for sale.
    {"available for sale only", [](StockFixture &f) { f.panel.chkListarSomenteCaixasDisponivel = true; },
     "E1 E2 E4 E5 E6 E7 E10 E11 E12 E13 E14 G1 G2 G5"},
    {"stock age 3..5",
     [](StockFixture &f) {
         f.panel.EdtDiasEstoqueIni = "3";
         f.panel.EdtDiasEstoqueFim = "5";
     },
     "E1 E2 E4 E5 E10"},
    {"stock age 0..1",
     [](StockFixture &f) {
         f.panel.EdtDiasEstoqueIni = "0";
         f.panel.EdtDiasEstoqueFim = "1";
     },
     "E6 E12 G5"},
    {"stock age reversed 5..3",
     [](StockFixture &f) {
         f.panel.EdtDiasEstoqueIni = "5";
         f.panel.EdtDiasEstoqueFim = "3";
     },
     ""},
    {"no classification ticked",
     [](StockFixture &f) {
         f.panel.chkTendal = f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false;
     },
     ""},
    {"Tendal only",
     [](StockFixture &f) { f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false; },
     "E13 G1 G2 G5"},
    {"everything but Tendal", [](StockFixture &f) { f.panel.chkTendal = false; },
     "E1 E2 E3 E4 E5 E6 E7 E10 E11 E12 E14"},
    // At B = T - 0.5 the status flags no longer filter: E8 (left after B) and G4 (never released for
    // entry) count, E9 (left exactly at B, kind E) does not, G3 and G6 (left exactly at B, kind G)
    // do; E12 and G5 were labelled after B.
    {"base date",
     [](StockFixture &f) {
         f.panel.vUtilizaFiltroDataBase = 1;
         f.panel.edtDataBase = StockFixture::baseInstant();
     },
     "E1 E2 E3 E4 E5 E6 E7 E8 E10 E11 E13 E14 G1 G2 G3 G4 G6"},
    {"base date switched on without a date", [](StockFixture &f) { f.panel.vUtilizaFiltroDataBase = 1; }, ""},
    // Several at once: company 1, outside any chamber, blocked production left out.
    {"company 1, without chamber, not blocked",
     [](StockFixture &f) {
         f.panel.edt_empresa = "1";
         f.panel.edCamara = "-1";
         f.panel.grpbxProducaoBloqueada = 1;
     },
     "E2 E7 E12 G2"},
};

QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const StockUnit &unitNamed(const QString &name)
{
    const int id = name.mid(1).toInt() + (name.startsWith(QLatin1Char('G')) ? 9000 : 0);
    for (const StockUnit &u : StockFixture::units())
        if (u.id == id)
            return u;
    throw std::invalid_argument("no box " + name.toStdString());
}

struct Figures {
    double boxes = 0, weight = 0, pieces = 0;
    double boxesEnd = 0, weightEnd = 0, piecesEnd = 0;
    double boxesNotEnd = 0, weightNotEnd = 0, piecesNotEnd = 0;
    double mediaWeight = 0;  // sum over rows of MEDIA x CAIXAS
};

// The figures of the listed boxes as the query counts them, from the fixture's table.
Figures expected(const Summary &s, const char *boxes)
{
    const QStringList never = names(s.never), only = names(s.only), twice = names(s.twice);
    Figures e;
    for (const QString &name : names(boxes)) {
        if (never.contains(name) || (!only.isEmpty() && !only.contains(name)))
            continue;
        const StockUnit &u = unitNamed(name);
        const int times = twice.contains(name) ? 2 : 1;
        e.boxes += times;
        e.weight += times * u.weight;
        e.pieces += times * u.pieces;
        (u.chamber ? e.boxesEnd : e.boxesNotEnd) += times;
        (u.chamber ? e.weightEnd : e.weightNotEnd) += times * u.weight;
        (u.chamber ? e.piecesEnd : e.piecesNotEnd) += times * u.pieces;
    }
    e.mediaWeight = e.weight;
    return e;
}

Figures counted(StockFixture &f, const Summary &s)
{
    const GroupingEntry &entry = grouping(s.item);
    f.panel.cmbQuebra = s.item;
    db::Query &q = *f.queries.query(entry.summaryQuery);
    q.close();
    bindDriverParameters(q, f.panel, entry);
    q.open();
    auto value = [&](const char *column) { return column ? q.fieldByName(QLatin1String(column)).asFloat() : 0.0; };
    Figures c;
    for (; !q.eof(); q.next()) {
        const double boxes = value("CAIXAS");
        c.boxes += boxes;
        c.weight += value("PESO");
        c.pieces += value(s.columns.pieces);
        c.boxesEnd += value(s.columns.boxesEnd);
        c.weightEnd += value(s.columns.weightEnd);
        c.piecesEnd += value(s.columns.piecesEnd);
        c.boxesNotEnd += value(s.columns.boxesNotEnd);
        c.weightNotEnd += value(s.columns.weightNotEnd);
        c.piecesNotEnd += value(s.columns.piecesNotEnd);
        c.mediaWeight += s.columns.media ? value(s.columns.media) * boxes : value("PESO");
    }
    return c;
}

void compare(const Figures &c, const Figures &e, const Columns &columns)
{
    EXPECT_EQ(c.boxes, e.boxes) << "CAIXAS";
    EXPECT_NEAR(c.weight, e.weight, 1e-6) << "PESO";
    EXPECT_NEAR(c.pieces, e.pieces, 1e-6) << columns.pieces;
    if (columns.boxesEnd) {
        EXPECT_EQ(c.boxesEnd, e.boxesEnd) << columns.boxesEnd;
        EXPECT_NEAR(c.weightEnd, e.weightEnd, 1e-6) << columns.weightEnd;
        EXPECT_NEAR(c.piecesEnd, e.piecesEnd, 1e-6) << columns.piecesEnd;
        EXPECT_EQ(c.boxesNotEnd, e.boxesNotEnd) << columns.boxesNotEnd;
        EXPECT_NEAR(c.weightNotEnd, e.weightNotEnd, 1e-6) << columns.weightNotEnd;
        EXPECT_NEAR(c.piecesNotEnd, e.piecesNotEnd, 1e-6) << columns.piecesNotEnd;
    }
    if (columns.media) {
        EXPECT_NEAR(c.mediaWeight, e.mediaWeight, 1e-6) << columns.media << " x CAIXAS";
    }
}

using PanelStates = OnEachBackend<PanelState>;

TEST_P(PanelStates, EverySummaryQueryCountsTheBoxesThatPass)
{
    const PanelState &state = param();
    StockFixture f(backend());
    state.set(f);
    for (const Summary &s : kSummaries) {
        const auto other = state.instead.find(s.query);
        const Figures e = expected(s, other == state.instead.end() ? state.boxes : other->second);
        for (int ordering : {0, 1}) {
            SCOPED_TRACE(std::string(s.query) + (ordering ? ", description order" : ", code order"));
            f.panel.rgOrdenacao = ordering;
            compare(counted(f, s), e, s.columns);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PanelStates, onBothBackends(kStates),
                         withBackendName([](const auto &info) {
    std::string n;
    for (const char *c = info.param.name; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}));

// Every summary query of the catalogue is in the table above.
TEST(PanelStateTable, CoversEverySummaryQuery)
{
    QStringList inTable;
    for (const Summary &s : kSummaries)
        inTable << QLatin1String(s.query);
    for (const GroupingEntry &g : groupingCatalogue())
        EXPECT_TRUE(inTable.contains(g.summaryQuery)) << g.summaryQuery.toStdString();
}

}  // namespace
