#include "platform/ui/format_settings.h"

#include <QLocale>

namespace est03::ui {

namespace {
QString &currentShortDateFormat() {
    static QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}
}  // namespace

QString shortDateFormat() { return currentShortDateFormat(); }

void setShortDateFormat(const QString &format) { currentShortDateFormat() = format; }

QChar decimalSeparator() {
    // The default locale is the system's unless the application chose another.
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point.front() : QChar(u'.');
}

}  // namespace est03::ui
