/*
 * Fills a host database, SQLite or PostgreSQL, with one fixed stock and gives tests the helpers to
 * query it and compare results. Rows are written once as SQL with the SQLite file's names; exec
 * and dateLiteral turn names and dates into what the chosen backend reads. A SQLite fixture loads
 * the rows itself, while a server fixture copies a template database that is filled on first use.
 * Once the host connection is attached to the database object, openGrouping runs a summary query
 * under the fixture's panel, and the remaining readers turn open queries into plain values.
 */
#include "stock_fixture.h"

#include "data/database_routines.h"
#include "host/pg_host_database.h"
#include "stock_report/grouping_catalogue.h"

#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace est03::test {

namespace {

using Opt = StockUnit::Opt;
using Unit = StockUnit;
using Product = StockProduct;
// Marks an absent value in the tables below; num writes it to the database as NULL.
const Opt none;

const Product kProducts[] = {
    {1001, 10, "ALCATRA", 1, "CSO", 501, 1},  {1002, 9, "PICANHA", 1, "CSO", 502, 2},
    {1003, 30, "CARCACA", 1, "CCO", 501, 1},  {1004, 40, "FIGADO", 2, "MIU", 502, 2},
    {1005, 50, "SEBO", 3, "SUB", 501, none},
};

// Builds the units in the positional order of StockUnit's first eight fields. Expected figures in
// the tests are worked out from these numbers, so changing one changes totals in several layouts.
std::vector<Unit> makeUnits()
{
    std::vector<Unit> u;
    auto add = [&](Unit x) { u.push_back(x); };
    //       id  kind prod chamber contract produced weight pieces
    add({1, 'E', 1, 1, 7, -5, 10.0, 2});
    // Settings through u.back() belong to the unit added just before, so such a line must stay
    // directly under its add. Item 11 is the kReference row with code AB12, item 12 the one with
    // CD34.
    u.back().table = 1, u.back().item = 11;
    add({2, 'E', 1, none, 7, -5, 12.0, 3});
    // Overrides both derived dates: the label would default to -5 + 0.25 = -4.75 and is -3.75
    // here, the expiry would be -5 + 30 = 25 and is 35.
    u.back().labelled = -4 + 0.25, u.back().expiry = -5 + 40;
    add({3, 'E', 1, 2, none, -20, 11.0, 2});
    add({4, 'E', 2, 1, 8, -3, 8.5, 1});
    u.back().sif = 5678, u.back().table = 1, u.back().item = 12;
    add({5, 'E', 2, none, none, -3, 9.5, 1});
    u.back().blocked = 1;
    add({6, 'E', 4, 1, none, -1, 5.0, 10});
    u.back().warehouse = 20, u.back().species = "TRF";
    add({7, 'E', 5, none, 0, -2, 7.0, 4});
    add({8, 'E', 1, 1, 7, -4, 14.0, 2});
    // Leaves at 18:00 of the day before T, six hours after the base instant of T - 0.5; unit 9
    // below leaves exactly at that instant.
    u.back().cancelled = 1, u.back().exit = -0.25;
    add({9, 'E', 1, 1, 7, -4, 15.0, 2});
    u.back().shipped = 1, u.back().exit = -0.5;
    add({10, 'E', 2, 1, 7, -4, 6.0, 1});
    // kReference has warehouses 10, 20 and 30 only, so this box points to a warehouse without a
    // row.
    u.back().warehouse = 99;
    add({11, 'E', 1, 1, 7, -400, 13.0, 2});
    u.back().lot = 501, u.back().table = 1, u.back().item = 11;
    add({12, 'E', 1, none, none, 0, 4.0, 1});
    add({13, 'E', 3, 1, none, -2, 95.0, 1});
    add({14, 'E', 2, none, none, -6, 3.0, 1});
    u.back().warehouse = 30;
    // Kind G: hanging carcasses.
    add({9001, 'G', 3, 1, none, -2, 100.0, 1});
    // Two copies give two rows with the same ID, which a query must count as one carcass.
    u.back().copies = 2, u.back().nomenclature = 1;
    add({9002, 'G', 3, none, none, -2, 110.0, 1});
    add({9003, 'G', 3, 1, none, -2, 120.0, 1});
    u.back().releasedOut = 1, u.back().exit = -0.5;
    add({9004, 'G', 3, 1, none, -2, 130.0, 1});
    // An explicit 0, which the loop below keeps because it fills in only values that are absent.
    u.back().releasedIn = 0;
    // Produced at noon of the server day, two hours after the fixed clock of 10:00.
    add({9005, 'G', 3, 1, none, 0.5, 90.0, 1});
    add({9006, 'G', 3, none, none, -2, 140.0, 1});
    u.back().shipped = 1, u.back().exit = -0.5;
    for (auto &x : u) {
        if (x.kind == 'G') {
            // Tests whether the optional is empty, not whether its number is zero: 9004 keeps its
            // 0, while 9001 gets 1.
            if (!x.releasedIn)
                x.releasedIn = 1;
            if (!x.releasedOut)
                x.releasedOut = 0;
        }
    }
    return u;
}

constexpr double kT = 45366;  // 15/03/2024 as a day number of the database

std::string num(const Opt &v)
{
    if (!v)
        return "NULL";
    std::ostringstream s;
    // Seventeen digits carry a double through text unchanged. The stream's default of six would
    // cut a day number such as 45361.25.
    s.precision(17);
    s << *v;
    return s.str();
}

std::string txt(const char *v)
{
    return v ? "'" + std::string(v) + "'" : "NULL";
}

// Rows whose keys the units use. A unit's chamber is ID_CAMARA, not the printed code: chamber 1
// has code 11 and chamber 2 code 12. Contract 0 has a row of its own, so unit 7 with contract 0
// differs from units with no contract at all.
const char *kReference = R"SQL(
INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES
  (1, 'FRIGORIFICO ALFA LTDA'), (2, 'BETA ALIMENTOS SA'), (150, 'GAMA CARNES');
INSERT INTO KORVA_MAT__ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME) VALUES
  (10, 1, 'CENTRAL'), (20, 2, 'NORTE'), (30, 150, 'ANEXO');
INSERT INTO KORVA_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES
  (1, 100, 'BOVINOS'), (2, 200, 'AVULSOS');
INSERT INTO KORVA_MAT__CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO,
                               NAO_DISPONIVEL_VENDA) VALUES
  (1, 11, 1, 'CAMARA UM', 10, 0), (2, 12, 2, 'CAMARA DOIS', 10, 1);
INSERT INTO KORVA_VEN__ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, DESCRICAO, NUMERO_REFERENCIA_CLIENTE,
                                    ID_DESTINO_ABATE) VALUES
  (0, 1, 'QUALQUER', NULL, NULL), (7, 1, 'CONTRATO SETE', 'REF7', 1), (8, 1, 'CONTRATO OITO', 'REF8', NULL);
INSERT INTO KORVA_VEN__TIPO_CONSERVACAO VALUES (1, 'RESFRIADO'), (2, 'CONGELADO');
INSERT INTO KORVA_MAT__FAMILIA VALUES (1, 'CARNES');
INSERT INTO KORVA_MAT__GRUPO VALUES (1, 1, 'TRASEIRO'), (1, 2, 'DIANTEIRO');
INSERT INTO KORVA_MAT__MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES
  (501, 'MATERIAL A', 1, 1), (502, 'MATERIAL B', 1, 2);
INSERT INTO KORVA_PEC__LINHA_ABATE VALUES (1, 1, 'LINHA A'), (2, 2, 'LINHA B');
INSERT INTO KORVA_PEC__NOMENCLATURA_ABATE VALUES (1, 5, 'DIANTEIRO', 1), (2, 6, 'TRASEIRO', 2);
INSERT INTO KORVA_PEC__DESTINO_ABATE VALUES (1, 'MERCADO INTERNO', '{PRODUTO}-{SEQ:3}');
INSERT INTO KORVA_PCP__PARAMETROS VALUES (1, 1, '##-##');
INSERT INTO KORVA_PCP__QUARTEIO VALUES (1, 13, 1, 1), (2, 13, 1, 2);
INSERT INTO KORVA_PCP__ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA,
                                        RASTREABILIDADE, ID_ORDEM_VENDA) VALUES
  (11, 1, 1001, 1, 'AB12', 7), (12, 1, 1002, 1, 'CD34', 7);
INSERT INTO KORVA_PCP__PRE_ETIQUETA VALUES (1, 1, 1, 1001), (2, 1, 1, 1002);
INSERT INTO KORVA_PCP__PRODUCAO_AUTOMATICA VALUES (1, 1, 1, NULL), (2, 4, 2, NULL);
)SQL";

// The host's table and routine names of the SQLite file as the server names them: KORVA_MAT__CAMARA
// is KORVA_MAT.CAMARA, KORVA__PKG_KORVA__SET_EMPRESA is KORVA.PKG_KORVA__SET_EMPRESA.
std::string serverNames(const std::string &sql)
{
    // The word boundary limits the change to the owner at the start of a name. In
    // KORVA__PKG_KORVA__SET_EMPRESA the second KORVA follows an underscore, which counts as a word
    // character, so its double underscore stays.
    static const std::regex owner(R"(\b(KORVA(_[A-Z]+)?)__)");
    return std::regex_replace(sql, owner, "$1.");
}

// The moment the server's clock is fixed at, as the session's setting reads it.
const char *const kServerClock = "2024-03-15T10:00:00";

// Everything but the units: reference tables and the slaughter and production rows.
void insertReference(StockFixture &f)
{
    f.exec(kReference);
    // These rows stand apart from kReference because their dates depend on the backend: day -3 is
    // 45363 on SQLite and a cast of '2024-03-12 00:00:00' on the server.
    f.exec("INSERT INTO KORVA_PEC__ORDEM_COMPRA_GADO VALUES (1, 1, 1, " + f.dateLiteral(-10) + ", NULL, NULL, NULL);"
           "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (1, 1, 500, " + f.dateLiteral(-3) + ", 1);"
           "INSERT INTO KORVA_PEC__REGISTRO_ABATE VALUES (1, 1, 1, " + f.dateLiteral(-3) + ", 1, 2, 1, 2, NULL, NULL);"
           "INSERT INTO KORVA_PCP__TABELA_PCP VALUES (1, 1, " + f.dateLiteral(-5) + ", 'TAB');"
           "INSERT INTO KORVA_PCP__LOTE_SEPARACAO VALUES (1, 1, 1, " + f.dateLiteral(-5) + ", 3);");
    // Adds the units as well, each with its product looked up from the number counted from 1.
    for (const Unit &x : StockFixture::units())
        f.insert(x, kProducts[x.product - 1]);
}

}  // namespace

QDateTime StockFixture::at(double days)
{
    return db::fromDays(kT + days);
}

// The stock on the server, built once per test program; each fixture's database is a copy of it,
// which takes a fraction of the time building the schema and rows takes.
class ServerStock {
public:
    static const std::string &templateName()
    {
        // Built on the first call and kept until the program ends. If building throws, the next
        // call tries again.
        static ServerStock stock;
        return stock.database_.name();
    }

private:
    ServerStock()
    {
        // A fixture with no module attached fills it through a connection of its own, closed before
        // the first copy (a database is copied only while nobody is connected to it).
        StockFixture filler(database_);
        // The filler has already closed its own connection inside its constructor; this lets go of
        // the one held by database_.
        database_.disconnect();
    }
    PgScratchDatabase database_{true, false};
};

const char *backendName(Backend backend)
{
    // The result ends up in test names, where googletest accepts only letters, digits and
    // underscores.
    return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// googletest finds this by argument lookup and prints the backend's name for a parameter instead
// of raw bytes or a number.
void PrintTo(Backend backend, std::ostream *out)
{
    *out << backendName(backend);
}

StockFixture::StockFixture(Backend backend) : backend(backend)
{
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    if (backend == Backend::Sqlite) {
        // Must be set before insertReference, since exec picks the connection by whether sqlite_
        // is there.
        sqlite_ = std::make_unique<HostDb>();
        database->attach(sqlite_->db);
        sqlite_->fixServerClock(at(10.0 / 24));
        insertReference(*this);
        return;
    }
    // The host logs in with the day fixed for its session, as a plant fixes it to rerun a past day.
    server_ = std::make_unique<PgScratchDatabase>(ServerStock::templateName());
    // The setting travels in the connection options, so it holds from the session's first
    // statement. The T between date and time in kServerClock matters: an unescaped space would end
    // the option there.
    serverHost_ = server_->connect(std::string("options='-c korva.fixed_date=") + kServerClock + "'");
    PgScratchDatabase::run(serverHost_, "SELECT KORVA.PREPARA_SESSAO()");
    database->attach(serverHost_);
}

// Used only to fill the template. It leaves database null, which tells the destructor that nothing
// was attached.
StockFixture::StockFixture(PgScratchDatabase &stock) : backend(Backend::Postgres)
{
    serverHost_ = PQconnectdb(stock.conninfo().c_str());
    if (PQstatus(serverHost_) != CONNECTION_OK)
        throw std::runtime_error(std::string("connect: ") + PQerrorMessage(serverHost_));
    // Closes the connection on return and on an exception alike, because an open one would block
    // copying the template. Clearing the pointer keeps later code from using the closed handle.
    const auto done = qScopeGuard([this] {
        PQfinish(serverHost_);
        serverHost_ = nullptr;
    });
    host::PgHostConnection schema(stock.conninfo());
    // The tables must exist before the rows go in. They are made over a second connection, which
    // is destroyed before the guard runs.
    host::createPgHostSchema(schema);
    insertReference(*this);
}

StockFixture::~StockFixture()
{
    // Null only for the fixture that fills the template.
    if (!database)
        return;
    queries.Q_Linha.close();
    // Detaches while the host's handle is still open: sqlite_ and server_ are declared before
    // database and queries, so they are destroyed after them.
    database->detach();
}

void StockFixture::exec(const std::string &sql)
{
    if (sqlite_)
        sqlite_->exec(sql);
    else
        PgScratchDatabase::run(serverHost_, serverNames(sql));
}

std::string StockFixture::dateLiteral(double days) const
{
    // For example, -0.5 becomes 45365.5 here and '2024-03-14 12:00:00' on the server, where
    // oracle.date keeps the time of day that PostgreSQL's own date type would drop.
    if (backend == Backend::Sqlite)
        return num(kT + days);
    return "CAST('" + at(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() + "' AS oracle.date)";
}

void StockFixture::insert(const StockUnit &unit, const StockProduct &p)
{
    // Works on a copy so that kind G units added by a test get the same release defaults; those
    // from units() already have them.
    StockUnit x = unit;
    if (x.kind == 'G') {
        if (!x.releasedIn)
            x.releasedIn = 1;
        if (!x.releasedOut)
            x.releasedOut = 0;
    }
    auto date = [this](const Opt &d) { return d ? dateLiteral(*d) : std::string("NULL"); };
    std::ostringstream sql;
    // ID_POSICAO is computed inside the statement, starting at 1 in an empty table, so running the
    // same text again gives a new position while ID and the box number repeat. The values must
    // stay in the order of the column list.
    sql << "INSERT INTO KORVA__POSICAO_ETIQUETA (ID_POSICAO, ID, TIPO, TIPO_CLASSIFICACAO, CANCELADO, EXPEDIDO, "
           "LIBERADO_ENTRADA, LIBERADO_SAIDA, BLOQUEADO, DATA_PRODUCAO, DATA_ETIQUETA, "
           "DATA_MOVIMENTACAO_SAIDA, DATA_VALIDADE, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
           "SEQUENCIAL_LINHA, ID_ORDEM_VENDA, ID_CAMARA, CODIGO_ALMOXARIFADO, CODIGO_SIF, ESPECIE_MOVIMENTO, "
           "ID_TIPO_CONSERVACAO, CODIGO_MATERIAL, ID_NOMENCLATURA_ABATE, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, "
           "NUMERO_CAIXA, PESO, QUANTIDADE, NUMERO_LOTE_ABATE) VALUES ("
        << "(SELECT COALESCE(MAX(ID_POSICAO), 0) + 1 FROM KORVA__POSICAO_ETIQUETA), " << x.id << ", '" << x.kind
        << "', " << txt(p.classification) << ", " << x.cancelled << ", "
        << x.shipped << ", " << num(x.releasedIn) << ", " << num(x.releasedOut) << ", " << x.blocked << ", "
        << dateLiteral(x.produced) << ", " << dateLiteral(x.labelled.value_or(x.produced + 0.25)) << ", "
        << date(x.exit) << ", " << dateLiteral(x.expiry.value_or(x.produced + 30)) << ", " << p.seq << ", "
        << p.code << ", " << txt(p.description) << ", " << p.line << ", " << num(x.contract) << ", "
        << num(x.chamber) << ", " << x.warehouse << ", " << x.sif << ", " << txt(x.species) << ", "
        << num(p.conservation) << ", " << p.material << ", " << num(x.nomenclature) << ", " << num(x.table)
        << ", " << num(x.item) << ", " << x.id << ", " << num(x.weight) << ", " << x.pieces << ", " << x.lot
        << ")";
    // A unit with zero copies adds no row.
    for (int i = 0; i < x.copies; ++i)
        exec(sql.str());
}

const std::vector<StockUnit> &StockFixture::units()
{
    static const std::vector<StockUnit> table = makeUnits();
    return table;
}

const StockProduct &StockFixture::product(int index)
{
    // Valid for 1 to 5 only; the index is not checked.
    return kProducts[index - 1];
}

double StockFixture::dayNumber() { return kT; }

void StockFixture::stage(int key, const std::vector<QVariant> &values)
{
    // Empties the list first, so staging replaces earlier values instead of adding to them. The
    // lists are not members of the fixture, and its destructor does not clear them.
    LimpaClausulaIn(key);
    for (const QVariant &v : values)
        InsereClausulaIn(key, v);
}

void StockFixture::clearStaged()
{
    for (int key = 1; key <= 4; ++key)
        LimpaClausulaIn(key);
}

bool Row::operator==(const Row &o) const
{
    // Weights and pieces are sums of doubles, so they may differ by less than 0.000001; key,
    // product and box count must match exactly.
    return key == o.key && product == o.product && boxes == o.boxes && std::abs(weight - o.weight) < 1e-6 &&
           std::abs(pieces - o.pieces) < 1e-6;
}

std::ostream &operator<<(std::ostream &out, const Row &row)
{
    return out << "{" << row.key.toStdString() << ", product " << row.product << ", " << row.boxes << " boxes, "
               << row.weight << " kg, " << row.pieces << " pieces}";
}

std::vector<Row> openGrouping(StockFixture &f, int item, const QStringList &keyColumns, const char *piecesColumn)
{
    const GroupingEntry &entry = grouping(item);
    // Set before the open, because the query's preparation reads the panel through the callback
    // given to queries. The choice stays in the fixture's panel afterwards.
    f.panel.cmbQuebra = item;
    db::Query &q = *f.queries.query(entry.summaryQuery);
    // The query may still be open from an earlier call, and new parameters have to be in place
    // before it opens.
    q.close();
    bindDriverParameters(q, f.panel, entry);
    q.open();
    std::vector<Row> rows;
    for (; !q.eof(); q.next()) {
        Row r;
        QStringList key;
        for (const QString &c : keyColumns)
            key << q.fieldByName(c).asString();
        r.key = key.join(QLatin1Char('|'));
        r.product = q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asInteger();
        r.boxes = q.fieldByName(QStringLiteral("CAIXAS")).asInteger();
        r.weight = q.fieldByName(QStringLiteral("PESO")).asFloat();
        r.pieces = q.fieldByName(QLatin1String(piecesColumn)).asFloat();
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::map<QString, QVariant>> allRows(db::Query &query)
{
    std::vector<std::map<QString, QVariant>> rows;
    // Starts again from the first row, so it does not matter how far the query was read before. If
    // two columns share a name, the later value wins.
    for (query.first(); !query.eof(); query.next()) {
        std::map<QString, QVariant> row;
        for (int i = 0; i < query.fieldCount(); ++i)
            row[query.field(i).name()] = query.field(i).value();
        rows.push_back(row);
    }
    return rows;
}

void standOnRow(db::Query &summary, const SummaryRow &row)
{
    const std::pair<const char *, const QVariant *> fields[] = {
        {"SEQUENCIAL_PRODUTO", &row.SEQUENCIAL_PRODUTO}, {"ID_ORDEM_VENDA", &row.ID_ORDEM_VENDA},
        {"SEQUENCIAL_LINHA", &row.SEQUENCIAL_LINHA},     {"ID_CAMARA", &row.ID_CAMARA},
        {"CODIGO_CAMARA", &row.CODIGO_CAMARA},           {"DATA_PRODUCAO", &row.DATA_PRODUCAO},
        {"RASTREABILIDADE_ORIGINAL", &row.RASTREABILIDADE_ORIGINAL},
        {"CODIGO_SIF", &row.CODIGO_SIF},                 {"CODIGO_ALMOXARIFADO", &row.CODIGO_ALMOXARIFADO},
        {"DATA_ETIQUETA", &row.DATA_ETIQUETA},           {"DIAS_VALIDADE", &row.DIAS_VALIDADE},
        {"DATA_VALIDADE", &row.DATA_VALIDADE},           {"ETIQUETA_LOTE", &row.ETIQUETA_LOTE},
        {"CODIGO_FAMILIA", &row.CODIGO_FAMILIA},         {"CODIGO_GRUPO", &row.CODIGO_GRUPO},
        {"ID_TIPO_CONSERVACAO", &row.ID_TIPO_CONSERVACAO}, {"CODIGO_LINHA", &row.CODIGO_LINHA},
        {"CODIGO_NOMENCLATURA", &row.CODIGO_NOMENCLATURA}};
    QStringList columns;
    // Each field becomes a parameter named like its column, for example ":V_CODIGO_SIF
    // CODIGO_SIF", so the single row holds exactly the given values.
    for (const auto &f : fields)
        columns << QStringLiteral(":V_%1 %1").arg(QLatin1String(f.first));
    summary.close();
    // Without this the query's own preparation would run at the open. It is not put back, so this
    // query no longer prepares itself in the fixture.
    summary.beforeOpen = nullptr;
    summary.setSqlText(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL"));
    for (const auto &f : fields) {
        // The parameters come from the SQL text, so it is set before they are looked up.
        db::Param &p = summary.paramByName(QStringLiteral("V_") + QLatin1String(f.first));
        if (f.second->isValid())
            p.setValue(*f.second);
        else if (QLatin1String(f.first).startsWith(QLatin1String("DATA_")))
            p.setDate(QDate());  // an empty date is still a date column
        else
            p.clear();
    }
    summary.open();
}

std::vector<qint64> boxNumbers(db::Query &boxList)
{
    std::vector<qint64> numbers;
    for (boxList.first(); !boxList.eof(); boxList.next())
        numbers.push_back(boxList.fieldByName(QStringLiteral("NUMERO_CAIXA")).asInteger());
    // Makes comparisons independent of the query's order. Duplicates are kept, so a box listed
    // twice shows up.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QStringList clausesOn(const QString &sql)
{
    static const QRegularExpression opening(QStringLiteral("/\\*([A-Z0-9_]+)\\(I\\)\\*/"));
    QStringList names;
    for (auto it = opening.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        // A clause may be marked at several places in one query, but its name is listed once.
        if (!names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

QStringList projected(db::Query &q, const QStringList &columns)
{
    QStringList out;
    // Rows keep the query's order, so a comparison also checks the sorting.
    for (q.first(); !q.eof(); q.next()) {
        QStringList parts;
        for (const QString &c : columns)
            parts << q.fieldByName(c).asString();
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

QString programOutput(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot be started, runs past 30 seconds, crashes or returns a nonzero code
    // gives an empty string, the same as one that succeeds and prints nothing.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace est03::test
