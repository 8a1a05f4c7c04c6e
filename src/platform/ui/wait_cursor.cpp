/*
 * Pushes Qt's wait cursor for a scope and pops it again, provided a GUI application existed at the
 * start.
 */
#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace est03::ui {

WaitCursor::WaitCursor() : active_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace est03::ui
