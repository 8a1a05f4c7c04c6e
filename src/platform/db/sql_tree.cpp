/*
 * Builds a nested tree from the lexer's flat tokens, finds its way around in it, and turns it back
 * into text. buildTree() first pairs each CASE with its END and only then nests the nodes, because
 * a CASE must be known to have an END before it may open a node. The search helpers return
 * optional positions that at() turns into a node pointer or null, and the isWord() and isPunct()
 * tests accept null, so lookups can be chained without checks in between; parseSetRole() is
 * written that way.
 */
#include "platform/db/sql_tree.h"

#include "platform/db/database_error.h"

#include <cstdint>

namespace est03::db::sqltree {

bool isSignificant(const Node &node)
{
    return node.kind != Node::Kind::Token || (node.token != SqlTokenKind::Space && node.token != SqlTokenKind::Comment);
}

// An empty `upper` accepts any word; quoted names and null never match.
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
    // The index is unsigned, so it is tested before it is lowered; `before` itself is not looked
    // at, and 0 finds nothing.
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
        // The bottom level stands for text outside parentheses and is never popped, so a stray ")"
        // still leaves a level to work with. Popping a level drops the CASEs still open in it: in
        // "(CASE a) END" neither word finds a partner and both stay plain words.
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
                // The innermost open CASE takes the END, so in "CASE CASE a END END" the first END
                // closes the second CASE.
                endOf[open.back().back()] = i;
                open.back().pop_back();
            }
        }
    }

    NodeList root;
    std::vector<Node> stack;
    // Runs in step with `stack`: for an open CASE the index of its END token, for an open group
    // SIZE_MAX. The two must be pushed and popped together.
    std::vector<size_t> caseEnds;
    auto current = [&]() -> NodeList & { return stack.empty() ? root : stack.back().children; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool opensGroup = punct(i, u'(');
        const bool opensCase = endOf[i] != SIZE_MAX;
        if (opensGroup || opensCase) {
            // Tested before the push, so 200 levels may be open at once and the one after that is
            // refused.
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
        // A ")" closes only a group that is the innermost open node. In "CASE ) END" it stays an
        // ordinary token inside the CASE.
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
            // current() must be asked after the pop, when it means the parent's children; before
            // it, the node would be added to itself.
            current().push_back(std::move(node));
            continue;
        }
        Node node;
        node.token = tokens[i].kind;
        node.text = std::move(tokens[i].text);
        current().push_back(std::move(node));
    }
    // What is still open here are groups without a ")". They are folded from the inside out, each
    // into its parent, and keep `closed` false so that plainText() adds no parenthesis the text
    // lacked.
    while (!stack.empty()) {
        Node node = std::move(stack.back());
        stack.pop_back();
        current().push_back(std::move(node));
    }
    return root;
}

namespace {

void appendText(const Node &node, QString &out)
{
    switch (node.kind) {
    case Node::Kind::Token:
    case Node::Kind::Raw:
        out += node.text;
        break;
    case Node::Kind::Group:
        out += u'(';
        for (const Node &child : node.children)
            appendText(child, out);
        if (node.closed)
            out += u')';
        break;
    case Node::Kind::Case:
        out += node.text;
        for (const Node &child : node.children)
            appendText(child, out);
        out += node.end;
        break;
    }
}

QString unquoted(const QString &quoted)
{
    // Takes off the outer quotes and makes each doubled one single: "a""b" gives a"b.
    return quoted.mid(1, quoted.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

}  // namespace

QString plainText(const Node &node)
{
    QString out;
    appendText(node, out);
    return out;
}

QString plainText(const NodeList &list, std::size_t from, std::size_t to)
{
    QString out;
    for (std::size_t i = from; i < to && i < list.size(); ++i)
        appendText(list[i], out);
    return out;
}

QString sqlLiteral(const QString &text)
{
    QString escaped = text;
    // Doubling the quotes keeps the text inside one literal: O'Neil becomes 'O''Neil'.
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

// The words SET and ROLE decide whether the statement is meant for this function. Up to there a
// mismatch returns nullopt; after it, anything unexpected throws.
std::optional<SetRole> parseSetRole(const NodeList &list)
{
    const auto set = nextSignificant(list, 0);
    if (!isWord(at(list, set), "SET"))
        return std::nullopt;
    const auto role = nextSignificant(list, *set + 1);
    if (!isWord(at(list, role), "ROLE"))
        return std::nullopt;
    const auto name = nextSignificant(list, *role + 1);
    const Node *nameNode = at(list, name);
    if (!nameNode || nameNode->kind != Node::Kind::Token
        || (nameNode->token != SqlTokenKind::Word && nameNode->token != SqlTokenKind::QuotedIdent))
        throw DatabaseError(QStringLiteral("Malformed SET ROLE statement"));
    SetRole result;
    result.role = nameNode->token == SqlTokenKind::QuotedIdent ? unquoted(nameNode->text) : nameNode->text.toUpper();
    const auto identified = nextSignificant(list, *name + 1);
    if (!identified)
        return result;
    const auto by = nextSignificant(list, *identified + 1);
    if (!isWord(&list[*identified], "IDENTIFIED") || !isWord(at(list, by), "BY"))
        throw DatabaseError(QStringLiteral("Malformed SET ROLE statement"));
    // The rest of the statement is taken as text, not as one token, so a password with punctuation
    // or parentheses in it comes through whole. Nothing after BY gives an empty password, which
    // differs from the nullopt of a statement without the clause.
    QString password = plainText(list, *by + 1, list.size()).trimmed();
    if (password.size() >= 2 && password.startsWith(u'"') && password.endsWith(u'"'))
        password = unquoted(password);
    result.password = password;
    return result;
}

}  // namespace est03::db::sqltree
