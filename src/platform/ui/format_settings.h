#pragma once

#include <QChar>
#include <QString>

namespace est03::ui {

// The process-wide short date format: every conversion between dates and text uses it.
QString shortDateFormat();
void setShortDateFormat(const QString &format);

// The process's decimal separator, from the desktop's regional settings (the default locale).
QChar decimalSeparator();

}  // namespace est03::ui
