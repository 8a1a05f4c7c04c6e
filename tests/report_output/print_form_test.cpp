/*
 * Clicks the buttons of a report window and checks what surrounds its handlers: the guard flag,
 * the commit of the focused field, and the route of exceptions. A subclass of the window logs each
 * handler call and then runs a hook set by the test, so a test can nest an event loop, throw or
 * read a field from inside a click. The fixture swaps in an exception handler that collects error
 * texts, and puts the former one back afterwards. The last tests check Enter in the fields, the
 * texts in three languages and the toolbar's layout.
 */
#include "forms/U_Erro.h"
#include "forms/forms_fixture.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/guard.h"
#include "report_output/C_Print_Form5.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A report window whose handlers do what the test tells them, with two filter fields.
class ReportWindow : public TF_Print_Form5 {
public:
    // The fields are created in the order code, other, memo, which is also Qt's default tab order;
    // the Enter test expects the focus to go from code to other.
    ReportWindow() {
        auto *column = new QVBoxLayout(clientArea());
        code = new QLineEdit(clientArea());
        other = new QLineEdit(clientArea());
        memo = new QPlainTextEdit(clientArea());
        column->addWidget(code);
        column->addWidget(other);
        column->addWidget(memo);
    }
    // The call is logged before the hook runs, so a hook that throws still leaves its entry in
    // calls. With no hook set, the click is only logged.
    void B_VisualizaClick(QObject *sender) override { calls << "visualiza"; if (onVisualiza) onVisualiza(sender); }
    void B_ImprimeClick(QObject *sender) override { calls << "imprime"; if (onImprime) onImprime(sender); }

    QStringList calls;
    std::function<void(QObject *)> onVisualiza, onImprime;
    QLineEdit *code, *other;
    QPlainTextEdit *memo;
};

class PrintForm : public est03::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // setExceptionHandler hands back the handler it replaces, kept for TearDown. The lambda
        // writes to this fixture, so it must not stay installed once the fixture is gone.
        previous = est03::ui::setExceptionHandler(
            [this](std::exception_ptr error) { reported << est03::ui::exceptionText(error); });
    }
    void TearDown() override {
        // Also removes the handler that the database test installs over the fixture's own.
        est03::ui::setExceptionHandler(previous);
        WindowTest::TearDown();
    }
    QStringList reported;
    est03::ui::ExceptionHandler previous;
};

TEST_F(PrintForm, ASecondClickWhileTheFirstRunsIsDroppedSilently) {
    ReportWindow window;
    showActive(window);
    // The preview handler runs a nested loop, as report generation does; a print click arrives then.
    window.onVisualiza = [&](QObject *sender) {
        EXPECT_EQ(sender, window.B_Visualiza);
        // The flag is already set when the handler starts; the nested clicks below meet it set.
        EXPECT_TRUE(window.BotaoClicado);
        QEventLoop loop;
        // A zero timer fires only once an event loop runs, so both clicks arrive inside
        // loop.exec(), while the first handler is still on the stack. The quit after them lets
        // that handler return.
        QTimer::singleShot(0, &window, [&] {
            window.B_Imprime->click();
            window.B_Visualiza->click();
            loop.quit();
        });
        loop.exec();
    };
    window.B_Visualiza->click();
    EXPECT_EQ(window.calls, QStringList{"visualiza"});
    EXPECT_TRUE(reported.isEmpty());  // nothing shown for the dropped clicks
    EXPECT_TRUE(dialogs->entries().empty());
    EXPECT_FALSE(window.BotaoClicado);

    // Without this the second preview click would enter the nested loop again.
    window.onVisualiza = nullptr;
    window.B_Imprime->click();
    window.B_Visualiza->click();
    // The log is never cleared: its first entry is the click above, and the two dropped clicks
    // added none.
    EXPECT_EQ(window.calls, (QStringList{"visualiza", "imprime", "visualiza"}));
}

TEST_F(PrintForm, AFailingHandlerReachesTheErrorHandlerAndReleasesTheGuard) {
    ReportWindow window;
    window.onImprime = [](QObject *) { throw std::runtime_error("ORA-00942: table or view does not exist"); };
    window.B_Imprime->click();
    EXPECT_EQ(reported, QStringList{"ORA-00942: table or view does not exist"});
    EXPECT_FALSE(window.BotaoClicado);

    window.onImprime = [](QObject *) { throw est03::ui::Abort(); };  // a validation that told the user already
    window.B_Imprime->click();
    // Still the one entry from the runtime_error: an Abort ends the click without being reported.
    EXPECT_EQ(reported.size(), 1);
    window.B_Visualiza->click();
    // Both failing print clicks are logged, and the preview click got through, so the guard was
    // released after the Abort as well.
    EXPECT_EQ(window.calls, (QStringList{"imprime", "imprime", "visualiza"}));
}

TEST_F(PrintForm, ADatabaseErrorInAHandlerReachesTheErrorDialogAndTheWindowGoesOn) {
    // As DBSync installs it.
    TF_Erro errorDialog;
    // Takes the place of the fixture's handler, so errors in this test go to the dialog and not to
    // reported.
    est03::ui::setExceptionHandler([&](std::exception_ptr error) { errorDialog.Translate(nullptr, error); });
    host.exec("INSERT INTO KORVA__MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES "
              "(0, '%no such table%', 'A consulta usa uma tabela que não existe neste banco.')");
    QString shown;
    // The memo is copied from inside the window handler, at the moment the dialog would be on
    // screen.
    dialogs->windowHandler = [&](QWidget &window) {
        shown = errorDialog.Memo1->toPlainText();
        est03::test::saveScreenshot(window, "F_Erro_from_report_window");
        return 0;
    };
    ReportWindow window;
    window.onVisualiza = [](QObject *) {
        est03::db::Query query;
        query.addLine("select * from korva.tabela_que_nao_existe");
        query.open();
    };
    window.B_Visualiza->click();
    EXPECT_EQ(dialogs->windows(), QStringList{"F_Erro"});
    EXPECT_EQ(shown, QString("A consulta usa uma tabela que não existe neste banco."));
    // The dialog shows the friendly MENSAGEM, while the database's own text, the one PADRAO
    // matches, stays available here.
    EXPECT_TRUE(errorDialog.mensagemTecnica().contains("no such table")) << errorDialog.mensagemTecnica().toStdString();
    EXPECT_FALSE(window.BotaoClicado);

    window.onVisualiza = nullptr;  // the window goes on working
    window.B_Visualiza->click();
    EXPECT_EQ(window.calls, (QStringList{"visualiza", "visualiza"}));
    // Still one dialog, the one from the failed click.
    EXPECT_EQ(dialogs->windows().size(), 1);
}

TEST_F(PrintForm, TheFocusedFieldIsCommittedBeforeTheReportReadsIt) {
    ReportWindow window;
    QString committed;
    est03::ui::onExit(window.code, [&] {
        if (window.code->text() == "x")
            throw est03::ui::Abort();  // the field's own check refused it
        // Pads on the left to three characters: "7" becomes "007".
        committed = window.code->text().rightJustified(3, '0');
    });
    QString read;
    // Copies committed as it stands when the handler runs; were the field committed later, read
    // would be empty.
    window.onVisualiza = [&](QObject *) { read = committed; };
    showActive(window);

    window.code->setFocus();
    window.code->setText("7");
    // QAbstractButton::click() does not move the focus by itself, so the field is left only
    // because the window's click handling makes it so.
    window.B_Visualiza->click();
    EXPECT_EQ(read, QString("007"));
    EXPECT_FALSE(window.code->hasFocus());

    window.code->setFocus();
    window.code->setText("x");
    window.B_Visualiza->click();
    // The Abort came from the exit handler, before the report handler was reached, so no second
    // entry was logged.
    EXPECT_EQ(window.calls, QStringList{"visualiza"});  // the refused field ended the click
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_FALSE(window.BotaoClicado);
}

TEST_F(PrintForm, EnterMovesOnInEditsAndLeavesMemosAlone) {
    ReportWindow window;
    showActive(window);
    window.code->setFocus();
    QTest::keyClick(window.code, Qt::Key_Return);
    EXPECT_TRUE(window.other->hasFocus());
    EXPECT_EQ(window.code->text(), QString());
    window.memo->setFocus();
    QTest::keyClick(window.memo, Qt::Key_Return);
    EXPECT_TRUE(window.memo->hasFocus());
    // The key reached the memo as an ordinary line break.
    EXPECT_EQ(window.memo->toPlainText(), QString("\n"));
}

TEST_F(PrintForm, ToolBarTextsFollowTheLanguage) {
    // The rows below are filled by position, so the members must keep this order.
    struct Texts {
        int language;
        QString caption, visualiza, visualizaHint, imprime, imprimeHint, envia, enviaHint, sair, sairHint, exportar,
            exportarHint;
    } table[] = {
        {1, "Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Imprime", "Imprimir o relatório", "&Envia",
         "Enviar E-mail", "&Sair", "Fechar a janela", "E&xportar", "Exportar"},
        {2, "Informe", "&Ver", "Ver el informe en pantalla", "&Imprimir", "Imprimir el informe", "&Enviar",
         "Enviar correo", "&Salir", "Cerrar la ventana", "E&xportar", "Exportar"},
        // Alt+X is Exit's in English
        {3, "Report", "&View", "Show the report on screen", "&Print", "Print the report", "&Send", "Send E-mail",
         "E&xit", "Close the window", "Expor&t", "Export"},
    };
    const auto check = [](const TF_Print_Form5 &w, const Texts &t) {
        SCOPED_TRACE(t.language);
        EXPECT_EQ(w.windowTitle(), t.caption);
        EXPECT_EQ(w.B_Visualiza->text(), t.visualiza);
        EXPECT_EQ(w.B_Visualiza->toolTip(), t.visualizaHint);
        EXPECT_EQ(w.B_Imprime->text(), t.imprime);
        EXPECT_EQ(w.B_Imprime->toolTip(), t.imprimeHint);
        EXPECT_EQ(w.B_Envia->text(), t.envia);
        EXPECT_EQ(w.B_Envia->toolTip(), t.enviaHint);
        EXPECT_EQ(w.B_Sair->text(), t.sair);
        EXPECT_EQ(w.B_Sair->toolTip(), t.sairHint);
        EXPECT_EQ(w.B_Exportar->text(), t.exportar);
        EXPECT_EQ(w.B_Exportar->toolTip(), t.exportarHint);
    };
    TF_Print_Form5 open;
    // Each pass is a real change of language, 2 to 3 to 1, and the last one brings the open window
    // back to Portuguese.
    for (const Texts &t : {table[1], table[2], table[0]}) {
        setLanguage(t.language);
        check(open, t);           // the open window follows at once
        TF_Print_Form5 created;   // and a new one starts in the language
        check(created, t);
    }
    // The message boxes' titles and buttons are ours, in every language, Portuguese included.
    struct Box {
        int language;
        const char *warning, *error, *information, *confirmation, *yes, *no;
    };
    for (const Box &b : {Box{1, "Aviso", "Erro", "Informação", "Confirmação", "&Sim", "&Não"},
                         Box{2, "Advertencia", "Error", "Información", "Confirmación", "&Sí", "&No"},
                         Box{3, "Warning", "Error", "Information", "Confirm", "&Yes", "&No"}}) {
        SCOPED_TRACE(b.language);
        setLanguage(b.language);
        EXPECT_EQ(est03::ui::messageCaption(est03::ui::MessageKind::Warning), QString::fromUtf8(b.warning));
        EXPECT_EQ(est03::ui::messageCaption(est03::ui::MessageKind::Error), QString::fromUtf8(b.error));
        EXPECT_EQ(est03::ui::messageCaption(est03::ui::MessageKind::Information), QString::fromUtf8(b.information));
        EXPECT_EQ(est03::ui::messageCaption(est03::ui::MessageKind::Confirmation), QString::fromUtf8(b.confirmation));
        // The Portuguese text is the lookup key itself, so the row for language 1 expects it back
        // unchanged.
        EXPECT_EQ(QCoreApplication::translate("Dialogs", "&Sim"), QString::fromUtf8(b.yes));
        EXPECT_EQ(QCoreApplication::translate("Dialogs", "&Não"), QString::fromUtf8(b.no));
    }
}

TEST_F(PrintForm, ToolBarAsLaidOut) {
    TF_Print_Form5 window;
    window.show();
    EXPECT_EQ(window.size(), QSize(481, 199));
    EXPECT_EQ(window.B_Visualiza->geometry(), QRect(0, 0, 65, 26));
    EXPECT_EQ(window.B_Imprime->geometry(), QRect(65, 0, 65, 26));
    EXPECT_FALSE(window.B_Exportar->isVisible());
    EXPECT_FALSE(window.B_Envia->isVisible());
    // Hidden buttons take no room: Sair starts at 130, right after two buttons of 65, although
    // Exportar and Envia also belong to the bar.
    EXPECT_EQ(window.B_Sair->geometry(), QRect(130, 0, 65, 26));
    // Includes the two hidden buttons, which must have their icons ready for windows that show
    // them.
    for (auto *button : {window.B_Visualiza, window.B_Imprime, window.B_Exportar, window.B_Envia, window.B_Sair})
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    window.B_Sair->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
