#pragma once

#include "est03/est03.h"

#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace est03::module {

// Library start-up, run by the first export call (never at load: the loading process may have no
// display, and Qt would end it): the application object (the host's, or one of the library's own
// when the host has none: a QApplication when a GUI platform can start, else a QCoreApplication),
// the shared objects in their order, the short date format. Does nothing once started.
void startUp();
// The counterpart, run by LibExit: report windows still open and the shared objects go, in the
// order they were created; then the library's own application object, if it made one. Afterwards
// a new start-up (after the host loaded the library again, say) begins from scratch.
void shutDown();
bool started();

// Why the module cannot show windows in this process (no display, or a host application object
// without widgets); empty when it can. Set by startUp().
QString windowsProblem();

// The work of the three exports. They throw; the exports catch at the C boundary.
// dbSync: a failure at any step leaves the connection detached, and a later call can succeed.
void dbSync(Est03DatabaseHandle *handle);
// showReport: throws when windows cannot be shown or the server's clock cannot be read; the new
// window is then freed.
void showReport(bool modal);

// What an export does with an error that reached the C boundary: silent cancellation says nothing;
// anything else goes to the application's exception handler (the error dialog once DBSync ran)
// when a window reaches the user, else to stderr. Never throws.
void reportFailure(const char *exportName, std::exception_ptr error) noexcept;

// The clock check and the display of a report window. Modal: the window is shown modally and then
// freed, or, when the server's clock is more than 3 hours away from the local one, the warning is
// shown instead. Non-modal: the window is shown and the call returns.
void MostraFormulario(QWidget *form, bool modal);

// True when the two clocks are at most 3 hours (0.125 day) apart.
bool clocksAgree(const QDateTime &server, const QDateTime &local);

// The local clock MostraFormulario reads; tests fix it.
using Clock = std::function<QDateTime()>;
Clock setLocalClock(Clock clock);

}  // namespace est03::module
