#pragma once

#include <QString>
#include <stdexcept>

namespace est03::output {

// A file could not be exported; the text says which file and why, in the user's words.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

}  // namespace est03::output
