#pragma once

#include "platform/ui/dialogs.h"

#include <QPrinter>
#include <QString>
#include <QTextStream>

namespace est03::host {

// The dialogs of a run without windows: every message goes to standard error, every question is
// answered no, no file is chosen and no window is shown.
class ConsoleDialogs : public ui::Dialogs {
public:
    void message(ui::MessageKind, const QString &text, const QString &) override { err() << text << "\n"; }
    bool question(const QString &text, const QString &) override {
        err() << text << " (no)\n";
        return false;
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool printSetup(QPrinter &, int) override { return true; }
    // A run without windows opens none of its own.
    int showModal(QWidget &) override { return 0; }

private:
    static QTextStream &err() {
        static QTextStream stream(stderr);
        return stream;
    }
};

}  // namespace est03::host
