// Opens every grouping's summary query (panel defaults, both orderings) on a host database and
// compares each time with a floor: the same statement with SQLite's own functions in place of the
// Oracle built-ins (NVL -> IFNULL, DECODE -> CASE, TRUNC -> trunc, ...), run on the same connection with
// the same parameters. The floor must return the query's rows, value for value and in the same order,
// or the line fails: it is the cost of the rows themselves (scan, joins, grouping, ordering), and the
// ratio is what the dialect adds to it. The time of one bare aggregate over the stock view is printed beside, for scale.
// Usage: est03_bench_queries DATABASE_FILE [MAX_RATIO]
// With EST03_BENCH_PLANS=1 in the environment, each query's plan follows its line; with
// EST03_BENCH_ITEMS=3,10 only those groupings run (for profiling one query).
// Each ratio compares the best of EST03_BENCH_ROUNDS runs (default 2) of the query with the best of as
// many runs of its floor, each floor run right before a query run. Times are the process's processor
// time (user and system), not the wall clock: on a machine shared with other work, a burst of load
// stretches the wall time of one side of a ratio and not the other, while the processor time a
// statement needs stays put.

#include "bench/summary_ratios.h"
#include "host/host_database.h"
#include "platform/db/database.h"
#include "platform/db/date_time.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"
#include "platform/db/sql_lexer.h"
#include "stock_report/stock_queries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <vector>

#include <sqlite3.h>

using namespace est03;

namespace {

// Reads every row, as a report would.
qint64 drain(db::Query &q)
{
    qint64 rows = 0;
    for (; !q.eof(); q.next())
        ++rows;
    return rows;
}

// Processor time of this process so far, in milliseconds.
double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds of one open that reads every row.
double timedOpen(db::Query &q, qint64 *rows = nullptr)
{
    const double start = processorMs();
    q.open();
    const qint64 read = drain(q);
    const double ms = std::max(processorMs() - start, 0.001);
    q.close();
    if (rows)
        *rows = read;
    return ms;
}

// One top-level piece of a call's argument list, or any other run of tokens, as text.
struct Call {
    QString name;          // upper case, without the built-ins' prefix
    QStringList arguments;  // each already translated
};

QString bareSql(const QString &sql, qsizetype &pos, bool stopAtArgumentEnd);

// What an Oracle built-in becomes in SQLite's own terms. Only the per-row ones matter for the time;
// anything else (SYSDATE, TO_CHAR of the company's code) keeps its call.
QString bareCall(const Call &call, const QString &original)
{
    const QStringList &a = call.arguments;
    auto group = [](const QString &e) { return u'(' + e + u')'; };
    if (call.name == QLatin1String("NVL") && a.size() == 2)
        return QStringLiteral("IFNULL(%1, %2)").arg(a[0], a[1]);
    if (call.name == QLatin1String("NVL2") && a.size() == 3)
        return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(group(a[0]), a[1], a[2]);
    if (call.name == QLatin1String("DECODE") && a.size() >= 3) {
        QString text = QStringLiteral("CASE");
        qsizetype k = 1;
        for (; k + 1 < a.size(); k += 2)
            text += QStringLiteral(" WHEN %1 IS %2 THEN %3").arg(group(a[0]), group(a[k]), a[k + 1]);
        if (k < a.size())
            text += QStringLiteral(" ELSE ") + a[k];
        return text + QStringLiteral(" END");
    }
    if (call.name == QLatin1String("TRUNC") && a.size() == 1)
        return QStringLiteral("trunc(%1)").arg(a[0]);
    if (call.name == QLatin1String("TO_NUMBER") && a.size() == 1)
        return QStringLiteral("CAST(%1 AS NUMERIC)").arg(a[0]);
    if (call.name == QLatin1String("CONCAT")) {
        // Oracle's || skips null parts, and the empty text it makes when every part is null is null.
        QStringList parts;
        for (const QString &part : a)
            parts << QStringLiteral("IFNULL(%1, '')").arg(part);
        return QStringLiteral("NULLIF(%1, '')").arg(parts.join(QStringLiteral(" || ")));
    }
    return original;
}

// The statement as the layer runs it, with the Oracle built-ins spelled in SQLite's own functions.
// Reads from pos; inside a call's argument list it stops at the comma or parenthesis that ends the
// argument.
QString bareSql(const QString &sql, qsizetype &pos, bool stopAtArgumentEnd)
{
    const QLatin1String prefix(db::kOracleFunctionPrefix);
    QString out;
    int depth = 0;
    while (pos < sql.size()) {
        db::SqlLexer lexer(QStringView(sql).mid(pos));
        db::SqlToken token;
        if (!lexer.next(token))
            break;
        const QStringView text = lexer.text(token);
        if (stopAtArgumentEnd && depth == 0 && token.kind == db::SqlTokenKind::Punct
            && (text == u',' || text == u')'))
            return out;
        pos += token.length;
        if (token.kind == db::SqlTokenKind::Punct && text == u'(')
            ++depth;
        else if (token.kind == db::SqlTokenKind::Punct && text == u')')
            --depth;
        const bool builtin = token.kind == db::SqlTokenKind::Word && text.startsWith(prefix, Qt::CaseInsensitive)
            && pos < sql.size() && sql[pos] == u'(';
        if (!builtin) {
            out += text;
            continue;
        }
        const qsizetype callStart = pos - token.length;
        Call call{text.mid(prefix.size()).toString().toUpper(), {}};
        ++pos;  // the opening parenthesis
        for (;;) {
            call.arguments << bareSql(sql, pos, true).trimmed();
            if (pos >= sql.size())
                break;
            const QChar end = sql[pos++];
            if (end == u')')
                break;
        }
        if (call.arguments.size() == 1 && call.arguments[0].isEmpty())
            call.arguments.clear();
        out += bareCall(call, sql.mid(callStart, pos - callStart));
    }
    return out;
}

QString bareSql(const QString &sqlite)
{
    qsizetype pos = 0;
    return bareSql(sqlite, pos, false);
}

// A statement of the bare floor, bound with the query's own parameter values.
class BareStatement {
public:
    BareStatement(sqlite3 *handle, const QString &sql, const db::Query &q)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bare SQL: ") + sqlite3_errmsg(handle) + "\n" + text.constData());
        for (const db::Param &param : q.params()) {
            const int index = sqlite3_bind_parameter_index(statement_, (u':' + param.name()).toUtf8().constData());
            if (index == 0 || param.isNull())
                continue;
            switch (param.type()) {
            case db::ParamType::Float:
                sqlite3_bind_double(statement_, index, param.value().toDouble());
                break;
            case db::ParamType::Integer:
                sqlite3_bind_int64(statement_, index, param.value().toLongLong());
                break;
            case db::ParamType::Date:
                sqlite3_bind_double(statement_, index, db::toDays(param.value().toDate()));
                break;
            case db::ParamType::DateTime:
                sqlite3_bind_double(statement_, index, db::toDays(param.value().toDateTime()));
                break;
            default: {
                const QByteArray value = param.value().toString().toUtf8();
                sqlite3_bind_text(statement_, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
    }
    ~BareStatement() { sqlite3_finalize(statement_); }
    BareStatement(const BareStatement &) = delete;
    BareStatement &operator=(const BareStatement &) = delete;

    // Milliseconds of one run that reads every row (the row values are fetched, as a report would).
    double timedRun(qint64 *rows = nullptr)
    {
        const double start = processorMs();
        qint64 read = 0;
        int rc;
        const int columns = sqlite3_column_count(statement_);
        while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
            ++read;
            for (int c = 0; c < columns; ++c)
                sqlite3_column_value(statement_, c);
        }
        const double ms = std::max(processorMs() - start, 0.001);
        sqlite3_reset(statement_);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("bare SQL: ") + sqlite3_errstr(rc));
        if (rows)
            *rows = read;
        return ms;
    }

    sqlite3_stmt *handle() const { return statement_; }

private:
    sqlite3_stmt *statement_ = nullptr;
};

bench::Cell cellOf(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return bench::Cell::ofNumber(sqlite3_column_double(statement, column));
    default:
        return bench::Cell::ofText(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                                     sqlite3_column_bytes(statement, column)));
    }
}

// Steps the floor once through the rows of the open query and says where they first differ; empty
// when they hold the same rows in the same order.
QString firstDifference(db::Query &q, sqlite3_stmt *floor)
{
    const int columns = sqlite3_column_count(floor);
    const QString difference = bench::firstDifference(q, columns, [&](std::vector<bench::Cell> &cells) {
        if (sqlite3_step(floor) != SQLITE_ROW)
            return false;
        cells.clear();
        for (int c = 0; c < columns; ++c)
            cells.push_back(cellOf(floor, c));
        return true;
    });
    sqlite3_reset(floor);
    return difference;
}

// The plan SQLite chose for a statement as the layer runs it, indented under the query's line.
void printPlan(sqlite3 *handle, const QString &oracleSql)
{
    const QByteArray sql = ("EXPLAIN QUERY PLAN " + db::rewriteOracleSql(oracleSql)).toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        std::printf("    (no plan: %s)\n", sqlite3_errmsg(handle));
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: est03_bench_queries DATABASE_FILE [MAX_RATIO]\n");
        return 2;
    }
    const double maxRatio = argc > 2 ? std::atof(argv[2]) : 2.0;
    const bool plans = qEnvironmentVariableIntValue("EST03_BENCH_PLANS") != 0;
    const int rounds = std::max(1, qEnvironmentVariableIsSet("EST03_BENCH_ROUNDS")
                                       ? qEnvironmentVariableIntValue("EST03_BENCH_ROUNDS")
                                       : 2);
    QList<int> onlyItems;
    for (const QString &item : qEnvironmentVariable("EST03_BENCH_ITEMS").split(u',', Qt::SkipEmptyParts))
        onlyItems.append(item.trimmed().toInt());
    try {
        host::HostConnection connection(argv[1]);
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(connection.handle());

        FilterPanelState panel;
        StockQueries queries([&panel] { return panel; });

        // For scale only: one bare aggregate over the stock view.
        db::Query aggregate;
        aggregate.setSqlText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, COUNT(*), SUM(PESO), SUM(QUANTIDADE) "
                                            "FROM KORVA.V_POSICAO_ETIQUETA GROUP BY SEQUENCIAL_PRODUTO"));
        // One untimed pass, so that the first runs read a warm page cache.
        qint64 aggregateRows = 0;
        timedOpen(aggregate, &aggregateRows);
        const double aggregateMs = timedOpen(aggregate);
        if (plans)
            printPlan(connection.handle(), aggregate.sqlText());

        QList<bench::SummaryLine> lines;
        bool sameRows = true;
        for (const GroupingEntry &entry : groupingCatalogue()) {
            if (!onlyItems.isEmpty() && !onlyItems.contains(entry.item))
                continue;
            for (int ordering : {0, 1}) {
                panel = bench::summaryPanel(entry, ordering);
                db::Query &q = *queries.query(entry.summaryQuery);
                q.close();
                bindDriverParameters(q, panel, entry);
                // An untimed opening prepares the text as the panel has it (its optional clauses switched),
                // which the floor is made from, and holds the rows the floor's first, untimed run is checked
                // against.
                q.open();
                BareStatement floor(connection.handle(), bareSql(db::rewriteOracleSql(q.sqlText())), q);
                const QString difference = firstDifference(q, floor.handle());
                q.close();
                if (!difference.isEmpty()) {
                    std::fprintf(stderr, "item %d %s: %s\n", entry.item, bench::orderingName(ordering),
                                 difference.toUtf8().constData());
                    sameRows = false;
                }
                // The floor runs right before each run of the query, as often as the query does, so that
                // both see the same state of the machine.
                qint64 rows = 0, floorRows = 0;
                double floorMs = floor.timedRun(&floorRows);
                double ms = timedOpen(q, &rows);
                for (int round = 1; round < rounds; ++round) {
                    floorMs = std::min(floorMs, floor.timedRun());
                    ms = std::min(ms, timedOpen(q));
                }
                const bench::SummaryLine line{entry.item, entry.caption, ordering, rows, ms, floorMs};
                sameRows = bench::sameRowCount(line, floorRows) && sameRows;
                lines.append(line);
                if (plans)
                    printPlan(connection.handle(), q.sqlText());
            }
        }

        std::printf("processor time; each time below is the best of %d runs, the floor's (the same statement "
                    "with SQLite's own functions) of as many runs alternating with the query's; one bare "
                    "aggregate of the stock view (%lld rows) takes %.1f ms\n",
                    rounds, static_cast<long long>(aggregateRows), aggregateMs);
        const double worst = bench::printRatios(lines, aggregateMs);
        std::printf("worst ratio %.2f (bound %.2f)\n", worst, maxRatio);
        database.detach();
        return worst > maxRatio || !sameRows ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "est03_bench_queries: %s\n", e.what());
        return 1;
    }
}
