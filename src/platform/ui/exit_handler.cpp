/*
 * Ties a callback to the moment a control is left, and lets a caller force that moment. onExit()
 * plants a child object on the control, which reaches runExitHandler() from the control's own
 * signal or from a focus-out event. A failure there goes through guard() in ordinary use, or into
 * capturedFailure while commitFocus() is on the stack, which rethrows it once Qt's focus code has
 * returned.
 */
#include "platform/ui/exit_handler.h"

#include "platform/ui/guard.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>
#include <exception>

namespace est03::ui {

namespace {

// Set while commitFocus() runs: the exit handler's failure is handed back to it.
std::exception_ptr *capturedFailure = nullptr;

void runExitHandler(const std::function<void()> &handler) {
    if (!capturedFailure) {
        guard(handler);
        return;
    }
    try {
        handler();
    } catch (...) {
        // The first failure of a commit is kept; later ones are dropped.
        if (!*capturedFailure)
            *capturedFailure = std::current_exception();
    }
}

// Runs the handler when its control is left: on the control's own "exited()" signal when it has
// one, otherwise on focus-out.
class ExitHook : public QObject {
    Q_OBJECT
public:
    ExitHook(QWidget *control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {
        const int signal = control->metaObject()->indexOfSignal("exited()");
        if (signal >= 0)
            connect(control, SIGNAL(exited()), this, SLOT(exited()));
        else
            control->installEventFilter(this);
    }

public slots:
    void exited() { runExitHandler(handler_); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == parent() && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                runExitHandler(handler_);
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void onExit(QWidget *control, std::function<void()> handler) {
    // The control owns the hook as its QObject parent and frees it.
    if (control && handler)
        new ExitHook(control, std::move(handler));
}

void dropExitHandlers(QWidget *window) {
    if (window)
        qDeleteAll(window->findChildren<ExitHook *>());
}

void commitFocus(QWidget *window) {
    QWidget *focused = window ? window->focusWidget() : QApplication::focusWidget();
    if (!focused)
        return;
    std::exception_ptr failure;
    // Saved because an exit handler may itself call commitFocus(); the outer call then goes on
    // collecting into its own variable.
    std::exception_ptr *previous = capturedFailure;
    capturedFailure = &failure;
    focused->clearFocus();
    capturedFailure = previous;
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace est03::ui

#include "exit_handler.moc"
