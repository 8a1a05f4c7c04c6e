// The single-choice lookups on the small item table of lookup_test_support.h.

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "lookup_test_support.h"
#include "platform/ui/abort.h"

#include <QAction>
#include <QHeaderView>

using namespace est03::test;

namespace {

// In this order the codes begin 2, 5, 7, which the row numbers and expected results below rely on.
const QString kByCode = "select CODIGO, NOME, DATA from ITEM order by CODIGO";

// A test may open the same dialog object several times, so what one opening leaves in it is there
// for the next. The steps run while the window is up, and either a search closes it or they close
// it themselves.
class Lookups : public ItemFixture {
protected:
    // Returns what Open gave: the first column of the accepted row, or an invalid QVariant for
    // null. Positions count from 1, so field 2 is NOME in kByCode and operator 3 is "Contendo".
    QVariant open5(const std::function<void()> &steps, const QString &sql = kByCode, int defaultField = 2,
                   int defaultOperator = 3, const QString &order = {}) {
        return runModal(dialog, steps,
                        [&] { return dialog.Open(sql, 1, defaultField, defaultOperator, pgWordSearch, order); });
    }

    TF_PesquisaGlobal5 dialog;
};

TEST_F(Lookups, SearchLeavingOneRowAcceptsItTwoStayNoneReturnsNull) {
    struct Row {
        const char *purpose;
        const char *column;
        const char *operador;
        QString text;
        Letters caseChoice;
        bool closes;       // accepted by the search itself
        int rows;          // left on screen otherwise
        QVariant onOk;     // what OK returns then (or what the search returned)
    };
    // Codes are expected as qint64 because the result keeps the column's database type. Where the
    // search closes the window, the number of rows is not compared.
    const std::vector<Row> cases = {
        {"one row", "NOME", "Contendo", "angus", Letters::Upper, true, 1, qint64(10)},
        {"a quote in the text", "NOME", "Contendo", "d'angus", Letters::Upper, true, 1, qint64(10)},
        {"text that reads like SQL", "NOME", "Contendo", "x' OR '1'='1", Letters::Upper, true, 1, qint64(5)},
        {"two rows keep the first current", "NOME", "Iniciado", "PICANHA", Letters::Upper, false, 2, qint64(2)},
        {"no row: OK returns null", "NOME", "Contendo", "zebu", Letters::Upper, false, 0, QVariant()},
        // An empty text under "Contendo" keeps every row whose column is not null.
        {"empty text", "NOME", "Contendo", "", Letters::Upper, false, 5, qint64(2)},
        // Numbers compare as numbers: as text, none of the codes is below '10'.
        {"numbers below 10", "CODIGO", "<", "10", Letters::Upper, false, 3, qint64(2)},
        {"a number compared exactly", "CODIGO", "=", "101", Letters::Upper, true, 1, qint64(101)},
        // A date compares whole days, the time of day not counted; the LIKE operators read dd/mm/yyyy.
        {"a day", "DATA", "=", "15/03/2024", Letters::Upper, false, 2, qint64(2)},
        {"before a day", "DATA", "<", "15/03/2024", Letters::Upper, true, 1, qint64(5)},
        {"before an instant", "DATA", "<", "15/03/2024 10:00", Letters::Upper, false, 2, qint64(5)},
        {"a month in the date's text", "DATA", "Contendo", "/03/2024", Letters::Upper, false, 4, qint64(2)},
        {"the end of the date's text", "DATA", "Finalizado", "04/2024", Letters::Upper, true, 1, qint64(101)},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(c.purpose);
        int rowsLeft = -1;
        bool closedBySearch = false;
        const QVariant result = open5([&] {
            search(dialog, c.column, c.operador, c.text, c.caseChoice);
            // A search that leaves a single row has already accepted it and closed the window, so
            // there is no grid left to read or to send a key to.
            closedBySearch = !dialog.isVisible();
            if (closedBySearch)
                return;
            rowsLeft = gridRows(dialog);
            // A search makes the first row current; with no rows there is none, given as -1, and
            // the Return below then yields null.
            EXPECT_EQ(dialog.DBGrid1->currentRow(), rowsLeft > 0 ? 0 : -1);
            // Focus can be tested only in an active window, which some displays do not grant.
            EXPECT_TRUE(dialog.DBGrid1->view()->hasFocus() || !dialog.isActiveWindow());
            QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
        });
        EXPECT_EQ(closedBySearch, c.closes);
        if (!c.closes) {
            EXPECT_EQ(rowsLeft, c.rows);
        }
        EXPECT_EQ(result, c.onOk);
        // The query is closed once Open returns, whether the search or the Return key ended it.
        EXPECT_FALSE(dialog.Query.active());
    }
    EXPECT_TRUE(messages->messages().isEmpty()) << messages->messages().join("\n").toStdString();
}

// An SQL error on the 300th row, raised while the user scrolls down: the 299 rows read stay, no more
// are read, the error reaches the error dialog once, and the window goes on working.
TEST_F(Lookups, AnErrorWhileScrollingKeepsTheRowsReadAndTheWindowWorking) {
    host.exec(kThousandItems);
    ReportedErrors reported;
    const QVariant result = open5(
        [&] {
            est03::forms::QueryModel *model = dialog.DBGrid1->model();
            // Makes sure that the bad row is still ahead. A failed ASSERT leaves just this lambda,
            // not the test.
            ASSERT_LT(model->rowCount(), 299);  // the first block only
            scrollToTheEnd(dialog);
            EXPECT_EQ(model->rowCount(), 299);
            EXPECT_TRUE(model->fetchFailed());
            // After the failure the model offers no more rows, so the view does not run into the
            // same error at each scroll.
            EXPECT_FALSE(model->canFetchMore({}));
            ASSERT_EQ(reported.texts.size(), 1) << reported.texts.join('\n').toStdString();
            EXPECT_TRUE(reported.texts[0].contains("ORA-01722")) << reported.texts[0].toStdString();
            // Row 298 counts from 0, so it is the 299th and last good row.
            EXPECT_EQ(cell(dialog, 298, "NOME"), QString("item 299"));
            EXPECT_TRUE(dialog.isVisible());
            // A search away from the bad row still runs and accepts its one row.
            search(dialog, "N", "=", "299");
        },
        kThousandItemsSql, 1);
    EXPECT_EQ(result, QVariant(qint64(299)));
    EXPECT_EQ(reported.texts.size(), 1);
}

TEST_F(Lookups, CaseChoices) {
    struct Row {
        const char *operador;
        const char *text;
        Letters caseChoice;
        int rows;
    };
    // Upper and Lower fold both the column and the typed text, so "picanha" finds the two names
    // stored as "Picanha"; Exact compares as typed and finds them only in that spelling.
    const Row cases[] = {
        {"Iniciado", "picanha", Letters::Upper, 2},   {"Iniciado", "PICANHA", Letters::Lower, 2},
        {"Iniciado", "picanha", Letters::Exact, 0},   {"Iniciado", "Picanha", Letters::Exact, 2},
        {"=", "FRALDINHA", Letters::Upper, 1},        {"=", "FRALDINHA", Letters::Exact, 0},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(c.text);
        int rows = -1;
        open5([&] {
            fillSearch(dialog, "NOME", c.operador, c.text, c.caseChoice);
            dialog.B_LocalizaClick();
            // A closed window means that the search accepted its one row, as "FRALDINHA" does
            // under Upper; otherwise the grid is counted and the window closed by hand.
            rows = dialog.isVisible() ? gridRows(dialog) : 1;
            if (dialog.isVisible())
                dialog.reject();
        });
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(Lookups, CancelPathsReturnNull) {
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"Cancela button", [&] { dialog.B_Cancela->click(); }},
        {"Esc in the grid", [&] { QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Escape); }},
        {"Esc in the search box", [&] { QTest::keyClick(dialog.Word_Search, Qt::Key_Escape); }},
        {"window closed", [&] { dialog.close(); }},
    };
    for (const auto &[way, steps] : ways) {
        SCOPED_TRACE(way);
        EXPECT_FALSE(open5(steps).isValid());
    }
    // OK with the first row current returns its first column, with its database type.
    EXPECT_EQ(open5([&] { dialog.B_OK->click(); }), QVariant(qint64(2)));
    // Row 2 counts from 0: the codes run 2, 5, 7, so the double click gives 7.
    EXPECT_EQ(open5([&] { doubleClickRow(dialog, 2); }), QVariant(qint64(7)));
}

TEST_F(Lookups, KeysAndSearchButton) {
    open5([&] {
        // The tag is 1 with the search panel and 0 without it, as the second half checks.
        EXPECT_EQ(dialog.tag(), 1);
        EXPECT_EQ(dialog.ComboBox1->currentText(), "NOME");
        EXPECT_EQ(dialog.ComboBox2->currentData().toString(), "Contendo");
        EXPECT_EQ(dialog.ComboBox2->count(), 9);
        dialog.Word_Search->clear();
        // An empty text disables the button only; Return in the box still searches, as tested
        // below.
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        dialog.Word_Search->setText("PIC");
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        // F3 anywhere searches; two rows stay.
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_F3);
        EXPECT_EQ(gridRows(dialog), 2);
        dialog.Word_Search->clear();
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);  // an empty text still searches
        EXPECT_EQ(gridRows(dialog), 5);
        dialog.reject();
    });
    // Without the search panel F3 does nothing and the grid has the focus.
    const QVariant single = runModal(dialog, [&] {
        EXPECT_EQ(dialog.tag(), 0);
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_F3);
        // All six rows: a search with the emptied text would have left five, so F3 did not search.
        EXPECT_EQ(gridRows(dialog), 6);
        // Down goes from code 2 to code 5, and result column 2 gives that row's name.
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    }, [&] { return dialog.Open(kByCode, 2, 2, 3, pgSingle, {}); });
    EXPECT_EQ(single, QVariant("Cupim x' OR '1'='1"));
}

TEST_F(Lookups, RowIdReturnedButNeitherShownNorListed) {
    // ROWID stands first, so it is result column 1 although the grid hides it.
    const QString sql = "select ROWID, CODIGO, NOME from ITEM order by CODIGO";
    const QVariant result = runModal(dialog, [&] {
        QStringList listed;
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        EXPECT_EQ(listed, QStringList({"CODIGO", "NOME"}));
        // DefaultField counts ROWID: 3 is NOME.
        EXPECT_EQ(dialog.ComboBox1->currentText(), "NOME");
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden("ROWID"));
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden("CODIGO"));
        search(dialog, "NOME", "Iniciado", "alc");
    }, [&] { return dialog.Open(sql, 1, 3, 3, pgWordSearch, {}); });
    EXPECT_EQ(result, QVariant(qint64(3)));  // Alcatra is the third row inserted
}

TEST_F(Lookups, TitleClickKeepsTheConditionAndALaterSearchKeepsTheOrder) {
    // Code 10 comes before 2 here, so the title click, which puts 2 first, visibly replaces this
    // order.
    const QString byCodeDown = "select CODIGO, NOME from ITEM order by CODIGO desc";
    open5([&] {
        search(dialog, "NOME", "Iniciado", "picanha");
        ASSERT_EQ(gridRows(dialog), 2);
        EXPECT_EQ(cell(dialog, 0, "CODIGO"), "10");
        dialog.DBGrid1->view()->horizontalHeader()->sectionClicked(1);  // NOME
        ASSERT_EQ(gridRows(dialog), 2);
        EXPECT_EQ(cell(dialog, 0, "CODIGO"), "2");
        // mid(3) skips the lines ahead of the WHERE marker. The title click has to keep the
        // condition between the markers and leave a single ordering line after the second.
        EXPECT_EQ(dialog.Query.sql().mid(3),
                  QStringList({"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE 'PICANHA%' ",
                               "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
        // The new search replaces the condition, while the ordering made by the title click stays
        // the last line.
        search(dialog, "NOME", "Contendo", "a");
        ASSERT_EQ(gridRows(dialog), 4);
        EXPECT_EQ(cell(dialog, 0, "NOME"), "Alcatra");
        EXPECT_EQ(dialog.Query.sql().last(), "ORDER BY \"NOME\"");
        dialog.reject();
    }, byCodeDown);
    // The order field orders from the start.
    open5([&] {
        // By code the first row would be 2; the order field " NOME ", passed with spaces around
        // it, puts 101 first.
        EXPECT_EQ(cell(dialog, 0, "CODIGO"), "101");
        dialog.reject();
    }, kByCode, 2, 3, " NOME ");
}

TEST_F(Lookups, SecondOpeningShowsThePreviousTextSelectedOverTheWholeList) {
    open5([&] {
        search(dialog, "NOME", "Iniciado", "pic", Letters::Lower);
        EXPECT_EQ(gridRows(dialog), 2);
        dialog.reject();
    });
    open5([&] {
        EXPECT_EQ(dialog.Word_Search->text(), "pic");
        EXPECT_EQ(dialog.Word_Search->selectedText(), "pic");
        EXPECT_TRUE(dialog.RadioMinuscula->isChecked());
        // All six rows: the text comes back but its condition does not.
        EXPECT_EQ(gridRows(dialog), 6);
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        dialog.reject();
    });
}

TEST_F(Lookups, TextThatIsNoDateOrNumberGetsAMessageAndKeepsTheList) {
    open5([&] {
        // Leaves two rows, which must survive the two refused searches that follow: February has
        // no 31st, and "dez" is not written in digits.
        search(dialog, "NOME", "Iniciado", "pic");
        search(dialog, "DATA", "=", "31/02/2024");
        search(dialog, "CODIGO", ">", "dez");
        EXPECT_EQ(gridRows(dialog), 2);
        dialog.reject();
    });
    EXPECT_EQ(messages->messages(),
              QStringList({"Informe uma data válida (dd/mm/aaaa) para pesquisar a coluna \"DATA\".",
                           "Informe um número válido para pesquisar a coluna \"CODIGO\"."}));
}

TEST_F(Lookups, ADateColumnStaysADateAfterASearchThatLeftNoRow) {
    const QVariant result = open5([&] {
        // No row has this day, so the next search cannot learn the column's type from values on
        // screen.
        search(dialog, "DATA", "=", "01/01/2000");
        EXPECT_EQ(gridRows(dialog), 0);
        search(dialog, "DATA", "=", "20/03/2024");
    });
    EXPECT_EQ(result, QVariant(qint64(7)));
    EXPECT_TRUE(messages->messages().isEmpty());
}

// ---------------------------------------------------------------- TF_PesquisaGlobal2

TEST_F(Lookups, Global2KeepsOneRowOnScreenAndListsRowId) {
    // Unlike the dialog above, this one leaves a single found row on screen until OK. With ROWID
    // as column 1, result field 2 is CODIGO and default field 3 is NOME.
    TF_PesquisaGlobal2 second;
    const QVariant result = runModal(second, [&] {
        // "Contendo" comes first here, so default operator 1 selects it where the other dialog
        // needs 3.
        EXPECT_EQ(second.ComboBox2->itemData(0).toString(), "Contendo");
        EXPECT_EQ(second.ComboBox1->findText("ROWID"), 0);
        EXPECT_FALSE(second.DBGrid1->isColumnHidden("ROWID"));
        EXPECT_EQ(second.B_Localiza, nullptr);
        EXPECT_TRUE(second.B_Pesquisa->isEnabled());
        search(second, "NOME", "Contendo", "angus");
        EXPECT_TRUE(second.isVisible());
        EXPECT_EQ(gridRows(second), 1);
        second.B_OK->click();
    }, [&] { return second.Open("select ROWID, CODIGO, NOME from ITEM", 2, 3, 1, pgWordSearch); });
    EXPECT_EQ(result, QVariant(qint64(10)));
}

// ---------------------------------------------------------------- TF_PesquisaGlobal and OrdenaPorTitulo

TEST_F(Lookups, OlderLookupSearchesThroughItsParameterAndKeepsTheAcceptedRow) {
    TF_PesquisaGlobal older;
    older.Query.setSqlText("select CODIGO, NOME from ITEM\nwhere upper(NOME) like :WordSearch\norder by CODIGO");
    // Set on the object before Open, which takes no arguments in this dialog.
    older.ResultField = 1;
    older.WordSearch = true;
    const QVariant accepted = runModal(older, [&] {
        EXPECT_EQ(gridRows(older), 5);  // '%%': every named row
        older.Word_Search->setText("pica");
        older.RadioIniciado->setChecked(true);
        older.B_Pesquisa->click();
        ASSERT_EQ(gridRows(older), 2);
        // Row 1 is the second match, code 10, so the result cannot come from a first row that was
        // current by default.
        clickRow(older, 1);
        older.B_OK->click();
    }, [&] { return older.Open(); });
    EXPECT_EQ(accepted, QVariant(qint64(10)));
    // Read after the query is closed, so the dialog has to keep the accepted row itself.
    EXPECT_EQ(older.GetResults(2), QVariant("Picanha D'Angus"));
    EXPECT_FALSE(older.Query.active());

    // Cancel returns null and keeps the accepted row.
    EXPECT_FALSE(runModal(older, [&] { older.reject(); }, [&] { return older.Open(); }).isValid());
    EXPECT_EQ(older.GetResults(1), QVariant(qint64(10)));
    // The statement has two columns; asking for a third gives null.
    EXPECT_FALSE(older.GetResults(3).isValid());
}

TEST_F(Lookups, OrdenaPorTituloTogglesAndRecoversFromABadStatement) {
    TF_PesquisaGlobal older;
    older.Query.setSqlText("select CODIGO, NOME from ITEM\nwhere ATIVO = :ATIVO");
    older.Query.paramByName("ATIVO").setInteger(1);
    older.WordSearch = false;
    runModal(older, [&] {
        ASSERT_EQ(gridRows(older), 5);
        OrdenaPorTitulo(older.DBGrid1, "CODIGO");
        EXPECT_EQ(cell(older, 0, "CODIGO"), "2");
        EXPECT_EQ(gridRows(older), 5);  // the condition and its parameter stay
        // A second call on the same column turns the order round and a third turns it back, so the
        // first code goes 2, 101, 2.
        OrdenaPorTitulo(older.DBGrid1, "CODIGO");
        EXPECT_EQ(cell(older, 0, "CODIGO"), "101");
        OrdenaPorTitulo(older.DBGrid1, "CODIGO");
        EXPECT_EQ(cell(older, 0, "CODIGO"), "2");
        older.reject();
    }, [&] { return older.Open(); });

    // "where" inside a column alias cuts the statement in the wrong place: the new text fails, the
    // message is shown and the old statement comes back with its rows.
    older.Query.setSqlText("select CODIGO \"somewhere\", NOME from ITEM");
    runModal(older, [&] {
        // A copy to compare with, as the failing call changes the statement before putting it
        // back.
        const QStringList before = older.Query.sql();
        // By the time Abort reaches the caller, the old statement is back and open, so the window
        // can go on with it.
        EXPECT_THROW(OrdenaPorTitulo(older.DBGrid1, "NOME"), est03::ui::Abort);
        EXPECT_EQ(older.Query.sql(), before);
        EXPECT_TRUE(older.Query.active());
        EXPECT_EQ(gridRows(older), 6);
        older.reject();
    }, [&] { return older.Open(); });
    EXPECT_EQ(messages->messages(), QStringList({"Erro no filtro!"}));
}

}  // namespace
