// Every statement the module sends to the host database, as the module writes it (Oracle dialect),
// run through the module's database layer on a demo host database. The figures expected come from
// the demo generator's reference data (companies, warehouses, chambers, lines, products, mixes,
// contracts, species), counted by hand.

#include "test_support.h"

#include "host/demo_generator.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

using est03::db::Database;
using est03::db::DatabaseError;
using est03::db::Query;
using namespace est03::host;
using namespace est03::host::testing;

namespace {

// Selects the path an entry takes through runAll. Command goes to execSql and skips the result
// checks, while the others are opened as queries. Rows and NoRow then assert on isEmpty. AnyRows
// falls into the default branch, so an entry with it passes with zero rows as well as with many,
// as long as its listed columns exist.
enum class Outcome {
    Command,  // runs without a result set (a DML statement or a block)
    Rows,     // the demo data guarantees at least one row
    NoRow,    // the demo data guarantees an empty result
    AnyRows,  // runs; how many rows depends on the random part of the demo data
};

// The first row's value of a column, as Field::asString gives it; kNull asks for a null.
const char *const kNull = "<null>";
// One expected cell of the first row. The column is looked up by name in the result, and the text
// is compared with the field's string form, so numbers and dates are written as the database layer
// prints them, such as "1" or "15/03/2024". The kNull marker is recognised by its content and
// turns the comparison into an isNull check.
struct Value {
    const char *column;
    QString text;
};

// One table entry, filled by position in the tests below, so the order of the members is part of
// the contract. Everything up to outcome has to be given. The members after it have defaults that
// switch their check off, and an entry that needs a late one, such as dates, must spell out those
// before it.
struct ModuleStatement {
    const char *purpose;
    QStringList lines;  // as the module adds them to the query
    // Names are written without the colon, so "1" fills :1. A parameter that occurs several times
    // in the statement is listed once. The type held by the QVariant matters to the test: 10 given
    // as text and 1.0 given as a double reach the database layer as different kinds of value, just
    // as the callers send them.
    std::vector<std::pair<QString, QVariant>> params;
    Outcome outcome;
    // Checked even when the result is empty, because an opened query still has its fields. That is
    // why several NoRow entries list a column.
    QStringList columns = {};          // the columns the callers read, by name
    std::vector<Value> firstRow = {};  // values fixed by the reference data
    // A negative value means the count is not checked. Zero would be checked like any other
    // number.
    int rowCount = -1;                 // when the reference data fixes it
    QStringList dates = {};            // columns the callers read as dates
};

// The single-choice and multiple-selection lookups wrap the caller's statement between two
// comment markers; a search puts its condition after the first, a title click its order after the
// second.
QStringList lookup(const QString &sql, const QString &condition = {}, const QString &order = {}) {
    // Both markers are plain SQL comments, so the text stays valid when nothing follows them. The
    // caller's own ORDER BY remains inside the parentheses, and the outer select can refer to the
    // quoted aliases. With kLines, no condition and an order of "Código", the result is six lines:
    // the opening, the statement, the closing parenthesis, the two markers and the order clause.
    QStringList lines{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */"};
    if (!condition.isEmpty()) lines << condition;
    lines << "/* Clausula ORDER BY */";
    if (!order.isEmpty()) lines << order;
    return lines;
}

// The report lookup names its derived table T and appends the active-flag condition at the very end.
QStringList reportLookup(const QString &sql, const QString &condition = {}, const QString &active = {}) {
    // The active-flag text starts with AND, so it needs a condition that has already opened the
    // WHERE. Callers that filter by state therefore pass at least LIKE '%%', which keeps each row
    // whose description is not null. The flag may come after the ORDER BY marker because that
    // marker is a comment and no order clause is added here. The inner statement has to return
    // ATIVO for the flag to resolve.
    QStringList lines{"SELECT T.*  FROM (", sql, ") T ", "/* Clausula WHERE */"};
    if (!condition.isEmpty()) lines << condition;
    lines << "/* Clausula ORDER BY */";
    if (!active.isEmpty()) lines << active;
    return lines;
}

// Whole numbers are days and the fraction is the time of day, so kToday + 10.0 / 24 is 10:00 on
// that date. The same scale is used by the inconsistencies inserted further down, where 45370 is
// four days later, 19/03/2024.
constexpr double kToday = 45366;  // 15/03/2024 as a day number of the database

// Fixture shared by the tests below. The demo database file is created once for the suite, while
// each test gets its own connection, its own database object and its own replacement clock. Tests
// hand their statements to runAll, and use db() when they have to prepare or inspect data
// directly.
class ModuleSql : public ::testing::Test {
protected:
    // Runs once before the first test. The directory is held through a static pointer because this
    // function has no fixture object to store it in, and the file in it must outlive the
    // individual tests that reopen it.
    static void SetUpTestSuite() {
        dir = new TempDir;
        // Built around a fixed day, with the server's clock fixed on it below: the base-date check
        // looks at the last 100 days of that clock, and no result may depend on when the test runs.
        createDemoDatabase(dir->file("module.db"), {400, 5, kToday});
    }
    // Runs after the last test, when TearDown has already released that test's connection to the
    // file. The pointer is cleared so that it does not keep the address of a deleted object.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // The order is fixed: the connection must exist before its handle can be attached, and the
    // clock can be replaced only on an open handle. SQLite overrides a function registered with
    // the same name, argument count and encoding, and does so for this connection alone, so the
    // step has to be repeated for each test. TESTE is the session user that the statement
    // selecting USER expects back.
    void SetUp() override {
        connection = std::make_unique<HostConnection>(dir->file("module.db"), false, "TESTE");
        // The name must match the one a default-constructed Query looks for, since runAll creates
        // its queries without naming a database.
        database = std::make_unique<Database>("Data_Base");
        database->attach(connection->handle());
        // The server's clock at 10:00 of the demo's day, in place of the machine's.
        sqlite3_create_function_v2(
            connection->handle(), "ORA_SYSDATE", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_double(context, kToday + 10.0 / 24); },
            nullptr, nullptr, nullptr);
    }
    // Releases in the reverse order of SetUp. The database object works on the handle held by the
    // connection, so it has to go while that handle is still open.
    void TearDown() override {
        database.reset();
        connection.reset();
    }

    // Runs the entries in order on one connection, so an entry can rely on what earlier ones
    // changed: a list staged by one is read by a later one and then cleared. A database error or a
    // failed expectation is recorded with the purpose and the SQL text, and the loop goes on to
    // the next entry.
    static void runAll(const std::vector<ModuleStatement> &table) {
        for (const ModuleStatement &c : table) {
            SCOPED_TRACE(c.purpose);
            // Used for the failure messages only. The query receives the separate lines, as the
            // module would add them.
            const std::string text = c.lines.join('\n').toStdString();
            // A new query for each entry, so no parameter value or open result set carries over
            // from the one before.
            Query query;  // on "Data_Base"
            query.setSql(c.lines);
            try {
                // The parameters belong to the statement, so they are set after setSql. Doing it
                // inside the try block means a DatabaseError raised while setting them is reported
                // against this entry, as one from execution would be.
                for (const auto &[name, value] : c.params) query.paramByName(name).setValue(value);
                // There is no result set to look at after a command, so the remaining checks are
                // skipped. Any columns, values or row count in such an entry would have no effect.
                if (c.outcome == Outcome::Command) {
                    query.execSql();
                    continue;
                }
                query.open();
            } catch (const DatabaseError &error) {
                ADD_FAILURE() << error.what() << "\n" << text;
                continue;
            }
            for (const QString &column : c.columns)
                EXPECT_NE(query.findField(column), nullptr) << column.toStdString() << " missing in\n" << text;
            switch (c.outcome) {
            case Outcome::Rows: EXPECT_FALSE(query.isEmpty()) << text; break;
            case Outcome::NoRow: EXPECT_TRUE(query.isEmpty()) << text; break;
            default: break;
            }
            // The values are read without moving the query, so they are those of the row it stands
            // on after open. An empty result is skipped here because there is nothing to read: for
            // Rows it has already failed above, and for NoRow it is the expected case.
            if (!query.isEmpty()) {
                for (const Value &v : c.firstRow) {
                    auto *field = query.findField(v.column);
                    if (!field) continue;  // reported above when listed
                    if (v.text == kNull) {
                        EXPECT_TRUE(field->isNull()) << v.column << " in\n" << text;
                    } else {
                        EXPECT_EQ(field->asString().toStdString(), v.text.toStdString()) << v.column << " in\n" << text;
                    }
                }
            }
            // Checks the field type as well as the printed text, since a date stored as a plain
            // number or string could not be read as a date by the callers. Unlike the other
            // checks, a missing column here is a fatal assertion: it returns from runAll, and the
            // rest of the table is not run.
            if (!query.isEmpty()) {
                for (const QString &column : c.dates) {
                    auto *field = query.findField(column);
                    ASSERT_NE(field, nullptr) << column.toStdString();
                    EXPECT_EQ(field->type(), est03::db::FieldType::DateTime) << column.toStdString() << " in\n" << text;
                }
            }
            if (c.rowCount >= 0) {
                EXPECT_EQ(query.recordCount(), c.rowCount) << text;
            }
        }
    }

    // Raw handle for statements that bypass the module's database layer. These must use SQLite's
    // own table and function names, with the schema joined by two underscores:
    // KORVA__KORVA_SESSION here is korva.korva_session in the module's statements.
    sqlite3 *db() const { return connection->handle(); }

    static TempDir *dir;
    // Declared before the database so that, with members destroyed in reverse order, the database
    // object would go first even without TearDown.
    std::unique_ptr<HostConnection> connection;
    std::unique_ptr<Database> database;
};

TempDir *ModuleSql::dir = nullptr;

// ---------------------------------------------------------------- lookups of the filter panel

const QString kCompanies =
    "select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from korva_fis.empresa "
    "where korva.permissao_empresa(empresa.codigo_empresa) = 1";
// Company 0 makes decode return the row's own company, so the comparison holds for each row that
// has one. With "1" it becomes codigo_empresa = '1'. The demo data gives four warehouses for
// company 1, three active and one inactive, two for company 2 and eight in all. ATIVO is selected
// because the report lookup filters on it from outside.
QString warehouses(const QString &company) {
    return "select a.codigo_almoxarifado \"Código\", a.nome \"Descrição\", a.ativo from korva_mat.almoxarifado a "
           "where a.codigo_empresa = decode('" + company + "', 0, a.codigo_empresa, '" + company + "') "
           "order by a.codigo_almoxarifado";
}
// The added row has to be inside the derived table so that the outer ORDER BY sorts it together
// with the register. Its code is the text '0', and its leading blank places it before names that
// start with a letter. Seven lines plus this row give the eight expected.
const QString kLines =
    "select * from (select codigo_linha \"Código\", descricao \"Linha\" from korva_ven.linha "
    "union all select '0', ' <Todas>' from dual) order by \"Linha\"";
// Two blanks sort before one blank followed by "<", so the all row comes first and the none row
// second. The code appended to the description tells apart chambers that share a name in different
// plants, as in "CÂMARA 01 - RESFRIADOS - 101". Twelve chambers and the two added rows make the
// fourteen expected.
const QString kChambers =
    "select * from (select codigo_camara \"Código\", descricao||' - '||codigo_camara \"Câmara\", "
    "numero_camara \"Número Câmara\" from korva_mat.camara "
    "union all select 0, '  <Todas>', 0 from dual "
    "union all select -1, ' <Sem Câmara>', 0 from dual) order by \"Câmara\"";
// With company 0 the column is compared with itself, which is not true for a null, so a contract
// without a company is left out. The added rows carry a single blank as reference, not a null, and
// therefore survive a LIKE '%%' search. Company 1 has four contracts, which gives six rows, and
// five once the contract with no reference is filtered out by that search.
QString contracts(int company) {
    const QString e = QString::number(company);
    return "select * from (select id_ordem_venda \"Id\", substr(descricao, 1, 55) \"Ordem venda\", "
           "numero_referencia_cliente \"Número ref.\" from korva_ven.ordem_venda "
           "where codigo_empresa = DECODE(" + e + ", 0, codigo_empresa, " + e + ") "
           "union all select 0, '  <Todos>', ' ' from dual "
           "union all select -1, ' <Sem Contrato>', ' ' from dual) order by \"Ordem venda\"";
}
const QString kConservation =
    "select id_tipo_conservacao \"Código\", descricao \"Descrição\" from korva_ven.tipo_conservacao "
    "order by id_tipo_conservacao";
// A zero leaves its condition out altogether instead of neutralising it with decode. For
// products(10, 1) the where clause reads l.codigo_linha = 10 and p.id_tipo_conservacao = 1. It
// comes before the union, so the all row is returned whatever the filters are: the thirteen rows
// expected for that call are twelve products and this row.
QString products(int line, int conservation) {
    QString sql = "select * from (select p.codigo_produto \"Código Produto\", p.descricao \"Descrição\" "
                  "from korva_ven.produto p inner join korva_ven.linha l on l.sequencial_linha = p.sequencial_linha";
    QStringList conditions;
    if (line != 0) conditions << "l.codigo_linha = " + QString::number(line);
    if (conservation != 0) conditions << "p.id_tipo_conservacao = " + QString::number(conservation);
    if (!conditions.isEmpty()) sql += " where " + conditions.join(" and ");
    return sql + " union all select '0', '<Todos>' from dual) order by \"Código Produto\"";
}
const QString kMixes =
    "select pm.id_produto_mix \"Código\", pm.descricao \"Descrição\" from korva_ven.produto_mix pm "
    "order by pm.id_produto_mix asc";
// Each filter is switched off by 0: nvl(0,0) matches the 0 in decode, which then returns the
// column itself. The two work independently, so addresses(1, 0) lists each chamber of warehouse 1.
// With both at 0 the demo data gives 4 x 144 + 8 x 12 = 672 addresses.
QString addresses(int warehouse, int chamber) {
    const QString w = QString::number(warehouse), k = QString::number(chamber);
    return "select e.busca \"Código\", e.descricao \"Descrição\", e.ATIVO "
           "from korva_mat.camara c inner join korva_mat.endereco_almoxarifado e on c.id_camara = e.id_camara "
           "where e.codigo_almoxarifado = decode(nvl(" + w + ",0), 0, e.codigo_almoxarifado, " + w + ") "
           "and c.codigo_camara = decode(nvl(" + k + ",0), 0, c.codigo_camara, " + k + ") "
           "order by e.descricao";
}
// How many lots exist is not fixed by the reference data, so the entry using this statement
// expects at least one row, leaves the count at -1 and checks that the slaughter date arrives as a
// date.
const QString kSlaughterLots =
    "select lo.numero_lote \"Número Lote\", lo.data \"Data Abate\", lo.sequencia \"Sequência\" "
    "from korva_pec.lote_abate lo, korva_pec.ordem_compra_gado oc "
    "where lo.id_ordem_compra_gado = oc.id_ordem_compra_gado and oc.codigo_empresa = 1 "
    "order by lo.data desc";
const QString kSpecies =
    "select E.CODIGO_ESPECIE \"Espécie\", E.DESCRICAO \"Descrição\" from KORVA_MAT.ESPECIE E order by E.CODIGO_ESPECIE";

// Covers the list statements as first opened, then with the conditions and orders a user's search
// or title click adds. Besides the row counts, it pins the text rules the searches depend on: case
// conversion and wildcards over accented letters, case-sensitive LIKE, and a quote doubled inside
// the search text.
TEST_F(ModuleSql, LookupDialogsOfTheFilterPanel) {
    // Codes compared with a quoted value after Upper are compared as text. For codes below '102'
    // the three rows are '-1', '0' and '101': the minus sign sorts before digits, and the other
    // chamber codes are not lower than '102'. An unsorted result would still satisfy the counts,
    // so the first-row values are what check the ordering.
    runAll({
        // The session user TESTE sees the three plant companies, not the export branch.
        {"companies the user may see", lookup(kCompanies), {}, Outcome::Rows, {"Código Empresa", "Razão Social"},
         {{"Código Empresa", "1"}, {"Razão Social", "FRIGORÍFICO BOI DOURADO LTDA"}}, 3},
        {"companies, searched by the start of the name", lookup(kCompanies, "WHERE Upper(\"Razão Social\") LIKE 'FRIGO%' "),
         {}, Outcome::Rows, {"Código Empresa"}, {{"Código Empresa", "1"}}, 1},

        // Report lookup: opened with the active ones (warehouse 4 of company 1 is inactive).
        {"warehouses of a company, active", reportLookup(warehouses("1"), "WHERE Upper(\"Descrição\") LIKE '%%' ", " AND ATIVO = 1 "),
         {}, Outcome::Rows, {"Código", "Descrição", "ATIVO"},
         {{"Código", "1"}, {"Descrição", "ALMOXARIFADO CENTRAL - PRODUTO ACABADO"}}, 3},
        {"warehouses of a company, inactive", reportLookup(warehouses("1"), "WHERE Upper(\"Descrição\") LIKE '%%' ", " AND ATIVO = 0 "),
         {}, Outcome::Rows, {"Código"}, {{"Código", "4"}}, 1},
        {"warehouses of every company, both states", reportLookup(warehouses("0"), "WHERE Upper(\"Descrição\") LIKE '%%' ", ""),
         {}, Outcome::Rows, {"Código"}, {}, 8},
        {"warehouses as first opened", reportLookup(warehouses("2")), {}, Outcome::Rows, {"Código"}, {{"Código", "10"}}, 2},

        // Added rows sort by their leading blanks ahead of the register's names.
        {"product lines with the all row", lookup(kLines), {}, Outcome::Rows, {"Código", "Linha"},
         {{"Código", "0"}, {"Linha", " <Todas>"}}, 8},
        {"product lines, searched", lookup(kLines, "WHERE Upper(\"Linha\") LIKE 'BOV%' "), {}, Outcome::Rows, {"Código"}, {}, 2},
        {"product lines, ordered by a title click", lookup(kLines, "", "ORDER BY \"Código\""), {}, Outcome::Rows, {"Código"}, {}, 8},

        {"chambers with the all and none rows", lookup(kChambers), {}, Outcome::Rows, {"Código", "Câmara", "Número Câmara"},
         {{"Código", "0"}, {"Câmara", "  <Todas>"}}, 14},
        {"chambers, searched in capitals", lookup(kChambers, "WHERE Upper(\"Câmara\") LIKE '%CONGELA%' "), {}, Outcome::Rows,
         {"Código"}, {}, 2},
        // CÂMARA 01, 02, 05, 06 of the first plant and 01, 02, 03 of the second.
        {"chambers, searched in small letters", lookup(kChambers, "WHERE Lower(\"Câmara\") LIKE '%câmara 0%' "), {},
         Outcome::Rows, {"Código"}, {}, 7},
        {"chambers, searched in small letters through cedilla and tilde", lookup(kChambers, "WHERE Lower(\"Câmara\") LIKE '%manutenção%' "),
         {}, Outcome::Rows, {"Código"}, {{"Código", "106"}}, 1},
        // An accented letter is one character to the wildcard.
        {"chambers, one wildcard over an accented letter", lookup(kChambers, "WHERE Upper(\"Câmara\") LIKE 'C_MARA 01 %' "), {},
         Outcome::Rows, {"Código"}, {}, 2},
        {"chambers, searched exactly ignores other cases", lookup(kChambers, "WHERE \"Câmara\" LIKE 'câmara%' "), {},
         Outcome::NoRow, {"Código"}},
        {"chambers, searched exactly", lookup(kChambers, "WHERE \"Câmara\" LIKE 'CÂMARA 01 - RESFRIADOS%' "), {},
         Outcome::Rows, {"Câmara"}, {{"Código", "101"}, {"Câmara", "CÂMARA 01 - RESFRIADOS - 101"}}, 1},

        // Comparison operators write the value as a string literal, whatever the column's type.
        {"chambers, a code compared exactly", lookup(kChambers, "WHERE \"Código\" = '101' "), {}, Outcome::Rows, {"Código"},
         {{"Código", "101"}}, 1},
        {"chambers, codes below a value", lookup(kChambers, "WHERE Upper(\"Código\") < '102' "), {}, Outcome::Rows, {"Código"},
         {}, 3},

        {"contracts of a company with the all and none rows", lookup(contracts(1)), {}, Outcome::Rows,
         {"Id", "Ordem venda", "Número ref."}, {{"Id", "0"}, {"Ordem venda", "  <Todos>"}, {"Número ref.", " "}}, 6},
        // The description is cut to 55 characters, accented letters counting one each.
        {"contracts, searched by key", lookup(contracts(1), "WHERE Upper(\"Id\") = '2' "), {}, Outcome::Rows, {"Id"},
         {{"Ordem venda", "CONTRATO 2024/0021 - PÃO DE AÇÚCAR - PROGRAMA CARNE PRE"}, {"Número ref.", "OC 2024-000871-B"}}, 1},
        // An empty search text keeps every row whose column is not null: contract 3 has no reference,
        // the added rows a single blank.
        {"contracts, an empty search over a column with nulls", lookup(contracts(1), "WHERE Upper(\"Número ref.\") LIKE '%%' "),
         {}, Outcome::Rows, {"Id"}, {}, 5},
        // Contract 0 has no company and drops out.
        {"contracts of every company", lookup(contracts(0)), {}, Outcome::Rows, {"Id"}, {}, 13},

        {"conservation types", lookup(kConservation), {}, Outcome::Rows, {"Código", "Descrição"}, {{"Código", "1"}}, 4},
        {"conservation types, searched", lookup(kConservation, "WHERE Upper(\"Descrição\") LIKE '%CONGEL%' "), {},
         Outcome::Rows, {"Código"}, {{"Código", "2"}}, 1},

        // Products without a line drop out of the join.
        {"products of every line", lookup(products(0, 0)), {}, Outcome::Rows, {"Código Produto", "Descrição"}, {}, 36},
        {"products of a line and conservation type", lookup(products(10, 1)), {}, Outcome::Rows, {"Código Produto"}, {}, 13},
        {"products, searched by the start of the code", lookup(products(10, 1), "WHERE Upper(\"Código Produto\") LIKE '100%' "),
         {}, Outcome::Rows, {"Código Produto"}, {}, 9},

        {"products, a code compared exactly", lookup(products(0, 0), "WHERE \"Código Produto\" = '1001' "), {},
         Outcome::Rows, {"Código Produto"}, {{"Descrição", "PICANHA BOVINA RESFRIADA"}}, 1},
        {"conservation types above a code", lookup(kConservation, "WHERE \"Código\" > '2' "), {}, Outcome::Rows, {"Código"},
         {{"Código", "3"}}, 2},

        {"product mixes", lookup(kMixes), {}, Outcome::Rows, {"Código", "Descrição"},
         {{"Código", "1"}, {"Descrição", "MIX CHURRASCO"}}, 4},

        // 4 streets x 6 columns x 3 levels x 2 slots = 144; the 8 slots of column 6, level 3 are inactive.
        {"addresses of a chamber, active", reportLookup(addresses(1, 101), "WHERE Upper(\"Descrição\") LIKE '%%' ", " AND ATIVO = 1 "),
         {}, Outcome::Rows, {"Código", "Descrição", "ATIVO"},
         {{"Código", "101010111"}, {"Descrição", "RUA 01 COL 01 NÍVEL 1 APTO 1"}}, 136},
        // Chambers 101 and 102 (8 inactive slots each), 103 and 106 (one inactive position each).
        {"addresses of a warehouse, inactive", reportLookup(addresses(1, 0), "WHERE Upper(\"Descrição\") LIKE '%%' ", " AND ATIVO = 0 "),
         {}, Outcome::Rows, {"Código"}, {}, 18},
        // Four laid-out chambers of 144 slots, eight others of 12 pallet positions.
        {"addresses without warehouse or chamber", reportLookup(addresses(0, 0)), {}, Outcome::Rows, {"Código"}, {}, 672},

        {"slaughter lots of a company", lookup(kSlaughterLots), {}, Outcome::Rows, {"Número Lote", "Data Abate", "Sequência"},
         {}, -1, {"Data Abate"}},
        {"species of movement", lookup(kSpecies), {}, Outcome::Rows, {"Espécie", "Descrição"}, {{"Espécie", "AJE"}}, 32},
        {"species of movement, searched", lookup(kSpecies, "WHERE Upper(\"Descrição\") LIKE '%TRANSFER%' "), {},
         Outcome::Rows, {"Espécie"}, {}, 2},
        {"species of movement, searched by the end", lookup(kSpecies, "WHERE Upper(\"Descrição\") LIKE '%ENTRADA' "), {},
         Outcome::Rows, {"Espécie"}, {}, 2},
        {"species of movement, accented capitals", lookup(kSpecies, "WHERE Upper(\"Descrição\") LIKE '%TRANSFERÊNCIA%' "), {},
         Outcome::Rows, {"Espécie"}, {}, 2},
        {"species of movement, accented small letters", lookup(kSpecies, "WHERE Lower(\"Descrição\") LIKE '%transferência%' "), {},
         Outcome::Rows, {"Espécie"}, {}, 2},
        {"species of movement, ordered by a title click", lookup(kSpecies, "", "ORDER BY \"Descrição\""), {}, Outcome::Rows,
         {"Espécie"}, {{"Espécie", "HAL"}}, 32},
        {"species of movement, a quote in the search text", lookup(kSpecies, "WHERE Upper(\"Descrição\") LIKE '%D''ÁGUA%' "), {},
         Outcome::NoRow, {"Espécie"}},
    });
}

// ---------------------------------------------------------------- checks of the filter panel and the print driver

const QStringList kBuscaValorLine = {"SELECT DESCRICAO FROM KORVA_VEN.LINHA WHERE CODIGO_LINHA = :1"};

// Covers the statements that verify a single typed code or fetch its description. Most come in
// pairs, one entry where the code is found and one where a filter rules it out, because the
// absence of a row is how a wrong code shows up.
TEST_F(ModuleSql, FieldChecksAndPrintDriver) {
    const QStringList productCheck = {
        " Select p.descricao from korva_ven.produto p , korva_ven.linha l ",
        "   where l.codigo_linha  = decode(:codigo_linha,0,codigo_linha,:codigo_linha) ",
        "     and p.id_tipo_conservacao = decode(:id_tipo_conservacao,0,id_tipo_conservacao,:id_tipo_conservacao) ",
        "     and p.codigo_produto  = :codigo_produto  and l.sequencial_linha = p.sequencial_linha "};
    // Same filter as the address list, with bound parameters in place of spliced numbers, so nvl
    // makes a null chamber or warehouse count as 0. Address 101010111 is found under chamber 101
    // and warehouse 1, and ruled out when chamber 102 is asked for.
    const QStringList addressCheck = {
        "select e.busca, e.descricao, e.id_endereco_almoxarifado",
        "  from korva_mat.camara c inner join korva_mat.endereco_almoxarifado e on c.id_camara = e.id_camara",
        " where c.codigo_camara = decode(nvl(:codigo_camara,0),0,c.codigo_camara,:codigo_camara)",
        "   and e.codigo_almoxarifado = decode(nvl(:codigo_almoxarifado,0),0,e.codigo_almoxarifado,:codigo_almoxarifado)",
        "   and e.busca = :codigo_endereco"};
    // Returns a row when at least one of the five parts has both a position and a size; one
    // without the other does not count. Chamber 101 qualifies and chamber 103 does not.
    const QStringList laidOutChamber = {
        "select 1 from korva_mat.camara",
        " where codigo_camara = :codigo_camara",
        "   and ((posicao_camara is not null and tamanho_camara is not null)",
        "     or (posicao_rua is not null and tamanho_rua is not null)",
        "     or (posicao_coluna is not null and tamanho_coluna is not null)",
        "     or (posicao_nivel is not null and tamanho_nivel is not null)",
        "     or (posicao_apto is not null and tamanho_apto is not null))"};
    // A company that has no parameter row gives an empty result, not a null value, as the entry
    // for company 101 shows.
    const QStringList defaultWarehouse = {" SELECT p.almoxarifado_padrao ", "   FROM korva_ven.parametros p ",
                                          "  WHERE p.codigo_empresa = :codigo_empresa "};
    // Wraps the same list the lookup offers, so a typed code is accepted only if it belongs to
    // company 1: warehouse 10 of company 2 is not found. No active flag is added, which is why the
    // inactive warehouse 4 is.
    const QStringList warehouseCheck = {" SELECT T.* FROM ( ", warehouses("1"), " ) T",
                                        " WHERE T.\"Código\" = :codigo_almoxarifado"};
    const QStringList mixItems = {"SELECT SEQUENCIAL_PRODUTO ", "  FROM KORVA_VEN.PRODUTO_MIX_ITEM ",
                                  " WHERE ID_PRODUTO_MIX = DECODE(:ID_PRODUTO_MIX, 0, ID_PRODUTO_MIX, :ID_PRODUTO_MIX)"};
    // Looks for labels that are shipped or cancelled, where a null flag counts as 0, but have no
    // exit date. With the clock fixed at 15/03/2024 10:00, sysdate-100 is 06/12/2023 10:00, so a
    // production date of 06/12/2023 without a time is already too old and 07/12/2023 is included.
    // Warehouse 0 stands for each of them.
    const QStringList baseDateCheck = {
        " select 1 existe    ",
        "  from korva_pcp.lote_entrada l ",
        "      ,korva_mat.almoxarifado a     ",
        " where nvl(l.expedido,0)+nvl(l.cancelado,0) > 0 ",
        "   and l.data_movimentacao_saida is null ",
        "   and l.data_producao >= sysdate-100 ",
        "   and a.codigo_almoxarifado = l.codigo_almoxarifado ",
        "   and a.codigo_almoxarifado = decode(:codigo_almoxarifado,0,a.codigo_almoxarifado,:codigo_almoxarifado) ",
        "   order by nvl(l.expedido,0)+nvl(l.cancelado,0), l.data_movimentacao_saida "};
    // Column, table and key name are spliced into the text because SQL cannot bind identifiers;
    // the code itself is bound as parameter "1". For the line description this gives SELECT
    // DESCRICAO FROM KORVA_VEN.LINHA WHERE CODIGO_LINHA = :1.
    auto value = [](const QString &column, const QString &table, const QString &key) {
        return QStringList{"SELECT " + column + " FROM " + table + " WHERE " + key + " = :1"};
    };

    // The entries without listed columns still check them through their first-row values, except
    // that a misspelt name there is skipped silently by runAll. Add the name to the columns list
    // when its presence has to be proved.
    runAll({
        // Descriptions of typed codes; the key always travels as text.
        {"company name of a typed code", value("Razao_Social", "KORVA_FIS.Empresa", "Codigo_empresa"), {{"1", "2"}},
         Outcome::Rows, {}, {{"Razao_Social", "MATADOURO E FRIGORÍFICO SANTA LUZIA S/A"}}, 1},
        {"company name of an unknown code", value("Razao_Social", "KORVA_FIS.Empresa", "Codigo_empresa"), {{"1", "77"}},
         Outcome::NoRow},
        {"line description", value("DESCRICAO", "KORVA_VEN.LINHA", "CODIGO_LINHA"), {{"1", "30"}}, Outcome::Rows, {},
         {{"DESCRICAO", "MIÚDOS BOVINOS"}}, 1},
        {"line key for the summary queries", value("SEQUENCIAL_LINHA", "KORVA_VEN.LINHA", "CODIGO_LINHA"), {{"1", "60"}},
         Outcome::Rows, {}, {{"SEQUENCIAL_LINHA", "6"}}, 1},
        {"chamber description", value("DESCRICAO", "KORVA_MAT.CAMARA", "CODIGO_CAMARA"), {{"1", "203"}}, Outcome::Rows, {},
         {{"DESCRICAO", "CÂMARA 03 - ESTOCAGEM"}}, 1},
        {"contract description", value("DESCRICAO", "KORVA_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA"), {{"1", "9"}}, Outcome::Rows,
         {}, {{"DESCRICAO", "EXPORTAÇÃO HALAL - AL-BARAKA - DIANTEIRO"}}, 1},
        {"a contract without customer reference", value("NUMERO_REFERENCIA_CLIENTE", "KORVA_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA"),
         {{"1", "3"}}, Outcome::Rows, {}, {{"NUMERO_REFERENCIA_CLIENTE", kNull}}, 1},
        {"conservation type description", value("DESCRICAO", "KORVA_VEN.TIPO_CONSERVACAO", "ID_TIPO_CONSERVACAO"),
         {{"1", "3"}}, Outcome::Rows, {}, {{"DESCRICAO", "SALGADO"}}, 1},
        {"mix description", value("DESCRICAO", "KORVA_VEN.PRODUTO_MIX", "ID_PRODUTO_MIX"), {{"1", "4"}}, Outcome::Rows, {},
         {{"DESCRICAO", "MIX MIÚDOS"}}, 1},

        // The company's default warehouse, then that warehouse looked up in the company's list.
        {"default warehouse of a company", defaultWarehouse, {{"codigo_empresa", "2"}}, Outcome::Rows,
         {"almoxarifado_padrao"}, {{"almoxarifado_padrao", "10"}}, 1},
        {"default warehouse of the current company", defaultWarehouse, {{"codigo_empresa", 1.0}}, Outcome::Rows,
         {"almoxarifado_padrao"}, {{"almoxarifado_padrao", "1"}}, 1},
        {"a company without default warehouse", defaultWarehouse, {{"codigo_empresa", "101"}}, Outcome::NoRow},
        {"a warehouse of the company's list", warehouseCheck, {{"codigo_almoxarifado", "2"}}, Outcome::Rows,
         {"Código", "Descrição"}, {{"Código", "2"}, {"Descrição", "EXPEDIÇÃO - DOCAS"}}, 1},
        {"an inactive warehouse is still found", warehouseCheck, {{"codigo_almoxarifado", "4"}}, Outcome::Rows, {"Código"}},
        {"a warehouse of another company", warehouseCheck, {{"codigo_almoxarifado", "10"}}, Outcome::NoRow},

        // The line code travels as the field's text; 0 means every line.
        {"a product of the chosen line", productCheck,
         {{"codigo_linha", "10"}, {"id_tipo_conservacao", 1.0}, {"codigo_produto", 1001.0}}, Outcome::Rows, {"descricao"},
         {{"descricao", "PICANHA BOVINA RESFRIADA"}}, 1},
        {"a product of any line and type", productCheck,
         {{"codigo_linha", "0"}, {"id_tipo_conservacao", 0.0}, {"codigo_produto", 2001.0}}, Outcome::Rows, {"descricao"},
         {{"descricao", "MÚSCULO BOVINO CONGELADO"}}, 1},
        {"a product of another line", productCheck,
         {{"codigo_linha", "20"}, {"id_tipo_conservacao", 0.0}, {"codigo_produto", 1001.0}}, Outcome::NoRow},
        {"a product of another conservation type", productCheck,
         {{"codigo_linha", "0"}, {"id_tipo_conservacao", 2.0}, {"codigo_produto", 1001.0}}, Outcome::NoRow},

        {"an address of the chamber and warehouse", addressCheck,
         {{"codigo_camara", 101.0}, {"codigo_almoxarifado", 1.0}, {"codigo_endereco", 101010111.0}}, Outcome::Rows,
         {"busca", "descricao", "id_endereco_almoxarifado"},
         {{"descricao", "RUA 01 COL 01 NÍVEL 1 APTO 1"}, {"id_endereco_almoxarifado", "1"}}, 1},
        {"an address of any chamber and warehouse", addressCheck,
         {{"codigo_camara", 0.0}, {"codigo_almoxarifado", 0.0}, {"codigo_endereco", 10305.0}}, Outcome::Rows,
         {"descricao"}, {{"descricao", "POSIÇÃO DE PALETE 05"}}, 1},
        {"an address of another chamber", addressCheck,
         {{"codigo_camara", 102.0}, {"codigo_almoxarifado", 0.0}, {"codigo_endereco", 101010111.0}}, Outcome::NoRow},

        {"a chamber with an address layout", laidOutChamber, {{"codigo_camara", 101.0}}, Outcome::Rows, {}, {}, 1},
        {"a chamber without layout", laidOutChamber, {{"codigo_camara", 103.0}}, Outcome::NoRow},

        // Items of one mix, and of every mix when the code is 0.
        {"items of a mix", mixItems, {{"ID_PRODUTO_MIX", 1.0}}, Outcome::Rows, {"SEQUENCIAL_PRODUTO"}, {}, 5},
        {"items of every mix", mixItems, {{"ID_PRODUTO_MIX", 0.0}}, Outcome::Rows, {"SEQUENCIAL_PRODUTO"}, {}, 17},

        // Shipped and cancelled labels of the last days without exit date are always in the demo data.
        {"labels left without exit date, every warehouse", baseDateCheck, {{"codigo_almoxarifado", 0.0}}, Outcome::Rows,
         {}, {{"existe", "1"}}},
        {"labels left without exit date, an empty warehouse", baseDateCheck, {{"codigo_almoxarifado", 4.0}},
         Outcome::NoRow},
    });
}

// ---------------------------------------------------------------- session hand-off and utility routines

TEST_F(ModuleSql, SessionHandOffAndUtilityRoutines) {
    // Written through the raw handle, as if the host had left the rows. The asterisks are ordinary
    // characters to LIKE, so '*BDE*%' matches two of the three. Ordering by N_VALUE puts the user
    // name (1) before the language (5), although it is inserted later. The OUTRO row must survive
    // the delete and is counted at the end.
    run(db(), "INSERT INTO KORVA__KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES "
              "('*BDE*LANGUAGE', '2', 5), ('*BDE*USER NAME', 'ESTOQUE', 1), ('OUTRO', 'x', 0)");

    // The role password is a site setting; a fresh one for this run.
    std::optional<std::string> savedPassword;
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable. The optional keeps a variable that was not set apart from one set to
    // an empty text, so that the right state can be restored.
    if (const char *p = std::getenv("EST03_ROLE_PASSWORD")) savedPassword = p;
    // The process id makes the value differ between processes. The same text goes into the
    // environment and into the SET ROLE statement, and the variable has to be set before runAll
    // reaches that entry.
    const std::string password = "R" + std::to_string(::getpid()) + "X9QZ";
    ::setenv("EST03_ROLE_PASSWORD", password.c_str(), 1);

    // The three inserts differ only in the typed column they fill, while DADOS is text each time.
    // The later selects check the conversion: "12,5" must be found as 12.5, and "15/03/2024
    // 10:30:00" must come back with its time.
    const QStringList clauseInNumber = {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ", "NUMERO ) ", "VALUES ( :CHAVE , :DADOS )"};
    const QStringList clauseInDate = {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ", "DATA )", "VALUES ( :CHAVE , :DADOS )"};
    const QStringList clauseInText = {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ", "CARACTER ) ", "VALUES ( :CHAVE , :DADOS )"};
    // The key separates the lists that share the table, so clearing key 2 leaves keys 3, 5, 6 and
    // 7 in place. Clearing a key that has no rows, such as 9, is not an error. DELETE without FROM
    // is valid in Oracle.
    const QStringList clearClauseIn = {"DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"};

    // The order of the entries carries the test. Session parameters are read, deleted and read
    // again; company 2 is set before the statements that ask for the current company; lists are
    // cleared, staged, read and cleared again. Each entry uses its own query, so the company read
    // back shows that the setting belongs to the connection.
    runAll({
        {"session parameters left by the host", {"select * from korva.korva_session where name like '*BDE*%' order by n_value"},
         {}, Outcome::Rows, {"NAME", "C_VALUE"}, {{"NAME", "*BDE*USER NAME"}, {"C_VALUE", "ESTOQUE"}}, 2},
        {"session parameters consumed", {"delete korva.korva_session where name like '*BDE*%'"}, {}, Outcome::Command},
        {"no session parameter is left", {"select * from korva.korva_session where name like '*BDE*%' order by n_value"},
         {}, Outcome::NoRow},

        {"application role", {"SET ROLE KORVA_USER IDENTIFIED BY " + QString::fromStdString(password)}, {}, Outcome::Command},
        {"national-language settings", {"BEGIN KORVA.SET_NLS_PARAMETERS; END;"}, {}, Outcome::Command},
        {"current company set", {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"}, {{"empresa", 2.0}}, Outcome::Command},
        {"current company read", {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"}, {}, Outcome::Rows, {"EMPRESA"},
         {{"EMPRESA", "2"}}, 1},
        {"logo of the current company", {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"},
         {}, Outcome::Rows, {"LOGOTIPO"}, {}, 1},
        {"company name", {"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"}, {{"empresa", 3.0}},
         Outcome::Rows, {"NOME"}, {{"NOME", "CARNES DO PANTANAL INDÚSTRIA E COMÉRCIO LTDA"}}, 1},
        {"database user", {"select USER \"USER\" from dual"}, {}, Outcome::Rows, {"USER"}, {{"USER", "TESTE"}}, 1},
        {"server clock", {"select SYSDATE \"Data\" from dual"}, {}, Outcome::Rows, {"Data"},
         {{"Data", "15/03/2024 10:00:00"}}, 1, {"Data"}},
        {"a value with an extra condition", {"SELECT DESCRICAO FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :1", "AND (DIAS_VALIDADE > 0)"},
         {{"1", "5004"}}, Outcome::Rows, {}, {{"DESCRICAO", "MEIA CARCAÇA BOVINA"}}, 1},

        // Lists handed to SQL: values travel as text and the server converts them to the column's type.
        {"list cleared", clearClauseIn, {{"Chave", 2}}, Outcome::Command},
        {"number staged", clauseInNumber, {{"CHAVE", 2}, {"DADOS", "1234"}}, Outcome::Command},
        {"another number staged", clauseInNumber, {{"CHAVE", 2}, {"DADOS", "5678"}}, Outcome::Command},
        {"date staged", clauseInDate, {{"CHAVE", 5}, {"DADOS", "15/03/2024"}}, Outcome::Command},
        {"date and time staged", clauseInDate, {{"CHAVE", 6}, {"DADOS", "15/03/2024 10:30:00"}}, Outcome::Command},
        {"text staged", clauseInText, {{"CHAVE", 3}, {"DADOS", "PRD"}}, Outcome::Command},
        {"number with a decimal comma staged", clauseInNumber, {{"CHAVE", 7}, {"DADOS", "12,5"}}, Outcome::Command},
        {"staged decimal number", {"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7 AND NUMERO = 12.5"}, {}, Outcome::Rows,
         {"NUMERO"}, {}, 1},
        {"staged numbers as the templates read them", {"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO"},
         {}, Outcome::Rows, {"NUMERO"}, {{"NUMERO", "1234"}}, 2},
        {"staged date", {"SELECT DATA FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"}, {}, Outcome::Rows, {"DATA"},
         {{"DATA", "15/03/2024"}}, 1},
        {"staged date and time", {"SELECT DATA FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6"}, {}, Outcome::Rows, {"DATA"},
         {{"DATA", "15/03/2024 10:30:00"}}, 1, {"DATA"}},
        {"staged text", {"SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3"}, {}, Outcome::Rows, {"CARACTER"},
         {{"CARACTER", "PRD"}}, 1},
        {"list cleared again", clearClauseIn, {{"Chave", 2}}, Outcome::Command},
        {"a cleared list is empty", {"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2"}, {}, Outcome::NoRow},
        {"clearing an empty list", clearClauseIn, {{"Chave", 9}}, Outcome::Command},
    });

    // Only the module's rows were consumed.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM KORVA__KORVA_SESSION"), 1);
    // Failures inside runAll, including its fatal assertion, only leave that function, so this
    // line is still reached and later tests in the process see the environment as it was.
    savedPassword ? ::setenv("EST03_ROLE_PASSWORD", savedPassword->c_str(), 1) : ::unsetenv("EST03_ROLE_PASSWORD");
}

// ---------------------------------------------------------------- error dialog and inconsistency listing

TEST_F(ModuleSql, ErrorDialogAndInconsistencyListing) {
    // Two inconsistencies noted by the online accounting, the later one first, one description of
    // 300 characters.
    run(db(), "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(1, 45370, 11, 'NF ENTRADA', 'DOC-2', 'conta sem centro de custo')");
    // Dated 45366, before the 45370 of the one noted first, so the listing has to sort it to the
    // top. The description changes letter exactly at character 250: a cut one character too long
    // would show a "b", and one too short would lack an "a".
    run(db(), "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(2, 45366, 10, 'NF SAIDA', 'DOC-1', "
              "'" + std::string(250, 'a') + std::string(50, 'b') + "')");

    // The shortened text gets its own alias, so i.* still delivers the full DESCRICAO_ERRO beside
    // it: 250 characters in one column and 300 in the other. Rows of the same date are ordered by
    // species.
    const QStringList listing = {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                                 "  from korva_fis.inconsistencia_contabilizacao i", " order by i.data,", "          i.especie"};
    // The noted inconsistencies do not appear in the listing until grava_inconsistencia has run,
    // hence the empty listing before it and two rows after. The string pieces of each block have
    // no commas between them, so C++ joins them into one line, and the blanks inside them keep the
    // SQL words apart. An error without a wording still returns one row, whose text is not
    // checked.
    runAll({
        {"user wording of an error", {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"},
         {{"1", "UNIQUE constraint failed: KORVA_VEN__LINHA.CODIGO_LINHA"}}, Outcome::Rows, {"mensagem"},
         {{"mensagem", "Registro já cadastrado. Verifique os dados informados."}}, 1},
        {"an error without wording", {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"},
         {{"1", "erro desconhecido"}}, Outcome::Rows, {"mensagem"}, {}, 1},

        {"nothing recorded yet", listing, {}, Outcome::NoRow},
        {"inconsistencies recorded", {"BEGIN" "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" "END;"}, {},
         Outcome::Command},
        {"inconsistencies listed by date", listing, {}, Outcome::Rows,
         {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO", "DESCRICAO_ERRO"},
         {{"CODIGO_EMPRESA", "2"}, {"DATA", "15/03/2024"}, {"DOCUMENTO", "DOC-1"},
          {"DESCRICAO", QString(250, 'a')}, {"DESCRICAO_ERRO", QString(250, 'a') + QString(50, 'b')}}, 2, {"DATA"}},
        {"inconsistencies cleared",
         {"BEGIN" "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" "END;"},
         {}, Outcome::Command},
        {"nothing left after clearing", listing, {}, Outcome::NoRow},
    });
}

}  // namespace
