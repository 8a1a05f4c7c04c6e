#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

class QFrame;
class QHBoxLayout;

namespace est03::forms {

// The navy of the tool-bar buttons and of the messages.
QColor navy();
// The font of the module's windows (the ERP's 8-point sans serif) in `pointSize`.
QFont houseFont(int pointSize = 8);

// One of the module's own pictures (":/forms/pictures/NAME.svg") drawn `side` pixels square, with
// its greyed form for a disabled button. A missing name gives a null icon.
QIcon picture(const QString &name, int side = 16);

// The flat tool-bar button of the house: no frame until the mouse is over it, its picture centred
// above a bold navy caption whose '&' letter is its Alt shortcut. It never takes the focus, so the
// control being edited keeps it until the button's handler commits it.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);
    // The picture by name (see picture()); the name stays readable for tests and screenshots.
    void setPicture(const QString &name);
    QString pictureName() const { return pictureName_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString pictureName_;
};

// The white strip across the top of a window: `Panel_ToolBar` holding the 5-pixel strip
// `Panel_TopToolBar`, the tool bar `ToolBar1` and the line `Bevel_Panel` at its foot.
class ToolBarStrip : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarStrip(QWidget *parent = nullptr);

    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Bevel_Panel;

    // Buttons are 26 high and, unless told, 70 wide; they line up left to right in call order.
    SpeedButton *addButton(const QString &objectName, const QString &pictureName, int width = 70);
    // A gap between groups of buttons (a tool-bar divider or a thin panel).
    QWidget *addSpacer(const QString &objectName, int width);

private:
    QHBoxLayout *buttons_;
};

// Draws the tick of every check box inside `window` within its box: the platform's own tick can
// reach past the box's edge at the house font's size. GUI thread only.
void keepTicksInTheirBoxes(QWidget *window);

}  // namespace est03::forms
