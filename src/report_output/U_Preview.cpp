/*
 * Shows a generated report page by page in a modal window, with paging, zoom, text search, a group
 * outline and printing. Execute hands the report to the viewer and opens the dialog; showing it
 * moves the focus to the page box, and the first focus there starts generation. The viewer then
 * reports back through signals, which refresh the page number and the status line. Toolbar
 * buttons, menu actions and keys typed in the page box all end in calls on that same viewer. The
 * Executed flag ties it together: it lets one showing start generation once, whether the focus or
 * the print button comes first. Generation is stopped when the window closes, hides or is
 * destroyed.
 */
#include "report_output/U_Preview.h"

#include "forms/NumEdit.h"
#include "forms/house_look.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress_dialog.h"
#include "report_output/output_progress.h"
#include "report_output/preview_find_bar.h"
#include "report_output/preview_outline.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QPrinter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using est03::report::PageViewer;
using est03::ui::guarded;

// The destructor clears this pointer only while it still names the window being destroyed, so
// another preview going away leaves it alone.
TF_Preview *F_Preview = nullptr;

namespace {

// Builds a sunken frame of fixed size, so the toolbar panels keep their dimensions whatever the
// captions inside them become in another language. The parent owns the frame.
QFrame *loweredPanel(const char *name, QWidget *parent, int width, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedSize(width, height);
    return panel;
}

// The paging arrows in the house's navy: a triangle towards `direction` (-1 back, +1 on), with a
// bar at its point for the first and last page.
QIcon arrow(int direction, bool bar)
{
    // The shapes are laid out on a 16-pixel square, and the two directions mirror each other
    // around its middle: every x of the back arrow and its counterpart in the forward arrow add up
    // to 16, as 3.5 and 12.5 do for the tips.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(est03::forms::navy());
    const double tip = direction < 0 ? 3.5 : 12.5, base = direction < 0 ? 11.5 : 4.5;
    painter.drawPolygon(QPolygonF({QPointF(base, 3), QPointF(tip, 8), QPointF(base, 13)}));
    // The bar touches the tip from outside: it spans x 2 to 3.5 for the back arrow, whose tip is
    // at 3.5, and 12.5 to 14 for the forward one, whose tip is at 12.5.
    if (bar)
        painter.drawRect(QRectF(direction < 0 ? 2 : 12.5, 3, 1.5, 10));
    return QIcon(pixmap);
}

// The button refuses the focus, so clicking it leaves the keyboard in the page box, where the
// scrolling keys are handled.
QToolButton *pagingButton(const char *name, QWidget *parent, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    button->setIcon(icon);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The colour goes in through the label's palette, on a copy that is set back; changing the copy
// alone would have no effect.
QLabel *panelCaption(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, est03::forms::navy());
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

// Creation order matters here: the viewer exists before the find bar and the outline that take a
// reference to it, and every widget and action exists before retranslate gives them their texts.
// Signals are connected last, so filling the controls runs no handler. The widgets are children of
// the dialog and are freed with it.
TF_Preview::TF_Preview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    resize(979, 692);
    setFont(est03::forms::houseFont(8));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // the house's white strip, taller here: 50-pixel buttons and the paging and zoom panels
    Panel_ToolBar = new est03::forms::ToolBarStrip(this);
    ToolBar1 = Panel_ToolBar->ToolBar1;
    ToolBar1->setFixedHeight(55);
    // The strip's height is the sum of its three layers, so a change to the 55 pixels of the tool
    // bar has to be made here as well as on the line above.
    Panel_ToolBar->setFixedHeight(Panel_ToolBar->Panel_TopToolBar->height() + 55 + Panel_ToolBar->Bevel_Panel->height());
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("sair"), 65);
    B_Sair->setFixedSize(65, 50);
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("imprime"), 65);
    B_Imprime->setFixedSize(65, 50);
    ToolButton7 = Panel_ToolBar->addSpacer(QStringLiteral("ToolButton7"), 8);

    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *panels = new QHBoxLayout(Panel4);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);

    Panel2 = loweredPanel("Panel2", Panel4, 155, 49);
    Label1 = panelCaption(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpeedButton3 = pagingButton("SpeedButton3", Panel2, arrow(-1, true));
    SpeedButton4 = pagingButton("SpeedButton4", Panel2, arrow(-1, false));
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont pageFont = NumEdit1->font();
    pageFont.setBold(true);
    pageFont.setPointSize(10);
    NumEdit1->setFont(pageFont);
    NumEdit1->setValue(1);
    SpeedButton5 = pagingButton("SpeedButton5", Panel2, arrow(1, false));
    SpeedButton6 = pagingButton("SpeedButton6", Panel2, arrow(1, true));
    auto *paging = new QVBoxLayout(Panel2);
    paging->setContentsMargins(3, 2, 3, 2);
    paging->setSpacing(1);
    paging->addWidget(Label1);
    auto *pagingRow = new QHBoxLayout;
    pagingRow->setSpacing(2);
    pagingRow->addWidget(SpeedButton3);
    pagingRow->addWidget(SpeedButton4);
    pagingRow->addWidget(NumEdit1);
    pagingRow->addWidget(SpeedButton5);
    pagingRow->addWidget(SpeedButton6);
    paging->addLayout(pagingRow);

    Panel3 = loweredPanel("Panel3", Panel4, 138, 49);
    Label2 = panelCaption(Panel3);
    Label2->setObjectName(QStringLiteral("Label2"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setFocusPolicy(Qt::ClickFocus);
    auto *zoom = new QVBoxLayout(Panel3);
    zoom->setContentsMargins(3, 2, 3, 2);
    zoom->setSpacing(1);
    zoom->addWidget(Label2);
    zoom->addWidget(AdrockComboBox1);

    panels->addWidget(Panel2);
    panels->addWidget(Panel3);
    // The cast is unchecked: it relies on the strip laying its tool bar out with a QHBoxLayout.
    // Inserting at count() - 1 puts the paging and zoom panels in front of the layout's last item
    // instead of after it.
    auto *bar = static_cast<QHBoxLayout *>(ToolBar1->layout());
    bar->insertWidget(bar->count() - 1, Panel4, 0, Qt::AlignTop);
    Panel_ToolBar->addSpacer(QStringLiteral("findSpacer"), 8);
    findButton = Panel_ToolBar->addButton(QStringLiteral("findButton"), QStringLiteral("localiza"), 65);
    findButton->setFixedSize(65, 50);
    outlineButton = Panel_ToolBar->addButton(QStringLiteral("outlineButton"), QStringLiteral("grupos"), 65);
    outlineButton->setFixedSize(65, 50);
    outlineButton->setCheckable(true);

    ppViewer1 = new PageViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The viewer takes no focus, so the page box keeps it and its event filter turns the arrow,
    // page, Home and End keys into scrolling.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    // around the page the button-shadow colour (the viewer's Dark), the page itself in the window
    // colour (Base): the viewer's own palette roles

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    auto *status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    status->addWidget(L_Status);

    findBar = new est03::output::PreviewFindBar(*ppViewer1, this);
    outlinePane = new est03::output::PreviewOutline(*ppViewer1, this);
    auto *pane = new QSplitter(Qt::Horizontal, this);
    pane->setObjectName(QStringLiteral("outlineSplitter"));
    pane->setChildrenCollapsible(false);
    pane->addWidget(outlinePane);
    pane->addWidget(ppViewer1);
    // Only the viewer has a stretch factor, so widening the window gives the extra room to the
    // page while the outline keeps its width.
    pane->setStretchFactor(1, 1);
    pane->setSizes({260, 700});

    outer->addWidget(Panel_ToolBar);
    outer->addWidget(findBar);
    outer->addWidget(pane, 1);
    outer->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QString());
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->addAction(QString());
    Irparapgina1->setObjectName(QStringLiteral("Irparapgina1"));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QString());
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    findAction = PopupMenu1->addAction(QString());
    findAction->setObjectName(QStringLiteral("findAction"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findNextAction = PopupMenu1->addAction(QString());
    findNextAction->setObjectName(QStringLiteral("findNextAction"));
    findNextAction->setShortcut(QKeySequence(Qt::Key_F3));
    findPreviousAction = PopupMenu1->addAction(QString());
    findPreviousAction->setObjectName(QStringLiteral("findPreviousAction"));
    findPreviousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    outlineAction = PopupMenu1->addAction(QString());
    outlineAction->setObjectName(QStringLiteral("outlineAction"));
    outlineAction->setCheckable(true);
    N3 = PopupMenu1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    Sair1 = PopupMenu1->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    // Being a window shortcut, Escape leaves through the close button's handler instead of
    // QDialog's own handling of the key.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // the menu's shortcuts work anywhere in the window, as a form's popup menu does
    for (QAction *action : {Imprime1, Irparapgina1, Zoom1, findAction, findNextAction, findPreviousAction, Sair1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // An action's shortcut works only through a visible widget that holds the action, and the
        // popup menu is hidden most of the time. A new menu entry with a shortcut must therefore
        // join the list above; outlineAction has none and stays out.
        addAction(action);
    }

    retranslate();

    connect(B_Sair, &est03::forms::SpeedButton::clicked, this, guarded([this](bool) { B_SairClick(); }));
    connect(B_Imprime, &est03::forms::SpeedButton::clicked, this, guarded([this](bool) { B_ImprimeClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded([this](bool) { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded([this](bool) { SpeedButton4Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded([this](bool) { SpeedButton5Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded([this](bool) { SpeedButton6Click(); }));
    // The activated signal comes only from a choice made by the user, also when the same entry is
    // picked again; setting the index from code does not change the zoom.
    connect(AdrockComboBox1, &QComboBox::activated, this, guarded([this](int) { AdrockComboBox1Change(); }));
    connect(ppViewer1, &PageViewer::pageChanged, this, guarded([this](int) { ppViewer1PageChange(); }));
    connect(ppViewer1, &PageViewer::statusChanged, this, guarded([this](const QString &) { ppViewer1StatusChange(); }));
    // The error arrives as an exception_ptr carried by a signal, so there is nothing to catch
    // here: it goes straight to the common exception handler.
    connect(ppViewer1, &PageViewer::generationFailed, this,
            [](std::exception_ptr error) { est03::ui::handleException(error); });
    connect(Imprime1, &QAction::triggered, this, guarded([this](bool) { Imprime1Click(); }));
    connect(Irparapgina1, &QAction::triggered, this, guarded([this](bool) { Irparapgina1Click(); }));
    connect(Zoom1, &QAction::triggered, this, guarded([this](bool) { Zoom1Click(); }));
    connect(Sair1, &QAction::triggered, this, guarded([this](bool) { Sair1Click(); }));
    connect(NumEdit1, &TNumEdit::exited, this, guarded([this] { NumEdit1Exit(); }));
    connect(findButton, &est03::forms::SpeedButton::clicked, this, guarded([this](bool) { findBar->open(); }));
    connect(findAction, &QAction::triggered, this, guarded([this](bool) { findBar->open(); }));
    connect(findNextAction, &QAction::triggered, this, guarded([this](bool) { findBar->findNext(); }));
    connect(findPreviousAction, &QAction::triggered, this, guarded([this](bool) { findBar->findPrevious(); }));
    // The focus returns to the page box only if the find bar held it; otherwise closing the bar
    // would pull it away from the control in use.
    connect(findBar, &est03::output::PreviewFindBar::closed, this, guarded([this](bool hadFocus) {
                if (hadFocus)
                    NumEdit1->setFocus(Qt::OtherFocusReason);
            }));
    connect(outlineButton, &est03::forms::SpeedButton::clicked, this, guarded([this](bool on) { showOutline(on); }));
    connect(outlineAction, &QAction::triggered, this, guarded([this](bool on) { showOutline(on); }));
    // The filter is what notices the box's first focus and its keys; without it no focus would
    // start the report.
    NumEdit1->installEventFilter(this);

    // the page box is the first control to take the focus
    setTabOrder(NumEdit1, AdrockComboBox1);
}

// The viewer is a child and is destroyed after this body, so generation is stopped while the
// window and its other controls are still whole.
TF_Preview::~TF_Preview()
{
    ppViewer1->stopGeneration();
    if (F_Preview == this)
        F_Preview = nullptr;
}

// Runs once from the constructor and again at each language change, so it must be repeatable and
// must keep what the user has selected.
void TF_Preview::retranslate()
{
    setWindowTitle(tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    Label1->setText(tr("Paginação"));
    SpeedButton3->setToolTip(tr("Primeira página"));
    SpeedButton4->setToolTip(tr("Página anterior"));
    SpeedButton5->setToolTip(tr("Próxima página"));
    SpeedButton6->setToolTip(tr("Última página"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    Label2->setText(tr("Zoom"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // Clearing the list loses the selection, so the index is saved first. On the first run the
    // list is empty and the index is -1, which the max below turns into 0, the page-width entry.
    const int selected = AdrockComboBox1->currentIndex();
    const QSignalBlocker block(AdrockComboBox1);
    AdrockComboBox1->clear();
    // AdrockComboBox1Change depends on this order: entries 0 to 2 are recognised by index, and
    // those after them must read as a whole number followed by a percent sign.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                               QStringLiteral("100%"), QStringLiteral("150%")});
    AdrockComboBox1->setCurrentIndex(std::max(0, selected));
    Imprime1->setText(tr("Imprime"));
    Irparapgina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
    findButton->setText(tr("&Localiza"));
    findButton->setToolTip(tr("Localizar um texto nas páginas (Ctrl+F)"));
    outlineButton->setText(tr("&Grupos"));
    outlineButton->setToolTip(tr("Mostrar ou ocultar os grupos do relatório"));
    findAction->setText(tr("Localizar ..."));
    findNextAction->setText(tr("Localizar próxima"));
    findPreviousAction->setText(tr("Localizar anterior"));
    outlineAction->setText(tr("Grupos do relatório"));
    // The placeholder is set only while the label is empty, so a language change does not wipe the
    // status the viewer last reported.
    if (L_Status->text().isEmpty())
        L_Status->setText(QStringLiteral("..."));
}

void TF_Preview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Passes on the address of the caller's report, which must stay alive as long as the preview uses
// it: generation starts later, once the page box gets the focus.
void TF_Preview::attach(est03::report::Report &Report)
{
    ppViewer1->setReport(&Report);
}

// The report is attached before exec because showing the window already leads to generation. The
// call returns when the user closes the window, and the dialog's result is dropped.
void TF_Preview::Execute(est03::report::Report &Report)
{
    attach(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would reset Executed and start the report over.
    if (!event->spontaneous())
        est03::ui::guard([this] { FormShow(); });
}

void TF_Preview::hideEvent(QHideEvent *event)
{
    // nothing is generated for a window no one sees
    ppViewer1->stopGeneration();
    QDialog::hideEvent(event);
}

// Generation stops before the base class closes the window. Hiding and destruction stop it again,
// so stopGeneration has to tolerate repeated calls.
void TF_Preview::closeEvent(QCloseEvent *event)
{
    ppViewer1->stopGeneration();
    QDialog::closeEvent(event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent *event)
{
    // popup returns at once, unlike exec, so no nested event loop runs here; the chosen action
    // arrives through its triggered signal.
    PopupMenu1->popup(event->globalPos());
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees each event before the box does and does not consume it, so the focus and
    // typed digits still reach the box.
    if (watched == NumEdit1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            est03::ui::guard([this] { NumEdit1Enter(); });
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            est03::ui::guard([this, key] { NumEdit1KeyDown(key); });
            break;  // the box receives the key as well
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::FormShow()
{
    // Must come before the focus is set below: the focus handler starts generation only while this
    // flag is false, and each new showing has to generate again.
    Executed = false;
    // the viewer starts at page width: no zoom change to run
    const QSignalBlocker block(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    // shown again with the focus still in the page box: that is its first focus of this showing
    if (NumEdit1->hasFocus())
        NumEdit1Enter();
    else
        NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Starts generation at the first focus of a showing; later ones, such as the return from the zoom
// list, find the flag set and do nothing. The flag is raised before the call, so a focus event
// arriving during it cannot start a second run.
void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    Executed = true;
    ppViewer1->startGeneration();
}

void TF_Preview::NumEdit1Exit()
{
    // Formatting with no decimals rounds to a whole number, so 3 becomes "3" and then page 3. A
    // value too large for an int converts to 0, and whatever results is handed to gotoPage without
    // a check here.
    const int page = QString::number(NumEdit1->Value(), 'f', 0).toInt();
    ppViewer1->gotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(QKeyEvent *Key)
{
    // Only Shift, Ctrl and Alt are kept, so the keypad flag does not stop Ctrl+Home on the numeric
    // keypad from counting as Ctrl alone.
    const Qt::KeyboardModifiers mods = Key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrlAlone = mods == Qt::ControlModifier;
    PageViewer &v = *ppViewer1;
    // The scroll position at which the end of the page is in view: a range of 1200 in a view of
    // 800 gives 400. A page of 600 in the same view gives -200, so position 0 is already past it
    // and Page Down turns the page at once.
    const int bottom = v.verticalRange() - v.clientHeight();
    const int step = v.verticalStep();
    switch (Key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes to the typed page just as leaving the box does, but the focus stays, so
        // another number can be typed.
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // At the top of a page the key turns back to the end of the previous one, so reading
        // backwards is continuous; elsewhere it moves ten line steps, 200 units for a step of 20.
        if (v.verticalPosition() == 0) {
            v.priorPage();
            // The range is read again after the page change, since pages may differ in height and
            // bottom was worked out for the page just left.
            v.setVerticalPosition(v.verticalRange() - v.clientHeight());
        } else {
            v.setVerticalPosition(v.verticalPosition() - 10 * step);
        }
        break;
    case Qt::Key_PageDown:
        // The comparison is >= because bottom is negative when the page is shorter than the view.
        if (v.verticalPosition() >= bottom) {
            v.nextPage();
            v.setVerticalPosition(0);
        } else {
            v.setVerticalPosition(v.verticalPosition() + 10 * step);
        }
        break;
    // With Ctrl, the top of the first page or the bottom of the last one: the reader lands where
    // the report starts or ends, not at the height the previous page was scrolled to.
    case Qt::Key_Home:
        if (ctrlAlone)
            v.firstPage();
        v.setVerticalPosition(0);
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            v.lastPage();
        // Worked out after the possible jump to the last page, whose height may differ from that
        // of the page left behind.
        v.setVerticalPosition(v.verticalRange() - v.clientHeight());
        break;
    case Qt::Key_Up:
        v.setVerticalPosition(v.verticalPosition() - step);
        break;
    case Qt::Key_Down:
        v.setVerticalPosition(v.verticalPosition() + step);
        break;
    case Qt::Key_Left:
        v.setHorizontalPosition(v.horizontalPosition() - v.horizontalStep());
        break;
    case Qt::Key_Right:
        v.setHorizontalPosition(v.horizontalPosition() + v.horizontalStep());
        break;
    default:
        break;
    }
}

// Applies the chosen entry by its position in the list that retranslate fills. The first two are
// modes the viewer fits to its window; the others are fixed percentages.
void TF_Preview::AdrockComboBox1Change()
{
    switch (AdrockComboBox1->currentIndex()) {
    case 0:
        ppViewer1->setZoomSetting(PageViewer::ZoomSetting::PageWidth);
        break;
    case 1:
        ppViewer1->setZoomSetting(PageViewer::ZoomSetting::WholePage);
        break;
    case 2:
        ppViewer1->setZoomPercentage(100);
        break;
    default: {
        // "10%" ... "150%"
        QString text = AdrockComboBox1->currentText();
        // These entries are not translated, so the text parses the same way in every language:
        // "75%" becomes 75.
        text.remove(QLatin1Char('%'));
        ppViewer1->setZoomPercentage(text.toInt());
        break;
    }
    }
    // Gives the keyboard back to the page box so that the scrolling keys work right after a zoom
    // change. Executed is normally set by then, so this focus does not restart the report.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1PageChange()
{
    NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->statusText());
}

// The paging buttons only move the viewer; the number in the page box follows through its
// pageChanged signal.
void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

void TF_Preview::B_ImprimeClick()
{
    SpeedButton1Click();
}

// Prints in stages: make sure all pages exist, refuse an incomplete report, let the user choose
// printer and range, then print that range behind a progress dialog. Each stage can end the click
// with nothing printed.
void TF_Preview::SpeedButton1Click()
{
    if (!ppViewer1->report())
        return;
    // Printing may come before the page box ever had the focus. Setting the flag here keeps a
    // later first focus from starting generation again.
    if (!Executed) {
        Executed = true;
        ppViewer1->startGeneration();
    }
    if (ppViewer1->generating()) {
        // the print dialog offers the range of all pages: the rest is made first
        est03::ui::ProgressDialog progress(tr("Imprimindo"), this);
        // A false result, as when the user gives up waiting, ends the click before any printer
        // dialog appears.
        if (!est03::output::finishGenerationShowingProgress(*ppViewer1, progress))
            return;
    }
    // Tested only after the wait above, because generation can also fail during its remaining
    // pages.
    if (ppViewer1->failed()) {
        // What is on screen stops where the error came: printing it would pass a truncated report
        // off as the whole one.
        est03::ui::Dialogs::instance().message(
            est03::ui::MessageKind::Warning, tr("O relatório não foi gerado por completo e não pode ser impresso."));
        return;
    }
    // Read once generation is over, so the count covers the whole report and can bound the range
    // offered in the dialog.
    const int pages = ppViewer1->pageCount();
    if (pages == 0 || !ppViewer1->document())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setFromTo(1, pages);
    if (!est03::ui::Dialogs::instance().printSetup(printer, pages))
        return;
    int from = 1, to = pages;
    // A first page of 0 means that no range was set in the printer; the whole report is then
    // printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, pages);
        // The end is held between the start and the last page, and 0 stands for the last page.
        // With 10 pages, 8 to 20 prints 8 to 10, 5 to 3 prints page 5 alone, and 3 to 0 prints 3
        // to 10.
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, from, pages);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // At least 1, in case the viewer has no current page to report.
        from = to = std::max(1, ppViewer1->currentPage());
    }
    // the document stays alive while it prints, whatever the window does meanwhile
    const std::shared_ptr<const est03::report::Document> document = ppViewer1->document();
    est03::ui::ProgressDialog progress(tr("Imprimindo"), this);
    est03::output::printShowingProgress(*document, printer, from, to, progress);
}

void TF_Preview::B_SairClick()
{
    SpeedButton2Click();
}

void TF_Preview::SpeedButton2Click()
{
    // Closing passes through closeEvent, which stops generation, and then ends the exec call in
    // Execute.
    close();
}

// Goes through the button, so the menu, Ctrl+P and the tool bar share one path to printing.
void TF_Preview::Imprime1Click() { B_Imprime->click(); }
void TF_Preview::Irparapgina1Click()
{
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
    // the page typed next replaces the one shown, also when the box had the focus already
    NumEdit1->selectAll();
}
void TF_Preview::Zoom1Click() { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click() { B_Sair->click(); }

// The one place that changes the outline's visibility, so the pane, the button and the menu entry
// agree whichever was used. setChecked emits neither clicked nor triggered, the signals connected
// to this method, so it does not call itself again.
void TF_Preview::showOutline(bool show)
{
    outlinePane->setVisible(show);
    outlineButton->setChecked(show);
    outlineAction->setChecked(show);
}
