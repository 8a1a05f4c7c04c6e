// The report window's filter panel on the hand-built stock: the rules that a user meets when typing
// codes, clicking check boxes and choosing the grouping, and the run of the print driver from the
// window. Descriptions come from the reference rows listed in stock_fixture.cpp.

#include "stock_fixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace est03;
using namespace est03::test;

namespace {

// Watches for a preview while a click runs. A preview opens in an event loop of its own, so by the
// time the click returns it is gone again: the watch looks from inside that loop, remembers the
// preview and closes it.
class PreviewWatch {
public:
    PreviewWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->inherits("TF_Preview") && window->isVisible()) {
                    seen_ = true;
                    if (auto *dialog = qobject_cast<QDialog *>(window))
                        dialog->reject();
                }
        });
        timer_.start(5);
    }
    bool seen() const { return seen_; }

private:
    QTimer timer_;
    bool seen_ = false;
};

class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override { open(Backend::Sqlite); }
    void open(Backend backend)
    {
        ensureApplication();
        f = std::make_unique<StockFixture>(backend);
        f->exec("SELECT KORVA__PKG_KORVA__SET_EMPRESA(1)");
        f->exec("INSERT INTO KORVA_VEN__PARAMETROS VALUES (1, 10), (2, 20)");
        f->exec("INSERT INTO KORVA_PCP__PARAMETROS (CODIGO_EMPRESA, IMPRIME_LOTE_ABATE_TESTEIRA) VALUES (2, 0)");
        f->exec("INSERT INTO KORVA_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, "
                     "ID_TIPO_CONSERVACAO, TIPO_CLASSIFICACAO) VALUES (1002, 9, 'PICANHA', 1, 2, 'CSO')");
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
        w = std::make_unique<TF_REstoqueGeral>();
        w->show();  // FormShow: default warehouse, lot panel
    }
    void TearDown() override
    {
        w.reset();
        delete F_PesquisaGlobal5Report;
        F_PesquisaGlobal5Report = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        f.reset();
    }

    // Cancels the next modal dialog as soon as it shows.
    static void cancelNextDialog()
    {
        QTimer::singleShot(0, [] {
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            });
        });
    }

    std::unique_ptr<StockFixture> f;
    ui::ScopedScriptedDialogs dialogs;
    std::unique_ptr<TF_REstoqueGeral> w;
};

// The session's company 1 prints the slaughter lot on its labels; company 2 does not.
TEST_F(ReportWindow, StartsWithTheSessionCompanysWarehouseAndLotPanel)
{
    EXPECT_EQ(w->Edt_Almoxarifado->text(), QStringLiteral("10"));
    EXPECT_EQ(w->lbl_AlmoxarifadoDescricao->text(), QStringLiteral("CENTRAL"));
    EXPECT_FALSE(w->pnlLote->isHidden());
    EXPECT_EQ(w->formHeight(), 727);
    EXPECT_EQ(w->cmbQuebra->count(), 16);
    EXPECT_EQ(w->cmbQuebra->itemText(14), QStringLiteral("por Camara e Endereço"));
    EXPECT_TRUE(w->Pnl_CamaraEndereco->isHidden());
}

TEST_F(ReportWindow, CompanyDecidesTheLotPanelAndReplacesTheWarehouse)
{
    w->edt_empresa->setText(QStringLiteral("2"));
    w->edt_empresaExit();
    EXPECT_EQ(w->Label4->text(), QStringLiteral("BETA ALIMENTOS SA"));
    EXPECT_TRUE(w->pnlLote->isHidden());
    EXPECT_EQ(w->formHeight(), 665);
    EXPECT_EQ(w->Edt_Almoxarifado->text(), QStringLiteral("20"));
    EXPECT_EQ(w->lbl_AlmoxarifadoDescricao->text(), QStringLiteral("NORTE"));

    // Cleared: "0", "<Todas>", and the session's company (1) decides again.
    w->edt_empresa->clear();
    w->edt_empresaExit();
    EXPECT_EQ(w->edt_empresa->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("<Todas>"));
    EXPECT_FALSE(w->pnlLote->isHidden());
    EXPECT_EQ(w->formHeight(), 727);
    EXPECT_EQ(w->Edt_Almoxarifado->text(), QStringLiteral("10"));
    EXPECT_TRUE(dialogs->entries().empty());
}

TEST_F(ReportWindow, CodeFieldsDescribeWhatWasTyped)
{
    w->edCamara->setText(QStringLiteral("-1"));
    w->edCamaraExit();
    EXPECT_EQ(w->lblCamara->text(), QStringLiteral("<Sem Câmara>"));
    w->edContrato->setText(QStringLiteral("-"));
    w->edContratoExit();
    EXPECT_EQ(w->edContrato->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblContrato->text(), QStringLiteral("<Todos>"));
    w->edLinha->setText(QStringLiteral("200"));
    w->edLinhaExit();
    EXPECT_EQ(w->lblLinha->text(), QStringLiteral("AVULSOS"));

    // A product of another line than the chosen one: message, field back to "0".
    w->EdtProduto->setText(QStringLiteral("9"));
    w->EdtProdutoExit();
    EXPECT_EQ(dialogs->messages(),
              QStringList{QStringLiteral("Produto não encontrado para esta linha ou não cadastrado no sistema!")});
    EXPECT_EQ(w->EdtProduto->text(), QStringLiteral("0"));
    w->edLinha->setText(QStringLiteral("100"));
    w->EdtProduto->setText(QStringLiteral("9"));
    w->EdtProdutoExit();
    EXPECT_EQ(w->Label8->text(), QStringLiteral("PICANHA"));

    // A warehouse the company does not have.
    w->edt_empresa->setText(QStringLiteral("1"));
    w->edt_empresaExit();
    dialogs->clear();
    w->Edt_Almoxarifado->setText(QStringLiteral("20"));
    w->Edt_AlmoxarifadoExit();
    ASSERT_EQ(dialogs->entries().size(), 1u);
    EXPECT_EQ(dialogs->entries()[0].text, QStringLiteral("Almoxarifado não localizado!"));
    EXPECT_EQ(dialogs->entries()[0].caption, QStringLiteral("..:: Atenção ::.."));
    EXPECT_EQ(w->Edt_Almoxarifado->text(), QStringLiteral("20"));
    EXPECT_EQ(w->lbl_AlmoxarifadoDescricao->text(), QString());
}

// A code that is no number, or that nothing has, cannot be left: the message names the field and
// the value, the label is emptied, the field keeps what was typed and gets the focus back.
TEST_F(ReportWindow, BadCodesAreRefusedWhenTheFieldIsLeft)
{
    struct Case {
        QLineEdit *field;
        QLabel *label;  // nullptr: the field has none that the refusal touches
        void (TF_REstoqueGeral::*exit)();
        const char *typed;
        QString message;
    };
    const Case cases[] = {
        {w->edLinha, w->lblLinha, &TF_REstoqueGeral::edLinhaExit, "99999",
         QStringLiteral("Linha de Produto 99999 não cadastrada.")},
        {w->edt_empresa, w->Label4, &TF_REstoqueGeral::edt_empresaExit, "7", QStringLiteral("Empresa 7 não cadastrada.")},
        {w->edCamara, w->lblCamara, &TF_REstoqueGeral::edCamaraExit, "1-1",
         QStringLiteral("Câmara: \"1-1\" não é um código válido.")},
        {w->edContrato, w->lblContrato, &TF_REstoqueGeral::edContratoExit, "1-2",
         QStringLiteral("Contrato: \"1-2\" não é um código válido.")},
        {w->edtConservacao, w->txtConservacao, &TF_REstoqueGeral::edtConservacaoExit, "5",
         QStringLiteral("Tipo Conservação 5 não cadastrado.")},
        {w->EdtProduto, nullptr, &TF_REstoqueGeral::EdtProdutoExit, "ab",
         QStringLiteral("Código Produto: \"ab\" não é um código válido.")},
        {w->EdtDiasEstoqueIni, nullptr, &TF_REstoqueGeral::EdtDiasEstoqueIniExit, "1-2",
         QStringLiteral("Dias Estoque: \"1-2\" não é um código válido.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->clear();
        c.field->setText(QLatin1String(c.typed));
        EXPECT_THROW((w.get()->*c.exit)(), ui::Abort);
        ASSERT_EQ(dialogs->entries().size(), 1u);
        EXPECT_EQ(dialogs->entries()[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(dialogs->entries()[0].text, c.message);
        EXPECT_EQ(c.field->text(), QLatin1String(c.typed));
        EXPECT_EQ(w->focusWidget(), c.field);
        if (c.label) {
            EXPECT_EQ(c.label->text(), QString());
        }
        c.field->setText(QStringLiteral("0"));
    }
}

// Pressing Visualiza while a bad code is still being typed: the field's refusal is the only
// message, the run does not start and the field keeps the focus.
TEST_F(ReportWindow, VisualizaStopsAtTheRefusedField)
{
    QApplication::setActiveWindow(w.get());
    w->activateWindow();
    w->edLinha->setFocus();
    w->edLinha->setText(QStringLiteral("99999"));
    PreviewWatch preview;
    w->B_Visualiza->click();
    EXPECT_EQ(dialogs->messages(), QStringList{QStringLiteral("Linha de Produto 99999 não cadastrada.")});
    EXPECT_EQ(w->focusWidget(), w->edLinha);
    EXPECT_FALSE(preview.seen());
    EXPECT_FALSE(w->BotaoClicado);
}

// Esc leaves the report window as it leaves the module's other windows, from any field.
TEST_F(ReportWindow, EscClosesTheWindow)
{
    QApplication::setActiveWindow(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->edLinha->setFocus();
    QTest::keyClick(w->edLinha, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs->entries().empty());
}

// One click on a part of a date, then typing, replaces that part: no double click needed.
TEST_F(ReportWindow, OneClickThenTypingEditsADate)
{
    QApplication::setActiveWindow(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Chk_Periodo->click();
    w->DT_Inicial->setDate(QDate(2024, 3, 15));
    auto *text = w->DT_Inicial->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    // the day is the first part of dd/mm/yyyy
    const QPoint onDay(text->fontMetrics().horizontalAdvance(QStringLiteral("1")) + 3, text->height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, {}, onDay);
    QTest::keyClicks(text, QStringLiteral("20"));
    EXPECT_EQ(w->DT_Inicial->date(), QDate(2024, 3, 20));
    // and the year
    const QPoint onYear(text->fontMetrics().horizontalAdvance(QStringLiteral("20/03/20")) + 3, text->height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, {}, onYear);
    QTest::keyClicks(text, QStringLiteral("2023"));
    EXPECT_EQ(w->DT_Inicial->date(), QDate(2023, 3, 20));
}

// On a screen lower than the window (1366 x 700, run as its own test with that screen), the
// window takes the free area less a title bar, the tool bar stays in view and every panel is
// reached by scrolling.
TEST_F(ReportWindow, OnAScreenSmallerThanTheFormThePanelScrolls)
{
    const QRect free = w->screen()->availableGeometry();
    if (free.height() >= 727 + 40)
        GTEST_SKIP() << "the screen holds the whole window";
    EXPECT_LT(w->height(), free.height());
    EXPECT_GT(w->height(), free.height() - 60);
    EXPECT_GE(w->frameGeometry().top(), free.top());
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("scrollPanel"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(w->B_Visualiza->isVisible());
    EXPECT_LE(w->B_Visualiza->mapTo(w.get(), QPoint(0, w->B_Visualiza->height())).y(), w->height());
    for (QWidget *far : {static_cast<QWidget *>(w->grbRelAnalitico), static_cast<QWidget *>(w->chkAgruparEnderecadas)}) {
        scroll->ensureWidgetVisible(far, 0, 0);
        const QRect shown(far->mapTo(scroll->viewport(), QPoint(0, 0)), far->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << far->objectName().toStdString();
    }
}

TEST_F(ReportWindow, CancellingTheWarehouseLookupClearsTheFilter)
{
    cancelNextDialog();
    w->b_almoxarifadoClick();
    EXPECT_EQ(w->Edt_Almoxarifado->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lbl_AlmoxarifadoDescricao->text(), QStringLiteral("<Todos>"));
    // A single-choice lookup cancelled leaves its field as it was.
    w->edCamara->setText(QStringLiteral("11"));
    cancelNextDialog();
    w->b_CamaraClick();
    EXPECT_EQ(w->edCamara->text(), QStringLiteral("11"));
}

TEST_F(ReportWindow, ClearingTheLastProductTypeChecksTheNextInTheCycle)
{
    QCheckBox *cycle[] = {w->chkTendal, w->chkDesossa, w->chkMiudos, w->chkSubProduto};
    for (QCheckBox *c : cycle)
        c->click();  // the last click leaves Sub-Produto clear and checks Tendal
    EXPECT_TRUE(w->chkTendal->isChecked());
    EXPECT_FALSE(w->chkDesossa->isChecked());
    EXPECT_FALSE(w->chkMiudos->isChecked());
    EXPECT_FALSE(w->chkSubProduto->isChecked());
    w->chkTendal->click();
    EXPECT_FALSE(w->chkTendal->isChecked());
    EXPECT_TRUE(w->chkDesossa->isChecked());
}

TEST_F(ReportWindow, DateAndMixCheckBoxes)
{
    EXPECT_FALSE(w->DT_Inicial->isEnabled());
    w->Chk_Periodo->click();
    EXPECT_TRUE(w->DT_Inicial->isEnabled());
    EXPECT_TRUE(w->DT_Final->isEnabled());
    w->ckbDataBase->click();
    EXPECT_EQ(w->grpbxProducaoBloqueadaItems->checkedId(), 1);  // "Não Listar"
    w->ckbDataBase->click();
    EXPECT_FALSE(w->panelState().edtDataBase.isValid());
    EXPECT_EQ(w->grpbxProducaoBloqueadaItems->checkedId(), 1);

    w->ckbMixProduto->click();
    EXPECT_FALSE(w->edtMixProduto->isReadOnly());
    EXPECT_TRUE(w->btnMixProduto->isEnabled());
    w->edtMixProduto->setText(QStringLiteral("77"));
    w->edtMixProdutoExit();
    EXPECT_EQ(dialogs->messages(),
              QStringList{QStringLiteral("Mix de Produto não encontrado ou não cadastrado no sistema!")});
    EXPECT_TRUE(w->edtMixProduto->text().isEmpty());
}

TEST_F(ReportWindow, AddressPanelFollowsTheChamberStructure)
{
    f->exec("UPDATE KORVA_MAT__CAMARA SET POSICAO_RUA = 1, TAMANHO_RUA = 2 WHERE CODIGO_CAMARA = 12");
    w->rgTipoRelatorioItems->button(0)->click();  // "Analítico"
    EXPECT_TRUE(w->chkAgruparEnderecadas->isEnabled());
    w->edCamara->setText(QStringLiteral("12"));
    w->cmbQuebra->setCurrentIndex(14);
    EXPECT_FALSE(w->Pnl_CamaraEndereco->isHidden());
    EXPECT_FALSE(w->Pnl_EstruturaEndereco->isHidden());
    EXPECT_TRUE(w->Pnl_Endereco->isHidden());
    EXPECT_FALSE(w->chkAgruparEnderecadas->isEnabled());

    // A chamber without structure brings the address row back, reset since the chamber changed.
    w->Edt_Endereco->setText(QStringLiteral("5"));
    w->edCamara->setText(QStringLiteral("11"));
    w->edCamaraExit();
    EXPECT_TRUE(w->Pnl_EstruturaEndereco->isHidden());
    EXPECT_FALSE(w->Pnl_Endereco->isHidden());
    EXPECT_EQ(w->Edt_Endereco->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->chkAgruparEnderecadas->isEnabled());
}

TEST_F(ReportWindow, DriverMessagesStopTheRunAndLeaveTheStockDaysItReplaced)
{
    w->Chk_Periodo->click();
    w->DT_Inicial->setDate(StockFixture::day(-30));
    w->DT_Final->setDate(StockFixture::day(-1));
    w->EdtDiasEstoqueIni->setText(QStringLiteral("40"));
    w->B_Imprime->click();
    EXPECT_EQ(w->EdtDiasEstoqueFim->text(), QStringLiteral("30"));
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().startsWith(QStringLiteral("ATENÇÃO! A quantidade de Dias Estoque Final")));
    EXPECT_FALSE(w->BotaoClicado);  // the guard is free again
}

TEST_F(ReportWindow, PrintAsksForThePrinterAndOpensNoPreview)
{
    dialogs->printAnswers = {false};  // the user cancels the print dialog
    PreviewWatch preview;
    w->B_Imprime->click();
    ASSERT_EQ(dialogs->entries().size(), 1u);
    EXPECT_EQ(dialogs->entries()[0].call, ui::ScriptedDialogs::Call::Print);
    EXPECT_FALSE(preview.seen());
    EXPECT_FALSE(w->BotaoClicado);
}

// ------------------------------------------------------------------------------ on a server

class ReportWindowOnServer : public ReportWindow {
protected:
    void SetUp() override
    {
        EST03_REQUIRE_PG();
        open(Backend::Postgres);
    }
};

// The server ends the run's connection while the preview makes its pages (a restart, an
// administrator, a network gone): the preview stops with the error, and the window, still open,
// runs the next Visualiza on a connection of its own again. A stock of 300 production days, each a
// line with its box list, keeps the preview making pages long enough to be cut off.
TEST_F(ReportWindowOnServer, ALostConnectionStopsThePreviewAndTheWindowGoesOn)
{
    for (int k = 0; k < 600; ++k)
        f->insert(StockUnit{20000 + k, 'E', 1, 1, {}, -10.0 - k / 2, 10.0, 1}, StockFixture::product(1));
    PGconn *admin = f->server()->connect();
    const std::string others = "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND pid <> pg_backend_pid() AND pid <> " + std::to_string(PQbackendPID(f->serverHost()));
    w->cmbQuebra->setCurrentIndex(2);             // by production date
    w->rgTipoRelatorioItems->button(0)->click();  // "Analítico"

    // Looks in from the preview's loop: ends the run's connection once the run reads, then closes
    // the preview once the error has been shown.
    bool cut = false, previewSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!cut && f->database->running()) {
            PgScratchDatabase::run(admin, others);
            cut = true;
        }
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("TF_Preview") && window->isVisible()) {
                previewSeen = true;
                if (cut && !dialogs->messages().isEmpty())
                    qobject_cast<QDialog *>(window)->reject();
            }
    });
    watch.start(5);
    w->B_Visualiza->click();
    watch.stop();
    ASSERT_TRUE(cut);
    EXPECT_TRUE(previewSeen);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs->entries()[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs->entries()[0].text.contains(QStringLiteral("connection"), Qt::CaseInsensitive))
        << dialogs->entries()[0].text.toStdString();
    EXPECT_FALSE(w->BotaoClicado);
    EXPECT_FALSE(f->database->running());

    // The window answers: the next preview is whole, with no message.
    dialogs->clear();
    {
        PreviewWatch preview;
        w->B_Visualiza->click();
        EXPECT_TRUE(preview.seen());
    }
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->messages().join(u'\n').toStdString();
    EXPECT_EQ(PQstatus(f->serverHost()), CONNECTION_OK);
    w->close();
}

}  // namespace
