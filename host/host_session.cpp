/*
 * Opens one connection to the host database, either to a server or to an SQLite file, and runs the
 * session's small tasks over it. The constructor chooses by the form of the target and fills
 * exactly one of the two owning pointers; the methods after it branch on whether the server one is
 * set, so a new method needs both branches. The server handle given out belongs to the session and
 * closes with it.
 */
#include "host/host_session.h"

#include "host/host_database.h"
#include "host/host_routines.h"
#include "host/pg_host_database.h"
#include "host/sqlite_statement.h"
#include "platform/db/database.h"

namespace est03::host {

HostSession::HostSession(const std::string &target) : target_(target) {
    if (isServerDatabase(target)) {
        pg_ = std::make_unique<PgHostConnection>(target);
        // The session's scratch lists and parameter rows; also tells a database without the host
        // schema by the server's own words.
        pg_->execute("SELECT KORVA.PREPARA_SESSAO()");
    } else {
        sqlite_ = std::make_unique<HostConnection>(target);
    }
}

// Defined here because the header only forward declares the connection classes, and unique_ptr
// needs the complete types to delete them.
HostSession::~HostSession() = default;

QString HostSession::describe() const {
    return QString::fromStdString(pg_ ? describeServerDatabase(target_) : target_);
}

Est03DatabaseHandle HostSession::handle() const {
    if (pg_) return Est03DatabaseHandle{EST03_DRIVER_POSTGRESQL, pg_->handle()};
    return Est03DatabaseHandle{EST03_DRIVER_SQLITE, sqlite_->handle()};
}

void HostSession::attach(est03::db::Database &database) const {
    if (pg_)
        database.attach(pg_->handle());
    else
        database.attach(sqlite_->handle());
}

void HostSession::setCompany(const std::string &company) {
    if (pg_) {
        pg_->rows("SELECT KORVA.PKG_KORVA__SET_EMPRESA($1)", {company});
        return;
    }
    Statement setCompany(sqlite_->handle(), "SELECT KORVA__PKG_KORVA__SET_EMPRESA(?1)");
    setCompany.bind(1, company);
    setCompany.run();
}

void HostSession::leaveSessionParameters(const std::vector<std::pair<std::string, std::string>> &parameters) {
    int order = 0;
    // N_VALUE numbers the rows 1, 2, 3 in the order of the vector. On the server an empty value is
    // stored as NULL, as Oracle treats empty text.
    if (pg_) {
        for (const auto &[name, value] : parameters)
            pg_->rows("INSERT INTO pg_temp.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ($1, $2, $3)",
                      {"*BDE*" + name, value.empty() ? PgHostConnection::Cell() : PgHostConnection::Cell(value),
                       std::to_string(++order)});
        return;
    }
    Statement insert(sqlite_->handle(), "INSERT INTO KORVA__KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)");
    for (const auto &[name, value] : parameters) {
        insert.bind(1, "*BDE*" + name).bind(2, value).bind(3, ++order);
        insert.run();
    }
}

long long HostSession::sessionRowCount() {
    if (pg_) {
        auto rows = pg_->rows("SELECT COUNT(*) FROM pg_temp.KORVA_SESSION WHERE NAME LIKE '*BDE*%'");
        // COUNT(*) without GROUP BY yields one row even when nothing matches, so front() has a
        // cell to read.
        return std::stoll(rows.front().front().value_or("0"));
    }
    Statement count(sqlite_->handle(), "SELECT COUNT(*) FROM KORVA__KORVA_SESSION WHERE NAME LIKE '*BDE*%'");
    count.step();
    return count.integer(0);
}

std::string HostSession::userName() {
    if (pg_) return pg_->rows("SELECT KORVA.USUARIO_SESSAO()").front().front().value_or("");
    return operatingSystemUser();
}

}  // namespace est03::host
