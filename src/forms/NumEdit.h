#pragma once

#include <QLineEdit>
#include <functional>

// One-line edit box for a decimal number. With the focus it shows the plain number (the locale's
// decimal separator, no thousands separators) and lets only a well-formed number with at most
// Decimals decimals be typed; without the focus it paints the number formatted (thousands
// separators when ShowSeparator) in its alignment. Leaving it checks MinValue..MaxValue (both 0:
// no range): out of range it keeps the focus and calls OnOutOfRange, or beeps. Its exit signal
// exited() fires only when the value was accepted. GUI thread only.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    // The number in the text: "0" followed by every digit and the first decimal separator of the
    // text (all else skipped), negative when that is not just "0" and the text starts with '-'.
    // A text equal to the control's objectName (a placeholder) reads as 0.
    double Value() const;
    // Writes the number with Decimals decimals; selects the whole text when focused.
    void setValue(double value);

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);  // 0..255; rewrites the text from the value
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    // Left, right (the default) or centre, while editing and when painted.
    void setAlignment(Qt::Alignment alignment);

    // Called instead of the beep when the value is out of range on leaving.
    std::function<void(TNumEdit *Sender)> OnOutOfRange;

    // True when both bounds are 0 or MinValue <= Value() <= MaxValue.
    bool inRange() const;
    // What the control paints without the focus.
    QString paintedText() const;

signals:
    // The control was left with an accepted value (the exit handlers run on it).
    void exited();

protected:
    // The refusal of a key; the system's beep.
    virtual void beep();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString fixedText(double value) const;
    bool wholeTextSelected() const;
    // Types `text` at the caret unless the result would not fit the visible width.
    void typeText(const QString &text);
    void refuse();

    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
};
