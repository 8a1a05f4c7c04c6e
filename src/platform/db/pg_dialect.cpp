#include "platform/db/pg_dialect.h"

#include "platform/db/database_error.h"
#include "platform/db/sql_tree.h"

#include <QHash>

#include <optional>

// The module's Oracle SQL on a PostgreSQL server with orafce, rewritten on the statement's tree
// (sql_tree.h).

namespace est03::db {

namespace {

using namespace sqltree;

// A subquery of its own, so the server reads the clock (and the setting's text) once per statement
// rather than once per row. The setting is the session's own: the module never sets it.
const QString kSysdate = QStringLiteral(
    "(SELECT CAST(COALESCE(CAST(NULLIF(current_setting('korva.fixed_date', true), '') AS timestamp), "
    "LOCALTIMESTAMP(0)) AS oracle.date))");

// Renders nodes; parameter marks become $k, numbered per statement in order of first use.
struct Renderer {
    std::vector<int> params;
    QHash<int, int> numberOf;  // query parameter (0-based) -> k

    void mark(const QString &text, QString &out)
    {
        bool ok = false;
        const int index = text.mid(1).toInt(&ok) - 1;
        if (!ok || index < 0)
            throw DatabaseError(QStringLiteral("Unexpected parameter mark '%1' in the statement").arg(text));
        auto found = numberOf.constFind(index);
        int k;
        if (found == numberOf.cend()) {
            params.push_back(index);
            k = int(params.size());
            numberOf.insert(index, k);
        } else {
            k = *found;
        }
        out += u'$' + QString::number(k);
    }

    void render(const Node &node, QString &out)
    {
        switch (node.kind) {
        case Node::Kind::Token:
            if (node.token == SqlTokenKind::Param && node.text.startsWith(u'?'))
                mark(node.text, out);
            else
                out += node.text;
            break;
        case Node::Kind::Group:
            out += u'(';
            render(node.children, out);
            if (node.closed)
                out += u')';
            break;
        case Node::Kind::Case:
            out += node.text;
            render(node.children, out);
            out += node.end;
            break;
        case Node::Kind::Raw: {
            // Produced text holds the marks of the operands it was made of.
            SqlLexer lexer(node.text);
            SqlToken token;
            while (lexer.next(token)) {
                const QString text = lexer.text(token).toString();
                if (token.kind == SqlTokenKind::Param && text.startsWith(u'?'))
                    mark(text, out);
                else
                    out += text;
            }
            break;
        }
        }
    }

    void render(const NodeList &list, QString &out)
    {
        for (const Node &node : list)
            render(node, out);
    }
};

// plainText keeps parameter marks as ?NNN: they are numbered when the statement is rendered.

// Splits a group's children at its top-level commas.
std::vector<NodeList> arguments(const NodeList &children)
{
    std::vector<NodeList> args(1);
    for (const Node &node : children) {
        if (isPunct(&node, QLatin1String(",")))
            args.emplace_back();
        else
            args.back().push_back(node);
    }
    return args;
}

enum class Shape { Null, Literal, Param, Expression };

struct Context {
    const std::vector<PgParamKind> *kinds;
};

Shape shapeOf(const NodeList &arg, const Context &context, PgParamKind *kind = nullptr)
{
    std::vector<const Node *> significant;
    for (const Node &node : arg)
        if (isSignificant(node))
            significant.push_back(&node);
    if (significant.size() != 1)
        return Shape::Expression;
    const Node *node = significant.front();
    if (isWord(node, QLatin1String("NULL")) || (node->kind == Node::Kind::Raw && node->text == QLatin1String("NULL")))
        return Shape::Null;
    if (node->kind == Node::Kind::Token && (node->token == SqlTokenKind::String || node->token == SqlTokenKind::Number))
        return Shape::Literal;
    if (node->kind == Node::Kind::Token && node->token == SqlTokenKind::Param && node->text.startsWith(u'?')) {
        const int index = node->text.mid(1).toInt() - 1;
        if (kind && index >= 0 && index < int(context.kinds->size()))
            *kind = (*context.kinds)[size_t(index)];
        return Shape::Param;
    }
    return Shape::Expression;
}

// DECODE(x, s1, r1, ..., [d]) as CASE: a null search value matches a null x; every result takes the
// type of the first, as Oracle converts them (a typed number given where the first result is a text
// column becomes that text).
QString decodeAsCase(const NodeList &children, const Context &context)
{
    std::vector<NodeList> args = arguments(children);
    if (args.size() < 3)
        throw DatabaseError(QStringLiteral("DECODE needs at least three arguments"));
    // An untyped value compared with nothing but NULL has no type the server could infer: text.
    auto typedText = [&](const NodeList &arg) {
        const QString text = plainText(arg).trimmed();
        PgParamKind kind = PgParamKind::Number;
        if (shapeOf(arg, context, &kind) == Shape::Param && kind == PgParamKind::Untyped)
            return QStringLiteral("CAST(%1 AS text)").arg(text);
        return text;
    };
    const QString subject = typedText(args[0]);
    const bool firstIsExpression = shapeOf(args[2], context) == Shape::Expression;
    const QString first = plainText(args[2]).trimmed();
    auto result = [&](const NodeList &arg) {
        const QString text = plainText(arg).trimmed();
        PgParamKind kind = PgParamKind::Untyped;
        if (firstIsExpression && shapeOf(arg, context, &kind) == Shape::Param && kind != PgParamKind::Untyped)
            return QStringLiteral("pg_temp.ora_as(CAST(%1 AS text), %2)").arg(text, first);
        return text;
    };
    QString out = QStringLiteral("(CASE");
    size_t i = 1;
    for (; i + 1 < args.size(); i += 2) {
        const QString search = plainText(args[i]).trimmed();
        if (shapeOf(args[i], context) == Shape::Null)
            out += QStringLiteral(" WHEN (%1) IS NULL THEN ").arg(subject);
        else
            out += QStringLiteral(" WHEN (%1) IS NOT DISTINCT FROM (%2) THEN ").arg(subject, search);
        out += i == 1 ? first : result(args[i + 1]);
    }
    if (i < args.size())
        out += QStringLiteral(" ELSE ") + result(args[i]);
    out += QStringLiteral(" END)");
    return out;
}

const QLatin1String kOperandStops[] = {
    QLatin1String("SELECT"), QLatin1String("FROM"), QLatin1String("WHERE"), QLatin1String("AND"),
    QLatin1String("OR"), QLatin1String("NOT"), QLatin1String("WHEN"), QLatin1String("THEN"),
    QLatin1String("ELSE"), QLatin1String("ON"), QLatin1String("BY"), QLatin1String("AS"),
    QLatin1String("IN"), QLatin1String("LIKE"), QLatin1String("IS"), QLatin1String("BETWEEN"),
    QLatin1String("UNION"), QLatin1String("ALL"), QLatin1String("DISTINCT"), QLatin1String("HAVING"),
    QLatin1String("GROUP"), QLatin1String("ORDER"), QLatin1String("SET"), QLatin1String("VALUES"),
    QLatin1String("ESCAPE"), QLatin1String("RETURN"),
};

bool isStopWord(const Node *node)
{
    if (!isWord(node))
        return false;
    for (QLatin1String stop : kOperandStops)
        if (node->text.compare(stop, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first node of the primary that ends at `end`: a literal, a parameter, a group, a CASE, a
// (dotted) name, or a call (a name and its argument group).
std::optional<size_t> primaryStart(const NodeList &list, size_t end)
{
    const Node &last = list[end];
    if (isStopWord(&last))
        return std::nullopt;
    size_t start = end;
    if (last.kind == Node::Kind::Group) {
        const auto before = previousSignificant(list, end);
        if (isWord(at(list, before)) && !isStopWord(at(list, before)))
            start = *before;
        else
            return end;
    } else if (last.kind == Node::Kind::Token && last.token != SqlTokenKind::Word && last.token != SqlTokenKind::QuotedIdent
               && last.token != SqlTokenKind::String && last.token != SqlTokenKind::Number
               && last.token != SqlTokenKind::Param) {
        return std::nullopt;
    }
    // SCHEMA.TABLE.COLUMN: names joined by dots.
    for (;;) {
        const auto dot = previousSignificant(list, start);
        if (!isPunct(at(list, dot), QLatin1String(".")))
            break;
        const auto name = previousSignificant(list, *dot);
        if (!name)
            break;
        start = *name;
    }
    return start;
}

// The last node of the primary that starts at `start`.
std::optional<size_t> primaryEnd(const NodeList &list, size_t start)
{
    const Node &first = list[start];
    if (isStopWord(&first))
        return std::nullopt;
    if (first.kind == Node::Kind::Token && (first.token == SqlTokenKind::String || first.token == SqlTokenKind::Number
                                            || first.token == SqlTokenKind::Param))
        return start;
    if (first.kind != Node::Kind::Token)
        return start;
    if (first.token != SqlTokenKind::Word && first.token != SqlTokenKind::QuotedIdent)
        return std::nullopt;
    size_t end = start;
    for (;;) {
        const auto dot = nextSignificant(list, end + 1);
        if (!isPunct(at(list, dot), QLatin1String(".")))
            break;
        const auto name = nextSignificant(list, *dot + 1);
        if (!name)
            break;
        end = *name;
    }
    const auto group = nextSignificant(list, end + 1);
    if (isGroup(at(list, group))) {
        end = *group;
        // An analytic call: f(...) OVER (...).
        const auto over = nextSignificant(list, end + 1);
        const auto window = over ? nextSignificant(list, *over + 1) : std::nullopt;
        if (isWord(at(list, over), QLatin1String("OVER")) && isGroup(at(list, window)))
            end = *window;
    }
    return end;
}

// a || b || c -> NULLIF(CONCAT(a, b, c), ''): CONCAT takes a null operand as empty text, and the
// empty result is null, as Oracle has it.
void concatenateAsOracle(NodeList &list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isPunct(&list[i], QLatin1String("||")))
            continue;
        const auto leftEnd = previousSignificant(list, i);
        const auto leftStart = leftEnd ? primaryStart(list, *leftEnd) : std::nullopt;
        if (!leftStart)
            throw DatabaseError(QStringLiteral("Cannot find the left operand of ||"));
        QStringList operands{plainText(list, *leftStart, *leftEnd + 1)};
        size_t end = i;
        size_t op = i;
        for (;;) {
            const auto rightStart = nextSignificant(list, op + 1);
            const auto rightEnd = rightStart ? primaryEnd(list, *rightStart) : std::nullopt;
            if (!rightEnd)
                throw DatabaseError(QStringLiteral("Cannot find the right operand of ||"));
            operands << plainText(list, *rightStart, *rightEnd + 1);
            end = *rightEnd;
            const auto next = nextSignificant(list, end + 1);
            if (!isPunct(at(list, next), QLatin1String("||")))
                break;
            op = *next;
        }
        Node call = Node::raw(QStringLiteral("NULLIF(CONCAT(") + operands.join(QStringLiteral(", ")) + QStringLiteral("), '')"));
        list.erase(list.begin() + long(*leftStart), list.begin() + long(end) + 1);
        list.insert(list.begin() + long(*leftStart), std::move(call));
        i = *leftStart;
    }
}

// x / y -> x / CAST(y AS numeric): the server's division of two whole numbers truncates, Oracle's
// never does.
void divideAsOracle(NodeList &list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isPunct(&list[i], QLatin1String("/")))
            continue;
        const auto start = nextSignificant(list, i + 1);
        const auto end = start ? primaryEnd(list, *start) : std::nullopt;
        if (!end)
            continue;
        Node cast = Node::raw(QStringLiteral("CAST(") + plainText(list, *start, *end + 1) + QStringLiteral(" AS numeric)"));
        list.erase(list.begin() + long(*start), list.begin() + long(*end) + 1);
        list.insert(list.begin() + long(*start), std::move(cast));
    }
}

bool tablePosition(const Node *previous)
{
    return isWord(previous, QLatin1String("FROM")) || isWord(previous, QLatin1String("JOIN"))
        || isWord(previous, QLatin1String("INTO")) || isWord(previous, QLatin1String("UPDATE"))
        || isWord(previous, QLatin1String("DELETE"));
}

void rewriteList(NodeList &list, const Context &context);

// Tables private to each session: the scratch lists, the session rows handed over by the host and the
// accounting inconsistencies recorded for the error dialog. The server has no global temporary
// tables; each session has them in its own temporary schema.
bool isSessionTable(const QString &schema, const QString &table)
{
    static const std::pair<QLatin1String, QLatin1String> tables[] = {
        {QLatin1String("KORVA"), QLatin1String("CLAUSULA_IN")},
        {QLatin1String("KORVA"), QLatin1String("KORVA_SESSION")},
        {QLatin1String("KORVA_FIS"), QLatin1String("INCONSISTENCIA_CONTABILIZACAO")},
    };
    for (const auto &[s, t] : tables)
        if (schema == s && table == t)
            return true;
    return false;
}

void rewriteWords(NodeList &list, const Context &context)
{
    const bool selectList = isWord(at(list, nextSignificant(list, 0)), QLatin1String("SELECT"));
    bool inSelectList = false;
    NodeList out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Node &node = list[i];
        const Node *previous = at(out, previousSignificant(out, out.size()));
        const bool afterDot = isPunct(previous, QLatin1String("."));
        const auto nextIndex = nextSignificant(list, i + 1);
        const Node *next = at(list, nextIndex);
        if (selectList && isWord(&node, QLatin1String("SELECT")))
            inSelectList = true;
        else if (isWord(&node, QLatin1String("FROM")))
            inSelectList = false;

        if (node.kind == Node::Kind::Token && node.token == SqlTokenKind::String && node.text == QLatin1String("''")) {
            out.push_back(Node::raw(QStringLiteral("NULL")));
            continue;
        }
        if (node.kind == Node::Kind::Token && node.token == SqlTokenKind::Param && inSelectList
            && (isWord(previous, QLatin1String("SELECT")) || isPunct(previous, QLatin1String(",")))) {
            // A value of its own in the select list: the server has nothing to infer an untyped one
            // from, and names the column "?column?"; without an alias of its own it is named after
            // its mark, which the query layer turns into the parameter's name, as on SQLite.
            PgParamKind kind = PgParamKind::Untyped;
            NodeList single{node};
            shapeOf(single, context, &kind);
            QString value = kind == PgParamKind::Untyped ? QStringLiteral("CAST(") + node.text + QStringLiteral(" AS text)")
                                                         : node.text;
            if (!next || isPunct(next, QLatin1String(",")) || isWord(next, QLatin1String("FROM")))
                value += QStringLiteral(" AS \"") + node.text + u'"';
            out.push_back(Node::raw(value));
            continue;
        }
        if (!isWord(&node) || afterDot) {
            out.push_back(std::move(node));
            continue;
        }
        const QString word = node.text.toUpper();
        const bool called = isGroup(next);
        if (word == QLatin1String("SYSDATE") && !called) {
            out.push_back(Node::raw(kSysdate));
            continue;
        }
        if (word == QLatin1String("USER") && !called && !isPunct(next, QLatin1String("."))) {
            // Oracle keeps a login as its name was written unquoted, in capitals; the server keeps it
            // in small letters. Printed footers and the permission table read the Oracle form.
            out.push_back(Node::raw(QStringLiteral("CAST(pg_catalog.upper(SESSION_USER) AS varchar)")));
            continue;
        }
        if (word == QLatin1String("TRUNC") && called) {
            out.push_back(Node::raw(QStringLiteral("pg_temp.ora_trunc")));
            continue;
        }
        if (word == QLatin1String("TO_NUMBER") && called && arguments(list[*nextIndex].children).size() == 1) {
            out.push_back(Node::raw(QStringLiteral("pg_temp.ora_to_number")));
            continue;
        }
        if (word == QLatin1String("DECODE") && called) {
            out.push_back(Node::raw(decodeAsCase(list[*nextIndex].children, context)));
            i = *nextIndex;
            continue;
        }
        // The host's session tables are temporary tables of each session.
        if (isPunct(next, QLatin1String("."))) {
            const auto tableIndex = nextSignificant(list, *nextIndex + 1);
            if (isWord(at(list, tableIndex)) && isSessionTable(word, list[*tableIndex].text.toUpper())) {
                out.push_back(Node::raw(QStringLiteral("pg_temp")));
                continue;
            }
        }
        // SCHEMA.PACKAGE.ROUTINE[(...)]
        if (isPunct(next, QLatin1String(".")) && !tablePosition(previous)) {
            const auto secondIndex = nextSignificant(list, *nextIndex + 1);
            const auto dot2Index = secondIndex ? nextSignificant(list, *secondIndex + 1) : std::nullopt;
            const auto thirdIndex = dot2Index ? nextSignificant(list, *dot2Index + 1) : std::nullopt;
            if (isWord(at(list, secondIndex)) && isPunct(at(list, dot2Index), QLatin1String("."))
                && isWord(at(list, thirdIndex))) {
                QString call = node.text + u'.' + list[*secondIndex].text + QStringLiteral("__") + list[*thirdIndex].text;
                const auto argsIndex = nextSignificant(list, *thirdIndex + 1);
                if (isGroup(at(list, argsIndex))) {
                    out.push_back(Node::raw(call));
                    i = *thirdIndex;
                } else {
                    out.push_back(Node::raw(call + QStringLiteral("()")));
                    i = *thirdIndex;
                }
                continue;
            }
        }
        out.push_back(std::move(node));
    }
    list = std::move(out);
}

// TRUNC(a) - TRUNC(b) -> the difference of the two calendar days: the same whole number of days,
// in the server's own date arithmetic instead of a function of intervals row by row; a double, as
// orafce's difference of two dates is.
void subtractTruncatedDates(NodeList &list)
{
    auto truncCall = [&](std::optional<size_t> name) -> std::optional<size_t> {
        if (!isWord(at(list, name), QLatin1String("TRUNC")))
            return std::nullopt;
        const auto group = nextSignificant(list, *name + 1);
        if (!isGroup(at(list, group)) || arguments(list[*group].children).size() != 1)
            return std::nullopt;
        return group;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const auto left = truncCall(i);
        const Node *before = at(list, previousSignificant(list, i));
        if (!left || isPunct(before, QLatin1String(".")) || isPunct(before, QLatin1String("-"))
            || isPunct(before, QLatin1String("+")) || isPunct(before, QLatin1String("*"))
            || isPunct(before, QLatin1String("/")) || isPunct(before, QLatin1String("||")))
            continue;
        const auto minus = nextSignificant(list, *left + 1);
        if (!isPunct(at(list, minus), QLatin1String("-")))
            continue;
        const auto rightName = nextSignificant(list, *minus + 1);
        const auto right = truncCall(rightName);
        if (!right)
            continue;
        // Nothing that binds tighter than "-" may follow the right operand.
        const Node *after = at(list, nextSignificant(list, *right + 1));
        if (isPunct(after, QLatin1String("*")) || isPunct(after, QLatin1String("/")) || isPunct(after, QLatin1String("."))
            || isPunct(after, QLatin1String("||")))
            continue;
        Node difference = Node::raw(QStringLiteral("CAST(CAST(%1 AS pg_catalog.date) - CAST(%2 AS pg_catalog.date) AS double precision)")
                                        .arg(plainText(list[*left].children).trimmed(), plainText(list[*right].children).trimmed()));
        list.erase(list.begin() + long(i), list.begin() + long(*right) + 1);
        list.insert(list.begin() + long(i), std::move(difference));
    }
}

// (TRUNC(x) - TRUNC(y)) BETWEEN a AND b -> y >= day(x) - floor(b) AND y < day(x) - ceil(a) + 1:
// the age of y in whole days within a window is y within the matching window of dates. The server
// knows from the column's statistics how many rows that leaves, and can read an index for it; of a
// difference it can only guess, and its guess (one row in two hundred) turns a summary over the
// whole stock into a plan for a few thousand rows. The bounds are held within some thousands of years
// of x, where the server's dates end.
void boundTruncatedDays(NodeList &list, const Context &context)
{
    auto single = [&](std::optional<size_t> i) {
        const Node *node = at(list, i);
        return node && node->kind == Node::Kind::Token
            && (node->token == SqlTokenKind::Param || node->token == SqlTokenKind::Number);
    };
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isGroup(&list[i]))
            continue;
        NodeList &inner = list[i].children;
        std::vector<size_t> parts;
        for (size_t k = 0; k < inner.size(); ++k)
            if (isSignificant(inner[k]))
                parts.push_back(k);
        if (parts.size() != 5 || !isWord(&inner[parts[0]], QLatin1String("TRUNC")) || !isGroup(&inner[parts[1]])
            || !isPunct(&inner[parts[2]], QLatin1String("-")) || !isWord(&inner[parts[3]], QLatin1String("TRUNC"))
            || !isGroup(&inner[parts[4]]) || arguments(inner[parts[1]].children).size() != 1
            || arguments(inner[parts[4]].children).size() != 1)
            continue;
        const auto between = nextSignificant(list, i + 1);
        const auto low = between ? nextSignificant(list, *between + 1) : std::nullopt;
        const auto andWord = low ? nextSignificant(list, *low + 1) : std::nullopt;
        const auto high = andWord ? nextSignificant(list, *andWord + 1) : std::nullopt;
        if (!isWord(at(list, between), QLatin1String("BETWEEN")) || !single(low)
            || !isWord(at(list, andWord), QLatin1String("AND")) || !single(high))
            continue;
        const Node *after = at(list, nextSignificant(list, *high + 1));
        if (after && after->kind == Node::Kind::Token && after->token == SqlTokenKind::Punct
            && !isPunct(after, QLatin1String(")")) && !isPunct(after, QLatin1String(",")))
            continue;
        rewriteList(inner[parts[1]].children, context);
        rewriteList(inner[parts[4]].children, context);
        const QString x = plainText(inner[parts[1]].children).trimmed();
        const QString y = plainText(inner[parts[4]].children).trimmed();
        const auto days = [](const QString &bound, const char *round) {
            return QStringLiteral("CAST(LEAST(GREATEST(pg_catalog.%1(CAST(%2 AS numeric)), -1000000), 1000000) AS integer)")
                .arg(QLatin1String(round), bound);
        };
        const QString day = QStringLiteral("CAST(%1 AS pg_catalog.date)").arg(x);
        Node window = Node::raw(QStringLiteral("(%1 >= CAST(%2 - %3 AS timestamp) AND %1 < CAST(%2 - %4 + 1 AS timestamp))")
                                    .arg(y, day, days(list[*high].text, "floor"), days(list[*low].text, "ceil")));
        list.erase(list.begin() + long(i), list.begin() + long(*high) + 1);
        list.insert(list.begin() + long(i), std::move(window));
    }
}

void rewriteList(NodeList &list, const Context &context)
{
    boundTruncatedDays(list, context);  // reads the TRUNC calls as written, before they are rewritten
    for (Node &node : list)
        if (node.kind == Node::Kind::Group || node.kind == Node::Kind::Case)
            rewriteList(node.children, context);
    subtractTruncatedDates(list);
    rewriteWords(list, context);
    concatenateAsOracle(list);
    divideAsOracle(list);
}

std::optional<QString> setRole(const NodeList &list)
{
    const auto role = parseSetRole(list);
    if (!role)
        return std::nullopt;
    return QStringLiteral("SELECT KORVA.SET_ROLE(%1, %2)")
        .arg(sqlLiteral(role->role), role->password ? sqlLiteral(*role->password) : QStringLiteral("NULL"));
}

PgStatement renderStatement(NodeList list, const Context &context)
{
    if (auto role = setRole(list))
        return {*role, {}};
    const auto first = nextSignificant(list, 0);
    if (isWord(at(list, first), QLatin1String("DELETE"))) {
        const auto target = nextSignificant(list, *first + 1);
        if (target && !isWord(&list[*target], QLatin1String("FROM"))) {
            Node from = Node::raw(QStringLiteral(" FROM"));
            list.insert(list.begin() + long(*first) + 1, std::move(from));
        }
    }
    rewriteList(list, context);
    Renderer renderer;
    PgStatement statement;
    renderer.render(list, statement.sql);
    statement.params = std::move(renderer.params);
    statement.sql = statement.sql.trimmed();
    return statement;
}

std::vector<NodeList> splitStatements(const NodeList &list, size_t from, size_t to)
{
    std::vector<NodeList> statements(1);
    for (size_t i = from; i < to; ++i) {
        if (isPunct(&list[i], QLatin1String(";")))
            statements.emplace_back();
        else
            statements.back().push_back(list[i]);
    }
    std::vector<NodeList> kept;
    for (NodeList &statement : statements)
        if (nextSignificant(statement, 0))
            kept.push_back(std::move(statement));
    return kept;
}

// BEGIN ...; END; -> its statements; a procedure call becomes a SELECT of the function.
std::optional<std::vector<NodeList>> blockStatements(const NodeList &list)
{
    const auto begin = nextSignificant(list, 0);
    if (!isWord(at(list, begin), QLatin1String("BEGIN")))
        return std::nullopt;
    const auto next = nextSignificant(list, *begin + 1);
    if (!next || isPunct(at(list, next), QLatin1String(";")) || isWord(at(list, next), QLatin1String("TRANSACTION"))
        || isWord(at(list, next), QLatin1String("WORK")) || isWord(at(list, next), QLatin1String("ISOLATION")))
        return std::nullopt;
    // The block's END is the last END word of the text.
    size_t end = list.size();
    for (size_t i = list.size(); i-- > *begin + 1;) {
        if (isWord(&list[i], QLatin1String("END"))) {
            end = i;
            break;
        }
    }
    if (end == list.size())
        throw DatabaseError(QStringLiteral("Block without END"));
    std::vector<NodeList> result;
    for (NodeList &statement : splitStatements(list, *begin + 1, end)) {
        const auto word = nextSignificant(statement, 0);
        if (isWord(at(statement, word), QLatin1String("NULL")) && !nextSignificant(statement, *word + 1))
            continue;
        const QString upper = isWord(at(statement, word)) ? statement[*word].text.toUpper() : QString();
        static const QStringList dml{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                     QStringLiteral("DELETE"), QStringLiteral("SET"), QStringLiteral("WITH")};
        if (!dml.contains(upper)) {
            // A procedure call: its name (a three-part name is rewritten below) and arguments.
            NodeList call;
            call.push_back(Node::raw(QStringLiteral("SELECT ")));
            bool hasArgs = false;
            for (size_t i = *word; i < statement.size(); ++i) {
                call.push_back(statement[i]);
                hasArgs = hasArgs || isGroup(&statement[i]);
            }
            const auto last = previousSignificant(call, call.size());
            if (!hasArgs && !isGroup(at(call, last))) {
                // A name with two parts (SCHEMA.PROCEDURE) is called without arguments here; a name
                // with three gets its parentheses from the package rewrite.
                int dots = 0;
                for (const Node &node : call)
                    dots += isPunct(&node, QLatin1String(".")) ? 1 : 0;
                if (dots < 2)
                    call.push_back(Node::raw(QStringLiteral("()")));
            }
            result.push_back(std::move(call));
        } else {
            result.push_back(std::move(statement));
        }
    }
    return result;
}

}  // namespace

std::vector<PgStatement> rewriteOracleSqlForPostgres(const QString &oracleSql, const std::vector<PgParamKind> &kinds)
{
    const NodeList tree = buildTree(oracleSql);
    const Context context{&kinds};
    std::vector<NodeList> statements;
    if (auto block = blockStatements(tree))
        statements = std::move(*block);
    else
        statements = splitStatements(tree, 0, tree.size());
    std::vector<PgStatement> result;
    for (NodeList &statement : statements)
        result.push_back(renderStatement(std::move(statement), context));
    return result;
}

QStringList pgSessionFunctionsSql()
{
    return {
        // TRUNC of a date stays an Oracle DATE (orafce's gives a timestamp, and a timestamp minus a
        // timestamp is an interval, not Oracle's number of days).
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_trunc(timestamp) RETURNS oracle.date LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT CAST(date_trunc(''day'', $1) AS oracle.date)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_trunc(timestamp, text) RETURNS oracle.date LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT CAST(oracle.trunc(CAST($1 AS pg_catalog.date), $2) AS oracle.date)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_trunc(numeric) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT pg_catalog.trunc($1)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_trunc(numeric, integer) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT pg_catalog.trunc($1, $2)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_trunc(double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT pg_catalog.trunc($1)'"),
        // TO_NUMBER of what is a number already is that number (orafce's goes through its text, row by
        // row, and the planner cannot see through it); a text is read as orafce reads it.
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_to_number(numeric) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT $1'"),
        // Whole numbers have their own, or the server would pick the double's for them, its preferred
        // number type.
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_to_number(integer) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT CAST($1 AS numeric)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_to_number(bigint) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT CAST($1 AS numeric)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_to_number(double precision) RETURNS numeric "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT CAST($1 AS numeric)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_to_number(text) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT oracle.to_number($1)'"),
        // A value given as text, in the type of a model value: Oracle's implicit conversion of a
        // DECODE result to the type of the first.
        QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.ora_as(value text, model anyelement) RETURNS anyelement "
                       "LANGUAGE plpgsql IMMUTABLE AS 'BEGIN RETURN value; END'"),
    };
}

QStringList pgDropSessionFunctionsSql()
{
    return {
        QStringLiteral("DROP FUNCTION IF EXISTS pg_temp.ora_trunc(timestamp), pg_temp.ora_trunc(timestamp, text), "
                       "pg_temp.ora_trunc(numeric), pg_temp.ora_trunc(numeric, integer), "
                       "pg_temp.ora_trunc(double precision), pg_temp.ora_to_number(numeric), "
                       "pg_temp.ora_to_number(integer), pg_temp.ora_to_number(bigint), "
                       "pg_temp.ora_to_number(double precision), pg_temp.ora_to_number(text), "
                       "pg_temp.ora_as(text, anyelement)"),
    };
}

}  // namespace est03::db
