// The library's three exported functions. Everything else in the library is hidden (exports.map).
//
// A host written in C cannot catch a C++ exception: one that left an export would end the host's
// process. So each export catches everything here and reports it (module::reportFailure). Nothing
// runs at load time either: start-up waits for the first export call, when the host's own
// application object, if it makes one, exists.
#include "est03/est03.h"
#include "module/module.h"

#include <exception>

namespace {

template <typename Work>
void atBoundary(const char *exportName, Work &&work) noexcept {
    try {
        work();
    } catch (...) {
        est03::module::reportFailure(exportName, std::current_exception());
    }
}

}  // namespace

extern "C" {

void DBSync(int32_t, Est03DatabaseHandle *handle, int32_t) {
    atBoundary("DBSync", [handle] {
        est03::module::startUp();
        est03::module::dbSync(handle);
    });
}

void Ex_F_REstoqueGeral(int32_t, int modal) {
    atBoundary("Ex_F_REstoqueGeral", [modal] {
        est03::module::startUp();
        est03::module::showReport(modal != 0);
    });
}

void LibExit(void) {
    atBoundary("LibExit", [] { est03::module::shutDown(); });
}
}
