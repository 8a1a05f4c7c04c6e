#include "platform/ui/dialogs.h"

#include "platform/ui/gui_platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace est03::ui {

namespace {

std::unique_ptr<Dialogs> &installed() {
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

QWidget *dialogParent() { return QApplication::activeWindow(); }

}  // namespace

Dialogs &Dialogs::instance() {
    auto &current = installed();
    if (!current)
        current = std::make_unique<QtDialogs>();
    return *current;
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
    return std::exchange(installed(), std::move(dialogs));
}

bool Dialogs::reachesUser() const { return windowsReachUser(); }

QString messageCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    }
    return {};
}

void QtDialogs::message(MessageKind kind, const QString &text, const QString &caption) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, caption.isEmpty() ? messageCaption(kind) : caption, text, QMessageBox::Ok,
                    dialogParent());
    box.exec();
}

bool QtDialogs::question(const QString &text, const QString &caption) {
    QMessageBox box(QMessageBox::Question, caption.isEmpty() ? messageCaption(MessageKind::Confirmation) : caption,
                    text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString &caption, const QString &directory, const QString &filter) {
    return QFileDialog::getOpenFileName(dialogParent(), caption, directory, filter);
}

QString QtDialogs::saveFileName(const QString &caption, const QString &fileName, const QString &filter) {
    return QFileDialog::getSaveFileName(dialogParent(), caption, fileName, filter);
}

bool QtDialogs::printSetup(QPrinter &printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void ScriptedDialogs::message(MessageKind kind, const QString &text, const QString &caption) {
    entries_.push_back({Call::Message, kind, text, caption});
}

bool ScriptedDialogs::question(const QString &text, const QString &caption) {
    entries_.push_back({Call::Question, MessageKind::Confirmation, text, caption});
    if (questionAnswers.empty())
        return false;
    bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &directory, const QString &) {
    entries_.push_back({Call::OpenFile, MessageKind::Information, directory, caption});
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &fileName, const QString &) {
    entries_.push_back({Call::SaveFile, MessageKind::Information, fileName, caption});
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::printSetup(QPrinter &) {
    entries_.push_back({Call::Print, MessageKind::Information, {}, {}});
    if (printAnswers.empty())
        return false;
    bool answer = printAnswers.front();
    printAnswers.pop_front();
    return answer;
}

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Entry &entry : entries_)
        if (entry.call == Call::Message)
            texts << entry.text;
    return texts;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    previous_ = Dialogs::install(std::move(dialogs));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { Dialogs::install(std::move(previous_)); }

}  // namespace est03::ui
