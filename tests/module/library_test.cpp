// The built libest03.so as a host sees it: its exported symbols, and a whole session of loading,
// using and unloading it in a process that has no application object of its own.
#include "data/host_fixture.h"
#include "est03/est03.h"

#include <QApplication>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string> exportedFunctions(const std::string &library) {
    std::set<std::string> names;
    FILE *pipe = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[400];
        if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3)
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

TEST(Library, ExportsExactlyItsThreeEntryPoints) {
    EXPECT_EQ(exportedFunctions(EST03_LIBRARY_PATH), (std::set<std::string>{"DBSync", "Ex_F_REstoqueGeral", "LibExit"}));
}

TEST(Library, LoadUseAndUnloadInAHostWithoutApplicationObject) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    est03::test::HostDb host;
    host.writeSession({{"*BDE*LANGUAGE", "3", 2}, {"*BDE*USER NAME", "TESTE", 1}, {"KEEP", "x", 3}});

    void *library = dlopen(EST03_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // Nothing runs at load.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    auto dbSync = reinterpret_cast<Est03DBSyncFn>(dlsym(library, "DBSync"));
    auto showReport = reinterpret_cast<Est03ShowReportFn>(dlsym(library, "Ex_F_REstoqueGeral"));
    auto libExit = reinterpret_cast<Est03LibExitFn>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && showReport && libExit);
    EXPECT_EQ(dlsym(library, "DataHoraServidor"), nullptr);

    Est03DatabaseHandle handle{EST03_DRIVER_SQLITE, host.db};
    dbSync(0, &handle, 0);
    EXPECT_EQ(host.sessionNames(), std::vector<std::string>{"KEEP"});
    // The first call made the library's own application object.
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);

    showReport(0, 0);
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        // LANGUAGE 3: the window is in English.
        if (widget->isVisible() && widget->windowTitle() == QStringLiteral("EST03 - Physical Stock of Finished Product"))
            ++windows;
    EXPECT_EQ(windows, 1);

    // A failed hand-over comes back as a report, never as an exception, and the next one works.
    Est03DatabaseHandle none{EST03_DRIVER_SQLITE, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(dbSync(0, &none, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "est03: DBSync: DBSync needs an open SQLite or PostgreSQL connection handle\n");
    host.writeSession({{"*BDE*AGAIN", "1", 1}});
    dbSync(0, &handle, 0);
    EXPECT_EQ(host.sessionNames(), std::vector<std::string>{"KEEP"});

    libExit();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(dlclose(library), 0);

    // The host's connection is still open and usable.
    host.writeSession({{"*BDE*AFTER", "1", 1}});
    EXPECT_EQ(host.sessionNames().size(), 2u);
}

// A host that links Qt keeps it loaded while the library comes and goes: a second load starts
// from scratch on the same Qt.
TEST(Library, LoadsAgainAfterLibExitAndDlcloseWhileQtStaysLoaded) {
    est03::test::HostDb host;
    for (int round = 1; round <= 2; ++round) {
        void *library = dlopen(EST03_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<Est03DBSyncFn>(dlsym(library, "DBSync"));
        auto showReport = reinterpret_cast<Est03ShowReportFn>(dlsym(library, "Ex_F_REstoqueGeral"));
        auto libExit = reinterpret_cast<Est03LibExitFn>(dlsym(library, "LibExit"));
        host.writeSession({{"*BDE*LANGUAGE", "2", 1}});
        Est03DatabaseHandle handle{EST03_DRIVER_SQLITE, host.db};
        testing::internal::CaptureStderr();
        dbSync(0, &handle, 0);
        showReport(0, 0);
        libExit();
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("est03: "), std::string::npos) << "round " << round;
        EXPECT_TRUE(host.sessionNames().empty()) << "round " << round;
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
        EXPECT_EQ(dlclose(library), 0);
    }
}

// A host with an application object that has no widgets: the hand-over works, the window says why
// it cannot open, and the host's object is left alone.
TEST(Library, HostWithOnlyACoreApplicationGetsNoWindowButAReason) {
    int argc = 1;
    char name[] = "core-host";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    est03::test::HostDb host;
    host.writeSession({{"*BDE*LANGUAGE", "3", 1}});

    void *library = dlopen(EST03_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<Est03DBSyncFn>(dlsym(library, "DBSync"));
    auto showReport = reinterpret_cast<Est03ShowReportFn>(dlsym(library, "Ex_F_REstoqueGeral"));
    auto libExit = reinterpret_cast<Est03LibExitFn>(dlsym(library, "LibExit"));
    Est03DatabaseHandle handle{EST03_DRIVER_SQLITE, host.db};
    testing::internal::CaptureStderr();
    dbSync(0, &handle, 0);
    showReport(0, 0);
    showReport(0, 1);
    libExit();
    const std::string written = testing::internal::GetCapturedStderr();
    const std::string reason = "est03: Ex_F_REstoqueGeral: the report window cannot be shown: the host's application "
                               "object has no window support\n";
    EXPECT_EQ(written, reason + reason);
    EXPECT_TRUE(host.sessionNames().empty());
    EXPECT_EQ(QCoreApplication::instance(), &application);
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
