#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace est03::db {

struct PgResultDeleter {
    void operator()(PGresult *result) const;
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// One parameter as the server receives it: a type (0: let the server infer it from where it stands)
// and a value in text form, or null.
struct PgValue {
    unsigned int type = 0;
    QByteArray text;
    bool null = true;
};

// A server session the module runs statements on: the host's (attached: what the module changes in
// it is put back when it lets it go; never closed) or one of the module's own (closed when let go).
// The module's session wants orafce first on the search_path and ISO date output; the functions the
// dialect calls live in pg_temp. GUI thread only.
class PgSession {
public:
    // The host's open connection. Checks it, notes the settings the module changes, changes them,
    // creates the session functions. Throws DatabaseError, having put everything back, when the
    // connection is not usable or the database lacks orafce or the host schema.
    static std::unique_ptr<PgSession> attach(PGconn *host);
    // A login of the module's own from a libpq connection string or a postgresql:// URI. Throws
    // DatabaseError with the server's words (unreachable server, wrong password, ...).
    static std::unique_ptr<PgSession> open(const QString &conninfo);
    // A login of the module's own with the parameters of `model`'s connection (PQconninfo) and its
    // session settings: the settings it changed, its role, its current company; planned for reading
    // whole results (cursor_tuple_fraction 1, no JIT compiling, 64 MB to sort and group in).
    static std::unique_ptr<PgSession> openLike(PgSession &model);

    ~PgSession();  // lets go as leave() does, swallowing what fails
    PgSession(const PgSession &) = delete;
    PgSession &operator=(const PgSession &) = delete;

    // The host's session gets its settings back and loses the session functions; an own login is
    // closed. Throws DatabaseError when the host's session refuses (it stays as the module left it).
    void leave();

    PGconn *connection() const { return connection_; }
    bool owned() const { return owned_; }
    // The type of orafce's DATE in this database, for date parameters.
    unsigned int dateType() const { return dateType_; }
    bool isDateType(unsigned int type) const;

    // Runs one statement and reads its whole result. Throws DatabaseError with the server's words;
    // a connection that went away is said so.
    PgResult exec(const QString &sql, const std::vector<PgValue> &params = {});
    // The first value of the first row of a query, as text (null: empty).
    QString value(const QString &sql, const std::vector<PgValue> &params = {});

    // A REPEATABLE READ READ ONLY transaction on an own login.
    void beginReadOnly();
    void endReadOnly();  // commits (it wrote nothing); never throws
    bool inTransaction() const;

    // The error of a failed call on this connection, in the server's words.
    [[noreturn]] void fail(PGresult *result, const QString &what = {});

private:
    PgSession(PGconn *connection, bool owned);
    void setUp();
    void prepareSessionTables();

    PGconn *connection_;
    bool owned_;
    bool left_ = false;
    unsigned int dateType_ = 0;
    std::vector<unsigned int> dateTypes_;
    std::vector<std::pair<QString, QString>> saved_;  // settings of the host as found
    bool functions_ = false;
};

}  // namespace est03::db
