// The SQL text the lookup dialogs write: predicates and search conditions by column kind and case
// choice, run on a small table; the marker lines, and the older dialog's title-click ordering.

#include "forms/lookup_sql.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace est03::forms;

namespace {

// A small table on the module's own SQLite dialect, on which the lookups' conditions run.
class LookupTable {
public:
    LookupTable() {
        if (sqlite3_open(":memory:", &handle_) != SQLITE_OK)
            throw std::runtime_error("no database in memory");
        database_.attach(handle_);
        run("CREATE TABLE T (ID INTEGER, \"Razão Social\" VARCHAR2(40), \"Código\" NUMBER, \"Peso\" NUMBER, "
            "\"Data Abate\" DATE, \"a\"\"b\" VARCHAR2(5))");
        struct Row {
            int id;
            const char *name;
            int code;
            double weight;
            QDateTime slaughter;
            const char *ab;
        };
        const Row rows[] = {
            {1, "Frigorífico Boi Gordo", 10, 18.5, at(5, 3, 0, 0), "1"},
            {2, "BOI BRAVO", 102, 20.25, at(5, 3, 14, 0), "2"},
            {3, "boiada", 1001, 18.4, at(15, 3, 10, 30), "x"},
            {4, "D'ÁGUA", -1, 7, at(16, 3, 8, 0), nullptr},
            {5, "10A%", 200, 0, at(1, 4, 0, 0), "1"},
            {6, "10_%", 300, 18.51, at(31, 3, 23, 59), "3"},
            {7, "Boi", 50, 1, QDateTime(), "4"},
        };
        est03::db::Query insert;
        insert.setDatabaseName(kName);
        insert.setSqlText("INSERT INTO T VALUES (:ID, :NOME, :CODIGO, :PESO, :DATA, :AB)");
        for (const Row &r : rows) {
            insert.paramByName("ID").setInteger(r.id);
            insert.paramByName("NOME").setText(QString::fromUtf8(r.name));
            insert.paramByName("CODIGO").setInteger(r.code);
            insert.paramByName("PESO").setFloat(r.weight);
            if (r.slaughter.isValid())
                insert.paramByName("DATA").setDateTime(r.slaughter);
            else
                insert.paramByName("DATA").clear();
            insert.paramByName("AB").setText(QString::fromUtf8(r.ab ? r.ab : ""));
            insert.execSql();
        }
    }
    ~LookupTable() {
        database_.detach();
        sqlite3_close_v2(handle_);
    }

    // The IDs of the rows the lookup shows after a search with that condition line.
    std::set<int> ids(const QString &condition) {
        QStringList lines = lookupSqlLines("SELECT * FROM T");
        replaceCondition(lines, condition);
        est03::db::Query query;
        query.setDatabaseName(kName);
        query.setSqlText(lines.join(u'\n'));
        query.open();
        std::set<int> found;
        for (; !query.eof(); query.next())
            found.insert(int(query.fieldByName("ID").asInteger()));
        query.close();
        return found;
    }

private:
    static QDateTime at(int day, int month, int hour, int minute) {
        return QDateTime(QDate(2024, month, day), QTime(hour, minute));
    }
    void run(const char *sql) {
        est03::db::Query query;
        query.setDatabaseName(kName);
        query.setSqlText(QString::fromUtf8(sql));
        query.execSql();
    }

    static inline const QString kName = QStringLiteral("LookupSqlTest");
    sqlite3 *handle_ = nullptr;
    est03::db::Database database_{kName};
};

std::string listed(const std::set<int> &ids) {
    std::string text;
    for (int id : ids)
        text += std::to_string(id) + ' ';
    return text;
}

// Each operator on the names 1 "Frigorífico Boi Gordo", 2 "BOI BRAVO", 3 "boiada", 4 "D'ÁGUA",
// 5 "10A%", 6 "10_%", 7 "Boi": LIKE and the comparisons are case-sensitive, as on the server.
TEST(LookupSql, PredicadoPerOperator) {
    LookupTable table;
    struct Case {
        const char *operador;
        const char *valor;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"Contendo", "BOI", {2}},
        {"Iniciado", "Bo", {7}},
        {"Finalizado", "Gordo", {1}},
        {"=", "Boi", {7}},
        {"<", "B", {5, 6}},           // digits sort before capitals
        {"<=", "Boi", {2, 5, 6, 7}},  // capitals before small letters: "BOI BRAVO" < "Boi"
        {">", "boi", {3}},
        {">=", "boiada", {3}},
        {"<>", "Boi", {1, 2, 3, 4, 5, 6}},
        // Blanks around the value go; a quote is a quote; LIKE wildcards typed by the user stay.
        {"Contendo", "  D'ÁGUA  ", {4}},
        {"=", "x' OR '1'='1", {}},
        {"Iniciado", "10_%", {5, 6}},
        {"Contendo", "", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(table.ids("WHERE \"Razão Social\" " + Predicado(c.operador, QString::fromUtf8(c.valor)))),
                  listed(c.expected))
            << c.operador << " " << c.valor;
}

// Codes 10, 102, 1001, -1, 200, 300, 50; weights 18.5, 20.25, 18.4, 7, 0, 18.51, 1; slaughtered
// 05/03/2024 00:00, 05/03/2024 14:00, 15/03/2024 10:30, 16/03/2024 08:00, 01/04/2024 00:00,
// 31/03/2024 23:59 and never (row 7).
TEST(LookupSql, SearchConditionByKindAndCase) {
    LookupTable table;
    struct Case {
        const char *column;
        ColumnKind kind;
        CaseChoice caseChoice;
        const char *operador;
        const char *text;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"Razão Social", ColumnKind::Text, CaseChoice::Upper, "Iniciado", "frigo", {1}},
        {"Razão Social", ColumnKind::Text, CaseChoice::Lower, "Contendo", "BOI", {1, 2, 3, 7}},
        {"Razão Social", ColumnKind::Text, CaseChoice::Exact, "=", "Boi", {7}},
        {"Razão Social", ColumnKind::Text, CaseChoice::Upper, "=", "d'água", {4}},
        // A name taken from the query's fields is always a quoted identifier, its quotes doubled.
        {"a\"b", ColumnKind::Text, CaseChoice::Exact, "=", "1", {1, 5}},
        // Numbers: the LIKE operators look at the number's text, comparisons compare numbers.
        {"Código", ColumnKind::Number, CaseChoice::Upper, "Iniciado", "10", {1, 2, 3}},
        {"Código", ColumnKind::Number, CaseChoice::Upper, "<", " 102 ", {1, 4, 7}},
        {"Peso", ColumnKind::Number, CaseChoice::Exact, ">=", "18,5", {1, 2, 6}},
        {"Peso", ColumnKind::Number, CaseChoice::Exact, "<", "18.5", {3, 4, 5, 7}},
        {"Código", ColumnKind::Number, CaseChoice::Lower, "<>", "-1", {1, 2, 3, 5, 6, 7}},
        // Dates: the LIKE operators look at the dd/mm/yyyy text; comparisons compare whole days,
        // or instants when a time is typed.
        {"Data Abate", ColumnKind::Date, CaseChoice::Upper, "Contendo", "03/2024", {1, 2, 3, 4, 6}},
        {"Data Abate", ColumnKind::Date, CaseChoice::Upper, "=", "5/3/2024", {1, 2}},
        {"Data Abate", ColumnKind::Date, CaseChoice::Upper, "<=", "15/03/2024", {1, 2, 3}},
        {"Data Abate", ColumnKind::Date, CaseChoice::Exact, ">", "15/03/2024 10:30", {4, 5, 6}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(table.ids(searchCondition(QString::fromUtf8(c.column), c.kind, c.caseChoice, c.operador,
                                                   QString::fromUtf8(c.text)))),
                  listed(c.expected))
            << c.column << " " << c.operador << " " << c.text;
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
