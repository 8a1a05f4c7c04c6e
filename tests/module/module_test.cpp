#include "data/U_Datamodule_Library.h"
#include "data/host_fixture.h"
#include "forms/U_Erro.h"
#include "module/module.h"
#include "platform/db/database_error.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using est03::test::HostDb;

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class Module : public ::testing::Test {
protected:
    void SetUp() override {
        est03::test::ensureApplication();
        est03::module::startUp();
        handle = {EST03_DRIVER_SQLITE, host.db};
    }
    void TearDown() override {
        est03::module::setLocalClock(nullptr);
        est03::module::shutDown();
    }

    HostDb host;
    Est03DatabaseHandle handle{};
    est03::ui::ScopedScriptedDialogs dialogs;
};

TEST_F(Module, DBSyncTakesOverTheSessionParametersAndLanguage) {
    struct Case {
        std::vector<est03::test::SessionRow> rows;
        QStringList params;
        int language;
    } cases[] = {
        {{{"*BDE*LANGUAGE", "2", 5}, {"*BDE*USER NAME", "joao", 1}}, {"USER NAME=joao", "LANGUAGE=2"}, 2},
        {{{"*BDE*LANGUAGE", "3", 1}}, {"LANGUAGE=3"}, 3},
        {{{"*BDE*LANGUAGE", "x", 1}, {"*BDE*DEFAULT COMPANY", "4", 2}}, {"LANGUAGE=x", "DEFAULT COMPANY=4"}, 1},
        {{{"*BDE*LANGUAGE", "2.5", 1}}, {"LANGUAGE=2.5"}, 1},
        {{{"*BDE*LANGUAGE", std::nullopt, 1}}, {"LANGUAGE="}, 1},
        {{{"*BDE*USER NAME", "maria", 1}}, {"USER NAME=maria"}, 1},
        {{}, {}, 1},  // nothing written again: an empty list
    };
    for (const Case &c : cases) {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(2);
        host.writeSession(c.rows);
        est03::module::dbSync(&handle);
        const auto &database = DataModule_Library->Database1;
        EXPECT_EQ(database.params(), c.params);
        EXPECT_TRUE(database.attached());
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), c.language) << c.params.join(';').toStdString();
        EXPECT_TRUE(host.sessionNames().empty());
    }
}

TEST_F(Module, DBSyncFailingToReadTheSessionKeepsThePreviousParameters) {
    host.writeSession({{"*BDE*LANGUAGE", "3", 1}});
    est03::module::dbSync(&handle);
    host.exec("DROP TABLE temp.KORVA__KORVA_SESSION");
    EXPECT_THROW(est03::module::dbSync(&handle), est03::db::DatabaseError);
    EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{"LANGUAGE=3"});
    EXPECT_TRUE(DataModule_Library->Database1.attached());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);

    Est03DatabaseHandle wrong{7, host.db};
    EXPECT_THROW(est03::module::dbSync(&wrong), est03::db::DatabaseError);
    EXPECT_THROW(est03::module::dbSync(nullptr), est03::db::DatabaseError);
}

TEST_F(Module, ClockCheckAllowsThreeHoursEitherWay) {
    est03::module::dbSync(&handle);
    const QDateTime local(QDate(2024, 5, 10), QTime(10, 0, 0));
    est03::module::setLocalClock([local] { return local; });
    struct Case {
        qint64 serverOffsetSeconds;
        bool modal;
        bool opens;
    } cases[] = {
        {3 * 3600, true, true},       {3 * 3600 + 1, true, false},  {-3 * 3600, true, true},
        {-3 * 3600 - 1, true, false}, {0, true, true},              {24 * 3600, false, true},
        {-24 * 3600, false, true},
    };
    for (const Case &c : cases) {
        dialogs->clear();
        host.fixServerClock(local.addSecs(c.serverOffsetSeconds));
        bool shown = false;
        QPointer<QWidget> seen;
        QTimer::singleShot(0, [&] {
            // F_REstoqueGeral is left dangling once a modal window is freed: only a live one counts.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window == static_cast<QWidget *>(F_REstoqueGeral))
                    seen = window;
            shown = seen && seen->isVisible();
            if (seen && c.modal)
                seen->close();
        });
        est03::module::showReport(c.modal);
        if (!c.modal)
            QCoreApplication::processEvents();
        const auto label = std::to_string(c.serverOffsetSeconds) + (c.modal ? " modal" : " non-modal");
        EXPECT_EQ(shown, c.opens) << label;
        EXPECT_EQ(dialogs->messages(), c.opens ? QStringList() : QStringList{kClockWarning}) << label;
        if (!c.opens)
            EXPECT_EQ(dialogs->entries().front().kind, est03::ui::MessageKind::Warning);
        if (c.modal) {
            // Freed in both outcomes.
            QCoreApplication::processEvents();
            EXPECT_TRUE(seen.isNull()) << label;
        } else {
            EXPECT_FALSE(seen.isNull()) << label;
        }
    }
}

TEST_F(Module, NonModalWindowsStayOpenUntilShutdown) {
    est03::module::dbSync(&handle);
    est03::module::showReport(false);
    QPointer<QWidget> first = F_REstoqueGeral;
    est03::module::showReport(false);
    QPointer<QWidget> second = F_REstoqueGeral;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("EST03 - Estoque Físico de Produto Acabado"));
    first->close();  // closing only hides it
    EXPECT_FALSE(first.isNull());
    est03::module::shutDown();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(DataModule_Library, nullptr);
}

TEST_F(Module, ServerClockErrorEscapesFromTheOpening) {
    // No connection attached and none to log in to: the clock query fails.
    EXPECT_THROW(est03::module::showReport(true), est03::db::DatabaseError);
    EXPECT_TRUE(dialogs->entries().empty());
}

TEST_F(Module, ErrorsOfHandlersReachTheErrorDialogOnceDBSyncRan) {
    // Before DBSync: the plain message box.
    est03::ui::guard([] { throw est03::db::DatabaseError(QStringLiteral("antes")); });
    EXPECT_EQ(dialogs->messages(), QStringList{"antes"});
    dialogs->clear();

    est03::module::dbSync(&handle);
    host.exec("INSERT INTO KORVA__MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES "
              "(0, '%ORA-00942%', 'A tabela consultada não existe.')");
    QString shown;
    dialogs->windowHandler = [&](QWidget &window) {
        shown = window.findChild<QPlainTextEdit *>("Memo1")->toPlainText();
        return 0;
    };
    est03::ui::guard([] { throw est03::db::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist")); });
    est03::ui::guard([] { throw est03::ui::Abort(); });
    EXPECT_EQ(dialogs->windows(), QStringList{"F_Erro"});
    EXPECT_EQ(shown, QString("A tabela consultada não existe."));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(F_Erro->mensagemTecnica(), QString("ORA-00942: table or view does not exist"));
}

}  // namespace
