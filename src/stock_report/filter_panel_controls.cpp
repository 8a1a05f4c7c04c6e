/*
 * Makes the panel's edits, buttons and labels, steers their keys and clicks through event filters,
 * and copies values between a widget and the FilterPanelState member that a PanelMember points to.
 * readControl and writeControl mirror each other: the member's type picks the branch and the
 * widget's class picks the accessor, so a row's member and widget have to match. The event filters
 * are children of the widget they watch and die with it. An empty date is the edit's minimum on
 * screen and a null date in the state.
 */
#include "stock_report/filter_panel_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace est03::stock_report {

namespace {

// Keeps the keys a code field accepts, and makes F3 click the field's lookup button.
class CodeKeys : public QObject {
public:
    CodeKeys(QWidget *field, QString accepted, QToolButton *lookup)
        : QObject(field), accepted_(std::move(accepted)), lookup_(lookup)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // F3 is swallowed even while the button is disabled; without a lookup button it is treated
        // like any other key.
        if (key->key() == Qt::Key_F3 && lookup_) {
            if (lookup_->isEnabled())
                lookup_->click();
            return true;
        }
        const QString text = key->text();
        // Backspace, Tab and Enter carry a control character and the arrow keys no text; they have
        // to pass, or the field could not be edited or left.
        if (accepted_.isEmpty() || text.isEmpty() || !text.at(0).isPrint())
            return false;
        // True drops the key: with "0123456789" accepted, "7" reaches the edit and "a" does not.
        return !accepted_.contains(text.at(0));
    }

private:
    QString accepted_;  // empty: any key
    QToolButton *lookup_;
};

// The lot and species memos: one value per line, added by their lookups; Enter moves on as Tab
// would, F3 opens the lookup.
class ListMemoKeys : public QObject {
public:
    ListMemoKeys(QPlainTextEdit *memo, QToolButton *lookup) : QObject(memo), memo_(memo), lookup_(lookup)
    {
        memo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The memo would otherwise insert a line break, which readControl would turn into a
        // further list item.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            memo_->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_F3) {
            if (lookup_->isEnabled())
                lookup_->click();
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit *memo_;
    QToolButton *lookup_;
};

// A click in a date edit selects the part of the date under the pointer (day, month, year, hour),
// so typing replaces it at once; otherwise the click only places the cursor inside a full part
// and the keys typed go nowhere until the part is selected by a double click.
class SectionOnClick : public QObject {
public:
    explicit SectionOnClick(QDateTimeEdit *edit) : QObject(edit), edit_(edit)
    {
        edit->installEventFilter(this);
        // Clicks on the text arrive at the line edit inside the date edit, so both are watched.
        if (auto *text = edit->findChild<QLineEdit *>())
            text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The press has already moved the cursor, so at the release currentSection() is the part
        // that was clicked; the event still goes on to the widget.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && edit_->currentSection() != QDateTimeEdit::NoSection)
            edit_->setSelectedSection(edit_->currentSection());
        return false;
    }

private:
    QDateTimeEdit *edit_;
};

// The radio buttons of a choice live in a button group inside its group box.
const QButtonGroup *itemsOf(const QObject *control)
{
    // Null when the box has no group as a direct child, so a choice's box must own its group
    // directly.
    return control->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

// Joins the lambdas into one callable, so std::visit picks by the member pointer's type; a type in
// PanelMember without its own lambda does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Like the other makers here, returns a widget without a parent: the caller must give it one,
// directly or through a layout.
QLineEdit *codeEdit(const char *name, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(width);
    return e;
}

QToolButton *lookupButton(const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    // A click leaves the focus in the edit, and Tab skips the button; the keyboard reaches it
    // through F3.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(22, 21);
    return b;
}

QLabel *descriptionLabel(const char *name)
{
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(200);
    return l;
}

QLabel *caption(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QDateEdit *dateEdit(const char *name)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    // Qt shows the special text in place of the minimum date, so kNoDate appears blank; the text
    // is a space because an empty one turns this off.
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(QDate::currentDate());
    new SectionOnClick(edit);
    return edit;
}

QDateTimeEdit *momentEdit(const char *name)
{
    auto *edit = new QDateTimeEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edit->setCalendarPopup(true);
    // The minimum is kNoDate at midnight and the edit starts on it, so it opens blank where
    // dateEdit opens on today.
    edit->setMinimumDateTime(QDateTime(kNoDate, QTime(0, 0)));
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDateTime(edit->minimumDateTime());
    new SectionOnClick(edit);
    return edit;
}

int linesHigh(QPlainTextEdit *memo, const QFont &font, int lines)
{
    const QFontMetrics metrics(font);
    const int margin = int(std::ceil(memo->document()->documentMargin()));
    // With a line spacing of 15, a margin of 4 and a frame of 1, three lines take 45 + 2 * 5 = 55
    // pixels.
    return metrics.lineSpacing() * lines + 2 * (margin + memo->frameWidth());
}

void filterKeys(QWidget *edit, const QString &accepted, QToolButton *lookup)
{
    new CodeKeys(edit, accepted, lookup);
}

// Unlike filterKeys, this needs a lookup button: the F3 branch uses it without a null test.
void listMemoKeys(QPlainTextEdit *memo, QToolButton *lookup)
{
    new ListMemoKeys(memo, lookup);
}

void readControl(const QObject *control, const PanelMember &member, FilterPanelState &s)
{
    std::visit(Overloaded{
                   [&](QString FilterPanelState::*m) {
                       if (auto *label = qobject_cast<const QLabel *>(control))
                           s.*m = label->text();
                       else
                           s.*m = qobject_cast<const QLineEdit *>(control)->text();
                   },
                   [&](QStringList FilterPanelState::*m) {
                       const QString text = qobject_cast<const QPlainTextEdit *>(control)->toPlainText();
                       // Splitting an empty text would give one empty item, so an empty memo is
                       // made an empty list.
                       s.*m = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
                   },
                   [&](bool FilterPanelState::*m) {
                       // A bool member of a panel keeps whether the panel is shown. isHidden() is
                       // the widget's own flag; isVisible() would also be false while the window
                       // itself is not shown.
                       if (auto *check = qobject_cast<const QCheckBox *>(control))
                           s.*m = check->isChecked();
                       else
                           s.*m = !qobject_cast<const QWidget *>(control)->isHidden();
                   },
                   [&](int FilterPanelState::*m) {
                       if (auto *list = qobject_cast<const QComboBox *>(control))
                           s.*m = list->currentIndex();
                       else
                           s.*m = itemsOf(control)->checkedId();
                   },
                   [&](QDate FilterPanelState::*m) {
                       const QDate day = qobject_cast<const QDateEdit *>(control)->date();
                       s.*m = day == kNoDate ? QDate() : day;
                   },
                   [&](QDateTime FilterPanelState::*m) {
                       auto *edit = qobject_cast<const QDateTimeEdit *>(control);
                       s.*m = edit->dateTime() == edit->minimumDateTime() ? QDateTime() : edit->dateTime();
                   },
               },
               member);
}

void writeControl(QObject *control, const PanelMember &member, const FilterPanelState &s)
{
    std::visit(Overloaded{
                   [&](QString FilterPanelState::*m) {
                       if (auto *label = qobject_cast<QLabel *>(control))
                           label->setText(s.*m);
                       else
                           qobject_cast<QLineEdit *>(control)->setText(s.*m);
                   },
                   [&](QStringList FilterPanelState::*m) {
                       qobject_cast<QPlainTextEdit *>(control)->setPlainText((s.*m).join(QLatin1Char('\n')));
                   },
                   [&](bool FilterPanelState::*m) {
                       if (auto *check = qobject_cast<QCheckBox *>(control))
                           check->setChecked(s.*m);
                       else
                           qobject_cast<QWidget *>(control)->setVisible(s.*m);
                   },
                   [&](int FilterPanelState::*m) {
                       // A value without a radio button, such as -1, leaves the choice as it
                       // stands.
                       if (auto *list = qobject_cast<QComboBox *>(control)) {
                           list->setCurrentIndex(s.*m);
                       } else if (QAbstractButton *item = itemsOf(control)->button(s.*m)) {
                           item->setChecked(true);
                       }
                   },
                   [&](QDate FilterPanelState::*m) {
                       // setDate() ignores an invalid date, so without kNoDate the edit would go
                       // on showing its former day.
                       qobject_cast<QDateEdit *>(control)->setDate((s.*m).isValid() ? s.*m : kNoDate);
                   },
                   [&](QDateTime FilterPanelState::*m) {
                       auto *edit = qobject_cast<QDateTimeEdit *>(control);
                       edit->setDateTime((s.*m).isValid() ? s.*m : edit->minimumDateTime());
                   },
               },
               member);
}

}  // namespace est03::stock_report
