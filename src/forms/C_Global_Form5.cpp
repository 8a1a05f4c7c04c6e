/*
 * Lays out the frame that the other forms build on: a tool-bar strip above a client area, with no
 * margins or gaps. Descendants run their constructors after this one, so the strip and the area
 * already exist when they add to them. A language change calls the virtual retranslateUi, which
 * reaches the most derived texts.
 */
#include "forms/C_Global_Form5.h"

#include <QEvent>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setFont(est03::forms::houseFont());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_ToolBar = new est03::forms::ToolBarStrip(this);
    column->addWidget(Panel_ToolBar);
    Panel_Separator_1 = Panel_ToolBar->addSpacer(QStringLiteral("Panel_Separator_1"), 1);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    // Stretch 1 gives the client area all the height the strip leaves.
    column->addWidget(clientArea_, 1);

    TF_Global_Form5::retranslateUi();
}

void TF_Global_Form5::retranslateUi() { setWindowTitle(tr("<Inserir um Título>")); }

void TF_Global_Form5::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
