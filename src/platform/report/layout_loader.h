#pragma once

#include "platform/report/layout.h"

#include <QByteArray>
#include <QString>

namespace est03::report {

// Layouts are JSON documents (see README.md beside this file). Any mistake throws LayoutError
// naming the file and the place in it. Pictures named by a relative path are read from baseDir.
ReportLayout loadLayout(const QByteArray &json, const QString &source = {}, const QString &baseDir = {});
ReportLayout loadLayoutFile(const QString &path);  // a file or a Qt resource (":/...")

}  // namespace est03::report
