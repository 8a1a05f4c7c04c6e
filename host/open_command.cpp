// open FILE|URI [--modeless] [--language N] [--company N]: what the ERP does to show the stock report.
// It opens its connection, leaves the session parameters for the module, loads libest03.so, hands
// the connection over, opens the report window and, once the window is closed, releases the module
// and unloads it.
//
// The library is found through EST03_LIBRARY when set, else beside this program's build tree
// (../src/module/libest03.so next to host/est03-host), else by the dynamic loader's search path.
#include "est03/est03.h"
#include "host/commands.h"
#include "host/host_session.h"
#include "platform/ui/gui_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QTextStream>
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string libraryPath() {
    if (const QByteArray set = qgetenv("EST03_LIBRARY"); !set.isEmpty())
        return set.toStdString();
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = program.parent_path().parent_path() / "src" / "module" / "libest03.so";
        if (std::filesystem::exists(beside, error))
            return beside.string();
    }
    return "libest03.so";
}

// Unloads the library on every way out, after LibExit when the host got as far as DBSync.
class LoadedModule {
public:
    explicit LoadedModule(const std::string &path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_)
            throw std::runtime_error(std::string("cannot load the report module: ") + dlerror());
        dbSync = symbol<Est03DBSyncFn>("DBSync");
        showReport = symbol<Est03ShowReportFn>("Ex_F_REstoqueGeral");
        libExit = symbol<Est03LibExitFn>("LibExit");
    }
    ~LoadedModule() {
        if (libExit)
            libExit();
        dlclose(handle_);
    }
    LoadedModule(const LoadedModule &) = delete;
    LoadedModule &operator=(const LoadedModule &) = delete;

    Est03DBSyncFn dbSync = nullptr;
    Est03ShowReportFn showReport = nullptr;
    Est03LibExitFn libExit = nullptr;

private:
    template <typename F>
    F symbol(const char *name) {
        auto function = reinterpret_cast<F>(dlsym(handle_, name));
        if (!function) {
            dlclose(handle_);
            throw std::runtime_error(std::string("the report module does not export ") + name);
        }
        return function;
    }
    void *handle_;
};

bool reportWindowShown() {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

}  // namespace

int runOpenCommand(const QStringList &args) {
    QTextStream err(stderr);
    QTextStream out(stdout);
    QString file;
    bool modeless = false;
    QString language = QStringLiteral("1");
    QString company = QLatin1String(kSessionCompany);
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--modeless")) {
            modeless = true;
        } else if ((arg == QLatin1String("--language") || arg == QLatin1String("--company")) && i + 1 < args.size()) {
            bool isNumber = false;
            const QString value = args.at(++i);
            value.toInt(&isNumber);
            if (!isNumber) {
                err << "est03-host open: " << arg << " needs a whole number, not '" << value << "'\n";
                return 2;
            }
            (arg == QLatin1String("--language") ? language : company) = value;
        } else if (file.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            file = arg;
        } else {
            err << "usage: est03-host open FILE|URI [--modeless] [--language N] [--company N]\n";
            return 2;
        }
    }
    if (file.isEmpty()) {
        err << "usage: est03-host open FILE|URI [--modeless] [--language N] [--company N]\n";
        return 2;
    }

    // The report window needs a screen. Without one the module could only report that it cannot
    // show it, so say so before the database is touched.
    if (const QString problem = est03::ui::guiPlatformProblem(); !problem.isEmpty()) {
        err << "est03-host open: cannot show the report window without a display: " << problem << "\n";
        return 1;
    }

    est03::host::HostSession connection(file.toStdString());

    // The host's own session: its current company, and the parameters it leaves for the module.
    connection.setCompany(company.toStdString());
    connection.leaveSessionParameters({
        {"LANGUAGE", language.toStdString()},
        {"DEFAULT COMPANY", company.toStdString()},
        {"USER NAME", connection.userName()},
    });

    const std::string path = libraryPath();
    {
        LoadedModule module(path);
        // The exports never throw: the module shows or writes its own errors and returns.
        Est03DatabaseHandle handle = connection.handle();
        module.dbSync(0, &handle, 0);
        module.showReport(0, modeless ? 0 : 1);
        // A modeless window lives in the host's event loop until the user closes it; when the
        // module could not show one there is nothing to wait for.
        if (modeless && reportWindowShown())
            QCoreApplication::exec();
    }
    out << "Report module " << QString::fromStdString(path) << " released and unloaded; session rows left in "
        << "KORVA.KORVA_SESSION: " << connection.sessionRowCount() << "\n";
    return 0;
}
