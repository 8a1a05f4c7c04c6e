/*
 * Runs the report lookup, which returns one value or, with multiple selection, the values of all
 * marked rows. Open takes its settings from parametrosPesquisa, opens the statement once to learn
 * its fields, sorts them into mark, active and data columns, and then runs the dialog. Once shown,
 * a timer starts the first search; every search rebuilds the statement from sql_ and reopens it.
 * Marks are kept by row number in marks_, apart from the query, and are dropped in QueryAfterOpen.
 * CellDrawing reads and changes them through the form.
 */
#include "forms/C_PesquisaGlobal5Report.h"

#include "forms/data_grid.h"
#include "forms/house_look.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// Room of the grid: the check-box column and nine data columns.
constexpr int dataColumns = 9;
constexpr int checkColumnWidth = 41;

}  // namespace

// Draws every cell: the selected row white on dark blue, other rows black, or red when the active
// filter is offered and the row is not active; the check-box column as a check box that a click
// toggles.
class TF_PesquisaGlobal5Report::CellDrawing : public QStyledItemDelegate {
public:
    explicit CellDrawing(TF_PesquisaGlobal5Report *form) : QStyledItemDelegate(form), form_(form) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell(option);
        // Fills in the cell's text, alignment and font from the model; the drawing below relies on
        // them.
        initStyleOption(&cell, index);
        const bool selected = cell.state & QStyle::State_Selected;
        QColor text = Qt::black;
        // Selection wins over the inactive colour, as red would be hard to read on dark blue.
        if (selected)
            text = Qt::white;
        else if (!form_->activeName_.isEmpty() && form_->isInactiveRow(index.row()))
            text = Qt::red;
        painter->save();
        // The base paint is not called, so the background has to be filled here.
        painter->fillRect(cell.rect, selected ? QColor(10, 36, 106) : cell.palette.base().color());
        if (isCheckColumn(index)) {
            QStyleOptionButton box;
            const int side = 13;
            // Half of 13 is 6 in whole numbers: a cell centred at x 20 gets a box from 14 to 26.
            box.rect = QRect(cell.rect.center().x() - side / 2, cell.rect.center().y() - side / 2, side, side);
            box.state = QStyle::State_Enabled | (form_->isMarked(index.row()) ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
        } else {
            painter->setPen(text);
            const QRect area = cell.rect.adjusted(3, 0, -3, 0);
            painter->drawText(area, int(cell.displayAlignment),
                              cell.fontMetrics.elidedText(cell.text, Qt::ElideRight, area.width()));
        }
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Acts on the release of the left button only, so that press and release together toggle
        // once.
        if (isCheckColumn(index) && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            form_->setMarked(index.row(), !form_->isMarked(index.row()));
            // Reports the event as handled, which keeps the default delegate from acting on it
            // too.
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    bool isCheckColumn(const QModelIndex &index) const { return form_->multiple_ && index.column() == 0; }
    TF_PesquisaGlobal5Report *form_;
};

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : LookupDialog({.operators = est03::forms::searchOperators(),
                    .searchButtonOnToolBar = true,
                    .acceptSingleRow = true,
                    .hideRowId = false,
                    .listRowId = true},
                   parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(640, 460);
    // Both names point to the same grid, so a change through one shows through the other.
    cxGrid1 = DBGrid1;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(12, 0, 0, 0);
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    optionsLayout_->insertWidget(1, pnlAtivo);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto *markRow = new QHBoxLayout(pnlMultiplasSelecao);
    markRow->setContentsMargins(4, 2, 4, 2);
    auto markButton = [&](const char *name, const char *picture) {
        auto *button = new est03::forms::SpeedButton(pnlMultiplasSelecao);
        button->setObjectName(QLatin1String(name));
        button->setPicture(QLatin1String(picture));
        button->setFixedSize(30, 26);
        markRow->addWidget(button);
        return button;
    };
    b_SelecionarTodos = markButton("b_SelecionarTodos", "selecionar_todos");
    b_DesmarcarTodos = markButton("b_DesmarcarTodos", "desmarcar_todos");
    b_InverterSelecao = markButton("b_InverterSelecao", "inverter_selecao");
    markRow->addStretch(1);
    body_->addWidget(pnlMultiplasSelecao);

    drawing_ = new CellDrawing(this);
    // A view does not take ownership of its delegate; the form owns this one as its parent.
    DBGrid1->view()->setItemDelegate(drawing_);

    // The clicked signal comes from the user only. The setChecked calls in showEvent do not emit
    // it and so start no search of their own.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { est03::ui::guard([this] { B_LocalizaClick(); }); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { est03::ui::guard([this] { B_LocalizaClick(); }); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { est03::ui::guard([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { est03::ui::guard([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { est03::ui::guard([this] { b_InverterSelecaoClick(); }); });
    // Virtual calls made in the base constructor do not reach this class, so its own texts are set
    // here.
    retranslate();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslate()
{
    LookupDialog::retranslate();
    if (!pnlAtivo)
        return;
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

// Returns no value on cancel and a list on acceptance. With multiple selection that list may be
// empty, when several rows are shown and none is marked; callers must tell the two apart.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        acceptedBySearch_ = false;
        TParametrosPesquisa &p = parametrosPesquisa;
        multiple_ = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiple_);
        // Without a named active field, the text ATIVO anywhere in the statement, in upper or
        // lower case, makes ATIVO the field to filter by.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        activeName_ = p.nomeCampoAtivo;
        sql_ = p.Sql;
        pnlAtivo->setVisible(!activeName_.isEmpty());

        Query.close();
        Query.clearSql();
        resetColumnKinds();
        // Positions from the previous lookup mean nothing in the new statement. At -1, isMarked
        // and isInactiveRow answer false for rows without a mark of their own.
        selColumn_ = activeColumn_ = -1;
        DBGrid1->setColumns({});
        // This first opening supplies the field names that the columns and the search list are
        // built from.
        reopen(est03::forms::reportLookupSqlLines(sql_));

        B_Localiza->show();
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
        Panel1->show();
        Pesquisar1->setEnabled(true);

        const QStringList names = Query.fieldNames();
        QStringList searchable;
        // With multiple selection, the fields SEL, CODIGO, NOME, ATIVO give selColumn_ 0 and
        // activeColumn_ 3, and leave SEL, CODIGO and NOME in the list. That is three, not more
        // than three, so the last column stretches.
        for (int i = 0; i < names.size(); ++i) {
            const QString upper = names[i].toUpper();
            if (!activeName_.isEmpty() && upper == activeName_.toUpper()) {
                activeColumn_ = i;
                continue;
            }
            if (multiple_ && upper == QLatin1String("SEL"))
                selColumn_ = i;
            searchable << names[i];
        }
        // More than three columns (SEL counted) fit to their contents; with fewer, the last one takes
        // what the others leave of the grid's width.
        fitToContent_ = searchable.size() > 3;
        // SEL leaves the list only after the count above, and so is not offered for searching.
        if (selColumn_ >= 0)
            searchable.removeAll(names[selColumn_]);
        setUpColumns(names);

        ComboBox1->clear();
        for (const QString &name : searchable)
            ComboBox1->addItem(est03::forms::columnTitle(name), name);
        // DefaultField counts from 1 within the searchable fields, without SEL and the active
        // field. A value that toInt cannot read becomes 0, so the index is -1 and nothing is
        // selected.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        setTag(1);

        std::optional<QStringList> result;
        if (exec() == Accepted) {
            QStringList values;
            if (multiple_) {
                // Here ResultField is used as a field index from 0, without the minus one of the
                // single case. With SEL as the first field, 1 therefore means the field right
                // after it.
                const int column = p.ResultField.toInt();
                // A list of a single row returns that row even when it is not marked.
                const int rows = Query.recordCount();
                for (int row = 0; row < rows; ++row)
                    if (rows == 1 || isMarked(row))
                        values << valueText(Query.value(row, column));
            } else {
                values << valueText(currentValue(p.ResultField.toInt() - 1));
            }
            result = values;
        }
        // Only after the values are read: p refers to the parameters being reset, and the rows are
        // gone once the query is closed.
        resetParameters();
        Query.close();
        return result;
    } catch (...) {
        // The same cleanup on failure, so that the next lookup does not start with this one's
        // settings; the error then goes on to the caller.
        resetParameters();
        Query.close();
        throw;
    }
}

void TF_PesquisaGlobal5Report::setUpColumns(const QStringList &names)
{
    std::vector<est03::forms::GridColumn> columns;
    // The mark column is put first wherever SEL stands in the statement, because CellDrawing looks
    // for it in grid column 0.
    if (multiple_ && selColumn_ >= 0)
        columns.push_back({.field = names[selColumn_], .caption = QString(), .width = checkColumnWidth,
                           .alignment = Qt::AlignCenter});
    int data = 0;
    // Fields beyond the ninth data column are not shown, but they remain in the query and can
    // still be searched or returned.
    for (int i = 0; i < names.size() && data < dataColumns; ++i) {
        if (i == selColumn_ || i == activeColumn_)
            continue;
        columns.push_back({.field = names[i], .caption = est03::forms::columnTitle(names[i])});
        ++data;
    }
    DBGrid1->setColumns(std::move(columns));
    // Widths belong to the grid's columns, so they are worked out after the columns have been
    // replaced.
    QueryAfterOpen();
}

void TF_PesquisaGlobal5Report::QueryAfterOpen()
{
    // Marks are stored by row number, and after a new opening the same number may be another
    // record.
    marks_.clear();
    LookupDialog::QueryAfterOpen();
    QTableView *view = DBGrid1->view();
    QHeaderView *header = view->horizontalHeader();
    // The first data column is 1 when the mark column is shown and 0 otherwise.
    const int first = multiple_ && selColumn_ >= 0 ? 1 : 0;
    if (first == 1) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        view->setColumnWidth(0, checkColumnWidth);
    }
    for (int column = first; column < DBGrid1->model()->columnCount(); ++column) {
        // Each column takes the width of its contents and can be dragged by the user; the first
        // data column gets at least 50 pixels.
        if (fitToContent_) {
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            view->resizeColumnToContents(column);
            if (column == first)
                view->setColumnWidth(column, std::max(view->columnWidth(column), 50));
        } else if (column + 1 < DBGrid1->model()->columnCount()) {
            // a code needs the width of its longest value, not a share of the grid
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            view->resizeColumnToContents(column);
            // Contents of 35 pixels are widened to 60, while contents of 120 keep their width.
            view->setColumnWidth(column, std::max(view->columnWidth(column), 60));
        } else {
            // the description takes the rest, up to the scroll bar, so its title stays in view
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event)
{
    LookupDialog::showEvent(event);
    // Each lookup starts with active rows only, whatever was ticked in the previous one.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // The first search runs once the window is up, so that a list of one row can accept at once.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been closed before the timer fires; searching then could accept a
        // lookup that has already ended.
        if (isVisible())
            est03::ui::guard([this] { B_LocalizaClick(); });
    });
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    const bool activeFilter = !activeName_.isEmpty();
    // Checked before anything else changes, so the rows and marks on screen stay as they were.
    if (activeFilter && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        est03::ui::Dialogs::instance().message(est03::ui::MessageKind::Information,
                                               tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    const QString condition = panelCondition();
    {
        // The block ends the hourglass before afterSearch runs.
        est03::ui::WaitCursor hourglass;
        // Built afresh from sql_ each time, so conditions from earlier searches do not pile up.
        QStringList lines = est03::forms::reportLookupSqlLines(sql_);
        est03::forms::replaceCondition(lines, condition);
        if (activeFilter) {
            // One box ticked adds a line such as AND ATIVO = 1 after the condition. With both
            // ticked no restriction is needed and an empty line is added.
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                lines << QStringLiteral(" AND ") + activeName_ + QStringLiteral(" = 1 ");
            else if (chkInativos->isChecked() && !chkAtivos->isChecked())
                lines << QStringLiteral(" AND ") + activeName_ + QStringLiteral(" = 0 ");
            else
                lines << QString();
        }
        reopen(lines);
    }
    afterSearch();
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    if (multiple_) {
        const int row = DBGrid1->currentRow();
        // The double-clicked row is marked, not toggled, so it is part of the result together with
        // the rows marked before.
        if (row >= 0)
            setMarked(row, true);
    }
    OK1->trigger();
}

// A mark set in the dialog decides first. A row the user has not touched, at -1 or beyond the end
// of marks_, falls back to the SEL value of the query.
bool TF_PesquisaGlobal5Report::isMarked(int row) const
{
    if (row >= 0 && std::size_t(row) < marks_.size() && marks_[std::size_t(row)] >= 0)
        return marks_[std::size_t(row)] == 1;
    if (selColumn_ < 0 || !Query.active())
        return false;
    const QVariant sel = Query.value(row, selColumn_);
    // Null and 0 count as unmarked and other values as marked. A row that comes with SEL 1 is
    // marked until a click stores 0 for it.
    return sel.isValid() && !sel.isNull() && valueText(sel) != QLatin1String("0");
}

void TF_PesquisaGlobal5Report::setMarked(int row, bool marked)
{
    if (row < 0)
        return;
    // The list grows on demand: marking row 4 first makes five entries, with rows 0 to 3 at -1, so
    // they still follow SEL.
    if (marks_.size() <= std::size_t(row))
        marks_.resize(std::size_t(row) + 1, -1);
    marks_[std::size_t(row)] = marked ? 1 : 0;
    // The model does not know about marks_, so the view has to be told to repaint.
    DBGrid1->view()->viewport()->update();
}

bool TF_PesquisaGlobal5Report::isInactiveRow(int row) const
{
    if (activeName_.isEmpty() || activeColumn_ < 0 || !Query.active())
        return false;
    // Compared as text, so every value other than 1 counts as inactive.
    return valueText(Query.value(row, activeColumn_)) != QLatin1String("1");
}

// A value of 1 marks all rows, 0 unmarks them and a negative one inverts each. Inverting starts
// from isMarked, so rows still following SEL are turned over as well.
void TF_PesquisaGlobal5Report::markAll(int how)
{
    if (Query.isEmpty())
        return;
    // Remembered before the remaining rows are fetched, so that the same row can be made current
    // again at the end.
    const int current = DBGrid1->currentRow();
    // Must come before rowCount is read, or rows not yet fetched would be left out.
    fetchAllRows();
    const int rows = DBGrid1->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        setMarked(row, how < 0 ? !isMarked(row) : how == 1);
    // With no current row the saved value is -1, and the first row is taken instead.
    makeCurrent(std::max(current, 0));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { markAll(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { markAll(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { markAll(-1); }
