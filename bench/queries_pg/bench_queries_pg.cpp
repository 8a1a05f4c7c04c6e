// Opens every grouping's summary query (panel defaults, both orderings) on a PostgreSQL host database
// and compares each time with its floor: the same summary in PostgreSQL's own terms (NativeSql below),
// run with one bare libpq call on the same session and read to its last row. The floor must return the
// query's rows, value for value and in the same order, or the line fails: it is the server's cost of
// the rows (scan, joins, grouping, ordering) and their transfer, and the ratio is what the dialect and
// the layer add to it. The time of one bare aggregate over the stock view is printed beside, for scale.
// Usage: est03_bench_queries_pg CONNINFO [MAX_RATIO]
// Times are wall-clock (the server's work is in another process), the best of EST03_BENCH_ROUNDS runs
// (default 2) of each side, each floor run right before a query run; EST03_BENCH_ITEMS=3,10 runs only
// those groupings; with EST03_BENCH_PLANS=1 each floor's text is printed.

#include "bench/summary_ratios.h"
#include "host/host_session.h"
#include "platform/db/database.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/sql_lexer.h"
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

// What a developer writing for PostgreSQL alone would send for the same summary: the query's text as
// its panel left it (its optional clauses switched), each Oracle construct spelled with the server's
// own means: COALESCE for NVL, CASE for DECODE, a cast to the calendar date for TRUNC (whose
// differences are whole days, and which takes whole days off), casts for TO_NUMBER and TO_CHAR, plain
// NULL for '', LOCALTIMESTAMP for SYSDATE, no DUAL; the built-ins it keeps are pg_catalog's, called by
// that schema's name, since the module's session puts orafce's first. The host's routines, tables
// and views are the host's. Parameters go untyped, so that the server takes each one as what it
// meets, as it would a literal written in its place; one standing alone in the select list gets the
// type of its value.
class NativeSql {
public:
    NativeSql(const QString &executable, const db::Query &q) : sql_(executable), query_(q)
    {
        qsizetype pos = 0;
        text = translate(pos, false);
    }

    QString text;
    std::vector<int> params;  // for $k: the 0-based query parameter it carries

private:
    struct Token {
        db::SqlTokenKind kind = db::SqlTokenKind::Space;
        QString text;
        qsizetype end = 0;
    };

    Token tokenAt(qsizetype pos, bool significant) const
    {
        db::SqlLexer lexer(QStringView(sql_).mid(pos));
        db::SqlToken token;
        Token out;
        if (significant ? lexer.nextSignificant(token) : lexer.next(token)) {
            out.kind = token.kind;
            out.text = lexer.text(token).toString();
            out.end = pos + token.begin + token.length;
        } else {
            out.end = sql_.size();
        }
        return out;
    }

    bool isWord(const Token &token, QLatin1String upper) const
    {
        return token.kind == db::SqlTokenKind::Word && token.text.compare(upper, Qt::CaseInsensitive) == 0;
    }
    bool isPunct(const Token &token, QLatin1String text) const
    {
        return token.kind == db::SqlTokenKind::Punct && token.text == text;
    }

    QString mark(const QString &text)
    {
        const int index = text.mid(1).toInt() - 1;
        auto found = std::find(params.begin(), params.end(), index);
        if (found == params.end()) {
            params.push_back(index);
            found = params.end() - 1;
        }
        return u'$' + QString::number(found - params.begin() + 1);
    }

    QString typedMark(const QString &text)
    {
        const db::Param &p = query_.params()[std::size_t(text.mid(1).toInt() - 1)];
        const QString mine = mark(text);
        if (p.isNull())
            return QStringLiteral("CAST(%1 AS text)").arg(mine);
        switch (p.type()) {
        case db::ParamType::Float:
        case db::ParamType::Integer:
            return QStringLiteral("CAST(%1 AS numeric)").arg(mine);
        case db::ParamType::Date:
        case db::ParamType::DateTime:
            return QStringLiteral("CAST(%1 AS timestamp(0))").arg(mine);
        default:
            return QStringLiteral("CAST(%1 AS text)").arg(mine);
        }
    }

    // The arguments of a call whose opening parenthesis was just read, each translated.
    QStringList arguments(qsizetype &pos)
    {
        QStringList args;
        for (;;) {
            args << translate(pos, true).trimmed();
            if (pos >= sql_.size())
                break;
            const Token end = tokenAt(pos, false);
            pos = end.end;
            if (end.text == u')')
                break;
        }
        if (args.size() == 1 && args[0].isEmpty())
            args.clear();
        return args;
    }

    static bool isNullText(const QString &arg) { return arg.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

    QString call(const QString &name, const QStringList &a) const
    {
        auto group = [](const QString &e) { return u'(' + e + u')'; };
        if (name == QLatin1String("NVL") && a.size() == 2)
            return QStringLiteral("COALESCE(%1, %2)").arg(a[0], a[1]);
        if (name == QLatin1String("DECODE") && a.size() >= 3) {
            bool onlyNulls = true;
            for (qsizetype k = 1; k + 1 < a.size(); k += 2)
                onlyNulls = onlyNulls && isNullText(a[k]);
            // A parameter compared with nothing but NULL has no type to take: a text.
            const QString subject = onlyNulls && a[0].startsWith(u'$') ? QStringLiteral("CAST(%1 AS text)").arg(a[0]) : a[0];
            QString text = QStringLiteral("CASE");
            qsizetype k = 1;
            for (; k + 1 < a.size(); k += 2)
                text += isNullText(a[k]) ? QStringLiteral(" WHEN %1 IS NULL THEN %2").arg(group(subject), a[k + 1])
                                         : QStringLiteral(" WHEN %1 = %2 THEN %3").arg(group(subject), group(a[k]), a[k + 1]);
            if (k < a.size())
                text += QStringLiteral(" ELSE ") + a[k];
            return text + QStringLiteral(" END");
        }
        if (name == QLatin1String("TRUNC") && a.size() == 1)
            return QStringLiteral("CAST(%1 AS pg_catalog.date)").arg(a[0]);
        if (name == QLatin1String("TO_NUMBER") && a.size() == 1)
            return QStringLiteral("CAST(%1 AS numeric)").arg(a[0]);
        if (name == QLatin1String("TO_CHAR") && a.size() == 1)
            return QStringLiteral("CAST(%1 AS text)").arg(a[0]);
        static const QStringList native{QStringLiteral("TO_CHAR"), QStringLiteral("LPAD"), QStringLiteral("RPAD"),
                                        QStringLiteral("SUBSTR"), QStringLiteral("UPPER"), QStringLiteral("LOWER"),
                                        QStringLiteral("LTRIM"), QStringLiteral("RTRIM"), QStringLiteral("LENGTH")};
        if (native.contains(name))
            return QStringLiteral("pg_catalog.%1(%2)").arg(name.toLower(), a.join(QStringLiteral(", ")));
        return {};
    }

    // Reads from pos; inside a call's argument list it stops at the comma or parenthesis that ends the
    // argument.
    QString translate(qsizetype &pos, bool stopAtArgumentEnd)
    {
        QString out;
        int depth = 0;
        QString previous;  // the last significant token's text, upper case
        while (pos < sql_.size()) {
            const Token token = tokenAt(pos, false);
            if (token.kind == db::SqlTokenKind::Space && token.text.isEmpty())
                break;
            if (stopAtArgumentEnd && depth == 0 && (isPunct(token, QLatin1String(",")) || isPunct(token, QLatin1String(")"))))
                return out;
            pos = token.end;
            if (token.kind == db::SqlTokenKind::Space || token.kind == db::SqlTokenKind::Comment) {
                out += token.text;
                continue;
            }
            const Token next = tokenAt(pos, true);
            const QString upper = token.text.toUpper();
            QString piece = token.text;
            if (isPunct(token, QLatin1String("(")))
                ++depth;
            else if (isPunct(token, QLatin1String(")")))
                --depth;
            else if (token.kind == db::SqlTokenKind::String && token.text == QLatin1String("''"))
                piece = QStringLiteral("NULL");
            else if (token.kind == db::SqlTokenKind::Param) {
                const bool alone = (previous == QLatin1String("SELECT") || previous == QLatin1String(","))
                    && (isPunct(next, QLatin1String(",")) || isWord(next, QLatin1String("FROM"))
                        || next.kind == db::SqlTokenKind::Word);
                piece = alone ? typedMark(token.text) : mark(token.text);
            } else if (token.kind == db::SqlTokenKind::Word && previous != QLatin1String(".")) {
                if (upper == QLatin1String("SYSDATE")) {
                    piece = QStringLiteral("LOCALTIMESTAMP(0)");
                } else if (upper == QLatin1String("USER") && !isPunct(next, QLatin1String("."))) {
                    piece = QStringLiteral("pg_catalog.upper(SESSION_USER)");
                } else if (upper == QLatin1String("FROM") && isWord(next, QLatin1String("DUAL"))) {
                    pos = next.end;
                    piece.clear();
                } else if (isPunct(next, QLatin1String("("))) {
                    const qsizetype start = pos - token.text.size();
                    pos = next.end;
                    const QString translated = call(upper, arguments(pos));
                    if (!translated.isEmpty()) {
                        out += translated;
                        previous = QStringLiteral(")");
                        continue;
                    }
                    // Any other call keeps its name: its arguments are read again as they come.
                    pos = start + token.text.size();
                } else if (isPunct(next, QLatin1String("."))) {
                    // The host's session tables are temporary tables of the session; a package's
                    // routine is a function of its schema named after both.
                    const Token second = tokenAt(next.end, true);
                    const Token dot2 = tokenAt(second.end, true);
                    const Token third = tokenAt(dot2.end, true);
                    if (upper == QLatin1String("KORVA")
                        && (isWord(second, QLatin1String("CLAUSULA_IN")) || isWord(second, QLatin1String("KORVA_SESSION")))) {
                        piece = QStringLiteral("pg_temp");
                    } else if (second.kind == db::SqlTokenKind::Word && isPunct(dot2, QLatin1String("."))
                               && third.kind == db::SqlTokenKind::Word && previous != QLatin1String("FROM")
                               && previous != QLatin1String("JOIN")) {
                        piece = token.text + u'.' + second.text + QStringLiteral("__") + third.text;
                        pos = third.end;
                    }
                }
            }
            out += piece;
            previous = upper;
        }
        return out;
    }

    const QString &sql_;
    const db::Query &query_;
};

// The floor: the native statement of a summary, with the query's parameter values, read to its last
// row with one bare libpq call on the same session.
class BareStatement {
public:
    BareStatement(db::Query &q, const db::PgSession &session) : session_(session)
    {
        const NativeSql native(db::parseSqlParams(q.sqlText()).executable, q);
        sql = native.text;
        for (int index : native.params) {
            const db::Param &p = q.params()[std::size_t(index)];
            db::PgValue v;
            if (!p.isNull()) {
                v.null = false;
                switch (p.type()) {
                case db::ParamType::Float:
                    v.text = QByteArray::number(p.value().toDouble(), 'g', QLocale::FloatingPointShortest);
                    break;
                case db::ParamType::Integer:
                    v.text = QByteArray::number(p.value().toLongLong());
                    break;
                case db::ParamType::Date:
                    v.text = p.value().toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
                    break;
                case db::ParamType::DateTime:
                    v.text = p.value().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                    break;
                default:
                    v.text = p.value().toString().toUtf8();
                    break;
                }
            }
            values_.push_back(v);
        }
    }

    // Milliseconds of one run that reads every row; the result, when asked for, stays with the caller.
    double timedRun(PGconn *conn, qint64 *rows = nullptr, db::PgResult *keep = nullptr) const
    {
        std::vector<Oid> types;
        std::vector<const char *> texts;
        for (const db::PgValue &v : values_) {
            types.push_back(v.type);
            texts.push_back(v.null ? nullptr : v.text.constData());
        }
        const QByteArray text = sql.toUtf8();
        const double start = nowMs();
        db::PgResult result(PQexecParams(conn, text.constData(), int(values_.size()), types.data(), texts.data(),
                                         nullptr, nullptr, 0));
        const int count = PQntuples(result.get()), columns = PQnfields(result.get());
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < columns; ++c)
                PQgetvalue(result.get(), r, c);
        const double ms = std::max(nowMs() - start, 0.001);
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            throw std::runtime_error("bare SQL: " + std::string(PQresultErrorMessage(result.get())) + "\n"
                                     + sql.toStdString());
        if (rows)
            *rows = count;
        if (keep)
            *keep = std::move(result);
        return ms;
    }

    // A value of the floor's result as the query's rows state it.
    bench::Cell cellOf(PGresult *result, int row, int column) const
    {
        if (PQgetisnull(result, row, column))
            return {};
        const QByteArray text(PQgetvalue(result, row, column), PQgetlength(result, row, column));
        switch (PQftype(result, column)) {
        case 20: case 21: case 23: case 700: case 701: case 1700:
            return bench::Cell::ofNumber(text.toDouble());
        default:
            break;
        }
        if (session_.isDateType(PQftype(result, column))) {
            const QDate date = QDate::fromString(QString::fromLatin1(text.left(10)), QStringLiteral("yyyy-MM-dd"));
            const QTime time = text.size() >= 19 ? QTime::fromString(QString::fromLatin1(text.mid(11, 8)), QStringLiteral("HH:mm:ss"))
                                                 : QTime(0, 0);
            return bench::Cell::ofNumber(db::toDays(date, time));
        }
        return bench::Cell::ofText(QString::fromUtf8(text));
    }

    // The parameter values, as EXECUTE of the statement prepared would take them.
    QString valuesText() const
    {
        QStringList texts;
        for (const db::PgValue &v : values_)
            texts << (v.null ? QStringLiteral("NULL") : u'\'' + QString::fromUtf8(v.text) + u'\'');
        return texts.join(QStringLiteral(", "));
    }

    QString sql;

private:
    const db::PgSession &session_;
    std::vector<db::PgValue> values_;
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
    const bool plans = qEnvironmentVariableIntValue("EST03_BENCH_PLANS") != 0;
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
                // An untimed opening prepares the text as the panel has it (its optional clauses switched),
                // which the floor is made from, and holds the rows the floor's first, untimed run is checked
                // against.
                q.open();
                const BareStatement floor(q, database.pgSession());
                db::PgResult bare;
                floor.timedRun(conn, nullptr, &bare);
                int floorRow = 0;
                const QString difference = bench::firstDifference(
                    q, PQnfields(bare.get()), [&](std::vector<bench::Cell> &cells) {
                        if (floorRow >= PQntuples(bare.get()))
                            return false;
                        cells.clear();
                        for (int c = 0; c < PQnfields(bare.get()); ++c)
                            cells.push_back(floor.cellOf(bare.get(), floorRow, c));
                        ++floorRow;
                        return true;
                    });
                bare.reset();
                q.close();
                if (!difference.isEmpty()) {
                    std::fprintf(stderr, "item %d %s: %s\n", entry.item, bench::orderingName(ordering),
                                 difference.toUtf8().constData());
                    sameRows = false;
                }
                if (plans)
                    std::printf("item %d %s, the floor:\n%s\nwith (%s)\n", entry.item, bench::orderingName(ordering),
                                floor.sql.toUtf8().constData(), floor.valuesText().toUtf8().constData());
                // The floor runs right before each run of the query, as often as the query does, so that
                // both see the same state of the machine.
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
                    "same summary in PostgreSQL's own terms, run with one bare libpq call) of as many runs "
                    "alternating with the query's; one bare aggregate of the stock view (%lld rows) takes %.1f ms\n",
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
