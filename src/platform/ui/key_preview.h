#pragma once

#include <QChar>
#include <QObject>
#include <functional>

class QWidget;

namespace est03::ui {

// A window that sees its controls' key presses first. The handler gets the control and the key's
// character; setting the character to 0 swallows the key, any other change is ignored. Keys
// without a character (arrows, function keys) are not previewed. The handler runs under guard().
// GUI thread only; lives as long as the window.
class KeyPreview : public QObject {
public:
    using Handler = std::function<void(QObject *sender, QChar &key)>;
    KeyPreview(QWidget *window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    Handler handler_;
};

}  // namespace est03::ui
