#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
typedef struct pg_conn PGconn;

namespace est03::db {

class PgSession;
class Query;

// A named connection. Queries find it by name without regard to case ("Data_Base").
// It either runs on a handle the host attached (never closed here, only forgotten) or logs in by
// itself from its parameter list the first time a query needs it, then runs afterConnect.
class Database {
public:
    explicit Database(const QString &databaseName);
    ~Database();  // closes; an attached handle is only forgotten
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The registered connection of that name, or nullptr.
    static Database *find(const QString &databaseName);

    QString databaseName() const;

    // Parameter list: "NAME=value" lines. value() matches the name without regard to case and
    // gives an empty string when the name is missing.
    const QStringList &params() const;
    void setParams(const QStringList &lines);
    QString paramValue(const QString &name) const;
    bool hasParam(const QString &name) const;

    enum class Backend { None, SQLite, PostgreSQL };
    // The backend of the open connection; None while closed.
    Backend backend() const;

    // Runs on an open host connection; the Oracle built-ins are registered on it under names of
    // their own (nothing of the host's is replaced).
    void attach(sqlite3 *handle);
    // Runs on the host's open PostgreSQL connection: orafce first on its search_path and the
    // dialect's session functions, for as long as it stays attached (detach() puts the host's
    // settings back and drops the functions). Throws DatabaseError, with nothing attached and the
    // host's session as it was, when the connection is not usable or the database lacks orafce or
    // the host schema.
    void attach(PGconn *handle);
    // Forgets the attached handle (closing its datasets first) and removes the Oracle built-ins
    // from it: the handle stays open and as the host handed it over. Throws DatabaseError, with
    // the handle already forgotten, when SQLite refuses to remove them (a statement of the host is
    // running).
    void detach();
    // Closes every dataset, then the connection: an own login is closed, an attached handle forgotten.
    void close();
    void closeDatasets();
    bool connected() const;
    bool attached() const;

    // The live SQLite handle, logging in by itself when nothing is attached (nullptr on a
    // PostgreSQL connection). The own login opens what the "DATABASE FILE" parameter names (or
    // "SERVER NAME" when that is missing): a PostgreSQL server when it is a postgresql:// URI or a
    // libpq keyword string ("host=... dbname=..."), else an SQLite file, loading the host routines
    // from the "EXTENSION" parameter when one is given; then it calls afterConnect. An exception from
    // afterConnect closes the connection again and propagates.
    sqlite3 *handle();
    void open();

    // The PostgreSQL session statements run on now: the module's own read connection while a run
    // reads (beginRun), else the attached or logged-in one. Throws DatabaseError when the open
    // connection is no PostgreSQL one.
    PgSession &pgSession();

    // A report run reads in one snapshot. On PostgreSQL every query of this connection runs, until
    // the matching endRun(), on a connection of the module's own (opened once, from the host
    // connection's parameters and with its session settings, and kept until close()) in one
    // REPEATABLE READ READ ONLY transaction: the host goes on using its own connection meanwhile,
    // and the run's lists add up to their lines while the plant moves boxes. Calls nest; the
    // outermost opens and ends the transaction. On SQLite nothing changes: the module begins no
    // transaction on the host's connection.
    void beginRun();
    void endRun() noexcept;
    bool running() const;

    std::function<void(Database &)> afterConnect;

    // The SQL of every statement of this connection's queries that is stepped and not yet reset:
    // each holds a read on the connection (and keeps the host's writes meanwhile uncommitted). Empty
    // whenever no query of the module is being read. The host's own statements are not listed.
    QStringList busyStatements() const;

    // Bookkeeping of the queries that run on this connection (close() closes them).
    void registerQuery(Query *query);
    void unregisterQuery(Query *query);

private:
    void releaseStatements();
    static void loadExtension(sqlite3 *handle, const QString &path);
    // An own login to an SQLite file, with the Oracle functions and the given extension loaded.
    static sqlite3 *openOwnSqlite(const QString &file, const QString &extension);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// A report run's reading, as Database::beginRun/endRun, for the lifetime of the object. GUI thread only.
class RunScope {
public:
    // Throws DatabaseError when the connection or the run's own connection cannot be opened, or
    // when no connection has that name.
    explicit RunScope(const QString &databaseName = QStringLiteral("Data_Base"));
    ~RunScope();
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

private:
    QString databaseName_;
};

}  // namespace est03::db
