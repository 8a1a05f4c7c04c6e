/*
 * Talks to a PostgreSQL server through libpq and builds the demo host database there.
 * createPgDemoDatabase drives the build: it creates the database if needed, then loads schema,
 * routines and generated rows in one transaction. Generated values are bound into a PgCopyTable,
 * whose run() appends the row to a buffer owned by PgCopySink, and the sink sends full buffers
 * through copyIn. finish() has to come after the last row, since it sends what is still buffered
 * and then creates the indexes. Failed statements and connections surface as HostDatabaseError
 * with the server's or libpq's own text.
 */
#include "host/pg_host_database.h"

#include "host/host_routines.h"
#include "host/sql_texts.h"
#include "host/sqlite_statement.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>

namespace est03::host {

namespace {

// libpq ends its messages with a newline; without it they can stand inside a longer one-line
// error.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The parsed keywords of a connection string (libpq's own parser), without the empty ones.
std::map<std::string, std::string> connectionOptions(const std::string &conninfo) {
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        // Copies the text before PQfreemem releases it. libpq leaves the pointer null when it ran
        // out of memory.
        std::string message = error ? trimmed(error) : "out of memory";
        PQfreemem(error);
        throw HostDatabaseError("invalid connection string: " + message);
    }
    std::map<std::string, std::string> result;
    // The array ends at an entry with a null keyword. Leaving out empty values lets callers treat
    // a missing key as "use the default".
    for (PQconninfoOption *o = options; o->keyword; ++o)
        if (o->val && *o->val) result[o->keyword] = o->val;
    PQconninfoFree(options);
    return result;
}

// The arrays only borrow the map's strings, which outlive the call, and both must end in a null
// pointer. The final 0 keeps dbname a plain name instead of expanding it as a connection string.
// The caller checks the status and must call PQfinish even after a failed attempt.
PGconn *connectWith(const std::map<std::string, std::string> &options) {
    std::vector<const char *> keywords, values;
    for (const auto &[k, v] : options) {
        keywords.push_back(k.c_str());
        values.push_back(v.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keywords.data(), values.data(), 0);
}

// CREATE and DROP DATABASE take no bound parameters, so the name has to go into the text. Quoting
// keeps its case and doubles inner quotes: a"b becomes "a""b".
std::string quotedIdentifier(PGconn *conn, const std::string &name) {
    char *quoted = PQescapeIdentifier(conn, name.c_str(), name.size());
    if (!quoted) throw HostDatabaseError(trimmed(PQerrorMessage(conn)));
    std::string result = quoted;
    PQfreemem(quoted);
    return result;
}

// A database of the same server, reached through its maintenance database.
class MaintenanceConnection {
public:
    // Takes the options by value because it replaces dbname. The detour is needed as a database
    // that does not exist cannot be connected to, and one cannot be dropped from a session inside
    // it.
    explicit MaintenanceConnection(std::map<std::string, std::string> options) {
        options["dbname"] = "postgres";
        conn_ = connectWith(options);
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string message = trimmed(PQerrorMessage(conn_));
            // The destructor does not run when a constructor throws, so the connection is released
            // here, after its message was copied.
            PQfinish(conn_);
            throw HostDatabaseError("cannot reach the server's maintenance database: " + message);
        }
        PQsetNoticeProcessor(conn_, [](void *, const char *) {}, nullptr);
    }
    ~MaintenanceConnection() { PQfinish(conn_); }
    // Runs one statement; false with the server's message when it fails.
    bool run(const std::string &sql, std::string *message = nullptr) {
        PGresult *result = PQexec(conn_, sql.c_str());
        // Only statements that return no rows count as successful here. A null result reads as a
        // fatal error, so it gives false too.
        bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok && message) *message = trimmed(PQresultErrorMessage(result));
        PQclear(result);
        return ok;
    }
    PGconn *handle() const { return conn_; }

private:
    PGconn *conn_ = nullptr;
};

// COPY's text format: tab between fields, \N for NULL, backslash escapes.
void appendCopyText(std::string &out, std::string_view text) {
    for (char c : text) {
        // A raw tab would start a new field and a raw newline would end the row. Doubling the
        // backslash keeps a text that is literally \N from being read as NULL.
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
}

// Declared ahead because the table and the sink refer to each other; PgCopyTable::run is defined
// after the sink for the same reason.
class PgCopySink;

// One table's rows, kept in COPY's text format until the sink sends them.
struct CopyBuffer {
    std::string table;
    std::string columns;
    std::string data;
};

// Holds the one row being bound, each field already escaped for COPY. Columns start as \N, so one
// that is never bound arrives as NULL.
class PgCopyTable : public DemoTable {
public:
    PgCopyTable(PgCopySink &sink, CopyBuffer &buffer, int count)
        : sink_(sink), buffer_(buffer), fields_(size_t(count), std::string("\\N")) {}

    DemoTable &bind(int index, long long value) override { return set(index, std::to_string(value)); }
    DemoTable &bind(int index, double value) override {
        char text[64];
        // The shortest text that reads back as the same double: 18.5, not 18.500000000000001.
        const auto written = std::to_chars(text, text + sizeof text, value);
        // to_chars writes no terminating zero, so the length comes from the end pointer it
        // returns.
        return set(index, std::string(text, written.ptr));
    }
    DemoTable &bind(int index, std::string_view value) override {
        // Empty text becomes NULL, as in Oracle.
        if (value.empty()) return bindNull(index);
        std::string escaped;
        appendCopyText(escaped, value);
        return set(index, std::move(escaped));
    }
    DemoTable &bindDate(int index, double days) override {
        // To the second, as Oracle's DATE keeps it.
        const long long seconds = std::llround(days * 86400.0);
        // Rounding came before this split, so 0.999999 days gives 86400 seconds and moves to the
        // next midnight rather than to a second 60. Division truncates toward zero, so negative
        // values need the correction: -0.25 days is -21600 seconds, day 0 and rest -21600, which
        // becomes day -1 and rest 64800, or 18:00:00.
        long long day = seconds / 86400, rest = seconds % 86400;
        if (rest < 0) {
            rest += 86400;
            --day;
        }
        int y = 0, m = 0, d = 0;
        civilFromDays(double(day), y, m, d);
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02lld:%02lld:%02lld", y, m, d, rest / 3600, rest / 60 % 60,
                      rest % 60);
        return set(index, text);
    }
    DemoTable &bindNull(int index) override { return set(index, "\\N"); }
    DemoTable &bindBlob(int index, const void *data, int size) override {
        static const char digits[] = "0123456789abcdef";
        // The literal holds two backslashes and an x. COPY reads the pair as one, leaving the \x
        // that opens bytea's hex form; bytes 15 and 160 follow as 0fa0. A size of 0 gives an empty
        // value, not NULL.
        std::string hex = "\\\\x";
        auto bytes = static_cast<const unsigned char *>(data);
        for (int i = 0; i < size; ++i) {
            hex += digits[bytes[i] >> 4];
            hex += digits[bytes[i] & 15];
        }
        return set(index, std::move(hex));
    }
    void run() override;

private:
    // Indexes count from 1, as SQLite's parameters do. The text must already be in COPY's form,
    // since nothing is escaped after this point.
    DemoTable &set(int index, std::string text) {
        if (index < 1 || size_t(index) > fields_.size())
            throw HostDatabaseError("column " + std::to_string(index) + " out of range for " + buffer_.table);
        fields_[size_t(index - 1)] = std::move(text);
        return *this;
    }
    PgCopySink &sink_;
    CopyBuffer &buffer_;
    std::vector<std::string> fields_;
};

class PgCopySink : public DemoSink {
public:
    explicit PgCopySink(PgHostConnection &connection) : connection_(connection) {}

    std::unique_ptr<DemoTable> table(std::string_view name, std::string_view columns, int count) override {
        // Requests with the same table and column list share a buffer. A std::map never moves its
        // elements, so the references held by earlier PgCopyTable objects stay valid as buffers
        // are added.
        std::string key = std::string(name) + "|" + std::string(columns);
        auto &buffer = buffers_[key];
        if (buffer.table.empty()) {
            buffer.table = name;
            buffer.columns = columns;
            order_.push_back(key);
        }
        return std::make_unique<PgCopyTable>(*this, buffer, count);
    }

    void finish() override {
        // Sends the remainders in the order the tables were first requested, not in the map's
        // alphabetical order. The indexes come last because building them once over loaded tables
        // is cheaper than updating them for each row.
        for (const auto &key : order_) send(buffers_[key]);
        connection_.execute(sql::kPgIndexes);
    }

    // Rows go to the server a few megabytes at a time, so memory stays flat whatever the size.
    void rowAdded(CopyBuffer &buffer) {
        // Checked only after a whole row was appended, so each COPY ends on a row boundary. The
        // limit is 8388608 bytes and applies to each buffer separately.
        if (buffer.data.size() >= kFlushBytes) send(buffer);
    }

private:
    static constexpr size_t kFlushBytes = 8u << 20;

    void send(CopyBuffer &buffer) {
        if (buffer.data.empty()) return;
        connection_.copyIn(buffer.table, buffer.columns, buffer.data);
        buffer.data.clear();
    }

    PgHostConnection &connection_;
    std::map<std::string, CopyBuffer> buffers_;
    std::vector<std::string> order_;
};

// Fields 7, NULL and abc become 7, \N and abc with tabs between and a newline after them. Every
// field then returns to \N, so a value does not carry over: the caller binds each non-null column
// again for the next row.
void PgCopyTable::run() {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) buffer_.data += '\t';
        buffer_.data += fields_[i];
        fields_[i] = "\\N";
    }
    buffer_.data += '\n';
    sink_.rowAdded(buffer_);
}

// Creates the database named in the options unless it exists; true when it was created here.
bool ensureDatabase(const std::map<std::string, std::string> &options) {
    PGconn *probe = connectWith(options);
    const bool reached = PQstatus(probe) == CONNECTION_OK;
    // The message lives inside the connection, so it is copied before PQfinish.
    const std::string message = trimmed(PQerrorMessage(probe));
    PQfinish(probe);
    if (reached) return false;
    auto dbname = options.find("dbname");
    // libpq uses the user name as database name when none is given, and the same rule applies
    // here.
    const std::string name = dbname != options.end() ? dbname->second
                             : options.count("user") ? options.at("user") : std::string();
    // Only the server's statement that this very database is missing leads on to creating it.
    // Other failures, such as a refused login, are thrown as they are.
    if (name.empty() || message.find("database \"" + name + "\" does not exist") == std::string::npos)
        throw HostDatabaseError("cannot connect: " + message);
    MaintenanceConnection server(options);
    // PostgreSQL accepts an encoding or collation that differs from the template's only with
    // template0.
    const std::string create = "CREATE DATABASE " + quotedIdentifier(server.handle(), name) +
                               " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C'";
    std::string failure;
    // Texts ordered by their bytes, as SQLite orders them; letters' case from the UTF-8 locale when the
    // server has it.
    if (!server.run(create + " LC_CTYPE 'C.UTF-8'", &failure) && !server.run(create + " LC_CTYPE 'C'", &failure))
        throw HostDatabaseError("cannot create the database: " + failure);
    return true;
}

// The server refuses to drop a database while sessions are connected to it, so the caller closes
// its own connection first.
void dropDatabase(const std::map<std::string, std::string> &options) {
    MaintenanceConnection server(options);
    std::string failure;
    if (!server.run("DROP DATABASE IF EXISTS " + quotedIdentifier(server.handle(), options.at("dbname")), &failure))
        throw HostDatabaseError("cannot remove the database: " + failure);
}

}  // namespace

bool isServerDatabase(std::string_view target) {
    // A file name may hold '=' too; a keyword string starts with one of libpq's keywords.
    static const std::regex keywords(
        R"(^\s*(host|hostaddr|port|dbname|user|password|passfile|service|sslmode|connect_timeout|application_name|options|target_session_attrs)\s*=)");
    // rfind with position 0 is a prefix test. The keyword pattern is anchored too: "host=db1
    // dbname=x" is a server, while a file called "data=1.db" is not.
    return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0 ||
           std::regex_search(std::string(target), keywords);
}

// Picks out database, host, port and user only, so a password in the string never reaches the
// text. An example is "database stock on db1:5433 as ana". An unreadable string gives a fixed text
// instead of an exception, as this is called while other errors are being reported.
std::string describeServerDatabase(const std::string &conninfo) {
    std::map<std::string, std::string> options;
    try {
        options = connectionOptions(conninfo);
    } catch (const HostDatabaseError &) {
        return "(invalid connection string)";
    }
    auto get = [&](const char *key, const char *fallback) {
        auto it = options.find(key);
        return it != options.end() ? it->second : std::string(fallback);
    };
    std::string text = "database " + get("dbname", get("user", "(default)").c_str());
    text += " on " + get("host", "the local socket");
    if (options.count("port")) text += ":" + options.at("port");
    if (options.count("user")) text += " as " + options.at("user");
    return text;
}

// Rewrites any form libpq can parse, URIs included, as a keyword string for another database. The
// password is kept, so the result is for connecting and not for display.
std::string serverDatabaseNamed(const std::string &conninfo, const std::string &dbname) {
    auto options = connectionOptions(conninfo);
    options["dbname"] = dbname;
    std::string text;
    for (const auto &[key, value] : options) {
        std::string quoted = "'";
        for (char c : value) {
            // Inside the single quotes libpq needs a backslash before a quote or a backslash:
            // o'neil becomes 'o\'neil'.
            if (c == '\\' || c == '\'') quoted += '\\';
            quoted += c;
        }
        text += (text.empty() ? "" : " ") + key + "=" + quoted + "'";
    }
    return text;
}

void dropServerDatabase(const std::string &conninfo) { dropDatabase(connectionOptions(conninfo)); }

PgHostConnection::PgHostConnection(const std::string &conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = trimmed(PQerrorMessage(conn_));
        // Released here because the destructor does not run for a constructor that throws.
        PQfinish(conn_);
        conn_ = nullptr;
        throw HostDatabaseError("cannot connect to " + describeServerDatabase(conninfo) + ": " + message);
    }
    // Server notices (IF NOT EXISTS skips and the like) are no news for whoever runs the host.
    PQsetNoticeProcessor(conn_, [](void *, const char *) {}, nullptr);
}

PgHostConnection::~PgHostConnection() { PQfinish(conn_); }

// PQexec accepts several statements separated by semicolons, which the schema scripts need; rows()
// can run only one at a time. Any rows returned are discarded.
void PgHostConnection::execute(const std::string &sql) {
    PGresult *result = PQexec(conn_, sql.c_str());
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string message = trimmed(PQresultErrorMessage(result));
        PQclear(result);
        throw HostDatabaseError(message);
    }
    PQclear(result);
}

std::vector<std::vector<PgHostConnection::Cell>> PgHostConnection::rows(const std::string &sql,
                                                                       const std::vector<Cell> &params) {
    std::vector<const char *> values;
    // The pointers refer to the caller's strings, which live through the call; a null pointer
    // sends SQL NULL.
    for (const auto &p : params) values.push_back(p ? p->c_str() : nullptr);
    // Without given types the server infers each parameter's type from the statement. The final 0
    // asks for results as text.
    PGresult *result = PQexecParams(conn_, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr,
                                    nullptr, 0);
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string message = trimmed(PQresultErrorMessage(result));
        PQclear(result);
        throw HostDatabaseError(message);
    }
    // A statement that returns no rows, such as a plain INSERT, gives an empty vector.
    std::vector<std::vector<Cell>> rows(size_t(PQntuples(result)));
    for (int r = 0; r < PQntuples(result); ++r)
        for (int c = 0; c < PQnfields(result); ++c)
            rows[size_t(r)].push_back(PQgetisnull(result, r, c) ? Cell() : Cell(PQgetvalue(result, r, c)));
    PQclear(result);
    return rows;
}

// The data must be whole rows in COPY's text format. Table and column names go into the statement
// unquoted, so they must be valid SQL as they stand; an empty column list means the table's own
// order.
void PgHostConnection::copyIn(const std::string &table, const std::string &columns, std::string_view data) {
    std::string sql = "COPY " + table;
    if (!columns.empty()) sql += " (" + columns + ")";
    sql += " FROM STDIN";
    PGresult *start = PQexec(conn_, sql.c_str());
    if (PQresultStatus(start) != PGRES_COPY_IN) {
        std::string message = trimmed(PQresultErrorMessage(start));
        PQclear(start);
        throw HostDatabaseError(message);
    }
    PQclear(start);
    bool sent = PQputCopyData(conn_, data.data(), int(data.size())) == 1;
    // A null message completes the COPY, while a text makes the server abandon it and report an
    // error.
    PQputCopyEnd(conn_, sent ? nullptr : "the host could not send its rows");
    std::string failure;
    // Results must be read until null, or the connection will not accept its next command. The
    // first failure is the one kept.
    while (PGresult *result = PQgetResult(conn_)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && failure.empty())
            failure = trimmed(PQresultErrorMessage(result));
        PQclear(result);
    }
    if (!sent && failure.empty()) failure = trimmed(PQerrorMessage(conn_));
    if (!failure.empty()) throw HostDatabaseError("loading " + table + ": " + failure);
}

void createPgHostSchema(PgHostConnection &connection) {
    connection.execute(sql::kPgSchema);
    std::string messages = sql::kMessages;
    const std::string sqliteName = "KORVA__MENSAGEM_ERRO";
    // The loop ends because the replacement has a dot where the searched name has two underscores,
    // so it never matches again.
    for (size_t at; (at = messages.find(sqliteName)) != std::string::npos;)
        messages.replace(at, sqliteName.size(), "KORVA.MENSAGEM_ERRO");
    connection.execute(messages);
    connection.execute(sql::kPgSession);
    connection.execute(sql::kPgRoutines);
}

void createPgDemoDatabase(const std::string &conninfo, const DemoOptions &options) {
    const auto parsed = connectionOptions(conninfo);
    const bool created = ensureDatabase(parsed);
    try {
        PgHostConnection connection(conninfo);
        // The server folds unquoted names to lower case, so schema KORVA is listed as korva.
        auto present = connection.rows("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = 'korva'");
        if (!present.empty())
            throw HostDatabaseError(describeServerDatabase(conninfo) +
                                    " already holds a host database (schema KORVA); choose a new database");
        auto orafce = connection.rows("SELECT 1 FROM pg_catalog.pg_available_extensions WHERE name = 'orafce'");
        if (orafce.empty())
            throw HostDatabaseError("the server has no orafce extension (Debian: postgresql-15-orafce); "
                                    "the host database needs Oracle's DATE and built-ins from it");
        // PostgreSQL can roll back schema changes as well as rows, so a failure before COMMIT
        // leaves an existing database as it was. The COPY loads run on this connection and belong
        // to the same transaction.
        connection.execute("BEGIN");
        try {
            createPgHostSchema(connection);
            std::string problem;
            // Bound as a parameter: the password never stands in a statement's text or the server's log.
            if (auto password = applicationRolePassword(&problem))
                connection.rows("SELECT KORVA.DEFINE_SENHA_PAPEL('KORVA_USER', $1)", {*password});
            PgCopySink sink(connection);
            generateDemoData(sink, options);
            connection.execute("COMMIT");
        } catch (...) {
            // Calls PQexec directly because execute() would throw if the rollback failed, and that
            // error would replace the original one.
            PGresult *rollback = PQexec(connection.handle(), "ROLLBACK");
            PQclear(rollback);
            throw;
        }
    } catch (...) {
        try {
            // Unwinding has already closed the connection, which the drop requires. A database
            // that existed before this call is left in place.
            if (created) dropDatabase(parsed);
        } catch (const std::exception &) {
            // The first error is the one to tell; a database left over says so by its name.
        }
        throw;
    }
}

}  // namespace est03::host
