#pragma once

#include "forms/lookup_sql.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;
class QHBoxLayout;

namespace est03::forms {

class DataGrid;
class SpeedButton;
class ToolBarStrip;

// What the search-panel lookups share: a query on "Data_Base" whose statement is the caller's, wrapped
// between the WHERE and ORDER BY markers; a read-only grid over it; the search panel (column, operator,
// text, case choice); the keys (F3 searches, Enter accepts or, in the search box, searches and moves to
// the grid, Esc cancels) and the popup menus that carry them. Each member of the family says how it
// differs through its Traits. GUI thread only.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    struct Traits {
        QStringList operators;           // items of ComboBox2, in order
        bool searchButtonOnToolBar;      // B_Localiza on the tool bar, enabled only with text; else
                                         // B_Pesquisa "&Pesquisar" in the search panel, always enabled
        bool acceptSingleRow;            // a search that leaves one row accepts it
        bool hideRowId;                  // ROWID columns hidden in the grid
        bool listRowId;                  // ROWID columns offered for the search
        bool boldOperators = false;
    };

    LookupDialog(const Traits &traits, QWidget *parent = nullptr);
    ~LookupDialog() override;

    // The form's tag: 1 while the search panel is offered, 0 otherwise.
    int tag() const { return tag_; }

    // Runs the search of the panel (B_Localiza / B_Pesquisa / F3).
    virtual void B_LocalizaClick();
    // Orders by a column title.
    virtual void DBGrid1TitleClick(const QString &field);
    // A double click on a row accepts it.
    virtual void DBGrid1DblClick();

    est03::db::Query Query{QStringLiteral("Data_Base")};

    ToolBarStrip *Panel_ToolBar;
    SpeedButton *B_OK;
    SpeedButton *B_Cancela;
    SpeedButton *B_Localiza = nullptr;  // the tool-bar search button, or
    SpeedButton *B_Pesquisa = nullptr;  // the search panel's one
    SpeedButton *B_Tabela;
    QWidget *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    DataGrid *DBGrid1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar1;

protected:
    // Closes the dialog's query however the call that holds it is left.
    class QueryCloser {
    public:
        explicit QueryCloser(est03::db::Query &query) : query_(query) {}
        ~QueryCloser() { query_.close(); }
        QueryCloser(const QueryCloser &) = delete;
        QueryCloser &operator=(const QueryCloser &) = delete;

    private:
        est03::db::Query &query_;
    };

    // Open's steps up to the modal display: the statement wrapped and opened, the search panel set up
    // by the style. Returns whatever exec() returns.
    int runLookup(const QString &sql, int defaultField, int defaultOperator, bool wordSearch, const QString &orderField);
    // Opens the query on `lines` (replacing its text).
    void reopen(const QStringList &lines);
    // After every opening: the grid shows the new rows (first row current), ROWID columns hidden when
    // the traits say so, and the column kinds learnt from the rows read.
    virtual void QueryAfterOpen();
    // The condition line of a search by the panel's current choices; a warning and Abort when the
    // text cannot be read as the column needs.
    QString panelCondition();
    // After a search opened: one row accepts it (when the traits say so), two or more keep the first
    // row current, none leaves the empty list.
    void afterSearch();
    // Fills the column list with the query's fields, selects `defaultField` - 1 and removes the ROWID
    // item (the selection made first) when the traits say so.
    void fillColumnList(const QStringList &names, int defaultField);

    // The kind of a column: learnt from the values of the rows read, remembered for the statement.
    ColumnKind columnKind(const QString &field) const;
    void resetColumnKinds() { kinds_.clear(); }

    // Makes a row current (reading rows up to it), selecting it unless the grid selects rows itself.
    void makeCurrent(int row);
    // Reads every row of the query into the grid.
    void fetchAllRows();
    // The value of field `column` (0-based) of the grid's current row; null when none is current.
    QVariant currentValue(int column) const;
    // A value as a list item: dates as dd/mm/yyyy (with the time when there is one), null as empty.
    static QString valueText(const QVariant &value);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The texts of the controls in the active language.
    virtual void retranslate();

    // The last acceptance came from a search that left one row.
    bool acceptedBySearch() const { return acceptedBySearch_; }
    void setTag(int tag) { tag_ = tag; }
    // Multi-row grids leave the selection to the user: making a row current does not select it.
    bool currentRowSelected_ = true;

    QVBoxLayout *body_;         // tool bar, search panel, grid
    QHBoxLayout *panelLayout_;    // the search panel's first row: column, operator, text
    QHBoxLayout *optionsLayout_;  // its second row: the case choice, and what members add
    bool acceptedBySearch_ = false;
    QWidget *caseBox_;

private:
    void searchAndFocusGrid();
    void Word_SearchChange(const QString &text);

    Traits traits_;
    int tag_ = 0;
    std::map<QString, ColumnKind> kinds_;
    QLabel *operatorCaption_ = nullptr;
};

}  // namespace est03::forms
