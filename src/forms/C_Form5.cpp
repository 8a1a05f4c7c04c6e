/*
 * Gives a window its exit button, its Esc shortcut and its Enter navigation. Button, shortcut and
 * context menu end in the same place: Sair1 clicks B_Sair, whose handler closes the window. Keys
 * arrive through the key preview and go to FormKeyPress. FormCreate and FormDestroy frame the
 * object's life, while FormShow follows each show that the program asks for.
 */
#include "forms/C_Form5.h"

#include "forms/enter_navigation.h"
#include "platform/ui/guard.h"
#include "platform/ui/key_preview.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    // Replaces the base's flags as a whole, which drops its fixed-size hint and adds the minimise
    // button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette colours = palette();
    // The base sets white window text; this puts it back to black.
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("sair"));
    connect(B_Sair, &QAbstractButton::clicked, this, est03::ui::guarded([this](bool) { B_SairClick(B_Sair); }));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only while the action belongs to a widget of the active window; being in
    // a closed popup menu is not enough.
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, est03::ui::guarded([this](bool) { Sair1Click(Sair1); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu3->popup(mapToGlobal(at)); });

    keyPreview_ = new est03::ui::KeyPreview(this, [this](QObject *sender, QChar &key) { FormKeyPress(sender, key); });
    TF_Single_Form5::retranslateUi();
    FormCreate(this);
}

TF_Single_Form5::~TF_Single_Form5() { FormDestroy(this); }

void TF_Single_Form5::retranslateUi() {
    TF_Global_Form5::retranslateUi();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::B_SairClick(QObject *) { close(); }

// Going through the button means that Esc does nothing while B_Sair is disabled.
void TF_Single_Form5::Sair1Click(QObject *) { B_Sair->click(); }

void TF_Single_Form5::FormKeyPress(QObject *Sender, QChar &Key) {
    est03::forms::enterAsTab(this, qobject_cast<QWidget *>(Sender), Key);
}

void TF_Single_Form5::FormCreate(QObject *) {
    // Nothing is processed here on purpose: a queued call or timer run now would find a window
    // still being built. The window paints as soon as the event loop runs.
}

void TF_Single_Form5::FormShow(QObject *) {}

void TF_Single_Form5::FormDestroy(QObject *) {}

void TF_Single_Form5::showEvent(QShowEvent *event) {
    TF_Global_Form5::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and must not run FormShow again.
    if (!event->spontaneous())
        est03::ui::guard([this] { FormShow(this); });
}
