#pragma once

#include "est03/est03.h"

#include <QDateTime>
#include <functional>

class QWidget;

namespace est03::module {

// Library start-up: the application object (the host's, or one of the library's own when the host
// has none), the shared objects in their order, the short date format.
void startUp();
// The counterpart, run by LibExit: report windows still open and the shared objects go, in the
// order they were created; then the library's own application object, if it made one.
void shutDown();
bool started();

// The three exports.
void dbSync(Est03DatabaseHandle *handle);
void showReport(bool modal);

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
