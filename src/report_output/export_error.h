#pragma once

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace est03::output {

// The export's texts belong to the report form that offers it; lupdate finds each by its
// QT_TRANSLATE_NOOP mark, under the form's context.
inline QString formText(const char *text) { return QCoreApplication::translate("TF_Print_Form5", text); }

// A file could not be exported; the text says which file and why, in the user's words.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

}  // namespace est03::output
