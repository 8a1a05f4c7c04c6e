#pragma once

#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace est03::forms {
class SpeedButton;
}

// The module's error dialog: Translate is the application's exception handler. An ordinary error
// is shown with the user's wording that the database gives for its text, the raw text kept as the
// technical message that "Copiar informações técnicas" puts on the clipboard; an error already
// worded for the user (est03::ui::UserError) keeps its cause there instead. An error whose text
// carries "CTB_ONLINE" has the database record the accounting inconsistencies, lists them when
// there are any and resets them. GUI thread only; one instance, reused for every error.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QLabel *Image1;  // the background
    QLabel *Image2;  // the icon
    QPlainTextEdit *Memo1;
    est03::forms::SpeedButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // Shows the error and returns once the user closed the dialog (or the listing). Never throws:
    // when its own database work fails (a lost connection), the dialog shows the raw text under a
    // line saying that the database could not translate it.
    void Translate(QObject *Sender, std::exception_ptr E);

    // The raw text of the last ordinary error shown.
    const QString &mensagemTecnica() const { return sMensagemTecnica; }
    // What "Copiar informações técnicas" puts on the clipboard.
    QString informacoesTecnicas() const;

    void Copiarinformaestcnicas1Click(QObject *Sender);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void showMessage(const QString &message);
    // `technical`: what support needs to know of the error, when it is not its text.
    void showUntranslated(const QString &errorText, const QString &failure, const QString &technical = {});
    void contabilizacaoOnline(const QString &original);

    QString sMensagemTecnica;
    bool showing_ = false;
};

// The instance the library creates at start-up and frees at LibExit.
extern TF_Erro *F_Erro;
