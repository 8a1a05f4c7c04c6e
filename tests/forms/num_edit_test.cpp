/*
 * Drives a numeric edit box through key clicks and focus changes and checks its text, caret,
 * value, painted form and range check. The fixture shows the edit beside a plain line edit in one
 * window, so giving the second the focus is how a test leaves the first. A subclass counts
 * refusals, and the tests that look at the count zero it just before the action they measure.
 * Expected texts rely on the Brazilian default locale, with a decimal comma and full stops between
 * thousands, which the fixture sets for each test.
 */
#include "forms/NumEdit.h"
#include "forms_fixture.h"
#include "platform/ui/exit_handler.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Counts the refusals instead of sounding them.
class CountingNumEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

class NumEdit : public est03::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));  // decimal comma
        auto *column = new QVBoxLayout(&window);
        edit = new CountingNumEdit(&window);
        other = new QLineEdit(&window);
        column->addWidget(edit);
        column->addWidget(other);
        window.resize(300, 80);
        showActive(window);
        edit->setFocus();
    }
    // The default locale belongs to the whole process, so leaving it Brazilian would change number
    // formatting in tests that run later in the same program.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        WindowTest::TearDown();
    }
    QWidget window;
    CountingNumEdit *edit;
    QLineEdit *other;
};

// Each case prepares decimals, text and caret, then types its keys one at a time. With two
// decimals, "12,345" takes five keys and refuses the last: text "12,34", caret 5, one beep. In
// "12345" with the caret after the 1, a comma would give "1,2345", which is cut to "1,23".
TEST_F(NumEdit, KeysKeepAWellFormedNumber) {
    struct Case {
        const char *name;
        int decimals;
        const char *start;
        int caret;      // -1: the whole text selected
        const char *keys;  // '<' is backspace
        const char *expected;
        int caretAfter;
        int beeps;
    } cases[] = {
        {"decimals stop at two", 2, "", 0, "12,345", "12,34", 5, 1},
        {"a full stop is the comma", 2, "", 0, "12.3", "12,3", 4, 0},
        {"letters are refused", 2, "12", 2, "a", "12", 2, 1},
        {"minus makes a positive number negative", 2, "12,50", 2, "-", "-12,50", 3, 0},
        {"minus again makes it positive", 2, "-12,50", 3, "-", "12,50", 2, 0},
        {"minus leaves zero alone", 2, "0,00", 1, "-", "0,00", 1, 0},
        {"minus over the whole text is typed", 2, "7,00", -1, "-", "-", 1, 0},
        {"at the start of a negative number only minus", 2, "-5,00", 0, "7-", "5,00", 0, 1},
        {"a digit amid full decimals drops the last one", 2, "1,23", 3, "9", "1,29", 4, 0},
        {"backspace amid the decimals deletes one", 2, "1,23", 3, "<", "1,3", 2, 0},
        {"a second comma jumps past the first", 2, "12,34", 1, ",", "12,34", 3, 0},
        {"a comma cuts what would be too many decimals", 2, "12345", 1, ",", "1,23", 2, 0},
        {"no comma without decimals", 0, "12", 2, ",", "12", 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit->setDecimals(c.decimals);
        edit->setText(QString::fromUtf8(c.start));
        if (c.caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(c.caret);
        // Zeroed after the preparation, so only the typed keys count.
        edit->beeps = 0;
        for (const char *k = c.keys; *k; ++k) {
            if (*k == '<')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, *k);
        }
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(edit->cursorPosition(), c.caretAfter);
        EXPECT_EQ(edit->beeps, c.beeps);
    }
}

TEST_F(NumEdit, ValueReadsDigitsTheFirstCommaAndALeadingMinus) {
    // One row below uses this very name as the text and expects 0, although the name contains the
    // digit 1.
    edit->setObjectName("NumEdit1");
    struct Case {
        const char *text;
        double value;
    } cases[] = {
        {"12,34", 12.34}, {"ab1,2x3", 1.23}, {"1,2,3", 1.23}, {"-a5", -5}, {"-", 0}, {"5-", 5},
        {"NumEdit1", 0}, {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(edit->Value(), (edit->setText(c.text), c.value)) << c.text;
    edit->setDecimals(3);
    edit->setValue(-2.5);
    EXPECT_EQ(edit->text(), QString("-2,500"));
}

TEST_F(NumEdit, ShownFormattedWithoutTheFocusAndPlainWithIt) {
    edit->setValue(1234567.891);
    EXPECT_EQ(edit->text(), QString("1234567,89"));
    other->setFocus();
    // Grouping is checked on the painted text; once the focus is back, text() has no thousands
    // separators.
    EXPECT_EQ(edit->paintedText(), QString("1.234.567,89"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), QString("1234567,89"));
    edit->setShowSeparator(true);
    edit->setFocus();
    EXPECT_EQ(edit->text(), QString("1234567,89"));
    EXPECT_EQ(edit->selectedText(), edit->text());  // focus selects it all
}

// Both limits are inclusive: with 1 to 10, the values 1 and 10 may leave and 11 may not. Limits of
// 0 and 0 mean no check, so -99999 passes, but a zero minimum with a maximum of 5 still refuses 6.
TEST_F(NumEdit, LeavingOutOfRangeKeepsTheFocusAndSkipsTheExitHandler) {
    int exits = 0, outOfRange = 0;
    est03::ui::onExit(edit, [&] { ++exits; });
    struct Case {
        double min, max, value;
        bool accepted;
        bool withHandler;
    } cases[] = {
        {1, 10, 11, false, true}, {1, 10, 11, false, false}, {1, 10, 10, true, true}, {1, 10, 1, true, true},
        {0, 0, -99999, true, true}, {0, 5, 6, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        edit->setMinValue(c.min);
        edit->setMaxValue(c.max);
        // A handler takes the place of the beep: leaving with 11 gives one call and no beep when
        // it is set, and one beep when it is null.
        edit->OnOutOfRange = c.withHandler ? std::function<void(TNumEdit *)>([&](TNumEdit *) { ++outOfRange; })
                                           : nullptr;
        edit->setFocus();
        edit->setValue(c.value);
        // Cleared after the focus and value are set, so the counts cover just the attempt to leave
        // on the next line.
        exits = outOfRange = edit->beeps = 0;
        other->setFocus();
        EXPECT_EQ(edit->hasFocus(), !c.accepted);
        EXPECT_EQ(exits, c.accepted ? 1 : 0);
        EXPECT_EQ(outOfRange, !c.accepted && c.withHandler ? 1 : 0);
        EXPECT_EQ(edit->beeps, !c.accepted && !c.withHandler ? 1 : 0);
        if (!c.accepted) {
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
    }
}

}  // namespace
