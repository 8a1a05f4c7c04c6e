/*
 * Checks the host's SQLite schema against the names and types that the module's SQL relies on.
 * Each test gets a new database file, on which the fixture creates the schema and then the
 * indexes, with no demo data. The list-driven tests read the declared columns through columnsOf,
 * which looks in both the file and the connection's temporary schema, since some tables exist only
 * per connection. The last test inserts a few stock rows and reads them back through the objects
 * built on them.
 */
#include "test_support.h"

#include <set>
#include <sstream>
#include <vector>

using namespace est03::host;
using namespace est03::host::testing;

namespace {

// One object and the columns it must have. The check runs one way only: further columns in the
// schema are allowed. The name is written as in the file, with schema and table joined by two
// underscores.
struct TableColumns {
    const char *table;
    std::vector<const char *> columns;
};

// Every object and column the module's SQL names (filter panel lookups and checks, session hand-off,
// database routines, stock templates of every grouping, error dialog and inconsistency listing).
const std::vector<TableColumns> kModuleObjects = {
    {"KORVA__V_POSICAO_ETIQUETA",
     {"ID", "TIPO", "TIPO_CLASSIFICACAO", "CANCELADO", "EXPEDIDO", "LIBERADO_ENTRADA", "LIBERADO_SAIDA", "BLOQUEADO",
      "DATA_PRODUCAO", "DATA_ETIQUETA", "DATA_MOVIMENTACAO_SAIDA", "DATA_VALIDADE", "SEQUENCIAL_PRODUTO",
      "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "SEQUENCIAL_LINHA", "ID_ORDEM_VENDA", "ID_CAMARA",
      "ID_ENDERECO_ALMOXARIFADO", "ID_PALLET", "CODIGO_ALMOXARIFADO", "CODIGO_SIF", "ESPECIE_MOVIMENTO",
      "ID_TIPO_CONSERVACAO", "CODIGO_MATERIAL", "ID_NOMENCLATURA_ABATE", "ID_TABELA_PCP", "ID_ITEM_TABELA_PCP",
      "NUMERO_CAIXA", "PESO", "QUANTIDADE", "NUMERO_LOTE_ABATE"}},
    {"KORVA__CLAUSULA_IN", {"CHAVE", "NUMERO", "DATA", "CARACTER"}},
    {"KORVA__KORVA_SESSION", {"NAME", "C_VALUE", "N_VALUE"}},
    {"KORVA_FIS__EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO"}},
    {"KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO",
     {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"}},
    {"KORVA_MAT__ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA", "NOME", "ATIVO"}},
    {"KORVA_MAT__CAMARA",
     {"ID_CAMARA", "CODIGO_CAMARA", "NUMERO_CAMARA", "DESCRICAO", "NAO_DISPONIVEL_VENDA", "POSICAO_CAMARA",
      "TAMANHO_CAMARA", "POSICAO_RUA", "TAMANHO_RUA", "POSICAO_COLUNA", "TAMANHO_COLUNA", "POSICAO_NIVEL",
      "TAMANHO_NIVEL", "POSICAO_APTO", "TAMANHO_APTO"}},
    {"KORVA_MAT__ENDERECO_ALMOXARIFADO",
     {"ID_ENDERECO_ALMOXARIFADO", "ID_CAMARA", "CODIGO_ALMOXARIFADO", "BUSCA", "DESCRICAO", "ATIVO", "RUA", "COLUNA",
      "NIVEL", "APTO"}},
    {"KORVA_MAT__MATERIAL", {"CODIGO_MATERIAL", "CODIGO_FAMILIA", "CODIGO_GRUPO"}},
    {"KORVA_MAT__FAMILIA", {"CODIGO_FAMILIA", "NOME"}},
    {"KORVA_MAT__GRUPO", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME"}},
    {"KORVA_MAT__ESPECIE", {"CODIGO_ESPECIE", "DESCRICAO"}},
    {"KORVA_VEN__LINHA", {"SEQUENCIAL_LINHA", "CODIGO_LINHA", "DESCRICAO"}},
    {"KORVA_VEN__ORDEM_VENDA",
     {"ID_ORDEM_VENDA", "CODIGO_EMPRESA", "DESCRICAO", "NUMERO_REFERENCIA_CLIENTE", "ID_DESTINO_ABATE"}},
    {"KORVA_VEN__PRODUTO",
     {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "SEQUENCIAL_LINHA", "ID_TIPO_CONSERVACAO"}},
    {"KORVA_VEN__PRODUTO_MIX", {"ID_PRODUTO_MIX", "DESCRICAO"}},
    {"KORVA_VEN__PRODUTO_MIX_ITEM", {"ID_PRODUTO_MIX", "SEQUENCIAL_PRODUTO"}},
    {"KORVA_VEN__TIPO_CONSERVACAO", {"ID_TIPO_CONSERVACAO", "DESCRICAO"}},
    {"KORVA_VEN__PARAMETROS", {"CODIGO_EMPRESA", "ALMOXARIFADO_PADRAO"}},
    {"KORVA_PCP__PARAMETROS", {"CODIGO_EMPRESA", "IMPRIME_LOTE_ABATE_TESTEIRA"}},
    {"KORVA_PCP__LOTE_ENTRADA",
     {"ID_LOTE_ENTRADA", "EXPEDIDO", "CANCELADO", "DATA_MOVIMENTACAO_SAIDA", "DATA_PRODUCAO", "CODIGO_ALMOXARIFADO"}},
    {"KORVA_PCP__QUARTEIO", {"ID_LOTE_ENTRADA", "ID_REGISTRO_ABATE", "BANDA"}},
    {"KORVA_PCP__TABELA_PCP", {"ID_TABELA_PCP"}},
    {"KORVA_PCP__ITEM_TABELA_PCP",
     {"ID_ITEM_TABELA_PCP", "ID_TABELA_PCP", "SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA", "RASTREABILIDADE",
      "ID_ORDEM_VENDA"}},
    {"KORVA_PCP__PRODUCAO_AUTOMATICA", {"ID_LOTE_ENTRADA", "ID_PRE_ETIQUETA"}},
    {"KORVA_PCP__PRE_ETIQUETA", {"ID_PRE_ETIQUETA", "SEQUENCIAL_PRODUTO", "ID_LOTE_SEPARACAO"}},
    {"KORVA_PCP__LOTE_SEPARACAO", {"ID_LOTE_SEPARACAO", "ID_TABELA_PCP", "DATA_LOTE", "SEQUENCIA_LOTE"}},
    {"KORVA_PEC__REGISTRO_ABATE",
     {"ID_REGISTRO_ABATE", "ID_LINHA_ABATE", "ID_LINHA_ABATE_B", "ID_NOMENCLATURA_ABATE", "ID_NOMENCLATURA_ABATE_B"}},
    {"KORVA_PEC__NOMENCLATURA_ABATE", {"ID_NOMENCLATURA_ABATE", "CODIGO_NOMENCLATURA", "DESCRICAO", "ID_LINHA_ABATE"}},
    {"KORVA_PEC__LINHA_ABATE", {"ID_LINHA_ABATE", "CODIGO_LINHA_ABATE", "DESCRICAO"}},
    {"KORVA_PEC__DESTINO_ABATE", {"ID_DESTINO_ABATE", "FORMATACAO_LOTE"}},
    {"KORVA_PEC__LOTE_ABATE", {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "NUMERO_LOTE", "DATA", "SEQUENCIA"}},
    {"KORVA_PEC__ORDEM_COMPRA_GADO", {"ID_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA"}},
};

// Columns that hold dates: declared DATE so that they come back typed.
const std::vector<std::pair<const char *, const char *>> kDateColumns = {
    {"KORVA__V_POSICAO_ETIQUETA", "DATA_PRODUCAO"},
    {"KORVA__V_POSICAO_ETIQUETA", "DATA_ETIQUETA"},
    {"KORVA__V_POSICAO_ETIQUETA", "DATA_MOVIMENTACAO_SAIDA"},
    {"KORVA__V_POSICAO_ETIQUETA", "DATA_VALIDADE"},
    {"KORVA_PCP__LOTE_ENTRADA", "DATA_PRODUCAO"},
    {"KORVA_PCP__LOTE_ENTRADA", "DATA_MOVIMENTACAO_SAIDA"},
    {"KORVA__CLAUSULA_IN", "DATA"},
    {"KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO", "DATA"},
    {"KORVA_PCP__LOTE_SEPARACAO", "DATA_LOTE"},
    {"KORVA_PEC__LOTE_ABATE", "DATA"},
};

// Maps each column name to its declared type. An empty map means that neither schema holds the
// object, because table_info gives no rows for an unknown name and does not fail.
std::map<std::string, std::string> columnsOf(sqlite3 *db, const std::string &table) {
    std::map<std::string, std::string> columns;
    // If both schemas held the same name, the temporary one, read last, would overwrite the types
    // of shared columns.
    for (const char *schema : {"main", "temp"}) {
        Statement info(db, std::string("PRAGMA ") + schema + ".table_info(" + table + ")");
        while (info.step()) columns[info.text(1)] = info.text(2);
    }
    return columns;
}

class Schema : public ::testing::Test {
protected:
    void SetUp() override {
        connection = std::make_unique<HostConnection>(dir.file("schema.db"), true);
        // The tables have to exist before createIndexes can put indexes on them.
        createSchema(connection->handle());
        createIndexes(connection->handle());
    }
    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its directory is removed.
    TempDir dir;
    std::unique_ptr<HostConnection> connection;
};

TEST_F(Schema, EveryObjectAndColumnTheModuleNamesExists) {
    for (const TableColumns &t : kModuleObjects) {
        auto columns = columnsOf(connection->handle(), t.table);
        // A missing object ends the test here, since each of its columns would fail too. Missing
        // columns are only noted, so one run lists them all for the objects it reaches.
        ASSERT_FALSE(columns.empty()) << t.table << " is missing";
        for (const char *column : t.columns) EXPECT_TRUE(columns.count(column)) << t.table << "." << column;
    }
}

TEST_F(Schema, DateColumnsAreDeclaredDate) {
    // Looking up an absent column gives an empty type, so a column that has gone missing fails
    // here as well. For the stock view this also shows that the table's declared type comes
    // through the view.
    for (const auto &[table, column] : kDateColumns)
        EXPECT_EQ(columnsOf(connection->handle(), table)[column], "DATE") << table << "." << column;
}

TEST_F(Schema, PrivateObjectsLiveInTheConnectionOnly) {
    // The scratch list, session rows and inconsistencies are created per connection, not in the file.
    for (const char *table : {"KORVA__CLAUSULA_IN", "KORVA__KORVA_SESSION", "KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO"}) {
        // Both counts are needed, because columnsOf merges the two schemas and cannot tell where a
        // table lives.
        EXPECT_EQ(count(connection->handle(),
                        std::string("SELECT COUNT(*) FROM main.sqlite_schema WHERE name = '") + table + "'"),
                  0)
            << table;
        EXPECT_EQ(count(connection->handle(),
                        std::string("SELECT COUNT(*) FROM temp.sqlite_schema WHERE name = '") + table + "'"),
                  1)
            << table;
    }
}

TEST_F(Schema, EntryLotsAreTheLabelledBoxesOfTheStockView) {
    sqlite3 *db = connection->handle();
    // Two rows of TIPO 'E' with their own IDs and two of TIPO 'G' that share ID 500. The insert
    // must succeed, so the stock table may not demand unique IDs. The fraction in 45366.3 is a
    // time of day.
    run(db, R"(
        INSERT INTO KORVA__POSICAO_ETIQUETA (ID, TIPO, CANCELADO, EXPEDIDO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DATA_PRODUCAO, PESO)
        VALUES (1, 'E', 0, 1, 5, 1001, 45366, 20.5), (2, 'E', 0, 0, 5, 1001, 45367, 19.5),
               (500, 'G', 0, 0, 7, 5001, 45366.3, 60), (500, 'G', 0, 0, 7, 5001, 45366.3, 60);
    )");
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA"), 4);
    // Of the four rows that the view shows, only the two of TIPO 'E' count as entry lots.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA_PCP__LOTE_ENTRADA"), 2);
    // The inner ORDER BY settles the order in which GROUP_CONCAT meets the rows. "1:1,2:0" shows
    // ID coming back as ID_LOTE_ENTRADA, with EXPEDIDO carried over: box 1 shipped, box 2 not.
    EXPECT_EQ(scalar(db, "SELECT GROUP_CONCAT(ID_LOTE_ENTRADA || ':' || EXPEDIDO) FROM "
                         "(SELECT * FROM KORVA_PCP__LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA)"),
              "1:1,2:0");
    // Product codes are digits held as numbers, so a numeric bind finds them as Oracle would.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE CODIGO_PRODUTO = 1001.0"), 2);
    // SQLite converts the text to a number only if the column has numeric affinity. Without it,
    // the number 1001 and the text '1001' would not be equal and the count would be 0.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA WHERE CODIGO_PRODUTO = '1001'"), 2);
}

}  // namespace
