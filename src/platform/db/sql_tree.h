#pragma once

#include "platform/db/sql_lexer.h"

#include <QLatin1String>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// A statement read by the layer's one lexer into a tree, for the rewrites to each backend's dialect:
// parentheses and CASE ... END are nodes of their own, so that what stands inside either is
// rewritten on its own, nothing inside a literal, a quoted name or a comment is ever touched, and the
// operands of ||, LIKE and DECODE are whole.

namespace est03::db::sqltree {

// A token, a parenthesised group, a CASE ... END expression, or text produced by a rewrite.
struct Node {
    enum class Kind { Token, Group, Case, Raw } kind = Kind::Token;
    SqlTokenKind token = SqlTokenKind::Space;  // of a Token
    QString text;   // a Token's text; a Case's CASE word; a Raw node's text
    QString end;    // a Case's END word
    std::vector<Node> children;
    bool closed = true;    // false for a group whose ")" the text lacks
    bool operand = false;  // produced text that can stand as an operand of ||

    static Node raw(const QString &text, bool operand = false)
    {
        Node node;
        node.kind = Kind::Raw;
        node.text = text;
        node.operand = operand;
        return node;
    }
};

using NodeList = std::vector<Node>;

// The tree in one pass. A CASE pairs with the first END that no inner CASE takes, at its own level of
// parentheses; a CASE without one stays a word, as does an END without a CASE. Groups left open at
// the end stay open (the database will say what is wrong with them). Nesting deeper than
// kMaxSqlNesting is refused with a DatabaseError.
NodeList buildTree(const QString &sql);

// Neither a blank nor a comment.
bool isSignificant(const Node &node);
bool isWord(const Node *node, QLatin1String upper = {});  // a word; with `upper`, that word in any case
inline bool isWord(const Node *node, const char *upper) { return isWord(node, QLatin1String(upper)); }
bool isPunct(const Node *node, QLatin1String text);
inline bool isPunct(const Node *node, const char *text) { return isPunct(node, QLatin1String(text)); }
bool isGroup(const Node *node);

std::optional<std::size_t> nextSignificant(const NodeList &list, std::size_t from);
std::optional<std::size_t> previousSignificant(const NodeList &list, std::size_t before);
// The node at a position found by the two above; null when there is none.
const Node *at(const NodeList &list, std::optional<std::size_t> index);

// The text of nodes as they stand (produced text as produced, parameter marks untouched).
QString plainText(const Node &node);
QString plainText(const NodeList &list, std::size_t from, std::size_t to);
inline QString plainText(const NodeList &list) { return plainText(list, 0, list.size()); }

// A text as an SQL string literal.
QString sqlLiteral(const QString &text);

// "SET ROLE role [IDENTIFIED BY password]": the role, in upper case unless quoted, and the password
// as written (quotes taken off). nullopt for any other statement; DatabaseError when malformed.
struct SetRole {
    QString role;
    std::optional<QString> password;
};
std::optional<SetRole> parseSetRole(const NodeList &list);

}  // namespace est03::db::sqltree
