/*
 * Tests the free functions that read single values, session values, a company's logo and clause
 * lists through the database. They take no connection; the fixture attaches a module to the host
 * database before each test. Rows are prepared and inspected with direct SQL on the same
 * connection, where the table KORVA_FIS.EMPRESA goes by the name KORVA_FIS__EMPRESA. Each test has
 * its own in-memory database, so one may even rename a table without disturbing the next.
 */
#include "data/U_Datamodule_Library.h"
#include "data/database_routines.h"
#include "host_fixture.h"
#include "platform/db/query.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using est03::test::HostDb;

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        est03::test::ensureApplication();
        module.Database1.attach(host.db);
        // The other columns are left out on purpose of the tests below: company 2 serves as the
        // row with a null NOME_FANTASIA and without a logo.
        host.exec("INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES "
                  "(1, 'Frigorífico São João ltda'), (2, 'Sem fantasia'), (3, 'ação & cia')");
    }

    // The rows of one list, as "column:value" texts in insertion order.
    std::vector<std::string> list(int chave) {
        est03::host::Statement select(host.db,
                                      "SELECT NUMERO, DATA, CARACTER, typeof(NUMERO), typeof(DATA) FROM "
                                      "KORVA__CLAUSULA_IN WHERE CHAVE = ?1 ORDER BY rowid");
        select.bind(1, chave);
        std::vector<std::string> rows;
        while (select.step()) {
            // Each column that is not null is appended, so a value stored in two columns at once
            // would give a longer text and fail the comparison.
            std::string row;
            if (!select.isNull(0))
                row += "NUMERO:" + QString::number(select.real(0), 'g', 15).toStdString();
            if (!select.isNull(1))
                row += "DATA:" + est03::db::fromDays(select.real(1)).toString("dd/MM/yyyy HH:mm:ss").toStdString();
            if (!select.isNull(2))
                row += "CARACTER:" + select.text(2);
            rows.push_back(row);
        }
        return rows;
    }

    HostDb host;
    TDataModule_Library module;
};

TEST_F(Routines, NomeEmpresaCapitalisesPlainLettersOnly) {
    // Codes of zero or below, fractions included, mean all companies. Capitals are made from a to
    // z alone, so Frigorífico becomes FRIGORíFICO with its accented letter as it was.
    struct Case {
        double code;
        const char *expected;
    } cases[] = {
        {0, "<Todas>"}, {-1, "<Todas>"}, {-0.5, "<Todas>"},
        {1, "FRIGORíFICO SãO JOãO LTDA"},
        {3, "AçãO & CIA"},
        {2, "SEM FANTASIA"},
        {99, ""},  // no company
    };
    for (const Case &c : cases)
        EXPECT_EQ(NomeEmpresa(c.code), QString::fromUtf8(c.expected)) << c.code;
}

TEST_F(Routines, BuscaValorGivesTheColumnOrNull) {
    const QString table = QStringLiteral("KORVA_FIS.EMPRESA");
    // The arguments are the table, the column wanted, the key column, a further condition (empty
    // for none) and the key value.
    const QVariant name = BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 3);
    EXPECT_EQ(name.toString(), QStringLiteral("ação & cia"));

    const QVariant nullColumn = BuscaValor(table, "NOME_FANTASIA", "CODIGO_EMPRESA", "", 2);
    EXPECT_TRUE(nullColumn.isNull());
    EXPECT_FALSE(nullColumn.isValid());  // a null, not an empty string

    // A row that does not exist gives the same invalid value as a null column, so callers cannot
    // tell the two apart from the result.
    EXPECT_FALSE(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 99).isValid());
    // The condition narrows the row; the key goes as text.
    EXPECT_FALSE(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CODIGO_EMPRESA > 5", QStringLiteral("3")).isValid());
    EXPECT_EQ(BuscaValor(table, "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CODIGO_EMPRESA < 5", 1).toString(),
              QStringLiteral("Frigorífico São João ltda"));
}

TEST_F(Routines, SessionValues) {
    module.SetEmpresa(3);
    EXPECT_EQ(EmpresaAtual(), QVariant(3));
    // Comparing QVariants converts between number types, so a double 3 would pass the line above;
    // the type needs a check of its own.
    EXPECT_EQ(EmpresaAtual().metaType().id(), QMetaType::Int);
    module.SetEmpresa(0);
    EXPECT_EQ(EmpresaAtual(), QVariant(0));

    // This is the user name HostDb gives when it registers the host routines.
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("TESTE"));

    // The server's wall clock, as it stands, in no zone.
    const QDateTime server = est03::db::wallClock(QDate(2024, 2, 29), QTime(23, 59, 58));
    host.fixServerClock(server);
    EXPECT_EQ(DataHoraServidor(), server);
    // QDateTime equality compares moments, so a value in another zone could still be equal; the
    // clock time is therefore compared by itself.
    EXPECT_EQ(DataHoraServidor().time(), QTime(23, 59, 58));
}

TEST_F(Routines, LogotipoEmpresaLoadsTheCurrentCompanysPictureOrNone) {
    const QByteArray png = est03::test::pngPicture(QSize(4, 3), Qt::red);
    est03::host::Statement update(host.db, "UPDATE KORVA_FIS__EMPRESA SET LOGOTIPO = ?1 WHERE CODIGO_EMPRESA = ?2");
    update.bindBlob(1, png.constData(), int(png.size())).bind(2, 1);
    update.run();
    // The 13 is the length of the text in bytes. The statement is used again, and both parameters
    // are bound anew for company 3.
    update.bindBlob(1, "not a picture", 13).bind(2, 3);
    update.run();

    module.SetEmpresa(1);
    const auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(4, 3));
    EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::red));

    for (double company : {2.0, 3.0, 99.0}) {  // no logo, not a picture, no company
        module.SetEmpresa(company);
        EXPECT_FALSE(LogotipoEmpresa().has_value()) << company;
    }
    // A failing statement gives none as well.
    host.exec("ALTER TABLE KORVA_FIS__EMPRESA RENAME TO KORVA_FIS__EMPRESA_OLD");
    // Company 1 had a logo a moment ago, so an empty result now comes from the failing statement
    // and not from missing data.
    module.SetEmpresa(1);
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

TEST_F(Routines, ClauseListsTakeEachKindToItsColumn) {
    LimpaClausulaIn(7);  // an empty list is no error
    // Numbers go to NUMERO, dates with or without a time to DATA and text to CARACTER. A plain
    // date is stored as midnight of that day.
    InsereClausulaIn(7, QVariant(int(42)));
    InsereClausulaIn(7, QVariant(short(-3)));
    InsereClausulaIn(7, QVariant(uchar(200)));
    InsereClausulaIn(7, QVariant(2.5));
    InsereClausulaIn(7, QVariant(QDate(2024, 3, 1)));
    InsereClausulaIn(7, QVariant(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9))));
    InsereClausulaIn(7, QVariant(QStringLiteral("SIF 123")));
    InsereClausulaIn(8, QVariant(1));
    EXPECT_EQ(list(7), (std::vector<std::string>{"NUMERO:42", "NUMERO:-3", "NUMERO:200", "NUMERO:2.5",
                                                 "DATA:01/03/2024 00:00:00", "DATA:01/03/2024 14:05:09",
                                                 "CARACTER:SIF 123"}));

    // These kinds have no column, although several are whole numbers: a caller with a 64-bit or
    // unsigned value has to convert it to int first.
    const QVariant refused[] = {QVariant(), QVariant(true), QVariant(qlonglong(5)), QVariant(qulonglong(5)),
                                QVariant(uint(5)), QVariant(QVariant::fromValue<signed char>(5)),
                                QVariant(QStringList{"a"})};
    for (const QVariant &value : refused) {
        try {
            InsereClausulaIn(7, value);
            ADD_FAILURE() << value.typeName() << " was accepted";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
        }
    }
    // Still the seven rows from above: a refused value must throw before anything is inserted.
    EXPECT_EQ(list(7).size(), 7u);

    // Clearing takes the rows of the given key alone, so the list under key 8 survives.
    LimpaClausulaIn(7);
    EXPECT_TRUE(list(7).empty());
    EXPECT_EQ(list(8), std::vector<std::string>{"NUMERO:1"});
}

}  // namespace
