#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace est03::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };

// Every message box, question, file and print dialog of the module goes through this service, so
// that tests can answer them without a modal box ever blocking.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with its icon and one OK button. An empty caption uses the kind's own caption.
    virtual void message(MessageKind kind, const QString &text, const QString &caption = {}) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &caption = {}) = 0;
    // Empty text when the user cancels.
    virtual QString openFileName(const QString &caption, const QString &directory, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &fileName, const QString &filter) = 0;
    // The print dialog on a printer; false when the user cancels. The pages the user may choose
    // run from 1 to `pageCount`, the document's pages, or to 9999 while they are not known (0).
    virtual bool printSetup(QPrinter &printer, int pageCount = 0) = 0;
    // Whether a message shown now reaches someone who can answer it. The Qt boxes do only on a
    // platform with a screen (windowsReachUser()); elsewhere a modal box would wait forever.
    virtual bool reachesUser() const;
    // Shows one of the module's own windows modally and returns once it is closed or hidden; for a
    // QDialog its result code, otherwise 0.
    virtual int showModal(QWidget &window) = 0;

    // The service in use: the Qt one unless another was installed.
    static Dialogs &instance();
    // Installs a service (nullptr goes back to the Qt one) and returns the previous one.
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};

// Caption of a message kind's box ("Aviso", "Erro", "Informação", "Confirmação"), translated.
QString messageCaption(MessageKind kind);

// The real boxes: QMessageBox, QFileDialog, QPrintDialog, parented to the active window.
class QtDialogs : public Dialogs {
public:
    void message(MessageKind kind, const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    QString openFileName(const QString &caption, const QString &directory, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &fileName, const QString &filter) override;
    bool printSetup(QPrinter &printer, int pageCount = 0) override;
    int showModal(QWidget &window) override;
};

// For tests: records every call and answers from the queues it was given; when a queue is empty
// it answers No, an empty file name, or a cancelled print dialog. A modal window is shown without a
// nested loop, handed to windowHandler (which may look at it, press its buttons or throw) and hidden.
class ScriptedDialogs : public Dialogs {
public:
    enum class Call { Message, Question, OpenFile, SaveFile, Print, Window };
    struct Entry {
        Call call;
        MessageKind kind;  // for messages; Confirmation for questions
        QString text;      // a window's objectName; the page count a print dialog was offered
        QString caption;   // a window's title
    };

    void message(MessageKind kind, const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    QString openFileName(const QString &caption, const QString &directory, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &fileName, const QString &filter) override;
    bool printSetup(QPrinter &printer, int pageCount = 0) override;
    // The script answers for the user.
    bool reachesUser() const override { return true; }
    int showModal(QWidget &window) override;

    std::deque<bool> questionAnswers;
    std::function<int(QWidget &)> windowHandler;
    std::deque<QString> fileAnswers;
    std::deque<bool> printAnswers;
    // What the user chooses in the print dialog before accepting it (a printer, a PDF file).
    std::function<void(QPrinter &)> printerChoice;

    const std::vector<Entry> &entries() const { return entries_; }
    // The texts of the messages shown, in order.
    QStringList messages() const;
    // The objectNames of the modal windows shown, in order.
    QStringList windows() const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// Installs a ScriptedDialogs for the lifetime of the object and puts the previous service back.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScopedScriptedDialogs(const ScopedScriptedDialogs &) = delete;
    ScopedScriptedDialogs &operator=(const ScopedScriptedDialogs &) = delete;
    ScriptedDialogs *operator->() const { return dialogs_; }
    ScriptedDialogs &operator*() const { return *dialogs_; }

private:
    ScriptedDialogs *dialogs_;
    std::unique_ptr<Dialogs> previous_;
};

}  // namespace est03::ui
