// The detailed report on the demo database: for every grouping with box lists, each summary row is
// followed by its box list (unaddressed boxes, "Agrupar Etiquetas Endereçadas" ticked) and its
// addressed twin, as the detail band opens them. A reader who adds up the lists of a row must get
// the row's figures: boxes and weight, unaddressed and addressed.
//
// The summary rows themselves are checked against a reference count written here straight on the
// host tables, from the rules of the summaries: current stock, every classification, the panel's
// default age window, the product of the row and the row's key.

#include "stock_fixture.h"

#include "host/demo_generator.h"
#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <functional>
#include <map>

using namespace est03;
using namespace est03::test;

namespace {

constexpr double kToday = 45366;  // 15/03/2024, the day the demo data is built around

// How a family of queries picks the boxes of one product.
struct Rules {
    bool warehouseOuter = false;  // boxes whose warehouse has no row count too
    bool distinctG = true;        // kind G rows of the unaddressed part (or the whole summary) collapse
    bool distinctTwinG = true;    // kind G rows of the addressed part collapse
    bool ageWindowG = false;      // kind G by the production date-time window (today's midnight is the end)
    bool tendalOnly = false;      // kind E only with classification "CCO"
    QString joins;                // further joins, on the host's table names
};

struct Tally {
    qint64 boxes = 0;
    double weight = 0;
};

struct Split {
    Tally unaddressed, addressed;
    qint64 boxes() const { return unaddressed.boxes + addressed.boxes; }
    double weight() const { return unaddressed.weight + addressed.weight; }
};

Tally referenceTally(sqlite3 *db, const Rules &r, bool addressed, qint64 product, const QString &cond)
{
    const QString from =
        QStringLiteral("FROM KORVA__V_POSICAO_ETIQUETA V %1 KORVA_MAT__ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = "
                       "V.CODIGO_ALMOXARIFADO LEFT JOIN KORVA_MAT__CAMARA CA ON CA.ID_CAMARA = V.ID_CAMARA %2 ")
            .arg(r.warehouseOuter ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"), r.joins);
    const QString common = QStringLiteral(" AND V.CANCELADO = 0 AND V.EXPEDIDO = 0 AND V.SEQUENCIAL_PRODUTO = %1 AND V.ID_CAMARA IS %2 NULL AND (%3)")
                               .arg(product)
                               .arg(addressed ? QStringLiteral("NOT") : QString())
                               .arg(cond.isEmpty() ? QStringLiteral("1 = 1") : cond);
    const QString kindE = QStringLiteral("SELECT V.PESO, V.NUMERO_CAIXA, V.DATA_PRODUCAO ") + from +
                          QStringLiteral("WHERE V.TIPO = 'E' AND V.TIPO_CLASSIFICACAO IN (%1)")
                              .arg(r.tendalOnly ? QStringLiteral("'CCO'") : QStringLiteral("'CCO','CSO','MIU','SUB'")) +
                          common;
    const bool distinct = addressed ? r.distinctTwinG : r.distinctG;
    const QString kindG = QStringLiteral("SELECT %1 V.PESO, V.NUMERO_CAIXA, V.DATA_PRODUCAO ").arg(distinct ? "DISTINCT" : "") +
                          from + QStringLiteral("WHERE V.TIPO = 'G' AND V.LIBERADO_ENTRADA = 1 AND V.LIBERADO_SAIDA = 0") +
                          (r.ageWindowG ? QStringLiteral(" AND V.DATA_PRODUCAO <= %1").arg(kToday, 0, 'f', 1) : QString()) +
                          common;
    const QByteArray sql =
        (QStringLiteral("SELECT COUNT(*), TOTAL(PESO) FROM (") + kindE + QStringLiteral(" UNION ALL ") + kindG + ")").toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << sql.constData();
        return {};
    }
    Tally p;
    if (sqlite3_step(st) == SQLITE_ROW) {
        p.boxes = sqlite3_column_int64(st, 0);
        p.weight = sqlite3_column_double(st, 1);
    }
    sqlite3_finalize(st);
    return p;
}

Split reference(sqlite3 *db, const Rules &r, qint64 product, const QString &cond)
{
    return {referenceTally(db, r, false, product, cond), referenceTally(db, r, true, product, cond)};
}

// A value of the summary row written into the reference's SQL.
QString literal(db::Field &f)
{
    switch (f.type()) {
    case db::FieldType::Null:
        return QStringLiteral("NULL");
    case db::FieldType::DateTime:
        return QString::number(db::toDays(f.asDateTime()), 'g', 17);
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return QString::number(f.asFloat(), 'g', 17);
    default:
        return QStringLiteral("'%1'").arg(f.asString().replace(QLatin1Char('\''), QStringLiteral("''")));
    }
}

QString equalTo(const char *column, db::Query &row, const char *field)
{
    db::Field &f = row.fieldByName(QLatin1String(field));
    if (f.isNull())
        return QStringLiteral("%1 IS NULL").arg(QLatin1String(column));
    if (f.type() == db::FieldType::DateTime)  // the row's date-time, to the millisecond it carries
        return QStringLiteral("ABS(%1 - %2) < 1e-7").arg(QLatin1String(column), literal(f));
    return QStringLiteral("%1 = %2").arg(QLatin1String(column), literal(f));
}

// The row's production day: rows keyed on the production date stand for every box of that day.
QString sameDay(const char *column, db::Query &row, const char *field)
{
    db::Field &f = row.fieldByName(QLatin1String(field));
    if (f.isNull())
        return QStringLiteral("%1 IS NULL").arg(QLatin1String(column));
    const QString day = literal(f);
    return QStringLiteral("(%1 >= %2 AND %1 < %2 + 1)").arg(QLatin1String(column), day);
}

QString allOf(const QStringList &conditions)
{
    return conditions.join(QStringLiteral(" AND "));
}

// What the summary row is compared with.
enum class Relation {
    Row,       // the row alone: its key is among the columns the list takes from the row
    RowsOf,    // the rows sharing the case's `sharedFields` (the list binds only those of the key)
    Nothing,   // the row's key is not written here (it takes the slaughter tables); its lists still apply
};

struct RowCheck {
    QString cond;
    Relation relation = Relation::Row;
};

struct DetailCase {
    const char *name;
    int item;
    Rules summary;  // the summary query, where the relation compares it with the reference
    std::function<RowCheck(db::Query &row)> check;
    bool splitColumns = true;  // the summary has the unaddressed/addressed aggregates
    QStringList sharedFields;  // for Relation::RowsOf
};

void PrintTo(const DetailCase &c, std::ostream *out) { *out << c.name << " (grouping " << c.item << ')'; }

const QString kTraceabilityByItem =
    QStringLiteral("LEFT JOIN KORVA_PCP__ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP");
const QString kSeparationChain = QStringLiteral(
    "JOIN KORVA_PCP__PRODUCAO_AUTOMATICA PA ON PA.ID_LOTE_ENTRADA = V.ID "
    "JOIN KORVA_PCP__PRE_ETIQUETA T ON T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA AND T.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO "
    "JOIN KORVA_PCP__LOTE_SEPARACAO S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO "
    "JOIN KORVA_PCP__ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = S.ID_TABELA_PCP AND IT.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO "
    "JOIN KORVA_VEN__ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA "
    "JOIN KORVA_PEC__DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE");

Rules rules(std::function<void(Rules &)> set = {})
{
    Rules r;
    if (set)
        set(r);
    return r;
}

std::vector<DetailCase> detailCases()
{
    const Rules wholeDays = rules();
    const Rules window = rules([](Rules &r) { r.ageWindowG = true; });
    const QStringList productAndDay = {"SEQUENCIAL_PRODUTO", "DATA_PRODUCAO"};
    return {
        {"line", 0, window, [](db::Query &row) { return RowCheck{equalTo("V.SEQUENCIAL_LINHA", row, "SEQUENCIAL_LINHA")}; }},
        // Boxes without a contract: the row's contract is empty and its lists keep only such boxes.
        {"contract", 1, rules([](Rules &r) { r.warehouseOuter = true; }),
         [](db::Query &row) { return RowCheck{equalTo("V.ID_ORDEM_VENDA", row, "ID_ORDEM_VENDA")}; }},
        {"production date", 2, window,
         [](db::Query &row) {
             return RowCheck{allOf({sameDay("V.DATA_PRODUCAO", row, "DATA_PRODUCAO"),
                                    equalTo("V.SEQUENCIAL_LINHA", row, "SEQUENCIAL_LINHA")})};
         }},
        // Rows that differ only in the packing day together hold the product's boxes of that day.
        {"packing and production date", 3, window,
         [](db::Query &row) { return RowCheck{sameDay("V.DATA_PRODUCAO", row, "DATA_PRODUCAO"), Relation::RowsOf}; },
         true, productAndDay},
        {"product and production date", 4, window,
         [](db::Query &row) { return RowCheck{sameDay("V.DATA_PRODUCAO", row, "DATA_PRODUCAO"), Relation::RowsOf}; },
         false, productAndDay},
        {"chamber", 5, wholeDays,
         [](db::Query &row) {
             if (row.fieldByName("ID_CAMARA").isNull())
                 return RowCheck{QStringLiteral("V.ID_CAMARA IS NULL")};
             return RowCheck{equalTo("CA.CODIGO_CAMARA", row, "CODIGO_CAMARA")};
         }},
        // The code comes from the box's planning item; boxes without one count under "-", and boxes
        // whose warehouse has no row count too.
        {"traceability", 6,
         rules([](Rules &r) {
             r.ageWindowG = true;
             r.warehouseOuter = true;
             r.joins = kTraceabilityByItem;
         }),
         [](db::Query &row) {
             const QString line = equalTo("V.SEQUENCIAL_LINHA", row, "SEQUENCIAL_LINHA");
             return RowCheck{allOf({line, equalTo("I.RASTREABILIDADE", row, "RASTREABILIDADE_ORIGINAL")})};
         }},
        {"product, production date and expiry", 7, window,
         [](db::Query &row) { return RowCheck{sameDay("V.DATA_PRODUCAO", row, "DATA_PRODUCAO"), Relation::RowsOf}; },
         false, productAndDay},
        {"product, production date and SIF", 8, window,
         [](db::Query &row) {
             return RowCheck{allOf({sameDay("V.DATA_PRODUCAO", row, "DATA_PRODUCAO"),
                                    equalTo("V.CODIGO_SIF", row, "CODIGO_SIF")}),
                             Relation::RowsOf};
         },
         false, productAndDay + QStringList{"CODIGO_SIF"}},
        // Family and group follow from the product's material: the row holds all its boxes.
        {"family and group", 9, wholeDays, [](db::Query &) { return RowCheck{}; }},
        {"conservation type", 10, window, [](db::Query &) { return RowCheck{}; }},
        // A box quartered in two bands counts once per band, under each band's slaughter line.
        {"slaughter classification", 11, {}, [](db::Query &) { return RowCheck{QString(), Relation::Nothing}; }},
        {"nomenclature and line", 12, {}, [](db::Query &) { return RowCheck{QString(), Relation::Nothing}; }},
        // Rows that differ only in the lot label together hold the product's boxes of that day that
        // have a lot.
        {"separation lot", 13, rules([](Rules &r) {
             r.ageWindowG = true;
             r.joins = kSeparationChain;
         }),
         [](db::Query &row) { return RowCheck{sameDay("V.DATA_PRODUCAO", row, "DATA_PRODUCAO"), Relation::RowsOf}; },
         false, productAndDay},
        {"warehouse", 15, window,
         [](db::Query &row) { return RowCheck{equalTo("V.CODIGO_ALMOXARIFADO", row, "CODIGO_ALMOXARIFADO")}; }},
    };
}

class DemoStock {
public:
    DemoStock()
    {
        host::DemoOptions options;
        options.boxes = 1500;
        options.seed = 3;
        options.today = kToday;
        host::generateDemoData(host.db, options);
        // A carcass hung today in the afternoon, in a chamber, its row repeated as carcass rows
        // can be: whole days call it 0 days old, the date-time window ending at today's midnight
        // leaves it out, and a list that does not collapse repeated rows shows it twice. (Half a
        // kilo heavier than the carcass it is copied from: a summary's kind G rows collapse when all
        // their selected values are equal.)
        host.exec("CREATE TEMP TABLE HUNG_TODAY AS SELECT * FROM KORVA__POSICAO_ETIQUETA WHERE rowid = ("
                  " SELECT MIN(rowid) FROM KORVA__POSICAO_ETIQUETA WHERE TIPO = 'G' AND CANCELADO = 0 AND EXPEDIDO = 0"
                  " AND LIBERADO_ENTRADA = 1 AND LIBERADO_SAIDA = 0 AND SEQUENCIAL_LINHA IS NOT NULL"
                  " AND ID_CAMARA IS NOT NULL);"
                  "UPDATE HUNG_TODAY SET ID_POSICAO = NULL, ID = 5999999, NUMERO_CAIXA = 5999999, DATA_PRODUCAO = " +
                  std::to_string(kToday) + " + 0.6, DATA_ETIQUETA = " + std::to_string(kToday) +
                  " + 0.2, PESO = PESO + 0.5;"
                  "INSERT INTO KORVA__POSICAO_ETIQUETA SELECT * FROM HUNG_TODAY;"
                  "INSERT INTO KORVA__POSICAO_ETIQUETA SELECT * FROM HUNG_TODAY; DROP TABLE HUNG_TODAY;");
        // A second carcass just like an older one in a chamber (same product, chamber, weight,
        // pieces and day), under its own unit and box number: two carcasses, never one.
        host.exec("CREATE TEMP TABLE TWIN AS SELECT * FROM KORVA__POSICAO_ETIQUETA WHERE rowid = ("
                  " SELECT MIN(rowid) FROM KORVA__POSICAO_ETIQUETA WHERE TIPO = 'G' AND CANCELADO = 0 AND EXPEDIDO = 0"
                  " AND LIBERADO_ENTRADA = 1 AND LIBERADO_SAIDA = 0 AND SEQUENCIAL_LINHA IS NOT NULL"
                  " AND ID_CAMARA IS NOT NULL AND DATA_PRODUCAO < " + std::to_string(kToday - 2) + ");"
                  "UPDATE TWIN SET ID_POSICAO = NULL, ID = 5999998, NUMERO_CAIXA = 5999998;"
                  "INSERT INTO KORVA__POSICAO_ETIQUETA SELECT * FROM TWIN; DROP TABLE TWIN;");
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->attach(host.db);
        // After the hand-over, which installs the connection's own clock.
        host.fixServerClock(db::fromDays(kToday + 10.0 / 24));
    }
    ~DemoStock()
    {
        for (const QString &name : stockQueryNames())
            queries.query(name)->close();
        database->detach();
    }

    HostDb host;
    std::unique_ptr<db::Database> database;
    FilterPanelState panel;
    StockQueries queries{[this] { return panel; }};
};

Split listed(db::Query &list)
{
    Split s;
    for (list.first(); !list.eof(); list.next()) {
        ++s.unaddressed.boxes;
        s.unaddressed.weight += list.fieldByName(QStringLiteral("PESO")).asFloat();
    }
    return s;
}

// What the detailed report prints under the summary's current row: its box list, opened for that row,
// and the addressed twin when the grouping has one.
Split listedForRow(db::Query &list, db::Query *twin)
{
    list.close();
    list.open();
    Split got = listed(list);
    list.close();
    if (twin) {
        twin->close();
        twin->open();
        got.addressed = listed(*twin).unaddressed;
        twin->close();
    }
    return got;
}

class DetailedPath : public ::testing::TestWithParam<DetailCase> {
protected:
    static void SetUpTestSuite()
    {
        ensureApplication();
        demo = new DemoStock;
    }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }
    static DemoStock *demo;
};

DemoStock *DetailedPath::demo = nullptr;

QString keyOf(db::Query &row, const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << literal(row.fieldByName(f));
    return parts.join(QLatin1Char('|'));
}

TEST_P(DetailedPath, EverySummaryRowListsTheBoxesItCounts)
{
    const DetailCase &c = GetParam();
    DemoStock &d = *demo;
    d.panel = FilterPanelState();
    d.panel.cmbQuebra = c.item;
    d.panel.rgTipoRelatorio = 0;
    d.panel.chkAgruparEnderecadas = true;
    const GroupingEntry &entry = grouping(c.item);
    db::Query &summary = *d.queries.query(entry.summaryQuery);
    db::Query &list = *d.queries.query(entry.boxList);
    db::Query *twin = entry.addressedBoxList.isEmpty() ? nullptr : d.queries.query(entry.addressedBoxList);
    summary.close();
    bindDriverParameters(summary, d.panel, entry);
    summary.open();

    // Totals of the rows that share the fields a list binds, for the rows it does not tell apart.
    std::map<QString, std::pair<qint64, double>> shared;
    for (summary.first(); !summary.eof() && !c.sharedFields.isEmpty(); summary.next()) {
        auto &t = shared[keyOf(summary, c.sharedFields)];
        t.first += summary.fieldByName("CAIXAS").asInteger();
        t.second += summary.fieldByName("PESO").asFloat();
    }

    int rows = 0;
    qint64 listedBoxes = 0;
    for (summary.first(); !summary.eof(); summary.next(), ++rows) {
        const qint64 product = summary.fieldByName("SEQUENCIAL_PRODUTO").asInteger();
        const RowCheck check = c.check(summary);
        const std::string where = "row " + std::to_string(rows) + ", product " + std::to_string(product) + ": " +
                                  check.cond.toStdString();

        // The row's lists hold exactly the boxes it counts.
        const Split got = listedForRow(list, twin);
        listedBoxes += got.boxes();
        EXPECT_EQ(got.boxes(), summary.fieldByName("CAIXAS").asInteger()) << "listed, " << where;
        EXPECT_NEAR(got.weight(), summary.fieldByName("PESO").asFloat(), 1e-6) << "listed, " << where;
        if (c.splitColumns && twin) {
            EXPECT_EQ(got.unaddressed.boxes, summary.fieldByName("CAIXAS_NAO_END").asInteger()) << "listed, " << where;
            EXPECT_NEAR(got.unaddressed.weight, summary.fieldByName("PESO_NAO_END").asFloat(), 1e-6) << "listed, " << where;
        }

        // What the summary row counts.
        const qint64 boxes = summary.fieldByName("CAIXAS").asInteger();
        const double weight = summary.fieldByName("PESO").asFloat();
        switch (check.relation) {
        case Relation::Row: {
            const Split counted = reference(d.host.db, c.summary, product, check.cond);
            EXPECT_EQ(boxes, counted.boxes()) << "summary, " << where;
            EXPECT_NEAR(weight, counted.weight(), 1e-6) << "summary, " << where;
            if (c.splitColumns) {
                EXPECT_EQ(summary.fieldByName("CAIXAS_NAO_END").asInteger(), counted.unaddressed.boxes) << where;
                EXPECT_NEAR(summary.fieldByName("PESO_NAO_END").asFloat(), counted.unaddressed.weight, 1e-6) << where;
                EXPECT_EQ(summary.fieldByName("CAIXAS_END").asInteger(), counted.addressed.boxes) << where;
            }
            break;
        }
        case Relation::RowsOf: {
            const auto &t = shared[keyOf(summary, c.sharedFields)];
            const Split counted = reference(d.host.db, c.summary, product, check.cond);
            EXPECT_EQ(t.first, counted.boxes()) << "summary rows, " << where;
            EXPECT_NEAR(t.second, counted.weight(), 1e-6) << "summary rows, " << where;
            break;
        }
        case Relation::Nothing:
            break;
        }
    }
    // The demo stock gives every grouping rows to list.
    EXPECT_GT(rows, 3);
    EXPECT_GT(listedBoxes, 0);
    summary.close();
}

// The lists agree with their rows whatever the panel holds: the same filters reach both.
TEST_F(DetailedPath, ListsMatchTheirRowsUnderPanelFilters)
{
    DemoStock &d = *demo;
    const struct {
        const char *name;
        std::function<void(FilterPanelState &)> set;
    } panels[] = {
        {"defaults", [](FilterPanelState &) {}},
        {"company 1, for sale only, blocked left out",
         [](FilterPanelState &s) {
             s.edt_empresa = "1";
             s.chkListarSomenteCaixasDisponivel = true;
             s.grpbxProducaoBloqueada = 1;
         }},
        {"at a base date three days back",
         [](FilterPanelState &s) {
             s.vUtilizaFiltroDataBase = 1;
             s.edtDataBase = db::fromDays(kToday - 2.5);
         }},
        {"without contract, packed in the last 60 days, conservation type 1",
         [](FilterPanelState &s) {
             s.edContrato = "-1";
             s.chk_dataEmbalagem = true;
             s.DT_EmbalagemInicio = db::fromDays(kToday - 60).date();
             s.DT_EmbalagemFim = db::fromDays(kToday).date();
             s.edtConservacao = "1";
         }},
        {"age 10 to 200, Tendal and boning only",
         [](FilterPanelState &s) {
             s.EdtDiasEstoqueIni = "10";
             s.EdtDiasEstoqueFim = "200";
             s.chkMiudos = s.chkSubProduto = false;
         }},
    };
    for (const auto &panel : panels) {
        for (int item : {1, 3, 5, 6, 8, 10, 11, 12}) {
            d.panel = FilterPanelState();
            panel.set(d.panel);
            d.panel.cmbQuebra = item;
            d.panel.chkAgruparEnderecadas = true;
            const GroupingEntry &entry = grouping(item);
            db::Query &summary = *d.queries.query(entry.summaryQuery);
            db::Query &list = *d.queries.query(entry.boxList);
            db::Query *twin = entry.addressedBoxList.isEmpty() ? nullptr : d.queries.query(entry.addressedBoxList);
            summary.close();
            bindDriverParameters(summary, d.panel, entry);
            summary.open();
            int rows = 0;
            for (summary.first(); !summary.eof(); summary.next()) {
                ++rows;
                const std::string where = std::string(panel.name) + ", item " + std::to_string(item) + ", product " +
                                          summary.fieldByName("SEQUENCIAL_PRODUTO").asString().toStdString();
                const Split got = listedForRow(list, twin);
                if (twin && summary.findField(QStringLiteral("CAIXAS_NAO_END"))) {
                    EXPECT_EQ(got.unaddressed.boxes, summary.fieldByName("CAIXAS_NAO_END").asInteger()) << where;
                    EXPECT_NEAR(got.unaddressed.weight, summary.fieldByName("PESO_NAO_END").asFloat(), 1e-6) << where;
                }
                EXPECT_EQ(got.boxes(), summary.fieldByName("CAIXAS").asInteger()) << where;
                EXPECT_NEAR(got.weight(), summary.fieldByName("PESO").asFloat(), 1e-6) << where;
            }
            EXPECT_GT(rows, 0) << panel.name << ", item " << item;
        }
    }
}

// A carcass whose row is repeated is counted and listed once; a second carcass with the same
// product, chamber, weight and pieces is counted and listed as a carcass of its own.
TEST_F(DetailedPath, CarcassesCountByUnitAndRepeatedRowsOnce)
{
    DemoStock &d = *demo;
    d.panel = FilterPanelState();
    d.panel.cmbQuebra = 5;
    d.panel.rgTipoRelatorio = 0;
    const GroupingEntry &entry = grouping(5);
    db::Query &summary = *d.queries.query(entry.summaryQuery);
    db::Query &list = *d.queries.query(entry.boxList);
    const struct {
        qint64 unit;
        int listed;
    } cases[] = {{5999999, 1}, {5999998, 1}};
    for (const auto &c : cases) {
        // the chamber and product of the unit, straight from the host table
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, C.CODIGO_CAMARA, P.PESO FROM KORVA__POSICAO_ETIQUETA P"
                                              " JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = P.ID_CAMARA WHERE P.ID = %1")
                                   .arg(c.unit)
                                   .toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(d.host.db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const qint64 product = sqlite3_column_int64(st, 0);
        const qint64 chamber = sqlite3_column_int64(st, 1);
        const double weight = sqlite3_column_double(st, 2);
        sqlite3_finalize(st);

        summary.close();
        bindDriverParameters(summary, d.panel, entry);
        summary.open();
        bool found = false;
        for (summary.first(); !summary.eof(); summary.next()) {
            if (summary.fieldByName("SEQUENCIAL_PRODUTO").asInteger() != product ||
                summary.fieldByName("CODIGO_CAMARA").asInteger() != chamber)
                continue;
            found = true;
            list.close();
            list.open();
            int listed = 0, sameWeight = 0;
            qint64 boxes = 0;
            for (list.first(); !list.eof(); list.next(), ++boxes) {
                listed += list.fieldByName("NUMERO_CAIXA").asInteger() == c.unit;
                sameWeight += std::fabs(list.fieldByName("PESO").asFloat() - weight) < 1e-9;
            }
            list.close();
            EXPECT_EQ(listed, c.listed) << c.unit;
            EXPECT_EQ(boxes, summary.fieldByName("CAIXAS").asInteger()) << c.unit;
            if (c.unit == 5999998) {
                EXPECT_GE(sameWeight, 2) << "the twin and the carcass it was copied from";
            }
        }
        EXPECT_TRUE(found) << c.unit;
        summary.close();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGroupingWithBoxLists, DetailedPath, ::testing::ValuesIn(detailCases()),
                         [](const auto &info) {
                             std::string n;
                             for (const char *p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

}  // namespace
