#pragma once

#include <QString>

namespace est03::ui {

// Why a QApplication could not be created in this process, or an empty text when it can.
//
// Qt ends the whole process (qFatal) when no platform plugin can start, and the process is the
// host's. So before the module makes an application object of its own it checks what Qt would
// try, in Qt's order: the platforms named in QT_QPA_PLATFORM (a ';' list), else the one of the
// session type (XDG_SESSION_TYPE) and xcb. A platform counts when its plugin is installed and,
// for xcb and wayland, the display server it names answers. Call from the GUI thread only.
QString guiPlatformProblem();

// Whether a modal box shown now reaches a user: there is a QApplication and its platform puts
// windows on a screen (offscreen and minimal have none, and a modal box there would wait forever).
bool windowsReachUser();

}  // namespace est03::ui
