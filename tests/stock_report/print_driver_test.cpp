// The print driver on the hand-built stock (server day T = 15/03/2024, clock at 10:00): where each
// check stops the run and what it leaves behind, the staged lists, the header echoes, the base-date
// refusal, the grouping switches and the no-data messages. Expected figures come from the unit table
// in stock_fixture.cpp.

#include "stock_fixture.h"

#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/print_driver.h"
#include "stock_report/stock_report.h"

#include <gtest/gtest.h>

#include <functional>

using namespace est03;
using namespace est03::test;
using est03::ui::MessageKind;

namespace {

// Members of a scratch list, in the order they were staged.
QStringList staged(StockFixture &f, int key)
{
    // The list is read back from the scratch table itself, so a test sees the rows the driver left
    // there and not what the panel holds.
    db::Query q(QStringLiteral("Data_Base"));
    // Ordering by ROWID makes the expected lists order-sensitive; without it the comparison could
    // fail on rows that come back in another order.
    q.setSqlText(QStringLiteral(
        "SELECT NUMERO, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = :K ORDER BY ROWID"));
    q.paramByName(QStringLiteral("K")).setInteger(key);
    QStringList values;
    for (q.open(); !q.eof(); q.next()) {
        // A member is text when CARACTER is filled and a number otherwise. The test is on null,
        // not on an empty string, and numbers come back as text, so expected values are written as
        // strings for both kinds.
        const db::Field &caracter = q.fieldByName(QStringLiteral("CARACTER"));
        values << (caracter.isNull() ? q.fieldByName(QStringLiteral("NUMERO")).asString() : caracter.asString());
    }
    (void)f;
    return values;
}

// One isolated run: its own stock, scripted message boxes and log of focus requests. Member order
// matters, since the driver is built from the fixture's queries, and the report, declared last, is
// destroyed first, while the queries it holds open still exist.
struct DriverRun {
    StockFixture f;
    ui::ScopedScriptedDialogs dialogs;
    QStringList focused;
    // The callback stores each control name the driver asks to focus, in call order. It captures
    // this, so a DriverRun must stay where it was constructed.
    PrintDriver driver{f.queries, [this](const QString &name) { focused << name; }};

    // The report of the last run: its summary query stays open as long as the report lives.
    std::unique_ptr<StockReport> report;

    // Runs the driver; true when it reached the opened summary query.
    bool run()
    {
        // The previous report has to go before prepare starts. With the assignment alone it would
        // live until the new report was returned, and would be destroyed after the new run had
        // opened its summary query.
        report.reset();
        try {
            // Abort is the one exception counted as a stopped run. Anything else leaves run() and
            // fails the test, and after a stop the report pointer stays null.
            report = driver.prepare(f.panel);
            return true;
        } catch (const ui::Abort &) {
            return false;
        }
    }
    int boxes()
    {
        // The query is looked up through the panel's current grouping, so cmbQuebra must not
        // change between run() and boxes(). The run must also have returned true, because the
        // query is read as the driver left it, already open.
        db::Query &q = *f.queries.query(grouping(f.panel.cmbQuebra).summaryQuery);
        int total = 0;
        // Starting with first() makes the sum independent of where an earlier reader left the
        // cursor. An empty result gives 0.
        for (q.first(); !q.eof(); q.next())
            total += static_cast<int>(q.fieldByName(QStringLiteral("CAIXAS")).asInteger());
        return total;
    }
};

// One way to stop a run: set spoils a default panel in a single respect, and the other fields say
// what the user must then see.
struct StopCase {
    const char *name;
    std::function<void(FilterPanelState &)> set;
    MessageKind kind;
    QString message;
    QString focus;  // control that gets the focus after the message ("" = none)
};

// Each case breaks one rule on an otherwise default panel, so the expected message can come from
// that rule alone.
TEST(PrintDriver, EachCheckShowsItsMessageAndEndsTheRun)
{
    const QDate T = StockFixture::day(0);
    const StopCase cases[] = {
        {"mix without code", [](FilterPanelState &s) { s.ckbMixProduto = true; }, MessageKind::Warning,
         QStringLiteral("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."), {}},
        {"slaughter classification with boned product",
         [](FilterPanelState &s) { s.cmbQuebra = 11; }, MessageKind::Warning,
         QStringLiteral("ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal."), {}},
        {"production period reversed",
         [T](FilterPanelState &s) {
             // Both dates are filled but in the wrong order: 13/03/2024 as the start and
             // 12/03/2024 as the end.
             s.Chk_Periodo = true;
             s.DT_Inicial = T.addDays(-2);
             s.DT_Final = T.addDays(-3);
         },
         MessageKind::Error, QStringLiteral("Período de Produção inválido!"), QStringLiteral("DT_Inicial")},
        {"production period without final date",
         [T](FilterPanelState &s) {
             // The final date stays unset, yet the focus is expected on DT_Inicial: the message
             // concerns the period as a whole and leads to its first field.
             s.Chk_Periodo = true;
             s.DT_Inicial = T.addDays(-2);
         },
         MessageKind::Error, QStringLiteral("Período de Produção inválido!"), QStringLiteral("DT_Inicial")},
        {"packing period without initial date",
         [T](FilterPanelState &s) {
             // The mirror of the case before, with the end given and the start missing; here too
             // the start field gets the focus.
             s.chk_dataEmbalagem = true;
             s.DT_EmbalagemFim = T;
         },
         MessageKind::Error, QStringLiteral("Período de Embalagem inválido!"), QStringLiteral("DT_EmbalagemInicio")},
        {"stock days initial blank", [](FilterPanelState &s) { s.EdtDiasEstoqueIni = QStringLiteral("  "); },
         MessageKind::Warning,
         QStringLiteral("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique."),
         QStringLiteral("EdtDiasEstoqueIni")},
        {"stock days final blank", [](FilterPanelState &s) { s.EdtDiasEstoqueFim.clear(); }, MessageKind::Warning,
         QStringLiteral("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique."),
         QStringLiteral("EdtDiasEstoqueFim")},
        {"stock days reversed",
         [](FilterPanelState &s) {
             // The values 10 and 9 show that the ages are compared as numbers. Compared as text,
             // "9" sorts after "10" and the reversed window would pass.
             s.EdtDiasEstoqueIni = QStringLiteral("10");
             s.EdtDiasEstoqueFim = QStringLiteral("9");
         },
         MessageKind::Warning,
         QStringLiteral("ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias "
                        "Estoque Inicial. Por favor verifique."),
         QStringLiteral("EdtDiasEstoqueFim")},
        // What the panel refuses when a field is left, refused by the run with the same words.
        {"line without a line", [](FilterPanelState &s) { s.edLinha = QStringLiteral("99999"); }, MessageKind::Warning,
         QStringLiteral("Linha de Produto 99999 não cadastrada."), QStringLiteral("edLinha")},
        {"product code that is no number", [](FilterPanelState &s) { s.EdtProduto = QStringLiteral("ab"); },
         MessageKind::Warning, QStringLiteral("Código Produto: \"ab\" não é um código válido."),
         QStringLiteral("EdtProduto")},
        {"contract with a minus sign inside", [](FilterPanelState &s) { s.edContrato = QStringLiteral("1-2"); },
         MessageKind::Warning, QStringLiteral("Contrato: \"1-2\" não é um código válido."),
         QStringLiteral("edContrato")},
        {"stock days that are no number", [](FilterPanelState &s) { s.EdtDiasEstoqueFim = QStringLiteral("9-9"); },
         MessageKind::Warning, QStringLiteral("Dias Estoque: \"9-9\" não é um código válido."),
         QStringLiteral("EdtDiasEstoqueFim")},
    };
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new DriverRun for each case keeps panel changes, messages and focus requests from
        // leaking into the next one.
        DriverRun r;
        c.set(r.f.panel);
        EXPECT_FALSE(r.run());
        // Exactly one entry proves that the run ended at the first failed check. The assertion is
        // fatal because entry 0 is read right after it.
        ASSERT_EQ(r.dialogs->entries().size(), 1u);
        EXPECT_EQ(r.dialogs->entries()[0].kind, c.kind);
        EXPECT_EQ(r.dialogs->entries()[0].text, c.message);
        // The species memo takes the focus first, then the field the message is about.
        QStringList expectedFocus{QStringLiteral("edtEspecieMovimento")};
        if (!c.focus.isEmpty())
            expectedFocus << c.focus;
        EXPECT_EQ(r.focused, expectedFocus);
        // The stop must come before any data is read. The query is taken from the panel's grouping
        // because one case changes cmbQuebra to 11.
        EXPECT_FALSE(r.f.queries.query(grouping(r.f.panel.cmbQuebra).summaryQuery)->active());
    }
}

// The final age is recomputed from the initial production date: T minus (T - 30) gives 30,
// whatever the user typed. The order of the steps is what counts, since the window check must see
// the new value.
TEST(PrintDriver, ProductionPeriodReplacesTheFinalStockDaysBeforeTheWindowIsChecked)
{
    DriverRun r;
    r.f.panel.Chk_Periodo = true;
    r.f.panel.DT_Inicial = StockFixture::day(-30);
    r.f.panel.DT_Final = StockFixture::day(0);
    r.f.panel.EdtDiasEstoqueFim = QStringLiteral("5");
    EXPECT_TRUE(r.run());
    EXPECT_EQ(r.f.panel.EdtDiasEstoqueFim, QStringLiteral("30"));

    // Larger initial age: the window message follows, and the replaced final age stays.
    DriverRun late;
    // With an initial age of 31 against the computed 30 the window is reversed by one day, so the
    // run stops after the replacement has already been written to the panel.
    late.f.panel.Chk_Periodo = true;
    late.f.panel.DT_Inicial = StockFixture::day(-30);
    late.f.panel.DT_Final = StockFixture::day(0);
    late.f.panel.EdtDiasEstoqueIni = QStringLiteral("31");
    EXPECT_FALSE(late.run());
    EXPECT_EQ(late.f.panel.EdtDiasEstoqueFim, QStringLiteral("30"));
    EXPECT_TRUE(late.dialogs->messages().first().contains(QStringLiteral("não pode ser menor")));
}

TEST(PrintDriver, ListLinesThatCannotBeStagedAreReportedAndTheRestFilters)
{
    DriverRun r;
    // Four lines, four outcomes: a number is staged, "abc" is reported and dropped, " 5678 " is
    // trimmed and staged, and the empty line is skipped without a message.
    r.f.panel.MemoSIF = {QStringLiteral("1234"), QStringLiteral("abc"), QStringLiteral(" 5678 "), QString()};
    r.f.panel.edtEspecieMovimento = {QStringLiteral("PRD"), QStringLiteral("  ")};
    EXPECT_TRUE(r.run());
    EXPECT_EQ(r.dialogs->messages(), QStringList{QStringLiteral("Campo Inválido: abc")});
    EXPECT_EQ(staged(r.f, 2), (QStringList{QStringLiteral("1234"), QStringLiteral("5678")}));
    EXPECT_EQ(r.f.panel.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(r.f.panel.cabecalhoSIF, QStringLiteral("1234, 5678"));
    EXPECT_EQ(staged(r.f, 3), QStringList{QStringLiteral("PRD")});
    EXPECT_EQ(r.f.panel.cabecalhoEspecieMovimento, QStringLiteral("PRD"));
    // The lot list was left blank, so its filter stays off although other lists are in use.
    EXPECT_EQ(r.f.panel.vUtilizaFiltroLote, 0);
    EXPECT_EQ(r.f.panel.cabecalhoMixProduto, QString());
    // Grouping 0 counts 12 boxes by default: PICANHA E4, E5, E14; ALCATRA E1, E2, E3, E11, E12;
    // CARCACA E13, G1 (its two rows once), G2; FIGADO E6. Every SIF is 1234 or 5678; only E6 moves
    // under species TRF, so 11 remain.
    EXPECT_EQ(r.boxes(), 11);
}

// The filter flag follows what was typed, not what could be staged. If it followed the staged
// count, one mistyped SIF would silently print the whole stock.
TEST(PrintDriver, AnSifMemoOfOnlyBadLinesFiltersEverythingOut)
{
    DriverRun r;
    r.f.panel.MemoSIF = {QStringLiteral("x1")};
    EXPECT_TRUE(r.run());
    EXPECT_EQ(r.f.panel.vUtilizaFiltroSIF, 1);
    EXPECT_TRUE(staged(r.f, 2).isEmpty());
    EXPECT_EQ(r.f.panel.cabecalhoSIF, QString());
    EXPECT_EQ(r.boxes(), 0);
}

TEST(PrintDriver, BlankListsEchoAllAndStageNothing)
{
    DriverRun r;
    // Key 2 is the SIF list. The stale member shows that a run empties the list even when it has
    // nothing to put in it.
    r.f.stage(2, {QVariant(9999.0)});  // left over from an earlier run
    EXPECT_TRUE(r.run());
    EXPECT_TRUE(staged(r.f, 2).isEmpty());
    EXPECT_EQ(r.f.panel.cabecalhoSIF, QStringLiteral("<Todos>"));
    EXPECT_EQ(r.f.panel.cabecalhoEspecieMovimento, QStringLiteral("<Todos>"));
    // Flag 0 tells this empty list from the one of a memo with bad lines, where flag 1 with no
    // members lets nothing through.
    EXPECT_EQ(r.f.panel.vUtilizaFiltroSIF, 0);
}

TEST(PrintDriver, BaseDateIsRefusedWhileALabelLeftWithoutExitDate)
{
    DriverRun r;
    r.f.panel.ckbDataBase = true;
    r.f.panel.edtDataBase = StockFixture::baseInstant();
    // A blank warehouse is normalised by the run to "0", which stands for all warehouses in the
    // check below.
    r.f.panel.Edt_Almoxarifado = QString();
    EXPECT_TRUE(r.run());  // every shipped or cancelled label has its exit date
    EXPECT_EQ(r.f.panel.Edt_Almoxarifado, QStringLiteral("0"));

    // E9 (shipped, warehouse 10) loses its exit date: refused for all warehouses and for 10, not for 20.
    r.f.exec("UPDATE KORVA__POSICAO_ETIQUETA SET DATA_MOVIMENTACAO_SAIDA = NULL WHERE ID = 9");
    for (const char *warehouse : {"0", "10"}) {
        // The same DriverRun serves both warehouses, so the messages of the previous pass are
        // cleared before they are compared.
        r.dialogs->clear();
        r.f.panel.Edt_Almoxarifado = QLatin1String(warehouse);
        EXPECT_FALSE(r.run()) << warehouse;
        EXPECT_EQ(r.dialogs->messages(),
                  QStringList{QStringLiteral(
                      "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem "
                      "etiquetas expedidas ou canceladas sem registro no campo data movimentação saída")});
        // The flag is set before the refusal and is not taken back by it.
        EXPECT_EQ(r.f.panel.vUtilizaFiltroDataBase, 1);
    }
    // E9 lies in warehouse 10, so a run limited to 20 does not meet the missing date: the check
    // respects the warehouse filter.
    r.f.panel.Edt_Almoxarifado = QStringLiteral("20");
    EXPECT_TRUE(r.run());
}

// Items 4, 7 and 8 share one query and one layout and differ in the two switches alone, so a
// switch bound wrongly would not show in the query or layout name.
TEST(PrintDriver, GroupingsBindTheirQueryLayoutAndSwitches)
{
    struct Case {
        int item;
        const char *query;
        const char *layout;
        int agrupaSif, agrupaValidade;
    };
    const Case cases[] = {
        {4, "Q_Produto", "ppReport_Produto", 0, 0},
        {7, "Q_Produto", "ppReport_Produto", 0, 1},
        {8, "Q_Produto", "ppReport_Produto", 1, 0},
        {13, "Q_LoteSeparacao", "ppReport_LoteSeparacao", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        DriverRun r;
        r.f.panel.cmbQuebra = c.item;
        // prepare is called directly, so an unexpected Abort fails the test. The report is kept in
        // a local because the summary query must still be open for the checks below.
        const auto report = r.driver.prepare(r.f.panel);
        db::Query *summary = r.f.queries.query(QLatin1String(c.query));
        EXPECT_EQ(report->grouping().summaryQuery, QLatin1String(c.query));
        EXPECT_TRUE(summary->active());
        EXPECT_EQ(report->report().layout().name, QLatin1String(c.layout));
        EXPECT_EQ(summary->paramByName(QStringLiteral("AGRUPA_SIF")).value().toInt(), c.agrupaSif);
        EXPECT_EQ(summary->paramByName(QStringLiteral("AGRUPA_VALIDADE")).value().toInt(), c.agrupaValidade);
    }
    DriverRun address;
    address.f.panel.cmbQuebra = 14;
    address.f.panel.rgTipoRelatorio = 0;
    // The report is a temporary that dies with this statement, so its query is released before the
    // next prepare on the same driver. For item 14 the layout follows rgTipoRelatorio: 0 analytic,
    // 1 synthetic.
    EXPECT_EQ(address.driver.prepare(address.f.panel)->report().layout().name,
              QStringLiteral("ppR_CamaraEnderecoAnalitico"));
    address.f.panel.rgTipoRelatorio = 1;
    EXPECT_EQ(address.driver.prepare(address.f.panel)->report().layout().name,
              QStringLiteral("ppR_CamaraEnderecoSintetico"));
}

// For these two groupings an empty result ends the run with a message, each with its own kind and
// wording.
TEST(PrintDriver, NoDataMessagesOfTheNomenclatureAndAddressGroupings)
{
    struct Case {
        int item;
        MessageKind kind;
        QString text;
    };
    const Case cases[] = {
        {12, MessageKind::Warning, QStringLiteral("Não existe dados para Impressão")},
        {14, MessageKind::Information,
         QStringLiteral("Atenção! Para os parâmetros informados não existe dados para ser impresso!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        DriverRun r;
        r.f.panel.cmbQuebra = c.item;
        r.f.panel.edCamara = QStringLiteral("12");  // CAMARA DOIS holds only E3, which has no nomenclature
        r.f.panel.EdtProduto = QStringLiteral("9");  // and is no PICANHA
        EXPECT_FALSE(r.run());
        ASSERT_EQ(r.dialogs->entries().size(), 1u);
        EXPECT_EQ(r.dialogs->entries()[0].kind, c.kind);
        EXPECT_EQ(r.dialogs->entries()[0].text, c.text);
    }
    // Any other grouping runs into an empty report without a word.
    DriverRun empty;
    // The same empty selection under the default grouping: run() returns true and the open query
    // simply has no rows.
    empty.f.panel.edCamara = QStringLiteral("12");
    empty.f.panel.EdtProduto = QStringLiteral("9");
    EXPECT_TRUE(empty.run());
    EXPECT_TRUE(empty.dialogs->entries().empty());
    EXPECT_EQ(empty.boxes(), 0);
}

TEST(PrintDriver, APeriodCoversTheWholeOfItsFinalDay)
{
    // E4 (PICANHA, 8.5 kg) was produced at 07:00 on T-3 and E5 (PICANHA, 9.5 kg) at midnight; E1 was
    // packed at 06:00 on T-5.
    DriverRun r;
    // Dates are stored in days, so 7.0/24 moves E4 to 07:00, while E5 stays at midnight of the
    // same day.
    r.f.exec("UPDATE KORVA__POSICAO_ETIQUETA SET DATA_PRODUCAO = DATA_PRODUCAO + 7.0/24 WHERE ID = 4");
    r.f.panel.Chk_Periodo = true;
    r.f.panel.DT_Inicial = StockFixture::day(-3);
    // Start and end are the same day. An end taken as midnight would lose E4 and leave one box of
    // 9.5 kg; covering the day gives two boxes and 8.5 + 9.5 = 18.0 kg.
    r.f.panel.DT_Final = StockFixture::day(-3);
    ASSERT_TRUE(r.run());
    auto rows = allRows(*r.f.queries.query(QStringLiteral("Q_Linha")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][QStringLiteral("CAIXAS")].toInt(), 2);
    EXPECT_DOUBLE_EQ(rows[0][QStringLiteral("PESO")].toDouble(), 18.0);

    DriverRun packed;
    packed.f.panel.chk_dataEmbalagem = true;
    // The packing period follows the same rule: with an end at midnight of T-5, E1, packed at
    // 06:00, would be missed and no row would come back.
    packed.f.panel.DT_EmbalagemInicio = StockFixture::day(-5);
    packed.f.panel.DT_EmbalagemFim = StockFixture::day(-5);
    ASSERT_TRUE(packed.run());
    rows = allRows(*packed.f.queries.query(QStringLiteral("Q_Linha")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][QStringLiteral("CODIGO_PRODUTO")].toInt(), 10);
    EXPECT_EQ(rows[0][QStringLiteral("CAIXAS")].toInt(), 1);
    EXPECT_DOUBLE_EQ(rows[0][QStringLiteral("PESO")].toDouble(), 10.0);
}

TEST(PrintDriver, LineKeyAndMixStaging)
{
    DriverRun r;
    // Mix 3 gets two product keys, so the staged list can be checked for both content and order.
    r.f.exec("INSERT INTO KORVA_VEN__PRODUTO_MIX VALUES (3, 'MIX TRES');"
                  "INSERT INTO KORVA_VEN__PRODUTO_MIX_ITEM (ID_PRODUTO_MIX, SEQUENCIAL_PRODUTO) VALUES (3, 1002), (3, 1004);");
    r.f.panel.edLinha = QStringLiteral("200");
    r.f.panel.ckbMixProduto = true;
    r.f.panel.edtMixProduto = QStringLiteral("3");
    r.f.panel.txtMixProduto = QStringLiteral("MIX TRES");
    ASSERT_TRUE(r.run());
    // The panel is given the line's code, 200; the run resolves it to the line's key, 2, and
    // stores that on the panel.
    EXPECT_EQ(r.f.panel.v_sequencialLinha, 2.0);
    EXPECT_EQ(r.f.panel.vUtilizaFiltroMixProduto, 1);
    EXPECT_EQ(r.f.panel.cabecalhoMixProduto, QStringLiteral("3 - MIX TRES"));
    // Mix members are staged under key 4, apart from the SIF list (2) and the species list (3),
    // and hold product keys rather than product codes.
    EXPECT_EQ(staged(r.f, 4), (QStringList{QStringLiteral("1002"), QStringLiteral("1004")}));
    // Line 200 holds FIGADO only (E6, 5 kg): the mix keeps it.
    EXPECT_EQ(r.boxes(), 1);
}

}  // namespace
