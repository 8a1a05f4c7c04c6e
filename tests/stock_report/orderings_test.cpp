// Code and description orderings where the two must differ. The hand-built stock gains two units of
// a product whose code and description sort differently from the others in every ordering below:
// ACEM, code 20 (between 10 and 30 as numbers, before 30 and after 10 as text too, but first of all
// by description): box 15 (kind E, T-3) and carcass row 9007 (kind G, T-2, slaughter line B).
// Every order below is worked out from the fixture's table; rows whose sort keys tie under an
// ordering are only compared on the columns that ordering decides.

#include "stock_fixture.h"

#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace est03;
using namespace est03::test;

namespace {

QString d(int days)
{
    return StockFixture::day(days).toString(QStringLiteral("dd/MM/yyyy"));
}

const StockProduct kAcem{1006, 20, "ACEM", 1, "CSO", 501, 1};

void addAcem(StockFixture &f)
{
    f.insert({15, 'E', 6, 1, std::nullopt, -3, 6.0, 1}, kAcem);
    StockUnit carcass{9007, 'G', 6, std::nullopt, std::nullopt, -2, 105.0, 1};
    carcass.nomenclature = 2;  // TRASEIRO, slaughter line B
    f.insert(carcass, kAcem);
}

struct OrderCase {
    const char *name;
    int item;
    QStringList codeColumns;
    QStringList codeOrder;
    QStringList descriptionColumns;
    QStringList descriptionOrder;
};

void PrintTo(const OrderCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<OrderCase> cases()
{
    return {
        // Item 4: numeric code, production date, SIF / description, production date, SIF. ALCATRA's
        // two rows of T-5 differ in their days to expiry only.
        {"product and production date", 4, {"CODIGO_PRODUTO", "DATA_PRODUCAO"},
         {"9|" + d(-6), "9|" + d(-3), "10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(-5), "10|" + d(0),
          "20|" + d(-3), "20|" + d(-2), "30|" + d(-2), "40|" + d(-1)},
         {"CODIGO_PRODUTO", "DATA_PRODUCAO"},
         {"20|" + d(-3), "20|" + d(-2), "10|" + d(-400), "10|" + d(-20), "10|" + d(-5), "10|" + d(-5), "10|" + d(0),
          "30|" + d(-2), "40|" + d(-1), "9|" + d(-6), "9|" + d(-3)}},
        // Item 7: the digits of the code as text ("9" last), production date, expiry / description,
        // production date, expiry.
        {"product, production date and expiry", 7, {"CODIGO_PRODUTO", "DATA_PRODUCAO", "DATA_VALIDADE"},
         {"10|" + d(-400) + "|" + d(-370), "10|" + d(-20) + "|" + d(10), "10|" + d(-5) + "|" + d(25),
          "10|" + d(-5) + "|" + d(35), "10|" + d(0) + "|" + d(30), "20|" + d(-3) + "|" + d(27),
          "20|" + d(-2) + "|" + d(28), "30|" + d(-2) + "|" + d(28), "40|" + d(-1) + "|" + d(29),
          "9|" + d(-6) + "|" + d(24), "9|" + d(-3) + "|" + d(27)},
         {"CODIGO_PRODUTO", "DATA_PRODUCAO", "DATA_VALIDADE"},
         {"20|" + d(-3) + "|" + d(27), "20|" + d(-2) + "|" + d(28), "10|" + d(-400) + "|" + d(-370),
          "10|" + d(-20) + "|" + d(10), "10|" + d(-5) + "|" + d(25), "10|" + d(-5) + "|" + d(35),
          "10|" + d(0) + "|" + d(30), "30|" + d(-2) + "|" + d(28), "40|" + d(-1) + "|" + d(29),
          "9|" + d(-6) + "|" + d(24), "9|" + d(-3) + "|" + d(27)}},
        // Item 8: as item 4, SIF last; PICANHA's T-3 boxes part by SIF.
        {"product, production date and SIF", 8, {"CODIGO_PRODUTO", "DATA_PRODUCAO", "CODIGO_SIF"},
         {"9|" + d(-6) + "|1234", "9|" + d(-3) + "|1234", "9|" + d(-3) + "|5678", "10|" + d(-400) + "|1234",
          "10|" + d(-20) + "|1234", "10|" + d(-5) + "|1234", "10|" + d(-5) + "|1234", "10|" + d(0) + "|1234",
          "20|" + d(-3) + "|1234", "20|" + d(-2) + "|1234", "30|" + d(-2) + "|1234", "40|" + d(-1) + "|1234"},
         {"CODIGO_PRODUTO", "DATA_PRODUCAO", "CODIGO_SIF"},
         {"20|" + d(-3) + "|1234", "20|" + d(-2) + "|1234", "10|" + d(-400) + "|1234", "10|" + d(-20) + "|1234",
          "10|" + d(-5) + "|1234", "10|" + d(-5) + "|1234", "10|" + d(0) + "|1234", "30|" + d(-2) + "|1234",
          "40|" + d(-1) + "|1234", "9|" + d(-6) + "|1234", "9|" + d(-3) + "|1234", "9|" + d(-3) + "|5678"}},
        // Item 6: line code, numeric code, formatted traceability code (an empty one last) / line
        // description ("100 BOVINOS" before "200 AVULSOS"), product description; the traceability
        // code breaks no tie there.
        {"traceability", 6, {"CODIGO_PRODUTO", "RASTREABILIDADE"},
         {"9|CD-34", "9|-", "10|AB-12", "10|-", "20|-", "30|-", "40|-"},
         {"CODIGO_PRODUTO"},
         {"20", "10", "10", "30", "9", "9", "40"}},
        // Item 11: slaughter-line code (unidentified last), numeric code / product description alone,
        // so ACEM of line B comes before the CARCACA rows of lines A, B and none, whose order is free.
        {"slaughter classification", 11, {"CODIGO_LINHA", "CODIGO_PRODUTO"},
         {"1|30", "2|20", "2|30", "|30"},
         {"CODIGO_PRODUTO"},
         {"20", "30", "30", "30"}},
    };
}

using Orderings = OnEachBackend<OrderCase>;

TEST_P(Orderings, CodeAndDescriptionOrdersDiffer)
{
    const OrderCase &c = param();
    ASSERT_NE(c.codeOrder, c.descriptionOrder);
    StockFixture f(backend());
    addAcem(f);
    db::Query &q = *f.queries.query(grouping(c.item).summaryQuery);
    for (int ordering : {0, 1}) {
        f.panel.rgOrdenacao = ordering;
        openGrouping(f, c.item, {}, c.item == 6 ? "QTD_PC" : "QUANTIDADE");
        if (ordering == 0) {
            EXPECT_EQ(projected(q, c.codeColumns), c.codeOrder) << "code order";
        } else {
            EXPECT_EQ(projected(q, c.descriptionColumns), c.descriptionOrder) << "description order";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WhereTheyDiffer, Orderings, onBothBackends(cases()),
                         withBackendName([](const auto &info) {
    std::string n;
    for (const char *p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}));

}  // namespace
