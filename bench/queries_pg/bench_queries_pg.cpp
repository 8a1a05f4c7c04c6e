// Opens every grouping's summary query (panel defaults, both orderings) on a PostgreSQL host database
// and compares each time with its floor: the same summary in PostgreSQL's own terms (NativeSql below),
// run with one bare libpq call on the same session and read to its last row. The floor must return the
// query's rows, value for value and in the same order, or the line fails: it is the server's cost of
// the rows (scan, joins, grouping, ordering) and their transfer, and the ratio is what the dialect and
// the layer add to it. The time of one bare aggregate over the stock view is printed beside, for scale.
// Both run as a report runs its summary: in a run, on the module's own connection, the query
// streaming its rows from a cursor.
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
#include <optional>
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
        text = translate(pos, Stop::AtEnd);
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
            args << translate(pos, Stop::AtArgumentEnd).trimmed();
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
        if (native.contains(name) && !a.isEmpty()) {
            // Oracle takes a number where these want a text; the server wants it said.
            QStringList args = a;
            if (name != QLatin1String("TO_CHAR"))
                args[0] = QStringLiteral("CAST(%1 AS text)").arg(a[0]);
            return QStringLiteral("pg_catalog.%1(%2)").arg(name.toLower(), args.join(QStringLiteral(", ")));
        }
        return {};
    }

    // What a level of the statement is made of: blanks and comments, tokens, translated calls and
    // parenthesised groups, each one piece.
    struct Piece {
        QString text;
        bool significant = true;
        bool word = false;   // a name or a key word (upper case in text's stead: `upper`)
        bool group = false;  // (...)
        QString upper;
    };

    enum class Stop { AtEnd, AtArgumentEnd, AtClose };

    static bool isKeyWord(const QString &upper)
    {
        static const QStringList words{QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
                                       QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                       QStringLiteral("IN"), QStringLiteral("WHEN"), QStringLiteral("THEN"),
                                       QStringLiteral("ELSE"), QStringLiteral("ON"), QStringLiteral("BY"),
                                       QStringLiteral("AS"), QStringLiteral("EXISTS"), QStringLiteral("CASE")};
        return words.contains(upper);
    }

    static std::optional<size_t> previousOf(const std::vector<Piece> &pieces, size_t before)
    {
        for (size_t i = before; i-- > 0;)
            if (pieces[i].significant)
                return i;
        return std::nullopt;
    }

    static std::optional<size_t> nextOf(const std::vector<Piece> &pieces, size_t after)
    {
        for (size_t i = after + 1; i < pieces.size(); ++i)
            if (pieces[i].significant)
                return i;
        return std::nullopt;
    }

    // The first piece of the operand that ends at `end`: CASE ... END, a dotted name, a call.
    static size_t operandStart(const std::vector<Piece> &pieces, size_t end)
    {
        size_t start = end;
        if (pieces[end].word && pieces[end].upper == QLatin1String("END")) {
            int open = 0;
            for (size_t i = end + 1; i-- > 0;) {
                if (pieces[i].word && pieces[i].upper == QLatin1String("END"))
                    ++open;
                else if (pieces[i].word && pieces[i].upper == QLatin1String("CASE") && --open == 0)
                    return i;
            }
            return end;
        }
        if (pieces[end].group) {
            const auto name = previousOf(pieces, end);
            if (!name || !pieces[*name].word || isKeyWord(pieces[*name].upper))
                return end;
            start = *name;
        }
        for (;;) {
            const auto dot = previousOf(pieces, start);
            const auto name = dot ? previousOf(pieces, *dot) : std::nullopt;
            if (!dot || pieces[*dot].text != QLatin1String(".") || !name)
                return start;
            start = *name;
        }
    }

    // The last piece of the operand that starts at `start`.
    static size_t operandEnd(const std::vector<Piece> &pieces, size_t start)
    {
        if (pieces[start].word && pieces[start].upper == QLatin1String("CASE")) {
            int open = 0;
            for (size_t i = start; i < pieces.size(); ++i) {
                if (pieces[i].word && pieces[i].upper == QLatin1String("CASE"))
                    ++open;
                else if (pieces[i].word && pieces[i].upper == QLatin1String("END") && --open == 0)
                    return i;
            }
            return start;
        }
        if (!pieces[start].word)
            return start;
        size_t end = start;
        for (;;) {
            const auto dot = nextOf(pieces, end);
            const auto name = dot ? nextOf(pieces, *dot) : std::nullopt;
            if (!dot || pieces[*dot].text != QLatin1String(".") || !name)
                break;
            end = *name;
        }
        const auto group = nextOf(pieces, end);
        return group && pieces[*group].group ? *group : end;
    }

    static QString joined(const std::vector<Piece> &pieces, size_t from, size_t to)
    {
        QString out;
        for (size_t i = from; i <= to && i < pieces.size(); ++i)
            out += pieces[i].text;
        return out;
    }

    // a || b || c -> NULLIF(concat(a, b, c), ''): Oracle's concatenation takes a null operand as empty
    // text, and an empty result is null.
    static QString concatenated(std::vector<Piece> pieces)
    {
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i].significant || pieces[i].text != QLatin1String("||"))
                continue;
            const auto left = previousOf(pieces, i);
            if (!left)
                continue;
            const size_t start = operandStart(pieces, *left);
            QStringList operands{joined(pieces, start, *left).trimmed()};
            size_t end = i;
            for (std::optional<size_t> op = i; op && pieces[*op].text == QLatin1String("||"); op = nextOf(pieces, end)) {
                const auto right = nextOf(pieces, *op);
                if (!right)
                    break;
                end = operandEnd(pieces, *right);
                operands << joined(pieces, *right, end).trimmed();
            }
            Piece call;
            call.text = QStringLiteral("NULLIF(pg_catalog.concat(%1), '')").arg(operands.join(QStringLiteral(", ")));
            call.group = true;
            pieces.erase(pieces.begin() + long(start), pieces.begin() + long(end) + 1);
            pieces.insert(pieces.begin() + long(start), call);
            i = start;
        }
        return joined(pieces, 0, pieces.size());
    }

    // Reads from pos to the end, to the comma or parenthesis that ends a call's argument (left unread),
    // or past the parenthesis that closes a group.
    QString translate(qsizetype &pos, Stop stop)
    {
        std::vector<Piece> pieces;
        QString previous;  // the last significant token's text, upper case
        while (pos < sql_.size()) {
            const Token token = tokenAt(pos, false);
            if (token.kind == db::SqlTokenKind::Space && token.text.isEmpty())
                break;
            if (stop == Stop::AtArgumentEnd && (isPunct(token, QLatin1String(",")) || isPunct(token, QLatin1String(")"))))
                break;
            pos = token.end;
            if (stop == Stop::AtClose && isPunct(token, QLatin1String(")")))
                break;
            if (token.kind == db::SqlTokenKind::Space || token.kind == db::SqlTokenKind::Comment) {
                pieces.push_back({token.text, false});
                continue;
            }
            const Token next = tokenAt(pos, true);
            const QString upper = token.text.toUpper();
            Piece piece{token.text, true, token.kind == db::SqlTokenKind::Word, false, upper};
            if (isPunct(token, QLatin1String("("))) {
                piece.text = u'(' + translate(pos, Stop::AtClose) + u')';
                piece.group = true;
                pieces.push_back(piece);
                previous = QStringLiteral(")");
                continue;
            }
            if (token.kind == db::SqlTokenKind::String && token.text == QLatin1String("''")) {
                piece.text = QStringLiteral("NULL");
            } else if (token.kind == db::SqlTokenKind::Param) {
                const bool alone = (previous == QLatin1String("SELECT") || previous == QLatin1String(","))
                    && (isPunct(next, QLatin1String(",")) || isWord(next, QLatin1String("FROM"))
                        || next.kind == db::SqlTokenKind::Word);
                piece.text = alone ? typedMark(token.text) : mark(token.text);
            } else if (token.kind == db::SqlTokenKind::Word && previous != QLatin1String(".")) {
                if (upper == QLatin1String("SYSDATE")) {
                    piece.text = QStringLiteral("LOCALTIMESTAMP(0)");
                    piece.word = false;
                } else if (upper == QLatin1String("USER") && !isPunct(next, QLatin1String("."))) {
                    piece.text = QStringLiteral("pg_catalog.upper(SESSION_USER)");
                    piece.word = false;
                } else if (upper == QLatin1String("FROM") && isWord(next, QLatin1String("DUAL"))) {
                    pos = next.end;
                    continue;
                } else if (isPunct(next, QLatin1String("("))) {
                    const qsizetype afterName = pos;
                    pos = next.end;
                    const QString translated = call(upper, arguments(pos));
                    if (!translated.isEmpty()) {
                        pieces.push_back({translated, true, false, true, {}});
                        previous = QStringLiteral(")");
                        continue;
                    }
                    // Any other call keeps its name; its arguments are read again as a group.
                    pos = afterName;
                } else if (isPunct(next, QLatin1String("."))) {
                    // The host's session tables are temporary tables of the session; a package's
                    // routine is a function of its schema named after both.
                    const Token second = tokenAt(next.end, true);
                    const Token dot2 = tokenAt(second.end, true);
                    const Token third = tokenAt(dot2.end, true);
                    if (upper == QLatin1String("KORVA")
                        && (isWord(second, QLatin1String("CLAUSULA_IN")) || isWord(second, QLatin1String("KORVA_SESSION")))) {
                        piece.text = QStringLiteral("pg_temp");
                    } else if (second.kind == db::SqlTokenKind::Word && isPunct(dot2, QLatin1String("."))
                               && third.kind == db::SqlTokenKind::Word && previous != QLatin1String("FROM")
                               && previous != QLatin1String("JOIN")) {
                        piece.text = token.text + u'.' + second.text + QStringLiteral("__") + third.text;
                        pos = third.end;
                    }
                }
            }
            pieces.push_back(piece);
            previous = upper;
        }
        return concatenated(std::move(pieces));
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
            throw std::runtime_error("bare SQL: " + std::string(PQresultErrorMessage(result.get())));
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

// The floor's text and the plans the server ran the query and its floor with.
void printPlans(const db::Query &q, const BareStatement &floor, PGconn *conn, int item, int ordering)
{
    std::printf("item %d %s, the floor:\n%s\nwith (%s)\n", item, bench::orderingName(ordering),
                floor.sql.toUtf8().constData(), floor.valuesText().toUtf8().constData());
    db::Query explain;
    explain.setSqlText(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + q.sqlText());
    for (const db::Param &p : q.params())
        explain.paramByName(p.name()) = p;
    std::printf("the query's plan:\n");
    for (explain.open(); !explain.eof(); explain.next())
        std::printf("  %s\n", explain.field(0).asString().toUtf8().constData());
    explain.close();
    BareStatement floorPlan = floor;
    floorPlan.sql = QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + floor.sql;
    db::PgResult result;
    floorPlan.timedRun(conn, nullptr, &result);
    std::printf("the floor's plan:\n");
    for (int r = 0; r < PQntuples(result.get()); ++r)
        std::printf("  %s\n", PQgetvalue(result.get(), r, 0));
}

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
                // As a report reads its summary: in a run, on the module's own connection, where the floor
                // runs too.
                db::RunScope run;
                PGconn *conn = database.pgSession().connection();
                db::Query &q = *queries.query(entry.summaryQuery);
                q.close();
                q.setForwardOnly(false);
                bindDriverParameters(q, panel, entry);
                // An untimed opening prepares the text as the panel has it (its optional clauses switched),
                // which the floor is made from, and holds the rows the floor's first, untimed run is checked
                // against.
                q.open();
                const BareStatement floor(q, database.pgSession());
                db::PgResult bare;
                QString difference;
                try {
                    floor.timedRun(conn, nullptr, &bare);
                } catch (const std::exception &e) {
                    difference = QString::fromUtf8(e.what());
                }
                int floorRow = 0;
                const auto nextFloorRow = [&](std::vector<bench::Cell> &cells) {
                    if (floorRow >= PQntuples(bare.get()))
                        return false;
                    cells.clear();
                    for (int c = 0; c < PQnfields(bare.get()); ++c)
                        cells.push_back(floor.cellOf(bare.get(), floorRow, c));
                    ++floorRow;
                    return true;
                };
                if (bare)
                    difference = bench::firstDifference(q, PQnfields(bare.get()), nextFloorRow);
                // Rows that tie on every key of the ORDER BY come in whatever order the plan leaves them:
                // two plans of one ordering may list them otherwise, and both are right.
                floorRow = 0;
                if (bare && !difference.isEmpty() && PQnfields(bare.get()) == q.fieldCount()
                    && bench::sameRowsInAnyOrder(q, nextFloorRow)) {
                    std::fprintf(stderr, "item %d %s: the same rows, ties of the ordering listed otherwise (%s)\n",
                                 entry.item, bench::orderingName(ordering), difference.toUtf8().constData());
                    difference.clear();
                }
                bare.reset();
                q.close();
                if (plans)
                    printPlans(q, floor, conn, entry.item, ordering);
                if (!difference.isEmpty()) {
                    std::fprintf(stderr, "item %d %s: %s\n", entry.item, bench::orderingName(ordering),
                                 difference.toUtf8().constData());
                    sameRows = false;
                    continue;
                }
                // The floor runs right before each run of the query, as often as the query does, so that
                // both see the same state of the machine. The query streams its rows, as the report's
                // pages read them.
                q.setForwardOnly(true);
                qint64 rows = 0, floorRows = 0;
                double floorMs = floor.timedRun(conn, &floorRows);
                double ms = timedOpen(q, &rows);
                for (int round = 1; round < rounds; ++round) {
                    floorMs = std::min(floorMs, floor.timedRun(conn));
                    ms = std::min(ms, timedOpen(q));
                }
                const bench::SummaryLine line{entry.item, entry.caption, ordering, rows, ms, floorMs};
                std::fprintf(stderr, "item %d %s: %.1f ms, floor %.1f ms\n", entry.item, bench::orderingName(ordering),
                             ms, floorMs);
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
