#pragma once
// Windows over a host database in memory, with the module's data module attached to it and the
// scripted dialogs service, so that nothing ever waits for a user.

#include "data/host_fixture.h"
#include "data/U_Datamodule_Library.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace est03::test {

// With EST03_SCREENSHOTS set to a folder, saves what a window looks like there as NAME.png, so
// that it can be looked at under a real display (xvfb-run with QT_QPA_PLATFORM=xcb).
inline void saveScreenshot(QWidget &window, const QString &name) {
    const QString folder = qEnvironmentVariable("EST03_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    window.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Constructed before any member of a fixture, so that windows can be members.
struct WithApplication {
    WithApplication() { ensureApplication(); }
};

class WindowTest : public ::testing::Test, private WithApplication {
protected:
    void SetUp() override {
        ensureApplication();
        module.Database1.attach(host.db);
        DataModule_Library = &module;
    }
    void TearDown() override {
        module.siLangDispatcher_Main.setActiveLanguage(1);
        QCoreApplication::processEvents();
        DataModule_Library = nullptr;
    }

    // Shows a window and makes it the active one, so that its controls take the focus.
    static void showActive(QWidget &window) {
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Switches the interface language and lets the open windows follow.
    void setLanguage(int language) {
        module.siLangDispatcher_Main.setActiveLanguage(language);
        QCoreApplication::processEvents();
    }

    HostDb host;
    TDataModule_Library module;
    est03::ui::ScopedScriptedDialogs dialogs;
};

}  // namespace est03::test
