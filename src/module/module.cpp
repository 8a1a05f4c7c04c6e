#include "module/module.h"

#include "data/U_Datamodule_Library.h"
#include "data/database_routines.h"
#include "forms/U_Erro.h"
#include "platform/db/database_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/format_settings.h"
#include "platform/ui/guard.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <utility>
#include <vector>

namespace est03::module {

namespace {

struct State {
    bool started = false;
    QApplication *ownApplication = nullptr;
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

}  // namespace

void startUp() {
    State &s = state();
    if (s.started)
        return;
    if (!QCoreApplication::instance())
        s.ownApplication = new QApplication(applicationArgc, applicationArgv);
    else if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        std::fprintf(stderr, "est03: the host's application object has no window support; "
                             "the report windows cannot be shown\n");

    // The shared dialogs come first, in their order; the data module is the last shared object.
    F_Erro = new TF_Erro();
    DataModule_Library = new TDataModule_Library();

    est03::ui::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    s.started = true;
}

void shutDown() {
    State &s = state();
    if (!s.started)
        return;
    for (QPointer<QWidget> &form : s.reportForms)
        delete form.data();
    s.reportForms.clear();
    F_REstoqueGeral = nullptr;

    if (TF_Erro *errorDialog = F_Erro) {
        F_Erro = nullptr;
        delete errorDialog;
    }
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
    s.started = false;
}

bool started() { return state().started; }

void dbSync(Est03DatabaseHandle *handle) {
    if (!DataModule_Library)
        throw est03::db::DatabaseError(QStringLiteral("DBSync called before the library started or after LibExit"));
    if (!handle || handle->driver != EST03_DRIVER_SQLITE || !handle->connection)
        throw est03::db::DatabaseError(QStringLiteral("DBSync needs an open SQLite connection handle"));
    auto *connection = static_cast<sqlite3 *>(handle->connection);

    // Qt has no hidden application window to create: the application object is all the forms need.
    est03::ui::setExceptionHandler([](std::exception_ptr error) {
        if (F_Erro)
            F_Erro->Translate(nullptr, error);
    });

    est03::db::Database &database = DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.attach(connection);

    const QString lines = DataModule_Library->LeParametrosSessao();

    database.detach();
    database.setParams(lines.isEmpty() ? QStringList() : lines.split(u'\n'));
    database.attach(connection);

    bool isNumber = false;
    const int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&isNumber);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(isNumber ? language : 1);
}

void showReport(bool modal) {
    auto *form = new TF_REstoqueGeral();
    state().reportForms.emplace_back(form);
    F_REstoqueGeral = form;
    MostraFormulario(form, modal);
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
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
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
