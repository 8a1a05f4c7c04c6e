#include "module/module.h"

#include "data/U_Datamodule_Library.h"
#include "data/database_routines.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/U_Erro.h"
#include "platform/db/database_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/abort.h"
#include "platform/ui/format_settings.h"
#include "platform/ui/gui_platform.h"
#include "platform/ui/guard.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace est03::module {

namespace {

struct State {
    bool started = false;
    QCoreApplication *ownApplication = nullptr;
    QString windowsProblem;
    // Report windows the library created; whatever is still alive goes at shutdown, since the code
    // behind them goes with the library.
    std::vector<QPointer<QWidget>> reportForms;
    Clock localClock;
};

State &state() {
    static State s;
    return s;
}

// argc and argv must outlive the application object.
int applicationArgc = 1;
char applicationName[] = "est03";
char *applicationArgv[] = {applicationName, nullptr};

// Ends the nested loop of a modal window when the window is hidden or closed.
class ModalLoop : public QObject {
public:
    ModalLoop(QWidget *form, QEventLoop &loop) : form_(form), loop_(loop) { form->installEventFilter(this); }
    ~ModalLoop() override {
        if (form_)
            form_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == form_ && event->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QPointer<QWidget> form_;
    QEventLoop &loop_;
};

QDateTime localNow() {
    const Clock &clock = state().localClock;
    return clock ? clock() : QDateTime::currentDateTime();
}

// Wall-clock time as plain milliseconds, so that the comparison is the one of two date-times in days.
qint64 wallClockMsecs(const QDateTime &value) {
    return QDateTime(value.date(), value.time(), Qt::UTC).toMSecsSinceEpoch();
}

template <typename T>
void freeShared(T *&reference) {
    T *object = reference;
    reference = nullptr;
    delete object;
}

}  // namespace

void startUp() {
    State &s = state();
    if (s.started)
        return;
    if (!QCoreApplication::instance()) {
        // Without a platform a QApplication would end the host's process; the data module and the
        // hand-over still work on a QCoreApplication.
        const QString problem = est03::ui::guiPlatformProblem();
        if (problem.isEmpty()) {
            s.ownApplication = new QApplication(applicationArgc, applicationArgv);
        } else {
            s.ownApplication = new QCoreApplication(applicationArgc, applicationArgv);
            s.windowsProblem = QStringLiteral("no display (%1)").arg(problem);
        }
    } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        s.windowsProblem = QStringLiteral("the host's application object has no window support");
    }

    // The shared dialogs come first, in their order; the data module is the last shared object.
    // Dialogs are windows: without window support there are none, and no report window opens.
    if (s.windowsProblem.isEmpty()) {
        F_PesquisaGlobal = new TF_PesquisaGlobal();
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
        F_Erro = new TF_Erro();
    }
    DataModule_Library = new TDataModule_Library();

    est03::ui::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    s.started = true;
}

void shutDown() {
    State &s = state();
    // A start-up that failed half-way may still have made the application object.
    if (!s.started && !s.ownApplication)
        return;
    for (QPointer<QWidget> &form : s.reportForms)
        delete form.data();
    s.reportForms.clear();
    F_REstoqueGeral = nullptr;

    // In creation order, each reference cleared before its object goes.
    freeShared(F_PesquisaGlobal);
    freeShared(F_PesquisaGlobal2);
    freeShared(F_PesquisaGlobal5);
    freeShared(F_PesquisaGlobal5Report);
    freeShared(F_Erro);
    if (TDataModule_Library *dataModule = DataModule_Library) {
        DataModule_Library = nullptr;
        delete dataModule;
    }
    est03::ui::controlTexts() = est03::ui::ControlTexts();
    // The handler lives in this library; it must not outlive it.
    est03::ui::setExceptionHandler(nullptr);

    if (s.ownApplication) {
        delete s.ownApplication;
        s.ownApplication = nullptr;
    }
    s.windowsProblem.clear();
    s.started = false;
}

bool started() { return state().started; }

QString windowsProblem() { return state().windowsProblem; }

void showErrorText(std::exception_ptr error) {
    est03::ui::Dialogs::instance().message(est03::ui::MessageKind::Error, est03::ui::exceptionText(error));
}

void dbSync(Est03DatabaseHandle *handle) {
    if (!DataModule_Library)
        throw est03::db::DatabaseError(QStringLiteral("DBSync called before the library started or after LibExit"));

    // Qt has no hidden application window to create: the application object is all the forms need.
    est03::ui::setExceptionHandler([](std::exception_ptr error) {
        if (F_Erro)
            F_Erro->Translate(nullptr, error);
        else
            showErrorText(error);
    });

    est03::db::Database &database = DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    if (!handle || (handle->driver != EST03_DRIVER_SQLITE && handle->driver != EST03_DRIVER_POSTGRESQL)
        || !handle->connection)
        throw est03::db::DatabaseError(
            QStringLiteral("DBSync needs an open SQLite or PostgreSQL connection handle"));
    const auto attach = [handle, &database] {
        if (handle->driver == EST03_DRIVER_POSTGRESQL)
            database.attach(static_cast<PGconn *>(handle->connection));
        else
            database.attach(static_cast<sqlite3 *>(handle->connection));
    };

    QString lines;
    try {
        attach();
        lines = DataModule_Library->LeParametrosSessao();
        database.detach();
        database.setParams(lines.isEmpty() ? QStringList() : lines.split(u'\n'));
        attach();
    } catch (...) {
        // Half a hand-over is none: nothing of the module stays on the host's connection, and the
        // host can call again once it put things right.
        database.close();
        throw;
    }

    bool isNumber = false;
    const int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&isNumber);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(isNumber ? language : 1);
}

void showReport(bool modal) {
    if (!state().windowsProblem.isEmpty())
        throw std::runtime_error("the report window cannot be shown: " + state().windowsProblem.toStdString());
    auto *form = new TF_REstoqueGeral();
    state().reportForms.emplace_back(form);
    F_REstoqueGeral = form;
    try {
        MostraFormulario(form, modal);
    } catch (...) {
        // A window that was never shown serves nobody.
        if (F_REstoqueGeral == form)
            F_REstoqueGeral = nullptr;
        delete form;
        throw;
    }
}

void reportFailure(const char *exportName, std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const est03::ui::Abort &) {
            return;
        } catch (...) {
        }
        if (state().started && state().windowsProblem.isEmpty() && est03::ui::Dialogs::instance().reachesUser()) {
            est03::ui::handleException(error);
            return;
        }
        std::fprintf(stderr, "est03: %s: %s\n", exportName, est03::ui::exceptionText(error).toLocal8Bit().constData());
    } catch (...) {
        std::fprintf(stderr, "est03: %s failed, and reporting the error failed too\n", exportName);
    }
}

bool clocksAgree(const QDateTime &server, const QDateTime &local) {
    constexpr qint64 tolerance = 3LL * 60 * 60 * 1000;  // 0.125 day
    const qint64 difference = wallClockMsecs(server) - wallClockMsecs(local);
    return difference <= tolerance && difference >= -tolerance;
}

Clock setLocalClock(Clock clock) { return std::exchange(state().localClock, std::move(clock)); }

void MostraFormulario(QWidget *form, bool modal) {
    const QDateTime server = DataHoraServidor();
    const QDateTime local = localNow();
    if (!modal) {
        form->show();
        return;
    }
    if (!clocksAgree(server, local)) {
        est03::ui::Dialogs::instance().message(
            est03::ui::MessageKind::Warning,
            QCoreApplication::translate("MostraFormulario", "Data/hora do servidor é muito diferente do computador local."));
    } else {
        QEventLoop loop;
        ModalLoop watcher(form, loop);
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        if (form->isVisible())
            loop.exec(QEventLoop::DialogExec);
    }
    delete form;
}

}  // namespace est03::module
