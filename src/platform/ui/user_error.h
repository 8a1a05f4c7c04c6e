#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace est03::ui {

// An error whose text is written for the user as it stands, with the cause behind it kept apart:
// the error dialog shows the text and keeps the cause as its technical message, the one the user
// copies for whoever supports the plant. what() is the text.
class UserError : public std::runtime_error {
public:
    UserError(const QString &text, const QString &cause)
        : std::runtime_error(text.toStdString()), text_(text), cause_(cause)
    {
    }
    const QString &text() const { return text_; }
    const QString &cause() const { return cause_; }

private:
    QString text_;
    QString cause_;
};

// What support needs to know of an error: the cause of a UserError, the text of any other.
QString technicalText(std::exception_ptr error);

}  // namespace est03::ui
