/*
 * Shows errors in a frameless modal box after asking the database to word them for the user.
 * Translate is the way in and picks the route: a plain message if the box is already up, the
 * accounting listing if the text carries its marker, otherwise the translated text through
 * showMessage. When a route fails, showUntranslated shows the raw text instead, and a failure of
 * the showing itself goes to stderr. The technical cause is kept in sMensagemTecnica, which the
 * user reaches only by copying it from the context menu.
 */
#include "forms/U_Erro.h"

#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/house_look.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/user_error.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QSvgRenderer>
#include <QPainter>
#include <cstdio>
#include <memory>

TF_Erro *F_Erro = nullptr;

namespace {

QPixmap drawn(const QString &resource, QSize size) {
    QSvgRenderer renderer(resource);
    QPixmap pixmap(size);
    // A new pixmap starts with undefined contents, and the drawing need not cover all of it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

// Runs a PL/SQL block that returns no rows, on a query object of its own; a database error
// propagates to the caller.
void runBlock(const QString &text) {
    est03::db::Query block(QStringLiteral("Data_Base"));
    block.addLine(text);
    block.execSql();
}

}  // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
    setFont(est03::forms::houseFont());
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Created first because Qt stacks siblings in order of creation: the background has to lie
    // beneath the icon, the memo and the button.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 209);
    Image1->setPixmap(drawn(QStringLiteral(":/forms/pictures/erro_fundo.svg"), QSize(479, 209)));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(13, 24, 48, 49);
    Image2->setPixmap(drawn(QStringLiteral(":/forms/pictures/erro_icone.svg"), QSize(48, 49)));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(84, 24, 382, 136);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Together with the transparent Base colour below, this lets the background picture show
    // through the text area.
    Memo1->viewport()->setAutoFillBackground(false);
    QFont memoFont = est03::forms::houseFont(10);
    memoFont.setBold(true);
    Memo1->setFont(memoFont);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Text, est03::forms::navy());
    memoColours.setColor(QPalette::Base, Qt::transparent);
    Memo1->setPalette(memoColours);
    // Replaces the memo's built-in edit menu with PopupMenu1, which the signal connected below
    // opens at the pointer.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new est03::forms::SpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setPicture(QStringLiteral("ok"));
    SpeedButton1->setGeometry(392, 168, 75, 30);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { accept(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // The action must belong to the dialog as well as to the menu, or Return and the keypad's
    // Enter would not close the box while the menu is shut.
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            est03::ui::guarded([this](bool) { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); }));
    connect(Fechar1, &QAction::triggered, this, [this] { accept(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });

    retranslateUi();
}

void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    // The key is named in our words: Qt's catalogues call it "Return" in Portuguese and "Retorno"
    // in Spanish, which is not what the key says.
    Fechar1->setText(tr("Fechar") + u'\t' + tr("Enter"));
}

void TF_Erro::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::showMessage(const QString &message) {
    Memo1->setPlainText(message);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Memo1->setFocus();
    showing_ = true;
    // Clears the flag on every way out, exceptions included. If it stayed set, Translate would
    // send each later error to the plain message box.
    const auto done = qScopeGuard([this] { showing_ = false; });
    est03::ui::Dialogs::instance().showModal(*this);
}

void TF_Erro::showUntranslated(const QString &errorText, const QString &failure, const QString &technical) {
    // A copy, since technical may refer to sMensagemTecnica itself, which the next line assigns.
    // The failure of the translation goes on a line of its own after the cause; the user sees only
    // errorText in the box.
    const QString cause = technical.isEmpty() ? errorText : technical;
    sMensagemTecnica = failure.isEmpty() ? cause : cause + u'\n' + failure;
    showMessage(tr("O banco de dados não conseguiu traduzir esta mensagem de erro:") + u'\n' + errorText);
}

void TF_Erro::Translate(QObject *, std::exception_ptr E) {
    const QString text = est03::ui::exceptionText(E);
    try {
        if (showing_) {
            // An error while the dialog is up (its nested loop ran another handler): no second
            // dialog on top of the first, and no way back into this one.
            est03::ui::Dialogs::instance().message(est03::ui::MessageKind::Error, text);
            return;
        }
        // Tested before the translation query, so these errors never reach mensagem_erro. Their
        // own listing takes the place of this box, which appears only if that route fails.
        if (text.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive)) {
            contabilizacaoOnline(text);
            return;
        }
        // For an error already worded for the user, the cause behind it is what support needs.
        sMensagemTecnica = est03::ui::technicalText(E);
        QString message;
        // Covers the translation alone: with the database unreachable the user still gets the raw
        // text. showMessage stays outside, so that a failure to show is not mistaken for a failed
        // translation.
        try {
            est03::db::Query query(QStringLiteral("Data_Base"));
            query.addLine(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
            // The error text is bound as a parameter, so quotes in it need no escaping.
            query.paramByName(QStringLiteral("1")).setText(text);
            query.open();
            message = query.fieldByName(QStringLiteral("mensagem")).asString();
        } catch (...) {
            showUntranslated(text, est03::ui::exceptionText(std::current_exception()), sMensagemTecnica);
            return;
        }
        showMessage(message);
    } catch (...) {
        // Showing itself failed: the event loop must still never see it.
        std::fprintf(stderr, "est03: the error dialog failed on \"%s\": %s\n", qPrintable(text),
                     qPrintable(est03::ui::exceptionText(std::current_exception())));
    }
}

// Works in three steps: one block records the inconsistencies, the listing shows them if there are
// any, and a second block resets them and empties the table. If the first step throws, the other
// two are skipped.
void TF_Erro::contabilizacaoOnline(const QString &original) {
    // Holds the first error only, so that a later one from the clean-up does not hide the cause.
    std::exception_ptr failure;
    try {
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
        auto listing = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        try {
            // Closed and opened again so that the rows are read after the block above has run.
            listing->Q_Inconsistencia.close();
            listing->Q_Inconsistencia.open();
            if (!listing->Q_Inconsistencia.isEmpty())
                est03::ui::Dialogs::instance().showModal(*listing);
        } catch (...) {
            // Kept rather than thrown on, because the clean-up below must run even when the
            // listing could not be shown.
            failure = std::current_exception();
        }
        // The listing and its query are gone before the rows they read are deleted.
        listing.reset();
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Without a failure the original text is not shown at all, even when the listing had no rows.
    if (failure)
        showUntranslated(original, est03::ui::exceptionText(failure));
}

QString TF_Erro::informacoesTecnicas() const {
    const QString crlf = QStringLiteral("\r\n");
    // The memo's text as its lines, each ending with its own line break.
    QString shown;
    const QString memo = Memo1->toPlainText();
    // Splitting an empty text gives one empty line, which would add a stray line break. A memo of
    // "a" and "b" on two lines becomes "a\r\nb\r\n".
    if (!memo.isEmpty())
        for (const QString &line : memo.split(u'\n'))
            shown += line + crlf;
    // The technical part goes in as it is stored, so a line break between cause and failure stays
    // a plain "\n".
    return QStringLiteral("****** Mensagem Exibida ******") + crlf + shown + crlf + crlf +
           QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *) { QGuiApplication::clipboard()->setText(informacoesTecnicas()); }
