#include "platform/db/result_types.h"
#include "platform/db/sql_params.h"

#include <gtest/gtest.h>

using namespace est03::db;

namespace {

// Tables of a small stock schema: which of their columns are dates.
std::vector<TableColumn> columnsOf(const QString &table)
{
    if (table == QLatin1String("KORVA.V_ESTOQUE"))
        return {{"ID", false}, {"PESO", false}, {"DATA_PRODUCAO", true}, {"DATA_ETIQUETA", true},
                {"DATA_VALIDADE", true}, {"CODIGO_PRODUTO", false}};
    if (table == QLatin1String("KORVA_MAT.CAMARA"))
        return {{"ID_CAMARA", false}, {"DESCRICAO", false}, {"DATA_CADASTRO", true}};
    if (table == QLatin1String("DUAL"))
        return {{"DUMMY", false}};
    return {};
}

struct Case {
    const char *sql;
    std::vector<bool> dates;  // empty: not followed
};

TEST(ResultTypes, DatesComputedInTheSelectListAreFound)
{
    const Case cases[] = {
        {"SELECT ID, DATA_PRODUCAO, PESO FROM KORVA.V_ESTOQUE", {false, true, false}},
        {"SELECT SYSDATE \"Data\" FROM DUAL", {true}},
        {"SELECT TRUNC(V.DATA_ETIQUETA) DATA_ETIQUETA, TRUNC(V.PESO) P FROM KORVA.V_ESTOQUE V", {true, false}},
        // Days between two dates are a number; a date moved by days is a date.
        {"SELECT TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO) QTDE_DIAS, V.DATA_VALIDADE + 1 D1, "
         "-1 + V.DATA_VALIDADE D2, V.DATA_VALIDADE - 30 D3, (V.PESO - 1) * 2 P FROM KORVA.V_ESTOQUE V",
         {false, true, true, true, false}},
        {"SELECT DECODE(?1, 1, V.DATA_VALIDADE, NULL) DATA_VALIDADE, DECODE(?1, 1, 'S', 'N') F, "
         "NVL(V.DATA_VALIDADE, SYSDATE), NVL(V.PESO, 0), MAX(V.DATA_PRODUCAO) M, COUNT(*) CAIXAS "
         "FROM KORVA.V_ESTOQUE V GROUP BY V.DATA_VALIDADE",
         {true, false, true, false, true, false}},
        {"SELECT CASE WHEN ?1 = 1 THEN V.DATA_VALIDADE ELSE NULL END AS DV, "
         "CASE WHEN V.PESO > 0 THEN 'A' ELSE 'B' END FROM KORVA.V_ESTOQUE V",
         {true, false}},
        // Through derived tables, a union whose first branch gives NULL, and "*" expansions.
        {"SELECT TMP.* FROM (SELECT V.PESO, TRUNC(V.DATA_ETIQUETA) DE FROM KORVA.V_ESTOQUE V "
         "UNION ALL SELECT 0, NULL FROM DUAL) TMP ORDER BY TMP.DE",
         {false, true}},
        {"SELECT X.DE, X.PESO, C.DATA_CADASTRO FROM (SELECT NULL DE, PESO FROM KORVA.V_ESTOQUE "
         "UNION SELECT TRUNC(SYSDATE), 1 FROM DUAL) X LEFT JOIN KORVA_MAT.CAMARA C ON C.ID_CAMARA = X.PESO "
         "WHERE X.PESO > 0 ORDER BY 1",
         {true, false, true}},
        {"SELECT * FROM KORVA_MAT.CAMARA", {false, false, true}},
        {"SELECT C.*, 1 N FROM KORVA_MAT.CAMARA C, DUAL", {false, false, true, false}},
        // Parameters selected as values: a date parameter is a date (?2 here), the others not.
        {"SELECT ?1 P_LINHA, ?2 P_DATA_INICIAL, ?2 + 1 AMANHA FROM DUAL", {false, true, true}},
        {"SELECT V.DATA_PRODUCAO || '' T, TO_CHAR(V.DATA_PRODUCAO, 'dd/mm/yyyy') S FROM KORVA.V_ESTOQUE V",
         {false, false}},
        {"SELECT DATA_PRODUCAO FROM KORVA.V_ESTOQUE; ", {true}},
        // Not a single query.
        {"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (?1, ?2)", {}},
        {"BEGIN KORVA.SET_NLS_PARAMETERS; END;", {}},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", {}},
        {"SELECT * FROM NO_SUCH_TABLE", {}},
    };
    ResultTypeContext context;
    context.paramIsDate = [](int n) { return n == 2; };
    context.tableColumns = columnsOf;
    for (const Case &c : cases)
        EXPECT_EQ(dateResultColumns(QString::fromUtf8(c.sql), context), c.dates) << c.sql;
}

TEST(ResultTypes, SwitchedOffClausesAndCommentsAreIgnored)
{
    // The text as a query holds it after its optional clauses were switched off.
    const auto parsed = parseSqlParams(QStringLiteral(
        "SELECT /* a, b, */ V.DATA_PRODUCAO, -- , SYSDATE\n V.PESO FROM KORVA.V_ESTOQUE V\n"
        " WHERE V.ID = :ID /*P_DATA(R) AND V.DATA_PRODUCAO BETWEEN ::P_INI AND ::P_FIM P_DATA(R)*/"));
    ResultTypeContext context;
    context.tableColumns = columnsOf;
    EXPECT_EQ(dateResultColumns(parsed.executable, context), std::vector<bool>({true, false}));
}

}  // namespace
