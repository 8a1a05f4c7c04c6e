// The SQL text the lookup dialogs write: predicates, search conditions by column kind and case
// choice, the marker lines, and the older dialog's title-click ordering.

#include "forms/lookup_sql.h"

#include <gtest/gtest.h>

using namespace est03::forms;

namespace {

TEST(LookupSql, PredicadoPerOperator) {
    struct Case {
        const char *operador;
        const char *valor;
        const char *expected;
    };
    const Case cases[] = {
        {"Contendo", "BOI", "LIKE '%BOI%' "},
        {"Iniciado", "BOI", "LIKE 'BOI%' "},
        {"Finalizado", "BOI", "LIKE '%BOI' "},
        {"=", "10", "= '10' "},
        {"<", "10", "< '10' "},
        {"<=", "10", "<= '10' "},
        {">", "10", "> '10' "},
        {">=", "10", ">= '10' "},
        {"<>", "10", "<> '10' "},
        // Blanks around the value go; quotes are doubled; LIKE wildcards typed by the user stay.
        {"Contendo", "  D'ÁGUA  ", "LIKE '%D''ÁGUA%' "},
        {"=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
        {"Iniciado", "10_%", "LIKE '10_%%' "},
        {"Contendo", "", "LIKE '%%' "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Predicado(c.operador, QString::fromUtf8(c.valor)).toStdString(), c.expected)
            << c.operador << " " << c.valor;
}

TEST(LookupSql, SearchConditionByKindAndCase) {
    struct Case {
        const char *column;
        ColumnKind kind;
        CaseChoice caseChoice;
        const char *operador;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"Razão Social", ColumnKind::Text, CaseChoice::Upper, "Iniciado", "frigo", "WHERE Upper(\"Razão Social\") LIKE 'FRIGO%' "},
        {"Razão Social", ColumnKind::Text, CaseChoice::Lower, "Contendo", "BOI", "WHERE Lower(\"Razão Social\") LIKE '%boi%' "},
        {"Razão Social", ColumnKind::Text, CaseChoice::Exact, "=", "Boi", "WHERE \"Razão Social\" = 'Boi' "},
        // A name taken from the query's fields is always a quoted identifier, its quotes doubled.
        {"a\"b", ColumnKind::Text, CaseChoice::Exact, "=", "1", "WHERE \"a\"\"b\" = '1' "},
        // Numbers: the LIKE operators look at the number's text, comparisons compare numbers.
        {"Código", ColumnKind::Number, CaseChoice::Upper, "Iniciado", "10", "WHERE Upper(\"Código\") LIKE '10%' "},
        {"Código", ColumnKind::Number, CaseChoice::Upper, "<", " 102 ", "WHERE \"Código\" < TO_NUMBER('102') "},
        {"Peso", ColumnKind::Number, CaseChoice::Exact, ">=", "18,5", "WHERE \"Peso\" >= TO_NUMBER('18.5') "},
        {"Código", ColumnKind::Number, CaseChoice::Lower, "<>", "-1", "WHERE \"Código\" <> TO_NUMBER('-1') "},
        // Dates: the LIKE operators look at the dd/mm/yyyy text; comparisons compare whole days,
        // or instants when a time is typed.
        {"Data Abate", ColumnKind::Date, CaseChoice::Upper, "Contendo", "03/2024",
         "WHERE TO_CHAR(\"Data Abate\", 'dd/mm/yyyy') LIKE '%03/2024%' "},
        {"Data Abate", ColumnKind::Date, CaseChoice::Upper, "=", "5/3/2024",
         "WHERE TRUNC(\"Data Abate\") = TO_DATE('05/03/2024', 'dd/mm/yyyy') "},
        {"Data Abate", ColumnKind::Date, CaseChoice::Exact, ">", "15/03/2024 10:30",
         "WHERE \"Data Abate\" > TO_DATE('15/03/2024 10:30:00', 'dd/mm/yyyy hh24:mi:ss') "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(searchCondition(QString::fromUtf8(c.column), c.kind, c.caseChoice, c.operador, QString::fromUtf8(c.text))
                      .toStdString(),
                  c.expected);
}

TEST(LookupSql, ComparisonsRefuseTextThatIsNoDateOrNumber) {
    struct Case {
        ColumnKind kind;
        const char *operador;
        const char *text;
    };
    const Case cases[] = {
        {ColumnKind::Date, "=", "31/02/2024"}, {ColumnKind::Date, "<", "ontem"}, {ColumnKind::Date, ">=", ""},
        {ColumnKind::Number, "=", "1O"},       {ColumnKind::Number, "<", "1' OR '1'='1"}, {ColumnKind::Number, ">", ""},
    };
    for (const Case &c : cases) {
        try {
            searchCondition("C", c.kind, CaseChoice::Upper, c.operador, c.text);
            ADD_FAILURE() << c.text;
        } catch (const InvalidSearchValue &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.column(), "C");
        }
    }
    // The LIKE operators take any text on a date or number column.
    EXPECT_NO_THROW(searchCondition("C", ColumnKind::Date, CaseChoice::Upper, "Iniciado", "ontem"));
    EXPECT_NO_THROW(searchCondition("C", ColumnKind::Number, CaseChoice::Upper, "Contendo", ""));
}

TEST(LookupSql, SearchAndOrderingReplaceTheirOwnLines) {
    QStringList lines = lookupSqlLines("select 1 a from dual", " a ");
    EXPECT_EQ(lines, QStringList({"SELECT * FROM (", "select 1 a from dual", ")", "/* Clausula WHERE */",
                                  "/* Clausula ORDER BY */", "ORDER BY \"a\""}));
    replaceCondition(lines, "WHERE x");
    replaceCondition(lines, "WHERE y");
    replaceOrdering(lines, "ORDER BY \"b\"");
    replaceCondition(lines, "WHERE z");
    EXPECT_EQ(lines, QStringList({"SELECT * FROM (", "select 1 a from dual", ")", "/* Clausula WHERE */", "WHERE z",
                                  "/* Clausula ORDER BY */", "ORDER BY \"b\""}));
    // A caller's statement that itself spans lines is one entry.
    EXPECT_EQ(lookupSqlLines("select 1\nfrom dual").size(), 5);
    EXPECT_EQ(reportLookupSqlLines("select 1 from dual"),
              QStringList({"SELECT T.*  FROM (", "select 1 from dual", ") T ", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
}

TEST(LookupSql, OlderLookupTitleClickTogglesAndKeepsTheCondition) {
    const QString start = "select codigo, nome\nfrom t\nwhere upper(nome) like :WordSearch\n";
    const QString first = orderedByTitleText(start, "nome");
    EXPECT_EQ(first.toStdString(),
              "select codigo, nome\nfrom t where upper(nome) like :WordSearch order by \"nome\" ASC /* ORDER ASC */");
    const QString second = orderedByTitleText(first + "\n", "nome");
    EXPECT_EQ(second.toStdString(),
              "select codigo, nome\nfrom t where upper(nome) like :WordSearch order by \"nome\" DESC /* ORDER DESC */");
    EXPECT_EQ(orderedByTitleText(second + "\n", "nome"), first);
    // Another column starts ascending again.
    EXPECT_TRUE(orderedByTitleText(second + "\n", "codigo").endsWith(" order by \"codigo\" ASC /* ORDER ASC */"));
    // No condition: only the head and the ordering.
    EXPECT_EQ(orderedByTitleText("select a from t order by b\n", "a").toStdString(),
              "select a from t order by \"a\" ASC /* ORDER ASC */");
    // Already ordered by just that column: the click reverses it instead of dropping the order.
    EXPECT_EQ(orderedByTitleText("select a from t order by \"a\"\n", "a").toStdString(),
              "select a from t order by \"a\" DESC /* ORDER DESC */");
}

}  // namespace
