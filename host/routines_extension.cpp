// Entry points of the host routines as a loadable SQLite extension. The extension links the same
// shared libsqlite3 as the process that loads it, so it calls the library directly.
#include "host/host_routines.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace {

int initialise(sqlite3 *db, char **errorMessage) {
    std::string error;
    if (est03::host::registerHostRoutines(db, {}, &error)) return SQLITE_OK;
    if (errorMessage) {
        *errorMessage = static_cast<char *>(sqlite3_malloc(int(error.size() + 1)));
        if (*errorMessage) std::memcpy(*errorMessage, error.c_str(), error.size() + 1);
    }
    return SQLITE_ERROR;
}

}  // namespace

extern "C" {

// The name SQLite derives from the file name libest03_host_routines.so.
__attribute__((visibility("default"))) int sqlite3_esthostroutines_init(sqlite3 *db, char **errorMessage,
                                                                        const void *) {
    return initialise(db, errorMessage);
}

__attribute__((visibility("default"))) int sqlite3_est03hostroutines_init(sqlite3 *db, char **errorMessage,
                                                                          const void *) {
    return initialise(db, errorMessage);
}

}
