#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace est03::host {

// The host database's stored routines, as SQLite functions on one connection (SCHEMA__ROUTINE and
// SCHEMA__PACKAGE__ROUTINE for Oracle's SCHEMA.ROUTINE and SCHEMA.PACKAGE.ROUTINE), together with
// the connection's private objects (scratch list, session rows, recorded inconsistencies).
// Per-session state (current company, user, enabled roles, national-language settings, pending
// inconsistencies) belongs to the connection and is freed with it.
//
// userName is what USER gives on this connection; empty means the operating-system user. It is
// kept in upper case. Returns false and fills *error when the connection refuses a registration.
bool registerHostRoutines(sqlite3 *db, const std::string &userName = {}, std::string *error = nullptr);

// Changes the session user of a connection on which the routines are registered (what a login
// with a "USER NAME" does). Returns false when the routines are not registered on db.
bool setSessionUser(sqlite3 *db, const std::string &userName);

// The application role's password as the site set it: EST03_ROLE_PASSWORD, or role_password in
// ~/.config/est03/host.conf when only its owner can read that file (else *problem says why not).
std::optional<std::string> applicationRolePassword(std::string *problem = nullptr);

// The operating-system user, upper case ("DESCONHECIDO" when it cannot be told).
std::string operatingSystemUser();

// Days since 1899-12-30 for a civil date (the database's date numbers), and back.
double daysFromCivil(int year, int month, int day);
void civilFromDays(double days, int &year, int &month, int &day);

}  // namespace est03::host
