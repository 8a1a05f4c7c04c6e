#pragma once
// A small stock, built by hand to show the edge cases of the stock queries: both row kinds,
// duplicated kind G rows, boxes without chamber, contract, line, warehouse row or conservation type,
// cancelled and shipped labels with exits at the base instant, blocked production, a chamber not
// available for sale, quartering in two bands, traceability codes and a separation lot.
//
// The server clock is fixed at 15/03/2024 10:00; "T" below is that day's midnight. Every expected
// figure in the tests is worked out from the table in stock_fixture.cpp.
//
// The stock lies in either host database: the SQLite file the module ships with, or a database of
// its own on the PostgreSQL server named by EST03_TEST_PG. Tables of cases run on both
// (OnEachBackend); without a server the PostgreSQL half skips.

#include "../data/host_fixture.h"
#include "../pg_scratch_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/stock_queries.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace est03::test {

// A product as the stock rows carry it.
struct StockProduct {
    int seq;
    int code;
    const char *description;
    int line;
    const char *classification;
    int material;
    std::optional<double> conservation;
};

// A stock unit. Dates are days from T (midnight of the server day); box number = id.
struct StockUnit {
    using Opt = std::optional<double>;
    int id;
    char kind;
    int product;  // 1..5, the fixture's products; a unit added by a test names its own product
    Opt chamber;  // ID_CAMARA
    Opt contract;
    double produced;
    double weight;
    double pieces;
    // Defaults below; a unit overrides what it needs.
    int cancelled = 0, shipped = 0, blocked = 0;
    Opt releasedIn, releasedOut;  // kind G: released for entry (default 1) and exit (default 0)
    Opt labelled;                 // default produced + 0.25
    Opt exit;
    Opt expiry;  // default produced + 30
    double warehouse = 10;
    double sif = 1234;
    const char *species = "PRD";
    double lot = 500;
    Opt nomenclature, table, item;
    int copies = 1;
};

enum class Backend { Sqlite, Postgres };
const char *backendName(Backend backend);
void PrintTo(Backend backend, std::ostream *out);

class StockFixture {
public:
    explicit StockFixture(Backend backend = Backend::Sqlite);
    ~StockFixture();

    // Statements on the host's connection, written with the SQLite file's names (KORVA_MAT__CAMARA,
    // KORVA__PKG_KORVA__SET_EMPRESA): on the server they name its schemas (KORVA_MAT.CAMARA).
    void exec(const std::string &sql);
    // A moment `days` from T as a literal of the host database.
    std::string dateLiteral(double days) const;
    // The SQLite host's handle; null on the server.
    sqlite3 *sqliteHandle() const { return sqlite_ ? sqlite_->db : nullptr; }
    // The server database and the host's connection to it; null on SQLite.
    PgScratchDatabase *server() const { return server_.get(); }
    PGconn *serverHost() const { return serverHost_; }

    // The units every fixture holds, and the products they are of (1..5).
    static const std::vector<StockUnit> &units();
    static const StockProduct &product(int index);
    // T as a day number of the database.
    static double dayNumber();
    // Adds a unit (as many rows as its copies) of that product.
    void insert(const StockUnit &unit, const StockProduct &product);

    // Midnight of the fixed server day, plus `days` (may carry a fraction).
    static QDateTime at(double days);
    static QDate day(int days) { return at(days).date(); }
    // The base instant used by the base-date cases: T - 0.5 (the day before, at noon).
    static QDateTime baseInstant() { return at(-0.5); }

    // Stages a scratch list the way the print driver does.
    void stage(int key, const std::vector<QVariant> &values);
    void clearStaged();

    const Backend backend;

private:
    friend class ServerStock;
    // Builds the stock in `stock`, through a connection closed again before it returns; nothing attached.
    explicit StockFixture(PgScratchDatabase &stock);

    std::unique_ptr<HostDb> sqlite_;
    std::unique_ptr<PgScratchDatabase> server_;
    PGconn *serverHost_ = nullptr;

public:
    std::unique_ptr<db::Database> database;
    FilterPanelState panel;
    StockQueries queries{[this] { return panel; }};
};

// A table of cases run on each backend: the parameter is (case, backend). Without a server the
// PostgreSQL half skips.
template <class Case>
class OnEachBackend : public ::testing::TestWithParam<std::tuple<Case, Backend>> {
protected:
    void SetUp() override
    {
        ensureApplication();
        if (backend() == Backend::Postgres)
            EST03_REQUIRE_PG();
    }
    static const Case &param() { return std::get<0>(OnEachBackend::GetParam()); }
    static Backend backend() { return std::get<1>(OnEachBackend::GetParam()); }
};

// A test run on each backend, with no table of its own.
class EachBackend : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        ensureApplication();
        if (GetParam() == Backend::Postgres)
            EST03_REQUIRE_PG();
    }
    static Backend backend() { return GetParam(); }
};

inline auto bothBackends() { return ::testing::Values(Backend::Sqlite, Backend::Postgres); }

// The cases of a table, each on both backends.
template <class Container>
auto onBothBackends(const Container &cases)
{
    return ::testing::Combine(::testing::ValuesIn(cases), bothBackends());
}

// Test names: the case's name (from `name`, as for the case alone), then the backend's.
template <class Name>
auto withBackendName(Name name)
{
    return [name](const auto &info) {
        using Case = std::tuple_element_t<0, std::decay_t<decltype(info.param)>>;
        const ::testing::TestParamInfo<Case> alone(std::get<0>(info.param), info.index);
        return std::string(name(alone)) + "_" + backendName(std::get<1>(info.param));
    };
}
inline std::string backendTestName(const ::testing::TestParamInfo<Backend> &info)
{
    return backendName(info.param);
}

// One summary row, reduced to what a test compares.
struct Row {
    QString key;  // the grouping's key columns joined by "|"
    qint64 product = 0;
    qint64 boxes = 0;
    double weight = 0;
    double pieces = 0;
    bool operator==(const Row &o) const;
};
std::ostream &operator<<(std::ostream &out, const Row &row);

// Closes the grouping's summary query, binds what the driver binds and opens it (its preparation
// runs inside the open); returns its rows in the order the query gives them.
std::vector<Row> openGrouping(StockFixture &f, int item, const QStringList &keyColumns,
                              const char *piecesColumn = "QUANTIDADE");
// Each row of a query read from its first: the columns named, as text, joined by "|".
QStringList projected(db::Query &q, const QStringList &columns);
// All rows of an open query: column name -> value, per row.
std::vector<std::map<QString, QVariant>> allRows(db::Query &query);

// The fields a box list reads of its summary row; an invalid value is an empty field.
struct SummaryRow {
    QVariant SEQUENCIAL_PRODUTO, ID_ORDEM_VENDA, SEQUENCIAL_LINHA, ID_CAMARA, CODIGO_CAMARA, DATA_PRODUCAO,
        RASTREABILIDADE_ORIGINAL, CODIGO_SIF, CODIGO_ALMOXARIFADO;
    // key parts of some groupings only
    QVariant DATA_ETIQUETA, DIAS_VALIDADE, DATA_VALIDADE, ETIQUETA_LOTE, CODIGO_FAMILIA, CODIGO_GRUPO,
        ID_TIPO_CONSERVACAO, CODIGO_LINHA, CODIGO_NOMENCLATURA;
};
// Makes `summary` stand on exactly that row (its own preparation is taken away), so that a box
// list can be prepared against any row, present fields and empty ones alike.
void standOnRow(db::Query &summary, const SummaryRow &row);

// The box numbers an open box list gives, sorted.
std::vector<qint64> boxNumbers(db::Query &boxList);
// The names of the clauses switched on in a query's text, sorted.
QStringList clausesOn(const QString &sql);

// What a program wrote to its standard output; empty when it did not end well within 30 s.
QString programOutput(const QString &program, const QStringList &args);

}  // namespace est03::test
