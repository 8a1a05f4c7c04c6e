#pragma once

#include <functional>

class QWidget;

namespace est03::ui {

// A control's exit handler: runs when the control loses the focus to another control of its window
// (not when a popup menu opens or another window is activated), under guard(). A control that may
// refuse to be left (it keeps the focus when its value is out of range) declares a signal
// "exited()" of its own; the handler is then connected to that signal instead. GUI thread only.
void onExit(QWidget *control, std::function<void()> handler);

// Takes the focus away from the focused control of `window`, so that its exit handler runs now and
// commits what was typed. Whatever that handler throws (Abort included) leaves this call instead of
// being reported, so the action that asked for the commit ends with it. No control of the window
// has the focus afterwards.
void commitFocus(QWidget *window);

// Removes the exit handlers of every control inside `window`. A window whose handlers call into its
// own members calls this from its destructor: Qt takes the focus away from the focused control only
// after the window's own part is gone, and that focus-out must not reach it.
void dropExitHandlers(QWidget *window);

}  // namespace est03::ui
