#include "platform/ui/format_settings.h"

namespace est03::ui {

namespace {
QString &currentShortDateFormat() {
    static QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}
}  // namespace

QString shortDateFormat() { return currentShortDateFormat(); }

void setShortDateFormat(const QString &format) { currentShortDateFormat() = format; }

}  // namespace est03::ui
