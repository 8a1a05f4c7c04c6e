// Every grouping's summary query on the hand-built stock, in both orderings. The rows are worked out
// from the table in stock_fixture.cpp; "T-n" is n days before the fixed server day 15/03/2024.

#include "stock_fixture.h"

#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace est03;
using namespace est03::test;

namespace {

QString d(int days)
{
    return StockFixture::day(days).toString(QStringLiteral("dd/MM/yyyy"));
}

struct GroupingCase {
    const char *name;
    int item;
    QStringList keyColumns;
    const char *pieces;
    std::function<void(FilterPanelState &)> set;
    std::vector<Row> rows;  // every row, in any order
    // What each ordering must give, row by row, projected on orderColumns ("" = no order to check).
    QStringList orderColumns;
    QStringList codeOrder;
    QStringList descriptionOrder;
};

void PrintTo(const GroupingCase &c, std::ostream *out)
{
    *out << c.name << " (grouping " << c.item << ", " << c.rows.size() << " rows expected)";
}

Row r(const QString &key, qint64 product, qint64 boxes, double weight, double pieces)
{
    return Row{key, product, boxes, weight, pieces};
}

void noChange(FilterPanelState &) {}

std::vector<GroupingCase> cases()
{
    std::vector<GroupingCase> c;
    // Item 0: kind G by the date-time window, so G5 (produced today at noon) is out; E7's line has
    // no row and E10's warehouse has none.
    c.push_back({"line", 0, {"CODIGO_LINHA", "DESCRICAO_LINHA"}, "QUANTIDADE", noChange,
                 {r("100|100 BOVINOS", 9, 3, 21.0, 3), r("100|100 BOVINOS", 10, 5, 50.0, 10),
                  r("100|100 BOVINOS", 30, 3, 305.0, 3), r("200|200 AVULSOS", 40, 1, 5.0, 10)},
                 {"CODIGO_LINHA", "CODIGO_PRODUTO"},
                 {"100|9", "100|10", "100|30", "200|40"},
                 {"200|40", "100|10", "100|30", "100|9"}});
    // Item 1: the warehouse is outer-joined (E10 counts), contracts sort with the empty one last.
    c.push_back({"contract", 1, {"ID_ORDEM_VENDA", "ORDEM_VENDA", "ORDEM_VENDA_NUMERO"}, "QUANTIDADE_PECAS", noChange,
                 {r("||", 10, 2, 15.0, 3), r("||", 9, 2, 12.5, 2), r("||", 30, 4, 395.0, 4), r("||", 40, 1, 5.0, 10),
                  r("0| SEM CONTRATO| ", 50, 1, 7.0, 4), r("7|CONTRATO SETE|REF7", 10, 3, 35.0, 7),
                  r("7|CONTRATO SETE|REF7", 9, 1, 6.0, 1), r("8|CONTRATO OITO|REF8", 9, 1, 8.5, 1)},
                 {"ID_ORDEM_VENDA", "CODIGO_PRODUTO"},
                 {"0|50", "7|9", "7|10", "8|9", "|9", "|10", "|30", "|40"},
                 {"0|50", "8|9", "7|10", "7|9", "|10", "|30", "|40", "|9"}});
    c.push_back({"production date", 2, {"CODIGO_LINHA", "DATA_PRODUCAO"}, "QUANTIDADE", noChange,
                 {r("100|" + d(-3), 9, 2, 18.0, 2), r("100|" + d(-6), 9, 1, 3.0, 1), r("100|" + d(-400), 10, 1, 13.0, 2),
                  r("100|" + d(-20), 10, 1, 11.0, 2), r("100|" + d(-5), 10, 2, 22.0, 5), r("100|" + d(0), 10, 1, 4.0, 1),
                  r("100|" + d(-2), 30, 3, 305.0, 3), r("200|" + d(-1), 40, 1, 5.0, 10)},
                 {"CODIGO_PRODUTO", "DATA_PRODUCAO"},
                 {"9|" + d(-6), "9|" + d(-3), "10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(0),
                  "30|" + d(-2), "40|" + d(-1)},
                 {"10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(0), "30|" + d(-2), "9|" + d(-6),
                  "9|" + d(-3), "40|" + d(-1)}});
    // Item 3: E2 was packed the day after it was produced, so its production day splits in two.
    c.push_back({"packing and production date", 3, {"CODIGO_LINHA", "DATA_PRODUCAO", "DATA_ETIQUETA"}, "QUANTIDADE",
                 noChange,
                 {r("100|" + d(-3) + "|" + d(-3), 9, 2, 18.0, 2), r("100|" + d(-6) + "|" + d(-6), 9, 1, 3.0, 1),
                  r("100|" + d(-400) + "|" + d(-400), 10, 1, 13.0, 2), r("100|" + d(-20) + "|" + d(-20), 10, 1, 11.0, 2),
                  r("100|" + d(-5) + "|" + d(-5), 10, 1, 10.0, 2), r("100|" + d(-5) + "|" + d(-4), 10, 1, 12.0, 3),
                  r("100|" + d(0) + "|" + d(0), 10, 1, 4.0, 1), r("100|" + d(-2) + "|" + d(-2), 30, 3, 305.0, 3),
                  r("200|" + d(-1) + "|" + d(-1), 40, 1, 5.0, 10)},
                 {"CODIGO_PRODUTO", "DATA_PRODUCAO"},
                 {"9|" + d(-6), "9|" + d(-3), "10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(-5),
                  "10|" + d(0), "30|" + d(-2), "40|" + d(-1)},
                 {"10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(-5), "10|" + d(0), "30|" + d(-2),
                  "9|" + d(-6), "9|" + d(-3), "40|" + d(-1)}});
    // Item 4: days to expiry = expiry - today + 1; E2 expires ten days later than E1, same day made.
    const std::vector<Row> product = {
        r(d(-6) + "|25|", 9, 1, 3.0, 1),    r(d(-3) + "|28|", 9, 2, 18.0, 2),   r(d(-400) + "|-369|", 10, 1, 13.0, 2),
        r(d(-20) + "|11|", 10, 1, 11.0, 2), r(d(-5) + "|26|", 10, 1, 10.0, 2),  r(d(-5) + "|36|", 10, 1, 12.0, 3),
        r(d(0) + "|31|", 10, 1, 4.0, 1),    r(d(-2) + "|29|", 30, 3, 305.0, 3), r(d(-1) + "|30|", 40, 1, 5.0, 10)};
    c.push_back({"product and production date", 4, {"DATA_PRODUCAO", "DIAS_VALIDADE", "CODIGO_SIF"}, "QUANTIDADE",
                 noChange, product, {"CODIGO_PRODUTO", "DATA_PRODUCAO"},
                 {"9|" + d(-6), "9|" + d(-3), "10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(-5),
                  "10|" + d(0), "30|" + d(-2), "40|" + d(-1)},
                 {"10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(-5), "10|" + d(0), "30|" + d(-2),
                  "40|" + d(-1), "9|" + d(-6), "9|" + d(-3)}});
    // Item 7: the code ordering takes the digits of the code as text, so "9" comes last.
    c.push_back({"product, production date and expiry", 7, {"DATA_PRODUCAO", "DATA_VALIDADE"}, "QUANTIDADE", noChange,
                 {r(d(-6) + "|" + d(24), 9, 1, 3.0, 1), r(d(-3) + "|" + d(27), 9, 2, 18.0, 2),
                  r(d(-400) + "|" + d(-370), 10, 1, 13.0, 2), r(d(-20) + "|" + d(10), 10, 1, 11.0, 2),
                  r(d(-5) + "|" + d(25), 10, 1, 10.0, 2), r(d(-5) + "|" + d(35), 10, 1, 12.0, 3),
                  r(d(0) + "|" + d(30), 10, 1, 4.0, 1), r(d(-2) + "|" + d(28), 30, 3, 305.0, 3),
                  r(d(-1) + "|" + d(29), 40, 1, 5.0, 10)},
                 {"CODIGO_PRODUTO", "DATA_VALIDADE"},
                 {"10|" + d(-370), "10|" + d(10), "10|" + d(25), "10|" + d(35), "10|" + d(30), "30|" + d(28),
                  "40|" + d(29), "9|" + d(24), "9|" + d(27)},
                 {"10|" + d(-370), "10|" + d(10), "10|" + d(25), "10|" + d(35), "10|" + d(30), "30|" + d(28),
                  "40|" + d(29), "9|" + d(24), "9|" + d(27)}});
    // Item 8: E4 (SIF 5678) and E5 (SIF 1234) part.
    c.push_back({"product, production date and SIF", 8, {"DATA_PRODUCAO", "CODIGO_SIF"}, "QUANTIDADE", noChange,
                 {r(d(-6) + "|1234", 9, 1, 3.0, 1), r(d(-3) + "|1234", 9, 1, 9.5, 1), r(d(-3) + "|5678", 9, 1, 8.5, 1),
                  r(d(-400) + "|1234", 10, 1, 13.0, 2), r(d(-20) + "|1234", 10, 1, 11.0, 2),
                  r(d(-5) + "|1234", 10, 1, 10.0, 2), r(d(-5) + "|1234", 10, 1, 12.0, 3), r(d(0) + "|1234", 10, 1, 4.0, 1),
                  r(d(-2) + "|1234", 30, 3, 305.0, 3), r(d(-1) + "|1234", 40, 1, 5.0, 10)},
                 {"CODIGO_PRODUTO", "DATA_PRODUCAO", "CODIGO_SIF"},
                 {"9|" + d(-6) + "|1234", "9|" + d(-3) + "|1234", "9|" + d(-3) + "|5678", "10|" + d(-400) + "|1234",
                  "10|" + d(-20) + "|1234", "10|" + d(-5) + "|1234", "10|" + d(-5) + "|1234", "10|" + d(0) + "|1234",
                  "30|" + d(-2) + "|1234", "40|" + d(-1) + "|1234"},
                 {}});
    // Item 5: kind G by whole days (G5 counts); the empty chamber is " Sem Câmara" and sorts last.
    c.push_back({"chamber", 5, {"CODIGO_CAMARA", "DESCRICAO_CAMARA"}, "QUANTIDADE", noChange,
                 {r("11|1 CAMARA UM", 9, 1, 8.5, 1), r("11|1 CAMARA UM", 10, 2, 23.0, 4),
                  r("11|1 CAMARA UM", 30, 3, 285.0, 3), r("11|1 CAMARA UM", 40, 1, 5.0, 10),
                  r("12|2 CAMARA DOIS", 10, 1, 11.0, 2), r(QString::fromUtf8("| Sem Câmara"), 9, 2, 12.5, 2),
                  r(QString::fromUtf8("| Sem Câmara"), 10, 2, 16.0, 4), r(QString::fromUtf8("| Sem Câmara"), 30, 1, 110.0, 1),
                  r(QString::fromUtf8("| Sem Câmara"), 50, 1, 7.0, 4)},
                 {"CODIGO_CAMARA", "CODIGO_PRODUTO"},
                 {"11|9", "11|10", "11|30", "11|40", "12|10", "|9", "|10", "|30", "|50"},
                 {"12|10", "11|10", "11|30", "11|40", "11|9", "|10", "|30", "|9", "|50"}});
    // Item 6: the code of the planning item, shown through the company's format "##-##".
    c.push_back({"traceability", 6, {"CODIGO_LINHA", "RASTREABILIDADE", "RASTREABILIDADE_ORIGINAL"}, "QTD_PC", noChange,
                 {r("100|AB-12|AB12", 10, 2, 23.0, 4), r("100|-|", 10, 3, 27.0, 6), r("100|CD-34|CD34", 9, 1, 8.5, 1),
                  r("100|-|", 9, 3, 18.5, 3), r("100|-|", 30, 3, 305.0, 3), r("200|-|", 40, 1, 5.0, 10)},
                 {"CODIGO_PRODUTO", "RASTREABILIDADE"},
                 {"9|CD-34", "9|-", "10|AB-12", "10|-", "30|-", "40|-"},
                 {}});
    c.push_back({"family and group", 9, {"CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME_GRUPO"}, "QUANTIDADE", noChange,
                 {r("1|1|TRASEIRO", 10, 5, 50.0, 10), r("1|1|TRASEIRO", 30, 4, 395.0, 4), r("1|1|TRASEIRO", 50, 1, 7.0, 4),
                  r("1|2|DIANTEIRO", 9, 3, 21.0, 3), r("1|2|DIANTEIRO", 40, 1, 5.0, 10)},
                 {"CODIGO_GRUPO", "CODIGO_PRODUTO"},
                 {"1|10", "1|30", "1|50", "2|9", "2|40"},
                 {"2|40", "2|9", "1|10", "1|30", "1|50"}});
    // Item 10: SEBO has no conservation type and is left out.
    c.push_back({"conservation type", 10, {"ID_TIPO_CONSERVACAO", "DESC_TIPO_CONSERVACAO"}, "QUANTIDADE", noChange,
                 {r("1|RESFRIADO", 10, 5, 50.0, 10), r("1|RESFRIADO", 30, 3, 305.0, 3), r("2|CONGELADO", 9, 3, 21.0, 3),
                  r("2|CONGELADO", 40, 1, 5.0, 10)},
                 {"ID_TIPO_CONSERVACAO", "CODIGO_PRODUTO"},
                 {"1|10", "1|30", "2|9", "2|40"},
                 {"2|40", "2|9", "1|10", "1|30"}});
    // Item 11: E13 was quartered in two bands and counts once per band; kind G takes no DISTINCT here,
    // so both rows of G1 count.
    c.push_back({"slaughter classification", 11, {"CODIGO_LINHA", "DESCRICAO_LINHA"}, "QUANTIDADE",
                 [](FilterPanelState &s) { s.chkDesossa = s.chkMiudos = s.chkSubProduto = false; },
                 {r("1|1 LINHA A", 30, 3, 295.0, 3), r("2|2 LINHA B", 30, 1, 95.0, 1),
                  r(QString::fromUtf8("|Não Identificada"), 30, 1, 110.0, 1)},
                 {"CODIGO_LINHA"},
                 {"1", "2", ""},
                 {}});
    c.push_back({"nomenclature and line", 12, {"CODIGO_NOMENCLATURA", "NOMENCLATURA", "CODIGO_LINHA"}, "QUANTIDADE",
                 noChange,
                 {r(QString::fromUtf8("0|Não Identificada|100"), 10, 5, 50.0, 10),
                  r(QString::fromUtf8("0|Não Identificada|100"), 9, 3, 21.0, 3),
                  r(QString::fromUtf8("0|Não Identificada|100"), 30, 2, 200.0, 2),
                  r(QString::fromUtf8("0|Não Identificada|200"), 40, 1, 5.0, 10), r("5|DIANTEIRO|100", 30, 2, 195.0, 2),
                  r("6|TRASEIRO|100", 30, 1, 95.0, 1)},
                 {"CODIGO_NOMENCLATURA", "CODIGO_LINHA", "CODIGO_PRODUTO"},
                 {"0|100|9", "0|100|10", "0|100|30", "0|200|40", "5|100|30", "6|100|30"},
                 {"5|100|30", "0|200|40", "0|100|10", "0|100|30", "0|100|9", "6|100|30"}});
    c.push_back({"separation lot", 13, {"ETIQUETA_LOTE", "DATA_PRODUCAO"}, "QUANTIDADE", noChange,
                 {r("10-003|" + d(-5), 10, 1, 10.0, 2), r("9-003|" + d(-3), 9, 1, 8.5, 1)},
                 {"ETIQUETA_LOTE"},
                 {"10-003", "9-003"},
                 {"10-003", "9-003"}});
    // Item 14, summary form: kind E only, one row per chamber and product, boxes outside any chamber first.
    c.push_back({"chamber and address", 14, {"CODIGO_CAMARA"}, "QUANTIDADE", noChange,
                 {r("", 9, 2, 12.5, 2), r("", 10, 2, 16.0, 4), r("", 50, 1, 7.0, 4), r("11", 9, 1, 8.5, 1),
                  r("11", 10, 2, 23.0, 4), r("11", 30, 1, 95.0, 1), r("11", 40, 1, 5.0, 10), r("12", 10, 1, 11.0, 2)},
                 {"CODIGO_CAMARA", "CODIGO_PRODUTO"},
                 {"|9", "|10", "|50", "11|9", "11|10", "11|30", "11|40", "12|10"},
                 {"|10", "|9", "|50", "12|10", "11|10", "11|30", "11|40", "11|9"}});
    c.push_back({"warehouse", 15, {"CODIGO_ALMOXARIFADO", "DESCRICAO_ALMOXARIFADO"}, "QUANTIDADE", noChange,
                 {r("10|10 CENTRAL", 9, 2, 18.0, 2), r("10|10 CENTRAL", 10, 5, 50.0, 10),
                  r("10|10 CENTRAL", 30, 3, 305.0, 3), r("10|10 CENTRAL", 50, 1, 7.0, 4), r("20|20 NORTE", 40, 1, 5.0, 10),
                  r("30|30 ANEXO", 9, 1, 3.0, 1)},
                 {"CODIGO_ALMOXARIFADO", "CODIGO_PRODUTO"},
                 {"10|9", "10|10", "10|30", "10|50", "20|40", "30|9"},
                 {"30|9", "10|10", "10|30", "10|9", "10|50", "20|40"}});
    return c;
}

std::vector<Row> sorted(std::vector<Row> rows)
{
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return std::tie(a.key, a.product, a.boxes, a.weight) < std::tie(b.key, b.product, b.boxes, b.weight);
    });
    return rows;
}

using Groupings = OnEachBackend<GroupingCase>;

TEST_P(Groupings, RowsAndBothOrderings)
{
    const GroupingCase &c = param();
    StockFixture f(backend());
    c.set(f.panel);
    db::Query &q = *f.queries.query(grouping(c.item).summaryQuery);
    for (int ordering : {0, 1}) {
        f.panel.rgOrdenacao = ordering;
        const std::vector<Row> rows = openGrouping(f, c.item, c.keyColumns, c.pieces);
        EXPECT_EQ(sorted(rows), sorted(c.rows)) << "ordering " << ordering;
        const QStringList &order = ordering == 0 ? c.codeOrder : c.descriptionOrder;
        if (!order.isEmpty()) {
            EXPECT_EQ(projected(q, c.orderColumns), order) << "ordering " << ordering;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGrouping, Groupings, onBothBackends(cases()),
                         withBackendName([](const auto &info) {
    std::string n;
    for (const char *p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}));

// ------------------------------------------------------------------------------ company caption

using CompanyCaption = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, CompanyCaption, bothBackends(), backendTestName);

TEST_P(CompanyCaption, NoCompanyCompanyOneAndACodeAboveNinetyNine)
{
    const struct {
        const char *company;
        QString caption;
    } table[] = {{"0", QStringLiteral("(0) - Todas ")},
                 {"1", QStringLiteral("( 01) - FRIGORIFICO ALFA LTDA")},
                 // printed in full, with the sign's blank the shorter codes keep
                 {"150", QStringLiteral("( 150) - GAMA CARNES")}};
    StockFixture f(backend());
    for (const auto &t : table) {
        f.panel.edt_empresa = t.company;
        openGrouping(f, 0, {});
        f.queries.Q_Linha.first();
        ASSERT_FALSE(f.queries.Q_Linha.eof()) << t.company;
        for (f.queries.Q_Linha.first(); !f.queries.Q_Linha.eof(); f.queries.Q_Linha.next())
            EXPECT_EQ(f.queries.Q_Linha.fieldByName("P_EMPRESA").asString(), t.caption) << t.company;
    }
}

// ------------------------------------------------------------------------------ one row per production day

using ProductionDay = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, ProductionDay, bothBackends(), backendTestName);

// Two boxes of ALCATRA made on T-7, one in the morning and one at night, both packed that day and
// with one expiry: every grouping keyed on the production date prints the day once, with both
// boxes, and the row's box list holds both.
TEST_P(ProductionDay, BoxesMadeAtTwoHoursOfOneDayShareOneRowAndItsList)
{
    StockFixture f(backend());
    StockUnit morning{101, 'E', 1, {}, {}, -7 + 0.30, 20.0, 2};
    morning.labelled = -7 + 0.35;
    morning.expiry = 23;
    StockUnit night{102, 'E', 1, {}, {}, -7 + 0.90, 21.5, 3};
    night.labelled = -7 + 0.95;
    night.expiry = 23;
    f.insert(morning, StockFixture::product(1));
    f.insert(night, StockFixture::product(1));

    const QDate day = StockFixture::day(-7);
    for (int item : {2, 3, 4, 7, 8}) {
        SCOPED_TRACE(item);
        openGrouping(f, item, {});
        const GroupingEntry &entry = grouping(item);
        db::Query &summary = *f.queries.query(entry.summaryQuery);
        db::Query &list = *f.queries.query(entry.boxList);
        int rows = 0;
        for (summary.first(); !summary.eof(); summary.next()) {
            if (summary.fieldByName("CODIGO_PRODUTO").asInteger() != 10 ||
                summary.fieldByName("DATA_PRODUCAO").asDateTime().date() != day)
                continue;
            ++rows;
            EXPECT_EQ(summary.fieldByName("DATA_PRODUCAO").asDateTime().time(), QTime(0, 0));
            EXPECT_EQ(summary.fieldByName("CAIXAS").asInteger(), 2);
            EXPECT_DOUBLE_EQ(summary.fieldByName("PESO").asFloat(), 41.5);
            list.close();
            list.open();
            EXPECT_EQ(boxNumbers(list), (std::vector<qint64>{101, 102}));
            list.close();
        }
        EXPECT_EQ(rows, 1);
    }
}

// ------------------------------------------------------------------------------ base date, E and G

using BaseDate = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, BaseDate, bothBackends(), backendTestName);

// At B = T - 0.5: E9 (kind E) left exactly at B and is out everywhere; G6 (kind G, not released for
// exit) left exactly at B and counts where the kind G branch compares "at or after" (the line
// grouping) but not where it compares "after" (the slaughter classification, which also keeps
// only rows not released for exit, so G3 is out there whatever its exit).
TEST_P(BaseDate, ExitsAtTheBaseInstantByKind)
{
    StockFixture f(backend());
    f.panel.vUtilizaFiltroDataBase = 1;
    f.panel.edtDataBase = StockFixture::baseInstant();
    f.panel.chkDesossa = f.panel.chkMiudos = f.panel.chkSubProduto = false;

    // Line grouping, Tendal only: E13, G1 (once), G2, G3, G4, G6.
    const auto line = openGrouping(f, 0, {"CODIGO_LINHA"});
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0], r("100", 30, 6, 695.0, 6));

    // Slaughter classification: E13 in both bands, G1's two rows, G2, G4.
    qint64 boxes = 0;
    double weight = 0;
    for (const Row &row : openGrouping(f, 11, {"CODIGO_LINHA"})) {
        boxes += row.boxes;
        weight += row.weight;
    }
    EXPECT_EQ(boxes, 6);
    EXPECT_DOUBLE_EQ(weight, 630.0);
}

// ------------------------------------------------------------------------------ chamber-and-address totals

using ChamberAndAddress = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, ChamberAndAddress, bothBackends(), backendTestName);

TEST_P(ChamberAndAddress, TotalsRepeatedOnEveryRow)
{
    StockFixture f(backend());
    openGrouping(f, 14, {});
    db::Query &q = f.queries.Q_CamaraEndereco;
    int rows = 0;
    for (q.first(); !q.eof(); q.next(), ++rows) {
        const QString chamber = q.fieldByName("CODIGO_CAMARA").asString();
        const double boxes = chamber == "11" ? 5 : chamber == "12" ? 1 : 5;
        const double weight = chamber == "11" ? 131.5 : chamber == "12" ? 11.0 : 35.5;
        const double pieces = chamber == "11" ? 16 : chamber == "12" ? 2 : 10;
        EXPECT_EQ(q.fieldByName("TOTAL_CAIXA_CAMARA").asFloat(), boxes) << chamber.toStdString();
        EXPECT_NEAR(q.fieldByName("TOTAL_PESO_CAMARA").asFloat(), weight, 1e-9);
        EXPECT_NEAR(q.fieldByName("TOTAL_QUANTIDADE_CAMARA").asFloat(), pieces, 1e-9);
        EXPECT_NEAR(q.fieldByName("TOTAL_MEDIA_CAMARA").asFloat(), weight / boxes, 1e-9);
        // In the summary form there is no address: the address totals are the chamber's.
        EXPECT_EQ(q.fieldByName("TOTAL_CAIXA_ENDERECO").asFloat(), boxes);
        EXPECT_EQ(q.fieldByName("TOTAL_GERAL_CAIXA").asFloat(), 11);
        EXPECT_NEAR(q.fieldByName("TOTAL_GERAL_PESO").asFloat(), 178.0, 1e-9);
        EXPECT_NEAR(q.fieldByName("TOTAL_GERAL_QUANTIDADE").asFloat(), 28, 1e-9);
    }
    EXPECT_EQ(rows, 8);
}

// ------------------------------------------------------------------------------ reopening

using Reopening = EachBackend;
INSTANTIATE_TEST_SUITE_P(Backends, Reopening, bothBackends(), backendTestName);

TEST_P(Reopening, EachOpenHasItsOwnClauseSet)
{
    StockFixture f(backend());
    const struct {
        const char *contract;
        const char *chamber;
        qint64 boxes;
    } opens[] = {
        {"7", "0", 3}, {"0", "0", 14}, {"0", "-1", 6},
        {"-1", "11", 4},  // without contract, in chamber 11: E6, E13, G1, G5
        {"0", "0", 14}};
    for (const auto &o : opens) {
        f.panel.edContrato = o.contract;
        f.panel.edCamara = o.chamber;
        qint64 boxes = 0;
        for (const Row &row : openGrouping(f, 5, {"CODIGO_CAMARA"}))
            boxes += row.boxes;
        EXPECT_EQ(boxes, o.boxes) << "contract " << o.contract << ", chamber " << o.chamber;
        // Switched-off clauses stay in the text as comments; only one ordering may be switched on.
        EXPECT_EQ(f.queries.Q_Camara.sqlText().count("(I)*/ ORDER BY"), 1);
    }
}

}  // namespace
