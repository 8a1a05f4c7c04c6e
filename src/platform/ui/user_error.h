#pragma once

#include <QString>
#include <stdexcept>

namespace est03::ui {

// A failure worded for the user, with the system's own text (often English, from the C library or
// a driver) kept apart: the error dialog shows message() and keeps technical() for "Copiar
// informações técnicas", so support still sees what the system said.
class UserError : public std::runtime_error {
public:
    UserError(const QString &message, const QString &technical)
        : std::runtime_error(message.toStdString()), message_(message), technical_(technical) {}
    const QString &message() const { return message_; }
    const QString &technical() const { return technical_; }

private:
    QString message_;
    QString technical_;
};

}  // namespace est03::ui
