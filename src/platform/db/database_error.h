#pragma once

#include <QString>
#include <stdexcept>

namespace est03::db {

// A failure reported by the database or by the query layer. what() and message() carry the
// database's own text unchanged: the error dialog asks the host for the user's wording of it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
    const QString &message() const { return message_; }
    int code() const { return code_; }

private:
    QString message_;
    int code_;
};

}  // namespace est03::db
