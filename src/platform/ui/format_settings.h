#pragma once

#include <QString>

namespace est03::ui {

// The process-wide short date format: every conversion between dates and text uses it.
QString shortDateFormat();
void setShortDateFormat(const QString &format);

}  // namespace est03::ui
