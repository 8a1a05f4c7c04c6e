// The filter panel's questions to the database, on the reference rows of the hand-built stock:
// companies 1 "FRIGORIFICO ALFA LTDA" and 2, warehouses 10 "CENTRAL" (company 1) and 20 "NORTE"
// (company 2), lines 100 "BOVINOS" and 200, chambers 11 "CAMARA UM" and 12, contracts 7 and 8,
// conservation types 1 "RESFRIADO" and 2 "CONGELADO", product 9 "PICANHA" of line 100, type 2.

#include "stock_fixture.h"

#include "stock_report/filter_panel_checks.h"

#include <gtest/gtest.h>

using namespace est03;
using namespace est03::test;

namespace {

TEST(FilterPanelChecks, CodeFieldsAreNormalizedAndDescribed)
{
    StockFixture f;
    struct Case {
        CodeField field;
        const char *typed;
        const char *code;
        QString label;
        QString refused;  // the message when the code is refused
    };
    const Case cases[] = {
        {CodeField::Empresa, "", "0", QStringLiteral("<Todas>")},
        {CodeField::Empresa, "1", "1", QStringLiteral("FRIGORIFICO ALFA LTDA")},
        {CodeField::Empresa, "-1", "-1", {}, QStringLiteral("Empresa -1 não cadastrada.")},
        {CodeField::Empresa, "ab", "ab", {}, QStringLiteral("Empresa: \"ab\" não é um código válido.")},
        {CodeField::Linha, "100", "100", QStringLiteral("BOVINOS")},
        {CodeField::Linha, "0", "0", QStringLiteral("<Todas>")},
        {CodeField::Linha, "99999", "99999", {}, QStringLiteral("Linha de Produto 99999 não cadastrada.")},
        {CodeField::Camara, "-", "0", QStringLiteral("<Todas>")},
        {CodeField::Camara, "-1", "-1", QStringLiteral("<Sem Câmara>")},
        {CodeField::Camara, "11", "11", QStringLiteral("CAMARA UM")},
        {CodeField::Camara, "13", "13", {}, QStringLiteral("Câmara 13 não cadastrada.")},
        // digits with a minus sign inside, which the key filter lets through
        {CodeField::Camara, "1-1", "1-1", {}, QStringLiteral("Câmara: \"1-1\" não é um código válido.")},
        {CodeField::Contrato, "-1", "-1", QStringLiteral(" <Sem Contrato>")},
        {CodeField::Contrato, "", "0", QStringLiteral("<Todos>")},
        {CodeField::Contrato, "7", "7", QStringLiteral("CONTRATO SETE")},
        {CodeField::Contrato, "1-2", "1-2", {}, QStringLiteral("Contrato: \"1-2\" não é um código válido.")},
        {CodeField::Contrato, "9", "9", {}, QStringLiteral("Contrato 9 não cadastrado.")},
        // only chamber and contract take a lone "-" as 0
        {CodeField::Conservacao, "-", "-", {}, QStringLiteral("Tipo Conservação: \"-\" não é um código válido.")},
        {CodeField::Conservacao, "2", "2", QStringLiteral("CONGELADO")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString code = normalizedCode(c.field, QLatin1String(c.typed));
        EXPECT_EQ(code, QLatin1String(c.code));
        if (c.refused.isEmpty()) {
            EXPECT_EQ(codeFieldDescription(c.field, code), c.label);
            continue;
        }
        try {
            codeFieldDescription(c.field, code);
            ADD_FAILURE() << "not refused";
        } catch (const RefusedCode &refused) {
            EXPECT_EQ(refused.message(), c.refused);
        }
    }
}

// The line's key, which the driver binds: a line that does not exist is refused by name, not
// turned into a failed conversion.
TEST(FilterPanelChecks, LineKeyOrARefusalNamingTheLine)
{
    StockFixture f;
    EXPECT_EQ(sequencialLinha(QStringLiteral("0")), 0);
    EXPECT_EQ(sequencialLinha(QStringLiteral(" ")), 0);
    EXPECT_EQ(sequencialLinha(QStringLiteral("100")), 1);
    for (const auto &[typed, message] :
         {std::pair{"99999", "Linha de Produto 99999 não cadastrada."},
          std::pair{"1x", "Linha de Produto: \"1x\" não é um código válido."}}) {
        try {
            sequencialLinha(QLatin1String(typed));
            ADD_FAILURE() << typed;
        } catch (const RefusedCode &refused) {
            EXPECT_EQ(refused.message(), QString::fromUtf8(message));
        }
    }
}

TEST(FilterPanelChecks, WarehouseOfTheCompanyAndTheDefaultOne)
{
    StockFixture f;
    f.exec("INSERT INTO KORVA_VEN__PARAMETROS VALUES (1, 10), (2, NULL)");
    const auto central = findWarehouse(1, QStringLiteral(" 10"));
    ASSERT_TRUE(central);
    EXPECT_EQ(central->code, QStringLiteral("10"));
    EXPECT_EQ(central->description, QStringLiteral("CENTRAL"));
    EXPECT_FALSE(findWarehouse(2, QStringLiteral("10")));  // another company's warehouse
    EXPECT_TRUE(findWarehouse(0, QStringLiteral("20")));   // company 0: any
    EXPECT_FALSE(findWarehouse(0, QStringLiteral("x")));

    EXPECT_EQ(almoxarifadoPadrao(QStringLiteral("1")), QStringLiteral("10"));
    EXPECT_EQ(almoxarifadoPadrao(QStringLiteral("150")), QStringLiteral("0"));  // no parameter row
    // "0" asks for the session's current company.
    f.exec("SELECT KORVA__PKG_KORVA__SET_EMPRESA(1)");
    f.exec("UPDATE KORVA_VEN__PARAMETROS SET ALMOXARIFADO_PADRAO = 20 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(almoxarifadoPadrao(QStringLiteral("0")), QStringLiteral("20"));
}

TEST(FilterPanelChecks, ProductOfTheChosenLineAndConservationType)
{
    StockFixture f;
    f.exec("INSERT INTO KORVA_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, "
                "ID_TIPO_CONSERVACAO, TIPO_CLASSIFICACAO) VALUES (1002, 9, 'PICANHA', 1, 2, 'CSO')");
    EXPECT_EQ(productDescription(QStringLiteral("0"), 0, 9), QStringLiteral("PICANHA"));
    EXPECT_EQ(productDescription(QStringLiteral("100"), 2, 9), QStringLiteral("PICANHA"));
    EXPECT_FALSE(productDescription(QStringLiteral("200"), 0, 9));  // a product of another line
    EXPECT_FALSE(productDescription(QStringLiteral("0"), 1, 9));    // of another conservation type
    EXPECT_FALSE(productDescription(QStringLiteral("0"), 0, 77));
}

TEST(FilterPanelChecks, AddressAndChamberStructure)
{
    StockFixture f;
    f.exec("INSERT INTO KORVA_MAT__ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, "
                "CODIGO_ALMOXARIFADO, BUSCA, DESCRICAO) VALUES (70, 1, 10, 101, 'RUA A 01'), (71, 2, 10, 102, 'RUA B 02')");
    const auto a = findAddress(11, 10, 101);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, QStringLiteral("70"));
    EXPECT_EQ(a->description, QStringLiteral("RUA A 01"));
    EXPECT_TRUE(findAddress(0, 0, 102));
    EXPECT_FALSE(findAddress(11, 10, 102));  // the address is in chamber 12
    EXPECT_FALSE(findAddress(0, 20, 101));   // and in warehouse 10

    EXPECT_FALSE(CamaraEstruturada(11));
    // A position alone is no structure; a position with its size is.
    f.exec("UPDATE KORVA_MAT__CAMARA SET POSICAO_RUA = 1 WHERE CODIGO_CAMARA = 11");
    EXPECT_FALSE(CamaraEstruturada(11));
    f.exec("UPDATE KORVA_MAT__CAMARA SET TAMANHO_RUA = 2 WHERE CODIGO_CAMARA = 11");
    EXPECT_TRUE(CamaraEstruturada(11));
    EXPECT_FALSE(CamaraEstruturada(99));
}

}  // namespace
