/*
 * Edits a decimal number whose only store is the text of the box: Value() parses it anew on each
 * call and fixedText() writes a number back with the set decimals. Key presses are filtered and
 * may rewrite the text before a character goes in through typeText(). Gaining the focus puts the
 * text into plain form, losing it checks the range, and painting without the focus draws a
 * formatted copy that leaves the text untouched.
 */
#include "forms/NumEdit.h"

#include "platform/ui/format_settings.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The control characters that a key event carries as its text for Ctrl+C, Ctrl+V, Ctrl+X and
// Backspace.
constexpr char16_t kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kBackspace = 8;

}  // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight);
    setText(fixedText(0));
}

double TNumEdit::Value() const {
    const QString current = text();
    if (!objectName().isEmpty() && current == objectName())
        return 0;
    const QChar separator = est03::ui::decimalSeparator();
    // The leading "0" lets an empty text or a lone "-" convert to 0. With a comma as separator,
    // "-1.234,50" builds "01234.50" and ends as -1234.5, the thousands point being skipped.
    QString built = QStringLiteral("0");
    bool separatorTaken = false;
    for (QChar c : current) {
        if (c.isDigit() && c.unicode() < 128) {
            built += c;
        } else if (c == separator && !separatorTaken) {
            built += u'.';
            separatorTaken = true;
        }
    }
    double value = built.toDouble();
    if (built != QStringLiteral("0") && current.startsWith(u'-'))
        value = -value;
    return value;
}

QString TNumEdit::fixedText(double value) const {
    // QString::number writes a point in any locale; it is swapped for the separator that Value()
    // looks for, so the text reads back as the same number.
    QString fixed = QString::number(value, 'f', decimals_);
    return fixed.replace(u'.', est03::ui::decimalSeparator());
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // Read before decimals_ changes, then written back rounded. As the text is the only store,
    // lost decimals do not return: 2.375 cut to one decimal stays 2.4 even if three are set later.
    const double value = Value();
    decimals_ = std::clamp(decimals, 0, 255);
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool show) {
    showSeparator_ = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
}

bool TNumEdit::inRange() const {
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    // Both bounds are inclusive and work as a pair: with MinValue 1 and MaxValue left at 0 no
    // value passes.
    const double value = Value();
    return minValue_ <= value && value <= maxValue_;
}

QString TNumEdit::paintedText() const {
    const double value = Value();
    if (!showSeparator_)
        return fixedText(value);
    // The locale's separators, the same the decimal separator of the plain text comes from.
    QLocale locale;
    // Resets the options so that the thousands separators appear even if the application's default
    // locale was set to omit them.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value, 'f', decimals_);
}

void TNumEdit::beep() { QApplication::beep(); }

void TNumEdit::refuse() { beep(); }

// The selection is one continuous piece, so equal lengths mean all of it. An empty text counts as
// wholly selected too.
bool TNumEdit::wholeTextSelected() const { return selectedText().size() == text().size(); }

void TNumEdit::typeText(const QString &typed) {
    // The box does not scroll: what would not fit its visible width is not taken.
    QString result = text();
    // Builds the text as it would be after the insertion, with a selection replaced, and measures
    // that before anything changes.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    result.replace(start, hasSelectedText() ? selectedText().size() : 0, typed);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The width is only checked while the box is visible, since before that its layout may not be
    // final.
    if (isVisible() && fontMetrics().horizontalAdvance(result) > area.width() - 4) {
        refuse();
        return;
    }
    insert(typed);
}

void TNumEdit::keyPressEvent(QKeyEvent *event) {
    const QString typed = event->text();
    const bool clipboardKey = typed.size() == 1 && (typed.front() == QChar(kCtrlC) || typed.front() == QChar(kCtrlV) ||
                                                    typed.front() == QChar(kCtrlX));
    if (typed.size() != 1 || ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !clipboardKey)) {
        QLineEdit::keyPressEvent(event);  // movement, Delete, shortcuts
        return;
    }
    const QChar separator = est03::ui::decimalSeparator();
    QChar key = typed.front();
    // Comma and point both type the locale's separator, whichever of the two it is.
    if (key == u',' || key == u'.')
        key = separator;

    const bool control = key == QChar(kBackspace) || clipboardKey;
    if (!key.isDigit() && key != separator && key != u'-' && !control)
        return refuse();
    // With the caret before the minus, a digit would turn "-12" into "5-12", which Value() would
    // read as 512.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != u'-')
        return refuse();
    if (key == separator && decimals_ == 0)
        return refuse();

    QString current = text();
    if (key == u'-') {
        if (current.isEmpty() || wholeTextSelected())
            return typeText(QStringLiteral("-"));
        // Anywhere else the minus changes the sign, the caret staying by its digits.
        const double value = Value();
        // setText moves the caret to the end, so it is put back one place further on or back, as
        // the minus comes or goes: after the 2 in "125" it is at 2, and in "-125" at 3. A value of
        // 0 has no sign to change and stays as it is.
        const int caret = cursorPosition();
        if (value > 0) {
            setText(u'-' + current);
            setCursorPosition(caret + 1);
        } else if (value < 0) {
            setText(current.mid(1));
            setCursorPosition(std::max(caret - 1, 0));
        }
        return;
    }
    if (key == separator) {
        const qsizetype existing = current.indexOf(separator);
        if (existing >= 0 && !wholeTextSelected()) {
            // A second separator is not typed; the caret jumps behind the one there. In "12,50" it
            // goes to position 3, before the 5.
            setCursorPosition(int(existing) + 1);
            return;
        }
        if (!wholeTextSelected()) {
            const int caret = cursorPosition();
            // The digits behind the caret become decimals, so the surplus is cut first. With two
            // decimals and the caret after the 1 of "12345", the text is cut to "123" and then
            // becomes "1,23".
            if (current.size() - caret > decimals_) {
                setText(current.left(caret + decimals_));
                setCursorPosition(caret);
            }
        }
        return typeText(QString(separator));
    }
    if (key.isDigit()) {
        const qsizetype point = current.indexOf(separator);
        const int caret = cursorPosition();
        // The decimals are full: at the end of the text the digit is refused, elsewhere the last
        // decimal makes room. Typing 7 after the comma of "1,25" gives "1,2" and then "1,72".
        if (point >= 0 && caret > point && !hasSelectedText() && current.size() - point - 1 >= decimals_) {
            if (caret >= current.size())
                return refuse();
            setText(current.left(current.size() - 1));
            setCursorPosition(caret);
        }
        return typeText(QString(key));
    }
    // Pasted text is not filtered here; Value() skips what does not belong to a number, and the
    // next focus rewrites the text from it.
    QLineEdit::keyPressEvent(event);  // backspace, copy, cut, paste
}

void TNumEdit::focusInEvent(QFocusEvent *event) {
    // Brings whatever the text holds into plain form before editing: "007" becomes "7,00" with two
    // decimals and a comma.
    setText(fixedText(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent *event) {
    const Qt::FocusReason reason = event->reason();
    // An opening popup or a switch to another window does not count as leaving the box, so there
    // is no range check and no exited().
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!inRange()) {
        QLineEdit::focusOutEvent(event);
        est03::ui::guard([this] {
            if (OnOutOfRange)
                OnOutOfRange(this);
            else
                beep();
        });
        // The focus returns only after the handler or the beep, with everything selected so that
        // the next digit replaces the rejected value. exited() is not emitted on this path.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    QLineEdit::focusOutEvent(event);
    update();
    emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent *event) {
    // Must be read before the base handles the press. A press in a box that already had the focus
    // just places the caret.
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!hadFocus)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    area = area.marginsRemoved(margins).adjusted(2, 0, -2, 0);
    painter.setFont(font());
    // The base's painting is bypassed here, so the greyed colour of a disabled box has to be
    // chosen by hand.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, paintedText());
}
