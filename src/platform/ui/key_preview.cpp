/*
 * Shows a window the characters typed into its controls before the controls get them. The filter
 * sits on the application object and so meets events of other windows too, which eventFilter() has
 * to sort out.
 */
#include "platform/ui/key_preview.h"

#include "platform/ui/guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace est03::ui {

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Only the first delivery, to the focused control; the key climbing to the parents is not new.
    auto *control = static_cast<QWidget *>(watched);
    if (control != QApplication::focusWidget() || control->window() != window_)
        return false;
    // Keys that yield several characters at once also pass without preview.
    const QString text = static_cast<QKeyEvent *>(event)->text();
    if (text.size() != 1)
        return false;
    QChar key = text.front();
    guard([&] { handler_(watched, key); });
    // Returning true stops the delivery, so the control never receives the key.
    return key.isNull();
}

}  // namespace est03::ui
