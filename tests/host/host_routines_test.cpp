/*
 * Checks the SQL functions and per-session tables that a host connection adds to SQLite, by
 * calling them from SQL and comparing what comes back. The fixture builds a small database file
 * through one connection and hands the tests a second one opened for a named user. Arguments are
 * often pasted in as SQL literals, so whether a value arrives as integer, real, text or NULL is
 * part of the case. Helpers show SQL NULL as "<null>" and a statement that succeeds as an empty
 * failure text. Company, user, scratch rows and noted inconsistencies belong to a connection, so
 * the order of calls within a test matters.
 */
#include "test_support.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <random>

using namespace est03::host;
using namespace est03::host::testing;

namespace {

// A host database with a handful of hand-made rows, opened by the user ANALISTA.
class HostRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        HostConnection creator(dir.file("host.db"), true);
        createSchema(creator.handle());
        // The permission row for '*' applies to any user, while company 101 is open to GERENTE
        // alone. Contract 8 has no reference, and company 2 has its layout switched off. Companies
        // 77 and 999 and contract 99 are left out on purpose, because tests use them as unknown
        // keys.
        execute(creator.handle(), R"(
            INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES
              (1, 'FRIGORÍFICO BOI DOURADO LTDA'), (2, 'SANTA LUZIA S/A'), (101, 'FILIAL EXPORTAÇÃO');
            INSERT INTO KORVA__USUARIO_EMPRESA VALUES ('*', 1), ('*', 2), ('GERENTE', 101);
            INSERT INTO KORVA_VEN__ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, DESCRICAO, NUMERO_REFERENCIA_CLIENTE)
              VALUES (7, 1, 'CONTRATO SETE', 'PC-458712'), (8, 1, 'CONTRATO OITO', NULL);
            INSERT INTO KORVA_PCP__PARAMETROS VALUES (1, 1, '##.##.##-####-###'), (2, 0, NULL);
        )");
        // The user is given in lower case and reads back as ANALISTA.
        connection = std::make_unique<HostConnection>(dir.file("host.db"), false, "analista");
        db = connection->handle();
    }

    // Members are destroyed in reverse order, so the connection closes before the directory object
    // goes away.
    TempDir dir;
    std::unique_ptr<HostConnection> connection;
    // Borrowed from connection: it must not be used after connection is reset.
    sqlite3 *db = nullptr;
};

TEST_F(HostRoutines, CurrentCompanyIsSetPerSessionAndClearedByNull) {
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "<null>");
    // The cases run on one session, each over the value left by the one before, so NULL really
    // clears 2.5. A whole real such as 1.0 reads back as 1, while 2.5 keeps its fraction.
    struct Case {
        const char *argument;
        const char *expected;
    } cases[] = {{"2", "2"}, {"'3'", "3"}, {"1.0", "1"}, {"2.5", "2.5"}, {"NULL", "<null>"}};
    for (const Case &c : cases) {
        run(db, std::string("SELECT KORVA__PKG_KORVA__SET_EMPRESA(") + c.argument + ")");
        EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), c.expected) << c.argument;
    }
    // The loop ended with no company, so one is set first; otherwise the rejected call would have
    // nothing to preserve.
    run(db, "SELECT KORVA__PKG_KORVA__SET_EMPRESA(4)");
    EXPECT_NE(failure(db, "SELECT KORVA__PKG_KORVA__SET_EMPRESA('quatro')"), "");
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "4") << "a rejected value keeps the company";
}

// GERENTE may use company 1 through the '*' row and 101 through a row of its own. User names match
// without regard to case, a company may come as text, and an unknown or NULL company gives 0
// instead of an error.
TEST_F(HostRoutines, CompanyPermissionFollowsTheSessionUser) {
    struct Case {
        const char *user;
        const char *company;
        int expected;
    } cases[] = {
        {"ANALISTA", "1", 1},   {"ANALISTA", "2", 1},   {"ANALISTA", "101", 0}, {"ANALISTA", "999", 0},
        {"ANALISTA", "NULL", 0}, {"gerente", "101", 1},  {"GERENTE", "'101'", 1}, {"GERENTE", "1", 1},
    };
    for (const Case &c : cases) {
        // The user changes on the open connection. If that failed, the case would test the
        // previous user, so the test stops here.
        ASSERT_TRUE(setSessionUser(db, c.user));
        EXPECT_EQ(count(db, std::string("SELECT KORVA__PERMISSAO_EMPRESA(") + c.company + ")"), c.expected)
            << c.user << " " << c.company;
    }
}

// The digits are kept in order, and a result without any is NULL, not ''. A real is written
// without its empty fraction first, so 12.0 gives 12 and not 120, whereas the point in ' 4.5 kg'
// is simply dropped, giving 45.
TEST_F(HostRoutines, DigitsOfACode) {
    struct Case {
        const char *argument;
        const char *expected;
    } cases[] = {
        {"'12-A3'", "123"}, {"'ABC'", "<null>"}, {"1234", "1234"},  {"12.0", "12"},
        {"'007'", "007"},   {"''", "<null>"},    {"NULL", "<null>"}, {"' 4.5 kg'", "45"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scalar(db, std::string("SELECT KORVA__SO_NUMERO(") + c.argument + ")"), c.expected) << c.argument;
    // The result must stay text even for a numeric argument, or leading zeros as in 007 would be
    // lost.
    EXPECT_EQ(scalar(db, "SELECT typeof(KORVA__SO_NUMERO(1234))"), "text");
}

TEST_F(HostRoutines, CustomerReferenceOfAContractFollowsChangesFromAnySession) {
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(7)"), "PC-458712");
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(7.0)"), "PC-458712");
    // A contract without a reference and a contract that does not exist give the same NULL, so
    // callers cannot tell them apart.
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(8)"), "<null>");
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(99)"), "<null>");
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(NULL)"), "<null>");

    // Changed by this session, then by another one: a value read before must not be shown again.
    run(db, "UPDATE KORVA_VEN__ORDEM_VENDA SET NUMERO_REFERENCIA_CLIENTE = 'OC-1' WHERE ID_ORDEM_VENDA = 7");
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(7)"), "OC-1");
    // The first connection stays open and has just read OC-1. A value remembered there without
    // noticing writes from other connections would still come back as OC-1.
    HostConnection other(dir.file("host.db"));
    run(other.handle(), "UPDATE KORVA_VEN__ORDEM_VENDA SET NUMERO_REFERENCIA_CLIENTE = 'OC-2' WHERE ID_ORDEM_VENDA = 7");
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(7)"), "OC-2");
}

// Each # of the layout takes one character of the code and the other characters are copied between
// them. With ##.##.##-####-### the 13 characters 2403151234017 split into 24, 03, 15, 1234 and
// 017; the code 2403 ends after the second group, so no trailing point is written.
TEST_F(HostRoutines, TraceabilityCodeAsTheCompanyShowsIt) {
    struct Case {
        const char *company;
        const char *code;
        const char *expected;
    } cases[] = {
        {"1", "'2403151234017'", "24.03.15-1234-017"},
        {"1", "'2403'", "24.03"},                          // separators only while the code lasts
        {"1", "'2403151234017XY'", "24.03.15-1234-017XY"},  // what the layout cannot place is kept
        {"2", "'2403151234017'", "2403151234017"},          // company without a layout
        {"77", "'2403151234017'", "2403151234017"},         // company without parameters
        {"NULL", "'ABC'", "ABC"},
        {"1", "NULL", "<null>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scalar(db, std::string("SELECT KORVA_PCP__PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(") +
                                 c.company + ", " + c.code + ")"),
                  c.expected)
            << c.company << " " << c.code;
}

TEST_F(HostRoutines, SeparationLotLabel) {
    // 2024-03-15 is day 45366 counted from 1899-12-30 (2024-01-01 is 45292, plus 31 + 29 + 14).
    EXPECT_EQ(daysFromCivil(2024, 3, 15), 45366.0);
    // The arguments are day, product, sequence and mask. {SEQ:3} pads 7 to 007, a time of day such
    // as .75 is ignored, and a NULL mask gives the same label as the first case. An unknown mark
    // like {XX} stays as written. A NULL argument leaves its mark empty, and a label that ends up
    // wholly empty is NULL.
    struct Case {
        const char *arguments;
        const char *expected;
    } cases[] = {
        {"45366, 1001, 7, '{DD}{MM}{AA}-{PRODUTO}-{SEQ:3}'", "150324-1001-007"},
        {"45366.75, '1001', 7, 'UE{AAAA}{MM}{DD}/{SEQ:4}'", "UE20240315/0007"},
        {"45366, 1001, 7, NULL", "150324-1001-007"},
        {"'15/03/2024', 6001, 12, 'CN-{AA}{MM}-{PRODUTO}-{SEQ:5}'", "CN-2403-6001-00012"},
        {"45366, 1001, 7, 'L{XX}{SEQ}'", "L{XX}7"},
        {"NULL, 1001, 7, '{DD}/{PRODUTO}/{SEQ}'", "/1001/7"},
        {"NULL, NULL, NULL, '{DD}'", "<null>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scalar(db, std::string("SELECT KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(") + c.arguments + ")"),
                  c.expected)
            << c.arguments;
    EXPECT_NE(failure(db, "SELECT KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(45366, 1, 'x', NULL)"), "");

    // Out of range: Oracle's errors instead of a wrapped number; a width no number needs is cut.
    const struct {
        // The huge sequences are quoted because SQLite would read such bare literals as reals.
        // Both lie outside the signed 64-bit range, which ends near 9.22e18 on either side.
        const char *arguments;
        const char *expected;
    } outOfRange[] = {
        {"1e300, 1001, 7, NULL", "ORA-01841"},
        {"-1e300, 1001, 7, NULL", "ORA-01841"},
        {"45366, 1001, '99999999999999999999', NULL", "ORA-01426"},
        {"45366, 1001, '-10000000000000000000', NULL", "ORA-01426"},
    };
    // Nine characters are exactly the length of a code such as ORA-01841, so the wording after it
    // is not compared.
    for (const auto &c : outOfRange)
        EXPECT_EQ(failure(db, std::string("SELECT KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(") + c.arguments + ")")
                      .substr(0, 9),
                  c.expected)
            << c.arguments;
    // A signed 64-bit number needs at most 20 characters, 19 digits and a sign, and the width of
    // 40 is cut to that.
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(45366, 1, 7, '{SEQ:40}')"),
              "00000000000000000007");
    // This width does not even fit a 32-bit integer; the number then comes out with no padding at
    // all.
    EXPECT_EQ(scalar(db, "SELECT KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(45366, 1, 7, '{SEQ:99999999999}')"), "7");
}

TEST_F(HostRoutines, UserMessageForARawErrorText) {
    const std::string generic = "Erro no banco de dados. Use \"Copiar informações técnicas\" e informe o suporte.";
    // Known errors get a fixed message and other ORA codes the generic one. For ORA-20005 and
    // ORA-20100 the application's own text is shown, without the code in front and without the
    // ORA-06512 trace, whether a line break or a space comes before it. Text that matches nothing
    // and carries no ORA code passes unchanged.
    struct Case {
        std::string raw;
        std::string expected;
    } cases[] = {
        {"ORA-00001: unique constraint (KORVA.PK_X) violated", "Registro já cadastrado. Verifique os dados informados."},
        {"UNIQUE constraint failed: KORVA_VEN__LINHA.CODIGO_LINHA", "Registro já cadastrado. Verifique os dados informados."},
        {"ORA-01979: missing or invalid password for role 'KORVA_USER'",
         "Senha do papel de acesso ao sistema inválida ou não configurada. Contate o administrador."},
        {"ORA-20005: Saldo insuficiente para a operação\nORA-06512: at line 1", "Saldo insuficiente para a operação"},
        {"ORA-20100: CTB_ONLINE - 2 inconsistência(s) ORA-06512: at \"KORVA_FIS.PKG\", line 9",
         "CTB_ONLINE - 2 inconsistência(s)"},
        {"ORA-12899: value too large for column", generic},
        {"Tipo de dado inválido!", "Tipo de dado inválido!"},
        {"unique constraint failed", "unique constraint failed"},  // the table matches with case
    };
    // The raw texts contain quotes and line breaks, so they are bound as a parameter instead of
    // being pasted into the SQL.
    Statement stmt(db, "SELECT KORVA__PKG_ERRO__MENSAGEM_ERRO(?1)");
    for (const Case &c : cases) {
        stmt.bind(1, c.raw);
        ASSERT_TRUE(stmt.step());
        EXPECT_EQ(stmt.text(0), c.expected) << c.raw;
        // SQLite refuses to bind a new value to a statement that has been stepped and not reset.
        stmt.reset();
    }
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_ERRO__MENSAGEM_ERRO(NULL)"), "<null>");

    // The first rule in order wins; _ stands for one character, accented ones included.
    run(db, "INSERT INTO KORVA__MENSAGEM_ERRO VALUES (1, '%Saldo%', 'Primeira regra'), (2, '%Saldo%', 'Segunda regra'),"
            " (3, 'C_MARA %', 'Regra da câmara')");
    // Without a rule this text would give "Saldo insuficiente", so the table is consulted before
    // the ORA-20005 text is extracted.
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_ERRO__MENSAGEM_ERRO('ORA-20005: Saldo insuficiente')"), "Primeira regra");
    // Â takes two bytes in UTF-8, so a byte-by-byte match of _ would miss this text.
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_ERRO__MENSAGEM_ERRO('CÂMARA 03 bloqueada')"), "Regra da câmara");
}

TEST_F(HostRoutines, NationalLanguageSettingsAndTheScratchListConversions) {
    // The parameters have no value until KORVA__SET_NLS_PARAMETERS is called; afterwards their
    // names are found in any case.
    EXPECT_EQ(scalar(db, "SELECT KORVA__NLS_SESSION_PARAMETER('NLS_DATE_FORMAT')"), "<null>");
    run(db, "SELECT KORVA__SET_NLS_PARAMETERS()");
    EXPECT_EQ(scalar(db, "SELECT KORVA__NLS_SESSION_PARAMETER('nls_date_format')"), "DD/MM/YYYY");
    // The first character is the decimal mark and the second the group separator, which is why
    // 1.234,5 below is stored as 1234.5.
    EXPECT_EQ(scalar(db, "SELECT KORVA__NLS_SESSION_PARAMETER('NLS_NUMERIC_CHARACTERS')"), ",.");

    // Values reach the scratch list as text and take the column's type, as the server converts them.
    struct Case {
        const char *column;
        const char *text;
        const char *expected;  // the stored value as SQLite prints it
    } cases[] = {
        {"NUMERO", "1234", "1234.0"},
        {"NUMERO", "12,5", "12.5"},
        {"NUMERO", "1.234,5", "1234.5"},
        {"NUMERO", "-7", "-7.0"},
        {"DATA", "15/03/2024", "45366"},
        {"DATA", "15/03/2024 06:00:00", "45366.25"},
        {"DATA", "29/02/2024 18:00", "45351.75"},
        {"CARACTER", "PRD ", "PRD "},
        {"CARACTER", "", "<null>"},
    };
    // Keys start at 11, so each row can be read back alone and key 2 stays free for the refused
    // inserts below.
    int key = 10;
    for (const Case &c : cases) {
        ++key;
        Statement insert(db, std::string("INSERT INTO KORVA__CLAUSULA_IN (CHAVE, ") + c.column + ") VALUES (?1, ?2)");
        insert.bind(1, key);
        sqlite3_bind_text(insert.get(), 2, c.text, -1, SQLITE_TRANSIENT);  // '' as it is, to see it become null
        insert.run();
        EXPECT_EQ(scalar(db, std::string("SELECT ") + c.column + " FROM KORVA__CLAUSULA_IN WHERE CHAVE = " +
                                 std::to_string(key)),
                  c.expected)
            << c.column << " " << c.text;
    }

    // A value that is no number or no date is refused with the server's error and nothing is kept.
    EXPECT_NE(failure(db, "INSERT INTO KORVA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 'abc')").find("ORA-01722"),
              std::string::npos);
    // The text has the right shape but names a day February does not have, so the calendar is
    // checked as well as the format.
    EXPECT_NE(failure(db, "INSERT INTO KORVA__CLAUSULA_IN (CHAVE, DATA) VALUES (2, '31/02/2024')").find("ORA-01861"),
              std::string::npos);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA__CLAUSULA_IN WHERE CHAVE = 2"), 0);
}

TEST_F(HostRoutines, SessionUser) {
    EXPECT_EQ(scalar(db, "SELECT KORVA__CURRENT_USER()"), "ANALISTA");
    // The name is trimmed and put in upper case before it is stored. The empty name further down
    // is refused and leaves GERENTE in place.
    run(db, "SELECT KORVA__SET_SESSION_USER(' gerente ')");
    EXPECT_EQ(scalar(db, "SELECT KORVA__CURRENT_USER()"), "GERENTE");
    EXPECT_NE(failure(db, "SELECT KORVA__SET_SESSION_USER('')"), "");
    EXPECT_EQ(scalar(db, "SELECT KORVA__CURRENT_USER()"), "GERENTE");

    // With no user given, the session takes the name of the operating system user.
    HostConnection byDefault(dir.file("host.db"));
    EXPECT_EQ(scalar(byDefault.handle(), "SELECT KORVA__CURRENT_USER()"), operatingSystemUser());
}

// The role password comes from the environment or the owner-only configuration file; the values here
// are made up at run time.
class RolePassword : public HostRoutines {
protected:
    // The base SetUp opens the connection before HOME and the variable change, so these tests rely
    // on the settings being looked up when the role is requested, not when the connection opens.
    void SetUp() override {
        HostRoutines::SetUp();
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // optional keeps a variable that was unset apart from one that was empty.
        if (const char *h = std::getenv("HOME")) savedHome = h;
        if (const char *p = std::getenv("EST03_ROLE_PASSWORD")) savedPassword = p;
        ::setenv("HOME", home.path().c_str(), 1);
        ::unsetenv("EST03_ROLE_PASSWORD");
        std::random_device device;
        password = "T" + std::to_string(device()) + "Z" + std::to_string(device());
    }
    // The environment belongs to the whole process, so later tests would otherwise run with the
    // temporary HOME. A variable that was unset before is removed, not set to an empty string.
    void TearDown() override {
        savedHome ? ::setenv("HOME", savedHome->c_str(), 1) : ::unsetenv("HOME");
        savedPassword ? ::setenv("EST03_ROLE_PASSWORD", savedPassword->c_str(), 1) : ::unsetenv("EST03_ROLE_PASSWORD");
    }
    void writeConfig(const std::string &contents, mode_t mode) {
        std::filesystem::create_directories(home.path() / ".config/est03");
        std::string path = (home.path() / ".config/est03/host.conf").string();
        // The temporary stream closes at the end of this statement, so the contents are on file
        // before the mode changes. An existing file is truncated but keeps its old mode, and a new
        // one depends on the umask, so chmod is needed either way.
        std::ofstream(path) << contents;
        ::chmod(path.c_str(), mode);
    }
    // Returns an empty string when the role is granted and SQLite's error text otherwise. The text
    // is copied into the result before stmt is destroyed, so finalizing it cannot disturb the
    // message.
    std::string setRole(const std::string &role, const std::string &given) {
        Statement stmt(db, "SELECT KORVA__SET_ROLE(?1, ?2)");
        stmt.bind(1, role).bind(2, given);
        return sqlite3_step(stmt.get()) == SQLITE_ROW ? "" : sqlite3_errmsg(db);
    }

    TempDir home;
    std::optional<std::string> savedHome, savedPassword;
    std::string password;
    // A missing setting and a wrong password give this same text, so the answer does not reveal
    // which it was.
    const std::string refused = "ORA-01979: missing or invalid password for role 'KORVA_USER'";
};

TEST_F(RolePassword, WithoutAnySettingTheRoleIsRefused) {
    EXPECT_EQ(setRole("KORVA_USER", ""), refused);
    EXPECT_EQ(setRole("KORVA_USER", "anything"), refused);
    EXPECT_EQ(count(db, "SELECT KORVA__ROLE_ENABLED('KORVA_USER')"), 0);
}

TEST_F(RolePassword, FromTheEnvironment) {
    ::setenv("EST03_ROLE_PASSWORD", password.c_str(), 1);
    // One character too many and one too few are both refused, so the whole password must match.
    // These attempts come before the valid one to show that they leave the role disabled.
    EXPECT_EQ(setRole("KORVA_USER", password + "x"), refused);
    EXPECT_EQ(setRole("KORVA_USER", password.substr(1)), refused);
    EXPECT_EQ(count(db, "SELECT KORVA__ROLE_ENABLED('KORVA_USER')"), 0);
    // The password is right here, so the error can only come from the role name.
    EXPECT_EQ(setRole("KORVA_ADMIN", password), "ORA-01919: role 'KORVA_ADMIN' does not exist");
    EXPECT_EQ(setRole("korva_user", password), "");
    EXPECT_EQ(count(db, "SELECT KORVA__ROLE_ENABLED('KORVA_USER')"), 1);
    // The password never shows in what the session can read back.
    EXPECT_EQ(failure(db, "SELECT KORVA__SET_ROLE('KORVA_USER', 'wrong')").find(password), std::string::npos);
}

TEST_F(RolePassword, FromAConfigurationFileOnlyItsOwnerCanRead) {
    // Comment lines and blanks around the equals sign are accepted; the second file below is
    // written without blanks.
    writeConfig("# site settings\nrole_password = " + password + "\n", 0600);
    EXPECT_EQ(setRole("KORVA_USER", "wrong"), refused);
    EXPECT_EQ(setRole("KORVA_USER", password), "");

    // Mode 0644 lets group and others read the file. The role is then refused even with the right
    // password, and the message names the cause without repeating the password.
    writeConfig("role_password=" + password + "\n", 0644);
    std::string message = setRole("KORVA_USER", password);
    EXPECT_NE(message.find("can be read by other users"), std::string::npos) << message;
    EXPECT_EQ(message.find(password), std::string::npos);
}

TEST_F(HostRoutines, AccountingInconsistenciesAreNotedRecordedAndReset) {
    const std::string add = "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA";
    // Adding returns how many inconsistencies the session has noted so far, hence 1 and then 2.
    // They stay in the session until recorded or reset, and the check fails while some are
    // pending.
    EXPECT_EQ(count(db, add + "(1, 45366, 501, 'NF ENTRADA', '000123', 'Conta contábil não informada')"), 1);
    EXPECT_EQ(count(db, add + "(2, '16/03/2024', NULL, 'NF SAÍDA', '000456', 'Centro de custo inativo')"), 2);
    std::string refusal = failure(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()");
    EXPECT_NE(refusal.find("CTB_ONLINE"), std::string::npos) << refusal;

    EXPECT_EQ(count(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"), 2);
    // Ordering by date fixes which row comes first: the number 45366, then '16/03/2024', which is
    // stored as 45367.
    Statement rows(db, "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                       "FROM KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO ORDER BY DATA");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 1);
    EXPECT_EQ(rows.real(1), 45366.0);
    EXPECT_EQ(rows.integer(2), 501);
    EXPECT_EQ(rows.text(3), "NF ENTRADA");
    EXPECT_EQ(rows.text(5), "Conta contábil não informada");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 2);
    EXPECT_EQ(rows.real(1), 45367.0);
    // A missing key stays NULL instead of turning into 0.
    EXPECT_TRUE(rows.isNull(2));
    EXPECT_FALSE(rows.step());

    // Recorded once: a second recording adds nothing; the reset block empties the table.
    EXPECT_EQ(count(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"), 0);
    // Two separate steps: the routine clears what the session has noted, and the DELETE removes
    // the rows already recorded.
    run(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA(); "
            "DELETE FROM KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO;");
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);

    // Noted and then reset without recording: nothing is left to record.
    count(db, add + "(1, 45366, 1, 'X', 'Y', 'Z')");
    run(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    EXPECT_EQ(failure(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()"), "");
    EXPECT_EQ(count(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"), 0);
}

// The scratch list, the session table and the recorded inconsistencies are queried like ordinary
// tables, yet their rows belong to one connection even when both have the same file open.
TEST_F(HostRoutines, TwoConnectionsToOneFileKeepTheirOwnSession) {
    HostConnection other(dir.file("host.db"), false, "gerente");
    sqlite3 *b = other.handle();

    run(db, "SELECT KORVA__PKG_KORVA__SET_EMPRESA(1)");
    run(b, "SELECT KORVA__PKG_KORVA__SET_EMPRESA(2)");
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "1");
    EXPECT_EQ(scalar(b, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "2");
    EXPECT_EQ(scalar(b, "SELECT KORVA__CURRENT_USER()"), "GERENTE");
    EXPECT_EQ(scalar(db, "SELECT KORVA__CURRENT_USER()"), "ANALISTA");

    run(db, "INSERT INTO KORVA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 1234), (2, 2015), (3, NULL)");
    run(b, "INSERT INTO KORVA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 337)");
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA__CLAUSULA_IN WHERE CHAVE = 2"), 2);
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM KORVA__CLAUSULA_IN WHERE CHAVE = 2"), 1);
    run(b, "DELETE FROM KORVA__CLAUSULA_IN WHERE CHAVE = 2");
    // The other session's DELETE used the same key, but both rows are still here: 1234 + 2015 =
    // 3249.
    EXPECT_EQ(count(db, "SELECT SUM(NUMERO) FROM KORVA__CLAUSULA_IN WHERE CHAVE = 2"), 3249);

    run(db, "INSERT INTO KORVA__KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 1)");
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM KORVA__KORVA_SESSION"), 0);

    // Noted by one session only: the other one's check passes, and it sees no row even after the
    // first has recorded it.
    count(b, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(2, 45366, 1, 'X', 'Y', 'Z')");
    EXPECT_EQ(failure(db, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA()"), "");
    EXPECT_EQ(count(b, "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);

    // Closing one connection leaves the other's state alone.
    connection.reset();
    // db now points to a closed connection, so the remaining checks go through b alone.
    EXPECT_EQ(scalar(b, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "2");
    EXPECT_EQ(count(b, "SELECT COUNT(*) FROM KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO"), 1);
}

TEST_F(HostRoutines, SessionRoutinesCannotBeCalledFromAView) {
    // A view someone left in the file must not change the session of whoever reads it.
    run(db, "CREATE VIEW TROCA_EMPRESA AS SELECT KORVA__PKG_KORVA__SET_EMPRESA(101) X");
    // Company 1 is set first so that a switch to 101 caused by reading the view would show.
    // Creating the view succeeds; it is reading it that fails.
    run(db, "SELECT KORVA__PKG_KORVA__SET_EMPRESA(1)");
    EXPECT_NE(failure(db, "SELECT * FROM TROCA_EMPRESA"), "");
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "1");
}

// No schema is created here, so the functions and the scratch table must come from the loaded
// extension itself.
TEST(HostRoutinesExtension, LoadsIntoAPlainConnection) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // SQLite keeps extension loading off by default, and the load below would be refused without
    // this call.
    sqlite3_enable_load_extension(db, 1);
    char *message = nullptr;
    // With a null entry point SQLite looks for its default name and then for one derived from the
    // file name, so renaming the library can matter.
    int rc = sqlite3_load_extension(db, EST03_HOST_ROUTINES_EXTENSION, nullptr, &message);
    // EXPECT rather than ASSERT, so that the message is freed even when loading fails.
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    EXPECT_EQ(scalar(db, "SELECT KORVA__SO_NUMERO('A-12')"), "12");
    EXPECT_EQ(scalar(db, "SELECT KORVA__CURRENT_USER()"), operatingSystemUser());
    run(db, "SELECT KORVA__PKG_KORVA__SET_EMPRESA(3)");
    EXPECT_EQ(scalar(db, "SELECT KORVA__PKG_KORVA__GET_EMPRESA()"), "3");
    // The comma is understood although KORVA__SET_NLS_PARAMETERS was never called on this
    // connection.
    run(db, "INSERT INTO KORVA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, '12,5')");
    EXPECT_EQ(number(db, "SELECT NUMERO FROM KORVA__CLAUSULA_IN"), 12.5);
    // sqlite3_close returns SQLITE_BUSY while a statement is still open, so this also shows that
    // none was left behind.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace
