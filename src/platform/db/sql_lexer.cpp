/*
 * Cuts SQL text into tokens that lie end to end. A call to next() starts at the shared position,
 * picks the kind from the first character or two, consumes as far as that kind reaches and leaves
 * the position there. Since blanks and comments are tokens too, the pieces joined together give
 * back the text exactly, which callers that copy it rely on; nextSignificant() is the same walk
 * with those two kinds passed over.
 */
#include "platform/db/sql_lexer.h"

namespace est03::db {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }
bool isParamChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isTwoCharPunct(QChar a, QChar b)
{
    switch (a.unicode()) {
    case '|': return b == u'|';
    case '<': return b == u'=' || b == u'>' || b == u'<';
    case '>': return b == u'=' || b == u'>';
    case '!':
    case '^': return b == u'=';
    case ':': return b == u':' || b == u'=';
    case '=': return b == u'>';
    case '*': return b == u'*';
    default: return false;
    }
}

}  // namespace

bool SqlLexer::next(SqlToken &token)
{
    const qsizetype n = sql_.size();
    qsizetype i = pos_;
    if (i >= n)
        return false;
    const QChar c = sql_[i];
    SqlTokenKind kind;
    if (c.isSpace()) {
        while (i < n && sql_[i].isSpace())
            ++i;
        kind = SqlTokenKind::Space;
    } else if (c == u'-' && i + 1 < n && sql_[i + 1] == u'-') {
        while (i < n && sql_[i] != u'\n')
            ++i;
        kind = SqlTokenKind::Comment;
    } else if (c == u'/' && i + 1 < n && sql_[i + 1] == u'*') {
        i += 2;
        while (i < n && !(sql_[i] == u'*' && i + 1 < n && sql_[i + 1] == u'/'))
            ++i;
        i = i < n ? i + 2 : n;
        kind = SqlTokenKind::Comment;
    } else if (c == u'\'' || c == u'"') {
        ++i;
        while (i < n) {
            if (sql_[i] == c) {
                // A doubled quote is passed as a pair and the literal goes on: 'it''s' is one
                // token of seven characters.
                if (i + 1 < n && sql_[i + 1] == c) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        kind = c == u'\'' ? SqlTokenKind::String : SqlTokenKind::QuotedIdent;
    } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(sql_[i + 1]))) {
        while (i < n && isDigit(sql_[i]))
            ++i;
        if (i < n && sql_[i] == u'.') {
            ++i;
            while (i < n && isDigit(sql_[i]))
                ++i;
        }
        // The e belongs to the number only when a digit follows, directly or after a sign. In
        // "1e+x" the number ends after the 1.
        if (i + 1 < n && (sql_[i] == u'e' || sql_[i] == u'E')
            && (isDigit(sql_[i + 1]) || ((sql_[i + 1] == u'+' || sql_[i + 1] == u'-') && i + 2 < n && isDigit(sql_[i + 2])))) {
            i += 2;
            while (i < n && isDigit(sql_[i]))
                ++i;
        }
        kind = SqlTokenKind::Number;
    } else if (isWordStart(c)) {
        while (i < n && isWordChar(sql_[i]))
            ++i;
        kind = SqlTokenKind::Word;
    } else if (c == u'?') {
        ++i;
        while (i < n && isDigit(sql_[i]))
            ++i;
        kind = SqlTokenKind::Param;
    } else if (c == u':' && i + 1 < n && isParamChar(sql_[i + 1])) {
        ++i;
        while (i < n && isParamChar(sql_[i]))
            ++i;
        kind = SqlTokenKind::Param;
    } else {
        // "::NAME" ends up here because its first colon is followed by another colon, not a name
        // character. The pair is taken whole, and NAME is then read as a word.
        i += i + 1 < n && isTwoCharPunct(c, sql_[i + 1]) ? 2 : 1;
        kind = SqlTokenKind::Punct;
    }
    token = {kind, pos_, i - pos_};
    pos_ = i;
    return true;
}

bool SqlLexer::nextSignificant(SqlToken &token)
{
    while (next(token))
        if (token.significant())
            return true;
    return false;
}

QString sqlNestingError()
{
    return QStringLiteral("SQL statement nested too deeply: more than %1 levels of parentheses and CASE expressions")
        .arg(kMaxSqlNesting);
}

}  // namespace est03::db
