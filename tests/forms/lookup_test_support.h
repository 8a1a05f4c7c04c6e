#pragma once
// Driving the modal lookups from a test: the steps run inside the dialog's own modal loop, after what
// its showing posted, and a dialog the steps leave open is cancelled and reported.

#include "forms/data_grid.h"
#include "forms/house_look.h"
#include "forms/lookup_dialog.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "tests/data/host_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace est03::test {

// A small table whose rows tell the search cases apart: codes that order differently as numbers and
// as text, names with a quote, a name that reads like SQL, a null, dates with and without a time of
// day, an inactive row.
//
// CODIGO | NOME                   | DATA              | ATIVO
//      2 | Picanha                | 15/03/2024 10:30  | 1
//     10 | Picanha D'Angus        | 15/03/2024        | 1
//    101 | Alcatra                | 02/04/2024        | 1
//      7 | fraldinha              | 20/03/2024        | 0
//     30 | (null)                 | (null)            | 1
//      5 | Cupim x' OR '1'='1     | 01/03/2024        | 1
inline const char *const kItems =
    "CREATE TABLE ITEM (CODIGO NUMBER, NOME VARCHAR2(40), DATA DATE, ATIVO NUMBER);"
    "INSERT INTO ITEM VALUES (2, 'Picanha', 45366 + 10.5/24, 1);"
    "INSERT INTO ITEM VALUES (10, 'Picanha D''Angus', 45366, 1);"
    "INSERT INTO ITEM VALUES (101, 'Alcatra', 45384, 1);"
    "INSERT INTO ITEM VALUES (7, 'fraldinha', 45371, 0);"
    "INSERT INTO ITEM VALUES (30, NULL, NULL, 1);"
    "INSERT INTO ITEM VALUES (5, 'Cupim x'' OR ''1''=''1', 45352, 1);";

// A thousand items whose weight is kept as text and read with TO_NUMBER; item 300's text is no
// number, so a statement that reads the weights fails on its 300th row (ORA-01722), long after it
// opened. Rows come in key order without a sort, so SQLite reads them one by one as they are asked for.
inline const char *const kThousandItems =
    "CREATE TABLE LOTE (N INTEGER PRIMARY KEY, NOME VARCHAR2(40), PESO_TEXTO VARCHAR2(10));"
    "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 1000) "
    "INSERT INTO LOTE SELECT n, 'item ' || n, CASE WHEN n = 300 THEN 'x' ELSE '7' END FROM s;";
inline const char *const kThousandItemsSql = "select N, NOME, TO_NUMBER(PESO_TEXTO) PESO from LOTE";

// Records what reaches the application's exception handler while it lives.
class ReportedErrors {
public:
    ReportedErrors()
        : previous_(est03::ui::setExceptionHandler(
              [this](std::exception_ptr error) { texts << est03::ui::exceptionText(error); }))
    {
    }
    ~ReportedErrors() { est03::ui::setExceptionHandler(previous_); }
    QStringList texts;

private:
    est03::ui::ExceptionHandler previous_;
};

// Scrolls the grid to its end until it reads no more rows.
inline void scrollToTheEnd(est03::forms::LookupDialog &dialog) {
    for (int i = 0; i < 20 && dialog.DBGrid1->model()->canFetchMore({}); ++i) {
        dialog.DBGrid1->view()->scrollToBottom();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();  // what the grid posted meanwhile
}

// The table on a connection "Data_Base", with the scripted message service.
class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.exec(kItems);
        database.attach(host.db);
    }

    // Before any window member of a derived fixture.
    struct Application {
        Application() { ensureApplication(); }
    } application;
    HostDb host;
    est03::db::Database database{QStringLiteral("Data_Base")};
    est03::ui::ScopedScriptedDialogs messages;
};

template <typename Open>
auto runModal(QDialog &dialog, const std::function<void()> &steps, Open open) {
    auto live = std::make_shared<bool>(true);
    QTimer::singleShot(0, &dialog, [live, steps, &dialog] {
        QTimer::singleShot(0, &dialog, [live, steps, &dialog] {
            if (!*live || !dialog.isVisible())
                return;
            steps();
            if (*live && dialog.isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                dialog.reject();
            }
        });
    });
    auto result = open();
    *live = false;
    return result;
}

enum class Letters { Upper, Lower, Exact };

// Fills the search panel; the operator by its Portuguese item.
inline void fillSearch(est03::forms::LookupDialog &dialog, const QString &column, const QString &operador,
                       const QString &text, Letters caseChoice = Letters::Upper) {
    dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText(column));
    EXPECT_EQ(dialog.ComboBox1->currentText(), column);
    dialog.ComboBox2->setCurrentIndex(dialog.ComboBox2->findData(operador));
    dialog.Word_Search->setText(text);
    (caseChoice == Letters::Upper   ? dialog.RadioMaiuscula
     : caseChoice == Letters::Lower ? dialog.RadioMinuscula
                                 : dialog.RadioIdentico)
        ->setChecked(true);
}

// Fills the panel and presses Enter in the search box, as the user does.
inline void search(est03::forms::LookupDialog &dialog, const QString &column, const QString &operador,
                   const QString &text, Letters caseChoice = Letters::Upper) {
    fillSearch(dialog, column, operador, text, caseChoice);
    QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
}

// The rows the grid can show (reading them all) and the text of one cell by field name.
inline int gridRows(est03::forms::LookupDialog &dialog) {
    est03::forms::QueryModel *model = dialog.DBGrid1->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    return model->rowCount();
}

inline QString cell(est03::forms::LookupDialog &dialog, int row, const QString &field) {
    est03::forms::QueryModel *model = dialog.DBGrid1->model();
    return model->displayText(row, model->columnOf(field));
}

inline QPoint rowPoint(est03::forms::LookupDialog &dialog, int row) {
    QTableView *view = dialog.DBGrid1->view();
    int column = 0;
    while (view->isColumnHidden(column))
        ++column;
    return view->visualRect(view->model()->index(row, column)).center();
}

inline void doubleClickRow(est03::forms::LookupDialog &dialog, int row) {
    QTest::mouseClick(dialog.DBGrid1->view()->viewport(), Qt::LeftButton, {}, rowPoint(dialog, row));
    QTest::mouseDClick(dialog.DBGrid1->view()->viewport(), Qt::LeftButton, {}, rowPoint(dialog, row));
}

inline void clickRow(est03::forms::LookupDialog &dialog, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(dialog.DBGrid1->view()->viewport(), Qt::LeftButton, modifiers, rowPoint(dialog, row));
}

}  // namespace est03::test
