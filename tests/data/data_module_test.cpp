/*
 * Tests what the data module does with a host's database: taking over the session parameters,
 * setting the company, reading control texts from a file and logging in by itself. Two fixtures
 * cover the two ways to a connection. One attaches the module to the open in-memory database of
 * the host fixture; the other puts settings in the environment and lets the first query make the
 * module log in. The queries here name no connection, and their results are checked against the
 * module alive at that point.
 */
#include "data/U_Datamodule_Library.h"
#include "host_fixture.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using est03::test::HostDb;
using est03::test::SessionRow;

class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        est03::test::ensureApplication();
        module.Database1.attach(host.db);
    }
    // Declared before the module, so it is destroyed after it: the connection that Database1 was
    // given is still open while the module goes down.
    HostDb host;
    TDataModule_Library module;
};

TEST_F(DataModule, SessionRowsComeInOrderWithoutPrefixAndAreConsumed) {
    // The number in each row, not the place in this list, decides the order of the result: 1, 3,
    // 4, 5 gives USER NAME, AB, EMPTY, LANGUAGE. The prefix must open the name in this exact case,
    // and then it is taken out wherever it occurs, so *BDE*A*BDE*B becomes AB. A null value leaves
    // the name with nothing after the equals sign.
    host.writeSession({
        {"*BDE*LANGUAGE", "2", 5},
        {"*BDE*USER NAME", "joao", 1},
        {"*BDE*A*BDE*B", "twice", 3},
        {"*BDE*EMPTY", std::nullopt, 4},
        {"OTHER", "kept", 0},
        {"*bde*LOWER", "kept", 2},
        {"X*BDE*MIDDLE", "kept", 6},
    });
    EXPECT_EQ(module.LeParametrosSessao(), QStringLiteral("USER NAME=joao\nAB=twice\nEMPTY=\nLANGUAGE=2"));
    // Rows that do not begin with the prefix stay in the table, since they are not the module's to
    // consume.
    EXPECT_EQ(host.sessionNames(), (std::vector<std::string>{"*bde*LOWER", "OTHER", "X*BDE*MIDDLE"}));
    // Consumed: a second reading finds nothing.
    EXPECT_EQ(module.LeParametrosSessao(), QString());
}

TEST_F(DataModule, SetEmpresaChangesTheSessionsCompany) {
    // The values go up and down on one connection, so a call that kept the first or the largest
    // company would fail here.
    for (double company : {7.0, 1.0, 12.0}) {
        module.SetEmpresa(company);
        est03::db::Query query;
        query.addLine(QStringLiteral("select KORVA.PKG_KORVA.GET_EMPRESA E from dual"));
        query.open();
        EXPECT_EQ(query.field(0).asFloat(), company);
    }
}

TEST_F(DataModule, ControlTranslationIsReadFromTheFileBesideTheProgram) {
    QTemporaryDir dir;
    module.loadControlTranslation(dir.path());  // no file: nothing happens
    EXPECT_FALSE(module.cxLocalizer.active());
    EXPECT_EQ(module.cxLocalizer.text(QStringLiteral("sdxGridNoDataInfo"), QStringLiteral("<No data>")),
              QStringLiteral("<No data>"));

    QFile file(QDir(dir.path()).filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Covers what the reader must cope with: a comment line, a quoted value that loses its quotes,
    // blanks around the equals sign and a section name in UTF-8, where \xc3\xb1 is the ñ.
    file.write("; grid and date edit\n"
               "[Portuguese (Brazil)]\n"
               "sdxGridNoDataInfo=\"<Sem dados para exibir>\"\n"
               "cxSDateToday = Hoje\n"
               "[Espa\xc3\xb1ol]\n"
               "cxSDateToday=Hoy\n");
    // Closing flushes the buffered text; without it the module could read an empty file.
    file.close();
    module.loadControlTranslation(dir.path());
    EXPECT_TRUE(module.cxLocalizer.active());
    // Language 1 is the first section of the file, which is why cxSDateToday gives Hoje below and
    // not Hoy.
    EXPECT_EQ(module.cxLocalizer.language(), 1);
    EXPECT_EQ(module.cxLocalizer.languages(), (QStringList{"Portuguese (Brazil)", "Español"}));
    struct Case {
        const char *identifier, *expected;
    } cases[] = {
        {"sdxGridNoDataInfo", "<Sem dados para exibir>"},
        {"cxSDateToday", "Hoje"},
        {"cxSDateClear", "Clear"},  // not in the file: the built-in text
    };
    // Each lookup passes Clear as the built-in text, so an identifier that is in the file but not
    // found would show up as Clear.
    for (const Case &c : cases)
        EXPECT_EQ(module.cxLocalizer.text(QString::fromUtf8(c.identifier), QStringLiteral("Clear")),
                  QString::fromUtf8(c.expected))
            << c.identifier;
    module.cxLocalizer = est03::ui::ControlTexts();
}

// A login of the module's own, on a database file with the host routines from the extension.
class OwnLogin : public ::testing::Test {
protected:
    void SetUp() override {
        est03::test::ensureApplication();
        ASSERT_TRUE(dir.isValid());
        // The block below creates the schema in this file and closes its connection at the closing
        // brace, leaving the module to open the file by itself.
        path = QDir(dir.path()).filePath(QStringLiteral("host.db"));
        { HostDb create(path.toStdString()); }
        password = est03::test::randomSecret();
        // none.conf is not created in the new directory, so the settings come from the environment
        // variables set below.
        qputenv("EST03_CONFIG", QDir(dir.path()).filePath(QStringLiteral("none.conf")).toUtf8());
        qputenv("EST03_ROLE_PASSWORD", password.toUtf8());
        qputenv("EST03_DB_SERVICE", path.toUtf8());
        qputenv("EST03_DB_USER", "TESTE");
        // SQLite functions belong to one connection. Those registered while the file was created
        // are gone with that connection, so the module's own needs them from the extension.
        qputenv("EST03_DB_EXTENSION", QByteArray(EST03_HOST_ROUTINES_PATH));
    }
    // The environment belongs to the whole process; values left behind would reach the tests that
    // run next.
    void TearDown() override {
        for (const char *name : {"EST03_CONFIG", "EST03_ROLE_PASSWORD", "EST03_DB_SERVICE", "EST03_DB_USER",
                                 "EST03_DB_EXTENSION"})
            qunsetenv(name);
    }

    // Role, national-language settings and company as the session sees them after the first query.
    struct Session {
        int role;
        QString dateFormat;
        double company;
    };
    // Opening this query is what makes the module log in, so a failing login comes out of here as
    // an exception.
    static Session sessionState() {
        est03::db::Query query;
        query.addLine(QStringLiteral("select KORVA.ROLE_ENABLED('KORVA_USER') R, "
                                     "KORVA.NLS_SESSION_PARAMETER('NLS_DATE_FORMAT') F, "
                                     "KORVA.PKG_KORVA.GET_EMPRESA E from dual"));
        query.open();
        return {int(query.field(0).asInteger()), query.field(1).asString(), query.field(2).asFloat()};
    }

    QTemporaryDir dir;
    QString path;
    QString password;
};

TEST_F(OwnLogin, RunsRoleLanguageAndCompanyStatements) {
    struct Case {
        const char *defaultCompany;  // nullptr: no such line
        double expected;
    } cases[] = {{"3", 3}, {"abc", 1}, {"", 1}, {nullptr, 1}};
    for (const Case &c : cases) {
        TDataModule_Library module;
        // Starts from the module's own parameters and strips the company line, so that each case
        // has exactly one such line or, for nullptr, none. Text that is no number, empty text and
        // a missing line are all expected to give company 1.
        QStringList params = module.Database1.params();
        params.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("DEFAULT COMPANY=")); });
        if (c.defaultCompany)
            params << QStringLiteral("DEFAULT COMPANY=") + QString::fromUtf8(c.defaultCompany);
        module.Database1.setParams(params);
        // Nothing may have connected before this point: the parameters have to be in place when
        // the first query logs in.
        ASSERT_FALSE(module.Database1.connected());

        const Session session = sessionState();
        EXPECT_TRUE(module.Database1.connected());
        EXPECT_FALSE(module.Database1.attached());
        EXPECT_EQ(session.role, 1);
        EXPECT_EQ(session.dateFormat, QStringLiteral("DD/MM/YYYY"));
        EXPECT_EQ(session.company, c.expected) << (c.defaultCompany ? c.defaultCompany : "(missing)");
    }
}

TEST_F(OwnLogin, WrongOrMissingRolePasswordFailsWithoutShowingIt) {
    const QString wrong = est03::test::randomSecret();
    struct Case {
        const char *name;
        std::optional<QString> modulePassword;
    } cases[] = {{"wrong", wrong}, {"missing", std::nullopt}, {"not a word", wrong + QStringLiteral("' OR 'x")}};
    for (const Case &c : cases) {
        if (c.modulePassword)
            qputenv("EST03_ROLE_PASSWORD", c.modulePassword->toUtf8());
        else
            qunsetenv("EST03_ROLE_PASSWORD");
        // The module must take its password while it is built. The real one returns to the
        // environment right after, and if it were read at login the wrong and missing cases would
        // go through.
        TDataModule_Library module;
        // The host routines still check the site's real password.
        qputenv("EST03_ROLE_PASSWORD", password.toUtf8());
        try {
            sessionState();
            ADD_FAILURE() << c.name << ": the login went through";
        } catch (const est03::db::DatabaseError &error) {
            EXPECT_FALSE(error.message().isEmpty()) << c.name;
            // The third password begins with the wrong one, so this check covers it too.
            EXPECT_FALSE(error.message().contains(wrong)) << c.name << ": " << error.what();
            EXPECT_FALSE(error.message().contains(password)) << c.name << ": " << error.what();
        }
        EXPECT_FALSE(module.Database1.connected()) << c.name;
    }
}

TEST_F(OwnLogin, SettingsFileReadableByOthersIsRefused) {
    const QString config = QDir(dir.path()).filePath(QStringLiteral("est03.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("ROLE_PASSWORD=" + password + "\nDB_SERVICE=" + path + "\n").toUtf8());
    file.close();
    qputenv("EST03_CONFIG", config.toUtf8());
    // With both variables gone, a password or service found below can have come from the file
    // alone.
    qunsetenv("EST03_ROLE_PASSWORD");
    qunsetenv("EST03_DB_SERVICE");

    // The two loads differ in one permission: 0604 here, where others may read, and 0600 further
    // down. The refusal must name the file, leave the password empty and keep it out of the
    // message.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    auto refused = est03::data::ModuleSettings::load();
    EXPECT_TRUE(refused.rolePassword.isEmpty());
    EXPECT_TRUE(refused.error.contains(config));
    EXPECT_FALSE(refused.error.contains(password));

    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto accepted = est03::data::ModuleSettings::load();
    EXPECT_TRUE(accepted.error.isEmpty());
    EXPECT_EQ(accepted.rolePassword, password);
    EXPECT_EQ(accepted.service, path);
}

}  // namespace
