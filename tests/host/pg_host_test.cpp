// The host database on PostgreSQL: the same stock as the SQLite file, the routines, the session's
// private tables and the role. Runs on the server named by EST03_TEST_PG (a libpq connection
// string; ./test.sh starts a throwaway one) and is skipped without it.
#include "test_support.h"

#include "host/demo_generator.h"
#include "host/pg_host_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <regex>
#include <vector>

using namespace est03::host;
using namespace est03::host::testing;

namespace {

// Days are counted from 1899-12-30: adding 2415018.5, as dumpBoth does, gives Julian day
// 2460384.5, the midnight that begins 2024-03-15. The day is fixed so that the generated stock
// does not depend on when the tests run.
const double kToday = 45366;  // 2024-03-15

// An unset and an empty variable both give "", which SKIP_WITHOUT_SERVER takes as having no
// server.
std::string testServer() {
    const char *server = std::getenv("EST03_TEST_PG");
    return server ? server : "";
}

// A database of its own on the test server for one test, removed afterwards.
class ServerDatabase {
public:
    ServerDatabase() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does so
        // for several objects within one process.
        name_ = "est03_host_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        conninfo_ = serverDatabaseNamed(testServer(), name_);
        // Removes a database that an earlier run may have left under the same name. Nothing is
        // created here: a test calls createPgDemoDatabase with this conninfo before it connects.
        dropServerDatabase(conninfo_);
    }
    // Declare this object before the connections that use it, so that they are destroyed first:
    // PostgreSQL refuses a plain DROP DATABASE while other sessions are connected to it.
    ~ServerDatabase() {
        // An exception that left a destructor would end the whole test program, so a failed drop
        // is ignored.
        try {
            dropServerDatabase(conninfo_);
        } catch (const std::exception &) {
        }
    }
    const std::string &conninfo() const { return conninfo_; }
    const std::string &name() const { return name_; }

private:
    std::string name_;
    std::string conninfo_;
};

// GTEST_SKIP returns from the function it stands in, so this must be expanded in the test body
// itself, ahead of the first use of the server. Inside a helper it would leave only the helper.
#define SKIP_WITHOUT_SERVER()                                                                   \
    if (testServer().empty()) GTEST_SKIP() << "EST03_TEST_PG names no PostgreSQL server to test on"

std::string cell(const std::optional<std::string> &value) { return value ? *value : "<null>"; }

std::string scalar(PgHostConnection &c, const std::string &sql) {
    auto rows = c.rows(sql);
    if (rows.empty()) return "<none>";
    return cell(rows.front().front());
}

// Returns "" when the statement succeeds; any rows are dropped. Other exception types pass through
// to the test.
std::string failure(PgHostConnection &c, const std::string &sql) {
    try {
        c.rows(sql);
    } catch (const HostDatabaseError &e) {
        return e.what();
    }
    return "";
}

// A number as the shortest text of its double, so 20.0 and 20, 18.5 and 18.500 read alike.
std::string normalNumber(const std::string &text) {
    // Only plain decimals match. Dates, names and numbers with an exponent are compared as they
    // stand.
    static const std::regex numeric(R"(^-?[0-9]+(\.[0-9]+)?$)");
    if (!std::regex_match(text, numeric)) return text;
    double value = std::strtod(text.c_str(), nullptr);
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // It adds no terminating zero, so the length comes from the returned pointer.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// Every row of every table of the host database, in one order, as text: dates to the second,
// pictures in hex, numbers by their value. The SQLite file tells which tables and columns there are.
std::string dumpBoth(sqlite3 *db, PgHostConnection *pg) {
    std::string all;
    Statement tables(db, "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (tables.step()) {
        const std::string table = tables.text(0);
        std::string sqliteColumns, pgColumns, order;
        Statement info(db, "SELECT name, type FROM pragma_table_info('" + table + "') ORDER BY cid");
        // Counts the columns: zero means that no separator is needed yet, and the final value
        // bounds the loop over the file's rows.
        int n = 0;
        while (info.step()) {
            const std::string name = info.text(0), type = info.text(1);
            const std::string sep = n++ ? ", " : "";
            if (type == "DATE") {
                // Half a second is added because strftime cuts fractions off. A time such as
                // 45366.3, which is 07:12:00, may be held as a double slightly below that and
                // would otherwise read 07:11:59.
                sqliteColumns += sep + "strftime('%Y-%m-%d %H:%M:%S', " + name + " + 2415018.5 + 0.5 / 86400)";
                pgColumns += sep + "to_char(" + name + ", 'YYYY-MM-DD HH24:MI:SS')";
            } else if (type == "BLOB") {
                // SQLite's hex() turns a null into '', while encode() on the server keeps it null;
                // nullif brings the two together. lower() is needed because hex() writes capitals
                // and encode() does not.
                sqliteColumns += sep + "nullif(lower(hex(" + name + ")), '')";
                pgColumns += sep + "encode(" + name + ", 'hex')";
            } else {
                sqliteColumns += sep + name;
                pgColumns += sep + name + "::text";
            }
            // The T. prefix makes both databases sort by the stored column. A bare name could mean
            // the output column, which on the server is text, and 10 would then come before 9.
            // NULLS FIRST is spelled out because PostgreSQL puts nulls last by default and SQLite
            // puts them first.
            order += sep + "T." + name + " NULLS FIRST";
        }
        // Only the first double underscore parts schema from table: KORVA__POSICAO_ETIQUETA
        // becomes KORVA.POSICAO_ETIQUETA, and a later one would stay in the name.
        std::string pgTable = std::regex_replace(table, std::regex("__"), ".", std::regex_constants::format_first_only);
        all += "#" + table + "\n";
        if (!pg) {
            Statement rows(db, "SELECT " + sqliteColumns + " FROM " + table + " T ORDER BY " + order);
            while (rows.step()) {
                // A null is written as "~", so it does not read the same as empty text.
                for (int c = 0; c < n; ++c) all += (rows.isNull(c) ? "~" : normalNumber(rows.text(c))) + "|";
                all += "\n";
            }
        } else {
            for (const auto &row : pg->rows("SELECT " + pgColumns + " FROM " + pgTable + " T ORDER BY " + order)) {
                for (const auto &value : row) all += (value ? normalNumber(*value) : "~") + "|";
                all += "\n";
            }
        }
    }
    return all;
}

TEST(PgHostDatabase, HoldsTheSameStockAsTheSqliteFileForTheSameSeedSizeAndDay) {
    SKIP_WITHOUT_SERVER();
    TempDir dir;
    ServerDatabase server;
    // The first number is the count of stock positions, which the view's count of 700 below
    // confirms. Both databases must be made from the same options, or the dumps cannot match.
    const DemoOptions options{700, 5, kToday};
    createDemoDatabase(dir.file("host.db"), options);
    createPgDemoDatabase(server.conninfo(), options);

    HostConnection file(dir.file("host.db"));
    PgHostConnection pg(server.conninfo());
    const std::string fromFile = dumpBoth(file.handle(), nullptr);
    const std::string fromServer = dumpBoth(file.handle(), &pg);
    // Two empty dumps would also be equal, so this makes sure that there was a substantial stock
    // to compare.
    EXPECT_GT(fromFile.size(), 100000u);
    // The dumps are too long to print whole, so only the line with the first difference is shown
    // from each side.
    if (fromFile != fromServer) {
        // The four-iterator form of mismatch stops at the end of the shorter text, so dumps of
        // unequal length are handled too.
        const size_t at = size_t(std::mismatch(fromFile.begin(), fromFile.end(), fromServer.begin(), fromServer.end()).first -
                                 fromFile.begin());
        // The text before the difference is the same in both dumps, so the start of the line is
        // looked up once and used for both.
        const size_t from = fromFile.rfind('\n', at) == std::string::npos ? 0 : fromFile.rfind('\n', at) + 1;
        ADD_FAILURE() << "the first difference, in the SQLite file:\n"
                      << fromFile.substr(from, fromFile.find('\n', at) - from) << "\nand on the server:\n"
                      << fromServer.substr(from, fromServer.find('\n', at) - from);
    }
    // The first units are bent to one case each: the first box lies in no chamber and the third is
    // booked to the sales system's "no contract" contract (key 0).
    EXPECT_EQ(scalar(pg, "SELECT ID_CAMARA FROM KORVA.POSICAO_ETIQUETA WHERE ID_POSICAO = 1"), "<null>");
    EXPECT_EQ(scalar(pg, "SELECT ID_ORDEM_VENDA FROM KORVA.POSICAO_ETIQUETA WHERE ID_POSICAO = 3"), "0");
    EXPECT_EQ(scalar(pg, "SELECT COUNT(*) FROM KORVA.V_POSICAO_ETIQUETA"), "700");
    // Access paths and real schemas, as on the plant's server: the stock's own indexes are the file's
    // (whose primary key is the table's rowid, an index of its own on the server).
    Statement fileIndexes(file.handle(), "SELECT COUNT(*) + 1 FROM sqlite_master WHERE type = 'index' "
                                         "AND tbl_name = 'KORVA__POSICAO_ETIQUETA'");
    ASSERT_TRUE(fileIndexes.step());
    // PostgreSQL folds unquoted names to lower case, so the catalogs have to be asked for 'korva'
    // and 'posicao_etiqueta'.
    EXPECT_EQ(scalar(pg, "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = 'korva' AND tablename = 'posicao_etiqueta'"),
              fileIndexes.text(0));
    EXPECT_EQ(scalar(pg, "SELECT string_agg(nspname, ',' ORDER BY nspname) FROM pg_namespace WHERE nspname LIKE 'korva%'"),
              "korva,korva_fis,korva_mat,korva_pcp,korva_pec,korva_ven");
}

TEST(PgHostDatabase, ADatabaseThatHoldsTheSchemasAlreadyIsRefusedAndKeptAsItWas) {
    SKIP_WITHOUT_SERVER();
    ServerDatabase server;
    createPgDemoDatabase(server.conninfo(), {20, 1, kToday});
    try {
        // The size differs from the first call's on purpose: had the second call replaced the
        // stock, the count at the end would be 50 and not 20.
        createPgDemoDatabase(server.conninfo(), {50, 1, kToday});
        FAIL() << "a second create-db on the same database went through";
    } catch (const HostDatabaseError &e) {
        EXPECT_NE(std::string(e.what()).find("already holds a host database"), std::string::npos) << e.what();
    }
    PgHostConnection pg(server.conninfo());
    EXPECT_EQ(scalar(pg, "SELECT COUNT(*) FROM KORVA.POSICAO_ETIQUETA"), "20");
}

TEST(PgHostDatabase, AnUnreachableServerIsToldWithoutItsPassword) {
    SKIP_WITHOUT_SERVER();
    // libpq takes a host that begins with a slash as the directory of a Unix socket. This one does
    // not exist, so the connection fails without touching the network.
    const std::string nowhere = "postgresql://someone:s3cr3t@/est03?host=/nonexistent/socket&port=1";
    try {
        createPgDemoDatabase(nowhere, {10, 1, kToday});
        FAIL() << "created a database on no server";
    } catch (const HostDatabaseError &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("cannot connect"), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
    }
}

// In the table of results, expected is the whole value as scalar() gives it; in the table of
// errors it is a part of the message.
struct RoutineCase {
    const char *sql;
    const char *expected;
};

TEST(PgHostRoutines, GiveWhatTheSqliteRoutinesGive) {
    SKIP_WITHOUT_SERVER();
    ServerDatabase server;
    // Size 0 leaves out the boxes, but the companies and sales orders that the cases below look up
    // are still there.
    createPgDemoDatabase(server.conninfo(), {0, 1, kToday});
    PgHostConnection pg(server.conninfo());
    pg.execute("SELECT KORVA.PREPARA_SESSAO()");
    // Worked out by hand from each routine's rule; the cases run in order on one session.
    const RoutineCase cases[] = {
        {"SELECT KORVA.SO_NUMERO('AB-12.3/x4')", "1234"},
        {"SELECT KORVA.SO_NUMERO(1001::numeric)", "1001"},
        {"SELECT KORVA.SO_NUMERO('sem dígitos')", "<null>"},
        {"SELECT KORVA.PKG_KORVA__GET_EMPRESA()", "<null>"},
        {"SELECT KORVA.PKG_KORVA__SET_EMPRESA(3)", ""},
        {"SELECT KORVA.PKG_KORVA__GET_EMPRESA()", "3"},
        {"SELECT KORVA.PKG_KORVA__SET_EMPRESA(NULL)", ""},
        {"SELECT KORVA.PKG_KORVA__GET_EMPRESA()", "<null>"},
        {"SELECT KORVA.PERMISSAO_EMPRESA(1)", "1"},      // granted to every user ('*')
        {"SELECT KORVA.PERMISSAO_EMPRESA(101)", "0"},    // the export branch: its manager only
        {"SELECT KORVA.PERMISSAO_EMPRESA(NULL)", "0"},
        // Before the Brazilian settings a comma between digits groups them; after, it is the decimal.
        {"SELECT KORVA.TEXTO_PARA_NUMERO('1.234,5')", "1.2345"},
        {"SELECT KORVA.NLS_SESSION_PARAMETER('NLS_DATE_FORMAT')", "<null>"},
        {"SELECT KORVA.SET_NLS_PARAMETERS()", ""},
        {"SELECT KORVA.NLS_SESSION_PARAMETER('nls_date_format')", "DD/MM/YYYY"},
        {"SELECT KORVA.NLS_SESSION_PARAMETER('NLS_NUMERIC_CHARACTERS')", ",."},
        {"SELECT KORVA.TEXTO_PARA_NUMERO('1.234,5')", "1234.5"},
        {"SELECT KORVA.TEXTO_PARA_NUMERO(' -12,75 ')", "-12.75"},
        {"SELECT KORVA.TEXTO_PARA_NUMERO('')", "<null>"},
        {"SELECT to_char(KORVA.TEXTO_PARA_DATA('15/03/2024 10:30'), 'YYYY-MM-DD HH24:MI:SS')", "2024-03-15 10:30:00"},
        {"SELECT to_char(KORVA.TEXTO_PARA_DATA('2024-02-29'), 'YYYY-MM-DD HH24:MI:SS')", "2024-02-29 00:00:00"},
        {"SELECT KORVA.PKG_ERRO__MENSAGEM_ERRO('ORA-20005: Saldo insuficiente ORA-06512: at line 1')", "Saldo insuficiente"},
        {"SELECT KORVA.PKG_ERRO__MENSAGEM_ERRO('ORA-00942: table or view does not exist')",
         "Objeto do banco de dados não encontrado. Contate o suporte."},
        {"SELECT KORVA.PKG_ERRO__MENSAGEM_ERRO('ERROR:  relation \"korva.x\" does not exist')",
         "Objeto do banco de dados não encontrado. Contate o suporte."},
        {"SELECT KORVA.PKG_ERRO__MENSAGEM_ERRO('ORA-01234: other')",
         "Erro no banco de dados. Use \"Copiar informações técnicas\" e informe o suporte."},
        {"SELECT KORVA.PKG_ERRO__MENSAGEM_ERRO('Câmara sem endereço')", "Câmara sem endereço"},
        {"SELECT KORVA.PKG_ERRO__MENSAGEM_ERRO(NULL)", "<null>"},
        // Company 1 lays its codes out as ##.##.##-####-###; company 3 has no layout.
        {"SELECT KORVA_PCP.PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(1, '2403151234001')", "24.03.15-1234-001"},
        {"SELECT KORVA_PCP.PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(1, '24031')", "24.03.1"},
        {"SELECT KORVA_PCP.PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(3, '2403151234001')", "2403151234001"},
        {"SELECT KORVA_PCP.PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(1, NULL)", "<null>"},
        {"SELECT KORVA_PCP.NUMERO_REFERENCIA_CLIENTE(2)", "OC 2024-000871-B"},
        {"SELECT KORVA_PCP.NUMERO_REFERENCIA_CLIENTE(3)", "<null>"},
        {"SELECT KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE('2024-03-05 10:00'::timestamp, 1001::numeric, 7, NULL)",
         "050324-1001-007"},
        {"SELECT KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE('2024-03-05'::timestamp, '6001', 12, 'UE{AAAA}{MM}{DD}/{SEQ:4}{X}')",
         "UE20240305/0012{X}"},
        {"SELECT KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(NULL, NULL::text, NULL, 'X')", "<null>"},
        {"SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(1, '2024-03-15'::timestamp, 5, 'NF', '123', 'sem conta')",
         "1"},
        {"SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(2, NULL, NULL, '', NULL, 'sem centro')", "2"},
        {"SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()", "2"},
        {"SELECT string_agg(CODIGO_EMPRESA || ':' || coalesce(ESPECIE, '~') || ':' || DESCRICAO_ERRO, ',' ORDER BY CODIGO_EMPRESA)"
         " FROM pg_temp.INCONSISTENCIA_CONTABILIZACAO",
         "1:NF:sem conta,2:~:sem centro"},
        {"SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()", ""},
        {"SELECT KORVA.USUARIO_SESSAO() = upper(session_user)", "t"},
    };
    // The order matters because the cases share the session's state. ADICIONA_INCONSISTENCIA
    // returns the running count, 1 and then 2; GRAVA_INCONSISTENCIA stores both and returns 2;
    // VERIFICA_INCONSISTENCIA then has nothing to raise. The company and number settings carry
    // over from case to case in the same way.
    for (const auto &c : cases) EXPECT_EQ(scalar(pg, c.sql), c.expected) << c.sql;

    // The last case adds a note and checks it within one SELECT, so it relies on the select list
    // being evaluated from left to right.
    const RoutineCase errors[] = {
        {"SELECT KORVA.TEXTO_PARA_NUMERO('12a')", "ORA-01722"},
        {"SELECT KORVA.TEXTO_PARA_DATA('31/02/2024')", "ORA-01861"},
        {"SELECT KORVA.TEXTO_PARA_DATA('amanhã')", "ORA-01861"},
        {"SELECT KORVA.SET_ROLE('OUTRO', 'x')", "ORA-01919"},
        {"SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(1, NULL, 1, 'NF', '9', 'x'),"
         " KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()",
         "ORA-20100: CTB_ONLINE - 1 inconsistência(s) na contabilização on-line."},
    };
    // A statement that succeeds gives "", in which no expected text is found, so a missing error
    // fails the case as well.
    for (const auto &c : errors) EXPECT_NE(failure(pg, c.sql).find(c.expected), std::string::npos) << c.sql;
    // Reset forgets what was noted.
    EXPECT_EQ(scalar(pg, "SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(1, NULL, 1, 'NF', '9', 'x')"), "1");
    // Without this call the note added just above would make the next check raise ORA-20100, as in
    // the last error case.
    pg.execute("SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    EXPECT_EQ(failure(pg, "SELECT KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()"), "");
}

TEST(PgHostRoutines, EachSessionKeepsItsOwnListsParametersAndCompany) {
    SKIP_WITHOUT_SERVER();
    ServerDatabase server;
    createPgDemoDatabase(server.conninfo(), {0, 1, kToday});
    PgHostConnection one(server.conninfo()), other(server.conninfo());
    one.execute("SELECT KORVA.PREPARA_SESSAO()");
    one.execute("SELECT KORVA.PREPARA_SESSAO()");  // a second call keeps what the first made
    // The second session needs tables of its own, or the counts below would fail instead of giving
    // 0.
    other.execute("SELECT KORVA.PREPARA_SESSAO()");
    one.execute("INSERT INTO pg_temp.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (1, 10, ''), (1, 11, 'X')");
    one.execute("INSERT INTO pg_temp.KORVA_SESSION (NAME, C_VALUE) VALUES ('*BDE*LANGUAGE', '2')");
    one.execute("SELECT KORVA.PKG_KORVA__SET_EMPRESA(2)");
    // COUNT(CARACTER) skips nulls, so "2/1" shows that the '' given with 10 is held as null, while
    // the 'X' given with 11 is kept.
    EXPECT_EQ(scalar(one, "SELECT COUNT(*) || '/' || COUNT(CARACTER) FROM pg_temp.CLAUSULA_IN"), "2/1");
    EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM pg_temp.CLAUSULA_IN"), "0");
    EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM pg_temp.KORVA_SESSION"), "0");
    EXPECT_EQ(scalar(other, "SELECT KORVA.PKG_KORVA__GET_EMPRESA()"), "<null>");
    // A report's read-only snapshot still writes its lists.
    one.execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    one.execute("DELETE FROM pg_temp.CLAUSULA_IN WHERE CHAVE = 1");
    one.execute("INSERT INTO pg_temp.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 1234)");
    EXPECT_EQ(scalar(one, "SELECT string_agg(CHAVE || ':' || NUMERO, ',') FROM pg_temp.CLAUSULA_IN"), "2:1234");
    one.execute("COMMIT");
}

TEST(PgHostRoutines, TheApplicationRoleTakesThePasswordSetWhenTheDatabaseWasCreated) {
    SKIP_WITHOUT_SERVER();
    ServerDatabase server;
    const char *saved = std::getenv("EST03_ROLE_PASSWORD");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("EST03_ROLE_PASSWORD", "senha do papel", 1);
    createPgDemoDatabase(server.conninfo(), {0, 1, kToday});
    // The password matters only while the database is being created, so the environment is put
    // back before any check. A variable that was not set is removed again and not left empty.
    saved ? ::setenv("EST03_ROLE_PASSWORD", previous.c_str(), 1) : ::unsetenv("EST03_ROLE_PASSWORD");

    PgHostConnection pg(server.conninfo());
    // Roles belong to the whole PostgreSQL server and not to one database, so the test databases
    // on one server share korva_user.
    EXPECT_EQ(scalar(pg, "SELECT COUNT(*) FROM pg_roles WHERE rolname = 'korva_user' AND NOT rolcanlogin"), "1");
    // Stored as a salted digest only.
    EXPECT_EQ(scalar(pg, "SELECT COUNT(*) FROM KORVA.SENHA_PAPEL WHERE position(convert_to('senha', 'UTF8') in RESUMO) > 0"), "0");
    EXPECT_EQ(scalar(pg, "SELECT KORVA.ROLE_ENABLED('KORVA_USER')"), "0");
    EXPECT_NE(failure(pg, "SELECT KORVA.SET_ROLE('KORVA_USER', 'senha errada')").find("ORA-01979"), std::string::npos);
    EXPECT_NE(failure(pg, "SELECT KORVA.SET_ROLE('KORVA_USER', NULL)").find("ORA-01979"), std::string::npos);
    // Neither the wrong nor the null password may have enabled the role on the way to its error.
    EXPECT_EQ(scalar(pg, "SELECT KORVA.ROLE_ENABLED('KORVA_USER')"), "0");
    EXPECT_EQ(failure(pg, "SELECT KORVA.SET_ROLE('korva_user', 'senha do papel')"), "");
    // The role's name is matched without regard to case or surrounding blanks.
    EXPECT_EQ(scalar(pg, "SELECT KORVA.ROLE_ENABLED(' korva_user ')"), "1");
    // The role's rights: it reads the stock, not the digest.
    EXPECT_EQ(scalar(pg, "SELECT has_table_privilege('korva_user', 'korva.posicao_etiqueta', 'SELECT')"), "t");
    EXPECT_EQ(scalar(pg, "SELECT has_table_privilege('korva_user', 'korva.senha_papel', 'SELECT')"), "f");
}

}  // namespace
