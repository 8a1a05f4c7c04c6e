#pragma once

#include "est03/est03.h"

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace est03::db {
class Database;
}

namespace est03::host {

class HostConnection;
class PgHostConnection;

// The ERP's own open connection to its host database, an SQLite file or a PostgreSQL server (named
// by a postgresql:// URI or a libpq keyword string), with the host's session set up: the host
// routines on SQLite, the session's private tables on the server.
class HostSession {
public:
    explicit HostSession(const std::string &target);  // throws HostDatabaseError
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    bool onServer() const { return pg_ != nullptr; }
    // The database as it may be shown (never with a password).
    QString describe() const;
    // The handle the ERP passes to DBSync.
    Est03DatabaseHandle handle() const;
    // Runs the module's database layer on this connection, as DBSync does.
    void attach(est03::db::Database &database) const;

    // The host session's current company (KORVA.PKG_KORVA.SET_EMPRESA).
    void setCompany(const std::string &company);
    // Leaves parameters for the module in KORVA.KORVA_SESSION, as rows named "*BDE*" + name.
    void leaveSessionParameters(const std::vector<std::pair<std::string, std::string>> &parameters);
    long long sessionRowCount();
    // The name the session's user logs in with, as USER gives it.
    std::string userName();

private:
    std::string target_;
    std::unique_ptr<HostConnection> sqlite_;
    std::unique_ptr<PgHostConnection> pg_;
};

}  // namespace est03::host
