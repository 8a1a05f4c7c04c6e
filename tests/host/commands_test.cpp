/*
 * Runs the host program as a child process and judges it by its exit code, its standard output and
 * its standard error. The tests on Commands each get a freshly filled SQLite file; runHost starts
 * the program on it, and where a command may have changed something the test opens the file again
 * and looks with SQL of its own. The last test gives the same commands a PostgreSQL connection
 * string and compares their output with that for a file made from the same options. It needs a
 * server named in the environment and makes and drops a database of its own there.
 */
#include "test_support.h"

#include "host/pg_host_database.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

using namespace est03::host;
using namespace est03::host::testing;

namespace {

// What one run left behind. `crashed` is kept apart because QProcess gives no meaningful exit code
// for a process that crashed, so a test that cares has to look at both.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
    bool crashed = false;
};

// `environment` changes the inherited environment: NAME=value sets, a bare NAME removes.
Outcome runHost(const QStringList &args, const QStringList &environment = {}) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &change : environment) {
        // Just the first equals sign divides name from value, so a value may hold others: "A=b=c"
        // sets A to "b=c".
        if (change.contains(u'='))
            variables.insert(change.section(u'=', 0, 0), change.section(u'=', 1));
        else
            variables.remove(change);
    }
    // Must come before start, since the child receives its environment when it is launched.
    process.setProcessEnvironment(variables);
    // The arguments go as a list and without a shell, so a statement with blanks, quotes or line
    // breaks arrives as one argument, unchanged.
    process.start(QStringLiteral(EST03_HOST_PROGRAM), args);
    // Waits for at most two minutes. QProcess keeps collecting both outputs meanwhile, so a child
    // that prints a lot does not block on a full pipe.
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), process.exitStatus() != QProcess::NormalExit};
}

// With the multiline option ^ and $ match at each line's ends, so a pattern can pin a whole line.
// Without it they would match just at the ends of the whole output.
bool hasLine(const QString &text, const QString &pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

// Two warehouses of one company: boxes in stock, shipped and cancelled, and a carcass on two rows.
class Commands : public ::testing::Test {
protected:
    // Runs before each test, so a change made by one test is not seen by the next. The connection
    // closes when this method returns, before the program opens the file.
    void SetUp() override {
        HostConnection connection(path, true);
        createSchema(connection.handle());
        // In the file, schema and table are joined by two underscores. The statements handed to
        // the program write KORVA_FIS.EMPRESA for what is KORVA_FIS__EMPRESA here.
        execute(connection.handle(), R"(
            INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORÍFICO A');
            INSERT INTO KORVA_MAT__ALMOXARIFADO VALUES (1, 1, 'CENTRAL', 1), (2, 1, 'DOCAS', 1);
            INSERT INTO KORVA__POSICAO_ETIQUETA
              (ID, TIPO, CANCELADO, EXPEDIDO, LIBERADO_ENTRADA, LIBERADO_SAIDA, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO,
               CODIGO_ALMOXARIFADO, PESO, QUANTIDADE) VALUES
              (1, 'E', 0, 0, NULL, NULL, 1, 1001, 1, 10.5, 4),
              (2, 'E', 0, 0, NULL, NULL, 1, 1001, 1, 20.25, 6),
              (3, 'E', 0, 1, NULL, NULL, 1, 1001, 1, 99, 1),
              (4, 'E', 0, 0, NULL, NULL, 2, 1002, 2, 5, 2),
              (5, 'E', 1, 0, NULL, NULL, 2, 1002, 2, 7, 1),
              (500, 'G', 0, 0, 1, 0, 3, 5001, 1, 60, 1),
              (500, 'G', 0, 0, 1, 0, 3, 5001, 1, 60, 1),
              (501, 'G', 0, 0, 1, 1, 3, 5001, 1, 58, 1);
        )");
    }
    // Must stay above `path`: members are initialised in the order of their declaration, and path
    // asks dir for its name.
    TempDir dir;
    std::string path = dir.file("fixture.db");
};

TEST_F(Commands, InfoSumsWhatIsInStock) {
    Outcome r = runHost({QStringLiteral("info"), QString::fromStdString(path)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // In stock: boxes 1, 2 (central) and 4 (docks); carcass 500 once; 3 shipped, 5 cancelled and
    // 501 released for exit are out.
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("\\(8 linhas na posição de etiquetas\\)"))) << r.out.toStdString();
    // Boxes 1 and 2: 10.5 + 20.25 = 30.75 in weight and 4 + 6 = 10 in quantity. Weights are
    // printed with a decimal comma and three places.
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("^E caixas\\s+1 FRIGORÍFICO A\\s+1 CENTRAL\\s+2\\s+30,750\\s+10$")))
        << r.out.toStdString();
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("^E caixas\\s+1 FRIGORÍFICO A\\s+2 DOCAS\\s+1\\s+5,000\\s+2$")));
    // Carcass 500 lies on two equal rows. Summing the rows would give 2 pieces and 120,000.
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("^G carcaças\\s+1 FRIGORÍFICO A\\s+1 CENTRAL\\s+1\\s+60,000\\s+1$")));
    // The boxes of both warehouses: 2 + 1 pieces, 30.75 + 5 in weight and 10 + 2 in quantity.
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("^Total E caixas\\s+3\\s+35,750\\s+12$")));
    // The boxes and the carcass together: 3 + 1, 35.75 + 60 and 12 + 1.
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("^Total geral\\s+4\\s+95,750\\s+13$")));
}

TEST_F(Commands, SqlRunsOracleTextWithParameters) {
    // The statement is Oracle text with a schema-qualified table and a function of the KORVA
    // schema, which draws 7 out of 'A-7'. A parameter value is written as in SQL: a bare 1 here, a
    // quoted text in the update below.
    Outcome r = runHost({QStringLiteral("sql"), QString::fromStdString(path),
                         QStringLiteral("SELECT RAZAO_SOCIAL NOME, KORVA.SO_NUMERO('A-7') N FROM KORVA_FIS.EMPRESA "
                                        "WHERE CODIGO_EMPRESA = :EMPRESA"),
                         QStringLiteral("--param"), QStringLiteral("EMPRESA=1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(hasLine(r.out, QStringLiteral("^FRIGORÍFICO A\\s+\\| 7$"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("(1 row)")));

    // A change goes to the file.
    r = runHost({QStringLiteral("sql"), QString::fromStdString(path),
                 QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = :NOME WHERE CODIGO_EMPRESA = 1"),
                 QStringLiteral("--param"), QStringLiteral("NOME='FRIGORÍFICO B'")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Opened after the program has ended, so it sees what was really stored and not what the
    // program held in memory.
    HostConnection check(path);
    EXPECT_EQ(scalar(check.handle(), "SELECT RAZAO_SOCIAL FROM KORVA_FIS__EMPRESA"), "FRIGORÍFICO B");
}

// Rows are printed whenever the statement has result columns, whatever its first word.
TEST_F(Commands, SqlPrintsTheRowsOfEveryStatementThatHasThem) {
    // Several statements begin with a comment, or with a word other than SELECT, so a program that
    // chose by the first word would print the wrong thing. The update touches no row and has no
    // result columns.
    struct Case {
        const char *statement;
        QStringList lines;  // patterns of lines the output must hold
    } cases[] = {
        {"-- the companies\nSELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA", {"^FRIGORÍFICO A$", "^\\(1 row\\)$"}},
        {"/* warehouses */ SELECT NOME FROM KORVA_MAT.ALMOXARIFADO ORDER BY 1", {"^CENTRAL$", "^DOCAS$", "^\\(2 rows\\)$"}},
        {"VALUES (1, 'x'), (2, 'y')", {"^1\\s+\\| x$", "^2\\s+\\| y$", "^\\(2 rows\\)$"}},
        {"PRAGMA table_info(KORVA_FIS__EMPRESA)", {"^cid\\s+\\| name", "\\| CODIGO_EMPRESA\\s+\\|"}},
        {"EXPLAIN QUERY PLAN SELECT * FROM KORVA_FIS.EMPRESA", {"^id\\s+\\| parent", "SCAN"}},
        {"-- nothing comes back\nUPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL WHERE 1 = 0", {"^ok$"}},
    };
    for (const Case &c : cases) {
        Outcome r = runHost({QStringLiteral("sql"), QString::fromStdString(path), QString::fromUtf8(c.statement)});
        EXPECT_EQ(r.exitCode, 0) << c.statement << "\n" << r.err.toStdString();
        for (const QString &line : c.lines)
            EXPECT_TRUE(hasLine(r.out, line)) << c.statement << "\nmissing " << line.toStdString() << " in\n"
                                              << r.out.toStdString();
        // The list holding just the "ok" pattern marks the statement without result columns. For
        // the others this line demands that "ok" is not printed after their rows.
        EXPECT_EQ(r.out.contains(QStringLiteral("ok\n")), c.lines == QStringList{QStringLiteral("^ok$")}) << c.statement;
    }
}

// Exit code 2 stands for a wrong call, such as an unknown command or a parameter without a value.
// Code 1 stands for a proper call that could not be carried out, such as a missing file or table.
TEST_F(Commands, WrongUseIsToldAndChangesNothing) {
    struct Case {
        QStringList args;
        int exitCode;
        const char *message;
    } cases[] = {
        {{QStringLiteral("bogus")}, 2, "unknown command"},
        {{QStringLiteral("info")}, 2, "usage: est03-host info FILE"},
        {{QStringLiteral("info"), dir.file("missing.db").c_str()}, 1, "does not exist"},
        {{QStringLiteral("sql"), path.c_str(), QStringLiteral("SELECT :X FROM DUAL")}, 2, "no value for :X"},
        {{QStringLiteral("sql"), path.c_str(), QStringLiteral("SELECT 1 FROM DUAL"), QStringLiteral("--param"),
          QStringLiteral("Y=1")},
         2, "no parameter :Y"},
        {{QStringLiteral("sql"), path.c_str(), QStringLiteral("SELECT * FROM KORVA.NAO_EXISTE")}, 1, "no such table"},
        {{QStringLiteral("create-db"), path.c_str()}, 1, "already exists"},
        {{QStringLiteral("create-db"), dir.file("new.db").c_str(), QStringLiteral("--boxes"), QStringLiteral("-3")}, 2,
         "--boxes"},
    };
    for (const Case &c : cases) {
        Outcome r = runHost(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // Checked once after the whole list: the fixture's eight rows are still there after create-db
    // was refused on their file, and the negative box count was rejected before a new file came
    // into being.
    HostConnection check(path);
    EXPECT_EQ(count(check.handle(), "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA"), 8);
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.db")));
}

// Qt by itself aborts the process when it cannot load or start its platform plugin. The program
// has to find out first and end with a message and exit code 1.
TEST_F(Commands, OpenWithoutDisplaySaysSoInsteadOfAborting) {
    // The first set names a real platform but takes its display away, the second names a platform
    // that does not exist. The bare names are removed from the environment, so a display on the
    // test machine does not help.
    const QStringList noDisplays[] = {
        {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")},
        {QStringLiteral("QT_QPA_PLATFORM=est03-no-such-platform")},
    };
    for (const QStringList &environment : noDisplays) {
        Outcome r = runHost({QStringLiteral("open"), QString::fromStdString(path)}, environment);
        EXPECT_FALSE(r.crashed) << environment.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot show the report window without a display")))
            << r.err.toStdString();
    }
}

TEST_F(Commands, CreateDbMakesTheDatabaseAsked) {
    std::string created = dir.file("demo.db");
    Outcome r = runHost({QStringLiteral("create-db"), QString::fromStdString(created), QStringLiteral("--boxes"),
                         QStringLiteral("250"), QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--today"),
                         QStringLiteral("2024-03-15")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    HostConnection check(created);
    EXPECT_EQ(count(check.handle(), "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA"), 250);
    // Day 45366 is the date given as today, and the time of day is its fraction. Everything up to
    // the end of that day lies below 45367, so a row at or above it would be produced in the
    // future.
    EXPECT_EQ(count(check.handle(), "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE DATA_PRODUCAO >= 45367"), 0);
    // Production must reach into the last 30 days before the given date, not just stay behind it.
    EXPECT_GT(count(check.handle(), "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE DATA_PRODUCAO >= 45366 - 30"), 0);
}

}  // namespace

namespace {

// The commands on a PostgreSQL host database (EST03_TEST_PG; skipped without it).
TEST(CommandsOnServer, TakeAConnectionStringWhereTheyTakeAFile) {
    const QString server = qEnvironmentVariable("EST03_TEST_PG");
    if (server.isEmpty()) GTEST_SKIP() << "EST03_TEST_PG names no PostgreSQL server to test on";
    // The process number keeps test runs going on at the same time from using one database name.
    const std::string name = "est03_commands_test_" + std::to_string(::getpid());
    const QString database = QString::fromStdString(serverDatabaseNamed(server.toStdString(), name));
    // Drops the database however the test ends, also when a failed ASSERT returns early. The
    // destructor swallows the error because an exception leaving it would end the whole test
    // program.
    struct Drop {
        std::string conninfo;
        ~Drop() {
            try {
                dropServerDatabase(conninfo);
            } catch (const std::exception &) {
            }
        }
    } drop{database.toStdString()};
    // Removes what an earlier run may have left under this name; create-db below would refuse it.
    dropServerDatabase(database.toStdString());
    TempDir dir;
    const QString file = QString::fromStdString(dir.file("same.db"));
    // Size, seed and date are all fixed, so both databases receive the same data and their outputs
    // can be compared as text.
    const QStringList options = {QStringLiteral("--boxes"), QStringLiteral("300"), QStringLiteral("--seed"),
                                 QStringLiteral("9"), QStringLiteral("--today"), QStringLiteral("2024-03-15")};

    Outcome created = runHost(QStringList{QStringLiteral("create-db"), database} + options);
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    // The connection string may carry a password, and the output must not repeat it.
    EXPECT_EQ(created.out.indexOf(QStringLiteral("password")), -1);
    ASSERT_EQ(runHost(QStringList{QStringLiteral("create-db"), file} + options).exitCode, 0);

    // The same stock, line for line, below the heading that names the database.
    Outcome onServer = runHost({QStringLiteral("info"), database});
    Outcome onFile = runHost({QStringLiteral("info"), file});
    ASSERT_EQ(onServer.exitCode, 0) << onServer.err.toStdString();
    // The name goes into the pattern unescaped, which works because it is made of letters, digits
    // and underscores.
    EXPECT_TRUE(hasLine(onServer.out, QStringLiteral("^Estoque em database %1 .*\\(300 linhas").arg(QString::fromStdString(name))))
        << onServer.out.toStdString();
    // Section 1 onwards leaves out the first line, the heading, which differs by naming a database
    // in one case and a file in the other.
    EXPECT_EQ(onServer.out.section(u'\n', 1), onFile.out.section(u'\n', 1));
    EXPECT_TRUE(hasLine(onServer.out, QStringLiteral("^Total geral ")));

    // The placeholder is written :tipo and its value is given as TIPO, so names have to match
    // without regard to case.
    Outcome counted = runHost({QStringLiteral("sql"), database,
                               QStringLiteral("select count(*) n from korva.v_posicao_etiqueta where tipo = :tipo"),
                               QStringLiteral("--param"), QStringLiteral("TIPO='E'")});
    ASSERT_EQ(counted.exitCode, 0) << counted.err.toStdString();
    Outcome countedFile = runHost({QStringLiteral("sql"), file,
                                   QStringLiteral("select count(*) n from korva.v_posicao_etiqueta where tipo = :tipo"),
                                   QStringLiteral("--param"), QStringLiteral("TIPO='E'")});
    EXPECT_EQ(counted.out, countedFile.out);

    // compare: the traceability grouping has rows that tie on its alphabetical order and a line
    // without a code (null, sorted last on both); nothing differs until one box weighs otherwise.
    const QStringList compare = {QStringLiteral("compare"), file, database, QStringLiteral("--grouping"),
                                 QStringLiteral("6")};
    Outcome same = runHost(compare);
    EXPECT_EQ(same.exitCode, 0) << same.out.toStdString() << same.err.toStdString();
    EXPECT_TRUE(hasLine(same.out, QStringLiteral("^\\d+ rows compared .*, 0 differing$"))) << same.out.toStdString();
    // Changes a weight on the server alone, so from here on the two databases are no longer equal.
    ASSERT_EQ(runHost({QStringLiteral("sql"), database,
                       QStringLiteral("update korva.posicao_etiqueta set peso = peso + 1 where id_posicao = 2")})
                  .exitCode,
              0);
    Outcome changed = runHost(compare);
    // Exit code 1 tells that rows differ, so a script can use compare without reading the text.
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_TRUE(hasLine(changed.out, QStringLiteral("^\\d+ rows compared .*, [1-9]\\d* differing$"))) << changed.out.toStdString();
    EXPECT_TRUE(hasLine(changed.out, QStringLiteral("^  B: line \\d+.*PESO="))) << changed.out.toStdString();

    // A second create-db is refused and keeps what is there; a database without the host schema is
    // told, not crashed on.
    Outcome again = runHost(QStringList{QStringLiteral("create-db"), database} + options);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("already holds a host database"))) << again.err.toStdString();
    // Uses the database named in EST03_TEST_PG itself, so that one must not hold a host schema.
    Outcome bare = runHost({QStringLiteral("info"), server});
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_FALSE(bare.crashed);
    EXPECT_TRUE(bare.err.startsWith(QStringLiteral("est03-host info: "))) << bare.err.toStdString();
}

}  // namespace
