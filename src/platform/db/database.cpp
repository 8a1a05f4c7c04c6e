/*
 * Keeps the named connections of the library, each on SQLite or PostgreSQL and either lent by the
 * host through attach() or opened by open() from the parameter lines. Queries register with their
 * database, so their statements can be released before a connection is given back or closed. A
 * report run is bracketed by beginRun() and endRun(); on PostgreSQL, pgSession() then hands out a
 * second, read-only session instead of the main one. Connections are found by name in one shared
 * registry, which RunScope uses at both ends of a run.
 */
#include "platform/db/database.h"

#include "platform/db/database_error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"

#include <sqlite3.h>

#include <algorithm>

namespace est03::db {

namespace {

// The list is built inside the first Database constructor that needs it, so it exists for
// databases with static lifetime too and is destroyed after them.
std::vector<Database *> &registry()
{
    static std::vector<Database *> databases;
    return databases;
}

}  // namespace

// At most one of handle and pg is set, and neither means not connected. The flag attached tells
// whose connection it is: true means the host's, which is left open. The queries are not owned.
struct Database::Impl {
    QString name;
    QStringList params;
    sqlite3 *handle = nullptr;
    std::unique_ptr<PgSession> pg;
    std::unique_ptr<PgSession> run;  // the module's own read connection of report runs
    int runDepth = 0;
    bool attached = false;
    std::vector<Query *> queries;
};

namespace {

// A connection URI or a "key=value" text such as "host=a dbname=b" selects PostgreSQL; anything
// else is a SQLite file. A file path containing an equals sign therefore counts as PostgreSQL.
bool isPostgresTarget(const QString &name)
{
    return name.startsWith(QLatin1String("postgresql://")) || name.startsWith(QLatin1String("postgres://"))
        || name.contains(QLatin1Char('='));
}

}  // namespace

Database::Database(const QString &databaseName) : d(std::make_unique<Impl>())
{
    d->name = databaseName;
    registry().push_back(this);
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
        // Closing an own login cannot fail once its statements are finalized; nothing to report.
    }
    // This walks the live list, so forgetDatabase() must not unregister the query.
    for (Query *query : d->queries)
        query->forgetDatabase();
    auto &all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database *Database::find(const QString &databaseName)
{
    for (Database *database : registry())
        if (database->d->name.compare(databaseName, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

QString Database::databaseName() const { return d->name; }

const QStringList &Database::params() const { return d->params; }

void Database::setParams(const QStringList &lines) { d->params = lines; }

namespace {

// The line "NAME=value" whose NAME is `name` (case ignored), or -1.
qsizetype findParamLine(const QStringList &lines, const QString &name)
{
    // The first matching line wins. A line without an equals sign is compared whole, and blanks
    // around the name are not trimmed.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QStringView lineName = eq < 0 ? QStringView(line) : QStringView(line).left(eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}  // namespace

QString Database::paramValue(const QString &name) const
{
    const qsizetype i = findParamLine(d->params, name);
    if (i < 0)
        return {};
    // Only the first equals sign separates: "SERVER NAME=host=a dbname=b" gives "host=a dbname=b".
    // A line without one gives an empty value, just like a missing line; hasParam() tells the two
    // apart.
    const QString &line = d->params.at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool Database::hasParam(const QString &name) const { return findParamLine(d->params, name) >= 0; }

void Database::attach(sqlite3 *handle)
{
    if (!handle)
        throw DatabaseError(QStringLiteral("Database '%1': no connection handle to attach").arg(d->name));
    // Closing must come before the installation: when the same handle is attached again, detaching
    // it afterwards would remove the functions just installed. The members are set last, so a
    // failed installation leaves the database unconnected.
    close();
    installOracleFunctions(handle);
    d->handle = handle;
    d->attached = true;
}

Database::Backend Database::backend() const
{
    if (d->handle)
        return Backend::SQLite;
    if (d->pg)
        return Backend::PostgreSQL;
    return Backend::None;
}

void Database::attach(PGconn *handle)
{
    if (!handle)
        throw DatabaseError(QStringLiteral("Database '%1': no connection handle to attach").arg(d->name));
    close();
    d->pg = PgSession::attach(handle);
    d->attached = true;
}

PgSession &Database::pgSession()
{
    if (!d->pg)
        throw DatabaseError(QStringLiteral("Database '%1' is not open on a PostgreSQL server").arg(d->name));
    if (d->runDepth > 0 && d->run)
        return *d->run;
    return *d->pg;
}

void Database::beginRun()
{
    // Only the outermost run on PostgreSQL goes further. A nested one (depth 1 to 2) shares its
    // session, and on SQLite just the depth is counted.
    if (d->runDepth++ > 0 || !d->pg)
        return;
    try {
        // The session of an earlier run is reused unless its connection is gone or a transaction
        // is still open on it.
        if (!d->run || !d->run->connection() || d->run->inTransaction())
            d->run = PgSession::openLike(*d->pg);
        d->run->beginReadOnly();
    } catch (...) {
        // The RunScope whose constructor fails here never runs its destructor, so the depth has to
        // be reset on the spot.
        d->runDepth = 0;
        d->run.reset();
        throw;
    }
}

void Database::endRun() noexcept
{
    // The depth may already be 0 when a detach or close reset it in mid-run. Otherwise only the
    // step from 1 to 0 ends the transaction; the session stays for the next run.
    if (d->runDepth == 0 || --d->runDepth > 0)
        return;
    // The queries of the run have read their rows; what they hold stays readable after the end.
    if (d->run)
        d->run->endReadOnly();
}

bool Database::running() const { return d->runDepth > 0; }

void Database::detach()
{
    if (!d->attached)
        return;
    if (d->pg) {
        releaseStatements();
        d->attached = false;
        d->runDepth = 0;
        d->run.reset();
        // The members are emptied before leave(), so even if that throws, the database already
        // counts as unconnected.
        std::unique_ptr<PgSession> host = std::move(d->pg);
        host->leave();
        return;
    }
    // Statements go first, because SQLite refuses to change a function while statements are
    // running on the connection.
    releaseStatements();
    sqlite3 *host = d->handle;
    d->handle = nullptr;
    d->attached = false;
    // The host keeps using its connection after us, possibly after this library is unloaded.
    if (!removeOracleFunctions(host))
        throw DatabaseError(QStringLiteral("Database '%1': the Oracle functions stay registered on the host's "
                                           "connection: %2")
                                .arg(d->name, QString::fromUtf8(sqlite3_errmsg(host))));
}

void Database::close()
{
    if (!d->handle && !d->pg)
        return;
    if (d->attached) {
        detach();
        return;
    }
    if (d->pg) {
        releaseStatements();
        d->runDepth = 0;
        d->run.reset();
        d->pg.reset();
        return;
    }
    releaseStatements();
    sqlite3 *own = d->handle;
    d->handle = nullptr;
    // If a statement were still unfinalized, this variant would postpone the real closing until it
    // is gone, where sqlite3_close would refuse.
    sqlite3_close_v2(own);
}

void Database::releaseStatements()
{
    closeDatasets();
    for (Query *query : d->queries)
        query->unprepare();
}

void Database::closeDatasets()
{
    // A copy: closing a query may run code that creates or drops queries on this connection.
    const std::vector<Query *> queries = d->queries;
    // A query missing from the live list may already be destroyed, so its pointer is only
    // compared, not followed. Queries added meanwhile are not closed here.
    for (Query *query : queries)
        if (std::find(d->queries.begin(), d->queries.end(), query) != d->queries.end())
            query->close();
}

bool Database::connected() const { return d->handle != nullptr || d->pg != nullptr; }

bool Database::attached() const { return d->attached; }

// Logs in on first use. The result is null when the connection is a PostgreSQL one.
sqlite3 *Database::handle()
{
    if (!connected())
        open();
    return d->handle;
}

namespace {

[[noreturn]] void throwOpenError(sqlite3 *handle, const QString &what)
{
    // The message is read from the handle, so callers must close it only after this has thrown.
    // SQLite leaves the handle null only when it could not allocate one.
    const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
    const int code = handle ? sqlite3_extended_errcode(handle) : SQLITE_NOMEM;
    throw DatabaseError(QStringLiteral("%1: %2").arg(what, message), code);
}

}  // namespace

void Database::open()
{
    if (connected())
        return;
    QString file = paramValue(QStringLiteral("DATABASE FILE"));
    if (file.isEmpty())
        file = paramValue(QStringLiteral("SERVER NAME"));
    if (file.isEmpty())
        throw DatabaseError(QStringLiteral("Database '%1': no database to log in to (neither DATABASE FILE nor "
                                           "SERVER NAME is set)")
                                .arg(d->name));
    if (isPostgresTarget(file))
        d->pg = PgSession::open(file);
    else
        d->handle = openOwnSqlite(file, paramValue(QStringLiteral("EXTENSION")));
    d->attached = false;
    // The hook runs with the connection already in place, so calling handle() from it does not log
    // in again. If it throws, the login is undone.
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

sqlite3 *Database::openOwnSqlite(const QString &file, const QString &extension)
{
    sqlite3 *own = nullptr;
    // No CREATE: a mistyped name must fail here instead of logging in to a new, empty database.
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &own, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        try {
            throwOpenError(own, QStringLiteral("Cannot open database '%1'").arg(file));
        } catch (...) {
            sqlite3_close_v2(own);
            throw;
        }
    }
    // Later errors then carry the detailed code, for example 2067 for a unique violation instead
    // of the general 19.
    sqlite3_extended_result_codes(own, 1);
    try {
        installOracleFunctions(own);
        if (!extension.isEmpty())
            loadExtension(own, extension);
    } catch (...) {
        // The handle is not stored in the object yet, so nothing else would close it.
        sqlite3_close_v2(own);
        throw;
    }
    return own;
}

void Database::loadExtension(sqlite3 *handle, const QString &path)
{
    // Loading is switched on for this one C call only; SQL's load_extension() is never enabled.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char *error = nullptr;
    const int rc = sqlite3_load_extension(handle, path.toUtf8().constData(), nullptr, &error);
    // Switched off before the result is looked at, so a failed load does not leave it on.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_free(error);
        throw DatabaseError(QStringLiteral("Cannot load extension '%1': %2").arg(path, message), rc);
    }
}

QStringList Database::busyStatements() const
{
    QStringList busy;
    if (d->pg) {
        for (const Query *query : d->queries)
            if (query->readsOnServerCursor())
                busy << query->sqlText();
        return busy;
    }
    if (!d->handle)
        return busy;
    // This walks every statement on the connection, the host's included; owns() keeps only those
    // of this database's queries. Busy means stepped at least once and neither finished nor reset.
    for (sqlite3_stmt *statement = sqlite3_next_stmt(d->handle, nullptr); statement;
         statement = sqlite3_next_stmt(d->handle, statement)) {
        if (!sqlite3_stmt_busy(statement))
            continue;
        for (const Query *query : d->queries) {
            if (query->owns(statement)) {
                busy << QString::fromUtf8(sqlite3_sql(statement));
                break;
            }
        }
    }
    return busy;
}

void Database::registerQuery(Query *query)
{
    if (std::find(d->queries.begin(), d->queries.end(), query) == d->queries.end())
        d->queries.push_back(query);
}

void Database::unregisterQuery(Query *query)
{
    d->queries.erase(std::remove(d->queries.begin(), d->queries.end(), query), d->queries.end());
}

RunScope::RunScope(const QString &databaseName) : databaseName_(databaseName)
{
    Database *database = Database::find(databaseName);
    if (!database)
        throw DatabaseError(QStringLiteral("Unknown database: '%1'").arg(databaseName));
    // The login must precede beginRun(), which opens a run session only if it finds a PostgreSQL
    // connection.
    if (!database->connected())
        database->open();
    database->beginRun();
}

RunScope::~RunScope()
{
    // Found again by name: the connection may have gone while the run's pages were shown.
    if (Database *database = Database::find(databaseName_))
        database->endRun();
}

}  // namespace est03::db
