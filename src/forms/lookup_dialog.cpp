/*
 * Runs a modal lookup: a caller's SELECT is wrapped, opened and shown in a grid, where the user
 * narrows it, reorders it and accepts a row. The query's own text carries the state between steps:
 * a search rewrites its WHERE part, a title click its ordering part, and both reopen it. An
 * opening fires the afterOpen hook, which refreshes the grid, makes the first row current and
 * learns the column kinds that the next search condition relies on. Accepting and cancelling by
 * button, key or menu meet in two shared actions, OK1 and Cancela1.
 */
#include "forms/lookup_dialog.h"

#include "forms/data_grid.h"
#include "forms/house_look.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace est03::forms {

namespace {

// How many rows of an opening are looked at to learn what each column holds.
constexpr int kindSampleRows = 256;

// Goes by the stored type of the value, not by its content: the string "12" is Text, while Int,
// LongLong and Double all count as Number, so a column that mixes them is still numeric.
ColumnKind kindOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ColumnKind::Date;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return ColumnKind::Number;
    default:
        return ColumnKind::Text;
    }
}

// Compares the whole name without regard to case, so "RowId" matches and "ROWID_1" does not.
bool isRowId(const QString &name) { return name.toUpper() == QLatin1String("ROWID"); }

}  // namespace

// Builds the controls first, then the menus, then the connections, and sets the texts last. The
// traits decide whether B_Localiza or B_Pesquisa is created; the other pointer stays null, so code
// that uses either one has to test it first.
LookupDialog::LookupDialog(const Traits &traits, QWidget *parent) : QDialog(parent), traits_(traits)
{
    setFont(houseFont());
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);

    Panel_ToolBar = new ToolBarStrip(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("ok"));
    B_Cancela = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("cancela"));
    if (traits_.searchButtonOnToolBar) {
        B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("localiza"));
        // The search box starts empty, so the button starts disabled; Word_SearchChange() enables
        // it once there is text.
        B_Localiza->setEnabled(false);
    }
    B_Tabela = Panel_ToolBar->addButton(QStringLiteral("B_Tabela"), QStringLiteral("tabela"));
    B_Tabela->hide();
    body_->addWidget(Panel_ToolBar);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelRows = new QVBoxLayout(Panel1);
    panelRows->setContentsMargins(6, 4, 6, 4);
    panelRows->setSpacing(4);
    panelLayout_ = new QHBoxLayout;
    panelLayout_->setSpacing(4);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(130);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Text and item data start out equal. retranslate() later changes the text of the three word
    // operators, while symbols such as "<=" stay as they are.
    for (const QString &item : traits_.operators)
        ComboBox2->addItem(item, item);
    if (traits_.boldOperators) {
        QFont bold = ComboBox2->font();
        bold.setBold(true);
        ComboBox2->setFont(bold);
    }
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    panelLayout_->addWidget(ComboBox1);
    panelLayout_->addWidget(ComboBox2);
    panelLayout_->addWidget(Word_Search, 1);
    if (!traits_.searchButtonOnToolBar) {
        B_Pesquisa = new SpeedButton(Panel1);
        B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
        B_Pesquisa->setPicture(QStringLiteral("localiza"));
        B_Pesquisa->setFixedSize(80, 26);
        panelLayout_->addWidget(B_Pesquisa);
    }
    panelRows->addLayout(panelLayout_);

    // The three radio buttons are exclusive among themselves because they share caseBox_ as
    // parent. Radio buttons added to optionsLayout_ under another parent form a separate group.
    caseBox_ = new QWidget(Panel1);
    caseBox_->setObjectName(QStringLiteral("caseBox"));
    auto *caseRow = new QHBoxLayout(caseBox_);
    caseRow->setContentsMargins(0, 0, 0, 0);
    RadioMaiuscula = new QRadioButton(caseBox_);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(caseBox_);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(caseBox_);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    optionsLayout_ = new QHBoxLayout;
    optionsLayout_->addWidget(caseBox_);
    optionsLayout_->addStretch(1);
    panelRows->addLayout(optionsLayout_);
    body_->addWidget(Panel1);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is given the address of a member of this dialog, which is why the destructor has to
    // detach it.
    DBGrid1->setQuery(&Query);
    body_->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(QString());
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    // keyPressEvent() and eventFilter() map the same keys to these actions. Return stands on both
    // OK1 and Localizar1: it accepts in the dialog and searches in Word_Search.
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QString());
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));

    // The menus are the form's and the grid's, and the search box's.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates. Mapping it from the view
    // itself would shift the popup by the size of the headers.
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(at)); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

        // A search can throw Abort, and Qt does not support exceptions passing through its signal
        // delivery, so the handlers that search or reopen the query are wrapped in guarded(). The
        // lambdas call virtual methods, so an override in a derived class is reached from the
        // button, the menu and the key alike.
        connect(Pesquisar1, &QAction::triggered, this, est03::ui::guarded([this](bool) { B_LocalizaClick(); }));
    connect(OK1, &QAction::triggered, this, [this] { accept(); });
    connect(Cancela1, &QAction::triggered, this, [this] { reject(); });
    connect(Localizar1, &QAction::triggered, this, est03::ui::guarded([this](bool) { searchAndFocusGrid(); }));
    // The button triggers the action instead of calling accept() itself, as Enter and the double
    // click do. Disabling OK1 therefore blocks these ways of accepting together.
    connect(B_OK, &QToolButton::clicked, OK1, &QAction::trigger);
    connect(B_Cancela, &QToolButton::clicked, Cancela1, &QAction::trigger);
    if (B_Localiza)
        connect(B_Localiza, &QToolButton::clicked, this, est03::ui::guarded([this](bool) { B_LocalizaClick(); }));
    if (B_Pesquisa)
        connect(B_Pesquisa, &QToolButton::clicked, this, est03::ui::guarded([this](bool) { B_LocalizaClick(); }));
    connect(Word_Search, &QLineEdit::textChanged, this,
            est03::ui::guarded([this](const QString &text) { Word_SearchChange(text); }));
    connect(DBGrid1, &DataGrid::titleClicked, this,
            est03::ui::guarded([this](const QString &field) { DBGrid1TitleClick(field); }));
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
            est03::ui::guarded([this](const QModelIndex &) { DBGrid1DblClick(); }));
    // Without the filter, Return typed in the search box would travel on to the dialog's
    // keyPressEvent() and accept the current row instead of searching.
    Word_Search->installEventFilter(this);

    // Set before the first opening, so that runLookup() already gets its grid refresh and column
    // kinds from it. The virtual call happens at opening time, when a derived override is in
    // place.
    Query.afterOpen = [this](est03::db::Query &) { QueryAfterOpen(); };
    // A lookup over the stock runs to many thousands of rows: the grid reads them as it scrolls,
    // and the dialog's caller closes the query when the user has chosen.
    Query.setIncremental(true);
    // A virtual call inside a constructor runs this class's version. A derived class that
    // overrides retranslate() has to call it again from its own constructor.
    retranslate();
}

// Query is a member and dies right after this body, while the child widgets live until the QWidget
// base is destroyed. Detaching the grid here keeps it from holding a pointer to a destroyed query
// in between.
LookupDialog::~LookupDialog()
{
    Query.afterOpen = nullptr;
    DBGrid1->setQuery(nullptr);
}

// Runs once from the constructor and again at a language change, so it may only set texts, not
// create or reset anything. Pesquisar1 takes its caption from whichever search button exists, so
// the menu and the button agree.
void LookupDialog::retranslate()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    if (B_Localiza) {
        B_Localiza->setText(tr("&Localizar"));
        B_Localiza->setToolTip(tr("Localiza um registro"));
        Pesquisar1->setText(tr("&Localizar"));
    }
    if (B_Pesquisa) {
        B_Pesquisa->setText(tr("&Pesquisar"));
        Pesquisar1->setText(tr("&Pesquisar"));
    }
    B_Tabela->setText(tr("&Tabela"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(B_Pesquisa ? tr("&Localizar") : tr("Localizar"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    // The operators keep their Portuguese key as item data; the search reads the key.
    for (int i = 0; i < ComboBox2->count(); ++i) {
        const QString key = ComboBox2->itemData(i).toString();
        if (key == QLatin1String("Iniciado"))
            ComboBox2->setItemText(i, tr("Iniciado"));
        else if (key == QLatin1String("Finalizado"))
            ComboBox2->setItemText(i, tr("Finalizado"));
        else if (key == QLatin1String("Contendo"))
            ComboBox2->setItemText(i, tr("Contendo"));
    }
}

// The type test matters during construction too: setFont() there sends a font change to this
// method before the controls exist, and retranslate() would then use unset pointers.
void LookupDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Both defaults count from 1. With searchOperators() as the operator list, defaultOperator 3
// becomes index 2, "Contendo"; a 0 would leave the operator list with nothing selected. The result
// is that of exec(), and the query is not closed here, so the caller can still read the chosen
// row.
int LookupDialog::runLookup(const QString &sql, int defaultField, int defaultOperator, bool wordSearch,
                            const QString &orderField)
{
    Query.close();
    Query.clearSql();
    // Kinds are kept by field name, and QueryAfterOpen() skips names it already knows. Without
    // this reset, a field of the new statement would inherit the kind of a namesake in the
    // previous one.
    resetColumnKinds();
    acceptedBySearch_ = false;
    reopen(lookupSqlLines(sql, orderField));
    if (wordSearch) {
        if (B_Localiza) {
            B_Localiza->show();
            // The text of an earlier run is still in the box and sends no textChanged signal now,
            // so the button state is worked out here.
            B_Localiza->setEnabled(!Word_Search->text().isEmpty());
        }
        Panel1->show();
        Pesquisar1->setEnabled(true);
        // The field names come from the query, so the list can be filled only after the opening
        // above.
        fillColumnList(Query.fieldNames(), defaultField);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
        // Has to be set before exec(), because showEvent() reads it to choose which control gets
        // the focus.
        tag_ = 1;
    } else {
        if (B_Localiza)
            B_Localiza->hide();
        Panel1->hide();
        // Hiding the panel does not stop F3; keyPressEvent() checks this action before it
        // searches.
        Pesquisar1->setEnabled(false);
        tag_ = 0;
    }
    return exec();
}

// The item shows the column title and carries the field name as data, which panelCondition() reads
// back for the statement.
void LookupDialog::fillColumnList(const QStringList &names, int defaultField)
{
    ComboBox1->clear();
    int rowId = -1;
    for (int i = 0; i < names.size(); ++i) {
        ComboBox1->addItem(columnTitle(names[i]), names[i]);
        if (isRowId(names[i]))
            rowId = i;
    }
    // The position counts the query's fields, ROWID included, so the choice comes before the
    // removal. With ROWID, CODE, NAME and defaultField 2, index 1 selects CODE; removing ROWID
    // moves CODE to index 0 and it stays selected.
    ComboBox1->setCurrentIndex(defaultField - 1);
    if (rowId >= 0 && !traits_.listRowId)
        ComboBox1->removeItem(rowId);
}

// Opening leads to QueryAfterOpen(), so the grid goes back to the first row: a search or a
// reordering does not keep the user's current row.
void LookupDialog::reopen(const QStringList &lines)
{
    Query.close();
    Query.setSql(lines);
    Query.open();
}

void LookupDialog::QueryAfterOpen()
{
    // Refreshing comes first, because hiding columns and choosing the current cell below work on
    // the columns of the new result.
    DBGrid1->refresh();
    if (traits_.hideRowId) {
        for (const QString &name : Query.fieldNames())
            if (isRowId(name))
                DBGrid1->setColumnHidden(name, true);
    }
    // The first row current; the grid has read its first block of rows.
    makeCurrent(0);
    if (DBGrid1->model()->columns().empty()) {
        // Columns made from the fields at each opening: as wide as their first rows need, the last
        // one taking what is left.
        QTableView *view = DBGrid1->view();
        // 256 / 4 = 64 limits how much content Qt measures when it sizes the columns, which keeps
        // the opening quick on a long result.
        view->verticalHeader()->setResizeContentsPrecision(kindSampleRows / 4);
        view->horizontalHeader()->setResizeContentsPrecision(kindSampleRows / 4);
        view->resizeColumnsToContents();
        view->horizontalHeader()->setStretchLastSection(true);
    }
    // What each column holds, from the first non-null value of the rows read; a column that mixes
    // kinds is text. What one opening learnt stays for the statement: a search that leaves no row,
    // or only nulls in a column, does not make a date column text.
    const QStringList names = Query.fieldNames();
    // Looks at rows already fetched and does not ask for more, so learning the kinds costs no
    // extra reading.
    const int rows = std::min(Query.fetchedCount(), kindSampleRows);
    for (int column = 0; column < names.size(); ++column) {
        if (kinds_.count(names[column]))
            continue;
        // Null, 5, 7.5 gives Number, because nulls are skipped and integers and doubles share a
        // kind. 5 followed by "A" gives Text and ends the scan, with `seen` still true so that
        // Text is recorded.
        bool seen = false;
        ColumnKind kind = ColumnKind::Text;
        for (int row = 0; row < rows; ++row) {
            const QVariant value = Query.value(row, column);
            if (!value.isValid() || value.isNull())
                continue;
            const ColumnKind here = kindOf(value);
            if (seen && here != kind) {
                kind = ColumnKind::Text;
                break;
            }
            kind = here;
            seen = true;
        }
        // A column of nulls is left unrecorded, so the next opening can still learn its kind.
        if (seen)
            kinds_[names[column]] = kind;
    }
}

// A field with no learnt kind is answered as Text, which makes the search compare it as text and
// skip the date and number checks.
ColumnKind LookupDialog::columnKind(const QString &field) const
{
    const auto found = kinds_.find(field);
    return found == kinds_.end() ? ColumnKind::Text : found->second;
}

// Leaves the current cell as it was when the result has fewer rows than asked for, including an
// empty result.
void LookupDialog::makeCurrent(int row)
{
    QueryModel *model = DBGrid1->model();
    while (row >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    if (row >= model->rowCount())
        return;
    // The current cell goes to the first visible column: with a hidden ROWID at column 0, column 1
    // is used. If all columns are hidden it falls back to column 0.
    int column = 0;
    while (column < model->columnCount() && DBGrid1->view()->isColumnHidden(column))
        ++column;
    const QModelIndex index = model->index(row, column < model->columnCount() ? column : 0);
    // The view's setCurrentIndex() also selects by the view's selection mode; the NoUpdate call
    // moves the current cell and leaves the user's selection untouched.
    if (currentRowSelected_)
        DBGrid1->view()->setCurrentIndex(index);
    else
        DBGrid1->view()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    DBGrid1->view()->scrollTo(index);
}

// Gives up the benefit of incremental reading: the whole result ends up in memory, so the cost
// grows with the size of the lookup.
void LookupDialog::fetchAllRows()
{
    QueryModel *model = DBGrid1->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
}

QString LookupDialog::valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime instant = value.toDateTime();
        // An instant at exactly 00:00:00 is written as a date alone, so a real midnight cannot be
        // told from a value without a time.
        return instant.time().msecsSinceStartOfDay() == 0 ? instant.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : instant.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 is written as "0.1". Values from
        // 1e15 up come out in exponent form.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

// The value has to be read while the query is still open; once it is closed, this returns a null
// value even if a row was chosen.
QVariant LookupDialog::currentValue(int column) const
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || !Query.active() || column < 0 || column >= Query.fieldCount())
        return {};
    return Query.value(row, column);
}

QString LookupDialog::panelCondition()
{
    // the list shows the titles; the statement knows the columns by their names
    const QString column =
        ComboBox1->currentData().isValid() ? ComboBox1->currentData().toString() : ComboBox1->currentText();
    const QString title = ComboBox1->currentText();
    // Upper is the fallback when neither of the other two buttons is checked.
    const CaseChoice choice = RadioMinuscula->isChecked() ? CaseChoice::Lower
                            : RadioIdentico->isChecked()  ? CaseChoice::Exact
                                                          : CaseChoice::Upper;
    try {
        return searchCondition(column, columnKind(column), choice, ComboBox2->currentData().toString(), Word_Search->text());
    } catch (const InvalidSearchValue &invalid) {
        const QString text = invalid.kind() == ColumnKind::Date
                               ? tr("Informe uma data válida (dd/mm/aaaa) para pesquisar a coluna \"%1\".").arg(title)
                               : tr("Informe um número válido para pesquisar a coluna \"%1\".").arg(title);
        est03::ui::Dialogs::instance().message(est03::ui::MessageKind::Warning, text);
        // The focus moves before the throw, so the user lands on the text to correct. Abort then
        // ends the search in the caller before the query has been touched.
        Word_Search->setFocus();
        throw est03::ui::Abort();
    }
}

void LookupDialog::B_LocalizaClick()
{
    // Built before the hourglass and before the query changes: an unreadable value shows its
    // warning under the normal cursor and leaves the present list as it was.
    const QString condition = panelCondition();
    {
        est03::ui::WaitCursor hourglass;
        // Starts from the text now in the query, so an ordering chosen by a title click survives
        // the search. The earlier condition is replaced, not added to.
        QStringList lines = Query.sql();
        replaceCondition(lines, condition);
        reopen(lines);
    }
    afterSearch();
}

void LookupDialog::afterSearch()
{
    if (Query.isEmpty())
        return;
    // Tells one row from several by stepping past the first and testing for the end. The fetched
    // count would not do, because rows are read in blocks.
    Query.first();
    Query.next();
    const bool single = Query.eof();
    Query.first();
    makeCurrent(0);
    if (single && traits_.acceptSingleRow) {
        // Set before the trigger, because the acceptance runs at once and code reached from it may
        // ask acceptedBySearch().
        acceptedBySearch_ = true;
        OK1->trigger();
    }
}

// Keeps the current condition and replaces the ordering. orderingLine() names no direction, so a
// second click on the same title gives the same ascending order. An empty field name is ignored.
void LookupDialog::DBGrid1TitleClick(const QString &field)
{
    if (field.isEmpty())
        return;
    est03::ui::WaitCursor hourglass;
    QStringList lines = Query.sql();
    replaceOrdering(lines, orderingLine(field));
    reopen(lines);
}

void LookupDialog::DBGrid1DblClick() { OK1->trigger(); }

void LookupDialog::searchAndFocusGrid()
{
    B_LocalizaClick();
    // A search that left one row may have accepted and hidden the dialog already. When the search
    // throws Abort this line is not reached, and the focus stays in the search box.
    if (isVisible())
        DBGrid1->view()->setFocus();
}

// Governs the tool-bar button alone: F3 and Enter still search with an empty text.
void LookupDialog::Word_SearchChange(const QString &text)
{
    if (B_Localiza)
        B_Localiza->setEnabled(!text.isEmpty());
}

void LookupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With the panel on offer the old text is selected, so typing replaces it; otherwise the grid
    // gets the focus and the arrow keys work at once.
    if (tag_ == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->view()->setFocus();
    }
}

// Receives the keys that the focused control did not use. Return and F3 are swallowed even when
// their action is disabled.
void LookupDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OK1->isEnabled())
            OK1->trigger();
        return;
    case Qt::Key_F3:
        if (Pesquisar1->isEnabled())
            Pesquisar1->trigger();
        return;
    case Qt::Key_Escape:
        Cancela1->trigger();
        return;
    default:
        // Goes to QWidget and skips QDialog's handling, which has its own meaning for Enter and
        // Escape.
        QWidget::keyPressEvent(event);
    }
}

bool LookupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Localizar1->trigger();
            // Returning true consumes the key; passing it on would also accept the row that the
            // search has just made current.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace est03::forms
