#include "platform/db/oracle_dialect.h"
#include "platform/db/result_types.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sql_params.h"

#include <gtest/gtest.h>

#include <string>

using namespace est03::db;

namespace {

// The tokens of a text other than blanks, each as KIND'text': N number, W word, T text literal,
// Q quoted identifier, C comment, P parameter, U punctuation.
std::string tokens(const QString &sql)
{
    std::string out;
    SqlLexer lexer(sql);
    SqlToken token;
    while (lexer.next(token)) {
        static const char kinds[] = {' ', 'C', 'T', 'Q', 'N', 'W', 'P', 'U'};
        if (token.kind == SqlTokenKind::Space)
            continue;
        if (!out.empty())
            out += ' ';
        out += kinds[static_cast<int>(token.kind)];
        out += '\'' + lexer.text(token).toString().toStdString() + '\'';
    }
    return out;
}

TEST(SqlLexer, EdgeCases)
{
    const struct {
        const char *sql;
        const char *tokens;
    } cases[] = {
        // Exponents belong to the number only when digits follow them.
        {"1e5 2.5E-3 .5 7.", "N'1e5' N'2.5E-3' N'.5' N'7.'"},
        {"1e 1e+ 1ex", "N'1' W'e' N'1' W'e' U'+' N'1' W'ex'"},
        {"3-1 a.5", "N'3' U'-' N'1' W'a' N'.5'"},
        // Quotes: a doubled quote stays inside; an unterminated literal runs to the end.
        {"'it''s' \"a\"\"b\" ''", "T''it''s'' Q'\"a\"\"b\"' T''''"},
        {"'open -- /* :P", "T''open -- /* :P'"},
        // Comments: a line comment stops before its line break; a block comment may end the text open.
        {"a -- x :P\nb", "W'a' C'-- x :P' W'b'"},
        {"a/**/b /* :P */ c /* open", "W'a' C'/**/' W'b' C'/* :P */' W'c' C'/* open'"},
        {"a-/b", "W'a' U'-' U'/' W'b'"},
        // Parameters and colons: "::" is one literal colon, so "::P" holds no parameter.
        {":P_1 :1 ?12 ? ::P :::Q x:=1 : a", "P':P_1' P':1' P'?12' P'?' U'::' W'P' U'::' P':Q' W'x' U':=' N'1' U':' W'a'"},
        {"a||b<>c<=d!=e", "W'a' U'||' W'b' U'<>' W'c' U'<=' W'd' U'!=' W'e'"},
        {"CÂMARA_1$# ação", "W'CÂMARA_1$#' W'ação'"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tokens(QString::fromUtf8(c.sql)), c.tokens) << c.sql;
}

// The passes that read SQL see the same tokens: what one takes for a literal, a comment or a number,
// the others do too.
TEST(SqlLexer, EveryPassReadsTheSameTokens)
{
    // A parameter mark inside a literal or comment is no parameter, and the rewrite leaves it alone.
    const QString sql = QStringLiteral("SELECT NVL(:A, ':B') /* :C */ X, 2.5E-3 Y -- :D\n FROM DUAL WHERE 'x::' = ::E");
    const ParsedSql parsed = parseSqlParams(sql);
    EXPECT_EQ(parsed.names, QStringList{QStringLiteral("A")});
    EXPECT_EQ(parsed.executable,
              QStringLiteral("SELECT NVL(?1, ':B') /* :C */ X, 2.5E-3 Y -- :D\n FROM DUAL WHERE 'x::' = :E"));
    EXPECT_EQ(rewriteOracleSql(parsed.executable),
              QStringLiteral("SELECT ORA_NVL(?1, ':B') /* :C */ X, 2.5E-3 Y -- :D\n FROM (SELECT 'X' AS DUMMY) DUAL "
                             "WHERE 'x::' = :E"));
    // A number with an exponent is one operand: a date plus a thousandth of a day is a date, and the
    // exponent is no column alias.
    const ResultTypeContext dates{[](int n) { return n == 1; }, {}};
    EXPECT_EQ(dateResultColumns(QStringLiteral("SELECT ?1 + 1e-3, ?1 - 2.5E+1 D, 1e5 FROM DUAL"), dates),
              (std::vector<bool>{true, true, false}));
}

}  // namespace
