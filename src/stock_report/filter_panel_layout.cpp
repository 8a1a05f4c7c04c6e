// Where the filter panel's controls stand: the rows of filterPanelFields(), each made by its kind and
// put in its part of the window, top to bottom.
#include "stock_report/U_REstoqueGeral.h"

#include "stock_report/filter_panel_controls.h"
#include "stock_report/filter_panel_fields.h"
#include "stock_report/grouping_catalogue.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

#include <type_traits>

using namespace est03;
using namespace est03::stock_report;

namespace {

using Role = PanelRole;
using Kind = PanelRowKind;
using Place = PanelPlace;

// Gives the widget its objectName and hands back the same pointer, so creation and naming fit in
// one expression. The names matter later: bindControls() finds the controls by them.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Makes the widget for one control from its role alone; of the row, only maxLength is read, and
// only for a code edit. Nothing is placed or captioned here: buildPanel() puts the widget in a
// layout and records its caption and state member.
QWidget *makeControl(const FilterPanelField &field, const PanelControl &c)
{
    switch (c.role) {
    case Role::Code: {
        QLineEdit *edit = codeEdit(c.name);
        // A maxLength of 0 means no limit in the row, but QLineEdit would take it literally and
        // accept no text, so it is not passed on.
        if (field.maxLength > 0)
            edit->setMaxLength(field.maxLength);
        return edit;
    }
    case Role::Text:
        return codeEdit(c.name);
    case Role::Lookup:
        return lookupButton(c.name);
    case Role::Description:
        return descriptionLabel(c.name);
    case Role::Switch:
    case Role::Check:
        return named(new QCheckBox, c.name);
    case Role::Memo:
        return named(new QPlainTextEdit, c.name);
    case Role::Moment:
        return momentEdit(c.name);
    case Role::Date:
        return dateEdit(c.name);
    case Role::Choice:
        return named(new QGroupBox, c.name);
    case Role::Item:
        return named(new QRadioButton, c.name);
    case Role::List:
        return named(new QComboBox, c.name);
    case Role::Panel:
        return named(new QWidget, c.name);
    }
    // Reached only by a role without a case above. A new PanelRole needs its case here, since
    // buildPanel() uses what it gets without testing it.
    return nullptr;
}

// The controls of one row, made in the order the row lists them.
class RowControls {
public:
    // Keeps a reference to the row, so the row must outlive this object. Widgets are pushed one
    // per control, which makes index i mean the same control in field.controls and in widgets_.
    explicit RowControls(const FilterPanelField &field) : field_(field)
    {
        for (const PanelControl &c : field.controls)
            widgets_.push_back(makeControl(field, c));
    }
    QWidget *at(size_t i) const { return widgets_[i]; }
    // Finds the nth control of a role, counting from 0. nth is lowered only when the role matches:
    // for the second Text of a range, nth is 1 at the first Text, so it is passed over, and 0 at
    // the second, which is returned. The cast is unchecked, so W must be the class makeControl()
    // creates for that role, or a base of it. Gives nullptr when the row has no such control.
    template <typename W = QWidget>
    W *of(Role role, int nth = 0) const
    {
        for (size_t i = 0; i < widgets_.size(); ++i)
            if (field_.controls[i].role == role && nth-- == 0)
                return static_cast<W *>(widgets_[i]);
        return nullptr;
    }
    // Keeps the order of the row; a role the row lacks gives an empty list, so callers can loop
    // over it without a test.
    QList<QWidget *> all(Role role) const
    {
        QList<QWidget *> found;
        for (size_t i = 0; i < widgets_.size(); ++i)
            if (field_.controls[i].role == role)
                found << widgets_[i];
        return found;
    }

private:
    const FilterPanelField &field_;
    // Plain pointers, not owned here: a widget passes to its Qt parent once its layout is
    // installed on a widget. A control that the row's kind does not place would stay without a
    // parent, out of reach of findChild().
    std::vector<QWidget *> widgets_;
};

// A radio group: its items in a button group inside the box, which the panel's state reads.
void fillChoice(const RowControls &row, QBoxLayout *items, int stretch)
{
    auto *box = row.of<QGroupBox>(Role::Choice);
    // The box is the group's parent, which frees it with the box and lets bindControls() find it
    // there with findChild().
    auto *group = new QButtonGroup(box);
    int id = 0;
    for (QWidget *item : row.all(Role::Item)) {
        // Ids run from 0 in row order, so the third item has id 2. Reordering a row's items
        // changes which id each one answers to.
        group->addButton(static_cast<QRadioButton *>(item), id++);
        items->addWidget(item, stretch);
    }
}

}  // namespace

// Works in four stages: the fixed containers, one pass over the rows that fills them, the stacking
// of the containers, then binding and tab order. The last stage depends on the stacking, because
// only then do the controls hang below this window. captions_ and bindings_ are appended to and
// never cleared, so a second call would enter everything twice.
void TF_REstoqueGeral::buildPanel()
{
    // Records the control with its untranslated text instead of setting the text here. A null
    // caption is skipped, so callers need not test for one.
    auto captionOf = [this](QObject *control, const char *text) {
        if (text)
            captions_.push_back({control, text});
    };
    auto captioned = [&](const FilterPanelField &field) {
        QLabel *title = caption({});
        captionOf(title, field.caption);
        return title;
    };

    // The panels scroll below the tool bar when the screen is too small for the whole window; the
    // output buttons stay in view.
    auto *area = new QVBoxLayout(clientArea());
    area->setContentsMargins(0, 0, 0, 0);
    auto *scroll = named(new QScrollArea, "scrollPanel");
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area stretch the panels to its own width. Without it they would keep their
    // preferred size, and with the horizontal bar off whatever did not fit would be cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->addWidget(scroll);
    auto *panels = named(new QWidget, "panels");
    scroll->setWidget(panels);
    auto *client = new QVBoxLayout(panels);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);

    pnlFiltro = named(new QWidget, "pnlFiltro");
    pnlFiltro->setFixedHeight(416);
    auto *grid = new QGridLayout(pnlFiltro);
    grid->setContentsMargins(8, 6, 8, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    pnlLote = named(new QWidget, "pnlLote");
    // The height is fixed for the whole panel, so the memo placed in it takes what it is given and
    // is not sized from the row's line count.
    pnlLote->setFixedHeight(kLoteHeight);
    auto *lote = new QHBoxLayout(pnlLote);
    lote->setContentsMargins(8, 2, 8, 2);

    pnlChekCamara = named(new QWidget, "pnlChekCamara");
    pnlChekCamara->setFixedHeight(25);
    auto *chekCamara = new QHBoxLayout(pnlChekCamara);
    chekCamara->setContentsMargins(8, 0, 8, 0);

    pnlListarCaixasProducaoBloqueada = named(new QWidget, "pnlListarCaixasProducaoBloqueada");
    pnlListarCaixasProducaoBloqueada->setFixedHeight(20);
    auto *bloqueada = new QHBoxLayout(pnlListarCaixasProducaoBloqueada);
    bloqueada->setContentsMargins(8, 0, 8, 0);

    pnlquebra = named(new QWidget, "pnlquebra");
    auto *quebra = new QVBoxLayout(pnlquebra);
    quebra->setContentsMargins(8, 4, 8, 4);
    quebra->setSpacing(3);
    Pnl_Quebra = named(new QWidget, "Pnl_Quebra");
    auto *quebraRow = new QHBoxLayout(Pnl_Quebra);
    quebraRow->setContentsMargins(0, 0, 0, 0);

    Pnl_CamaraEndereco = named(new QWidget, "Pnl_CamaraEndereco");
    auto *camaraEndereco = new QVBoxLayout(Pnl_CamaraEndereco);
    camaraEndereco->setContentsMargins(0, 0, 0, 0);

    Pnl_Opcao = named(new QWidget, "Pnl_Opcao");
    auto *opcao = new QHBoxLayout(Pnl_Opcao);
    opcao->setContentsMargins(0, 0, 0, 0);
    grbRelAnalitico = named(new QGroupBox, "grbRelAnalitico");
    // Close margins: the frame keeps its bottom in view with the address row shown above it.
    auto *options = new QHBoxLayout(grbRelAnalitico);
    options->setContentsMargins(8, 2, 8, 4);

    std::vector<QWidget *> tabOrder;
    // The next free row of the grid. Only kinds that place something in the grid advance it, so
    // rows belonging to other parts of the window leave no gap.
    int gridRow = 0;
    for (const FilterPanelField &field : filterPanelFields()) {
        const RowControls row(field);
        bool firstItem = true;
        for (size_t i = 0; i < field.controls.size(); ++i) {
            const PanelControl &c = field.controls[i];
            QWidget *w = row.at(i);
            // These three roles show their own caption. Row captions are recorded by the kind's
            // case below, as are those of the address structure's edits.
            if (c.role == Role::Switch || c.role == Role::Check || c.role == Role::Item)
                captionOf(w, c.caption);
            // Ties the widget to the state member it shows. Controls without a member, such as a
            // plain lookup button, get no binding.
            if (c.member)
                bindings_.push_back({w, *c.member});
            // a radio group is one stop, at its first item
            const bool stop = c.role == Role::Switch || c.role == Role::Code || c.role == Role::Check
                              || c.role == Role::Memo || c.role == Role::Moment || c.role == Role::Date
                              || c.role == Role::Text || c.role == Role::List || (c.role == Role::Item && firstItem);
            // Cleared at the first item whether or not the row is a tab stop; it starts true again
            // for each row, so every radio group gets its own first item.
            if (c.role == Role::Item)
                firstItem = false;
            // Collected in row order, which becomes the Tab order at the end of this method.
            if (stop && field.tabStop)
                tabOrder.push_back(w);
        }
        // Null when the row has no lookup button; the memo case below chooses its behaviour by
        // that. Address rows are left out of the key filter in this loop: their code edit gets it
        // in its own case, and the edits of the structure get none here.
        auto *lookup = row.of<QToolButton>(Role::Lookup);
        for (QWidget *edit : row.all(Role::Code) + row.all(Role::Text))
            if (field.kind != Kind::Address)
                filterKeys(edit, field.keys, lookup);

        switch (field.kind) {
        case Kind::Code: {
            grid->addWidget(captioned(field), gridRow, 0);
            auto *h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(row.of(Role::Code));
            h->addWidget(lookup);
            h->addWidget(row.of(Role::Description), 1);
            // The row number advances on its last use, so the caption in column 0 and the controls
            // in column 1 share one grid row. The other grid cases do the same.
            grid->addLayout(h, gridRow++, 1);
            break;
        }
        case Kind::SwitchedCode: {
            grid->addWidget(row.of(Role::Switch), gridRow, 0, Qt::AlignLeft);
            auto *h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(row.of(Role::Code));
            h->addWidget(lookup);
            h->addWidget(row.of(Role::Description), 1);
            h->addStretch();  // keeps the edit beside its caption while the label is hidden
            grid->addLayout(h, gridRow++, 1);
            break;
        }
        case Kind::Memo: {
            auto *memo = row.of<QPlainTextEdit>(Role::Memo);
            if (lookup) {
                // filled by its lookup: Enter moves on, F3 opens the lookup
                listMemoKeys(memo, lookup);
            } else {
                // typed into: Tab moves on, and the scroll bar says when there is more than shows
                memo->setTabChangesFocus(true);
                memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            }
            // A memo of the slaughter lots goes into its own panel and leaves gridRow alone. Its
            // lookup is added without a test, so such a row must list one.
            if (field.place == Place::Lote) {
                QLabel *title = captioned(field);
                title->setObjectName(QStringLiteral("lblLoteAbate"));
                // The same 110 is used for the titles of the grouping list and of the address row.
                // All three stand behind a left margin of 8, so their controls start in line;
                // change the widths together.
                title->setFixedWidth(110);
                lote->addWidget(title, 0, Qt::AlignTop);
                lote->addWidget(memo);
                lote->addWidget(lookup, 0, Qt::AlignTop);
                break;
            }
            grid->addWidget(captioned(field), gridRow, 0, Qt::AlignRight | Qt::AlignTop);
            // Sized from the row's line count, so a memo row for the grid has to set lines; its
            // default is 0.
            memo->setFixedHeight(linesHigh(memo, font(), field.lines));
            if (!lookup) {
                grid->addWidget(memo, gridRow++, 1);
                break;
            }
            auto *h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(memo);
            h->addWidget(lookup, 0, Qt::AlignTop);
            grid->addLayout(h, gridRow++, 1);
            break;
        }
        case Kind::Checks: {
            grid->addWidget(captioned(field), gridRow, 0);
            auto *h = new QHBoxLayout;
            for (QWidget *check : row.all(Role::Check))
                h->addWidget(check);
            // Takes up the spare width, keeping the boxes together on the left.
            h->addStretch();
            grid->addLayout(h, gridRow++, 1);
            break;
        }
        case Kind::SwitchedMoment: {
            grid->addWidget(row.of(Role::Switch), gridRow, 0, Qt::AlignLeft);
            QWidget *moment = row.of(Role::Moment);
            moment->setFixedWidth(140);
            grid->addWidget(moment, gridRow++, 1, Qt::AlignLeft);
            break;
        }
        // Both kinds are two edits with a word between them. They differ in what leads the row, a
        // switch or a caption, and in the role of the ends, Date or Text.
        case Kind::SwitchedPeriod:
        case Kind::Range: {
            const bool period = field.kind == Kind::SwitchedPeriod;
            if (period)
                grid->addWidget(row.of(Role::Switch), gridRow, 0, Qt::AlignLeft);
            else
                grid->addWidget(captioned(field), gridRow, 0);
            const Role ends = period ? Role::Date : Role::Text;
            // The first control of the role is the start and the second the end, so their order in
            // the row decides which is which, and the row must list both.
            QWidget *from = row.of(ends, 0);
            QWidget *to = row.of(ends, 1);
            auto *h = new QHBoxLayout;
            if (period) {
                from->setFixedWidth(110);
                to->setFixedWidth(110);
            }
            h->addWidget(from);
            // Translated on the spot, unlike the captions, which go through captions_.
            h->addWidget(new QLabel(period ? tr("a") : tr("à")));
            h->addWidget(to);
            h->addStretch();
            grid->addLayout(h, gridRow++, 1);
            break;
        }
        case Kind::Check:
            // The place picks the container: an Opcao check joins the report options, after
            // whatever earlier rows put there, and a check of any other place goes to the
            // availability panel.
            if (field.place == Place::Opcao)
                options->addWidget(row.of(Role::Check));
            else
                chekCamara->addWidget(row.of(Role::Check));
            break;
        case Kind::Choice: {
            auto *box = row.of<QGroupBox>(Role::Choice);
            // The report options stack their items vertically in a framed box; a choice of any
            // other place is laid out as a single flat line with its caption in front.
            if (field.place == Place::Opcao) {
                auto *items = new QVBoxLayout(box);
                items->setContentsMargins(8, 2, 8, 2);
                items->setSpacing(2);
                fillChoice(row, items, 0);
                options->addWidget(box);
                break;
            }
            box->setFlat(true);
            auto *items = new QHBoxLayout(box);
            items->setContentsMargins(0, 0, 0, 0);
            auto *title = new QLabel;
            captionOf(title, field.caption);
            items->addWidget(title, 0);
            // Stretch 1 for each item against 0 for the title: the title keeps its own width and
            // the items share the rest evenly.
            fillChoice(row, items, 1);
            bloqueada->addWidget(box);
            break;
        }
        case Kind::List: {
            QLabel *title = captioned(field);
            title->setObjectName(QStringLiteral("lblQuebra"));
            title->setFixedWidth(110);
            quebraRow->addWidget(title);
            auto *list = row.of<QComboBox>(Role::List);
            quebraRow->addWidget(list, 1);
            // Items are added in catalogue order to an empty list, so the index chosen in the list
            // is also the position of the entry in groupingCatalogue().
            for (const GroupingEntry &g : groupingCatalogue())
                list->addItem(g.caption);
            break;
        }
        case Kind::Address: {
            // Unlike the other containers, this one is made while its row is laid out. It holds
            // the single address code; the structure's edits go into the row's Panel control,
            // stacked below it.
            Pnl_Endereco = named(new QWidget, "Pnl_Endereco");
            auto *e = new QHBoxLayout(Pnl_Endereco);
            e->setContentsMargins(0, 0, 0, 0);
            QLabel *title = captioned(field);
            title->setObjectName(QStringLiteral("lblEndereco"));
            title->setFixedWidth(110);
            e->addWidget(title);
            e->addWidget(row.of(Role::Code));
            e->addWidget(lookup);
            e->addWidget(row.of(Role::Description), 1);
            filterKeys(row.of(Role::Code), field.keys, lookup);
            camaraEndereco->addWidget(Pnl_Endereco);
            QWidget *structure = row.of(Role::Panel);
            auto *s = new QHBoxLayout(structure);
            s->setContentsMargins(0, 0, 0, 0);
            for (size_t i = 0; i < field.controls.size(); ++i) {
                if (field.controls[i].role != Role::Text)
                    continue;
                // each part of the structure has its caption before it
                auto *label = new QLabel;
                // The label's name is the edit's with "lbl" in front: Edt_CamaraRua gets
                // lblEdt_CamaraRua.
                label->setObjectName(QStringLiteral("lbl") + QLatin1String(field.controls[i].name));
                captionOf(label, field.controls[i].caption);
                s->addWidget(label);
                s->addWidget(row.at(i));
            }
            s->addStretch();
            // The window starts with the single address code in view. An explicit hide() also
            // holds when the parent is shown later, so the structure appears only when it is shown
            // itself.
            structure->hide();
            camaraEndereco->addWidget(structure);
            break;
        }
        }
    }
    grid->setColumnStretch(1, 1);
    // gridRow is now one past the last used row: after rows 0 to 11 it is 12. That empty row takes
    // the spare height of the fixed-height panel, which would otherwise be spread between the
    // filters.
    grid->setRowStretch(gridRow, 1);

    // Adding the containers to this layout makes them children of the scrolled panel, and the
    // order of the calls is their order from top to bottom.
    client->addWidget(pnlFiltro);
    client->addWidget(pnlLote);
    client->addWidget(pnlChekCamara);
    client->addWidget(pnlListarCaixasProducaoBloqueada);
    quebra->addWidget(Pnl_Quebra);
    Pnl_CamaraEndereco->hide();
    quebra->addWidget(Pnl_CamaraEndereco);
    opcao->addWidget(grbRelAnalitico);
    quebra->addWidget(Pnl_Opcao);
    quebra->addStretch();
    // The one container with a stretch factor, so it takes the height left over by the
    // fixed-height panels above it.
    client->addWidget(pnlquebra, 1);

    // Has to follow the stacking above: until a container has been added to its parent's layout,
    // findChild() cannot reach the controls in it.
    bindControls();
    // Links neighbours pairwise, first to last: A, B, C gives A to B, then B to C. Qt requires
    // both widgets to be in the same window, another reason to do this last. Starting at 1 makes
    // an empty list or a single stop do nothing.
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// The members that handlers and tests use carry the names of their controls.
void TF_REstoqueGeral::bindControls()
{
    // Searches by name and by the class the member is declared with, so a member whose type does
    // not fit the widget from makeControl() comes back null just like a misspelt name. The
    // assertion reports either in debug builds only.
    auto bind = [this](auto *&member, const char *name) {
        member = findChild<std::remove_reference_t<decltype(*member)> *>(QLatin1String(name));
        Q_ASSERT(member);
    };
// Turns the member's own identifier into the name searched for. Renaming a member or a control's
// objectName therefore means renaming the other too.
#define EST03_BIND(member) bind(member, #member)
    EST03_BIND(edt_empresa);
    EST03_BIND(btn_empresa);
    EST03_BIND(Label4);
    EST03_BIND(Edt_Almoxarifado);
    EST03_BIND(b_almoxarifado);
    EST03_BIND(lbl_AlmoxarifadoDescricao);
    EST03_BIND(edLinha);
    EST03_BIND(b_Linha);
    EST03_BIND(lblLinha);
    EST03_BIND(edCamara);
    EST03_BIND(b_Camara);
    EST03_BIND(lblCamara);
    EST03_BIND(edContrato);
    EST03_BIND(b_Contrato);
    EST03_BIND(lblContrato);
    EST03_BIND(edtConservacao);
    EST03_BIND(btnConservacao);
    EST03_BIND(txtConservacao);
    EST03_BIND(EdtProduto);
    EST03_BIND(SpeedButton1);
    EST03_BIND(Label8);
    EST03_BIND(ckbMixProduto);
    EST03_BIND(edtMixProduto);
    EST03_BIND(btnMixProduto);
    EST03_BIND(txtMixProduto);
    EST03_BIND(MemoSIF);
    EST03_BIND(chkTendal);
    EST03_BIND(chkDesossa);
    EST03_BIND(chkMiudos);
    EST03_BIND(chkSubProduto);
    EST03_BIND(ckbDataBase);
    EST03_BIND(edtDataBase);
    EST03_BIND(Chk_Periodo);
    EST03_BIND(DT_Inicial);
    EST03_BIND(DT_Final);
    EST03_BIND(EdtDiasEstoqueIni);
    EST03_BIND(EdtDiasEstoqueFim);
    EST03_BIND(edtEspecieMovimento);
    EST03_BIND(btnEspecieMovimento);
    EST03_BIND(chk_dataEmbalagem);
    EST03_BIND(DT_EmbalagemInicio);
    EST03_BIND(DT_EmbalagemFim);
    EST03_BIND(memoLoteAbate);
    EST03_BIND(btnLoteAbate);
    EST03_BIND(chkListarSomenteCaixasDisponivel);
    EST03_BIND(grpbxProducaoBloqueada);
    EST03_BIND(cmbQuebra);
    EST03_BIND(Edt_Endereco);
    EST03_BIND(SpB_Endereco);
    EST03_BIND(Lbl_Endereco);
    EST03_BIND(Pnl_EstruturaEndereco);
    EST03_BIND(Edt_CamaraRua);
    EST03_BIND(Edt_CamaraColuna);
    EST03_BIND(Edt_CamaraNivel);
    EST03_BIND(Edt_CamaraApto);
    EST03_BIND(rgTipoRelatorio);
    EST03_BIND(rgOrdenacao);
    EST03_BIND(chkAgruparEnderecadas);
#undef EST03_BIND
    // The button groups carry no name, so each is found as the QButtonGroup inside its box, where
    // fillChoice() put it. The boxes must already be bound at this point.
    grpbxProducaoBloqueadaItems = grpbxProducaoBloqueada->findChild<QButtonGroup *>();
    rgTipoRelatorioItems = rgTipoRelatorio->findChild<QButtonGroup *>();
    rgOrdenacaoItems = rgOrdenacao->findChild<QButtonGroup *>();
}
