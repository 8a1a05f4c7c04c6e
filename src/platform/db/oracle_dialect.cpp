#include "platform/db/oracle_dialect.h"

#include "platform/db/database_error.h"
#include "platform/db/sql_tree.h"

#include <QSet>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The module's statements are Oracle SQL. They are turned into SQLite SQL on the statement's tree
// (sql_tree.h). Every pass reads its list once; the tree is as deep as the statement nests, which is
// capped (kMaxSqlNesting).

namespace est03::db {

namespace {

using namespace sqltree;
using TokenKind = SqlTokenKind;

QString upperWord(const Node *node) { return isWord(node) ? node->text.toUpper() : QString(); }

const QSet<QString> &schemas()
{
    static const QSet<QString> set = {QStringLiteral("KORVA"),     QStringLiteral("KORVA_MAT"),
                                      QStringLiteral("KORVA_VEN"), QStringLiteral("KORVA_PCP"),
                                      QStringLiteral("KORVA_PEC"), QStringLiteral("KORVA_FIS")};
    return set;
}

// Words that end a table reference: whatever follows a table name and is one of these is not its alias.
const QSet<QString> &clauseWords()
{
    static const QSet<QString> set = {
        QStringLiteral("WHERE"),  QStringLiteral("ON"),        QStringLiteral("USING"),   QStringLiteral("JOIN"),
        QStringLiteral("INNER"),  QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),   QStringLiteral("FULL"),
        QStringLiteral("OUTER"),  QStringLiteral("CROSS"),     QStringLiteral("NATURAL"), QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),  QStringLiteral("HAVING"),    QStringLiteral("UNION"),   QStringLiteral("INTERSECT"),
        QStringLiteral("MINUS"),  QStringLiteral("EXCEPT"),    QStringLiteral("CONNECT"), QStringLiteral("START"),
        QStringLiteral("SET"),    QStringLiteral("VALUES"),    QStringLiteral("WINDOW"),  QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("FOR"),       QStringLiteral("SELECT"),  QStringLiteral("FROM"),
        QStringLiteral("RETURNING"), QStringLiteral("INDEXED"), QStringLiteral("NOT"),    QStringLiteral("WITH"),
        QStringLiteral("AND"),    QStringLiteral("OR"),        QStringLiteral("INTO"),    QStringLiteral("WHEN"),
        QStringLiteral("THEN"),   QStringLiteral("ELSE"),      QStringLiteral("END"),     QStringLiteral("DEFAULT"),
        QStringLiteral("LOG"),    QStringLiteral("PARTITION")};
    return set;
}

// Words that can stand right before "(" without being the name of a called function.
const QSet<QString> &nonFunctionWords()
{
    static const QSet<QString> set = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),    QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),    QStringLiteral("IN"),       QStringLiteral("EXISTS"),
        QStringLiteral("ON"),     QStringLiteral("BY"),     QStringLiteral("THEN"),     QStringLiteral("ELSE"),
        QStringLiteral("WHEN"),   QStringLiteral("CASE"),   QStringLiteral("VALUES"),   QStringLiteral("AS"),
        QStringLiteral("IS"),     QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),  QStringLiteral("UNION"),
        QStringLiteral("ALL"),    QStringLiteral("DISTINCT"), QStringLiteral("HAVING"), QStringLiteral("INTO"),
        QStringLiteral("SET"),    QStringLiteral("RETURN"), QStringLiteral("ANY"),      QStringLiteral("SOME"),
        QStringLiteral("PRIOR"),  QStringLiteral("ESCAPE"), QStringLiteral("USING"),    QStringLiteral("JOIN"),
        QStringLiteral("WITH"),   QStringLiteral("ORDER"),  QStringLiteral("GROUP"),    QStringLiteral("NULL"),
        QStringLiteral("MINUS"),  QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("END")};
    return set;
}

// Whether the node can be the last node of an operand (so that a following + or - is binary).
bool endsOperand(const Node *node)
{
    if (!node)
        return false;
    if (node->kind == Node::Kind::Group || node->kind == Node::Kind::Case)
        return true;
    if (node->kind == Node::Kind::Raw)
        return node->operand;
    switch (node->token) {
    case TokenKind::String:
    case TokenKind::QuotedIdent:
    case TokenKind::Number:
    case TokenKind::Param:
        return true;
    case TokenKind::Word: {
        const QString word = node->text.toUpper();
        return word == QLatin1String("END") || word == QLatin1String("NULL") || !nonFunctionWords().contains(word);
    }
    default:
        return false;
    }
}

QString identifierText(const Node &node)
{
    if (node.token == TokenKind::QuotedIdent) {
        QString inner = node.text.mid(1, node.text.size() - 2);
        return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return node.text;
}

bool isName(const Node *node)
{
    return node && node->kind == Node::Kind::Token
        && (node->token == TokenKind::Word || node->token == TokenKind::QuotedIdent);
}

// Whether the table reference that ends before `from` is followed by an alias of its own.
bool aliasFollows(const NodeList &list, size_t from)
{
    const Node *next = at(list, nextSignificant(list, from));
    if (!next || next->kind != Node::Kind::Token)
        return false;
    if (next->token == TokenKind::QuotedIdent)
        return true;
    if (next->token != TokenKind::Word)
        return false;
    const QString word = next->text.toUpper();
    return word == QLatin1String("AS") || !clauseWords().contains(word);
}

// Whether a name after `prev` names a table: after FROM, JOIN, INTO, UPDATE, DELETE, or a comma of a
// FROM list. Anywhere else a two-part name can only be a routine.
bool tablePosition(const Node *prev, bool inFromClause)
{
    const QString word = upperWord(prev);
    return word == QLatin1String("FROM") || word == QLatin1String("JOIN") || word == QLatin1String("INTO")
        || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE") || word == QLatin1String("TABLE")
        || (isPunct(prev, ",") && inFromClause);
}

// SYSDATE, USER, DUAL, the empty literal and schema-qualified names.
NodeList rewriteNames(NodeList list)
{
    NodeList out;
    out.reserve(list.size());
    // Groups and CASEs move on to the output (their kind stays for the look back); tokens are copied,
    // which shares their text.
    auto keep = [&](Node &node) {
        out.push_back(node.kind == Node::Kind::Group || node.kind == Node::Kind::Case ? std::move(node) : node);
    };
    bool inFromClause = false;
    std::optional<size_t> previous;  // the last significant node before i
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0 && isSignificant(list[i - 1]))
            previous = i - 1;
        Node &node = list[i];
        const Node *prev = at(list, previous);
        const bool afterDot = isPunct(prev, ".");

        if (isWord(&node)) {
            static const QSet<QString> endsFromClause = {
                QStringLiteral("WHERE"), QStringLiteral("GROUP"),  QStringLiteral("ORDER"),   QStringLiteral("HAVING"),
                QStringLiteral("UNION"), QStringLiteral("MINUS"),  QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"),
                QStringLiteral("SET"),   QStringLiteral("VALUES"), QStringLiteral("CONNECT"), QStringLiteral("START"),
                QStringLiteral("WINDOW"), QStringLiteral("LIMIT"), QStringLiteral("SELECT")};
            const QString word = node.text.toUpper();
            if (word == QLatin1String("FROM"))
                inFromClause = true;
            else if (endsFromClause.contains(word))
                inFromClause = false;
        }

        if (node.kind == Node::Kind::Token && node.token == TokenKind::String && node.text == QLatin1String("''")) {
            // The empty text is null in Oracle, wherever it is written.
            out.push_back(Node::raw(QStringLiteral("NULL"), true));
            continue;
        }
        if (!isName(&node) || afterDot) {
            keep(node);
            continue;
        }

        const auto nextIndex = nextSignificant(list, i + 1);
        const Node *next = at(list, nextIndex);

        if (schemas().contains(identifierText(node).toUpper()) && isPunct(next, ".")) {
            // SCHEMA.NAME or SCHEMA.PACKAGE.ROUTINE
            QStringList parts{identifierText(node).toUpper()};
            size_t last = i;
            auto dot = nextIndex;
            while (parts.size() < 3 && dot && isPunct(&list[*dot], ".")) {
                const auto nameIndex = nextSignificant(list, *dot + 1);
                if (!isName(at(list, nameIndex)))
                    break;
                parts << identifierText(list[*nameIndex]).toUpper();
                last = *nameIndex;
                dot = nextSignificant(list, last + 1);
            }
            if (parts.size() == 1) {
                keep(node);
                continue;
            }
            const QString name = parts.join(QStringLiteral("__"));
            const Node *after = at(list, dot);
            if (parts.size() == 3 || !tablePosition(prev, inFromClause)) {
                // A routine: its arguments (the following group) stay where they are. Without them it
                // is called with none.
                out.push_back(Node::raw(isGroup(after) ? name : name + QStringLiteral("()"), true));
            } else {
                QString table = name;
                if (!aliasFollows(list, last + 1))
                    table += QStringLiteral(" AS ") + parts.last();  // so NAME.COLUMN still resolves
                out.push_back(Node::raw(table, false));
            }
            i = last;
            continue;
        }

        if (node.token == TokenKind::Word && isGroup(next)) {
            // Oracle's built-ins run under names of their own, so that SQLite's built-ins of the same
            // name keep their meaning for whoever else uses the connection.
            const QString word = node.text.toUpper();
            if (isOracleBuiltin(word) && !nonFunctionWords().contains(word)) {
                out.push_back(Node::raw(QLatin1String(kOracleFunctionPrefix) + word, true));
                continue;
            }
        }
        if (node.token == TokenKind::Word && !isPunct(next, ".") && !isGroup(next)) {
            const QString word = node.text.toUpper();
            if (word == QLatin1String("SYSDATE")) {
                out.push_back(Node::raw(QStringLiteral("ORA_SYSDATE()"), true));
                continue;
            }
            if (word == QLatin1String("USER")) {
                out.push_back(Node::raw(QStringLiteral("KORVA__CURRENT_USER()"), true));
                continue;
            }
            if (word == QLatin1String("DUAL") && tablePosition(prev, inFromClause)) {
                QString dual = QStringLiteral("(SELECT 'X' AS DUMMY)");
                if (!aliasFollows(list, i + 1))
                    dual += QStringLiteral(" DUAL");
                out.push_back(Node::raw(dual, false));
                continue;
            }
        }
        keep(node);
    }
    return out;
}

// The first node of the operand that ends at `end`, or nothing when the operand is not one primary.
std::optional<size_t> operandStart(const NodeList &list, size_t end)
{
    const Node &last = list[end];
    size_t start = end;
    auto extendNameChain = [&](size_t index) {
        size_t first = index;
        for (;;) {
            const auto dot = previousSignificant(list, first);
            if (!dot || !isPunct(&list[*dot], "."))
                break;
            const auto name = previousSignificant(list, *dot);
            if (!name || !isName(&list[*name]))
                break;
            first = *name;
        }
        return first;
    };
    if (last.kind == Node::Kind::Group) {
        start = end;
        const auto before = previousSignificant(list, end);
        const Node *prev = at(list, before);
        if (isWord(prev, "OVER")) {
            const auto call = previousSignificant(list, *before);
            if (!call || !isGroup(&list[*call]))
                return std::nullopt;
            return operandStart(list, *call);
        }
        if (prev && prev->kind == Node::Kind::Raw && prev->operand)
            start = *before;
        else if (isName(prev) && !(isWord(prev) && nonFunctionWords().contains(prev->text.toUpper())))
            start = extendNameChain(*before);
    } else if (last.kind == Node::Kind::Case) {
        start = end;
    } else if (last.kind == Node::Kind::Raw) {
        if (!last.operand)
            return std::nullopt;
    } else {
        switch (last.token) {
        case TokenKind::Word:
            if (nonFunctionWords().contains(last.text.toUpper()) && !isWord(&last, "NULL"))
                return std::nullopt;
            [[fallthrough]];
        case TokenKind::QuotedIdent:
            start = extendNameChain(end);
            break;
        case TokenKind::String: {
            const auto before = previousSignificant(list, end);
            if (isWord(at(list, before), "DATE") || isWord(at(list, before), "TIMESTAMP"))
                start = *before;
            break;
        }
        case TokenKind::Number:
        case TokenKind::Param:
            break;
        default:
            return std::nullopt;
        }
    }
    // A sign in front belongs to the operand when nothing that ends an operand stands before it.
    const auto sign = previousSignificant(list, start);
    if (sign && (isPunct(&list[*sign], "-") || isPunct(&list[*sign], "+"))
        && !endsOperand(at(list, previousSignificant(list, *sign))))
        start = *sign;
    return start;
}

// The last node of the operand that starts at `start`, or nothing when it is not one primary.
std::optional<size_t> operandEnd(const NodeList &list, size_t start)
{
    size_t index = start;
    if (isPunct(&list[index], "-") || isPunct(&list[index], "+")) {
        const auto next = nextSignificant(list, index + 1);
        if (!next)
            return std::nullopt;
        index = *next;
    }
    const Node &first = list[index];
    auto callTail = [&](size_t end) {
        auto next = nextSignificant(list, end + 1);
        if (next && isGroup(&list[*next])) {
            end = *next;
            const auto over = nextSignificant(list, end + 1);
            if (isWord(at(list, over), "OVER")) {
                const auto window = nextSignificant(list, *over + 1);
                if (window && isGroup(&list[*window]))
                    end = *window;
            }
        }
        return end;
    };
    if (first.kind == Node::Kind::Group || first.kind == Node::Kind::Case)
        return index;
    if (first.kind == Node::Kind::Raw)
        return first.operand ? std::optional<size_t>(callTail(index)) : std::nullopt;
    switch (first.token) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Param:
        return index;
    case TokenKind::Word: {
        const QString word = first.text.toUpper();
        if (word == QLatin1String("NULL"))
            return index;
        if (word == QLatin1String("DATE") || word == QLatin1String("TIMESTAMP")) {
            const auto literal = nextSignificant(list, index + 1);
            if (literal && list[*literal].kind == Node::Kind::Token && list[*literal].token == TokenKind::String)
                return literal;
        }
        if (nonFunctionWords().contains(word))
            return std::nullopt;
        [[fallthrough]];
    }
    case TokenKind::QuotedIdent: {
        size_t end = index;
        for (;;) {
            const auto dot = nextSignificant(list, end + 1);
            if (!dot || !isPunct(&list[*dot], "."))
                break;
            const auto name = nextSignificant(list, *dot + 1);
            if (!name || !(isName(&list[*name]) || isPunct(&list[*name], "*")))
                break;
            end = *name;
        }
        return callTail(end);
    }
    default:
        return std::nullopt;
    }
}

QString renderRange(const NodeList &list, size_t from, size_t to)
{
    QString out;
    for (size_t i = from; i <= to; ++i)
        out += plainText(list[i]);
    return out.trimmed();
}

// Moves a group or CASE on to `out`; copies a token or produced text, which shares its text. The
// passes below still look back at nodes they have passed, and see the kind of a moved node.
void keepNode(NodeList &out, Node &node)
{
    out.push_back(node.kind == Node::Kind::Group || node.kind == Node::Kind::Case ? std::move(node) : node);
}

// ORA_CONCAT of the operands. SQLite takes at most 127 arguments in one call, so a longer chain is
// concatenated in parts, each part being an operand of the next call up.
QString concatenationCall(QStringList operands)
{
    constexpr qsizetype kPart = 64;
    const QString call = QLatin1String(kOracleFunctionPrefix) + QStringLiteral("CONCAT(");
    while (operands.size() > kPart) {
        QStringList parts;
        for (qsizetype k = 0; k < operands.size(); k += kPart)
            parts << call + operands.mid(k, kPart).join(QStringLiteral(", ")) + u')';
        operands = std::move(parts);
    }
    return call + operands.join(QStringLiteral(", ")) + u')';
}

// a || b || c -> ORA_CONCAT(a, b, c): Oracle takes a null operand as empty text, prints numbers its own
// way, and gives null for an empty result.
NodeList rewriteConcatenation(NodeList list)
{
    NodeList out;
    size_t copied = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isPunct(&list[i], "||"))
            continue;
        const auto leftEnd = previousSignificant(list, i);
        const auto leftStart = leftEnd ? operandStart(list, *leftEnd) : std::nullopt;
        if (!leftStart || *leftStart < copied)
            continue;
        QStringList operands{renderRange(list, *leftStart, *leftEnd)};
        size_t chainEnd = *leftEnd;
        size_t bar = i;
        bool complete = true;
        for (;;) {
            const auto rightStart = nextSignificant(list, bar + 1);
            const auto rightEnd = rightStart ? operandEnd(list, *rightStart) : std::nullopt;
            if (!rightEnd) {
                complete = false;
                break;
            }
            operands << renderRange(list, *rightStart, *rightEnd);
            chainEnd = *rightEnd;
            const auto next = nextSignificant(list, chainEnd + 1);
            if (!next || !isPunct(&list[*next], "||"))
                break;
            bar = *next;
        }
        if (!complete)
            continue;
        for (size_t k = copied; k < *leftStart; ++k)
            keepNode(out, list[k]);
        out.push_back(Node::raw(concatenationCall(std::move(operands)), true));
        copied = chainEnd + 1;
        i = chainEnd;
    }
    for (size_t k = copied; k < list.size(); ++k)
        keepNode(out, list[k]);
    return out;
}

// Parts of an operand of a comparison: values, and the operators that bind tighter than LIKE.
bool isTightOperator(const Node &node)
{
    static const QSet<QString> operators = {QStringLiteral("."), QStringLiteral("+"),  QStringLiteral("-"),
                                            QStringLiteral("*"), QStringLiteral("/"),  QStringLiteral("%"),
                                            QStringLiteral("||"), QStringLiteral("&"), QStringLiteral("|"),
                                            QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("~")};
    return node.kind == Node::Kind::Token && node.token == TokenKind::Punct && operators.contains(node.text);
}

bool isValuePart(const Node &node)
{
    if (node.kind == Node::Kind::Group || node.kind == Node::Kind::Case)
        return true;
    if (node.kind == Node::Kind::Raw)
        return node.operand;
    switch (node.token) {
    case TokenKind::String:
    case TokenKind::QuotedIdent:
    case TokenKind::Number:
    case TokenKind::Param:
        return true;
    case TokenKind::Word: {
        static const QSet<QString> stops = {QStringLiteral("LEFT"),  QStringLiteral("RIGHT"), QStringLiteral("INNER"),
                                            QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("FULL"),
                                            QStringLiteral("NATURAL"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),
                                            QStringLiteral("GLOB"),  QStringLiteral("REGEXP"), QStringLiteral("MATCH")};
        const QString word = node.text.toUpper();
        return word == QLatin1String("NULL") || (!nonFunctionWords().contains(word) && !stops.contains(word));
    }
    default:
        return false;
    }
}

// Two values side by side belong to one operand only as a call (name and its argument group) or a
// typed literal (DATE '2024-01-31').
bool valuesJoin(const Node &left, const Node &right)
{
    if (right.kind == Node::Kind::Group)
        return isName(&left) || (left.kind == Node::Kind::Raw && left.operand);
    return right.kind == Node::Kind::Token && right.token == TokenKind::String
        && (isWord(&left, "DATE") || isWord(&left, "TIMESTAMP"));
}

// The operand of a comparison that ends at `end` (walking back no further than `floor`): its first
// node, or nothing.
std::optional<size_t> comparisonOperandStart(const NodeList &list, size_t end, size_t floor)
{
    std::optional<size_t> start;
    const Node *right = nullptr;  // the significant node after the current one
    for (std::optional<size_t> i = end; i && *i >= floor; i = previousSignificant(list, *i)) {
        const Node &node = list[*i];
        if (isValuePart(node)) {
            if (right && isValuePart(*right) && !valuesJoin(node, *right))
                break;
        } else if (!isTightOperator(node)) {
            break;
        }
        start = *i;
        right = &node;
        if (*i == 0)
            break;
    }
    // A binary operator cannot open an operand; a sign can.
    while (start && *start < end && isTightOperator(list[*start]) && !isPunct(&list[*start], "+")
           && !isPunct(&list[*start], "-") && !isPunct(&list[*start], "~"))
        start = nextSignificant(list, *start + 1);
    if (start && !isValuePart(list[end]))
        return std::nullopt;
    return start;
}

// The operand of a comparison that starts at `start`: its last node, or nothing.
std::optional<size_t> comparisonOperandEnd(const NodeList &list, size_t start)
{
    std::optional<size_t> end;
    const Node *left = nullptr;
    for (std::optional<size_t> i = start; i; i = nextSignificant(list, *i + 1)) {
        const Node &node = list[*i];
        if (isValuePart(node)) {
            if (left && isValuePart(*left) && !valuesJoin(*left, node))
                break;
        } else if (!isTightOperator(node)) {
            break;
        }
        end = *i;
        left = &node;
    }
    // A trailing operator has no right side: it is not part of the operand.
    while (end && *end > start && !isValuePart(list[*end]))
        end = previousSignificant(list, *end);
    if (end && !isValuePart(list[*end]))
        return std::nullopt;
    return end;
}

// x [NOT] LIKE y [ESCAPE z] -> [NOT ]ORA_LIKE(x, y[, z]): Oracle's LIKE tells case apart, SQLite's
// does not, and replacing SQLite's own like() would change it for the host too.
NodeList rewriteLike(NodeList list)
{
    NodeList out;
    size_t copied = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isWord(&list[i], "LIKE"))
            continue;
        auto leftEnd = previousSignificant(list, i);
        const bool negated = isWord(at(list, leftEnd), "NOT");
        if (negated)
            leftEnd = previousSignificant(list, *leftEnd);
        const auto leftStart = leftEnd && *leftEnd >= copied ? comparisonOperandStart(list, *leftEnd, copied) : std::nullopt;
        const auto rightStart = nextSignificant(list, i + 1);
        const auto rightEnd = rightStart ? comparisonOperandEnd(list, *rightStart) : std::nullopt;
        if (!leftStart || !rightEnd)
            throw DatabaseError(QStringLiteral("LIKE needs a value on either side"));
        const size_t from = *leftStart;
        size_t last = *rightEnd;
        QString call = QLatin1String(kOracleFunctionPrefix) + QStringLiteral("LIKE(") + renderRange(list, from, *leftEnd)
            + QStringLiteral(", ") + renderRange(list, *rightStart, *rightEnd);
        const auto escape = nextSignificant(list, *rightEnd + 1);
        if (isWord(at(list, escape), "ESCAPE")) {
            const auto escapeStart = nextSignificant(list, *escape + 1);
            const auto escapeEnd = escapeStart ? comparisonOperandEnd(list, *escapeStart) : std::nullopt;
            if (!escapeEnd)
                throw DatabaseError(QStringLiteral("ESCAPE needs a value"));
            call += QStringLiteral(", ") + renderRange(list, *escapeStart, *escapeEnd);
            last = *escapeEnd;
        }
        call += u')';
        for (size_t k = copied; k < from; ++k)
            keepNode(out, list[k]);
        out.push_back(negated ? Node::raw(QStringLiteral("NOT ") + call, false) : Node::raw(call, true));
        copied = last + 1;
        i = last;
    }
    for (size_t k = copied; k < list.size(); ++k)
        keepNode(out, list[k]);
    return out;
}

// Oracle sorts nulls after every value, SQLite before: each ORDER BY item without its own NULLS gets
// Oracle's place for them (last ascending, first descending).
NodeList orderNullsAsOracle(NodeList list)
{
    static const QSet<QString> endsOrderBy = {QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("FETCH"),
                                              QStringLiteral("FOR"),   QStringLiteral("ROWS"),   QStringLiteral("RANGE"),
                                              QStringLiteral("GROUPS"), QStringLiteral("UNION"), QStringLiteral("INTERSECT"),
                                              QStringLiteral("MINUS"), QStringLiteral("EXCEPT")};
    std::vector<std::pair<size_t, bool>> insertions;  // after which node, descending or not
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isWord(&list[i], "ORDER"))
            continue;
        const auto by = nextSignificant(list, i + 1);
        if (!isWord(at(list, by), "BY"))
            continue;
        std::optional<size_t> last;
        bool hasNulls = false;
        auto finishItem = [&] {
            if (last && !hasNulls)
                insertions.emplace_back(*last, isWord(&list[*last], "DESC"));
            last.reset();
            hasNulls = false;
        };
        size_t k = *by + 1;
        for (; k < list.size(); ++k) {
            if (!isSignificant(list[k]))
                continue;
            if (isPunct(&list[k], ",")) {
                finishItem();
                continue;
            }
            if (isWord(&list[k]) && endsOrderBy.contains(list[k].text.toUpper()))
                break;
            if (isWord(&list[k], "NULLS"))
                hasNulls = true;
            last = k;
        }
        finishItem();
        i = k;
    }
    if (insertions.empty())
        return list;
    // In one pass: inserting into the list item by item would move its tail once per item.
    NodeList out;
    out.reserve(list.size() + insertions.size());
    auto insertion = insertions.begin();
    for (size_t k = 0; k < list.size(); ++k) {
        out.push_back(std::move(list[k]));
        if (insertion != insertions.end() && insertion->first == k) {
            out.push_back(Node::raw(insertion->second ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"), false));
            ++insertion;
        }
    }
    return out;
}

// Oracle's division never truncates; SQLite's truncates when both sides are integers (7/2 is 3, and
// SYSDATE + 1/24 would add nothing). Multiplying the left side by 1.0 first keeps the operands and
// the precedence, * and / being equal and left-associative.
void divideAsOracle(NodeList &list)
{
    for (Node &node : list)
        if (isPunct(&node, "/"))
            node = Node::raw(QStringLiteral("*1.0/"), false);
}

// Inner joins written as JOIN run in the order they are written: the module's joins name the
// driving table first and then look the rest up by key. SQLite's planner keeps only a handful of
// partial orders while it searches, and with several small lookup tables in a join it drops every
// order that starts from the large table, then reads the large table once per combination of the
// small ones. CROSS JOIN is SQLite's way of fixing the nesting; it selects the same rows.
void joinInWrittenOrder(NodeList &list)
{
    static const QSet<QString> qualified = {QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),   QStringLiteral("FULL"),
                                            QStringLiteral("OUTER"), QStringLiteral("CROSS"),   QStringLiteral("NATURAL")};
    for (size_t i = 0; i < list.size(); ++i) {
        if (!isWord(&list[i], "JOIN"))
            continue;
        const auto prev = previousSignificant(list, i);
        const Node *before = at(list, prev);
        if (isWord(before, "INNER"))
            list[*prev] = Node::raw(QStringLiteral("CROSS"), false);
        else if (!isWord(before) || !qualified.contains(before->text.toUpper()))
            list[i] = Node::raw(QStringLiteral("CROSS JOIN"), false);
    }
}

void rewriteList(NodeList &list)
{
    for (Node &node : list)
        if (node.kind == Node::Kind::Group || node.kind == Node::Kind::Case)
            rewriteList(node.children);
    list = orderNullsAsOracle(rewriteLike(rewriteConcatenation(rewriteNames(std::move(list)))));
    divideAsOracle(list);
    joinInWrittenOrder(list);
}

// SET ROLE role [IDENTIFIED BY password] becomes a call of the host routine that checks the password.
std::optional<QString> rewriteSetRole(const NodeList &list)
{
    const auto role = parseSetRole(list);
    if (!role)
        return std::nullopt;
    return QStringLiteral("SELECT KORVA__SET_ROLE(%1, %2)")
        .arg(sqlLiteral(role->role), role->password ? sqlLiteral(*role->password) : QStringLiteral("NULL"));
}

QString rewriteStatement(NodeList list)
{
    if (auto role = rewriteSetRole(list))
        return *role;
    const auto first = nextSignificant(list, 0);
    if (isWord(at(list, first), "DELETE")) {
        const auto target = nextSignificant(list, *first + 1);
        if (target && !isWord(&list[*target], "FROM")) {
            Node from, space;
            from.token = TokenKind::Word;
            from.text = QStringLiteral("FROM");
            space.token = TokenKind::Space;
            space.text = QStringLiteral(" ");
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(*target), {from, space});
        }
    }
    rewriteList(list);
    return plainText(list);
}

std::vector<NodeList> splitStatements(NodeList list, std::vector<QString> *separators = nullptr)
{
    std::vector<NodeList> statements(1);
    for (Node &node : list) {
        if (isPunct(&node, ";")) {
            if (separators)
                separators->push_back(node.text);
            statements.emplace_back();
        } else {
            statements.back().push_back(std::move(node));
        }
    }
    return statements;
}

// One statement of an anonymous block: a procedure call becomes a SELECT of the host routine, a DML
// statement is rewritten as usual, NULL does nothing.
std::optional<QString> rewriteBlockStatement(NodeList statement)
{
    const auto first = nextSignificant(statement, 0);
    if (!first)
        return std::nullopt;
    const QString word = upperWord(&statement[*first]);
    if (word == QLatin1String("NULL") && !nextSignificant(statement, *first + 1))
        return std::nullopt;
    if (word == QLatin1String("SELECT") || word == QLatin1String("INSERT") || word == QLatin1String("UPDATE")
        || word == QLatin1String("DELETE") || word == QLatin1String("WITH"))
        return rewriteStatement(std::move(statement)).trimmed();

    QStringList parts;
    std::optional<size_t> index = first;
    while (index && isName(&statement[*index])) {
        const Node &part = statement[*index];
        parts << (part.token == TokenKind::Word ? part.text.toUpper() : identifierText(part));
        index = nextSignificant(statement, *index + 1);
        if (!index || !isPunct(&statement[*index], "."))
            break;
        index = nextSignificant(statement, *index + 1);
    }
    QString arguments = QStringLiteral("()");
    if (index && isGroup(&statement[*index])) {
        Node group = statement[*index];
        rewriteList(group.children);
        arguments = plainText(group);
        index = nextSignificant(statement, *index + 1);
    }
    if (parts.isEmpty() || index)
        throw DatabaseError(QStringLiteral("Statement not supported in a PL/SQL block: %1").arg(plainText(statement).trimmed()));
    return QStringLiteral("SELECT ") + parts.join(QStringLiteral("__")) + arguments;
}

QString rewriteBlock(const NodeList &list, size_t begin)
{
    auto last = previousSignificant(list, list.size());
    if (last && isPunct(&list[*last], ";"))
        last = previousSignificant(list, *last);
    // END may carry the block's label.
    if (last && isWord(&list[*last]) && !isWord(&list[*last], "END")) {
        const auto end = previousSignificant(list, *last);
        if (isWord(at(list, end), "END"))
            last = end;
    }
    if (!last || *last <= begin || !isWord(&list[*last], "END"))
        throw DatabaseError(QStringLiteral("PL/SQL block without END"));
    NodeList body(list.begin() + static_cast<std::ptrdiff_t>(begin + 1), list.begin() + static_cast<std::ptrdiff_t>(*last));
    QStringList statements;
    for (NodeList &statement : splitStatements(std::move(body)))
        if (auto text = rewriteBlockStatement(std::move(statement)))
            statements << *text;
    return statements.isEmpty() ? QStringLiteral("SELECT NULL") : statements.join(QStringLiteral("; "));
}

}  // namespace

QString rewriteOracleSql(const QString &oracleSql)
{
    NodeList tree = buildTree(oracleSql);

    const auto first = nextSignificant(tree, 0);
    if (isWord(at(tree, first), "DECLARE"))
        throw DatabaseError(QStringLiteral("PL/SQL blocks with declarations are not supported"));
    if (isWord(at(tree, first), "BEGIN")) {
        // SQLite's own BEGIN [DEFERRED|IMMEDIATE|EXCLUSIVE] [TRANSACTION] passes as it is.
        const Node *next = at(tree, nextSignificant(tree, *first + 1));
        const bool transaction = !next || isPunct(next, ";") || isWord(next, "TRANSACTION") || isWord(next, "DEFERRED")
            || isWord(next, "IMMEDIATE") || isWord(next, "EXCLUSIVE");
        if (!transaction)
            return rewriteBlock(tree, *first);
    }

    std::vector<QString> separators;
    std::vector<NodeList> statements = splitStatements(std::move(tree), &separators);
    QString out;
    for (size_t i = 0; i < statements.size(); ++i) {
        out += rewriteStatement(std::move(statements[i]));
        if (i < separators.size())
            out += separators[i];
    }
    return out;
}

}  // namespace est03::db
