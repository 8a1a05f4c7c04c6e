#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace est03::db {

class Database;

enum class ParamType { Unknown, Float, Integer, Text, Date, DateTime, Null };

// One named parameter of a query (":NAME" in its text).
class Param {
public:
    explicit Param(const QString &name = {}) : name_(name) {}
    const QString &name() const { return name_; }
    ParamType type() const { return type_; }
    const QVariant &value() const { return value_; }
    bool isNull() const { return type_ == ParamType::Null || type_ == ParamType::Unknown || !value_.isValid(); }
    bool isBound() const { return type_ != ParamType::Unknown; }

    void setFloat(double v);
    void setInteger(qint64 v);
    void setText(const QString &v);  // empty text binds as null, as Oracle stores it
    void setDate(const QDate &v);
    void setDateTime(const QDateTime &v);
    void clear();  // null
    // Takes the type from the variant (int/long long -> Integer, double -> Float, QString -> Text,
    // QDate -> Date, QDateTime -> DateTime, invalid/null -> Null).
    void setValue(const QVariant &v);

private:
    friend class Query;  // carries a value over to the new spelling of its name
    QString name_;
    ParamType type_ = ParamType::Unknown;
    QVariant value_;
};

enum class FieldType { Null, Integer, Float, Text, DateTime, Blob };

// A column of the current row.
class Field {
public:
    const QString &name() const { return name_; }
    FieldType type() const;       // of the current value; Null when the value is null
    bool isNull() const;
    const QVariant &value() const;  // QVariant() for null; QDateTime for dates
    // Numbers convert to and from text in the C locale ("1.5"), whatever the user's locale: text
    // that crosses the query layer reads the same everywhere. Display formats are the report's.
    qint64 asInteger() const;       // null -> 0; floats are truncated; DatabaseError beyond 64 bits
    double asFloat() const;         // null -> 0
    QString asString() const;       // null -> empty; dates as dd/mm/yyyy[ hh:nn:ss]
    QDateTime asDateTime() const;   // null -> invalid
    QByteArray asBlob() const;
    QString displayText() const { return asString(); }

private:
    friend class Query;
    QString name_;
    bool declaredDate_ = false;
    const QVariant *current_ = nullptr;
};

// An SQL statement on a named connection, with named parameters and a cursor over its rows.
class Query {
public:
    explicit Query(const QString &databaseName = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    QString databaseName() const;
    void setDatabaseName(const QString &name);
    Database &database() const;  // throws DatabaseError when no connection has that name

    // SQL text as lines. Every change rebuilds the parameter list from the new text; parameters
    // whose names survive keep their values.
    QStringList sql() const;
    void setSql(const QStringList &lines);
    QString sqlText() const;          // lines joined by '\n'
    void setSqlText(const QString &text);
    void addLine(const QString &line);
    void clearSql();

    int paramCount() const;
    Param &param(int index);
    Param &paramByName(const QString &name);  // without regard to case; DatabaseError if absent
    Param *findParam(const QString &name);
    const std::vector<Param> &params() const;

    // Run just before the statement is prepared and executed by open(), and after open() succeeded.
    std::function<void(Query &)> beforeOpen;
    std::function<void(Query &)> afterOpen;

    // Runs beforeOpen, executes, positions on the first row, runs afterOpen. Unless the query is
    // incremental, every row is read before open() returns and the statement is reset: the
    // connection is the host's, and a statement left stepped would hold a read lock that makes the
    // plant's writers wait, and keep the host's own writes uncommitted until it ends.
    void open();
    void close();
    void execSql();  // a statement without rows (or a block of them)
    bool active() const;

    void first();
    void next();
    bool eof() const;
    bool isEmpty() const;
    int recordCount();  // rows of the open result
    int recordNo() const;  // 0-based position of the current row

    // An incremental query reads its rows only as they are asked for (next, fetchMore, recordCount),
    // so a view of a large result shows its first rows at once; until its last row is read or it
    // closes, its statement stays stepped on the connection. Off by default; takes effect at the
    // next open().
    void setIncremental(bool incremental);
    bool incremental() const;

    // A forward-only query inside a run (Database::beginRun) keeps only its current row: next()
    // reads the next one and lets the one before go, so that a result of any size takes the memory
    // of one batch; value(row, column) knows the current row only. On PostgreSQL the rows come from
    // a server cursor in batches; first() after the first row runs the statement again,
    // recordCount() asks the database for the count of the result once per opening, and until its
    // last row is read or it closes, its cursor stays open (busyStatements lists it). On SQLite,
    // whose host connection may hold no statement stepped while the event loop turns, open() steps
    // the statement to its end and lets it go at once, the rows going to a spool of the query's own
    // (memory up to a MiB, then a temporary file removed at close()): nothing is left on the
    // connection, first() reads the spool again and recordCount() is known from the start. Outside
    // a run the result is read whole at open() as usual. Off by default; takes effect at the next
    // open().
    void setForwardOnly(bool forwardOnly);
    bool forwardOnly() const;

    // Rows already read from the cursor, for a view that reads more only as it scrolls to them.
    int fetchedCount() const;
    bool allFetched() const;  // also true when the query is closed
    // Reads up to `count` more rows without moving the current row; returns how many came.
    int fetchMore(int count);
    // A value of a row already read: QVariant() for null, QDateTime for dates.
    QVariant value(int row, int column) const;

    int fieldCount() const;
    Field &field(int index);
    Field &fieldByName(const QString &name);  // without regard to case; DatabaseError if absent
    Field *findField(const QString &name);
    QStringList fieldNames() const;

    // Drops the prepared statements; the connection calls it before it lets its handle go.
    void unprepare();
    // How many times this query has had SQLite prepare a statement (reuse shows as no change).
    int prepareCount() const;

private:
    friend class Database;
    void run(bool wantRows);
    void runPostgres(Database &database, bool wantRows);
    int countRows();
    bool readsOnServerCursor() const;  // a forward-only result is being fetched from a server cursor
    bool owns(sqlite3_stmt *statement) const;  // one of this query's prepared statements
    void forgetDatabase();  // the connection is going away

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace est03::db
