// Opens every grouping's summary query (panel defaults, both orderings) on a PostgreSQL host database
// and compares each time with its floor: the very statement the database layer sends the server (the
// Oracle text rewritten for PostgreSQL, with the same typed parameters), run with one bare libpq call
// on the same session and read to its last row. The floor must return as many rows as the query, or
// the line fails: it is the server's cost of the rows (scan, joins, grouping, ordering) and their
// transfer, and the ratio is what the layer adds to it (binding, preparation, reading the rows into
// fields). The time of one bare aggregate over the stock view is printed beside, for scale.
// Usage: est03_bench_queries_pg CONNINFO [MAX_RATIO]
// Times are wall-clock (the server's work is in another process), the best of EST03_BENCH_ROUNDS runs
// (default 2) of each side, each floor run right before a query run; EST03_BENCH_ITEMS=3,10 runs only
// those groupings.

#include "bench/summary_ratios.h"
#include "host/host_session.h"
#include "platform/db/database.h"
#include "platform/db/pg_dialect.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "stock_report/stock_queries.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

using namespace est03;

namespace {

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Milliseconds of one open that reads every row, as a report would.
double timedOpen(db::Query &q, qint64 *rows = nullptr)
{
    const double start = nowMs();
    q.open();
    qint64 read = 0;
    for (; !q.eof(); q.next())
        ++read;
    const double ms = std::max(nowMs() - start, 0.001);
    q.close();
    if (rows)
        *rows = read;
    return ms;
}

// The query's statement as the layer sends it, with its parameters as the server receives them.
struct BareStatement {
    BareStatement(db::Query &q, const db::PgSession &session)
    {
        const db::ParsedSql parsed = db::parseSqlParams(q.sqlText());
        std::vector<db::PgParamKind> kinds;
        for (const db::Param &p : q.params()) {
            const bool number = p.type() == db::ParamType::Float || p.type() == db::ParamType::Integer;
            const bool date = p.type() == db::ParamType::Date || p.type() == db::ParamType::DateTime;
            kinds.push_back(p.isNull() ? db::PgParamKind::Untyped
                            : number   ? db::PgParamKind::Number
                            : date     ? db::PgParamKind::Date
                                       : db::PgParamKind::Untyped);
        }
        const auto statements = db::rewriteOracleSqlForPostgres(parsed.executable, kinds);
        if (statements.size() != 1)
            throw std::runtime_error("a summary query is one statement");
        sql = statements.front().sql;
        for (int index : statements.front().params) {
            const db::Param &p = q.params()[std::size_t(index)];
            db::PgValue v;
            if (!p.isNull()) {
                v.null = false;
                switch (p.type()) {
                case db::ParamType::Float:
                    v.type = 1700;
                    v.text = QByteArray::number(p.value().toDouble(), 'g', QLocale::FloatingPointShortest);
                    break;
                case db::ParamType::Integer:
                    v.type = 20;
                    v.text = QByteArray::number(p.value().toLongLong());
                    break;
                case db::ParamType::Date:
                    v.type = session.dateType();
                    v.text = p.value().toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
                    break;
                case db::ParamType::DateTime:
                    v.type = session.dateType();
                    v.text = p.value().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                    break;
                default:
                    v.text = p.value().toString().toUtf8();
                    break;
                }
            }
            values.push_back(v);
        }
    }

    double timedRun(PGconn *conn, qint64 *rows = nullptr) const
    {
        std::vector<Oid> types;
        std::vector<const char *> texts;
        for (const db::PgValue &v : values) {
            types.push_back(v.type);
            texts.push_back(v.null ? nullptr : v.text.constData());
        }
        const QByteArray text = sql.toUtf8();
        const double start = nowMs();
        PGresult *result = PQexecParams(conn, text.constData(), int(values.size()), types.data(), texts.data(),
                                        nullptr, nullptr, 0);
        const int count = PQntuples(result), columns = PQnfields(result);
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < columns; ++c)
                PQgetvalue(result, r, c);
        const double ms = std::max(nowMs() - start, 0.001);
        const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        if (!ok)
            throw std::runtime_error("bare SQL: " + message);
        if (rows)
            *rows = count;
        return ms;
    }

    QString sql;
    std::vector<db::PgValue> values;
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: est03_bench_queries_pg CONNINFO [MAX_RATIO]\n");
        return 2;
    }
    const double maxRatio = argc > 2 ? std::atof(argv[2]) : 2.0;
    const int rounds = std::max(1, qEnvironmentVariableIsSet("EST03_BENCH_ROUNDS")
                                       ? qEnvironmentVariableIntValue("EST03_BENCH_ROUNDS")
                                       : 2);
    QList<int> onlyItems;
    for (const QString &item : qEnvironmentVariable("EST03_BENCH_ITEMS").split(u',', Qt::SkipEmptyParts))
        onlyItems.append(item.trimmed().toInt());
    try {
        host::HostSession connection(argv[1]);
        db::Database database(QStringLiteral("Data_Base"));
        connection.attach(database);
        PGconn *conn = database.pgSession().connection();

        FilterPanelState panel;
        StockQueries queries([&panel] { return panel; });

        db::Query aggregate;
        aggregate.setSqlText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, COUNT(*), SUM(PESO), SUM(QUANTIDADE) "
                                            "FROM KORVA.V_POSICAO_ETIQUETA GROUP BY SEQUENCIAL_PRODUTO"));
        qint64 aggregateRows = 0;
        timedOpen(aggregate, &aggregateRows);
        const double aggregateMs = timedOpen(aggregate);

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
                timedOpen(q);  // its preparation leaves the text and parameters the floor takes
                const BareStatement floor(q, database.pgSession());
                qint64 rows = 0, floorRows = 0;
                double floorMs = floor.timedRun(conn, &floorRows);
                double ms = timedOpen(q, &rows);
                for (int round = 1; round < rounds; ++round) {
                    floorMs = std::min(floorMs, floor.timedRun(conn));
                    ms = std::min(ms, timedOpen(q));
                }
                const bench::SummaryLine line{entry.item, entry.caption, ordering, rows, ms, floorMs};
                sameRows = bench::sameRowCount(line, floorRows) && sameRows;
                lines.append(line);
            }
        }

        std::printf("wall-clock time on PostgreSQL; each time below is the best of %d runs, the floor's (the "
                    "statement the layer sends, run with one bare libpq call) of as many runs alternating with "
                    "the query's; one bare aggregate of the stock view (%lld rows) takes %.1f ms\n",
                    rounds, static_cast<long long>(aggregateRows), aggregateMs);
        const double worst = bench::printRatios(lines, aggregateMs);
        std::printf("worst ratio %.2f (bound %.2f)\n", worst, maxRatio);
        database.detach();
        return worst > maxRatio || !sameRows ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "est03_bench_queries_pg: %s\n", e.what());
        return 1;
    }
}
