/*
 * Feeds exceptions to the error dialog and checks which window appears, what the user reads and
 * what goes into the technical text. A scripted handler takes the user's place and notes the
 * memo's text or the listing's rows for the test to compare afterwards. An error carrying the
 * accounting marker leads to a listing when inconsistencies were noted before it. The last test
 * records an inconsistency directly and follows it through the listing, a PDF file and the text
 * read back from that file.
 */
#include "forms/U_Erro.h"
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/data_grid.h"
#include "forms_fixture.h"
#include "platform/db/database_error.h"
#include "platform/report/page_renderer.h"
#include "platform/ui/user_error.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

using est03::db::DatabaseError;

// Wraps the error without throwing it, in the form that Translate takes.
std::exception_ptr failure(const QString &text) { return std::make_exception_ptr(DatabaseError(text)); }

class ErrorDialog : public est03::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host.exec("INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Frigorifico Boi Gordo')");
        // The fixed clock shows the same day as the 45366 used in noteInconsistency: 45293 is
        // 02/01/2024, and 73 days later is 15/03/2024.
        host.fixServerClock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        module.SetEmpresa(4);
        // Runs in place of a user looking at the window; the test that needs real keys and clicks
        // replaces it.
        dialogs->windowHandler = [this](QWidget &window) {
            est03::test::saveScreenshot(window, window.objectName() + QString::number(dialogs->windows().size()));
            if (auto *memo = window.findChild<QPlainTextEdit *>("Memo1"))
                shownMessages << memo->toPlainText();
            if (auto *listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(&window)) {
                listedRows = listing->cxGrid1->model()->rowCount();
                listedFooter = listing->cxGrid1->footerText();
            }
            return 0;
        };
    }

    // Notes an inconsistency the way the online accounting does, for the next recording.
    void noteInconsistency(const QString &documento, const QString &descricao) {
        // The first argument is the company chosen in SetUp. Both texts go in with a single arg
        // call, so a "%2" inside the first is not taken for a placeholder.
        host.exec(QString("SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA"
                          "(4, 45366, 77, 'NF-e', '%1', '%2')")
                      .arg(documento, descricao)
                      .toStdString());
    }
    int recordedRows() {
        est03::host::Statement count(host.db, "SELECT count(*) FROM temp.KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO");
        count.step();
        return int(count.real(0));
    }

    // Created with the fixture, before SetUp runs and sets DataModule_Library.
    TF_Erro dialog;
    QStringList shownMessages;
    // -1 means that no listing came up, which a count of 0 could not tell apart from an empty one.
    int listedRows = -1;
    QString listedFooter;
};

TEST_F(ErrorDialog, ShowsTheDatabasesWordingAndCopiesBothTexts) {
    // The user sees neither the ORA-20001 prefix nor the ORA-06512 line; the technical text keeps
    // both.
    const QString raw = "ORA-20001: Código de produto inválido\nORA-06512: at line 1";
    dialog.Translate(nullptr, failure(raw));
    EXPECT_EQ(dialogs->windows(), QStringList{"F_Erro"});
    EXPECT_EQ(shownMessages, QStringList{"Código de produto inválido"});
    EXPECT_EQ(dialog.mensagemTecnica(), raw);

    dialog.Copiarinformaestcnicas1->trigger();
    // The added lines end in CRLF, while the raw message keeps its own bare line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString("****** Mensagem Exibida ******\r\n"
                      "Código de produto inválido\r\n"
                      "\r\n"
                      "\r\n"
                      "****** Mensagem Técnica ******\r\n"
                      "ORA-20001: Código de produto inválido\nORA-06512: at line 1\r\n"));

    // A message the database gives as null leaves the memo empty; the dialog still shows.
    dialog.Translate(nullptr, std::make_exception_ptr(std::runtime_error("")));
    EXPECT_EQ(shownMessages.last(), QString());
    EXPECT_EQ(dialog.informacoesTecnicas(),
              QString("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n"));
}

// What the system said about a failure (English, from the C library) is for support, not for the
// user: the dialog shows our words and keeps the system's in the technical text.
TEST_F(ErrorDialog, SystemTextGoesToTheTechnicalTextOnly) {
    dialog.Translate(nullptr, std::make_exception_ptr(est03::ui::UserError(
                                  "Não foi possível gravar o arquivo \"/tmp/x.pdf\".", "No space left on device")));
    EXPECT_EQ(shownMessages, QStringList{"Não foi possível gravar o arquivo \"/tmp/x.pdf\"."});
    EXPECT_EQ(dialog.mensagemTecnica(), "No space left on device");

    // The PDF writer's failure (a printer set to a file) names the file in the user's words.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the file cannot be created and printing fails at the start.
    printer.setOutputFileName("/no/such/folder/x.pdf");
    est03::report::Document document;
    document.pageSize = QSizeF(210, 297);
    document.pages.emplace_back();
    try {
        est03::report::printDocument(document, printer);
        ADD_FAILURE() << "the printer started";
    } catch (const est03::ui::UserError &error) {
        EXPECT_EQ(error.text(), "Não foi possível gravar o arquivo \"/no/such/folder/x.pdf\".");
        // The system's wording varies, so just its presence is checked.
        EXPECT_FALSE(error.cause().isEmpty());
    }
}

TEST_F(ErrorDialog, EnterOrOkCloses) {
    for (bool byEnter : {true, false}) {
        // Holds byEnter by reference, so Translate has to run within the same round of the loop.
        dialogs->windowHandler = [&](QWidget &window) {
            showActive(window);
            // Clears the result first, so that Accepted can come only from the key or click that
            // follows.
            dialog.setResult(0);
            if (byEnter)
                QTest::keyClick(dialog.Memo1, Qt::Key_Return);
            else
                dialog.SpeedButton1->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << byEnter;
            EXPECT_FALSE(dialog.isVisible()) << byEnter;
            return dialog.result();
        };
        dialog.Translate(nullptr, failure("ORA-20002: Feche-me"));
    }
    EXPECT_EQ(dialog.size(), QSize(479, 208));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(ErrorDialog, AccountingErrorsAreRecordedListedAndAlwaysReset) {
    struct Case {
        const char *name;
        const char *text;
        int noted;
        QStringList windows;
        int listed;
    } cases[] = {
        {"marker with inconsistencies", "ORA-20100: CTB_ONLINE - 2 inconsistência(s)", 2,
         {"F_ProcessarContabilizacaoInconsistencia"}, 2},
        {"marker anywhere, nothing recorded: no listing", "falhou ao contabilizar (CTB_ONLINE)", 0, {}, -1},
        {"lower case is an ordinary error", "ORA-20005: ctb_online recusou", 1, {"F_Erro"}, -1},
    };
    // Leaves a technical text behind, so that the first case can show that a listing does not
    // overwrite it.
    dialog.Translate(nullptr, failure("ORA-20009: anterior"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->clear();
        shownMessages.clear();
        listedRows = -1;
        for (int i = 0; i < c.noted; ++i)
            noteInconsistency(QString("DOC-%1").arg(i), "conta sem contrapartida");
        dialog.Translate(nullptr, failure(c.text));
        EXPECT_EQ(dialogs->windows(), c.windows);
        EXPECT_EQ(listedRows, c.listed);
        if (c.listed > 0) {
            EXPECT_EQ(listedFooter, QString("Total:%1").arg(c.listed));
            EXPECT_EQ(dialog.mensagemTecnica(), QString("ORA-20009: anterior"));  // untouched
        }
        // The recording table must be empty after every case, including the one that noted an
        // inconsistency but showed the ordinary dialog.
        EXPECT_EQ(recordedRows(), 0);
        // Keeps what one case noted from being counted in the next.
        host.exec("SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    }
}

TEST_F(ErrorDialog, ItsOwnDatabaseFailureIsShownNotThrown) {
    // The connection is gone: the module cannot run the translation nor the accounting blocks.
    module.Database1.detach();
    module.Database1.setParams({});
    const QString line = "O banco de dados não conseguiu traduzir esta mensagem de erro:";
    // One plain error and one with the accounting marker: both have to end in the error dialog
    // when the database is out of reach.
    for (const char *text : {"ORA-03113: end-of-file on communication channel", "ORA-20100: CTB_ONLINE - 1"}) {
        SCOPED_TRACE(text);
        shownMessages.clear();
        EXPECT_NO_THROW(dialog.Translate(nullptr, failure(text)));
        EXPECT_EQ(shownMessages, QStringList{line + "\n" + text});
        // Only the start is compared, which leaves room for text after the original error.
        EXPECT_TRUE(dialog.mensagemTecnica().startsWith(text));
    }
}

TEST_F(ErrorDialog, ListingPrintsTheWholeDescriptionWithCompanyAndPeriod) {
    // 300 characters: 30 numbered words of ten characters, spaces included.
    QString description;
    for (int i = 1; i <= 30; ++i)
        description += QString("palavra%1 ").arg(i, 2, 10, QChar('0'));
    // 30 words of 10 characters make 300; dropping the last space and adding "!" keeps 300 and
    // ends the text in a character that shows whether it was cut.
    description.chop(1);
    description += "!";
    ASSERT_EQ(description.size(), 300);
    noteInconsistency("NF 1234", description);
    // Recorded by a direct call, because no error passes through the dialog in this test.
    host.exec("SELECT KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");

    TF_ProcessarContabilizacaoInconsistencia listing;
    EXPECT_EQ(listing.windowTitle(), QString("Inconsistências Contábeis"));
    EXPECT_EQ(listing.sEmpresaContabil, QString("FRIGORIFICO BOI GORDO"));
    EXPECT_EQ(listing.sPeriodoContabil, QString("15/03/2024 a 15/03/2024"));
    est03::forms::QueryModel *grid = listing.cxGrid1->model();
    ASSERT_EQ(grid->rowCount(), 1);
    const QStringList captions{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    const int widths[] = {76, 74, 69, 126, 146};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(grid->headerData(column, Qt::Horizontal).toString(), captions[column]);
        if (column < 5) {
            EXPECT_EQ(listing.cxGrid1->view()->columnWidth(column), widths[column]);
        }
    }
    EXPECT_EQ(grid->displayText(0, 0), QString("4"));
    EXPECT_EQ(grid->displayText(0, 1), QString("15/03/2024"));
    // The grid cuts the 300 characters to 250; the printed page below must carry them in full.
    EXPECT_EQ(grid->displayText(0, 5), description.left(250));
    EXPECT_EQ(listing.cxGrid1->footerText(), QString("Total:1"));

    // Printed through the print dialog, to a PDF file.
    QTemporaryDir folder;
    const QString pdf = folder.filePath("inconsistencias.pdf");
    listing.printer->setOutputFileName(pdf);
    // One yes for the first click; the second click finds no answer left, which counts as
    // cancelling.
    dialogs->printAnswers = {true};
    listing.B_Imprime->click();
    ASSERT_TRUE(QFile::exists(pdf));
    if (const QString folder = qEnvironmentVariable("EST03_SCREENSHOTS"); !folder.isEmpty())
        QFile::copy(pdf, folder + "/inconsistencias.pdf");
    QProcess pdftotext;
    // Needs the pdftotext program to be installed; "-" sends its text to standard output.
    pdftotext.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    // simplified() turns line breaks into single spaces, so a description wrapped over several
    // printed lines can still match.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização")) << text.toStdString();
    EXPECT_TRUE(text.contains("Empresa: FRIGORIFICO BOI GORDO")) << text.toStdString();
    EXPECT_TRUE(text.contains("Período: 15/03/2024 a 15/03/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains(description)) << text.toStdString();
    EXPECT_TRUE(text.contains("NF 1234")) << text.toStdString();

    // Cancelling the print dialog prints nothing.
    QFile::remove(pdf);
    listing.B_Imprime->click();
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
