/* The module's public C interface: what a host process calls after dlopen("libest03.so").
   No export throws or ends the process: what goes wrong is shown in the module's error dialog
   when a window reaches the user, else written to stderr, and the call returns. The first call
   starts the module up (nothing runs at load); call them from the host's user-interface thread. */
#ifndef EST03_EST03_H
#define EST03_EST03_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EST03_DRIVER_SQLITE 1u
#define EST03_DRIVER_POSTGRESQL 2u

/* The host's open database connection. With EST03_DRIVER_SQLITE, `connection` is the host's
   sqlite3*; with EST03_DRIVER_POSTGRESQL, the host's PGconn* (libpq), on a database with the
   extension orafce and the host schema. The module never closes it and never begins a transaction
   on it. On PostgreSQL it puts orafce first on the session's search_path and keeps a few functions
   of its own in the session's temporary schema while attached; LibExit, or the next DBSync, puts
   every setting it changed back and drops them. Report runs read through a connection of the
   module's own, opened with the same parameters (PQconninfo) and session settings, so that the host
   may go on using its connection while a preview is open; call the exports only while the host's
   connection runs no command of its own. */
typedef struct Est03DatabaseHandle {
    uint32_t driver;
    void *connection;
} Est03DatabaseHandle;

#if defined(__GNUC__)
#define EST03_EXPORT __attribute__((visibility("default")))
#else
#define EST03_EXPORT
#endif

/* Takes over the host connection and the session parameters the host left in
   KORVA.KORVA_SESSION. The first and third arguments are the host's own and are ignored.
   When it fails (no usable handle, a database error) the module holds no connection afterwards,
   and the host may call again. */
EST03_EXPORT void DBSync(int32_t reserved1, Est03DatabaseHandle *handle, int32_t reserved2);

/* Opens the report window "EST03 - Estoque Físico de Produto Acabado". With modal non-zero it
   returns after the window closed; otherwise at once, with the window shown. Without a display,
   or in a host whose Qt application object has no widgets, it reports why and returns. */
EST03_EXPORT void Ex_F_REstoqueGeral(int32_t reserved, int modal);

/* Frees everything the module holds and leaves the host's connection as it was found; called
   once before the host unloads the library. The library may be loaded and used again afterwards. */
EST03_EXPORT void LibExit(void);

/* Signatures for dlsym. */
typedef void (*Est03DBSyncFn)(int32_t, Est03DatabaseHandle *, int32_t);
typedef void (*Est03ShowReportFn)(int32_t, int);
typedef void (*Est03LibExitFn)(void);

#ifdef __cplusplus
}
#endif

#endif
