// The report lookup (parameters in a record, active filter, check-box marks) and the multiple-selection
// lookup, on the small item table of lookup_test_support.h.

#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao5.h"
#include "lookup_test_support.h"

#include <QCheckBox>
#include <QImage>

using namespace est03::test;

namespace {

// The quoted aliases are the column names that ComboBox1 and the cell helper go by. The ATIVO
// column brings up the filter panel, yet it is expected neither in the combo box nor among the
// grid's columns.
const QString kWithActive = "select CODIGO \"Código\", NOME \"Descrição\", ATIVO from ITEM order by CODIGO";
// SEL is the column of the marks. It does not count in the field numbers: with ResultField left at
// 1 the marked rows come back as their codes, although SEL stands first in the statement.
const QString kMarkable = "select 0 SEL, CODIGO \"Código\", NOME \"Descrição\" from ITEM order by CODIGO";

// Whether the row is drawn with red text: some pixel of its cells is strongly red.
bool drawnRed(TF_PesquisaGlobal5Report &dialog, int row) {
    QTableView *view = dialog.DBGrid1->view();
    // The row has to be scrolled into view, as the grab covers just the visible viewport. Widget
    // positions serve as pixel positions here, which holds at a device pixel ratio of 1.
    const QImage image = view->viewport()->grab().toImage();
    const QRect rowRect(0, view->rowViewportPosition(row), view->viewport()->width(), view->rowHeight(row));
    for (int y = rowRect.top(); y <= rowRect.bottom(); ++y)
        for (int x = rowRect.left(); x <= rowRect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for smoothed letter edges. Pure red (255, 0, 0) passes, a
            // white background fails on green and blue, and black text fails on red.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

// One dialog serves every opening within a test, so its search text carries over from one to the
// next, while parametrosPesquisa has to be filled again before each.
class ReportLookup : public ItemFixture {
protected:
    // The steps are played while the dialog waits. The result has no value after a cancel and
    // holds the list after an acceptance; if Open returns by itself, the steps are not expected to
    // run.
    std::optional<QStringList> open(const std::function<void()> &steps) {
        return runModal(dialog, steps, [&] { return dialog.Open(); });
    }

    TF_PesquisaGlobal5Report dialog;
};

// One opening takes the two boxes through active only, neither, both and inactive only. Item 7 is
// the one inactive row with a name, so the last state leaves a single row and the dialog accepts
// by itself.
TEST_F(ReportLookup, ActiveFilterOfAStatementWithAnAtivoColumn) {
    dialog.parametrosPesquisa.Sql = kWithActive;
    const auto result = open([&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        QStringList listed;
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        EXPECT_EQ(listed, QStringList({"Código", "Descrição"}));
        // DefaultField is 2 unless set, and fields count from 1, so the second name is the one
        // chosen.
        EXPECT_EQ(dialog.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(dialog.DBGrid1->model()->columnCount(), 2);
        // Opened on the active rows: the empty search keeps the named ones.
        EXPECT_EQ(gridRows(dialog), 4);

        // Neither box: the message, and the list stays.
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
        EXPECT_EQ(messages->messages(), QStringList({"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"}));
        EXPECT_EQ(gridRows(dialog), 4);

        // Both: every named row, the inactive one in red.
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        // An assertion that stops the steps, because the next lines address row 2. The named codes
        // in order are 2, 5, 7, 10, 101, which puts item 7 on that row.
        ASSERT_EQ(gridRows(dialog), 5);
        ASSERT_EQ(cell(dialog, 2, "Código"), "7");
        // isInactiveRow tells what the dialog knows of the row and drawnRed what is painted. Row
        // 3, an active item, is the control that keeps a grid painted red throughout from passing.
        EXPECT_TRUE(dialog.isInactiveRow(2));
        EXPECT_TRUE(drawnRed(dialog, 2));
        EXPECT_FALSE(drawnRed(dialog, 3));

        // Inactive only: one row, accepted at once.
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
    });
    // No step presses B_OK, so a value here proves that the last click closed the dialog.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({"7"}));
    // The filter is the last entry of the statement's text and is still in Query after Open has
    // returned. The comparison is exact, spaces included.
    EXPECT_EQ(dialog.Query.sql().last(), " AND ATIVO = 0 ");
}

TEST_F(ReportLookup, OneRowOnShowReturnsWithoutWaiting) {
    dialog.parametrosPesquisa.Sql = kWithActive;
    dialog.Word_Search->setText("alcatra");  // left from an earlier lookup
    bool waited = false;
    // The steps must not run at all. If they do, reject ends the modal wait, so the test fails
    // instead of hanging.
    const auto result = open([&] {
        waited = true;
        dialog.reject();
    });
    EXPECT_FALSE(waited);
    ASSERT_TRUE(result.has_value());
    // The text is sought in the name, the default field, while ResultField 1 returns the code of
    // the row found.
    EXPECT_EQ(*result, QStringList({"101"}));
}

// Open is left in three ways, by cancel, by acceptance and by an exception, and the parameters
// must be back at their defaults after each.
TEST_F(ReportLookup, EveryCallStartsFromTheDefaults) {
    // Called before each opening, since the one before has wiped the values. nomeCampoAtivo and
    // Style are not changed here, so for them the check shows just that they stay at the default.
    auto setOthers = [&] {
        dialog.parametrosPesquisa.Sql = kMarkable;
        dialog.parametrosPesquisa.ResultField = 2;
        dialog.parametrosPesquisa.DefaultField = 1;
        dialog.parametrosPesquisa.DefaultOperator = 1;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    };
    auto expectDefaults = [&] {
        const TParametrosPesquisa &p = dialog.parametrosPesquisa;
        EXPECT_TRUE(p.Sql.isEmpty());
        EXPECT_EQ(p.ResultField, QVariant(1));
        EXPECT_EQ(p.DefaultField, QVariant(2));
        EXPECT_EQ(p.DefaultOperator, QVariant(3));
        EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    };
    setOthers();
    EXPECT_FALSE(open([&] { dialog.B_Cancela->click(); }).has_value());
    expectDefaults();
    setOthers();
    // Nothing is marked, yet accepting must still give a value, which tells it from the cancel
    // above.
    EXPECT_TRUE(open([&] { dialog.B_OK->click(); }).has_value());
    expectDefaults();
    // A failing statement resets them too, and the error goes on.
    setOthers();
    dialog.parametrosPesquisa.Sql = "select * from NO_SUCH_TABLE";
    // Open is called directly: there are no steps to play, and the exception itself is what is
    // looked for.
    EXPECT_ANY_THROW(dialog.Open());
    expectDefaults();
}

TEST_F(ReportLookup, MarkedRowsComeBackInRowOrder) {
    auto markable = [&] {
        dialog.parametrosPesquisa.Sql = kMarkable;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    };
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // view. Column 0 is where the mark is drawn.
    auto clickMark = [&](int row) {
        QTableView *view = dialog.DBGrid1->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    };
    // Rows named: 2, 5, 7, 10, 101.
    markable();
    auto result = open([&] {
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(dialog.pnlAtivo->isVisible());
        EXPECT_EQ(dialog.ComboBox1->findText("SEL"), -1);
        ASSERT_EQ(gridRows(dialog), 5);
        // The clicks mark 101, 2 and 7 in that order, and 10 is marked and cleared again. The
        // result must follow the rows, not the clicks.
        clickMark(4);
        clickMark(0);
        clickMark(2);
        clickMark(3);
        clickMark(3);  // a second click clears it
        dialog.B_OK->click();
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({"2", "7", "101"}));

    markable();
    // Marking all and then clearing all leaves nothing; row 1 marks item 5, and the inversion
    // turns that into the four others.
    result = open([&] {
        dialog.b_SelecionarTodos->click();
        dialog.b_DesmarcarTodos->click();
        clickMark(1);
        dialog.b_InverterSelecao->click();
        dialog.B_OK->click();
    });
    EXPECT_EQ(*result, QStringList({"2", "7", "10", "101"}));

    // A double click marks its row and accepts.
    markable();
    result = open([&] { doubleClickRow(dialog, 3); });
    EXPECT_EQ(*result, QStringList({"10"}));

    // A list of one row gives it, marked or not.
    markable();
    result = open([&] { search(dialog, "Código", "=", "5"); });
    EXPECT_EQ(*result, QStringList({"5"}));
}

// Item 30 has no name. It is looked for by code, and ResultField 2 asks for the missing name: the
// list then holds one empty text, which is different from an empty list and from a cancel.
TEST_F(ReportLookup, NullBecomesAnEmptyItem) {
    dialog.parametrosPesquisa.Sql = "select CODIGO \"Código\", NOME \"Nome\" from ITEM";
    dialog.parametrosPesquisa.ResultField = 2;
    dialog.parametrosPesquisa.DefaultField = 1;
    dialog.Word_Search->clear();
    const auto result = open([&] { search(dialog, "Código", "=", "30"); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList({""}));
}

// ---------------------------------------------------------------- TF_PesquisaMultiplaSelecao5

class MultipleSelection : public ItemFixture {
protected:
    // This dialog takes its settings as arguments of Open. The 1 makes the codes come back, and
    // the 2 is the default search field.
    std::optional<QStringList> open(const std::function<void()> &steps,
                                    const QString &sql = "select CODIGO, NOME from ITEM order by CODIGO") {
        return runModal(dialog, steps,
                        [&] { return dialog.Open(sql, 1, 2, 3, pgWordSearchMultiplaSelecao, {}); });
    }

    TF_PesquisaMultiplaSelecao5 dialog;
};

TEST_F(MultipleSelection, SelectedRowsInOrder) {
    // Codes in order: 2, 5, 7, 10, 30, 101.
    struct Row {
        const char *purpose;
        std::function<void()> steps;
        // No value stands for a cancel, an empty list for an acceptance with no row selected.
        std::optional<QStringList> expected;
    };
    const std::vector<Row> rows = {
        {"no row selected: an empty list", [&] { dialog.B_OK->click(); }, QStringList()},
        {"every row", [&] { dialog.B_SelecionarTudo->click(); EXPECT_EQ(dialog.DBGrid1->currentRow(), 5); dialog.B_OK->click(); },
         QStringList({"2", "5", "7", "10", "30", "101"})},
        {"Ctrl+click adds rows", [&] {
             // Rows 3 and 1 stay selected and row 4 is toggled twice, so codes 10 and 5 were
             // picked in that order and come back as 5, 10.
             clickRow(dialog, 3, Qt::ControlModifier);
             clickRow(dialog, 1, Qt::ControlModifier);
             clickRow(dialog, 4, Qt::ControlModifier);
             clickRow(dialog, 4, Qt::ControlModifier);  // and takes them away
             dialog.B_OK->click();
         }, QStringList({"5", "10"})},
        {"Shift extends", [&] {
             // The plain click sets the anchor, and Shift then takes rows 1 to 3, which are codes
             // 5, 7 and 10.
             clickRow(dialog, 1);
             clickRow(dialog, 3, Qt::ShiftModifier);
             dialog.B_OK->click();
         }, QStringList({"5", "7", "10"})},
        {"one row", [&] { clickRow(dialog, 2); dialog.B_OK->click(); }, QStringList({"7"})},
        {"a search that leaves one row", [&] { search(dialog, "NOME", "Contendo", "angus"); }, QStringList({"10"})},
        {"cancel", [&] { clickRow(dialog, 2); dialog.B_Cancela->click(); }, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.purpose);
        // The dialog is shared by the cases. Without this, "angus" from the search case would
        // still filter the cancel case, leaving one row that is accepted before the steps can
        // cancel.
        dialog.Word_Search->clear();
        EXPECT_EQ(open(row.steps), row.expected);
    }
}

// "Selecionar Tudo" reads every row, and the 300th fails: the 299 rows read are selected, the error
// is reported once, and accepting returns them.
TEST_F(MultipleSelection, SelectingAllStopsAtARowThatFails) {
    host.exec(kThousandItems);
    // Has to exist before the dialog opens, so that it collects what is reported while the steps
    // run.
    ReportedErrors reported;
    const auto result = open(
        [&] {
            dialog.B_SelecionarTudo->click();
            // Gives queued events their turn before the counts are read, so that a report arriving
            // late, or a second one, is seen.
            QCoreApplication::processEvents();
            EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 299);
            // Rows count from 0, so the last of the 299 rows read is row 298, and it holds code
            // 299.
            EXPECT_EQ(dialog.DBGrid1->currentRow(), 298);
            EXPECT_EQ(reported.texts.size(), 1);
            dialog.B_OK->click();
        },
        kThousandItemsSql);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->size(), 299);
    EXPECT_EQ(result->value(298), QString("299"));
}

// ROWID is field 1 and CODIGO field 2 of this statement, but the combo box leaves ROWID out. A
// field number is therefore not a position in the combo box.
TEST_F(MultipleSelection, RowIdStaysVisibleButIsNotOffered) {
    open([&] {
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden("ROWID"));
        EXPECT_EQ(dialog.ComboBox1->findText("ROWID"), -1);
        EXPECT_EQ(dialog.ComboBox1->currentText(), "CODIGO");  // DefaultField 2 counts ROWID
        dialog.reject();
    }, "select ROWID, CODIGO, NOME from ITEM");
}

}  // namespace
