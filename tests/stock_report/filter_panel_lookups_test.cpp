// Every lookup of the filter panel opened in its dialog over a demo host database, with the statement
// its button builds, and a row chosen as a user would: by a search, or by the row the list puts first.
// The codes expected come from the demo generator's reference registers (companies, warehouses,
// chambers, lines, products, mixes, contracts, species) and the address code rule (chamber, street,
// column, level and slot digits); the slaughter lot is one the test adds itself.

#include "data/module_translations.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao5.h"
#include "host/demo_generator.h"
#include "host/host_database.h"
#include "host/sqlite_statement.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language_dispatcher.h"
#include "stock_report/filter_panel_lookups.h"
#include "tests/forms/lookup_test_support.h"

#include <QTemporaryDir>

using namespace est03::test;
using namespace est03::stock_report;

namespace {

constexpr double kToday = 45458;  // 15/06/2024

class FilterPanelLookups : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureApplication();
        dir = new QTemporaryDir;
        path = dir->filePath("panel.db").toStdString();
        est03::host::createDemoDatabase(path, {400, 5, kToday});
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    void SetUp() override {
        connection = std::make_unique<est03::host::HostConnection>(path, false, "TESTE");
        database.attach(connection->handle());
        for (est03::forms::LookupDialog *dialog : {static_cast<est03::forms::LookupDialog *>(&single),
                                                   static_cast<est03::forms::LookupDialog *>(&report)})
            dialog->Word_Search->clear();
    }
    void TearDown() override { database.detach(); }

    QVariant openSingle(const QString &sql, int defaultOperator, const std::function<void()> &steps) {
        return runModal(single, steps, [&] { return single.Open(sql, 1, 2, defaultOperator, pgWordSearch, {}); });
    }
    std::optional<QStringList> openReport(const QString &sql, const QString &text) {
        report.Word_Search->setText(text);
        report.parametrosPesquisa.Sql = sql;
        return runModal(report, [&] { report.reject(); }, [&] { return report.Open(); });
    }
    std::optional<QStringList> openMultiple(const QString &sql, const std::function<void()> &steps) {
        TF_PesquisaMultiplaSelecao5 multiple;
        return runModal(multiple, [&] {
            // The dialog is created for this one use: its steps reach it through the active window.
            steps();
        }, [&] {
            current = &multiple;
            auto result = multiple.Open(sql, 1, 2, lookup_operator::multiple, pgWordSearchMultiplaSelecao, {});
            current = nullptr;
            return result;
        });
    }

    static QTemporaryDir *dir;
    static std::string path;
    struct Application {
        Application() { ensureApplication(); }
    } application;
    std::unique_ptr<est03::host::HostConnection> connection;
    est03::db::Database database{QStringLiteral("Data_Base")};
    est03::ui::ScopedScriptedDialogs messages;
    TF_PesquisaGlobal5 single;
    TF_PesquisaGlobal5Report report;
    TF_PesquisaMultiplaSelecao5 *current = nullptr;
};

QTemporaryDir *FilterPanelLookups::dir = nullptr;
std::string FilterPanelLookups::path;

TEST_F(FilterPanelLookups, SingleChoice) {
    struct Row {
        const char *button;
        QString sql;
        int defaultOperator;
        const char *column;  // searched, or nullptr to accept the first row as listed
        const char *operador;
        QString text;
        QVariant expected;
    };
    const std::vector<Row> rows = {
        {"btn_empresa", companyLookupSql(), lookup_operator::company, "Razão Social", "Iniciado", "matadouro", qint64(2)},
        {"b_Linha, all first", lineLookupSql(), lookup_operator::line, nullptr, nullptr, {}, qint64(0)},
        {"b_Linha", lineLookupSql(), lookup_operator::line, "Linha", "Iniciado", "miúdos", qint64(30)},
        {"b_Camara, all first", chamberLookupSql(), lookup_operator::chamber, nullptr, nullptr, {}, qint64(0)},
        {"b_Camara", chamberLookupSql(), lookup_operator::chamber, "Câmara", "Iniciado", "túnel", qint64(103)},
        {"b_Contrato, all first", contractLookupSql(1), lookup_operator::contract, nullptr, nullptr, {}, qint64(0)},
        {"b_Contrato", contractLookupSql(1), lookup_operator::contract, "Ordem venda", "Contendo", "fogo de chão", qint64(4)},
        {"btnConservacao", conservationLookupSql(), lookup_operator::conservation, "Descrição", "Contendo", "congel", qint64(2)},
        // The all row sorts ahead of the numeric product codes.
        {"SpeedButton1, all first", productLookupSql(10, 1), lookup_operator::product, nullptr, nullptr, {}, qint64(0)},
        {"SpeedButton1", productLookupSql(10, 1), lookup_operator::product, "Código Produto", "=", "1004", qint64(1004)},
        {"btnMixProduto", mixLookupSql(), lookup_operator::mix, "Descrição", "Iniciado", "mix mi", qint64(4)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.button);
        const QVariant result = openSingle(row.sql, row.defaultOperator, [&] {
            EXPECT_EQ(single.ComboBox2->currentIndex(), row.defaultOperator - 1);
            if (row.column)
                search(single, row.column, row.operador, row.text);
            else
                single.B_OK->click();
        });
        EXPECT_EQ(result, row.expected);
    }
    EXPECT_TRUE(messages->messages().isEmpty()) << messages->messages().join("\n").toStdString();
}

TEST_F(FilterPanelLookups, ChambersListAllAndNoneFirst) {
    openSingle(chamberLookupSql(), lookup_operator::chamber, [&] {
        EXPECT_EQ(cell(single, 0, "Código"), "0");
        EXPECT_EQ(cell(single, 0, "Câmara"), "  <Todas>");
        EXPECT_EQ(cell(single, 1, "Código"), "-1");
        EXPECT_EQ(cell(single, 1, "Câmara"), " <Sem Câmara>");
        EXPECT_EQ(gridRows(single), 14);  // twelve chambers and the two added rows
        single.reject();
    });
}

// In English the lookup shows its columns and added rows in English; the search still reads the
// column by its name in the statement.
TEST_F(FilterPanelLookups, TranslatedColumnsStillSearch) {
    est03::ui::LanguageDispatcher languages({"Portuguese", "Spanish", "English"});
    est03::data::addModuleTranslations(languages);
    languages.setActiveLanguage(3);
    const QVariant result = openSingle(chamberLookupSql(), lookup_operator::chamber, [&] {
        EXPECT_EQ(single.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Cold Room");
        EXPECT_EQ(cell(single, 1, "Câmara"), " <No Cold Room>");
        search(single, "Cold Room", "Iniciado", "túnel");
    });
    EXPECT_EQ(result, qint64(103));
    // a number column named in the message by the title the user sees
    openSingle(chamberLookupSql(), lookup_operator::chamber, [&] {
        search(single, "Code", "=", "abc");
        single.reject();
    });
    EXPECT_EQ(messages->messages(), QStringList{"Enter a valid number to search the column \"Code\"."});
    languages.setActiveLanguage(1);
}

TEST_F(FilterPanelLookups, ReportLookups) {
    // Warehouse 2 of company 1 is its dock; 4 is inactive and listed only under "Inativos".
    EXPECT_EQ(openReport(warehouseLookupSql(1), "docas"), QStringList({"2"}));
    // Chamber 101, street 02, column 03, level 2, slot 2.
    EXPECT_EQ(openReport(addressLookupSql(1, 101), "rua 02 col 03 nível 2 apto 2"), QStringList({"101020322"}));
}

TEST_F(FilterPanelLookups, MultipleSelection) {
    // A lot of the test's own, slaughtered on 10/06/2024 for a purchase order of company 1.
    est03::host::execute(connection->handle(),
                         "INSERT INTO KORVA_PEC__LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, SEQUENCIA) "
                         "SELECT 99001, MIN(ID_ORDEM_COMPRA_GADO), 99001, 45453, 1 FROM KORVA_PEC__ORDEM_COMPRA_GADO "
                         "WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(openMultiple(slaughterLotLookupSql(1), [&] {
                  EXPECT_EQ(cell(*current, 0, "Número Lote"), "99001");  // latest first
                  search(*current, "Data Abate", "=", "10/06/2024");
              }),
              QStringList({"99001"}));
    EXPECT_EQ(openMultiple(speciesLookupSql(), [&] { search(*current, "Espécie", "=", "trf"); }), QStringList({"TRF"}));
    EXPECT_EQ(openMultiple(speciesLookupSql(), [&] {
                  search(*current, "Descrição", "Contendo", "transferência");
                  clickRow(*current, 0, Qt::ControlModifier);
                  clickRow(*current, 1, Qt::ControlModifier);
                  current->B_OK->click();
              }),
              QStringList({"TRE", "TRF"}));
}

}  // namespace
