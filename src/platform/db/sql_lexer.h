#pragma once

#include <QString>
#include <QStringView>

namespace est03::db {

enum class SqlTokenKind {
    Space,        // blanks and line breaks
    Comment,      // -- to the end of the line (the line break is not part of it), or /* ... */
    String,       // '...', a doubled quote inside standing for the quote
    QuotedIdent,  // "...", likewise
    Number,       // 12, 1.5, .5, 1e5, 2.5E-3 ("1e" is the number 1 followed by the word e)
    Word,         // a letter or _, then letters, digits, _, $ and #
    Param,        // :NAME (letters, digits and _; ":1" too) or ?NNN
    Punct,        // "::" (a literal colon, never a parameter), || <= >= <> != ^= := => ** << >>, or one character
};

// One token: where it stands in the text it was read from.
struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::Space;
    qsizetype begin = 0;
    qsizetype length = 0;

    qsizetype end() const { return begin + length; }
    bool significant() const { return kind != SqlTokenKind::Space && kind != SqlTokenKind::Comment; }
};

// The one SQL lexer of the database layer. Every pass that reads SQL (the dialect rewrite, the
// parameter scan, the optional-clause switch, the result-type analysis and the query layer's check
// for the end of a statement list) sees the same tokens, so that none of them can take a literal,
// a comment or a number for something else than the others do. Unterminated literals and comments
// run to the end of the text and are left for the database to reject. Reads each character once.
// Any thread; the text must outlive the lexer.
class SqlLexer {
public:
    explicit SqlLexer(QStringView sql) : sql_(sql) {}

    // Reads the next token into `token`; false at the end of the text.
    bool next(SqlToken &token);
    // Reads on to the next token that is not a blank or a comment; false at the end of the text.
    bool nextSignificant(SqlToken &token);

    QStringView text(const SqlToken &token) const { return sql_.mid(token.begin, token.length); }

private:
    QStringView sql_;
    qsizetype pos_ = 0;
};

// Parentheses and CASE expressions nested deeper than this are refused with a DatabaseError by the
// passes that follow the nesting, instead of running out of stack. The module's statements nest a
// handful of levels; SQLite itself stops at 1000 levels of expression.
inline constexpr int kMaxSqlNesting = 200;

// The error text for SQL nested deeper than kMaxSqlNesting.
QString sqlNestingError();

}  // namespace est03::db
