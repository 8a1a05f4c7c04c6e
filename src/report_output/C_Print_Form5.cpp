/*
 * Builds the base window of a report: a button strip, an empty client area below it and the path
 * from a click to the output. The two output buttons go through runProtected(), which commits the
 * field being typed in, refuses a nested run and calls a stored handler; by default this leads to
 * B_VisualizaClick() or B_ImprimeClick(), whose bodies here are empty. Preview() runs a preview
 * window for a report, and the export methods pass their work to XLS or to a modal form. The
 * window fits its height and first position to the free area of its screen.
 */
#include "report_output/C_Print_Form5.h"

#include "report_output/U_Preview.h"

#include "forms/enter_navigation.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/guard.h"
#include "platform/ui/key_preview.h"
#include "report_output/U_RelatorioExportar.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int outputButtonWidth = 65;
}

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(est03::forms::houseFont());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFixedSize(481, 199);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_ToolBar = new est03::forms::ToolBarStrip(this);
    column->addWidget(Panel_ToolBar);
    B_Visualiza = Panel_ToolBar->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("visualiza"), outputButtonWidth);
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("imprime"), outputButtonWidth);
    B_Exportar = Panel_ToolBar->addButton(QStringLiteral("B_Exportar"), QStringLiteral("exportar"), outputButtonWidth);
    B_Envia = Panel_ToolBar->addButton(QStringLiteral("B_Envia"), QStringLiteral("envia"), outputButtonWidth);
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("sair"), outputButtonWidth);
    ToolButton1 = Panel_ToolBar->addSpacer(QStringLiteral("ToolButton1"), 8);
    B_Exportar->hide();
    B_Envia->hide();
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    column->addWidget(clientArea_, 1);

    // A QPrinter despite its name; B_ConfiguraClick() hands it to the printer setup.
    PrintDialog1 = std::make_unique<QPrinter>();
    connect(B_Sair, &QAbstractButton::clicked, this, est03::ui::guarded([this](bool) { B_SairClick(B_Sair); }));
    // Esc leaves a report window as it leaves every other window of the module.
    auto *leave = new QAction(this);
    leave->setObjectName(QStringLiteral("Sair1"));
    leave->setShortcut(QKeySequence(Qt::Key_Escape));
    leave->setShortcutContext(Qt::WindowShortcut);
    addAction(leave);
    // Esc goes through the button's click(), so it takes the same guarded path as the mouse and
    // does nothing while the button is disabled.
    connect(leave, &QAction::triggered, B_Sair, &QAbstractButton::click);
    keyPreview_ = new est03::ui::KeyPreview(this, [this](QObject *sender, QChar &key) { FormKeyPress(sender, key); });

    // The buttons must exist by now, as their texts are set here. A derived class's part is not
    // built yet during this constructor, so the qualified call names the version that can run.
    TF_Print_Form5::retranslateUi();
    FormCreate(this);
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::retranslateUi() {
    setWindowTitle(tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Exportar->setText(tr("E&xportar"));
    B_Exportar->setToolTip(tr("Exportar"));
    B_Envia->setText(tr("&Envia"));
    B_Envia->setToolTip(tr("Enviar E-mail"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

void TF_Print_Form5::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void TF_Print_Form5::FormCreate(QObject *) {
    // No events are processed here: a queued call or timer would run inside a window still being
    // built (and the caller's code with it); the window paints once the loop runs anyway.
    // The window's own handlers, reached through the virtual calls once the window is complete.
    EventoVisualizaFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject *sender) { B_ImprimeClick(sender); };
    // The click looks up the stored handler when it happens, so another function assigned to
    // EventoVisualizaFilho or EventoImprimeFilho later takes effect without a new connection.
    connect(B_Visualiza, &QAbstractButton::clicked, this,
            est03::ui::guarded([this](bool) { VisualizaProtegido(B_Visualiza); }));
    connect(B_Imprime, &QAbstractButton::clicked, this,
            est03::ui::guarded([this](bool) { ImprimeProtegido(B_Imprime); }));
    BotaoClicado = false;
}

void TF_Print_Form5::VisualizaProtegido(QObject *Sender) { runProtected(EventoVisualizaFilho, Sender); }

void TF_Print_Form5::ImprimeProtegido(QObject *Sender) { runProtected(EventoImprimeFilho, Sender); }

// The order matters: a failure while the field is committed leaves before BotaoClicado is set, so
// the next click is accepted again. The Abort for a nested click ends silently in guarded().
void TF_Print_Form5::runProtected(const ClickHandler &handler, QObject *sender) {
    // The filter field being typed in validates and describes its code before the report reads it.
    est03::ui::commitFocus(this);
    // The handler runs the event loop while queries open and pages are made: a second click then
    // must not start another report.
    if (BotaoClicado)
        throw est03::ui::Abort();
    // Set only after the test above, so a refused second call does not clear the flag of the run
    // in progress. The scope guard resets it on a normal return and on an exception; otherwise
    // both buttons would stay blocked after a failed report.
    BotaoClicado = true;
    const auto release = qScopeGuard([this] { BotaoClicado = false; });
    if (handler)
        handler(sender);
}

void TF_Print_Form5::B_VisualizaClick(QObject *) {}

void TF_Print_Form5::B_ImprimeClick(QObject *) {}

void TF_Print_Form5::B_SairClick(QObject *) { close(); }

void TF_Print_Form5::ToolButton6Click(QObject *) { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject *) { est03::ui::Dialogs::instance().printSetup(*PrintDialog1); }

void TF_Print_Form5::Preview(QObject *, est03::report::Report &Report) {
    auto window = std::make_unique<TF_Preview>(this);
    // F_Preview is valid only while Execute() runs. Both ways out reset it before the unique_ptr
    // destroys the window, so it is not left pointing at a deleted object.
    F_Preview = window.get();
    try {
        window->Execute(Report);
    } catch (...) {
        F_Preview = nullptr;
        throw;
    }
    F_Preview = nullptr;
}

void TF_Print_Form5::FormKeyPress(QObject *Sender, QChar &Key) {
    // Key is the reference KeyPreview passed in, so a character set to 0 here swallows the key
    // press.
    est03::forms::enterAsTab(this, qobject_cast<QWidget *>(Sender), Key);
}

void TF_Print_Form5::FormShow(QObject *) {}

namespace {

// What the window system adds above a window: its title bar and frame, before it has shown one.
int titleBarRoom(const QWidget &window)
{
    // An estimate from the style, with 8 pixels added for the frame: a title bar of 24 gives 32.
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 8;
}

QRect freeArea(const QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Without any screen the rectangle is invalid, which callers test before using it.
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

void TF_Print_Form5::setFormHeight(int height) {
    // Keeps the height asked for, not the one the screen allowed.
    formHeight_ = height;
    const QRect free = freeArea(*this);
    const int room = free.isValid() ? free.height() - titleBarRoom(*this) : height;
    // With 768 free pixels and 32 for the title bar the room is 736: a request for 900 gives 736,
    // one for 400 stays 400. The lower bound of three tool bar heights is applied last, so it wins
    // even on a screen too small for it.
    setFixedHeight(std::max(std::min(height, room), Panel_ToolBar->sizeHint().height() * 3));
}

void TF_Print_Form5::showEvent(QShowEvent *event) {
    // Placed at the first show, when the height set through setFormHeight() is known; later shows
    // leave the window where it is.
    if (!centred_) {
        centred_ = true;
        // centred with its title bar, and never above the free area's top
        if (const QRect free = freeArea(*this); free.isValid()) {
            const int title = titleBarRoom(*this);
            const int left = free.left() + (free.width() - width()) / 2;
            // In a free area 768 high a window of 199 with a title of 32 starts (768 - 199 - 32) /
            // 2 = 268 pixels down. A window too tall would give a negative offset, which becomes
            // 0.
            const int top = free.top() + std::max(0, (free.height() - height() - title) / 2);
            move(left, top);
        }
    }
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and do not run FormShow() again. The guard keeps its exceptions out of Qt's event delivery.
    if (!event->spontaneous())
        est03::ui::guard([this] { FormShow(this); });
}

void TF_Print_Form5::exportar_excel2(est03::db::Query &Q_Registro, const QString &caminho) {
    XLS.exportTypedWorkbook(Q_Registro, caminho);
}

void TF_Print_Form5::exportar_excel(est03::db::Query &Q_Registro, const QString &caminho, int NumeroTotalColunas) {
    XLS.exportSniffedWorkbook(Q_Registro, caminho, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_pdf(est03::report::Report &ppRelatorio, const QString &caminho) {
    XLS.exportPdf(ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_relatorio(est03::db::Query &Q_Registro, est03::report::Report &ppRelatorio,
                                        int NumeroTotalColunas) {
    TF_RelatorioExportar form(this);  // owned by the window that exports, which it stands over
    // The form borrows the caller's query and report by address; it is destroyed on return, so
    // these pointers do not outlast the call.
    form.Q_Registro = &Q_Registro;
    form.ppRelatorio = &ppRelatorio;
    form.NumeroTotalColunas = NumeroTotalColunas;
    est03::ui::Dialogs::instance().showModal(form);
}

void TF_Print_Form5::AbrePlanilha(const QString &caminho) { XLS.openSpreadsheet(caminho); }
