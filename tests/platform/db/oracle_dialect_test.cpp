/*
 * Checks the translation of Oracle SQL into SQL that SQLite can run, from two sides. The
 * OracleRewrite tests mostly compare the rewritten text character by character, or expect a
 * DatabaseError where a statement is refused. The OracleOnSqlite tests send Oracle statements
 * through the same rewrite, run them on an in-memory database and compare the rows, so a rewrite
 * that looks right but means something else also fails. That second half needs the Oracle
 * functions installed on the connection first, then the fixture's own routines and tables under
 * their rewritten names.
 */
#include "platform/db/database_error.h"
#include "platform/db/oracle_dialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using est03::db::DatabaseError;
using est03::db::installOracleFunctions;
using est03::db::rewriteOracleSql;

namespace {

// One statement or fragment and its exact translation. Fragments such as a lone FROM clause are
// allowed, since the rewrite works on the words it meets and does not need a whole statement.
struct RewriteCase {
    // The input, read as UTF-8 because some names and literals carry accents.
    const char *oracle;
    // The expected output. Spaces, line breaks and letter case count: a schema name comes out in
    // capitals, while the words around it keep the case they were typed in.
    const char *sqlite;
};

// Goes through the whole list even after a mismatch, because EXPECT_EQ records a failure without
// leaving the function. The failing input is printed, so the cases need no names.
void expectRewrites(const std::vector<RewriteCase> &cases)
{
    for (const RewriteCase &c : cases)
        EXPECT_EQ(rewriteOracleSql(QString::fromUtf8(c.oracle)).toStdString(), std::string(c.sqlite)) << "for: " << c.oracle;
}

// A name SCHEMA.TABLE becomes SCHEMA__TABLE in capitals. Without an alias it gets its bare name as
// one, so empresa.codigo_empresa still finds KORVA_FIS__EMPRESA; with an alias, as in
// KORVA_VEN.ORDEM_VENDA O, nothing is added. The same two-part form outside a table position
// becomes a call instead, which is why both kinds appear side by side here.
TEST(OracleRewrite, SchemaQualifiedTablesBecomeHostTables)
{
    expectRewrites({
        // A table without alias keeps its own name as alias, so NAME.COLUMN still resolves.
        {"select * from korva.korva_session where name like '*BDE*%' order by n_value",
         "select * from KORVA__KORVA_SESSION AS KORVA_SESSION where ORA_LIKE(name, '*BDE*%') order by n_value NULLS LAST"},
        {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA",
         "SELECT LOGOTIPO FROM KORVA_FIS__EMPRESA AS EMPRESA\n WHERE CODIGO_EMPRESA = KORVA__PKG_KORVA__GET_EMPRESA()"},
        {"select codigo_empresa from korva_fis.empresa where korva.permissao_empresa(empresa.codigo_empresa) = 1",
         "select codigo_empresa from KORVA_FIS__EMPRESA AS EMPRESA where KORVA__PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1"},
        // Aliased tables, comma lists and ANSI joins.
        {"FROM KORVA.V_POSICAO_ETIQUETA V, KORVA_VEN.ORDEM_VENDA O\n LEFT JOIN KORVA_MAT.CAMARA CA ON V.ID_CAMARA = CA.ID_CAMARA",
         "FROM KORVA__V_POSICAO_ETIQUETA V, KORVA_VEN__ORDEM_VENDA O\n LEFT JOIN KORVA_MAT__CAMARA CA ON V.ID_CAMARA = CA.ID_CAMARA"},
        {" Select p.descricao from korva_ven.produto p , korva_ven.linha l ",
         " Select p.descricao from KORVA_VEN__PRODUTO p , KORVA_VEN__LINHA l "},
        {"from korva_mat.camara c inner join korva_mat.endereco_almoxarifado e on c.id_camara = e.id_camara",
         "from KORVA_MAT__CAMARA c CROSS join KORVA_MAT__ENDERECO_ALMOXARIFADO e on c.id_camara = e.id_camara"},
        {"FROM KORVA_PEC.LOTE_ABATE lo JOIN KORVA_PEC.ORDEM_COMPRA_GADO oc ON 1=1 ORDER BY lo.data DESC",
         "FROM KORVA_PEC__LOTE_ABATE lo CROSS JOIN KORVA_PEC__ORDEM_COMPRA_GADO oc ON 1=1 ORDER BY lo.data DESC NULLS FIRST"},
        {"IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)",
         "IN (SELECT NUMERO FROM KORVA__CLAUSULA_IN AS CLAUSULA_IN WHERE CHAVE = 2)"},
        {"FROM KORVA_PCP.PARAMETROS)", "FROM KORVA_PCP__PARAMETROS AS PARAMETROS)"},
        // An INSERT's column list is not a call.
        {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( ?1 , ?2 )",
         "INSERT INTO KORVA__CLAUSULA_IN AS CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( ?1 , ?2 )"},
        // Alias-qualified columns and other two-part names are not schemas.
        {"SELECT V.PESO, lo.data, tm.user_name, x.user, x.sysdate FROM t V",
         "SELECT V.PESO, lo.data, tm.user_name, x.user, x.sysdate FROM t V"},
    });
}

// The planner may not reorder inner joins: the driving table is the one written first. Outer and
// natural joins, comma lists and words that merely contain JOIN stay as written.
TEST(OracleRewrite, InnerJoinsKeepTheirWrittenOrder)
{
    // SQLite does not reorder the tables on either side of a CROSS JOIN, and it still applies the
    // ON condition, so the word changes and the condition stays. INNER is replaced rather than
    // kept: INNER JOIN a becomes CROSS JOIN a. The sub-select case shows that joins are changed at
    // each level of parentheses.
    expectRewrites({
        {"FROM t V JOIN a A ON A.K = V.K JOIN b B ON B.K = A.K",
         "FROM t V CROSS JOIN a A ON A.K = V.K CROSS JOIN b B ON B.K = A.K"},
        {"FROM t V INNER JOIN a ON a.k = V.k", "FROM t V CROSS JOIN a ON a.k = V.k"},
        {"FROM t V LEFT JOIN a ON a.k = V.k LEFT OUTER JOIN b ON b.k = V.k RIGHT JOIN c ON c.k = V.k",
         "FROM t V LEFT JOIN a ON a.k = V.k LEFT OUTER JOIN b ON b.k = V.k RIGHT JOIN c ON c.k = V.k"},
        {"FROM t V FULL OUTER JOIN a ON a.k = V.k NATURAL JOIN b CROSS JOIN c",
         "FROM t V FULL OUTER JOIN a ON a.k = V.k NATURAL JOIN b CROSS JOIN c"},
        {"FROM t V\n     /* lookups */ JOIN a ON a.k = V.k", "FROM t V\n     /* lookups */ CROSS JOIN a ON a.k = V.k"},
        {"SELECT JOIN_DATE, 'a JOIN b' FROM t, u WHERE t.k = u.k", "SELECT JOIN_DATE, 'a JOIN b' FROM t, u WHERE t.k = u.k"},
        {"FROM (SELECT * FROM x JOIN y ON y.k = x.k) s JOIN z ON z.k = s.k",
         "FROM (SELECT * FROM x CROSS JOIN y ON y.k = x.k) s CROSS JOIN z ON z.k = s.k"},
    });
}

// The text comparison above cannot show that CROSS JOIN with ON still filters, so this runs the
// joins. The second case swaps the two tables and must give the same rows as the first, since the
// written order may affect only how the rows are found.
TEST(OracleRewrite, InnerJoinsInWrittenOrderSelectTheSameRows)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    installOracleFunctions(db);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t (k INTEGER, g INTEGER); CREATE TABLE a (k INTEGER PRIMARY KEY, n TEXT);"
                           "INSERT INTO t VALUES (1, 10), (2, 20), (2, 21), (3, 30), (NULL, 40);"
                           "INSERT INTO a VALUES (1, 'one'), (2, 'two'), (4, 'four');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Rows of t without a match (3, NULL) drop out of the inner join and stay, with a null name, in
    // the outer one; k = 2 matches twice.
    const struct {
        // The statement before the rewrite; ORDER BY t.g makes the row order certain.
        const char *oracle;
        // Each row as number, space, name and a closing bar. A null name leaves the space in
        // place, so t's row (3, 30) reads "30 |" in the outer join.
        const char *rows;
    } cases[] = {
        {"SELECT t.g, a.n FROM t JOIN a ON a.k = t.k ORDER BY t.g", "10 one|20 two|21 two|"},
        {"SELECT t.g, a.n FROM a INNER JOIN t ON a.k = t.k ORDER BY t.g", "10 one|20 two|21 two|"},
        {"SELECT t.g, a.n FROM t LEFT JOIN a ON a.k = t.k ORDER BY t.g", "10 one|20 two|21 two|30 |40 |"},
    };
    for (const auto &c : cases) {
        // Kept in a variable because constData() points into it, and both the prepare call and the
        // failure message use that pointer.
        const QByteArray sql = rewriteOracleSql(QString::fromUtf8(c.oracle)).toUtf8();
        sqlite3_stmt *statement = nullptr;
        // Leaves the test on failure, as there would be no statement to step through.
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK) << sql.constData();
        std::string rows;
        // Stops at whatever is not a row. An error while stepping is not told apart here, but
        // shows up as rows missing from the comparison below.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite returns a null pointer for a null column, and building a string from one is
            // undefined, hence the check on the next line.
            const auto *name = sqlite3_column_text(statement, 1);
            rows += std::to_string(sqlite3_column_int(statement, 0)) + " " + (name ? reinterpret_cast<const char *>(name) : "") + "|";
        }
        // Has to happen for each case: sqlite3_close() refuses to close a connection that still
        // has a statement open.
        sqlite3_finalize(statement);
        EXPECT_EQ(rows, c.rows) << c.oracle;
    }
    sqlite3_close(db);
}

// The parts of a routine's name are joined with double underscores in capitals, so
// KORVA.PKG_KORVA.Get_Empresa becomes KORVA__PKG_KORVA__GET_EMPRESA. Oracle lets a call without
// arguments drop its parentheses but SQLite does not, so "()" is added when none follow. Built-ins
// such as TRIM get the ORA_ prefix instead, including when they wrap a host routine.
TEST(OracleRewrite, RoutinesBecomeHostFunctions)
{
    expectRewrites({
        {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual",
         "select KORVA__PKG_KORVA__GET_EMPRESA() EMPRESA from (SELECT 'X' AS DUMMY) DUAL"},
        {"select korva.pkg_erro.mensagem_erro(?1) mensagem from dual",
         "select KORVA__PKG_ERRO__MENSAGEM_ERRO(?1) mensagem from (SELECT 'X' AS DUMMY) DUAL"},
        {"KORVA.SO_NUMERO(V.CODIGO_PRODUTO) N_CODIGO_PRODUTO", "KORVA__SO_NUMERO(V.CODIGO_PRODUTO) N_CODIGO_PRODUTO"},
        {"TRIM(RPAD(KORVA_PCP.NUMERO_REFERENCIA_CLIENTE(TM.ID_ORDEM_VENDA),10))",
         "ORA_TRIM(ORA_RPAD(KORVA_PCP__NUMERO_REFERENCIA_CLIENTE(TM.ID_ORDEM_VENDA),10))"},
        {"KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) RASTREABILIDADE",
         "KORVA_PCP__PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) RASTREABILIDADE"},
        {"KORVA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE, V.CODIGO_PRODUTO, S.SEQUENCIA_LOTE, D.FORMATACAO_LOTE)",
         "KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(S.DATA_LOTE, V.CODIGO_PRODUTO, S.SEQUENCIA_LOTE, D.FORMATACAO_LOTE)"},
        // Outside a table position a two-part name can only be a routine without arguments.
        {"WHERE CODIGO_EMPRESA = KORVA.GET_EMPRESA AND X IN (KORVA.A, KORVA.B)",
         "WHERE CODIGO_EMPRESA = KORVA__GET_EMPRESA() AND X IN (KORVA__A(), KORVA__B())"},
        // Arguments are rewritten too.
        {"KORVA.SO_NUMERO(KORVA.PKG_KORVA.GET_EMPRESA)", "KORVA__SO_NUMERO(KORVA__PKG_KORVA__GET_EMPRESA())"},
    });
}

// A bare USER or SYSDATE is a call in disguise and gets its parentheses; the same word in double
// quotes is only a column caption and stays. DUAL is replaced only where a table is expected, by a
// one-row sub-select that keeps the name DUAL unless the statement gives another alias.
TEST(OracleRewrite, PseudoColumnsAndDual)
{
    expectRewrites({
        {"SELECT USER \"USER\" FROM DUAL", "SELECT KORVA__CURRENT_USER() \"USER\" FROM (SELECT 'X' AS DUMMY) DUAL"},
        {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ORA_SYSDATE() \"Data\" FROM (SELECT 'X' AS DUMMY) DUAL"},
        {"      :DATA_BASE,\n      USER USUARIO,\n", "      :DATA_BASE,\n      KORVA__CURRENT_USER() USUARIO,\n"},
        {"TRIM(USER) USUARIO", "ORA_TRIM(KORVA__CURRENT_USER()) USUARIO"},
        {"AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN ?1 AND ?2",
         "AND (ORA_TRUNC(ORA_SYSDATE()) - ORA_TRUNC(V.DATA_PRODUCAO)) BETWEEN ?1 AND ?2"},
        {"   and l.data_producao >= sysdate-100 ", "   and l.data_producao >= ORA_SYSDATE()-100 "},
        // DUAL with an alias of its own, DUAL in a scalar sub-select, and a column that happens to be named dual.
        {"SELECT 1 FROM DUAL D", "SELECT 1 FROM (SELECT 'X' AS DUMMY) D"},
        {"(SELECT 'a' FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1 UNION ALL SELECT '(0) - Todas ' FROM DUAL WHERE ?1 = 0) P_EMPRESA",
         "(SELECT 'a' FROM KORVA_FIS__EMPRESA AS EMPRESA WHERE CODIGO_EMPRESA = ?1 UNION ALL SELECT '(0) - Todas ' "
         "FROM (SELECT 'X' AS DUMMY) DUAL WHERE ?1 = 0) P_EMPRESA"},
        {"SELECT dual, t.dual FROM t", "SELECT dual, t.dual FROM t"},
        // Oracle's empty text is null.
        {"NVL(X, '') , DECODE(A, 1, 'x', '')", "ORA_NVL(X, NULL) , ORA_DECODE(A, 1, 'x', NULL)"},
    });
}

// Guards the splitting into words. The doubled quote inside 'it''s' must not be taken for an empty
// text and turned into NULL, ?12 must not be read as ?1 followed by 2, and the point in 1.5e3 or
// .5 must not look like a qualified name. Code between two comments, as in the P_DATA case, is
// still live SQL.
TEST(OracleRewrite, LiteralsQuotedNamesCommentsAndParametersPassThrough)
{
    expectRewrites({
        {"SELECT 'korva.x || sysdate, user from dual', 'it''s' FROM t", "SELECT 'korva.x || sysdate, user from dual', 'it''s' FROM t"},
        {"SELECT \"SYSDATE\", \"USER\", \"DUAL\" FROM t", "SELECT \"SYSDATE\", \"USER\", \"DUAL\" FROM t"},
        {"SELECT 1 -- user korva.x sysdate\nFROM t", "SELECT 1 -- user korva.x sysdate\nFROM t"},
        // A switched-off optional clause is a comment and stays exactly as it is.
        {"WHERE 1=1\n /*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA || KORVA.X P_LINHA(R)*/\n /*P_DATA(I)*/ AND A = :P_DATA /*P_DATA(F)*/",
         "WHERE 1=1\n /*P_LINHA(R) AND V.SEQUENCIAL_LINHA = ::P_LINHA || KORVA.X P_LINHA(R)*/\n /*P_DATA(I)*/ AND A = :P_DATA /*P_DATA(F)*/"},
        {"WHERE A = ?1 AND B = ?12 AND C = ?3", "WHERE A = ?1 AND B = ?12 AND C = ?3"},
        {"SELECT /*PRG#8303*/ TM.X, 1.5e3, .5 FROM t", "SELECT /*PRG#8303*/ TM.X, 1.5e3, .5 FROM t"},
        {"SELECT \"Câmara\" FROM t", "SELECT \"Câmara\" FROM t"},
    });
}

// A whole chain becomes one ORA_CONCAT call, because SQLite's own || gives null as soon as one
// operand is null. In "a + b || c * d" only b and c are operands. A leading minus belongs to its
// operand, so "-x || 'a'" gives ORA_CONCAT(-x, 'a'), but in "1 - y || 'b'" the minus is a
// subtraction and stays outside the call.
TEST(OracleRewrite, ConcatenationTakesNullAsEmptyText)
{
    expectRewrites({
        {"SELECT '(' || TO_CHAR(CODIGO_EMPRESA,'09') || ') - ' || RAZAO_SOCIAL FROM X",
         "SELECT ORA_CONCAT('(', ORA_TO_CHAR(CODIGO_EMPRESA,'09'), ') - ', RAZAO_SOCIAL) FROM X"},
        {"select codigo_camara, descricao||' - '||codigo_camara \"Câmara\" from korva_mat.camara",
         "select codigo_camara, ORA_CONCAT(descricao, ' - ', codigo_camara) \"Câmara\" from KORVA_MAT__CAMARA AS CAMARA"},
        {"C.NUMERO_CAMARA || ' ' || NVL(C.DESCRICAO, 'Sem Câmara') DESCRICAO_CAMARA",
         "ORA_CONCAT(C.NUMERO_CAMARA, ' ', ORA_NVL(C.DESCRICAO, 'Sem Câmara')) DESCRICAO_CAMARA"},
        // An operand is one primary: || binds tighter than the arithmetic around it.
        {"a + b || c * d", "a + ORA_CONCAT(b, c) * d"},
        {"SELECT -x || 'a', 1 - y || 'b' FROM t", "SELECT ORA_CONCAT(-x, 'a'), 1 - ORA_CONCAT(y, 'b') FROM t"},
        {"'x' || -1", "ORA_CONCAT('x', -1)"},
        // Calls, groups, CASE and window functions as operands; nested chains on their own.
        {"(a || b) || KORVA.SO_NUMERO(c || d)", "ORA_CONCAT((ORA_CONCAT(a, b)), KORVA__SO_NUMERO(ORA_CONCAT(c, d)))"},
        {"CASE WHEN a = 1 THEN 'x' || b END || 'y'", "ORA_CONCAT(CASE WHEN a = 1 THEN ORA_CONCAT('x', b) END, 'y')"},
        {"'y' || case when a = 1 then 'x' else 'z' end", "ORA_CONCAT('y', case when a = 1 then 'x' else 'z' end)"},
        {"SUM(x) OVER (PARTITION BY a) || 'z'", "ORA_CONCAT(SUM(x) OVER (PARTITION BY a), 'z')"},
        {"LPAD(E.BUSCA, 10, '0') || ' ' || E.DESCRICAO", "ORA_CONCAT(ORA_LPAD(E.BUSCA, 10, '0'), ' ', E.DESCRICAO)"},
        {"SYSDATE || USER || ?1 || ''", "ORA_CONCAT(ORA_SYSDATE(), KORVA__CURRENT_USER(), ?1, NULL)"},
        {"WHERE (x) || 'a' = 'b'", "WHERE ORA_CONCAT((x), 'a') = 'b'"},
    });
}

// Oracle's LIKE tells case apart; it runs as ORA_LIKE(value, pattern[, escape]) so that SQLite's own
// like() stays as the host knows it.
TEST(OracleRewrite, LikeCallsTheOracleComparison)
{
    // LIKE binds more loosely than + and ||, so its left side takes in the whole of "A + 1" and
    // stops at words such as AND, NOT or WHEN. The value has to move inside the call, which puts
    // NOT in front: "X NOT LIKE 'a%'" becomes "NOT ORA_LIKE(X, 'a%')". A caption after the
    // pattern, such as FLAG, stays outside.
    expectRewrites({
        {"WHERE UPPER(A.NOME) LIKE '%' || ?1 || '%'", "WHERE ORA_LIKE(ORA_UPPER(A.NOME), ORA_CONCAT('%', ?1, '%'))"},
        {"WHERE X NOT LIKE 'a%' AND Y = 1", "WHERE NOT ORA_LIKE(X, 'a%') AND Y = 1"},
        {"WHERE NOT X LIKE 'a%'", "WHERE NOT ORA_LIKE(X, 'a%')"},
        {"WHERE X LIKE 'a!%' ESCAPE '!' OR Z = 2", "WHERE ORA_LIKE(X, 'a!%', '!') OR Z = 2"},
        {"SELECT CASE WHEN A LIKE 'x' THEN 1 END FROM T", "SELECT CASE WHEN ORA_LIKE(A, 'x') THEN 1 END FROM T"},
        {"WHERE (A || B) LIKE C AND A + 1 LIKE '2%'", "WHERE ORA_LIKE((ORA_CONCAT(A, B)), C) AND ORA_LIKE(A + 1, '2%')"},
        {"WHERE T.X LIKE :P", "WHERE ORA_LIKE(T.X, :P)"},
        {"SELECT X LIKE 'a' FLAG, 2 FROM T", "SELECT ORA_LIKE(X, 'a') FLAG, 2 FROM T"},
        // Inside literals, quoted names and comments nothing changes.
        {"SELECT 'a LIKE b', \"LIKE\" /* x LIKE y */ FROM T", "SELECT 'a LIKE b', \"LIKE\" /* x LIKE y */ FROM T"},
    });
    // With no value before LIKE there is nothing to pass as the first argument, so the statement
    // is refused rather than sent on half translated.
    EXPECT_THROW(rewriteOracleSql(QStringLiteral("SELECT * FROM T WHERE LIKE 'x'")), DatabaseError);
    // The same for a missing pattern at the end of the text.
    EXPECT_THROW(rewriteOracleSql(QStringLiteral("SELECT * FROM T WHERE X LIKE")), DatabaseError);
}

// Nesting deeper than the rewrite follows is refused with a message, never a stack overflow.
TEST(OracleRewrite, DeepNestingIsRefusedWithAMessage)
{
    // Far beyond the limit, whose exact value this test does not fix: 50 levels must pass and
    // 10000 must not.
    const int depth = 10000;
    // Properly balanced, so the depth is the only ground for refusing it.
    const QString parentheses = QStringLiteral("SELECT ") + QString(depth, u'(') + u'1' + QString(depth, u')');
    // The same depth built from CASE ... END, the other construct that nests. It has no
    // parentheses, so a limit that counted only those would miss it.
    QString cases = QStringLiteral("SELECT ");
    for (int i = 0; i < depth; ++i)
        cases += QStringLiteral("CASE WHEN 1 = 1 THEN ");
    cases += u'1';
    for (int i = 0; i < depth; ++i)
        cases += QStringLiteral(" END");
    // Each text is tried separately, so an accepted one does not hide the result of the other.
    for (const QString &sql : {parentheses, cases}) {
        // Written out instead of EXPECT_THROW because the message matters too: a DatabaseError
        // raised for some other reason must not count as success.
        try {
            rewriteOracleSql(sql);
            // Reached only when nothing was thrown. The text is cut to 30 characters because the
            // whole statement runs to tens of thousands.
            ADD_FAILURE() << "no error for " << sql.left(30).toStdString();
        } catch (const DatabaseError &error) {
            // indexOf() gives -1 when the phrase is absent.
            EXPECT_NE(error.message().indexOf(QStringLiteral("nested too deeply")), -1) << error.message().toStdString();
        }
    }
    // What the module writes nests far less, and passes.
    EXPECT_EQ(rewriteOracleSql(QStringLiteral("SELECT ") + QString(50, u'(') + u'1' + QString(50, u')')),
              QStringLiteral("SELECT ") + QString(50, u'(') + u'1' + QString(50, u')'));
    // Many CASE words without their END, and many ORDER BY items, are read in one pass each.
    QString words = QStringLiteral("SELECT 1 FROM T WHERE ");
    // Twice the depth refused above, yet this must come back unchanged: a CASE without its END
    // opens no nesting. Looking for the missing END again from each of the 20000 words would make
    // the work grow with the square of their number.
    for (int i = 0; i < 20000; ++i)
        words += QStringLiteral("CASE ");
    EXPECT_EQ(rewriteOracleSql(words), words);
    // Both texts grow together, so that each of the 20001 sort items must receive its own NULLS
    // LAST, not just the final one.
    QString order = QStringLiteral("SELECT 1 FROM T ORDER BY C");
    QString expected = order + QStringLiteral(" NULLS LAST");
    for (int i = 0; i < 20000; ++i) {
        order += QStringLiteral(", C");
        expected += QStringLiteral(", C NULLS LAST");
    }
    EXPECT_EQ(rewriteOracleSql(order), expected);
}

// SQLite sorts null below all other values and Oracle above them, so an ascending key needs NULLS
// LAST and a descending one NULLS FIRST; a placement already written is kept. The words go right
// after the sort item, ahead of a closing comment, parenthesis or window frame such as ROWS.
// Commas inside a call do not end an item: DECODE(b, NULL, 'x', b) is a single key.
TEST(OracleRewrite, NullsSortAfterValuesAsInOracle)
{
    expectRewrites({
        {"/*P_ORDER_CODIGO(I)*/ ORDER BY TM.ID_ORDEM_VENDA, TM.ORDEM_VENDA DESC, TO_NUMBER(TM.CODIGO_PRODUTO) /*P_ORDER_CODIGO(F)*/\n"
         "/*P_ORDER_DESCRICAO(R) ORDER BY TM.ORDEM_VENDA P_ORDER_DESCRICAO(R)*/",
         "/*P_ORDER_CODIGO(I)*/ ORDER BY TM.ID_ORDEM_VENDA NULLS LAST, TM.ORDEM_VENDA DESC NULLS FIRST, "
         "ORA_TO_NUMBER(TM.CODIGO_PRODUTO) NULLS LAST /*P_ORDER_CODIGO(F)*/\n"
         "/*P_ORDER_DESCRICAO(R) ORDER BY TM.ORDEM_VENDA P_ORDER_DESCRICAO(R)*/"},
        {"ORDER BY \"Câmara\"", "ORDER BY \"Câmara\" NULLS LAST"},
        {"ORDER BY a ASC, b NULLS FIRST, c DESC NULLS LAST", "ORDER BY a ASC NULLS LAST, b NULLS FIRST, c DESC NULLS LAST"},
        {"SUM(x) OVER (PARTITION BY a ORDER BY b ROWS UNBOUNDED PRECEDING)",
         "SUM(x) OVER (PARTITION BY a ORDER BY b NULLS LAST ROWS UNBOUNDED PRECEDING)"},
        {"SELECT * FROM (SELECT a FROM t ORDER BY a) ORDER BY 1 DESC", "SELECT * FROM (SELECT a FROM t ORDER BY a NULLS LAST) ORDER BY 1 DESC NULLS FIRST"},
        {"ORDER BY CASE WHEN a IS NULL THEN 0 ELSE 1 END, DECODE(b, NULL, 'x', b)",
         "ORDER BY CASE WHEN a IS NULL THEN 0 ELSE 1 END NULLS LAST, ORA_DECODE(b, NULL, 'x', b) NULLS LAST"},
    });
}

// SQLite divides two integers without a fraction, so 7 / 2 would be 3. Multiplying the left side
// by 1.0 first makes the division a real one. Since * and / have equal rank and run from left to
// right, putting "*1.0" directly before the slash leaves the grouping alone: "a / b / c" is still
// (a / b) / c.
TEST(OracleRewrite, DivisionNeverTruncates)
{
    expectRewrites({
        {"SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA", "SUM(ORA_NVL(PESO,0)) *1.0/ COUNT(ORA_NVL(PESO,0)) MEDIA"},
        {"SYSDATE + 1/24", "ORA_SYSDATE() + 1*1.0/24"},
        {"a / b / (c - d / e)", "a *1.0/ b *1.0/ (c - d *1.0/ e)"},
        {"SELECT '1/2' /* a/b */ FROM t", "SELECT '1/2' /* a/b */ FROM t"},
    });
}

// Oracle accepts DELETE straight before the table name and SQLite does not. Adding FROM also puts
// the name in a table position, so it becomes a table with an alias and not a routine call. A FROM
// already there is not doubled.
TEST(OracleRewrite, DeleteWithoutFrom)
{
    expectRewrites({
        {"delete korva.korva_session where name like '*BDE*%'",
         "delete FROM KORVA__KORVA_SESSION AS KORVA_SESSION where ORA_LIKE(name, '*BDE*%')"},
        {"DELETE KORVA.CLAUSULA_IN WHERE CHAVE = ?1", "DELETE FROM KORVA__CLAUSULA_IN AS CLAUSULA_IN WHERE CHAVE = ?1"},
        {"DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = ?1", "DELETE FROM KORVA__CLAUSULA_IN AS CLAUSULA_IN WHERE CHAVE = ?1"},
        {"DELETE t x WHERE x.a = 1", "DELETE FROM t x WHERE x.a = 1"},
    });
}

// Each routine call in a block becomes a SELECT of that function, other statements are rewritten
// as usual, and the last semicolon and any label after END disappear. A block with two statements
// gives two, separated by "; ", so whoever runs the result must go on past the first one.
TEST(OracleRewrite, AnonymousBlocksBecomeStatements)
{
    expectRewrites({
        {"BEGIN KORVA.SET_NLS_PARAMETERS; END;", "SELECT KORVA__SET_NLS_PARAMETERS()"},
        {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?1); END;", "SELECT KORVA__PKG_KORVA__SET_EMPRESA(?1)"},
        {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
         "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()"},
        {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         "SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA(); "
         "DELETE FROM KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO AS INCONSISTENCIA_CONTABILIZACAO"},
        {"begin\n  korva.pkg_korva.set_empresa(nvl(?1, 1));\nend bloco;", "SELECT KORVA__PKG_KORVA__SET_EMPRESA(ORA_NVL(?1, 1))"},
        {"BEGIN NULL; END;", "SELECT NULL"},
        // SQLite's own transaction statements are not blocks.
        {"BEGIN", "BEGIN"},
        {"BEGIN;", "BEGIN;"},
        {"BEGIN IMMEDIATE TRANSACTION", "BEGIN IMMEDIATE TRANSACTION"},
    });
}

// SET ROLE becomes a function call that receives the role and the password as text. The role is
// put in capitals but the password keeps its case. A quoted password is unwrapped and then quoted
// again: the doubled double quote turns into one, and the single quote is doubled for the SQL
// literal. Without IDENTIFIED BY the second argument is NULL.
TEST(OracleRewrite, SetRoleCallsTheHostCheck)
{
    expectRewrites({
        // Placeholder words, not the site's password: that one is a setting and never in the source.
        {"SET ROLE KORVA_USER IDENTIFIED BY PLACEHOLDER1", "SELECT KORVA__SET_ROLE('KORVA_USER', 'PLACEHOLDER1')"},
        {"set role korva_user identified by placeholder2", "SELECT KORVA__SET_ROLE('KORVA_USER', 'placeholder2')"},
        // A quote in the password cannot end the literal it is put in.
        {"SET ROLE KORVA_USER IDENTIFIED BY \"p'w\"\"x\"", "SELECT KORVA__SET_ROLE('KORVA_USER', 'p''w\"x')"},
        {"SET ROLE KORVA_USER", "SELECT KORVA__SET_ROLE('KORVA_USER', NULL)"},
    });
}

// Only plain statements and calls between BEGIN and END are translated. An assignment, a missing
// END, a DECLARE section, an IF and an unknown SET ROLE clause each have to raise an error, so
// that no part of a block is dropped silently.
TEST(OracleRewrite, UnsupportedBlocksAreRefusedWithAMessage)
{
    for (const char *sql : {"BEGIN x := 1; END;", "BEGIN KORVA.SET_NLS_PARAMETERS;", "DECLARE v NUMBER; BEGIN NULL; END;",
                            "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "SET ROLE KORVA_USER WITH x"}) {
        EXPECT_THROW(rewriteOracleSql(QString::fromUtf8(sql)), DatabaseError) << sql;
    }
}

// ------------------------------------------------------------------------------------------------
// Rewritten statements run on SQLite with the Oracle functions and a small host fixture.

class OracleOnSqlite : public ::testing::Test {
protected:
    // Runs before each test, so each one starts with a fresh database and no rows left by another.
    // If the database cannot be opened, the fatal failure also keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Comes before the registrations below. SQLite replaces a function that is registered
        // again with the same name, argument count and encoding, so the fixed ORA_SYSDATE further
        // down is the one in force.
        installOracleFunctions(db);
        // The host's routines, as small as the statements need them.
        sqlite3_create_function(db, "KORVA__CURRENT_USER", 0, SQLITE_UTF8, nullptr,
                                [](sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_text(c, "JOAO", -1, SQLITE_STATIC); },
                                nullptr, nullptr);
        // The rewritten name of KORVA.PKG_KORVA.GET_EMPRESA. SQLite resolves functions while
        // preparing, so a statement that names an unregistered routine fails before it runs.
        sqlite3_create_function(db, "KORVA__PKG_KORVA__GET_EMPRESA", 0, SQLITE_UTF8, nullptr,
                                [](sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_int(c, 1); }, nullptr, nullptr);
        // Does nothing but return null, so in the block test only the DELETE can account for the
        // emptied table.
        sqlite3_create_function(db, "KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, SQLITE_UTF8, nullptr,
                                [](sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_null(c); }, nullptr, nullptr);
        // The server's clock: 2024-03-05 18:00 (2024-01-01 is day 45292, March 5th is 64 days later).
        sqlite3_create_function(db, "ORA_SYSDATE", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                [](sqlite3_context *c, int, sqlite3_value **) {
                                    // The fraction .75 is three quarters of a day, 18 hours. A
                                    // fixed clock keeps the expected ages and times the same on
                                    // each run.
                                    sqlite3_result_double(c, 45356.75);
                                    // A subtype goes along with the number to a function that
                                    // takes this result directly as its argument. It is lost in
                                    // arithmetic, so SYSDATE + 1/24 arrives as a plain number.
                                    sqlite3_result_subtype(c, 'D');
                                },
                                nullptr, nullptr);
        // The tables carry the names the rewrite produces, here for KORVA_FIS.EMPRESA.
        exec("CREATE TABLE KORVA_FIS__EMPRESA (CODIGO_EMPRESA INTEGER, RAZAO_SOCIAL TEXT)");
        // Code 1 fits a two-digit number model and code 100 does not; the caption test needs both.
        exec("INSERT INTO KORVA_FIS__EMPRESA VALUES (1, 'FRIGORIFICO SUL'), (100, 'CEM')");
        exec("CREATE TABLE KORVA__KORVA_SESSION (NAME TEXT, C_VALUE TEXT, N_VALUE INTEGER)");
        exec("CREATE TABLE KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA INTEGER)");
        // Starts with two rows, so that a later count of 0 proves a deletion.
        exec("INSERT INTO KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO VALUES (1), (2)");
    }
    void TearDown() override { sqlite3_close(db); }

    // Sends its text to SQLite as it stands, without the rewrite, so callers use names such as
    // KORVA__KORVA_SESSION. A failed ASSERT leaves only this helper; the calling test carries on.
    void exec(const std::string &sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    }

    // Rows of an Oracle statement after the rewrite, each as its columns' text ("<null>" for null),
    // joined by '|'. Parameters are bound in order.
    std::vector<std::string> rows(const char *oracle, const std::vector<std::string> &params = {})
    {
        // Must outlive the loop, because tail points into its buffer.
        const std::string sql = rewriteOracleSql(QString::fromUtf8(oracle)).toStdString();
        std::vector<std::string> out;
        sqlite3_stmt *statement = nullptr;
        const char *tail = sql.c_str();
        // Each prepare compiles one statement and moves tail behind it, so a block rewritten as
        // "SELECT ...; DELETE ..." runs completely. The rows of all its statements end up in the
        // same list.
        while (*tail) {
            if (sqlite3_prepare_v2(db, tail, -1, &statement, &tail) != SQLITE_OK) {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
                return out;
            }
            // A successful prepare without a statement means that only blanks or a comment were
            // left.
            if (!statement)
                break;
            // SQLite counts parameters from 1 and the vector from 0. A ?1 used twice is a single
            // parameter, and values beyond what the statement takes are ignored. In a text of
            // several statements each one is bound from the first value again.
            for (size_t i = 0; i < params.size() && i < size_t(sqlite3_bind_parameter_count(statement)); ++i) {
                // Whole numbers bind as numbers, as the query layer binds them.
                if (!params[i].empty() && params[i].find_first_not_of("-0123456789") == std::string::npos)
                    sqlite3_bind_int64(statement, int(i + 1), std::stoll(params[i]));
                else
                    sqlite3_bind_text(statement, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
            }
            // Declared outside the loop so that the code after it can tell a normal end from an
            // error.
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                std::string row;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    // The pointer is valid only until the next step, so its text is copied into
                    // row at once.
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
                    row += (c ? "|" : "") + std::string(text ? text : "<null>");
                }
                out.push_back(row);
            }
            // A function that raises an error, for instance, ends the stepping here. The failure
            // is recorded and the rows read so far are still returned.
            if (rc != SQLITE_DONE)
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
            // Releases this statement before the next prepare overwrites the pointer; one left
            // open would keep TearDown() from closing the database.
            sqlite3_finalize(statement);
        }
        return out;
    }

    // Opened by SetUp() and closed by TearDown(); the helpers and tests only borrow it.
    sqlite3 *db = nullptr;
};

// SQLite takes at most 127 arguments in one call: a long chain of || still works, and its operands
// keep Oracle's null rule.
TEST_F(OracleOnSqlite, LongConcatenationChains)
{
    // The lengths lie on both sides of 64 and of 127, where an error of one in splitting a chain
    // would show. A chain of 300 cannot fit in one call, so its parts have to be joined by further
    // calls.
    for (const int operands : {2, 64, 65, 127, 128, 129, 300}) {
        QString sql = QStringLiteral("SELECT 1");
        std::string expected = "1";
        // The first operand, 1, is already in both texts. Five operands, for example, would give 1
        // || 2 || NULL || 4 || 5 and the expected text "1245".
        for (int k = 2; k <= operands; ++k) {
            // Every third operand is null and adds nothing.
            sql += k % 3 == 0 ? QStringLiteral(" || NULL") : QStringLiteral(" || %1").arg(k);
            if (k % 3 != 0)
                expected += std::to_string(k);
        }
        EXPECT_EQ(rows((sql + QStringLiteral(" FROM DUAL")).toUtf8().constData()), std::vector<std::string>{expected})
            << operands << " operands";
    }
}

// Combines most rewrites in one statement: concatenation, number format, DUAL, USER and a scalar
// sub-select. Its two branches exclude each other for the codes used: 1 and 100 find a company,
// while 0 finds none and takes the fixed caption from DUAL.
TEST_F(OracleOnSqlite, CompanyCaptionOfTheSummaryQueries)
{
    const char *caption =
        "SELECT (SELECT '(' || TO_CHAR(CODIGO_EMPRESA,'09') || ') - ' || RAZAO_SOCIAL\n"
        "          FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1\n"
        "         UNION ALL\n"
        "        SELECT '(0) - Todas '\n"
        "          FROM DUAL\n"
        "         WHERE ?1 = 0) P_EMPRESA,\n"
        "       USER USUARIO\n"
        "  FROM DUAL";
    // The blank before 01 is the place that the format '09' keeps for a sign.
    EXPECT_EQ(rows(caption, {"1"}), std::vector<std::string>{"( 01) - FRIGORIFICO SUL|JOAO"});
    // Depends on rows() binding "0" as a number. In ?1 = 0 neither side has a column type to
    // convert to, so the text '0' would not equal the number 0 and the caption would be null.
    EXPECT_EQ(rows(caption, {"0"}), std::vector<std::string>{"(0) - Todas |JOAO"});
    // A code that does not fit the model prints as hashes: one per model position plus the sign's.
    EXPECT_EQ(rows(caption, {"100"}), std::vector<std::string>{"(###) - CEM|JOAO"});
}

// The asterisks are ordinary characters here and only % is a wildcard. '*bde*LOWER' is left out
// because case matters, and 'X*BDE*' because the pattern has to match from the start.
TEST_F(OracleOnSqlite, SessionRowsAreReadInOrderAndConsumed)
{
    exec("INSERT INTO KORVA__KORVA_SESSION VALUES ('*BDE*LANGUAGE', '2', 5), ('*BDE*USER NAME', 'u', 1), "
         "('*bde*LOWER', 'x', 0), ('X*BDE*', 'y', 2), ('*BDE*EMPTY', NULL, 7)");
    EXPECT_EQ(rows("select * from korva.korva_session where name like '*BDE*%' order by n_value"),
              (std::vector<std::string>{"*BDE*USER NAME|u|1", "*BDE*LANGUAGE|2|5", "*BDE*EMPTY|<null>|7"}));
    // The result is dropped because a DELETE returns no rows; errors are still reported inside
    // rows().
    rows("delete korva.korva_session where name like '*BDE*%'");
    // The two names that did not match remain, in the order of their values 0 and 2.
    EXPECT_EQ(rows("SELECT NAME FROM KORVA.KORVA_SESSION ORDER BY N_VALUE"), (std::vector<std::string>{"*bde*LOWER", "X*BDE*"}));
}

TEST_F(OracleOnSqlite, PseudoColumnsAndRoutinesFromDual)
{
    EXPECT_EQ(rows("SELECT USER \"USER\" FROM DUAL"), std::vector<std::string>{"JOAO"});
    EXPECT_EQ(rows("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), std::vector<std::string>{"1"});
    // Read without a format, a date is its day number; TO_CHAR turns the same value into a
    // calendar date and time.
    EXPECT_EQ(rows("SELECT SYSDATE \"Data\", TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI') FROM DUAL"),
              std::vector<std::string>{"45356.75|05/03/2024 18:00"});
}

// The keys are 2, null and 1, inserted out of order so that insertion order cannot pass for
// sorting. SQLite's own rule would put 'a' first in the ascending list and last in the descending
// one.
TEST_F(OracleOnSqlite, NullKeysSortLastAscendingAndFirstDescending)
{
    exec("INSERT INTO KORVA__KORVA_SESSION VALUES ('b', NULL, 2), ('a', NULL, NULL), ('c', NULL, 1)");
    EXPECT_EQ(rows("SELECT NAME FROM KORVA.KORVA_SESSION ORDER BY N_VALUE"), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(rows("SELECT NAME FROM KORVA.KORVA_SESSION ORDER BY N_VALUE DESC"), (std::vector<std::string>{"a", "b", "c"}));
}

// Integer division would change each column: 1/24 would be 0 and leave the time at 18:00, and 10 /
// 4 / 5 would be 2 / 5, again 0. The result -1.0 shows its decimal because the division made the
// whole expression real.
TEST_F(OracleOnSqlite, DivisionOfWholeNumbers)
{
    // 7 / 2 is 3.5; an hour is 1/24 of a day; 2 - 6 / 4 * 2 is 2 - 3.
    EXPECT_EQ(rows("SELECT 7 / 2, TO_CHAR(SYSDATE + 1/24, 'HH24:MI'), 2 - 6 / 4 * 2, 10 / 4 / 5 FROM DUAL"),
              std::vector<std::string>{"3.5|19:00|-1.0|0.5"});
}

// If only the first statement of the block ran, the count would still be 2.
TEST_F(OracleOnSqlite, BlockRunsEachStatement)
{
    rows("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), std::vector<std::string>{"0"});
}

TEST_F(OracleOnSqlite, StockAggregatesWithAgeWindow)
{
    // Four boxes; the clock says 2024-03-05 18:00 (day 45356).
    //   box  chamber  weight  pieces  produced             whole days in stock
    //   1    none     10.5    2       45350.9 (02-28)      6
    //   2    3        20      none    45356.2 (03-05)      0
    //   3    none     none    1       45300   (01-09)      56
    //   4    4        5.25    3       45346.99 (02-24)     10
    exec("CREATE TABLE KORVA__V_POSICAO_ETIQUETA (ID_CAMARA INTEGER, PESO REAL, QUANTIDADE INTEGER, DATA_PRODUCAO DATE, "
         "CODIGO_PRODUTO TEXT)");
    // The boxes of the table above in the same order; their numbers are not stored.
    exec("INSERT INTO KORVA__V_POSICAO_ETIQUETA VALUES (NULL, 10.5, 2, 45350.9, '0123'), (3, 20, NULL, 45356.2, '0123'), "
         "(NULL, NULL, 1, 45300, '0123'), (4, 5.25, 3, 45346.99, '0123')");
    // DECODE treats null as equal to null, which = does not, so it can separate boxes without a
    // chamber. Without a default it gives null for the others, and COUNT and SUM skip nulls; NVL
    // keeps a box without weight in the count. TRUNC on both sides counts calendar days: box 1 is
    // 45356 - 45350 = 6, not 5.85. With GROUP BY, a window that matches no box returns no row at
    // all instead of a row of zeros.
    const char *summary =
        "SELECT TO_NUMBER(CODIGO_PRODUTO) CODIGO_PRODUTO,\n"
        "       COUNT(DECODE(ID_CAMARA,NULL ,NVL(PESO,0)))  CAIXAS_NAO_END,\n"
        "       SUM(DECODE(ID_CAMARA,NULL ,NVL(PESO,0)))  PESO_NAO_END,\n"
        "       COUNT(DECODE(ID_CAMARA,NULL ,NULL ,NVL(PESO,0)))  CAIXAS_END,\n"
        "       SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0)))  PESO_END,\n"
        "       SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(QUANTIDADE,0))) QTDE_ENDERECADA ,\n"
        "       SUM(DECODE(ID_CAMARA,NULL,NVL(QUANTIDADE,0), NULL))QTDE_NAO_ENDERECADAS ,\n"
        "       COUNT(NVL(PESO,0)) CAIXAS,\n"
        "       SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA\n"
        "  FROM KORVA.V_POSICAO_ETIQUETA V\n"
        " WHERE (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN ?1 AND ?2\n"
        " GROUP BY TO_NUMBER(CODIGO_PRODUTO)";
    // Days 0..10: boxes 1, 2 and 4; one unaddressed (10.5 kg, 2 pieces), two addressed (25.25 kg, 0 + 3 pieces);
    // 35.75 kg over 3 boxes.
    EXPECT_EQ(rows(summary, {"0", "10"}), std::vector<std::string>{"123|1|10.5|2|25.25|3|2|3|11.9166666666667"});
    // Days 7..100: boxes 3 (no weight counts 0) and 4.
    EXPECT_EQ(rows(summary, {"7", "100"}), std::vector<std::string>{"123|1|0|1|5.25|3|1|2|2.625"});
    // A window whose start is after its end holds nothing.
    EXPECT_TRUE(rows(summary, {"11", "5"}).empty());
}

}  // namespace
