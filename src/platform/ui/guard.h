#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace est03::ui {

// What the application does with an exception that left an event handler. Qt must never see an
// exception, so every handler runs through guard(), which hands anything but Abort to this.
using ExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the application's handler; an empty one restores the default, which shows the
// exception's text in a plain error message box. Returns the previous handler.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);
bool hasExceptionHandler();

// Reports an exception through the installed handler (or the default). Abort is dropped.
// Never throws: a failing handler is reported on stderr.
void handleException(std::exception_ptr error) noexcept;

// The text of an exception as the user should read it.
QString exceptionText(std::exception_ptr error);

// Runs a handler; Abort ends it silently, any other exception goes to handleException().
void guard(const std::function<void()> &handler) noexcept;

// Wraps a handler for connect(): the slot runs under guard().
template <typename F>
auto guarded(F handler) {
    return [handler = std::move(handler)](auto &&...args) mutable {
        guard([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace est03::ui
