#pragma once

// A database of its own for a test on the PostgreSQL server named by EST03_TEST_PG (a libpq
// connection string or URI), made when the test starts and dropped when it ends. Without the
// variable there is no server: tests skip.

#include <libpq-fe.h>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace est03::test {

class PgScratchDatabase {
public:
    static QByteArray serverConninfo()
    {
        const char *conninfo = std::getenv("EST03_TEST_PG");
        return conninfo ? QByteArray(conninfo) : QByteArray();
    }

    // Creates the database; with `orafce`, the extension; with `hostSchema`, the schema KORVA.
    PgScratchDatabase(bool orafce = true, bool hostSchema = true) : PgScratchDatabase(std::string())
    {
        if (orafce)
            exec("CREATE EXTENSION orafce");
        if (hostSchema)
            exec("CREATE SCHEMA korva");
    }

    // A copy of the database `templateName` (nobody may be connected to it).
    explicit PgScratchDatabase(const std::string &templateName)
    {
        static std::atomic<int> counter{0};
        admin_ = PQconnectdb(serverConninfo().constData());
        if (PQstatus(admin_) != CONNECTION_OK)
            throw std::runtime_error(std::string("EST03_TEST_PG: ") + PQerrorMessage(admin_));
        name_ = "est03_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        run(admin_, "CREATE DATABASE " + name_ + (templateName.empty() ? "" : " TEMPLATE " + templateName));
        // The server's own parameters, with this database.
        PQconninfoOption *options = PQconninfo(admin_);
        for (PQconninfoOption *option = options; option->keyword; ++option) {
            const std::string keyword = option->keyword;
            if (!option->val || !*option->val || keyword == "dbname")
                continue;
            conninfo_ += keyword + "='" + option->val + "' ";
        }
        PQconninfoFree(options);
        conninfo_ += "dbname=" + name_;
    }

    ~PgScratchDatabase()
    {
        disconnect();
        run(admin_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        PQfinish(admin_);
    }

    PgScratchDatabase(const PgScratchDatabase &) = delete;
    PgScratchDatabase &operator=(const PgScratchDatabase &) = delete;

    const std::string &conninfo() const { return conninfo_; }
    const std::string &name() const { return name_; }

    // A new connection to the database, closed with it; `parameters` adds to or overrides the
    // connection string's (e.g. options='-c name=value').
    PGconn *connect(const std::string &parameters = {})
    {
        PGconn *connection = PQconnectdb((conninfo_ + " " + parameters).c_str());
        if (PQstatus(connection) != CONNECTION_OK)
            throw std::runtime_error(std::string("connect: ") + PQerrorMessage(connection));
        open_.push_back(connection);
        return connection;
    }

    // Closes every connection made to the database (so that it can be copied).
    void disconnect()
    {
        for (PGconn *connection : open_)
            PQfinish(connection);
        open_.clear();
        own_ = nullptr;
    }

    // Runs SQL on a connection of the test's own (made on first use).
    void exec(const std::string &sql)
    {
        if (!own_)
            own_ = connect();
        run(own_, sql);
    }

    // The first value of a query on `connection`, as text.
    static std::string value(PGconn *connection, const std::string &sql)
    {
        PGresult *result = PQexec(connection, sql.c_str());
        std::string text;
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
            text = PQgetvalue(result, 0, 0);
        else if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            const std::string message = PQresultErrorMessage(result);
            PQclear(result);
            throw std::runtime_error(sql + ": " + message);
        }
        PQclear(result);
        return text;
    }

    static void run(PGconn *connection, const std::string &sql)
    {
        PGresult *result = PQexec(connection, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(sql + ": " + message);
    }

private:
    PGconn *admin_ = nullptr;
    PGconn *own_ = nullptr;
    std::vector<PGconn *> open_;
    std::string name_;
    std::string conninfo_;
};

}  // namespace est03::test

// Skips the test when no server is given.
#define EST03_REQUIRE_PG()                                                                        \
    do {                                                                                          \
        if (est03::test::PgScratchDatabase::serverConninfo().isEmpty())                           \
            GTEST_SKIP() << "no PostgreSQL server: set EST03_TEST_PG to a libpq connection string"; \
    } while (0)
