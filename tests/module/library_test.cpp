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
    // The library made its own application object at load.
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);

    auto dbSync = reinterpret_cast<Est03DBSyncFn>(dlsym(library, "DBSync"));
    auto showReport = reinterpret_cast<Est03ShowReportFn>(dlsym(library, "Ex_F_REstoqueGeral"));
    auto libExit = reinterpret_cast<Est03LibExitFn>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && showReport && libExit);
    EXPECT_EQ(dlsym(library, "DataHoraServidor"), nullptr);

    Est03DatabaseHandle handle{EST03_DRIVER_SQLITE, host.db};
    dbSync(0, &handle, 0);
    EXPECT_EQ(host.sessionNames(), std::vector<std::string>{"KEEP"});

    showReport(0, 0);
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        // LANGUAGE 3: the window is in English.
        if (widget->isVisible() && widget->windowTitle() == QStringLiteral("EST03 - Physical Stock of Finished Product"))
            ++windows;
    EXPECT_EQ(windows, 1);

    // A database error reaches the host as an exception it can catch.
    Est03DatabaseHandle none{EST03_DRIVER_SQLITE, nullptr};
    EXPECT_THROW(dbSync(0, &none, 0), std::exception);

    libExit();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(dlclose(library), 0);

    // The host's connection is still open and usable.
    host.writeSession({{"*BDE*AFTER", "1", 1}});
    EXPECT_EQ(host.sessionNames().size(), 2u);
}

}  // namespace
