/*
 * Draws the common look of the windows: fonts, SVG pictures, flat toolbar buttons and check box
 * ticks. ToolBarStrip stacks a thin strip, a button row and a bevel, and fills the row with
 * SpeedButtons, whose icons come from picture() and whose painting is done entirely by hand.
 * keepTicksInTheirBoxes works separately, giving a window's existing check boxes a shared style
 * that draws the tick itself.
 */
#include "forms/house_look.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionToolButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>

namespace est03::forms {

namespace {

constexpr int toolBarHeight = 37;
constexpr int topStripHeight = 5;
constexpr int bevelHeight = 3;
constexpr int buttonHeight = 26;

QPixmap render(QSvgRenderer &renderer, int side, qreal ratio) {
    // The pixmap is sized in device pixels: a side of 16 at ratio 2 gives 32 by 32. The ratio is
    // attached after painting, so the picture is drawn over the full 32 and then counts as 16
    // wide.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

QColor navy() { return QColor(0, 0, 128); }

QFont houseFont(int pointSize) {
    QFont font;
    // Liberation Sans has Arial's metrics, so the captions fit the widths the windows were drawn for.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    font.setPointSize(pointSize);
    return font;
}

QIcon picture(const QString &name, int side) {
    QSvgRenderer renderer(QStringLiteral(":/forms/pictures/%1.svg").arg(name));
    // A missing or unreadable picture gives a null icon, and the button then shows its caption
    // alone.
    if (!renderer.isValid())
        return {};
    QIcon icon;
    // Two resolutions are stored, so a high-density screen has a sharper pixmap to choose from.
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(render(renderer, side, ratio));
    return icon;
}

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent) {
    setAutoRaise(true);
    // Clicking the button leaves the focus in the field being edited, and Tab passes the button
    // by.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont font = houseFont(8);
    font.setBold(true);
    setFont(font);
    setCursor(Qt::ArrowCursor);
}

void SpeedButton::setPicture(const QString &name) {
    pictureName_ = name;
    setIcon(picture(name));
}

// Replaces QToolButton's painting without calling it, so the edges, picture and caption appear
// only as drawn here.
void SpeedButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect area = rect();
    // Flat until the mouse is over it: then raised, and sunken while pressed.
    if (isEnabled() && (isDown() || isChecked() || underMouse())) {
        // Swapping the two pens turns the raised edge into a sunken one: light falls on the top
        // and left when raised, on the bottom and right when pressed or checked.
        const bool sunken = isDown() || isChecked();
        const QColor light(Qt::white), dark(128, 128, 128);
        painter.setPen(sunken ? dark : light);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(sunken ? light : dark);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    }
    const QFontMetrics metrics(font());
    // The picture gets the height the caption leaves, between 8 and 16 pixels. In a button 26 high
    // with text 14 high, 26 - 14 + 1 gives 13; with text 10 high, 17 is cut to 16.
    const int textHeight = metrics.height();
    // The caption's line spacing leaves room above its capitals: the picture may use it.
    const int side = std::max(8, std::min(16, area.height() - textHeight + 1));
    // Picture and caption move one pixel right and down while the button is held, but not when it
    // is merely checked.
    const int shift = isDown() ? 1 : 0;
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = icon().pixmap(QSize(side, side), devicePixelRatioF(), mode);
    painter.drawPixmap(QRect((area.width() - side) / 2 + shift, 1 + shift, side, side), pixmap);

    QRect textArea(shift, area.height() - textHeight + shift, area.width(), textHeight);
    painter.setFont(font());
    painter.setPen(isEnabled() ? navy() : QColor(128, 128, 128));
    // TextShowMnemonic draws the letter after an ampersand underlined, so "&Imprime" appears
    // without the ampersand.
    painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
}

ToolBarStrip::ToolBarStrip(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setFixedHeight(toolBarHeight);
    // Without this a plain child widget would not paint the white set in the palette below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel_TopToolBar = new QWidget(this);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(topStripHeight);
    column->addWidget(Panel_TopToolBar);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The three heights must add up to the fixed total: 5 + 29 + 3 = 37. The 26-pixel buttons fit
    // into the 29.
    ToolBar1->setFixedHeight(toolBarHeight - topStripHeight - bevelHeight);
    buttons_ = new QHBoxLayout(ToolBar1);
    buttons_->setContentsMargins(0, 0, 0, 0);
    buttons_->setSpacing(0);
    // This stretch stays the last item and pushes the buttons to the left; addButton and addSpacer
    // count on it being there.
    buttons_->addStretch(1);
    column->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFixedHeight(bevelHeight);
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    column->addWidget(Bevel_Panel);
}

SpeedButton *ToolBarStrip::addButton(const QString &objectName, const QString &pictureName, int width) {
    auto *button = new SpeedButton(ToolBar1);
    button->setObjectName(objectName);
    button->setPicture(pictureName);
    button->setFixedSize(width, buttonHeight);
    // Inserts before the closing stretch. With the stretch alone the count is 1 and the button
    // goes to index 0; the next goes to index 1, so items stand in the order they were added.
    buttons_->insertWidget(buttons_->count() - 1, button, 0, Qt::AlignTop);
    return button;
}

QWidget *ToolBarStrip::addSpacer(const QString &objectName, int width) {
    auto *spacer = new QWidget(ToolBar1);
    spacer->setObjectName(objectName);
    spacer->setFixedSize(width, buttonHeight);
    buttons_->insertWidget(buttons_->count() - 1, spacer, 0, Qt::AlignTop);
    return spacer;
}

namespace {

// The platform's box, drawn empty, and a tick of our own inside it.
class TickInBox : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Other primitives, and boxes that are unchecked or partly checked, go to the platform's
        // style unchanged.
        const bool tick = element == PE_IndicatorCheckBox && (option->state & State_On);
        if (!tick) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionButton empty;
        // Copies just the base part of the option, such as the rectangle, palette and state. The
        // state is then switched from on to off, so the platform draws the box without its own
        // tick.
        empty.QStyleOption::operator=(*option);
        empty.state = (option->state & ~State_On) | State_Off;
        QProxyStyle::drawPrimitive(element, &empty, painter, widget);
        // The tick keeps 3 pixels from each side: an indicator of 16 leaves 10, and the pen is 10
        // / 5 = 2 wide. An indicator of 13 leaves 7, where 1.4 is raised to 1.5.
        const QRectF box = QRectF(option->rect).adjusted(3, 3, -3, -3);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The round pen ends reach beyond the path, so drawing is clipped one pixel inside the
        // indicator to keep them off its border.
        painter->setClipRect(option->rect.adjusted(1, 1, -1, -1));
        const QColor ink = option->state & State_Enabled ? option->palette.color(QPalette::Text)
                                                         : option->palette.color(QPalette::Disabled, QPalette::Text);
        painter->setPen(QPen(ink, std::max(1.5, box.width() / 5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath mark;
        mark.moveTo(box.left(), box.top() + box.height() * 0.55);
        mark.lineTo(box.left() + box.width() * 0.4, box.bottom());
        mark.lineTo(box.right(), box.top());
        painter->drawPath(mark);
        painter->restore();
    }
};

}  // namespace

void keepTicksInTheirBoxes(QWidget *window)
{
    auto *style = new TickInBox;
    // QWidget::setStyle does not take ownership, so the window owns the one style that its check
    // boxes share.
    style->setParent(window);
    // Covers the check boxes that exist at the time of the call, so it belongs after the window's
    // controls are created; boxes added later keep the style they have.
    for (QCheckBox *box : window->findChildren<QCheckBox *>())
        box->setStyle(style);
}

}  // namespace est03::forms
