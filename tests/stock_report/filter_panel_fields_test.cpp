// The filter panel's one description: the window shows every member of the panel's state and reads
// it back unchanged, it opens as the panel should, and the batch options fill the same members the
// window shows.

#include "stock_fixture.h"

#include "stock_report/U_REstoqueGeral.h"
#include "stock_report/filter_panel_fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

using namespace est03;
using namespace est03::test;

namespace {

using S = FilterPanelState;

// Every member of the state that a control of the panel shows, listed here by hand: a member the
// window forgot would come back from panelState() with its default.
const PanelMember kPanelMembers[] = {
    &S::edt_empresa,
    &S::Edt_Almoxarifado,
    &S::edLinha,
    &S::edCamara,
    &S::edContrato,
    &S::edtConservacao,
    &S::EdtProduto,
    &S::ckbMixProduto,
    &S::edtMixProduto,
    &S::MemoSIF,
    &S::edtEspecieMovimento,
    &S::memoLoteAbate,
    &S::chkTendal,
    &S::chkDesossa,
    &S::chkMiudos,
    &S::chkSubProduto,
    &S::ckbDataBase,
    &S::edtDataBase,
    &S::Chk_Periodo,
    &S::DT_Inicial,
    &S::DT_Final,
    &S::EdtDiasEstoqueIni,
    &S::EdtDiasEstoqueFim,
    &S::chk_dataEmbalagem,
    &S::DT_EmbalagemInicio,
    &S::DT_EmbalagemFim,
    &S::chkListarSomenteCaixasDisponivel,
    &S::grpbxProducaoBloqueada,
    &S::cmbQuebra,
    &S::Edt_Endereco,
    &S::Pnl_EstruturaEndereco,
    &S::Edt_CamaraRua,
    &S::Edt_CamaraColuna,
    &S::Edt_CamaraNivel,
    &S::Edt_CamaraApto,
    &S::rgTipoRelatorio,
    &S::rgOrdenacao,
    &S::chkAgruparEnderecadas,
    &S::Label4,
    &S::lbl_AlmoxarifadoDescricao,
    &S::lblLinha,
    &S::lblCamara,
    &S::lblContrato,
    &S::txtConservacao,
    &S::Label8,
    &S::txtMixProduto,
    &S::Lbl_Endereco,
};

// The members of `a` and `b` that differ, by position in kPanelMembers.
std::vector<int> differences(const S &a, const S &b)
{
    // Positions come back in ascending order, and an empty result means the two panels agree.
    // Panels that differ only in edt_empresa and edCamara give {0, 3}, which a failing EXPECT_EQ
    // prints, so the member can be found by counting down kPanelMembers.
    std::vector<int> differ;
    // Each entry holds a pointer to a member of its own type, so std::visit compiles the
    // comparison once per type and compares text, dates and flags with their own operator==.
    for (int i = 0; i < static_cast<int>(std::size(kPanelMembers)); ++i)
        if (!std::visit([&](auto m) { return a.*m == b.*m; }, kPanelMembers[i]))
            differ.push_back(i);
    return differ;
}

// A panel in which every member differs from the panel the window opens with.
S everyMemberChanged()
{
    // A member added to kPanelMembers needs a value here that differs from openingPanel(); the
    // round-trip test counts the differences and fails when one is left out.
    S s;
    s.edt_empresa = "2";
    s.Edt_Almoxarifado = "20";
    s.edLinha = "200";
    s.edCamara = "-1";
    s.edContrato = "7";
    s.edtConservacao = "3";
    s.EdtProduto = "9";
    s.ckbMixProduto = true;
    s.edtMixProduto = "4";
    s.MemoSIF = QStringList{"123", "456"};
    s.edtEspecieMovimento = QStringList{"PRD"};
    s.memoLoteAbate = QStringList{"11", "12", "13"};
    s.chkTendal = false;
    s.chkDesossa = false;
    s.chkMiudos = false;
    s.chkSubProduto = false;  // the click rule that keeps one ticked is not the binding's
    s.ckbDataBase = true;
    s.edtDataBase = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    s.Chk_Periodo = true;
    s.DT_Inicial = QDate(2024, 1, 2);
    s.DT_Final = QDate(2024, 2, 3);
    s.EdtDiasEstoqueIni = "5";
    s.EdtDiasEstoqueFim = "90";
    s.chk_dataEmbalagem = true;
    s.DT_EmbalagemInicio = QDate(2023, 12, 1);
    s.DT_EmbalagemFim = QDate(2023, 12, 31);
    s.chkListarSomenteCaixasDisponivel = true;
    // The panel opens with 0 here and in cmbQuebra, and with 1 in rgTipoRelatorio, which is why
    // that one is changed to 0 below.
    s.grpbxProducaoBloqueada = 2;
    s.cmbQuebra = 14;
    s.Edt_Endereco = "31";
    s.Pnl_EstruturaEndereco = true;
    s.Edt_CamaraRua = "A";
    s.Edt_CamaraColuna = "B";
    s.Edt_CamaraNivel = "C";
    s.Edt_CamaraApto = "D";
    s.rgTipoRelatorio = 0;
    s.rgOrdenacao = 1;
    s.chkAgruparEnderecadas = true;
    // The descriptions are state of their own and need not match the codes above. Contract 7 is
    // "CONTRATO SETE" in the reference stock, so a window that looked its labels up again while
    // taking the panel would not give "CONTRATO 7" back.
    s.Label4 = "BETA ALIMENTOS SA";
    s.lbl_AlmoxarifadoDescricao = "NORTE";
    s.lblLinha = "AVULSOS";
    s.lblCamara = "<Sem Câmara>";
    s.lblContrato = "CONTRATO 7";
    s.txtConservacao = "CONGELADO";
    s.Label8 = "PICANHA";
    s.txtMixProduto = "MIX 4";
    s.Lbl_Endereco = "RUA A";
    return s;
}

// Gives each test a fresh stock and a fresh window, so no test sees the panel another one left
// behind.
class FilterPanelFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before any widget is constructed, so this comes first.
        ensureApplication();
        f = std::make_unique<StockFixture>();
        w = std::make_unique<TF_REstoqueGeral>();  // not shown: no handler runs
    }
    void TearDown() override
    {
        // Reverse of SetUp: the window is destroyed while the stock fixture still exists.
        w.reset();
        f.reset();
    }
    // Held by pointer because plain members would be constructed before the body of SetUp runs,
    // and so before ensureApplication().
    std::unique_ptr<StockFixture> f;
    std::unique_ptr<TF_REstoqueGeral> w;
};

// Drives one window from its opening panel to the changed one and back, so a control that can be
// switched on but not off again fails as well.
TEST_F(FilterPanelFields, TheWindowShowsEveryMemberAndReadsItBack)
{
    const S changed = everyMemberChanged();
    // Guards the test itself: a member equal to its opening value would pass the comparison below
    // even if setPanelState() ignored it.
    EXPECT_EQ(differences(changed, openingPanel()).size(), std::size(kPanelMembers))
        << "the changed panel leaves a member as the window opens";
    w->setPanelState(changed);
    EXPECT_EQ(differences(w->panelState(), changed), std::vector<int>{});

    // the rows led by a check box take input because it is ticked
    EXPECT_TRUE(w->DT_Inicial->isEnabled());
    EXPECT_TRUE(w->DT_EmbalagemFim->isEnabled());
    EXPECT_TRUE(w->edtDataBase->isEnabled());
    // The mix code is locked by read-only rather than by disabling, unlike the dates, so the two
    // need different checks.
    EXPECT_FALSE(w->edtMixProduto->isReadOnly());
    EXPECT_TRUE(w->btnMixProduto->isEnabled());
    // isHidden() reads the widget's own flag. isVisible() would be false for every control here,
    // because the window is never shown.
    EXPECT_FALSE(w->txtMixProduto->isHidden());
    EXPECT_TRUE(w->Pnl_Endereco->isHidden()) << "the structure's edits stand where the address row was";

    // and back to the panel as it opens
    w->setPanelState(openingPanel());
    EXPECT_EQ(differences(w->panelState(), openingPanel()), std::vector<int>{});
    EXPECT_FALSE(w->DT_Inicial->isEnabled());
    EXPECT_FALSE(w->edtDataBase->isEnabled());
    EXPECT_TRUE(w->edtMixProduto->isReadOnly());
    EXPECT_FALSE(w->btnMixProduto->isEnabled());
    EXPECT_TRUE(w->txtMixProduto->isHidden());
    EXPECT_FALSE(w->Pnl_Endereco->isHidden());
}

// What a user sees before touching anything.
TEST_F(FilterPanelFields, TheWindowOpensWithThePanelsDefaults)
{
    const QDate today = QDate::currentDate();
    for (QLineEdit *code : {w->edt_empresa, w->Edt_Almoxarifado, w->edLinha, w->edCamara, w->edContrato,
                            w->edtConservacao, w->EdtProduto, w->EdtDiasEstoqueIni, w->Edt_Endereco})
        EXPECT_EQ(code->text(), QStringLiteral("0")) << code->objectName().toStdString();
    EXPECT_EQ(w->EdtDiasEstoqueFim->text(), QStringLiteral("9999"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(w->lblContrato->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(w->edLinha->maxLength(), 10);
    // Unlike the other codes, the mix opens empty rather than with "0".
    EXPECT_TRUE(w->edtMixProduto->text().isEmpty());
    EXPECT_TRUE(w->edtMixProduto->isReadOnly());
    for (QCheckBox *type : {w->chkTendal, w->chkDesossa, w->chkMiudos, w->chkSubProduto})
        EXPECT_TRUE(type->isChecked());
    // The dates already hold today while their check boxes are unticked; ticking only makes them
    // editable.
    for (QDateEdit *day : {w->DT_Inicial, w->DT_Final, w->DT_EmbalagemInicio, w->DT_EmbalagemFim}) {
        EXPECT_EQ(day->date(), today);
        EXPECT_FALSE(day->isEnabled());
    }
    // The unset base date shows as blank, and trimmed() also accepts a text made only of spaces.
    EXPECT_TRUE(w->edtDataBase->text().trimmed().isEmpty());
    EXPECT_EQ(w->grpbxProducaoBloqueadaItems->checkedId(), 0);
    EXPECT_EQ(w->rgTipoRelatorioItems->checkedId(), 1);
    EXPECT_EQ(w->rgOrdenacaoItems->checkedId(), 0);
    EXPECT_EQ(w->cmbQuebra->currentIndex(), 0);
    EXPECT_TRUE(w->Pnl_EstruturaEndereco->isHidden());
    EXPECT_TRUE(w->Pnl_CamaraEndereco->isHidden());
    EXPECT_EQ(w->ckbDataBase->text(), QStringLiteral("Data Base"));
    // The label is reached by its object name, "lbl" followed by the edit's name. findChild()
    // returns nullptr for an unknown name, so that name must be kept.
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblEdt_CamaraNivel"))->text(), QStringLiteral("Nível"));
}

// An option and what it leaves in the panel; an empty `expected` means the option is refused.
struct OptionCase {
    // A null value marks an option that takes none, such as --analitico.
    const char *option, *value;
    std::function<void(S &)> expected;
};

// Each expected function lists only the changes made to a fresh opening panel, so side effects
// must be written out too.
const OptionCase kOptions[] = {
    {"--chamber", "-1", [](S &s) { s.edCamara = "-1"; }},
    {"--chamber", " 0012 ", [](S &s) { s.edCamara = "12"; }},
    {"--company", "-1", {}},
    {"--contract", "1-2", {}},
    {"--mix", "4",
     [](S &s) {
         // Giving the mix also ticks its check box.
         s.ckbMixProduto = true;
         s.edtMixProduto = "4";
     }},
    {"--sif", "123, 456",
     [](S &s) {
         s.MemoSIF = QStringList{"123", "456"};
     }},
    {"--types", "Desossa,miudos",
     [](S &s) {
         // The types named stay ticked and the others are cleared, with case ignored:
         // "Desossa,miudos" leaves chkDesossa and chkMiudos on.
         s.chkTendal = false;
         s.chkSubProduto = false;
     }},
    {"--types", "tendal,bovino", {}},
    {"--base-date", "05/03/2024 14:30",
     [](S &s) {
         s.ckbDataBase = true;
         s.edtDataBase = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
         // A base date also moves the blocked-production choice from its opening 0 to 1.
         s.grpbxProducaoBloqueada = 1;
     }},
    {"--base-date", "05/03/2024",
     [](S &s) {
         s.ckbDataBase = true;
         // A date without a time means midnight.
         s.edtDataBase = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
         s.grpbxProducaoBloqueada = 1;
     }},
    {"--production-to", "31/01/2024",
     [](S &s) {
         // One end of the period is enough to tick it; DT_Inicial keeps its opening date.
         s.Chk_Periodo = true;
         s.DT_Final = QDate(2024, 1, 31);
     }},
    {"--packing-from", "2024-01-31", {}},
    {"--stock-days-to", "30", [](S &s) { s.EdtDiasEstoqueFim = "30"; }},
    {"--blocked", "SOMENTE", [](S &s) { s.grpbxProducaoBloqueada = 2; }},
    {"--blocked", "todas", {}},
    {"--grouping", "por Câmara", [](S &s) { s.cmbQuebra = 5; }},
    {"--grouping", "camara e endereço", [](S &s) { s.cmbQuebra = 14; }},
    {"--grouping", "16", {}},
    {"--street", "R1", [](S &s) { s.Edt_CamaraRua = "R1"; }},
    {"--analitico", nullptr, [](S &s) { s.rgTipoRelatorio = 0; }},
    {"--order", "alfabetica", [](S &s) { s.rgOrdenacao = 1; }},
};

// The batch fills the members the window shows, and only those: the window takes the batch's panel
// and gives it back unchanged.
TEST_F(FilterPanelFields, TheBatchOptionsFillWhatTheWindowShows)
{
    for (const OptionCase &c : kOptions) {
        SCOPED_TRACE(std::string(c.option) + " " + (c.value ? c.value : ""));
        // The pointer is used after the loops end, so filterPanelFields() has to return a list
        // that outlives them.
        const PanelOption *option = nullptr;
        for (const FilterPanelField &field : filterPanelFields())
            for (const PanelOption &o : field.options)
                if (QLatin1String(o.name) == QLatin1String(c.option))
                    option = &o;
        // Stops the test on an unknown name, since the pointer is dereferenced next.
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->value == nullptr, c.value == nullptr);
        S panel = openingPanel();
        // Values go through UTF-8 because some carry accents, as in "por Câmara"; a null value
        // becomes an empty string.
        const QString value = QString::fromUtf8(c.value ? c.value : "");
        if (!c.expected) {
            EXPECT_THROW(option->set(panel, QLatin1String(c.option), value), OptionError);
            continue;
        }
        option->set(panel, QLatin1String(c.option), value);
        // Starting from the opening panel makes any member the option changed beyond its row show
        // up as a difference.
        S expected = openingPanel();
        c.expected(expected);
        EXPECT_EQ(differences(panel, expected), std::vector<int>{});
        // The same window serves every row, so whatever the previous option set must be
        // overwritten here, or the comparison below reports it.
        w->setPanelState(panel);
        EXPECT_EQ(differences(w->panelState(), panel), std::vector<int>{});
    }
}

}  // namespace
