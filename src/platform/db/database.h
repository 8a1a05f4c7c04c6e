#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace est03::db {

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

    // Runs on an open host connection; the Oracle built-ins are registered on it under names of
    // their own (nothing of the host's is replaced).
    void attach(sqlite3 *handle);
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

    // The live handle, logging in by itself when nothing is attached. The own login opens the file
    // named by the "DATABASE FILE" parameter (or "SERVER NAME" when that is missing), loads the host
    // routines from the "EXTENSION" parameter when one is given, then calls afterConnect; an
    // exception from afterConnect closes the connection again and propagates.
    sqlite3 *handle();
    void open();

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

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace est03::db
