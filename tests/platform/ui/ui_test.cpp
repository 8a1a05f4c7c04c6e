/*
 * Checks how guarded calls handle thrown errors, how the wait cursor nests, and how language
 * numbers are resolved. The error test is one sequence that starts with no handler, installs two
 * in turn, then clears the last, so its steps depend on their order. Scripted dialogs record what
 * a user would have been shown.
 */
#include "../../test_application.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/language_dispatcher.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using est03::test::ensureApplication;

TEST(Guard, AbortIsSilentOtherErrorsGoToTheHandlerAndNothingEscapes) {
    ensureApplication();
    est03::ui::ScopedScriptedDialogs dialogs;
    // Without an installed handler: the plain error box.
    est03::ui::guard([] { throw std::runtime_error("falhou"); });
    est03::ui::guard([] { throw est03::ui::Abort(); });
    EXPECT_EQ(dialogs->messages(), QStringList{"falhou"});

    QStringList handled;
    est03::ui::setExceptionHandler([&](std::exception_ptr error) { handled << est03::ui::exceptionText(error); });
    est03::ui::guard([] { throw std::runtime_error("segundo"); });
    // An int is no std::exception and carries no text, so the fallback wording is expected for it.
    est03::ui::guard([] { throw 42; });
    est03::ui::guard([] { throw est03::ui::Abort(); });
    EXPECT_EQ(handled, (QStringList{"segundo", "Erro desconhecido"}));

    // A handler that fails itself is contained too: it was handed the error, and its own failure
    // goes to stderr instead of the event loop (guard() is noexcept: an escape would end the run).
    QString reached;
    est03::ui::setExceptionHandler([&](std::exception_ptr error) {
        reached = est03::ui::exceptionText(error);
        throw std::runtime_error("handler");
    });
    testing::internal::CaptureStderr();
    est03::ui::guard([] { throw std::runtime_error("third"); });
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reached, QStringLiteral("third"));
    EXPECT_NE(written.find("handler"), std::string::npos) << written;
    // The handler captures the local `reached` by reference and must not outlive this test.
    // Clearing it also brings back the plain error box, which the last check reads.
    est03::ui::setExceptionHandler(nullptr);

    // guarded() wraps a slot with arguments.
    int received = 0;
    auto slot = est03::ui::guarded([&](int value) {
        // Assigned before the throw, so the 5 is kept although the slot fails.
        received = value;
        throw std::runtime_error("slot");
    });
    slot(5);
    EXPECT_EQ(received, 5);
    EXPECT_EQ(dialogs->messages().last(), QStringLiteral("slot"));
}

TEST(WaitCursor, RestoredOnEveryWayOut) {
    ensureApplication();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        est03::ui::WaitCursor outer;
        {
            est03::ui::WaitCursor inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Qt stacks override cursors: the inner one is gone here, the outer one still applies
        // until the throw unwinds it.
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        throw std::runtime_error("out");
    } catch (const std::exception &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(LanguageDispatcher, SwitchesAmongItsLanguagesAndFallsBackToTheFirst) {
    ensureApplication();
    est03::ui::LanguageDispatcher dispatcher({"Portuguese", "Spanish", "English"});
    QSignalSpy changed(&dispatcher, &est03::ui::LanguageDispatcher::languageChanged);
    // Languages count from 1, so 0, 4 and -1 are out of range and give 1. Asking for 4 while 1 is
    // active changes nothing.
    struct Case {
        int requested, active;
    } cases[] = {{2, 2}, {3, 3}, {3, 3}, {0, 1}, {4, 1}, {2, 2}, {-1, 1}};
    for (const Case &c : cases) {
        dispatcher.setActiveLanguage(c.requested);
        EXPECT_EQ(dispatcher.activeLanguage(), c.active) << c.requested;
    }
    // One signal per real change: 2, 3, 1, 2, 1.
    ASSERT_EQ(changed.count(), 5);
    // Index 2 is the third signal, caused by the request for 0: it carries the resulting 1.
    EXPECT_EQ(changed.at(2).at(0).toInt(), 1);
    EXPECT_EQ(dispatcher.languageName(3), QStringLiteral("English"));
    EXPECT_FALSE(dispatcher.addTranslation(2, QStringLiteral("/nonexistent/est03_es.qm")));
}

}  // namespace
