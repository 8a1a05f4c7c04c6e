#include "platform/db/database_error.h"
#include "platform/db/pg_dialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using est03::db::PgParamKind;
using est03::db::rewriteOracleSqlForPostgres;

namespace {

// SYSDATE: the clock read once per statement, or the moment the session fixed.
#define SYSDATE_SQL                                                                                     \
    "(SELECT CAST(COALESCE(CAST(NULLIF(current_setting('korva.fixed_date', true), '') AS timestamp), " \
    "LOCALTIMESTAMP(0)) AS oracle.date))"

struct PgRewriteCase {
    const char *oracle;
    std::vector<PgParamKind> kinds;
    std::vector<const char *> statements;
    std::vector<std::vector<int>> params;  // per statement; empty: no parameters anywhere
};

TEST(PgRewrite, OracleConstructsOrafceLacks)
{
    const PgParamKind N = PgParamKind::Number, U = PgParamKind::Untyped, D = PgParamKind::Date;
    const std::vector<PgRewriteCase> cases = {
        // Package routines are functions of the owner's schema; a call without arguments gets them.
        {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA", {},
         {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA__GET_EMPRESA()"}, {}},
        {"select KORVA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(T.ID, 2) X, KORVA.SO_NUMERO(T.C) from T", {},
         {"select KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(T.ID, 2) X, KORVA.SO_NUMERO(T.C) from T"}, {}},
        // Blocks come apart into one SELECT per call; parameters are numbered per statement.
        {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?1); END;", {N},
         {"SELECT KORVA.PKG_KORVA__SET_EMPRESA($1)"}, {{0}}},
        {"BEGIN KORVA.SET_NLS_PARAMETERS; NULL; END;", {}, {"SELECT KORVA.SET_NLS_PARAMETERS()"}, {}},
        {"DELETE FROM T WHERE A = ?2; INSERT INTO T VALUES (?1, ?2)", {U, N},
         {"DELETE FROM T WHERE A = $1", "INSERT INTO T VALUES ($1, $2)"}, {{1}, {0, 1}}},
        // Session tables are the session's temporary ones; DELETE without FROM.
        {"DELETE KORVA.CLAUSULA_IN WHERE CHAVE = ?1", {N},
         {"DELETE FROM pg_temp.CLAUSULA_IN WHERE CHAVE = $1"}, {{0}}},
        {"select * from korva.korva_session where name like '*BDE*%'", {},
         {"select * from pg_temp.korva_session where name like '*BDE*%'"}, {}},
        // SYSDATE, USER, the empty text.
        {"select SYSDATE \"Data\", USER \"USER\", x.user from dual x where a = ''", {},
         {"select " SYSDATE_SQL " \"Data\", CAST(pg_catalog.upper(SESSION_USER) AS varchar) \"USER\", x.user from dual x where a = NULL"}, {}},
        // TRUNC keeps Oracle dates; the difference of two is of calendar days; division never truncates.
        {"(TRUNC(SYSDATE) - TRUNC(V.D)) > ?1", {N},
         {"(CAST(CAST(" SYSDATE_SQL " AS pg_catalog.date) - CAST(V.D AS pg_catalog.date) AS double precision)) > $1"},
         {{0}}},
        // An age in whole days within a window is a window of dates, which the server can estimate.
        {"A = 1 AND (TRUNC(SYSDATE) - TRUNC(V.D)) BETWEEN ?1 AND ?2 AND (TRUNC(V.D) - TRUNC(V.E)) BETWEEN 0 AND 2 + 1", {N, N},
         {"A = 1 AND (V.D >= CAST(CAST(" SYSDATE_SQL " AS pg_catalog.date) - "
          "CAST(LEAST(GREATEST(pg_catalog.floor(CAST($1 AS numeric)), -1000000), 1000000) AS integer) AS timestamp) "
          "AND V.D < CAST(CAST(" SYSDATE_SQL " AS pg_catalog.date) - "
          "CAST(LEAST(GREATEST(pg_catalog.ceil(CAST($2 AS numeric)), -1000000), 1000000) AS integer) + 1 AS timestamp)) "
          "AND (CAST(CAST(V.D AS pg_catalog.date) - CAST(V.E AS pg_catalog.date) AS double precision)) BETWEEN 0 AND 2 + 1"},
         {{1, 0}}},
        {"TRUNC(V.D) - 1, X - TRUNC(V.D) - TRUNC(V.E), TRUNC(V.D) - TRUNC(V.E) * 2", {},
         {"pg_temp.ora_trunc(V.D) - 1, X - pg_temp.ora_trunc(V.D) - pg_temp.ora_trunc(V.E), pg_temp.ora_trunc(V.D) - pg_temp.ora_trunc(V.E) * 2"},
         {}},
        // TO_NUMBER of one value may be given a number; with a format it is orafce's.
        {"TO_NUMBER(V.C) C, TO_NUMBER('1.5', '9D9')", {},
         {"pg_temp.ora_to_number(V.C) C, TO_NUMBER('1.5', '9D9')"}, {}},
        {"SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA, 7/2", {},
         {"SUM(NVL(PESO,0)) / CAST(COUNT(NVL(PESO,0)) AS numeric) MEDIA, 7/CAST(2 AS numeric)"}, {}},
        {"SUM(A) / SUM(B) OVER (PARTITION BY C) R", {},
         {"SUM(A) / CAST(SUM(B) OVER (PARTITION BY C) AS numeric) R"}, {}},
        // || with Oracle's null rule.
        {"SELECT TM.N || ' ' || TM.D DESCRICAO, '(' || CASE WHEN C < 100 THEN TO_CHAR(C,'09') END || ') - ' || R FROM T", {},
         {"SELECT NULLIF(CONCAT(TM.N, ' ', TM.D), '') DESCRICAO, NULLIF(CONCAT('(', CASE WHEN C < 100 THEN TO_CHAR(C,'09') END, ') - ', R), '') FROM T"}, {}},
        // DECODE: null matches null; a typed number among the results takes the first result's type.
        {"V.C = DECODE(?1, 1, V.C, 0)", {N},
         {"V.C = (CASE WHEN ($1) IS NOT DISTINCT FROM (1) THEN V.C ELSE 0 END)"}, {{0}}},
        {"V.P = DECODE(?1,0,V.P,?1)", {N},
         {"V.P = (CASE WHEN ($1) IS NOT DISTINCT FROM (0) THEN V.P ELSE pg_temp.ora_as(CAST($1 AS text), V.P) END)"}, {{0}}},
        {"COUNT(DECODE(ID_CAMARA,NULL ,NVL(PESO,0)))", {},
         {"COUNT((CASE WHEN (ID_CAMARA) IS NULL THEN NVL(PESO,0) END))"}, {}},
        {"DECODE(?1, 1, ?2, SYSDATE)", {N, D},
         {"(CASE WHEN ($1) IS NOT DISTINCT FROM (1) THEN $2 ELSE " SYSDATE_SQL " END)"}, {{0, 1}}},
        // An untyped value standing alone in a select list is text; elsewhere the server infers it.
        // It is named after its mark unless it has an alias.
        {"SELECT ?1, ?2 X, ?2 FROM T WHERE B = ?1", {U, N},
         {"SELECT CAST($1 AS text) AS \"?1\", $2 X, $2 AS \"?2\" FROM T WHERE B = $1"}, {{0, 1}}},
        // Literals and comments pass untouched.
        {"SELECT 'SYSDATE || USER' /* DECODE(a) */ FROM DUAL -- USER\n", {},
         {"SELECT 'SYSDATE || USER' /* DECODE(a) */ FROM DUAL -- USER"}, {}},
        {"SET ROLE KORVA_USER IDENTIFIED BY ABC123", {}, {"SELECT KORVA.SET_ROLE('KORVA_USER', 'ABC123')"}, {}},
    };
    for (const PgRewriteCase &c : cases) {
        const auto statements = rewriteOracleSqlForPostgres(QString::fromUtf8(c.oracle), c.kinds);
        ASSERT_EQ(statements.size(), c.statements.size()) << "for: " << c.oracle;
        for (std::size_t i = 0; i < statements.size(); ++i) {
            EXPECT_EQ(statements[i].sql.toStdString(), std::string(c.statements[i])) << "for: " << c.oracle;
            const std::vector<int> none;
            EXPECT_EQ(statements[i].params, c.params.empty() ? none : c.params[i]) << "for: " << c.oracle;
        }
    }
}

TEST(PgRewrite, RefusesWhatItCannotPlace)
{
    for (const char *sql : {"SELECT || A FROM T", "SELECT DECODE(A, 1) FROM T", "BEGIN X; "})
        EXPECT_THROW(rewriteOracleSqlForPostgres(QString::fromUtf8(sql), {}), est03::db::DatabaseError) << sql;
}

}  // namespace
