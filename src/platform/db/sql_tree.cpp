#include "platform/db/sql_tree.h"

#include "platform/db/database_error.h"

#include <cstdint>

namespace est03::db::sqltree {

bool isSignificant(const Node &node)
{
    return node.kind != Node::Kind::Token || (node.token != SqlTokenKind::Space && node.token != SqlTokenKind::Comment);
}

bool isWord(const Node *node, QLatin1String upper)
{
    return node && node->kind == Node::Kind::Token && node->token == SqlTokenKind::Word
        && (upper.isEmpty() || node->text.compare(upper, Qt::CaseInsensitive) == 0);
}

bool isPunct(const Node *node, QLatin1String text)
{
    return node && node->kind == Node::Kind::Token && node->token == SqlTokenKind::Punct && node->text == text;
}

bool isGroup(const Node *node) { return node && node->kind == Node::Kind::Group; }

std::optional<std::size_t> nextSignificant(const NodeList &list, std::size_t from)
{
    for (size_t i = from; i < list.size(); ++i)
        if (isSignificant(list[i]))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> previousSignificant(const NodeList &list, std::size_t before)
{
    for (size_t i = before; i-- > 0;)
        if (isSignificant(list[i]))
            return i;
    return std::nullopt;
}

const Node *at(const NodeList &list, std::optional<std::size_t> i) { return i && *i < list.size() ? &list[*i] : nullptr; }

NodeList buildTree(const QString &sql)
{
    struct Token {
        SqlTokenKind kind;
        QString text;
    };
    std::vector<Token> tokens;
    {
        SqlLexer lexer(sql);
        SqlToken token;
        while (lexer.next(token))
            tokens.push_back({token.kind, lexer.text(token).toString()});
    }
    auto word = [&](size_t i, QLatin1String upper) {
        return tokens[i].kind == SqlTokenKind::Word && tokens[i].text.compare(upper, Qt::CaseInsensitive) == 0;
    };
    auto punct = [&](size_t i, char16_t c) { return tokens[i].kind == SqlTokenKind::Punct && tokens[i].text == QChar(c); };

    // Which END closes which CASE: one stack of open CASEs per level of parentheses.
    std::vector<size_t> endOf(tokens.size(), SIZE_MAX);
    {
        std::vector<std::vector<size_t>> open(1);
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (punct(i, u'(')) {
                open.emplace_back();
            } else if (punct(i, u')')) {
                if (open.size() > 1)
                    open.pop_back();
            } else if (word(i, QLatin1String("CASE"))) {
                open.back().push_back(i);
            } else if (word(i, QLatin1String("END")) && !open.back().empty()) {
                endOf[open.back().back()] = i;
                open.back().pop_back();
            }
        }
    }

    NodeList root;
    std::vector<Node> stack;
    std::vector<size_t> caseEnds;
    auto current = [&]() -> NodeList & { return stack.empty() ? root : stack.back().children; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool opensGroup = punct(i, u'(');
        const bool opensCase = endOf[i] != SIZE_MAX;
        if (opensGroup || opensCase) {
            if (stack.size() >= size_t(kMaxSqlNesting))
                throw DatabaseError(sqlNestingError());
            Node node;
            node.kind = opensGroup ? Node::Kind::Group : Node::Kind::Case;
            node.closed = !opensGroup;
            if (opensCase)
                node.text = tokens[i].text;
            stack.push_back(std::move(node));
            caseEnds.push_back(opensCase ? endOf[i] : SIZE_MAX);
            continue;
        }
        const bool closesGroup = punct(i, u')') && !stack.empty() && caseEnds.back() == SIZE_MAX;
        const bool closesCase = !caseEnds.empty() && caseEnds.back() == i;
        if (closesGroup || closesCase) {
            Node node = std::move(stack.back());
            stack.pop_back();
            caseEnds.pop_back();
            if (closesGroup)
                node.closed = true;
            else
                node.end = tokens[i].text;
            current().push_back(std::move(node));
            continue;
        }
        Node node;
        node.token = tokens[i].kind;
        node.text = std::move(tokens[i].text);
        current().push_back(std::move(node));
    }
    while (!stack.empty()) {
        Node node = std::move(stack.back());
        stack.pop_back();
        current().push_back(std::move(node));
    }
    return root;
}

}  // namespace est03::db::sqltree
