/*
 * Drives the two base forms with simulated keys, title clicks and language switches, and checks
 * focus, row order and captions. A fixture puts three fruit rows in a temporary table, and tests
 * that need data open a query on them before handing it to a grid. A title click travels from the
 * grid's signal to the form, which reorders the query, and the grid then shows the new order.
 * Language changes go through the data module's dispatcher and reach forms that are already built
 * as well as later ones.
 */
#include "forms/C_Consult_Form5.h"
#include "forms/C_Form5.h"
#include "forms/data_grid.h"
#include "forms_fixture.h"
#include "platform/db/query.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using est03::forms::DataGrid;

class BaseForms : public est03::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host.exec("CREATE TEMP TABLE FRUTA (CODIGO INTEGER, NOME TEXT, PESO REAL)");
        // The three rows sort differently by code (uva, caqui, banana), by name (banana, caqui,
        // uva) and by weight (caqui, banana, uva), so a shown order tells which column made it.
        host.exec("INSERT INTO FRUTA VALUES (1, 'uva', 3.5), (2, 'caqui', 1.25), (3, 'banana', 2)");
    }
};

// A single form with two edits, a memo and a grid, in that tab order.
struct FilledForm {
    explicit FilledForm(bool withGrid = true) {
        auto *column = new QVBoxLayout(form.clientArea());
        // Qt's default tab order follows the order in which widgets are created, so these must
        // stay as first, memo, last and then the grid.
        first = new QLineEdit(form.clientArea());
        memo = new QPlainTextEdit(form.clientArea());
        last = new QLineEdit(form.clientArea());
        column->addWidget(first);
        column->addWidget(memo);
        column->addWidget(last);
        if (withGrid) {
            query.addLine("select codigo, nome, peso from fruta order by codigo");
            query.open();
            grid = new DataGrid(form.clientArea());
            grid->setQuery(&query);
            column->addWidget(grid);
        }
    }
    // Declared before the form so that it is destroyed after it: the grid, a child of the form,
    // was given the address of this query.
    est03::db::Query query;
    TF_Single_Form5 form;
    QLineEdit *first;
    QPlainTextEdit *memo;
    QLineEdit *last;
    DataGrid *grid = nullptr;
};

TEST_F(BaseForms, EnterMovesAsTabExceptInGridsAndMemos) {
    FilledForm f;
    showActive(f.form);
    QTableView *table = f.grid->view();

    struct Case {
        const char *name;
        QWidget *start;
        int startColumn;  // in the grid
        QWidget *expectedFocus;
        int expectedColumn;
    } cases[] = {
        {"single-line edit moves on", f.first, -1, f.memo, -1},
        {"memo keeps the key", f.memo, -1, f.memo, -1},
        {"last edit goes on to the grid", f.last, -1, table, -1},
        {"grid moves one column", table, 0, table, 1},
        {"grid wraps from the last column to the first", table, 2, table, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.first->setText("12");
        f.memo->setPlainText("a");
        // With the cursor after the "a", a Return that the memo keeps gives "a\n"; at the start it
        // would give "\na".
        f.memo->moveCursor(QTextCursor::End);
        if (c.startColumn >= 0)
            table->setCurrentIndex(table->model()->index(1, c.startColumn));
        c.start->setFocus();
        QTest::keyClick(c.start, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.expectedFocus);
        EXPECT_EQ(f.first->text(), QString("12"));  // no character typed
        EXPECT_EQ(f.memo->toPlainText(), c.start == f.memo ? QString("a\n") : QString("a"));
        if (c.expectedColumn >= 0) {
            EXPECT_EQ(table->currentIndex().column(), c.expectedColumn);
            // Row 1 is the middle of three, so a move up or down would show here.
            EXPECT_EQ(table->currentIndex().row(), 1);  // the row stays
        }
    }

    // A hidden column is passed over.
    f.grid->setColumnHidden("NOME", true);
    table->setCurrentIndex(table->model()->index(0, 0));
    table->setFocus();
    // Column 0 is current and column 1 hidden, so one press must land on column 2. Key_Enter is
    // the keypad's key, unlike the Key_Return used above.
    QTest::keyClick(table, Qt::Key_Enter);
    EXPECT_EQ(f.grid->currentField(), QString("PESO"));
}

TEST_F(BaseForms, EnterOnTheLastControlGoesBackToTheFirstAndEscCloses) {
    // Without the grid the last edit ends the tab order, so Enter has to wrap.
    FilledForm f(false);
    showActive(f.form);
    f.last->setFocus();
    QTest::keyClick(f.last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.first);

    QTest::keyClick(f.first, Qt::Key_Escape);
    EXPECT_FALSE(f.form.isVisible());
}

TEST_F(BaseForms, OrderingByATitleKeepsOneOrderingLine) {
    using est03::forms::orderedByColumn;
    const QStringList statement{"select * from (", "select codigo, nome from fruta", ") x"};
    const QStringList once = orderedByColumn(statement, "NOME");
    EXPECT_EQ(once, statement + QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // Ordering a statement that already carries the markers replaces its last line instead of
    // adding a second ordering.
    EXPECT_EQ(orderedByColumn(once, "PESO"),
              statement + QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"PESO\""}));
    // A marker on the first line does not count; quotes in a name are doubled.
    EXPECT_EQ(orderedByColumn({"/* Clausula ORDER BY */"}, "a\"b"),
              (QStringList{"/* Clausula ORDER BY */", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"a\"\"b\""}));

    // On a consultation form: a click on a title orders the grid's rows by that column.
    TF_Consult_Form5 form;
    est03::db::Query query;
    query.setSql({"select * from (", "select codigo, nome, peso from fruta", ") x", "/* Clausula WHERE */"});
    query.open();
    DataGrid grid(form.clientArea());
    grid.setQuery(&query);
    QObject::connect(&grid, &DataGrid::titleClicked, &form,
                     [&](const QString &field) { form.CliqueTitulo(&grid, field); });
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            shown << grid.model()->displayText(row, 1);
        return shown;
    };
    // Emitting the header's signal directly stands for a mouse click and needs no visible window.
    grid.view()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(names(), (QStringList{"banana", "caqui", "uva"}));
    grid.view()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(names(), (QStringList{"caqui", "banana", "uva"}));
    // Two titles have been clicked, yet just the ordering by PESO may remain.
    EXPECT_EQ(query.sql().filter("ORDER BY \"").size(), 1);
}

TEST_F(BaseForms, TextsFollowTheLanguageAtOnceAndNewWindowsStartInIt) {
    // Built while language 1 is active, so it shows whether an open form follows later switches.
    TF_Consult_Form5 open;
    EXPECT_EQ(open.B_Sair->text(), QString("&Sair"));
    EXPECT_EQ(open.B_Localiza->toolTip(), QString("Localiza um registro"));

    setLanguage(2);
    EXPECT_EQ(open.B_Sair->text(), QString("&Salir"));
    EXPECT_EQ(open.B_Sair->toolTip(), QString("Cerrar la ventana"));
    EXPECT_EQ(open.B_Localiza->text(), QString("&Buscar"));

    setLanguage(3);
    // Built after the switch, so its texts must come out in language 3 without a further one.
    TF_Single_Form5 created;
    EXPECT_EQ(created.B_Sair->text(), QString("E&xit"));
    EXPECT_EQ(created.B_Sair->toolTip(), QString("Close the window"));
    EXPECT_EQ(open.b_imprime->text(), QString("&Print"));

    setLanguage(1);
    EXPECT_EQ(created.B_Sair->text(), QString("&Sair"));
    EXPECT_EQ(open.windowTitle(), QString("F_Consult_Form5"));
}

TEST_F(BaseForms, EveryToolBarButtonCarriesAPicture) {
    TF_Consult_Form5 form;
    for (auto *button : form.findChildren<est03::forms::SpeedButton *>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->height(), 26);
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(form.Panel_ToolBar->height(), 37);
}

}  // namespace
