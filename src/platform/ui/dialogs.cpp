/*
 * Holds the dialog service in use and its two implementations. Callers reach it through
 * Dialogs::instance(), which creates the Qt service when none is installed, and install() swaps in
 * another one. The Qt service opens real boxes and blocks until they are answered, while the
 * scripted one records each call and takes its answer from a queue or handler. A
 * ScopedScriptedDialogs object does the swap and undoes it at the end of its scope.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/gui_platform.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace est03::ui {

namespace {

// The single owner of the service; null until instance() is first called, or after nullptr was
// installed.
std::unique_ptr<Dialogs> &installed() {
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

// Null when no window of the application is active; the box then opens without a parent.
QWidget *dialogParent() { return QApplication::activeWindow(); }

// Ends the nested loop of a modal window once the window is hidden or closed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget &window, QEventLoop &loop) : window_(window), loop_(loop) { window.installEventFilter(this); }
    ~HideWatcher() override { window_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Closing a visible widget hides it too, so watching Hide covers both ways out.
        if (watched == &window_ && event->type() == QEvent::Hide)
            loop_.quit();
        // The event is only observed; returning true would keep it from the window.
        return false;
    }

private:
    QWidget &window_;
    QEventLoop &loop_;
};

}  // namespace

Dialogs &Dialogs::instance() {
    auto &current = installed();
    if (!current)
        current = std::make_unique<QtDialogs>();
    return *current;
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
    // The caller receives ownership of the old service, which may be null if none was created yet.
    // Installing that null later is fine, since instance() then builds the Qt service again.
    return std::exchange(installed(), std::move(dialogs));
}

bool Dialogs::reachesUser() const { return windowsReachUser(); }

// The boxes' titles and buttons are the module's own texts, so that they read in the language of
// the interface rather than in whatever language the platform's standard boxes happen to speak.
QString messageCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning: return QCoreApplication::translate("Dialogs", "Aviso");
    case MessageKind::Error: return QCoreApplication::translate("Dialogs", "Erro");
    case MessageKind::Information: return QCoreApplication::translate("Dialogs", "Informação");
    case MessageKind::Confirmation: return QCoreApplication::translate("Dialogs", "Confirmação");
    }
    return {};
}

void QtDialogs::message(MessageKind kind, const QString &text, const QString &caption) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, caption.isEmpty() ? messageCaption(kind) : caption, text, QMessageBox::NoButton,
                    dialogParent());
    box.setDefaultButton(box.addButton(QCoreApplication::translate("Dialogs", "OK"), QMessageBox::AcceptRole));
    box.exec();
}

bool QtDialogs::question(const QString &text, const QString &caption) {
    QMessageBox box(QMessageBox::Question, caption.isEmpty() ? messageCaption(MessageKind::Confirmation) : caption,
                    text, QMessageBox::NoButton, dialogParent());
    QPushButton *yes = box.addButton(QCoreApplication::translate("Dialogs", "&Sim"), QMessageBox::YesRole);
    box.addButton(QCoreApplication::translate("Dialogs", "&Não"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Whatever ends the box other than the Yes button, Escape included, counts as No.
    return box.clickedButton() == yes;
}

QString QtDialogs::openFileName(const QString &caption, const QString &directory, const QString &filter) {
    return QFileDialog::getOpenFileName(dialogParent(), caption, directory, filter);
}

QString QtDialogs::saveFileName(const QString &caption, const QString &fileName, const QString &filter) {
    return QFileDialog::getSaveFileName(dialogParent(), caption, fileName, filter);
}

bool QtDialogs::printSetup(QPrinter &printer, int pageCount) {
    const int lastPage = pageCount > 0 ? pageCount : 9999;
    // Qt's dialog checks a typed page list ("1-3,7") against the printer's page ranges before it
    // reads the list into them: a printer without ranges has every list refused as bad syntax.
    if (printer.pageRanges().isEmpty())
        printer.setFromTo(1, lastPage);
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setMinMax(1, lastPage);
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogs::showModal(QWidget &window) {
    // A QDialog has its own modal loop and result code, so the hand-made loop below is only for
    // other widgets.
    if (auto *dialog = qobject_cast<QDialog *>(&window))
        return dialog->exec();
    const Qt::WindowModality modality = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Must be in place before show(), so that no Hide is missed. Being declared after the loop, it
    // is destroyed first and never refers to a dead loop.
    HideWatcher watcher(window, loop);
    window.show();
    // The window may already have hidden itself while being shown. That quit() came before the
    // loop ran and has no effect on it, so entering the loop now would wait for a Hide that
    // already happened.
    if (window.isVisible())
        loop.exec(QEventLoop::DialogExec);
    // The loop can also end with the window still visible, for example when the application quits.
    // Qt applies a changed modality only to a hidden window, so hiding comes before the restore.
    window.hide();
    window.setWindowModality(modality);
    return 0;
}

void ScriptedDialogs::message(MessageKind kind, const QString &text, const QString &caption) {
    entries_.push_back({Call::Message, kind, text, caption});
}

bool ScriptedDialogs::question(const QString &text, const QString &caption) {
    entries_.push_back({Call::Question, MessageKind::Confirmation, text, caption});
    // Answers are used up in order: with true and false queued, three questions return true, false
    // and, from the empty queue, false.
    if (questionAnswers.empty())
        return false;
    bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &directory, const QString &) {
    // The starting directory is recorded as the entry's text; the filter is not recorded.
    entries_.push_back({Call::OpenFile, MessageKind::Information, directory, caption});
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &fileName, const QString &) {
    entries_.push_back({Call::SaveFile, MessageKind::Information, fileName, caption});
    if (fileAnswers.empty())
        return {};
    // The same queue serves openFileName(), so a script lists its file answers in the order of the
    // calls, whichever dialog asks.
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::printSetup(QPrinter &printer, int pageCount) {
    entries_.push_back({Call::Print, MessageKind::Information, QString::number(pageCount), {}});
    if (printAnswers.empty())
        return false;
    bool answer = printAnswers.front();
    printAnswers.pop_front();
    // The choice is applied only when the dialog is accepted, so a cancelled one leaves the
    // printer untouched.
    if (answer && printerChoice)
        printerChoice(printer);
    return answer;
}

int ScriptedDialogs::showModal(QWidget &window) {
    entries_.push_back({Call::Window, MessageKind::Information, window.objectName(), window.windowTitle()});
    // Hides the window in a destructor, so that it also happens when windowHandler throws. On a
    // normal return the handler's result is computed first, while the window is still shown.
    struct Hide {
        QWidget &window;
        ~Hide() { window.hide(); }
    } hide{window};
    window.show();
    return windowHandler ? windowHandler(window) : 0;
}

QStringList ScriptedDialogs::windows() const {
    QStringList names;
    for (const Entry &entry : entries_)
        if (entry.call == Call::Window)
            names << entry.text;
    return names;
}

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Entry &entry : entries_)
        if (entry.call == Call::Message)
            texts << entry.text;
    return texts;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The pointer is taken before ownership moves to the installed service; it stays valid as long
    // as that service remains installed.
    dialogs_ = dialogs.get();
    previous_ = Dialogs::install(std::move(dialogs));
}

// The scripted service returned by install() is dropped here and destroyed with its entries.
// Nested scopes must end in reverse order, or an outer one would put back the wrong service.
ScopedScriptedDialogs::~ScopedScriptedDialogs() { Dialogs::install(std::move(previous_)); }

}  // namespace est03::ui
