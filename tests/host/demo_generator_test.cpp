/*
 * Creates demo databases of a chosen size, seed and date, then reads them back with plain SQL. The
 * first tests compare text dumps of whole databases, check the number of rows and make sure that
 * an existing file is left alone. The DemoCases tests share one database of 300 rows and just read
 * it. They count the special cases, which must occur, and the broken links, which must not, and
 * decode the stored logos.
 */
#include "test_support.h"

#include "host/demo_generator.h"

#include <QByteArray>
#include <QImage>

#include <fstream>
#include <vector>

using namespace est03::host;
using namespace est03::host::testing;

namespace {

// Days are whole numbers and the time of day is the fraction, so the next day begins at 45367. The
// queries below carry 45366 and 45367 as literals; whoever changes this date has to change them as
// well.
const double kToday = 45366;  // 2024-03-15

// Every row of every table of the file, in a fixed order, as one text.
std::string dump(sqlite3 *db) {
    std::string all;
    // Sorted by name, so the order does not depend on how the tables were created. SQLite's own
    // tables are left out.
    Statement tables(db, "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (tables.step()) {
        std::string table = tables.text(0);
        // The heading keeps equal rows in different tables apart and makes an empty table show up
        // too.
        all += "#" + table + "\n";
        // Without an ORDER BY SQLite promises no order. Sorting by rowid asks that no table is
        // declared WITHOUT ROWID, and the unquoted name that it is a plain identifier.
        Statement rows(db, "SELECT * FROM " + table + " ORDER BY rowid");
        int columns = sqlite3_column_count(rows.get());
        while (rows.step()) {
            for (int c = 0; c < columns; ++c) {
                // SQLite returns a null pointer for NULL, and appending that to a string is
                // undefined. The "~" also keeps NULL apart from an empty text: the row (1, NULL,
                // '') becomes "1|~||".
                auto p = reinterpret_cast<const char *>(sqlite3_column_text(rows.get(), c));
                all += p ? p : "~";
                // Closing each value keeps ('ab', 'c') and ('a', 'bc') from giving the same text.
                all += '|';
            }
            all += '\n';
        }
    }
    return all;
}

// Each call within one directory needs a name of its own, because createDemoDatabase refuses a
// file that exists.
std::string createAndDump(const TempDir &dir, const std::string &name, long long boxes, std::uint64_t seed) {
    createDemoDatabase(dir.file(name), {boxes, seed, kToday});
    HostConnection connection(dir.file(name));
    return dump(connection.handle());
}

TEST(DemoData, SameSeedSameDataAndTheSizeAsked) {
    TempDir dir;
    std::string first = createAndDump(dir, "a.db", 400, 7);
    std::string again = createAndDump(dir, "b.db", 400, 7);
    std::string otherSeed = createAndDump(dir, "c.db", 400, 8);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two complete dumps.
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == otherSeed);

    // 0 and 1 are too small to hold the special cases, and 1001 is no round number; the count must
    // still be exact. It is taken over the rows of the view, so a carcass stored twice counts
    // twice.
    for (long long boxes : {0LL, 1LL, 25LL, 400LL, 1001LL}) {
        std::string name = "n" + std::to_string(boxes) + ".db";
        createDemoDatabase(dir.file(name), {boxes, 3, kToday});
        HostConnection connection(dir.file(name));
        EXPECT_EQ(count(connection.handle(), "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA"), boxes) << boxes;
        // The registers are there whatever the size.
        EXPECT_GT(count(connection.handle(), "SELECT COUNT(*) FROM KORVA_VEN__PRODUTO"), 30) << boxes;
    }
}

TEST(DemoData, AnExistingFileIsNeverOverwritten) {
    TempDir dir;
    std::string path = dir.file("existing.db");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // generator looks at the file.
    std::ofstream(path) << "not a database";
    // The error type matters as well: another exception, or none, fails the test.
    EXPECT_THROW(createDemoDatabase(path, {10, 1, kToday}), HostDatabaseError);
    std::ifstream in(path);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "not a database");
}

// A small database shows every case the report has to deal with.
class DemoCases : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the class, so the database is built a
    // single time. The tests must not write to it, or their result would depend on their order.
    static void SetUpTestSuite() {
        dir = new TempDir;
        // The rare cases have to turn up among these 300 rows, so a change to the size, the seed
        // or the generator's use of random numbers can make EveryCaseOccurs fail.
        createDemoDatabase(dir->file("cases.db"), {300, 11, kToday});
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    // A pointer and not an object, so that the directory is made and released in the two suite
    // methods and not at program start and end.
    static TempDir *dir;
};
TempDir *DemoCases::dir = nullptr;

// Each query is written so that a result above 0 means the case occurs; a new case has to keep to
// that. A failure names the case, and the loop goes on to the rest.
TEST_F(DemoCases, EveryCaseOccurs) {
    HostConnection connection(dir->file("cases.db"));
    // Where one is not enough, the query subtracts: with two companies "several companies" gives 2
    // - 1 = 1 and passes, with one it gives 0 and fails. In the same way the SIF list needs at
    // least 16 different numbers.
    struct Case {
        // In the quartering cases the lowest and highest band tell the kind: 1 and 1 is band 1
        // only, 1 and 2 is both, and a lowest of 2 is band 2 only.
        const char *what;
        // The query on kind G duplicates wants repeated rows that agree in weight, date and
        // chamber. IFNULL is needed there because joining a NULL makes the whole text NULL, which
        // COUNT(DISTINCT) does not count, so a duplicate without a chamber would be missed.
        const char *sql;
    } cases[] = {
        {"box without chamber", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE TIPO = 'E' AND ID_CAMARA IS NULL"},
        {"box without contract", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE ID_ORDEM_VENDA IS NULL"},
        {"box of contract 0", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE ID_ORDEM_VENDA = 0"},
        {"box without product line", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE SEQUENCIAL_LINHA IS NULL"},
        {"box without conservation type", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE ID_TIPO_CONSERVACAO IS NULL"},
        {"box without weight", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE PESO IS NULL"},
        {"kind G rows", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE TIPO = 'G'"},
        {"kind G duplicates",
         "SELECT COUNT(*) FROM (SELECT ID FROM KORVA__V_POSICAO_ETIQUETA WHERE TIPO = 'G' GROUP BY ID HAVING "
         "COUNT(*) > 1 AND COUNT(DISTINCT PESO || '/' || DATA_PRODUCAO || '/' || IFNULL(ID_CAMARA, '-')) = 1)"},
        {"kind G released for exit", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE TIPO = 'G' AND LIBERADO_SAIDA = 1"},
        {"quartering in band 1 only",
         "SELECT COUNT(*) FROM (SELECT ID_LOTE_ENTRADA FROM KORVA_PCP__QUARTEIO GROUP BY ID_LOTE_ENTRADA "
         "HAVING MIN(BANDA) = 1 AND MAX(BANDA) = 1)"},
        {"quartering in two bands",
         "SELECT COUNT(*) FROM (SELECT ID_LOTE_ENTRADA FROM KORVA_PCP__QUARTEIO GROUP BY ID_LOTE_ENTRADA "
         "HAVING MIN(BANDA) = 1 AND MAX(BANDA) = 2)"},
        {"quartering in band 2 only",
         "SELECT COUNT(*) FROM (SELECT ID_LOTE_ENTRADA FROM KORVA_PCP__QUARTEIO GROUP BY ID_LOTE_ENTRADA "
         "HAVING MIN(BANDA) = 2)"},
        {"second half with its own slaughter line", "SELECT COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE WHERE ID_LINHA_ABATE_B IS NOT NULL"},
        {"second half without its own slaughter line", "SELECT COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE WHERE ID_LINHA_ABATE_B IS NULL"},
        {"blocked production", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE BLOQUEADO = 1"},
        {"box in a chamber not available for sale",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = V.ID_CAMARA "
         "WHERE C.NAO_DISPONIVEL_VENDA = 1"},
        {"chamber with an empty availability flag", "SELECT COUNT(*) FROM KORVA_MAT__CAMARA WHERE NAO_DISPONIVEL_VENDA IS NULL"},
        {"box at an address of a chamber with a layout",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = V.ID_CAMARA "
         "JOIN KORVA_MAT__ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = V.ID_ENDERECO_ALMOXARIFADO "
         "WHERE C.POSICAO_RUA IS NOT NULL AND C.TAMANHO_RUA IS NOT NULL"},
        {"chamber without a layout", "SELECT COUNT(*) FROM KORVA_MAT__CAMARA WHERE POSICAO_RUA IS NULL"},
        {"shipped with exit date", "SELECT COUNT(*) FROM KORVA_PCP__LOTE_ENTRADA WHERE EXPEDIDO = 1 AND DATA_MOVIMENTACAO_SAIDA IS NOT NULL"},
        {"shipped without exit date", "SELECT COUNT(*) FROM KORVA_PCP__LOTE_ENTRADA WHERE EXPEDIDO = 1 AND DATA_MOVIMENTACAO_SAIDA IS NULL"},
        {"cancelled with exit date", "SELECT COUNT(*) FROM KORVA_PCP__LOTE_ENTRADA WHERE CANCELADO = 1 AND DATA_MOVIMENTACAO_SAIDA IS NOT NULL"},
        {"cancelled without exit date", "SELECT COUNT(*) FROM KORVA_PCP__LOTE_ENTRADA WHERE CANCELADO = 1 AND DATA_MOVIMENTACAO_SAIDA IS NULL"},
        {"box whose warehouse has no row",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V WHERE NOT EXISTS "
         "(SELECT 1 FROM KORVA_MAT__ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO)"},
        {"several companies with boxes",
         "SELECT COUNT(DISTINCT A.CODIGO_EMPRESA) - 1 FROM KORVA__V_POSICAO_ETIQUETA V JOIN KORVA_MAT__ALMOXARIFADO A "
         "ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO"},
        {"company code above 99", "SELECT COUNT(*) FROM KORVA_FIS__EMPRESA WHERE CODIGO_EMPRESA > 99"},
        {"company without a logo", "SELECT COUNT(*) FROM KORVA_FIS__EMPRESA WHERE LOGOTIPO IS NULL"},
        {"several warehouses of one company with boxes",
         "SELECT MAX(N) - 1 FROM (SELECT COUNT(DISTINCT V.CODIGO_ALMOXARIFADO) N FROM KORVA__V_POSICAO_ETIQUETA V "
         "JOIN KORVA_MAT__ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO GROUP BY A.CODIGO_EMPRESA)"},
        {"inactive warehouse", "SELECT COUNT(*) FROM KORVA_MAT__ALMOXARIFADO WHERE ATIVO = 0"},
        {"long SIF list", "SELECT COUNT(DISTINCT CODIGO_SIF) - 15 FROM KORVA__V_POSICAO_ETIQUETA"},
        {"slaughter lots of cattle purchase orders",
         "SELECT COUNT(*) FROM KORVA_PEC__LOTE_ABATE L JOIN KORVA_PEC__ORDEM_COMPRA_GADO O "
         "ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"},
        {"box with its slaughter lot", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE NUMERO_LOTE_ABATE IS NOT NULL"},
        {"box of a separation lot", "SELECT COUNT(*) FROM KORVA_PCP__PRODUCAO_AUTOMATICA"},
        {"planning item without traceability code", "SELECT COUNT(*) FROM KORVA_PCP__ITEM_TABELA_PCP WHERE RASTREABILIDADE IS NULL"},
        {"one product and day with two expiry dates",
         "SELECT COUNT(*) FROM (SELECT 1 FROM KORVA__V_POSICAO_ETIQUETA GROUP BY SEQUENCIAL_PRODUTO, "
         "CAST(DATA_PRODUCAO AS INTEGER) HAVING COUNT(DISTINCT DATA_VALIDADE) > 1)"},
        {"product mixes with items", "SELECT COUNT(*) FROM KORVA_VEN__PRODUTO_MIX_ITEM"},
        {"company showing the slaughter-lot panel", "SELECT COUNT(*) FROM KORVA_PCP__PARAMETROS WHERE IMPRIME_LOTE_ABATE_TESTEIRA = 1"},
        {"company hiding the slaughter-lot panel",
         "SELECT COUNT(*) FROM KORVA_PCP__PARAMETROS WHERE IFNULL(IMPRIME_LOTE_ABATE_TESTEIRA, 0) <> 1"},
    };
    for (const Case &c : cases) EXPECT_GT(count(connection.handle(), c.sql), 0) << c.what;
    // Long lists of SIF numbers and movement species to pick from.
    EXPECT_GE(count(connection.handle(), "SELECT COUNT(*) FROM KORVA_MAT__ESPECIE"), 30);
}

// The reverse of the test above: each query counts violations, so the right answer is 0. A join
// that finds nothing gives 0 too, so these checks lean on EveryCaseOccurs to show that there are
// chambers, addresses and quartered boxes to look at.
TEST_F(DemoCases, LinksBetweenTablesHold) {
    HostConnection connection(dir->file("cases.db"));
    // IS NOT is used where a column may be NULL. With <> an address on a box without a chamber
    // would compare as NULL and drop out of the count; IS NOT counts it as a difference.
    struct Broken {
        // For the planning item, the LEFT JOIN keeps boxes whose table has no item for their
        // product. No item on both sides agrees, while an item number on the box without a
        // matching row is counted.
        const char *what;
        // The label date is held against the start of the production day, not its time: production
        // at 45300.7 allows a label at 45300.2 but not at 45299.9. For the forgotten exit dates
        // the limit is 45366 - 100 = 45266, and warehouse 2 is exempt.
        const char *sql;
    } checks[] = {
        {"chamber outside the box's warehouse",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = V.ID_CAMARA "
         "WHERE C.CODIGO_ALMOXARIFADO <> V.CODIGO_ALMOXARIFADO"},
        {"address outside the box's chamber",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V JOIN KORVA_MAT__ENDERECO_ALMOXARIFADO E "
         "ON E.ID_ENDERECO_ALMOXARIFADO = V.ID_ENDERECO_ALMOXARIFADO WHERE E.ID_CAMARA IS NOT V.ID_CAMARA"},
        {"address parts that disagree with the chamber's layout",
         "SELECT COUNT(*) FROM KORVA_MAT__ENDERECO_ALMOXARIFADO E JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = E.ID_CAMARA "
         "WHERE C.POSICAO_RUA IS NOT NULL AND (SUBSTR(E.BUSCA, C.POSICAO_RUA, C.TAMANHO_RUA) <> E.RUA "
         "OR SUBSTR(E.BUSCA, C.POSICAO_APTO, C.TAMANHO_APTO) <> E.APTO "
         "OR SUBSTR(E.BUSCA, C.POSICAO_CAMARA, C.TAMANHO_CAMARA) <> CAST(C.CODIGO_CAMARA AS TEXT))"},
        {"box whose product columns differ from the product",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V JOIN KORVA_VEN__PRODUTO P ON P.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO "
         "WHERE P.CODIGO_PRODUTO <> V.CODIGO_PRODUTO OR P.DESCRICAO <> V.DESCRICAO_PRODUTO "
         "OR P.SEQUENCIAL_LINHA IS NOT V.SEQUENCIAL_LINHA OR P.ID_TIPO_CONSERVACAO IS NOT V.ID_TIPO_CONSERVACAO"},
        {"planning item that is not the one of the box's table and product",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA V LEFT JOIN KORVA_PCP__ITEM_TABELA_PCP I "
         "ON I.ID_TABELA_PCP = V.ID_TABELA_PCP AND I.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO "
         "WHERE V.ID_TABELA_PCP IS NOT NULL AND I.ID_ITEM_TABELA_PCP IS NOT V.ID_ITEM_TABELA_PCP"},
        {"separation-lot chain broken",
         "SELECT COUNT(*) FROM KORVA_PCP__PRODUCAO_AUTOMATICA PA JOIN KORVA__V_POSICAO_ETIQUETA V ON V.ID = PA.ID_LOTE_ENTRADA "
         "AND V.TIPO = 'E' WHERE NOT EXISTS (SELECT 1 FROM KORVA_PCP__PRE_ETIQUETA T "
         "JOIN KORVA_PCP__LOTE_SEPARACAO S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO "
         "JOIN KORVA_PCP__ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = S.ID_TABELA_PCP AND IT.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO "
         "JOIN KORVA_VEN__ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA "
         "JOIN KORVA_PEC__DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE "
         "WHERE T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA AND T.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO)"},
        {"slaughter lot of the box that is not its animal's",
         "SELECT COUNT(*) FROM KORVA_PCP__QUARTEIO Q JOIN KORVA__V_POSICAO_ETIQUETA V ON V.ID = Q.ID_LOTE_ENTRADA AND V.TIPO = 'E' "
         "JOIN KORVA_PEC__REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
         "JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE L.NUMERO_LOTE <> V.NUMERO_LOTE_ABATE"},
        {"quartering of a box that is not a carcass cut",
         "SELECT COUNT(*) FROM KORVA_PCP__QUARTEIO Q JOIN KORVA__V_POSICAO_ETIQUETA V ON V.ID = Q.ID_LOTE_ENTRADA AND V.TIPO = 'E' "
         "WHERE V.TIPO_CLASSIFICACAO <> 'CCO'"},
        {"label, exit or production in the future",
         "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE DATA_PRODUCAO >= 45367 OR DATA_ETIQUETA >= 45367 "
         "OR DATA_MOVIMENTACAO_SAIDA >= 45367 OR DATA_MOVIMENTACAO_SAIDA < DATA_ETIQUETA OR DATA_ETIQUETA < CAST(DATA_PRODUCAO AS INTEGER)"},
        {"exit date forgotten outside the docks in the last 100 days",
         "SELECT COUNT(*) FROM KORVA_PCP__LOTE_ENTRADA WHERE EXPEDIDO + CANCELADO > 0 AND DATA_MOVIMENTACAO_SAIDA IS NULL "
         "AND DATA_PRODUCAO >= 45366 - 100 AND CODIGO_ALMOXARIFADO <> 2"},
        {"empty text stored", "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE DESCRICAO_PRODUTO = '' OR ESPECIE_MOVIMENTO = ''"},
    };
    // Shows the number of offending rows as the actual value, together with the rule they break.
    for (const Broken &b : checks) EXPECT_EQ(count(connection.handle(), b.sql), 0) << b.what;
}

TEST_F(DemoCases, CompanyLogosAreBitmapsTheReportCanShow) {
    HostConnection connection(dir->file("cases.db"));
    // Companies without a logo are a wanted case, so they are left out here and not treated as
    // failures.
    Statement logos(connection.handle(), "SELECT CODIGO_EMPRESA, LOGOTIPO FROM KORVA_FIS__EMPRESA WHERE LOGOTIPO IS NOT NULL");
    int shown = 0;
    while (logos.step()) {
        // The pointer belongs to SQLite and holds until the next step. It is fetched before the
        // size, the order SQLite advises, and QByteArray takes a copy.
        const void *data = sqlite3_column_blob(logos.get(), 1);
        int size = sqlite3_column_bytes(logos.get(), 1);
        // The format is named, so the data is read as a bitmap; an image stored in another format
        // would come out null.
        QImage image = QImage::fromData(QByteArray(static_cast<const char *>(data), size), "BMP");
        EXPECT_FALSE(image.isNull()) << "company " << logos.integer(0);
        EXPECT_EQ(image.size(), QSize(64, 32));
        ++shown;
    }
    // Without this the test would pass on a database with no logos, because the loop would not run
    // at all.
    EXPECT_GE(shown, 2);
}

}  // namespace
