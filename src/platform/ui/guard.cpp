/*
 * Keeps exceptions of event handlers out of Qt and turns them into a report. guard() runs the
 * callable, drops Abort and passes the rest to handleException(), which calls the one process-wide
 * handler or, when that is empty, shows an error box.
 */
#include "platform/ui/guard.h"

#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/user_error.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

namespace est03::ui {

namespace {

ExceptionHandler &installedHandler() {
    // Local to the function, so it is constructed on first use, even by another static
    // initializer.
    static ExceptionHandler handler;
    return handler;
}

void defaultHandler(std::exception_ptr error) {
    Dialogs::instance().message(MessageKind::Error, exceptionText(error));
}

}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
    return std::exchange(installedHandler(), std::move(handler));
}

bool hasExceptionHandler() { return static_cast<bool>(installedHandler()); }

QString exceptionText(std::exception_ptr error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // what() is read as UTF-8, which is how UserError stores its message through
        // toStdString().
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("Dialogs", "Erro desconhecido");
    }
}

QString technicalText(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const UserError &e) {
        return e.cause();
    } catch (...) {
    }
    return exceptionText(error);
}

void handleException(std::exception_ptr error) noexcept {
    if (!error)
        return;
    try {
        // An exception_ptr cannot be asked for its type, so it is thrown again here just to sort
        // out Abort; other types fall through to the report.
        std::rethrow_exception(error);
    } catch (const Abort &) {
        return;
    } catch (...) {
    }
    try {
        if (installedHandler())
            installedHandler()(error);
        else
            defaultHandler(error);
    } catch (...) {
        // The handler itself failed; the event loop must still never see it.
        std::fprintf(stderr, "est03: error while reporting an error: %s\n",
                     exceptionText(std::current_exception()).toLocal8Bit().constData());
    }
}

void guard(const std::function<void()> &handler) noexcept {
    try {
        handler();
    } catch (const Abort &) {
    } catch (...) {
        handleException(std::current_exception());
    }
}

}  // namespace est03::ui
