#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/date_time.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/pg_dialect.h"
#include "platform/db/pg_session.h"
#include "platform/db/result_types.h"
#include "platform/db/row_spool.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sql_params.h"

#include <QLocale>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <limits>
#include <optional>
#include <utility>

namespace est03::db {

namespace {

const QVariant &nullValue()
{
    static const QVariant value;
    return value;
}

// Subtype a date-returning built-in puts on its result, so that computed dates come back typed.
constexpr unsigned int dateSubtype = 'D';

// Statements kept per query: a template whose optional clauses change between openings has a few
// distinct texts, and each keeps its prepared statements.
constexpr std::size_t maxCachedTexts = 8;

// Above this many cached cells a closed query gives its row memory back.
constexpr std::size_t keptCellCapacity = 1 << 16;

// The rows read so far, in blocks that never move once allocated: a result of a hundred thousand
// rows is not copied again each time one contiguous buffer would have to grow. Blocks start small,
// so that the many queries with a handful of rows stay small, and grow to a fixed size.
class CellStore {
public:
    void clear(std::size_t keptCapacity)
    {
        std::size_t capacity = 0;
        for (const Block &block : blocks_)
            capacity += block.cells.capacity();
        if (capacity > keptCapacity) {
            blocks_.clear();
        } else {
            for (Block &block : blocks_)
                block.cells.clear();
        }
        size_ = 0;
        columns_ = 0;
        last_ = lastStart_ = 0;
    }

    void startRows(int columns)
    {
        clear(keptCellCapacity);
        columns_ = std::size_t(columns);
    }

    // Room for one more row; returns where its cells go.
    std::vector<QVariant> &rowBlock()
    {
        const std::size_t row = size_ / std::max<std::size_t>(columns_, 1);
        // Rows are appended in order: the block of the row before, or the one after it.
        std::size_t block = 0;
        std::size_t start = 0;
        if (last_ < blocks_.size() && row >= lastStart_) {
            block = last_;
            start = lastStart_;
        }
        while (block < blocks_.size() && start + blocks_[block].rows <= row) {
            start += blocks_[block].rows;
            ++block;
        }
        if (block == blocks_.size()) {
            const std::size_t rows = std::min<std::size_t>(std::size_t(16) << std::min<std::size_t>(block, 8), 4096);
            blocks_.push_back(Block{rows, {}});
        }
        Block &target = blocks_[block];
        if (target.cells.capacity() < target.rows * columns_)
            target.cells.reserve(target.rows * columns_);
        size_ += columns_;
        last_ = block;
        lastStart_ = start;
        return target.cells;
    }

    QVariant *cell(std::size_t row, std::size_t column)
    {
        std::size_t block = 0, start = 0;
        if (last_ < blocks_.size() && row >= lastStart_ && row < lastStart_ + blocks_[last_].rows) {
            block = last_;
            start = lastStart_;
        } else {
            if (last_ < blocks_.size() && row >= lastStart_) {
                block = last_;
                start = lastStart_;
            }
            while (start + blocks_[block].rows <= row) {
                start += blocks_[block].rows;
                ++block;
            }
            last_ = block;
            lastStart_ = start;
        }
        return &blocks_[block].cells[(row - start) * columns_ + column];
    }

private:
    struct Block {
        std::size_t rows;
        std::vector<QVariant> cells;  // reserved for `rows` rows up front, so never reallocated
    };
    std::vector<Block> blocks_;
    std::size_t size_ = 0;      // cells in use
    std::size_t columns_ = 0;
    std::size_t last_ = 0, lastStart_ = 0;  // the block found last, as rows are mostly read in order
};

bool isDateDeclType(const char *declType)
{
    if (!declType)
        return false;
    const QByteArray type = QByteArray(declType).trimmed().toUpper();
    return type == "DATE" || type == "DATETIME" || type.startsWith("TIMESTAMP");
}

// The length in UTF-8 bytes of a statement text up to the end of its last statement: past it only
// blanks, comments and semicolons follow.
qsizetype statementsEnd(const QString &sql)
{
    SqlLexer lexer(sql);
    SqlToken token;
    qsizetype end = 0;
    while (lexer.nextSignificant(token))
        if (!(token.kind == SqlTokenKind::Punct && lexer.text(token) == u";"))
            end = token.end();
    return QStringView(sql).left(end).toUtf8().size();
}

// SQLite's message, in the names the module's SQL uses: "wrong number of arguments to function
// ORA_SUBSTR()" speaks of SUBSTR.
QString errorMessage(sqlite3 *handle) { return oracleNamesInMessage(QString::fromUtf8(sqlite3_errmsg(handle))); }

[[noreturn]] void throwSqliteError(sqlite3 *handle)
{
    throw DatabaseError(errorMessage(handle), sqlite3_extended_errcode(handle));
}

// Numbers cross the query layer in the C locale, as the database writes them (TO_CHAR's "1.5" and a
// column's 1.5 read alike whatever the user's locale); only display formats use the user's.
QString formatFloat(double value) { return QString::number(value, 'g', 15); }

QString formatDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    if (value.time().msecsSinceStartOfDay() == 0)
        return value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

bool parseNumber(const QString &text, double &out)
{
    // "1.234" is one and a bit, never a thousand and something, whatever the user's locale.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    out = c.toDouble(text.trimmed(), &ok);
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field

FieldType Field::type() const
{
    switch (current_->metaType().id()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QString:
        return FieldType::Text;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Null;
    }
}

bool Field::isNull() const { return !current_->isValid(); }

const QVariant &Field::value() const { return *current_; }

qint64 Field::asInteger() const
{
    switch (type()) {
    case FieldType::Null:
        return 0;
    case FieldType::Integer:
        return current_->toLongLong();
    case FieldType::Text:
    case FieldType::Blob: {
        bool whole = false;
        const qint64 v = asString().trimmed().toLongLong(&whole);
        if (whole)
            return v;  // exactly, beyond the 53 bits a double holds
        [[fallthrough]];
    }
    case FieldType::Float:
    case FieldType::DateTime: {
        const double v = asFloat();
        if (!(std::fabs(v) < 9.2e18))
            throw DatabaseError(QStringLiteral("Field '%1': %2 is not a valid integer value").arg(name_, asString()));
        return qint64(v);  // truncates toward zero
    }
    }
    return 0;
}

double Field::asFloat() const
{
    switch (type()) {
    case FieldType::Null:
        return 0.0;
    case FieldType::Integer:
        return double(current_->toLongLong());
    case FieldType::Float:
        return current_->toDouble();
    case FieldType::DateTime:
        return toDays(current_->toDateTime());
    case FieldType::Text:
    case FieldType::Blob: {
        double v = 0.0;
        const QString text = asString();
        if (!parseNumber(text, v))
            throw DatabaseError(QStringLiteral("Field '%1': '%2' is not a valid number").arg(name_, text));
        return v;
    }
    }
    return 0.0;
}

QString Field::asString() const
{
    switch (type()) {
    case FieldType::Null:
        return {};
    case FieldType::Integer:
        return QString::number(current_->toLongLong());
    case FieldType::Float:
        return formatFloat(current_->toDouble());
    case FieldType::DateTime:
        return formatDateTime(current_->toDateTime());
    case FieldType::Text:
        return current_->toString();
    case FieldType::Blob:
        return QString::fromUtf8(current_->toByteArray());
    }
    return {};
}

QDateTime Field::asDateTime() const
{
    switch (type()) {
    case FieldType::Null:
        return {};
    case FieldType::DateTime:
        return current_->toDateTime();
    case FieldType::Integer:
    case FieldType::Float:
        return fromDays(asFloat());
    case FieldType::Text:
    case FieldType::Blob: {
        const QString text = asString().trimmed();
        const QDateTime parsed = parseWallClock(text);
        if (parsed.isValid())
            return parsed;
        throw DatabaseError(QStringLiteral("Field '%1': '%2' is not a valid date").arg(name_, text));
    }
    }
    return {};
}

QByteArray Field::asBlob() const
{
    if (type() == FieldType::Blob)
        return current_->toByteArray();
    return asString().toUtf8();
}

// ---------------------------------------------------------------------------------------------
// Query

namespace {

// The prepared form of one final statement text. A text may hold several statements; they are
// prepared one by one as they are first run, so that a statement may use what an earlier one
// created.
struct Prepared {
    QString key;     // the text after parameter substitution, before the dialect rewrite
    QByteArray sql;  // the text SQLite runs
    std::vector<sqlite3_stmt *> statements;
    qsizetype tail = 0;  // where the first statement not yet prepared starts in `sql`
    qsizetype end = 0;   // where the last statement ends in `sql`
    bool complete = false;

    // Result columns the text shows to be dates, for the parameter types they were worked out with.
    bool datesKnown = false;
    std::vector<bool> dateParams;
    std::vector<bool> dateColumns;

    ~Prepared()
    {
        for (sqlite3_stmt *statement : statements)
            sqlite3_finalize(statement);
    }
};

}  // namespace

struct Query::Impl {
    QString databaseName;
    Database *database = nullptr;  // the connection this query is registered with
    QStringList lines;
    QString text;
    ParsedSql parsed;
    std::vector<Param> params;

    std::vector<std::unique_ptr<Prepared>> cache;  // least recently used first
    int prepareCount = 0;

    sqlite3_stmt *cursor = nullptr;  // the statement whose rows are being read
    sqlite3 *cursorHandle = nullptr;

    // On PostgreSQL: the statements of each final text, per kind of its parameters, and the result
    // being read.
    struct PgPrepared {
        QString key;
        std::vector<PgStatement> statements;
    };
    std::vector<PgPrepared> pgCache;  // least recently used first
    PgResult pgResult;
    PgSession *pgSession = nullptr;
    int pgRow = 0;  // the next row of pgResult to read
    QByteArray pgCursor;  // the server cursor a forward-only result is fetched from, in batches
    bool pgBatchFull = false;

    // Forward-only reading: only the current row is kept; rows before `base` are gone.
    bool forwardOnly = false;
    bool streaming = false;
    // On SQLite a forward-only result of a run is stepped to its end at open() and its rows go to
    // a spool, encoded, from which they are read one by one: the statement is let go at once, as
    // the host's connection requires, and the rows take no memory while they wait.
    RowSpool spool;
    bool spooled = false;
    int spooledRows = 0;
    std::vector<std::string> spoolLast;  // each column's encoded value in the row before
    std::string spoolCell;
    int base = 0;
    std::optional<int> countedRows;
    enum class PgColumn { Integer, Float, Numeric, Date, Bool, Bytea, Text };
    std::vector<PgColumn> pgColumns;
    bool active = false;
    bool incremental = false;
    bool exhausted = true;  // every row of the cursor has been read
    bool eof = true;
    int row = 0;
    int rowCount = 0;
    int columnCount = 0;
    std::vector<Field> fields;
    std::vector<bool> dateColumns;
    CellStore cells;  // rowCount * columnCount values, row after row

    // The result is open and on its first row (or at its end when it has none).
    void openAtFirstRow()
    {
        active = true;
        row = 0;
        eof = rowCount == 0;
        pointFields();
    }

    void pointFields()
    {
        const bool onRow = active && rowCount > 0 && row >= base;
        for (int i = 0; i < columnCount; ++i)
            fields[std::size_t(i)].current_ =
                onRow ? cells.cell(std::size_t(row - base), std::size_t(i)) : &nullValue();
    }

    // Room for the next row read; a forward-only result first lets the row before it go.
    std::vector<QVariant> &nextRowBlock()
    {
        if (streaming && rowCount > base) {
            cells.startRows(columnCount);
            base = rowCount;
        }
        return cells.rowBlock();
    }

    void setText(const QString &newText)
    {
        if (newText == text)
            return;
        text = newText;
        parsed = parseSqlParams(text);
        std::vector<Param> rebuilt;
        rebuilt.reserve(std::size_t(parsed.names.size()));
        for (const QString &name : parsed.names) {
            Param param(name);
            for (const Param &old : params) {
                if (old.name().compare(name, Qt::CaseInsensitive) == 0) {
                    param.type_ = old.type_;
                    param.value_ = old.value_;
                    break;
                }
            }
            rebuilt.push_back(std::move(param));
        }
        params = std::move(rebuilt);
    }

    // Reads one more row of the cursor; false when there is none.
    bool fetchRow()
    {
        if (exhausted)
            return false;
        if (spooled)
            return fetchSpooledRow();
        if (pgResult)
            return fetchPgRow();
        const int rc = sqlite3_step(cursor);
        if (rc == SQLITE_DONE) {
            exhausted = true;
            sqlite3_reset(cursor);  // gives the read lock back at once
            return false;
        }
        if (rc != SQLITE_ROW) {
            exhausted = true;
            const QString message = errorMessage(cursorHandle);
            const int code = sqlite3_extended_errcode(cursorHandle);
            sqlite3_reset(cursor);
            throw DatabaseError(message, code);
        }
        std::vector<QVariant> &block = nextRowBlock();
        for (int i = 0; i < columnCount; ++i)
            block.push_back(readColumn(i));
        ++rowCount;
        return true;
    }

    bool fetchPgRow()
    {
        if (pgRow >= PQntuples(pgResult.get()) && !pgCursor.isEmpty() && pgBatchFull)
            fetchPgBatch();
        if (pgRow >= PQntuples(pgResult.get())) {
            exhausted = true;
            pgResult.reset();  // the rows are read: their memory goes now
            closePgCursor();
            return false;
        }
        std::vector<QVariant> &block = nextRowBlock();
        for (int i = 0; i < columnCount; ++i)
            block.push_back(readPgColumn(pgRow, i));
        ++pgRow;
        ++rowCount;
        return true;
    }

    static constexpr int kPgBatchRows = 1000;

    // How a value is spooled: a tag byte, then its bytes. `Same` stands for the value of the row
    // before in that column, which summary rows repeat column after column.
    enum class SpoolTag : char { Null, Integer, Float, Date, Text, Blob, Same };

    // Steps the statement to its last row, every row into the spool, and lets the statement go.
    void spoolResult()
    {
        spool.clear();
        spoolLast.assign(std::size_t(columnCount), std::string());
        int rows = 0;
        for (;;) {
            const int rc = sqlite3_step(cursor);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                const QString message = errorMessage(cursorHandle);
                const int code = sqlite3_extended_errcode(cursorHandle);
                sqlite3_reset(cursor);
                spool.clear();
                throw DatabaseError(message, code);
            }
            try {
                for (int i = 0; i < columnCount; ++i)
                    spoolColumn(i, rows == 0);
            } catch (...) {
                sqlite3_reset(cursor);
                spool.clear();
                throw;
            }
            ++rows;
        }
        sqlite3_reset(cursor);  // gives the read lock back before the first row is even looked at
        cursor = nullptr;
        spoolLast.clear();
        spool.finishWriting();
        spooled = true;
        spooledRows = rows;
        countedRows = rows;
    }

    void spoolColumn(int i, bool firstRow)
    {
        sqlite3_value *cell = sqlite3_column_value(cursor, i);
        std::string &encoded = spoolCell;
        encoded.clear();
        const auto append = [&encoded](const auto &value) {
            encoded.append(reinterpret_cast<const char *>(&value), sizeof value);
        };
        switch (sqlite3_value_type(cell)) {
        case SQLITE_INTEGER:
            if (isDate(i, cell)) {
                encoded.push_back(char(SpoolTag::Date));
                append(double(sqlite3_value_int64(cell)));
            } else {
                encoded.push_back(char(SpoolTag::Integer));
                append(sqlite3_int64(sqlite3_value_int64(cell)));
            }
            break;
        case SQLITE_FLOAT:
            encoded.push_back(char(isDate(i, cell) ? SpoolTag::Date : SpoolTag::Float));
            append(sqlite3_value_double(cell));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_value_type(cell) == SQLITE_TEXT;
            const void *data = text ? static_cast<const void *>(sqlite3_value_text(cell)) : sqlite3_value_blob(cell);
            const quint32 bytes = quint32(sqlite3_value_bytes(cell));
            if (text && bytes == 0) {
                encoded.push_back(char(SpoolTag::Null));  // no empty text in this database: it is null
                break;
            }
            encoded.push_back(char(text ? SpoolTag::Text : SpoolTag::Blob));
            append(bytes);
            encoded.append(static_cast<const char *>(data), bytes);
            break;
        }
        default:
            encoded.push_back(char(SpoolTag::Null));
            break;
        }
        std::string &last = spoolLast[std::size_t(i)];
        if (!firstRow && last == encoded) {
            const char same = char(SpoolTag::Same);
            spool.put(&same, 1);
            return;
        }
        spool.put(encoded.data(), encoded.size());
        last.swap(encoded);
    }

    bool fetchSpooledRow()
    {
        if (rowCount >= spooledRows) {
            exhausted = true;
            return false;
        }
        std::vector<QVariant> &block = nextRowBlock();
        for (int i = 0; i < columnCount; ++i)
            block.push_back(readSpooledColumn(i));
        ++rowCount;
        return true;
    }

    QVariant readSpooledColumn(int i)
    {
        QVariant &memo = memos[std::size_t(i)].value;
        switch (SpoolTag(*spool.take(1))) {
        case SpoolTag::Same:
            return memo;
        case SpoolTag::Null:
            memo = QVariant();
            break;
        case SpoolTag::Integer:
            memo = qint64(spool.takeValue<sqlite3_int64>());
            break;
        case SpoolTag::Float:
            memo = spool.takeValue<double>();
            break;
        case SpoolTag::Date:
            memo = fromDays(spool.takeValue<double>());
            break;
        case SpoolTag::Text: {
            const quint32 bytes = spool.takeValue<quint32>();
            memo = QString::fromUtf8(spool.take(bytes), qsizetype(bytes));
            break;
        }
        case SpoolTag::Blob: {
            const quint32 bytes = spool.takeValue<quint32>();
            memo = QByteArray(spool.take(bytes), qsizetype(bytes));
            break;
        }
        }
        return memo;
    }

    // Back to the first spooled row, without running the statement again.
    void rewindSpool()
    {
        spool.rewind();
        memos.assign(std::size_t(columnCount), ColumnMemo());
        exhausted = false;
        rowCount = 0;
        base = 0;
        cells.startRows(columnCount);
    }

    void fetchPgBatch()
    {
        pgResult.reset();
        pgResult = pgSession->exec(QStringLiteral("FETCH %1 FROM %2").arg(kPgBatchRows).arg(QString::fromLatin1(pgCursor)));
        pgRow = 0;
        pgBatchFull = PQntuples(pgResult.get()) == kPgBatchRows;
    }

    void closePgCursor() noexcept
    {
        if (pgCursor.isEmpty())
            return;
        const QByteArray name = std::exchange(pgCursor, QByteArray());
        // A cursor lives only in its transaction: once that is over there is nothing to close.
        if (pgSession && pgSession->connection() && PQtransactionStatus(pgSession->connection()) == PQTRANS_INTRANS) {
            try {
                pgSession->exec(QStringLiteral("CLOSE ") + QString::fromLatin1(name));
            } catch (...) {
            }
        }
    }

    QVariant readPgColumn(int row, int i)
    {
        PGresult *result = pgResult.get();
        if (PQgetisnull(result, row, i))
            return {};
        const char *text = PQgetvalue(result, row, i);
        const int bytes = PQgetlength(result, row, i);
        ColumnMemo &memo = memos[std::size_t(i)];
        if (memo.type == SQLITE_TEXT && memo.text.size() == std::size_t(bytes)
            && std::memcmp(memo.text.data(), text, std::size_t(bytes)) == 0)
            return memo.value;
        QVariant value;
        switch (pgColumns[std::size_t(i)]) {
        case PgColumn::Integer:
            value = QByteArray::fromRawData(text, bytes).toLongLong();
            break;
        case PgColumn::Bool:
            value = qint64(text[0] == 't' ? 1 : 0);
            break;
        case PgColumn::Float:
            value = QByteArray::fromRawData(text, bytes).toDouble();
            break;
        case PgColumn::Numeric: {
            // A whole number stays whole; a decimal becomes the double nearest to it, which prints
            // back as the same digits (up to 15 of them): the server's sum 53.795 is 53.795 on the page.
            const QByteArray number = QByteArray::fromRawData(text, bytes);
            bool whole = false;
            const qint64 integer = number.contains('.') ? 0 : number.toLongLong(&whole);
            value = whole ? QVariant(integer) : QVariant(number.toDouble());
            break;
        }
        case PgColumn::Date:
            value = parsePgDateTime(QByteArray::fromRawData(text, bytes));
            break;
        case PgColumn::Bytea: {
            size_t length = 0;
            unsigned char *data = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
            value = QByteArray(reinterpret_cast<const char *>(data), qsizetype(length));
            PQfreemem(data);
            return value;
        }
        case PgColumn::Text:
            if (bytes == 0)
                return {};  // Oracle's empty text is null
            value = QString::fromUtf8(text, bytes);
            break;
        }
        memo.type = SQLITE_TEXT;
        memo.text.assign(text, std::size_t(bytes));
        memo.value = value;
        return value;
    }

    // ISO output ("2026-12-01 10:00:00[.fraction][+zone]") as a zone-free date-time; the zone of a
    // timestamptz is the session's, which is the wall clock the module works in.
    static QVariant parsePgDateTime(const QByteArray &text)
    {
        if (text.size() < 10 || text.endsWith(" BC"))
            return {};
        const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
        QTime time(0, 0);
        if (text.size() >= 19) {
            time = QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt(), text.mid(17, 2).toInt());
            if (text.size() > 20 && text[19] == '.') {
                int end = 20;
                while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                    ++end;
                const int msecs = int(std::lround(QByteArray("0.") .append(text.mid(20, end - 20)).toDouble() * 1000));
                time = time.addMSecs(std::min(msecs, 999));
            }
        }
        if (!date.isValid() || !time.isValid())
            return {};
        return QVariant(wallClock(date, time));
    }

    // The last value read from each column. Summary rows come sorted by their groups and repeat their
    // descriptions, dates and the constant columns row after row; a value equal to the one above is
    // shared instead of being decoded and allocated again.
    struct ColumnMemo {
        int type = SQLITE_NULL;
        bool date = false;
        sqlite3_int64 integer = 0;
        double real = 0;
        std::string text;
        QVariant value;
    };
    std::vector<ColumnMemo> memos;

    // Reads a cell through its value object: one call into the statement per cell instead of one per
    // property, each of which would take the connection's lock. The value is read here, on the thread
    // that steps the statement, before the next step.
    QVariant readColumn(int i)
    {
        ColumnMemo &memo = memos[std::size_t(i)];
        sqlite3_value *cell = sqlite3_column_value(cursor, i);
        const int type = sqlite3_value_type(cell);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(cell);
            const bool date = isDate(i, cell);
            if (memo.type == SQLITE_INTEGER && memo.integer == v && memo.date == date)
                return memo.value;
            memo.type = SQLITE_INTEGER;
            memo.integer = v;
            memo.date = date;
            memo.value = date ? QVariant(fromDays(double(v))) : QVariant(qint64(v));
            return memo.value;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(cell);
            const bool date = isDate(i, cell);
            if (memo.type == SQLITE_FLOAT && std::memcmp(&memo.real, &v, sizeof v) == 0 && memo.date == date)
                return memo.value;
            memo.type = SQLITE_FLOAT;
            memo.real = v;
            memo.date = date;
            memo.value = date ? QVariant(fromDays(v)) : QVariant(v);
            return memo.value;
        }
        case SQLITE_TEXT: {
            const char *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
            const int bytes = sqlite3_value_bytes(cell);
            if (bytes == 0)
                return {};  // no empty text in this database: it is null
            if (memo.type == SQLITE_TEXT && memo.text.size() == std::size_t(bytes)
                && std::memcmp(memo.text.data(), text, std::size_t(bytes)) == 0)
                return memo.value;
            memo.type = SQLITE_TEXT;
            memo.text.assign(text, std::size_t(bytes));
            memo.value = QString::fromUtf8(text, bytes);
            return memo.value;
        }
        case SQLITE_BLOB: {
            const void *data = sqlite3_value_blob(cell);
            return QByteArray(static_cast<const char *>(data), sqlite3_value_bytes(cell));
        }
        default:
            return {};
        }
    }

    bool isDate(int i, sqlite3_value *cell) const
    {
        return dateColumns[std::size_t(i)] || sqlite3_value_subtype(cell) == dateSubtype;
    }

    // Dates computed in the select list have no declared type; the text tells which they are.
    const std::vector<bool> &computedDates(Prepared &prepared, sqlite3 *handle)
    {
        std::vector<bool> dateParams(params.size());
        for (std::size_t i = 0; i < params.size(); ++i)
            dateParams[i] = params[i].type() == ParamType::Date || params[i].type() == ParamType::DateTime;
        if (prepared.datesKnown && prepared.dateParams == dateParams)
            return prepared.dateColumns;
        ResultTypeContext context;
        context.paramIsDate = [&](int n) { return n >= 1 && n <= int(dateParams.size()) && dateParams[std::size_t(n - 1)]; };
        context.tableColumns = [handle](const QString &table) {
            std::vector<TableColumn> columns;
            QByteArray sql;
            try {
                sql = rewriteOracleSql(QStringLiteral("SELECT * FROM ") + table).toUtf8();
            } catch (const DatabaseError &) {
                return columns;  // a name the dialect cannot place: its columns stay unknown
            }
            sqlite3_stmt *probe = nullptr;
            if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &probe, nullptr) == SQLITE_OK && probe) {
                for (int i = 0; i < sqlite3_column_count(probe); ++i)
                    columns.emplace_back(QString::fromUtf8(sqlite3_column_name(probe, i)),
                                         isDateDeclType(sqlite3_column_decltype(probe, i)));
            }
            sqlite3_finalize(probe);
            return columns;
        };
        prepared.dateColumns = dateResultColumns(prepared.key, context);
        prepared.dateParams = std::move(dateParams);
        prepared.datesKnown = true;
        return prepared.dateColumns;
    }

    // A select-list item that is a bare parameter has no name of its own (SQLite calls it "?3"): it
    // takes the parameter's, which is what a reader of the rows, a spreadsheet's header, expects.
    QString columnName(int i) const
    {
        const QString name = QString::fromUtf8(sqlite3_column_name(cursor, i));
        if (name.size() < 2 || name.front() != u'?')
            return name;
        bool number = false;
        const int index = name.mid(1).toInt(&number);
        if (!number || index < 1 || index > int(params.size()))
            return name;
        return params[std::size_t(index - 1)].name();
    }

    void setUpColumns(Prepared &prepared, sqlite3 *handle)
    {
        const int count = sqlite3_column_count(cursor);
        bool same = count == int(fields.size());
        for (int i = 0; same && i < count; ++i)
            same = fields[std::size_t(i)].name_ == columnName(i);
        if (!same) {
            // Kept when the columns are the same, so references to fields survive a reopen.
            fields.assign(std::size_t(count), Field());
            for (int i = 0; i < count; ++i)
                fields[std::size_t(i)].name_ = columnName(i);
        }
        dateColumns.assign(std::size_t(count), false);
        memos.assign(std::size_t(count), ColumnMemo());
        const std::vector<bool> *computed = nullptr;
        for (int i = 0; i < count; ++i) {
            const char *declType = sqlite3_column_decltype(cursor, i);
            bool date = isDateDeclType(declType);
            if (!declType) {
                if (!computed)
                    computed = &computedDates(prepared, handle);
                date = computed->size() == std::size_t(count) && (*computed)[std::size_t(i)];
            }
            dateColumns[std::size_t(i)] = date;
            fields[std::size_t(i)].declaredDate_ = date;
        }
        columnCount = count;
    }
};

Query::Query(const QString &databaseName) : d(std::make_unique<Impl>())
{
    d->databaseName = databaseName;
}

Query::~Query()
{
    unprepare();
    if (d->database)
        d->database->unregisterQuery(this);
}

QString Query::databaseName() const { return d->databaseName; }

void Query::setDatabaseName(const QString &name)
{
    if (name == d->databaseName)
        return;
    unprepare();
    if (d->database) {
        d->database->unregisterQuery(this);
        d->database = nullptr;
    }
    d->databaseName = name;
}

Database &Query::database() const
{
    Database *database = Database::find(d->databaseName);
    if (!database)
        throw DatabaseError(QStringLiteral("Unknown database: '%1'").arg(d->databaseName));
    return *database;
}

QStringList Query::sql() const { return d->lines; }

void Query::setSql(const QStringList &lines)
{
    close();
    d->lines = lines;
    d->setText(lines.join(QLatin1Char('\n')));
}

QString Query::sqlText() const { return d->text; }

void Query::setSqlText(const QString &text)
{
    close();
    d->lines = text.split(QLatin1Char('\n'));
    d->setText(text);
}

void Query::addLine(const QString &line)
{
    close();
    d->lines.append(line);
    d->setText(d->lines.join(QLatin1Char('\n')));
}

void Query::clearSql()
{
    close();
    d->lines.clear();
    d->setText(QString());
}

int Query::paramCount() const { return int(d->params.size()); }

Param &Query::param(int index)
{
    if (index < 0 || index >= paramCount())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range (%2 parameters)").arg(index).arg(paramCount()));
    return d->params[std::size_t(index)];
}

Param *Query::findParam(const QString &name)
{
    for (Param &param : d->params)
        if (param.name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

Param &Query::paramByName(const QString &name)
{
    if (Param *param = findParam(name))
        return *param;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const std::vector<Param> &Query::params() const { return d->params; }

namespace {

void bindParam(sqlite3 *handle, sqlite3_stmt *statement, int index, const Param &param)
{
    int rc = SQLITE_OK;
    if (param.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (param.type()) {
        case ParamType::Float:
            rc = sqlite3_bind_double(statement, index, param.value().toDouble());
            break;
        case ParamType::Integer:
            rc = sqlite3_bind_int64(statement, index, param.value().toLongLong());
            break;
        case ParamType::Text: {
            const QByteArray utf8 = param.value().toString().toUtf8();
            rc = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case ParamType::Date:
            rc = sqlite3_bind_double(statement, index, toDays(param.value().toDate()));
            break;
        case ParamType::DateTime:
            rc = sqlite3_bind_double(statement, index, toDays(param.value().toDateTime()));
            break;
        case ParamType::Null:
        case ParamType::Unknown:
            rc = sqlite3_bind_null(statement, index);
            break;
        }
    }
    if (rc != SQLITE_OK)
        throwSqliteError(handle);
}

}  // namespace

void Query::open()
{
    if (d->active)
        return;
    d->countedRows.reset();
    if (beforeOpen)
        beforeOpen(*this);
    run(true);
    if (afterOpen)
        afterOpen(*this);
}

void Query::execSql()
{
    close();
    run(false);
}

void Query::run(bool wantRows)
{
    Database &db = database();
    if (d->database != &db) {
        unprepare();
        if (d->database)
            d->database->unregisterQuery(this);
        db.registerQuery(this);
        d->database = &db;
    }
    if (!db.connected())
        db.open();

    for (const Param &param : d->params)
        if (!param.isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(param.name()));

    if (db.backend() == Database::Backend::PostgreSQL) {
        runPostgres(db, wantRows);
        return;
    }
    sqlite3 *handle = db.handle();

    // The statements of this text, prepared earlier or now.
    Prepared *prepared = nullptr;
    for (auto it = d->cache.begin(); it != d->cache.end(); ++it) {
        if ((*it)->key == d->parsed.executable) {
            std::rotate(it, it + 1, d->cache.end());
            prepared = d->cache.back().get();
            break;
        }
    }
    if (!prepared) {
        if (d->cache.size() >= maxCachedTexts)
            d->cache.erase(d->cache.begin());
        auto entry = std::make_unique<Prepared>();
        entry->key = d->parsed.executable;
        const QString rewritten = rewriteOracleSql(d->parsed.executable);
        entry->sql = rewritten.toUtf8();
        entry->end = statementsEnd(rewritten);
        d->cache.push_back(std::move(entry));
        prepared = d->cache.back().get();
    }

    auto statementAt = [&](std::size_t index) -> sqlite3_stmt * {
        while (index >= prepared->statements.size()) {
            if (prepared->complete)
                return nullptr;
            const char *begin = prepared->sql.constData();
            const char *end = begin + prepared->sql.size();
            const char *start = begin + prepared->tail;
            const char *rest = nullptr;
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(handle, start, int(end - start), &statement, &rest) != SQLITE_OK)
                throwSqliteError(handle);
            prepared->tail = rest - begin;
            if (!statement) {
                prepared->complete = true;
                return nullptr;
            }
            ++d->prepareCount;
            prepared->statements.push_back(statement);
            prepared->complete = prepared->tail >= prepared->end;
        }
        return prepared->statements[index];
    };

    auto bindAll = [&](sqlite3_stmt *statement) {
        const int count = sqlite3_bind_parameter_count(statement);
        for (int i = 1; i <= count; ++i) {
            const char *name = sqlite3_bind_parameter_name(statement, i);
            if (!name)
                continue;  // an index no mark of this statement uses
            if (name[0] != '?' || i > paramCount())
                throw DatabaseError(QStringLiteral("Unexpected parameter mark '%1' in the statement")
                                        .arg(QString::fromUtf8(name)));
            bindParam(handle, statement, i, d->params[std::size_t(i - 1)]);
        }
    };

    for (std::size_t index = 0;; ++index) {
        sqlite3_stmt *statement = statementAt(index);
        if (!statement) {
            if (index == 0)
                throw DatabaseError(QStringLiteral("No SQL statement to run"));
            break;
        }
        const bool last = index + 1 == prepared->statements.size() && prepared->complete;
        sqlite3_reset(statement);
        bindAll(statement);
        if (last && wantRows) {
            d->cursor = statement;
            d->cursorHandle = handle;
            d->exhausted = false;
            d->rowCount = 0;
            d->base = 0;
            // The host's SQLite connection may not keep a statement stepped while the event loop
            // turns (its read would hold the plant's writers): the result is read to its end here,
            // a forward-only one of a run into the spool, any other into memory.
            d->setUpColumns(*prepared, handle);
            d->streaming = d->forwardOnly && !d->incremental && db.running();
            d->cells.startRows(d->columnCount);
            try {
                if (d->streaming) {
                    d->spoolResult();
                    d->fetchRow();
                } else if (d->fetchRow() && !d->incremental) {
                    while (d->fetchRow()) {
                    }
                }
            } catch (...) {
                d->streaming = false;
                d->cursor = nullptr;
                d->columnCount = 0;
                throw;
            }
            d->openAtFirstRow();
            return;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const QString message = errorMessage(handle);
            const int code = sqlite3_extended_errcode(handle);
            sqlite3_reset(statement);
            throw DatabaseError(message, code);
        }
        sqlite3_reset(statement);
    }
}

namespace {

PgValue pgValue(const Param &param, const PgSession &session)
{
    PgValue value;
    if (param.isNull())
        return value;
    value.null = false;
    switch (param.type()) {
    case ParamType::Float:
        value.type = 1700;  // numeric: the server's decimal, as Oracle's NUMBER
        value.text = QByteArray::number(param.value().toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case ParamType::Integer:
        value.type = 20;  // bigint
        value.text = QByteArray::number(param.value().toLongLong());
        break;
    case ParamType::Text:
        value.text = param.value().toString().toUtf8();
        break;
    case ParamType::Date:
        value.type = session.dateType();
        value.text = param.value().toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        break;
    case ParamType::DateTime:
        value.type = session.dateType();
        value.text = param.value().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    case ParamType::Null:
    case ParamType::Unknown:
        value.null = true;
        break;
    }
    return value;
}

PgParamKind pgKind(const Param &param)
{
    switch (param.type()) {
    case ParamType::Float:
    case ParamType::Integer:
        return param.isNull() ? PgParamKind::Untyped : PgParamKind::Number;
    case ParamType::Date:
    case ParamType::DateTime:
        return param.isNull() ? PgParamKind::Untyped : PgParamKind::Date;
    default:
        return PgParamKind::Untyped;
    }
}

}  // namespace

void Query::runPostgres(Database &db, bool wantRows)
{
    PgSession &session = db.pgSession();
    std::vector<PgParamKind> kinds;
    QString key = d->parsed.executable;
    key += QChar(0);
    for (const Param &param : d->params) {
        kinds.push_back(pgKind(param));
        key += QChar(u'0' + int(kinds.back()));
    }
    Impl::PgPrepared *prepared = nullptr;
    for (auto it = d->pgCache.begin(); it != d->pgCache.end(); ++it) {
        if (it->key == key) {
            std::rotate(it, it + 1, d->pgCache.end());
            prepared = &d->pgCache.back();
            break;
        }
    }
    if (!prepared) {
        if (d->pgCache.size() >= maxCachedTexts)
            d->pgCache.erase(d->pgCache.begin());
        d->pgCache.push_back({key, rewriteOracleSqlForPostgres(d->parsed.executable, kinds)});
        ++d->prepareCount;
        prepared = &d->pgCache.back();
    }
    if (prepared->statements.empty())
        throw DatabaseError(QStringLiteral("No SQL statement to run"));

    for (std::size_t index = 0; index < prepared->statements.size(); ++index) {
        const PgStatement &statement = prepared->statements[index];
        std::vector<PgValue> values;
        values.reserve(statement.params.size());
        for (int param : statement.params)
            values.push_back(pgValue(d->params[std::size_t(param)], session));
        const bool last = index + 1 == prepared->statements.size();
        // A forward-only result inside a run's transaction comes from a server cursor in batches, so
        // that neither the server's answer nor the rows read stay in memory; elsewhere (the host's
        // connection, which the module never leaves inside a transaction) it is read whole.
        const bool cursor = last && wantRows && d->forwardOnly && session.inTransaction();
        QByteArray cursorName;
        PgResult result;
        if (cursor) {
            static quint64 cursors = 0;
            cursorName = "est03_rows_" + QByteArray::number(++cursors);
            session.exec(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(QString::fromLatin1(cursorName)) + statement.sql,
                         values);
            result = session.exec(QStringLiteral("FETCH %1 FROM %2").arg(Impl::kPgBatchRows).arg(QString::fromLatin1(cursorName)));
        } else {
            result = session.exec(statement.sql, values);
        }
        if (!last || !wantRows)
            continue;
        PGresult *rows = result.get();
        const int count = PQnfields(rows);
        // A column named after a parameter mark ("?3") takes the parameter's name.
        const auto columnName = [&](int i) {
            const QString name = QString::fromUtf8(PQfname(rows, i));
            bool number = false;
            const int mark = name.startsWith(u'?') ? name.mid(1).toInt(&number) : 0;
            return number && mark >= 1 && mark <= int(d->params.size()) ? d->params[std::size_t(mark - 1)].name() : name;
        };
        bool same = count == int(d->fields.size());
        for (int i = 0; same && i < count; ++i)
            same = d->fields[std::size_t(i)].name_ == columnName(i);
        if (!same) {
            d->fields.assign(std::size_t(count), Field());
            for (int i = 0; i < count; ++i)
                d->fields[std::size_t(i)].name_ = columnName(i);
        }
        d->dateColumns.assign(std::size_t(count), false);
        d->memos.assign(std::size_t(count), Impl::ColumnMemo());
        d->pgColumns.assign(std::size_t(count), Impl::PgColumn::Text);
        for (int i = 0; i < count; ++i) {
            const Oid type = PQftype(rows, i);
            Impl::PgColumn column = Impl::PgColumn::Text;
            switch (type) {
            case 20: case 21: case 23: case 26:
                column = Impl::PgColumn::Integer;
                break;
            case 16:
                column = Impl::PgColumn::Bool;
                break;
            case 700: case 701:
                column = Impl::PgColumn::Float;
                break;
            case 1700:
                column = Impl::PgColumn::Numeric;
                break;
            case 17:
                column = Impl::PgColumn::Bytea;
                break;
            default:
                if (session.isDateType(type))
                    column = Impl::PgColumn::Date;
                break;
            }
            d->pgColumns[std::size_t(i)] = column;
            d->dateColumns[std::size_t(i)] = column == Impl::PgColumn::Date;
            d->fields[std::size_t(i)].declaredDate_ = column == Impl::PgColumn::Date;
        }
        d->columnCount = count;
        d->pgBatchFull = PQntuples(result.get()) == Impl::kPgBatchRows;
        d->pgResult = std::move(result);
        d->pgSession = &session;
        d->pgCursor = cursorName;
        d->pgRow = 0;
        d->exhausted = false;
        d->rowCount = 0;
        d->base = 0;
        d->streaming = cursor;
        d->cells.startRows(d->columnCount);
        try {
            if (d->fetchRow() && !d->incremental && !d->streaming)
                while (d->fetchRow()) {
                }
        } catch (...) {
            d->pgResult.reset();
            d->closePgCursor();
            d->columnCount = 0;
            throw;
        }
        d->openAtFirstRow();
        return;
    }
}

void Query::close()
{
    d->pgResult.reset();
    d->closePgCursor();
    d->base = 0;
    d->streaming = false;
    d->spooled = false;
    d->spool.clear();
    if (d->cursor) {
        sqlite3_reset(d->cursor);
        d->cursor = nullptr;
    }
    d->active = false;
    d->exhausted = true;
    d->eof = true;
    d->row = 0;
    d->rowCount = 0;
    d->cells.clear(keptCellCapacity);
    d->pointFields();
    d->columnCount = 0;
}

bool Query::active() const { return d->active; }

void Query::setIncremental(bool incremental) { d->incremental = incremental; }

void Query::setForwardOnly(bool forwardOnly) { d->forwardOnly = forwardOnly; }

bool Query::forwardOnly() const { return d->forwardOnly; }

bool Query::readsOnServerCursor() const { return !d->pgCursor.isEmpty(); }

int Query::countRows()
{
    Query counter(d->databaseName);
    counter.setSqlText(QStringLiteral("SELECT COUNT(*) FROM (\n") + d->text + QStringLiteral("\n) EST03_ROWS"));
    for (Param &param : counter.d->params) {
        if (const Param *own = findParam(param.name())) {
            param.type_ = own->type_;
            param.value_ = own->value_;
        }
    }
    counter.open();
    return int(counter.field(0).asInteger());
}

bool Query::incremental() const { return d->incremental; }

bool Query::owns(sqlite3_stmt *statement) const
{
    for (const auto &prepared : d->cache)
        if (std::find(prepared->statements.begin(), prepared->statements.end(), statement) != prepared->statements.end())
            return true;
    return false;
}

void Query::unprepare()
{
    close();
    d->cache.clear();
    d->pgCache.clear();
}

void Query::forgetDatabase()
{
    unprepare();
    d->database = nullptr;
}

int Query::prepareCount() const { return d->prepareCount; }

void Query::first()
{
    if (!d->active)
        return;
    if (d->spooled && (d->row > 0 || d->base > 0)) {
        try {
            d->rewindSpool();
            d->fetchRow();
        } catch (...) {
            close();
            throw;
        }
        d->row = 0;
        d->eof = d->rowCount == 0;
        d->pointFields();
        return;
    }
    if (d->streaming && (d->row > 0 || d->base > 0)) {
        // The rows are gone: the statement runs again from its first row.
        const std::optional<int> counted = d->countedRows;
        close();
        run(true);
        d->countedRows = counted;
        return;
    }
    d->row = 0;
    d->eof = d->rowCount == 0;
    d->pointFields();
}

void Query::next()
{
    if (!d->active || d->eof)
        return;
    if (d->row + 1 < d->rowCount || d->fetchRow()) {
        ++d->row;
    } else {
        d->eof = true;  // stays on the last row, as a cursor past its end does
    }
    d->pointFields();
}

bool Query::eof() const { return d->eof; }

bool Query::isEmpty() const { return !d->active || d->rowCount == 0; }

int Query::recordCount()
{
    if (!d->active)
        return 0;
    if (d->streaming) {
        if (!d->countedRows)
            d->countedRows = d->exhausted ? d->rowCount : countRows();
        return *d->countedRows;
    }
    while (d->fetchRow()) {
    }
    d->pointFields();
    return d->rowCount;
}

int Query::recordNo() const { return d->row; }

int Query::fetchedCount() const { return d->active ? d->rowCount : 0; }

bool Query::allFetched() const { return !d->active || d->exhausted; }

int Query::fetchMore(int count)
{
    if (!d->active)
        return 0;
    int read = 0;
    try {
        while (read < count && d->fetchRow())
            ++read;
    } catch (...) {
        d->pointFields();  // the rows read before the error stay, and so must the fields' cells
        throw;
    }
    d->pointFields();  // a new block may have moved the cells the fields pointed at
    return read;
}

QVariant Query::value(int row, int column) const
{
    if (!d->active || row < d->base || row >= d->rowCount || column < 0 || column >= d->columnCount)
        return {};
    return *d->cells.cell(std::size_t(row - d->base), std::size_t(column));
}

int Query::fieldCount() const { return d->columnCount; }

Field &Query::field(int index)
{
    if (index < 0 || index >= d->columnCount)
        throw DatabaseError(QStringLiteral("Field index %1 out of range (%2 fields)").arg(index).arg(d->columnCount));
    return d->fields[std::size_t(index)];
}

Field *Query::findField(const QString &name)
{
    for (int i = 0; i < d->columnCount; ++i)
        if (d->fields[std::size_t(i)].name_.compare(name, Qt::CaseInsensitive) == 0)
            return &d->fields[std::size_t(i)];
    return nullptr;
}

Field &Query::fieldByName(const QString &name)
{
    if (Field *field = findField(name))
        return *field;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < d->columnCount; ++i)
        names.append(d->fields[std::size_t(i)].name_);
    return names;
}

}  // namespace est03::db
