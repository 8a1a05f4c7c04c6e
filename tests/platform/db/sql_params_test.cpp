/*
 * Checks how parseSqlParams turns named colon marks into numbered question marks. Each check
 * compares both results for one SQL text: the list of distinct names, and the rewritten text in
 * which ?n stands for the nth name of that list. The first test walks a table of short texts, and
 * the second builds a longer one to reach two-digit numbers.
 */
#include "platform/db/sql_params.h"


#include <gtest/gtest.h>

using est03::db::parseSqlParams;

namespace {

struct ParseCase {
    const char *sql;
    // Names without their colon, in order of first appearance; the order is part of the check,
    // since position n is what ?n refers to.
    QStringList names;
    const char *executable;
};

TEST(SqlParams, FindsMarksOutsideLiteralsCommentsAndQuotedNames)
{
    // A colon with no name after it stays as it is, while a mark may touch the word before it: a:b
    // becomes a?1.
    const ParseCase cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b", {"A", "b"}, "SELECT * FROM T WHERE A = ?1 AND B = ?2"},
        // One name however it is spelt; the list keeps the first spelling.
        {":Emp + :EMP + :x + :emp", {"Emp", "x"}, "?1 + ?1 + ?2 + ?1"},
        {"WHERE K = :1 AND J = :2", {"1", "2"}, "WHERE K = ?1 AND J = ?2"},
        {"WHERE A = ':NOT' AND B = :YES", {"YES"}, "WHERE A = ':NOT' AND B = ?1"},
        {"WHERE A = 'it''s :NOT' || :P", {"P"}, "WHERE A = 'it''s :NOT' || ?1"},
        {"SELECT \"A:B\", \"x\"\":Y\" FROM T WHERE X=:P", {"P"}, "SELECT \"A:B\", \"x\"\":Y\" FROM T WHERE X=?1"},
        {"SELECT 1 -- :NO here\n, :P FROM DUAL", {"P"}, "SELECT 1 -- :NO here\n, ?1 FROM DUAL"},
        // A switched-off clause: comments are copied as they are, doubled colons included.
        {"WHERE T = :P_TIPO\n /*P_LINHA(R) AND LINHA = ::P_LINHA P_LINHA(R)*/",
         {"P_TIPO"},
         "WHERE T = ?1\n /*P_LINHA(R) AND LINHA = ::P_LINHA P_LINHA(R)*/"},
        {"/*P_DATA(I)*/ AND D BETWEEN :P_INI AND :P_FIM /*P_DATA(F)*/",
         {"P_INI", "P_FIM"},
         "/*P_DATA(I)*/ AND D BETWEEN ?1 AND ?2 /*P_DATA(F)*/"},
        // "::" is one literal colon; three colons are a literal one and a mark.
        {"x ::= 1; y :::Q; '::' ::::", {"Q"}, "x := 1; y :?1; '::' ::"},
        {"SELECT ':' , : FROM T WHERE a:b", {"b"}, "SELECT ':' , : FROM T WHERE a?1"},
        {":A||:B-:C/:D*:E", {"A", "B", "C", "D", "E"}, "?1||?2-?3/?4*?5"},
        {"WHERE D = :P_DATA_BASE AND E = :P_DATA", {"P_DATA_BASE", "P_DATA"}, "WHERE D = ?1 AND E = ?2"},
        // Unterminated literal, identifier and comment run to the end of the text.
        {"SELECT :A, 'abc :P", {"A"}, "SELECT ?1, 'abc :P"},
        {"SELECT :A, \"abc :P", {"A"}, "SELECT ?1, \"abc :P"},
        {"SELECT :A /* :P", {"A"}, "SELECT ?1 /* :P"},
        {"SELECT 5 - :A / 2", {"A"}, "SELECT 5 - ?1 / 2"},
        {"", {}, ""},
    };
    for (const ParseCase &c : cases) {
        const auto parsed = parseSqlParams(QString::fromUtf8(c.sql));
        // The comparison is case-sensitive, so it also pins the spelling kept: :Emp followed by
        // :EMP must list Emp.
        EXPECT_EQ(parsed.names, c.names) << c.sql;
        EXPECT_EQ(parsed.executable, QString::fromUtf8(c.executable)) << c.sql;
    }
}

TEST(SqlParams, TenOrMoreNamesKeepTheirOwnNumbers)
{
    QString sql;
    for (int i = 1; i <= 12; ++i)
        sql += QStringLiteral(":P%1 ").arg(i);
    // Fourteen marks but twelve names: p12 must reuse number 12 despite its case, and P1 must get
    // 1 although P10 to P12 start with the same characters.
    sql += QStringLiteral(":p12 :P1");
    const auto parsed = parseSqlParams(sql);
    ASSERT_EQ(parsed.names.size(), 12);
    EXPECT_EQ(parsed.executable, QStringLiteral("?1 ?2 ?3 ?4 ?5 ?6 ?7 ?8 ?9 ?10 ?11 ?12 ?12 ?1"));
}

}  // namespace
