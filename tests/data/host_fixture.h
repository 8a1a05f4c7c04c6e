/*
 * Gives the data tests a SQLite connection set up by the host's own code, along with helpers that
 * fill and read its session table, fix its clock and make test data. HostDb opens and closes the
 * connection; tests hand its public handle to a module or to statements, so it has to outlive
 * them.
 */
#pragma once
// A host database in memory with the host's schema and routines, as the host hands it over.

#include "../test_application.h"
#include "host/host_database.h"
#include "host/host_routines.h"
#include "host/sqlite_statement.h"
#include "platform/db/date_time.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace est03::test {

// A small picture of one colour as PNG bytes, the way a company's logo is stored.
inline QByteArray pngPicture(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    // The buffer writes straight into png, which therefore has to exist before it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Never a password of the repository: a fresh one per run.
inline QString randomSecret() {
    QString secret;
    const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // bounded(36) gives 0 to 35, one index for each of the 26 letters and 10 digits.
    for (int i = 0; i < 29; ++i)
        secret += QChar(alphabet[QRandomGenerator::global()->bounded(36)]);
    return secret;
}

// A row without a value is stored with SQL NULL, which differs from an empty text; the order goes
// to N_VALUE.
struct SessionRow {
    std::string name;
    std::optional<std::string> value;
    double order;
};

class HostDb {
public:
    explicit HostDb(const std::string &path = ":memory:") {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            throw host::HostDatabaseError(sqlite3_errmsg(db));
        host::createSchema(db);
        std::string error;
        if (!host::registerHostRoutines(db, "TESTE", &error))
            throw host::HostDatabaseError(error);
    }
    ~HostDb() { sqlite3_close_v2(db); }
    // A copy would hold the same handle and close it a second time.
    HostDb(const HostDb &) = delete;
    HostDb &operator=(const HostDb &) = delete;

    void exec(const std::string &sql) { host::execute(db, sql.c_str()); }

    void writeSession(const std::vector<SessionRow> &rows) {
        host::Statement insert(db, "INSERT INTO KORVA__KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)");
        for (const SessionRow &row : rows) {
            insert.bind(1, row.name);
            // SQLite keeps bindings from one run to the next, so a missing value must be bound as
            // null or the previous row's value would be written again.
            if (row.value)
                insert.bind(2, *row.value);
            else
                insert.bindNull(2);
            insert.bind(3, row.order);
            insert.run();
        }
    }

    std::vector<std::string> sessionNames() {
        host::Statement select(db, "SELECT NAME FROM KORVA__KORVA_SESSION ORDER BY NAME");
        std::vector<std::string> names;
        while (select.step())
            names.push_back(select.text(0));
        return names;
    }

    // Makes SYSDATE answer `moment` on this connection.
    void fixServerClock(const QDateTime &moment) {
        // SQLite is given the address of this member and reads it at each call, so it cannot be a
        // local variable.
        serverDays_ = est03::db::toDays(moment);
        // Registering the same name and argument count again replaces the earlier function, so the
        // host's own ORA_SYSDATE gives way to this one.
        sqlite3_create_function_v2(
            db, "ORA_SYSDATE", 0, SQLITE_UTF8, &serverDays_,
            [](sqlite3_context *ctx, int, sqlite3_value **) {
                sqlite3_result_double(ctx, *static_cast<double *>(sqlite3_user_data(ctx)));
            },
            nullptr, nullptr, nullptr);
    }

    sqlite3 *db = nullptr;

private:
    double serverDays_ = 0;
};

}  // namespace est03::test
