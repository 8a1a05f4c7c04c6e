// The library's entry points: start-up when the host loads it and the three exported functions.
// Everything else in the library is hidden (exports.map).
#include "est03/est03.h"
#include "module/module.h"
#include "platform/ui/guard.h"

#include <cstdio>

namespace {

// Runs when the host loads the library. This object is linked after every other part of the
// library, so their static data are initialised by now.
__attribute__((constructor)) void libraryLoaded() {
    try {
        est03::module::startUp();
    } catch (...) {
        std::fprintf(stderr, "est03: start-up failed: %s\n",
                     est03::ui::exceptionText(std::current_exception()).toLocal8Bit().constData());
    }
}

}  // namespace

extern "C" {

void DBSync(int32_t, Est03DatabaseHandle *handle, int32_t) { est03::module::dbSync(handle); }

void Ex_F_REstoqueGeral(int32_t, int modal) { est03::module::showReport(modal != 0); }

void LibExit(void) { est03::module::shutDown(); }

}
