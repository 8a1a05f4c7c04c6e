/* A host written in C, as the ERP is: it links nothing of the module, loads libest03.so with
   dlopen, hands over its SQLite connection and calls the three exports. A C host cannot catch a
   C++ exception, so whatever goes wrong in there must come back as a report, never as the end of
   the process. Each case runs in a process of its own: one that aborts or crashes shows up as that
   case failing, and the environment of one (no display, no settings) does not leak into the next.

   Given "postgresql", the same host runs a second table of cases on the PostgreSQL server that
   EST03_TEST_PG names (a libpq keyword string); without one it ends with 77, which ctest reports as
   skipped.

   Usage: c_host_test LIBRARY ROUTINES_EXTENSION EST03_HOST [postgresql] */
#define _GNU_SOURCE
#include "est03/est03.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static const char *libraryPath;
static const char *extensionPath;
static const char *hostProgram;
static char databasePath[4096];
static char scratchFolder[] = "/tmp/est03-c-host-XXXXXX";

static int failures;

static void fail(const char *format, ...) {
    va_list args;
    va_start(args, format);
    fputs("    ", stdout);
    vprintf(format, args);
    fputs("\n", stdout);
    va_end(args);
    fflush(stdout);
    ++failures;
}

/* ---- the module as the host sees it ---- */

typedef struct Module {
    void *library;
    Est03DBSyncFn dbSync;
    Est03ShowReportFn showReport;
    Est03LibExitFn libExit;
} Module;

static int load(Module *module) {
    memset(module, 0, sizeof *module);
    module->library = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (!module->library) {
        fail("dlopen: %s", dlerror());
        return 0;
    }
    module->dbSync = (Est03DBSyncFn)dlsym(module->library, "DBSync");
    module->showReport = (Est03ShowReportFn)dlsym(module->library, "Ex_F_REstoqueGeral");
    module->libExit = (Est03LibExitFn)dlsym(module->library, "LibExit");
    if (!module->dbSync || !module->showReport || !module->libExit) {
        fail("an export is missing");
        return 0;
    }
    return 1;
}

/* LibExit, then dlclose; the library must then really be gone from the process. */
static void unload(Module *module) {
    module->libExit();
    if (dlclose(module->library) != 0)
        fail("dlclose: %s", dlerror());
    void *still = dlopen(libraryPath, RTLD_NOW | RTLD_NOLOAD);
    if (still) {
        fail("the library stayed in the process after LibExit and dlclose");
        dlclose(still);
    }
    memset(module, 0, sizeof *module);
}

/* ---- the host's connection ---- */

/* The demo database with the host's routines and its per-connection tables, as the ERP opens it. */
static sqlite3 *openHost(void) {
    sqlite3 *db = NULL;
    char *error = NULL;
    if (sqlite3_open_v2(databasePath, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK ||
        sqlite3_enable_load_extension(db, 1) != SQLITE_OK ||
        sqlite3_load_extension(db, extensionPath, NULL, &error) != SQLITE_OK) {
        fail("cannot open the host database: %s", error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        exit(1);
    }
    return db;
}

static void exec(sqlite3 *db, const char *sql) {
    char *error = NULL;
    if (sqlite3_exec(db, sql, NULL, NULL, &error) != SQLITE_OK)
        fail("%s: %s", sql, error);
    sqlite3_free(error);
}

static void writeSession(sqlite3 *db) {
    exec(db, "INSERT INTO KORVA__KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES "
             "('*BDE*USER NAME', 'TESTE', 1), ('*BDE*LANGUAGE', '3', 2), ('KEEP', 'x', 3)");
}

/* The session rows the module has not consumed yet. */
static int sessionRows(sqlite3 *db) {
    sqlite3_stmt *count = NULL;
    int rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM KORVA__KORVA_SESSION WHERE NAME LIKE '*BDE*%'", -1, &count,
                           NULL) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return rows;
}

/* ---- what the module writes on stderr ---- */

static FILE *captured;
static int savedStderr = -1;

static void captureStderr(void) {
    fflush(stderr);
    captured = tmpfile();
    savedStderr = dup(2);
    dup2(fileno(captured), 2);
}

/* The module's own lines ("est03: ..."), Qt's warnings left out. */
static void endCapture(char *text, size_t size) {
    char line[2048];
    fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);
    rewind(captured);
    text[0] = '\0';
    while (fgets(line, sizeof line, captured)) {
        fputs(line, stderr);
        if (strncmp(line, "est03: ", 7) == 0 && strlen(text) + strlen(line) < size)
            strcat(text, line);
    }
    fclose(captured);
}

/* Runs one export call and checks the report it leaves: none when `expected` is NULL, else one
   that holds every ';'-separated part of `expected`. */
#define EXPECT_REPORT(expected, call)                                                                  \
    do {                                                                                               \
        char report_[4096];                                                                            \
        captureStderr();                                                                               \
        call;                                                                                          \
        endCapture(report_, sizeof report_);                                                           \
        checkReport(#call, expected, report_);                                                         \
    } while (0)

static void checkReport(const char *call, const char *expected, const char *report) {
    if (!expected) {
        if (report[0])
            fail("%s: expected no report, got: %s", call, report);
        return;
    }
    char parts[1024];
    snprintf(parts, sizeof parts, "%s", expected);
    for (char *part = strtok(parts, ";"); part; part = strtok(NULL, ";"))
        if (!strstr(report, part))
            fail("%s: expected a report with \"%s\", got: \"%s\"", call, part, report);
}

static void expectSessionRows(sqlite3 *db, int rows, const char *when) {
    const int left = sessionRows(db);
    if (left != rows)
        fail("%s: %d session rows left, expected %d", when, left, rows);
}

/* A hand-over that works: the rows are consumed, nothing is reported. */
static void handOver(Module *module, sqlite3 *db) {
    Est03DatabaseHandle handle = {EST03_DRIVER_SQLITE, db};
    writeSession(db);
    EXPECT_REPORT(NULL, module->dbSync(0, &handle, 0));
    expectSessionRows(db, 0, "after DBSync");
}

/* ---- the cases ---- */

static void unusableHandles(void) {
    sqlite3 *db = openHost();
    Module module;
    if (!load(&module))
        return;
    Est03DatabaseHandle noConnection = {EST03_DRIVER_SQLITE, NULL};
    Est03DatabaseHandle otherDriver = {7, db};
    EXPECT_REPORT("est03: DBSync: ;connection handle", module.dbSync(0, NULL, 0));
    EXPECT_REPORT("est03: DBSync: ;connection handle", module.dbSync(0, &noConnection, 0));
    EXPECT_REPORT("est03: DBSync: ;connection handle", module.dbSync(0, &otherDriver, 0));
    /* None of that stuck: a proper handle still works. */
    handOver(&module, db);
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    unload(&module);
    sqlite3_close(db);
}

static void databaseWithoutSessionTable(void) {
    sqlite3 *bare = NULL;
    sqlite3_open(":memory:", &bare);
    sqlite3 *db = openHost();
    Module module;
    if (!load(&module))
        return;
    Est03DatabaseHandle handle = {EST03_DRIVER_SQLITE, bare};
    EXPECT_REPORT("est03: DBSync: ;KORVA_SESSION", module.dbSync(0, &handle, 0));
    /* The module let go of that connection: the host can close it. */
    if (sqlite3_close(bare) != SQLITE_OK)
        fail("the module still holds statements on the failed connection: %s", sqlite3_errmsg(bare));
    handOver(&module, db);
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    unload(&module);
    sqlite3_close(db);
}

/* A report with no DBSync before it: the module logs in by itself to the database its settings
   name (with the host's routines from `extension`, when given). */
static void reportFromSettings(const char *service, const char *extension) {
    setenv("EST03_DB_SERVICE", service, 1);
    if (extension)
        setenv("EST03_DB_EXTENSION", extension, 1);
    setenv("EST03_ROLE_PASSWORD", "C0HOST9ROLE", 1);
    Module module;
    if (!load(&module))
        return;
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    unload(&module);
}

/* Before any DBSync the module logs in by itself from its settings. */
static void reportBeforeDBSync(void) { reportFromSettings(databasePath, extensionPath); }

static void standAloneWithoutSettings(void) {
    sqlite3 *db = openHost();
    Module module;
    if (!load(&module))
        return;
    EXPECT_REPORT("est03: Ex_F_REstoqueGeral: ;no database to log in to", module.showReport(0, 0));
    EXPECT_REPORT("est03: Ex_F_REstoqueGeral: ;no database to log in to", module.showReport(0, 1));
    /* The host's connection still comes in afterwards. */
    handOver(&module, db);
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    unload(&module);
    sqlite3_close(db);
}

static void loadUseUnloadTwice(void) {
    sqlite3 *db = openHost();
    for (int round = 1; round <= 2; ++round) {
        Module module;
        if (!load(&module))
            return;
        handOver(&module, db);
        EXPECT_REPORT(NULL, module.showReport(0, 0));
        EXPECT_REPORT(NULL, module.showReport(0, 0));
        unload(&module);
    }
    sqlite3_close(db);
}

/* No display: the hand-over works, the window says why it cannot open. */
static void withoutDisplay(void) {
    sqlite3 *db = openHost();
    Module module;
    if (!load(&module))
        return;
    handOver(&module, db);
    EXPECT_REPORT("est03: Ex_F_REstoqueGeral: ;cannot be shown;no display", module.showReport(0, 0));
    EXPECT_REPORT("est03: Ex_F_REstoqueGeral: ;cannot be shown;no display", module.showReport(0, 1));
    EXPECT_REPORT(NULL, module.libExit());
    dlclose(module.library);
    sqlite3_close(db);
}

static void noPlatformPlugin(void) {
    setenv("QT_QPA_PLATFORM", "est03-no-such-platform", 1);
    withoutDisplay();
}

static void xcbWithoutDisplay(void) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("DISPLAY");
    withoutDisplay();
}

/* SQLite's own answers, by its documented rules: length('') is 0, LIKE ignores ASCII case, upper()
   changes ASCII letters only, substr() counts position 0 as the place before the first character. */
static void expectSqliteAnswers(sqlite3 *db, const char *when) {
    static const struct {
        const char *expression;
        const char *answer;
    } cases[] = {
        {"length('')", "0"},
        {"'abc' LIKE 'ABC'", "1"},
        {"upper('ação')", "AçãO"},
        {"substr('abcdef', 0, 3)", "ab"},
        {"trim('  x  ')", "x"},
        {"lower('ÁB')", "Áb"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        char sql[256];
        sqlite3_stmt *statement = NULL;
        snprintf(sql, sizeof sql, "SELECT %s", cases[i].expression);
        if (sqlite3_prepare_v2(db, sql, -1, &statement, NULL) != SQLITE_OK) {
            fail("%s: %s: %s", when, cases[i].expression, sqlite3_errmsg(db));
            continue;
        }
        const char *answer = NULL;
        if (sqlite3_step(statement) == SQLITE_ROW)
            answer = (const char *)sqlite3_column_text(statement, 0);
        if (!answer || strcmp(answer, cases[i].answer) != 0)
            fail("%s: %s gave %s, SQLite's answer is %s", when, cases[i].expression, answer ? answer : "null",
                 cases[i].answer);
        sqlite3_finalize(statement);
    }
}

static void hostExpressionsKeepTheirMeaning(void) {
    sqlite3 *db = openHost();
    expectSqliteAnswers(db, "before DBSync");
    Module module;
    if (!load(&module))
        return;
    handOver(&module, db);
    expectSqliteAnswers(db, "while attached");
    module.libExit();
    expectSqliteAnswers(db, "after LibExit");
    dlclose(module.library);
    expectSqliteAnswers(db, "after dlclose");
    sqlite3_close(db);
}

/* ---- the same host on a PostgreSQL server ---- */

static const char *pgServer;    /* EST03_TEST_PG */
static char pgDatabase[4096];   /* the demo database on it */

static void pgExec(PGconn *conn, const char *sql) {
    PGresult *result = PQexec(conn, sql);
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
        fail("%s: %s", sql, PQerrorMessage(conn));
    PQclear(result);
}

/* The first value of a query, as text ("<error>" when it fails). */
static void pgValue(PGconn *conn, const char *sql, char *out, size_t size) {
    PGresult *result = PQexec(conn, sql);
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
        snprintf(out, size, "%s", PQgetisnull(result, 0, 0) ? "<null>" : PQgetvalue(result, 0, 0));
    else
        snprintf(out, size, "<error>");
    PQclear(result);
}

/* The demo database as the ERP opens it: its session's private tables made right away. */
static PGconn *openPgHost(const char *conninfo) {
    PGconn *conn = PQconnectdb(conninfo);
    if (PQstatus(conn) != CONNECTION_OK) {
        fail("cannot connect to the host database: %s", PQerrorMessage(conn));
        exit(1);
    }
    return conn;
}

static int pgSessionRows(PGconn *conn) {
    char rows[64];
    pgValue(conn, "SELECT COUNT(*) FROM pg_temp.KORVA_SESSION WHERE NAME LIKE '*BDE*%'", rows, sizeof rows);
    return atoi(rows);
}

static void pgHandOver(Module *module, PGconn *conn) {
    Est03DatabaseHandle handle = {EST03_DRIVER_POSTGRESQL, conn};
    pgExec(conn, "SELECT KORVA.PREPARA_SESSAO()");
    pgExec(conn, "INSERT INTO pg_temp.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES "
                 "('*BDE*USER NAME', 'TESTE', 1), ('*BDE*LANGUAGE', '3', 2), ('KEEP', 'x', 3)");
    EXPECT_REPORT(NULL, module->dbSync(0, &handle, 0));
    if (pgSessionRows(conn) != 0)
        fail("after DBSync: %d session rows left, expected 0", pgSessionRows(conn));
}

static void pgUnusableHandles(void) {
    PGconn *db = openPgHost(pgDatabase);
    PGconn *broken = PQconnectdb("host=/nonexistent/est03 port=1 connect_timeout=2");
    Module module;
    if (!load(&module))
        return;
    Est03DatabaseHandle noConnection = {EST03_DRIVER_POSTGRESQL, NULL};
    Est03DatabaseHandle failed = {EST03_DRIVER_POSTGRESQL, broken};
    EXPECT_REPORT("est03: DBSync: ;connection handle", module.dbSync(0, &noConnection, 0));
    EXPECT_REPORT("est03: DBSync: ", module.dbSync(0, &failed, 0));
    /* None of that stuck: a proper connection still works. */
    pgHandOver(&module, db);
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    unload(&module);
    PQfinish(broken);
    PQfinish(db);
}

/* A database of the server without the host's schema: reported, and its session left as it was. */
static void pgDatabaseWithoutHostSchema(void) {
    PGconn *bare = openPgHost(pgServer);
    PGconn *db = openPgHost(pgDatabase);
    char before[512], after[512];
    pgValue(bare, "SELECT current_setting('search_path')", before, sizeof before);
    Module module;
    if (!load(&module))
        return;
    Est03DatabaseHandle handle = {EST03_DRIVER_POSTGRESQL, bare};
    EXPECT_REPORT("est03: DBSync: ", module.dbSync(0, &handle, 0));
    pgValue(bare, "SELECT current_setting('search_path')", after, sizeof after);
    if (strcmp(before, after) != 0)
        fail("the failed DBSync left search_path %s, it was %s", after, before);
    pgHandOver(&module, db);
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    unload(&module);
    PQfinish(bare);
    PQfinish(db);
}

static void pgLoadUseUnloadTwice(void) {
    PGconn *db = openPgHost(pgDatabase);
    for (int round = 1; round <= 2; ++round) {
        Module module;
        if (!load(&module))
            return;
        pgHandOver(&module, db);
        EXPECT_REPORT(NULL, module.showReport(0, 0));
        EXPECT_REPORT(NULL, module.showReport(0, 0));
        unload(&module);
    }
    PQfinish(db);
}

/* The module's own login, named by its settings, to the server instead of a file. */
static void pgReportBeforeDBSync(void) { reportFromSettings(pgDatabase, NULL); }

static void pgWithoutDisplay(void) {
    setenv("QT_QPA_PLATFORM", "est03-no-such-platform", 1);
    PGconn *db = openPgHost(pgDatabase);
    Module module;
    if (!load(&module))
        return;
    pgHandOver(&module, db);
    EXPECT_REPORT("est03: Ex_F_REstoqueGeral: ;cannot be shown;no display", module.showReport(0, 0));
    EXPECT_REPORT(NULL, module.libExit());
    dlclose(module.library);
    PQfinish(db);
}

/* The host's own session after the module let it go: its search_path as it was, PostgreSQL's own
   functions (not orafce's) behind the bare names, no function of the module left in its temporary
   schema, '' still apart from NULL. */
static void expectPgAnswers(PGconn *conn, const char *searchPath, const char *when) {
    const struct {
        const char *expression;
        const char *answer;
    } cases[] = {
        {"current_setting('search_path')", searchPath},
        {"substr('abcdef', 0, 3)", "ab"},
        {"length('')", "0"},
        {"'' IS NULL", "f"},
        {"(SELECT COUNT(*) FROM pg_proc WHERE pronamespace = pg_my_temp_schema())", "0"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        char sql[512], answer[512];
        snprintf(sql, sizeof sql, "SELECT %s", cases[i].expression);
        pgValue(conn, sql, answer, sizeof answer);
        if (strcmp(answer, cases[i].answer) != 0)
            fail("%s: %s gave %s, expected %s", when, cases[i].expression, answer, cases[i].answer);
    }
}

static void pgHostSessionLeftAsFound(void) {
    PGconn *db = openPgHost(pgDatabase);
    char searchPath[512];
    pgValue(db, "SELECT current_setting('search_path')", searchPath, sizeof searchPath);
    expectPgAnswers(db, searchPath, "before DBSync");
    Module module;
    if (!load(&module))
        return;
    pgHandOver(&module, db);
    EXPECT_REPORT(NULL, module.showReport(0, 0));
    module.libExit();
    expectPgAnswers(db, searchPath, "after LibExit");
    dlclose(module.library);
    expectPgAnswers(db, searchPath, "after dlclose");
    PQfinish(db);
}

static const struct {
    const char *name;
    void (*run)(void);
} kPgCases[] = {
    {"PostgreSQL: DBSync with a null or failed connection reports it; a proper one works next", pgUnusableHandles},
    {"PostgreSQL: DBSync on a database without the host schema reports it and leaves its session; the next one works",
     pgDatabaseWithoutHostSchema},
    {"PostgreSQL: Ex_F_REstoqueGeral before DBSync logs in to the server its settings name", pgReportBeforeDBSync},
    {"PostgreSQL: load, use, unload, load again, use", pgLoadUseUnloadTwice},
    {"PostgreSQL: no display: DBSync works, the window reports why", pgWithoutDisplay},
    {"PostgreSQL: the host's session is as it was after LibExit and after dlclose", pgHostSessionLeftAsFound},
};

/* ---- the table ---- */

static const struct {
    const char *name;
    void (*run)(void);
} kCases[] = {
    {"DBSync with a null or unusable handle reports it; a proper one works next", unusableHandles},
    {"DBSync on a database without the session table reports it; the next one works", databaseWithoutSessionTable},
    {"Ex_F_REstoqueGeral before DBSync logs in from the module's settings", reportBeforeDBSync},
    {"Ex_F_REstoqueGeral stand-alone without settings reports why", standAloneWithoutSettings},
    {"load, use, unload, load again, use", loadUseUnloadTwice},
    {"no display (platform plugin absent): DBSync works, the window reports why", noPlatformPlugin},
    {"no display (xcb without DISPLAY): DBSync works, the window reports why", xcbWithoutDisplay},
    {"host expressions give SQLite's answers before, during, after LibExit and after dlclose",
     hostExpressionsKeepTheirMeaning},
};

static int runCase(void (*run)(void)) {
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        /* No settings of the user's own, and no modal box waits for ever. */
        setenv("EST03_CONFIG", "/nonexistent/est03.conf", 1);
        unsetenv("EST03_DB_SERVICE");
        unsetenv("EST03_DB_EXTENSION");
        unsetenv("EST03_DB_USER");
        unsetenv("EST03_DB_PASSWORD");
        unsetenv("EST03_ROLE_PASSWORD");
        alarm(300);
        run();
        /* exit, not _exit: a leak checker, when the build has one, looks at the case's process. */
        exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 0;
    if (WIFSIGNALED(status)) {
        printf("    ended by signal %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
        return 0;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

static int createDatabase(void) {
    if (!mkdtemp(scratchFolder))
        return 0;
    snprintf(databasePath, sizeof databasePath, "%s/host.db", scratchFolder);
    const pid_t child = fork();
    if (child == 0) {
        execl(hostProgram, hostProgram, "create-db", databasePath, "--boxes", "40", (char *)NULL);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/* The demo database on the server, a database of its own next to the one EST03_TEST_PG names. */
static int createPgDatabase(void) {
    snprintf(pgDatabase, sizeof pgDatabase, "%s dbname=est03_c_host_%d", pgServer, (int)getpid());
    const pid_t child = fork();
    if (child == 0) {
        /* The server keeps the application role's password as it was when the database was made. */
        setenv("EST03_ROLE_PASSWORD", "C0HOST9ROLE", 1);
        execl(hostProgram, hostProgram, "create-db", pgDatabase, "--boxes", "40", (char *)NULL);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

static void dropPgDatabase(void) {
    PGconn *server = PQconnectdb(pgServer);
    char sql[256];
    snprintf(sql, sizeof sql, "DROP DATABASE IF EXISTS est03_c_host_%d", (int)getpid());
    PQclear(PQexec(server, sql));
    PQfinish(server);
}

static void removeScratch(void) {
    char path[4200];
    snprintf(path, sizeof path, "%s/host.db", scratchFolder);
    unlink(path);
    rmdir(scratchFolder);
}

static int runTable(const char *only, int postgres) {
    int failed = 0;
    const size_t count = postgres ? sizeof kPgCases / sizeof kPgCases[0] : sizeof kCases / sizeof kCases[0];
    for (size_t i = 0; i < count; ++i) {
        const char *name = postgres ? kPgCases[i].name : kCases[i].name;
        if (only && !strstr(name, only))
            continue;
        printf("%s\n", name);
        const int passed = runCase(postgres ? kPgCases[i].run : kCases[i].run);
        printf("  %s\n", passed ? "ok" : "FAILED");
        failed += !passed;
    }
    return failed;
}

int main(int argc, char **argv) {
    if (argc != 4 && !(argc == 5 && strcmp(argv[4], "postgresql") == 0)) {
        fprintf(stderr, "usage: %s LIBRARY ROUTINES_EXTENSION EST03_HOST [postgresql]\n", argv[0]);
        return 2;
    }
    libraryPath = argv[1];
    extensionPath = argv[2];
    hostProgram = argv[3];
    const char *only = getenv("C_HOST_CASE"); /* a word of the case names, to run some of them */
    int failed = 0;
    if (argc == 4) {
        if (!createDatabase()) {
            fprintf(stderr, "cannot create the demo database with %s\n", hostProgram);
            return 2;
        }
        failed = runTable(only, 0);
        removeScratch();
    } else {
        pgServer = getenv("EST03_TEST_PG");
        if (!pgServer || !*pgServer) {
            printf("skipped: EST03_TEST_PG names no PostgreSQL server\n");
            return 77;
        }
        if (!createPgDatabase()) {
            printf("cannot create the demo database on %s with %s\n", pgServer, hostProgram);
            ++failed;
        } else {
            failed = runTable(only, 1);
        }
        dropPgDatabase();
    }
    printf("%d case(s) failed\n", failed);
    return failed == 0 ? 0 : 1;
}
