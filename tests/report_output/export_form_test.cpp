// The export form over a small query and a one-band report, with the scripted dialogs service.

#include "forms/forms_fixture.h"
#include "xlsx_reader.h"

#include "platform/db/query.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/report.h"
#include "forms/U_Erro.h"
#include "platform/ui/guard.h"
#include "report_output/C_Print_Form5.h"
#include "report_output/U_RelatorioExportar.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

namespace {

using est03::ui::MessageKind;
using est03::ui::ScriptedDialogs;

class ExportForm : public est03::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        host.exec("CREATE TEMP TABLE CORTE (CODIGO INTEGER, NOME TEXT)");
        host.exec("INSERT INTO CORTE VALUES (10, 'ALCATRA'), (9, 'PICANHA')");
        query.addLine("select codigo, nome from corte order by codigo");
        query.open();
        pipeline.setRows({"NOME"}, {{QStringLiteral("ALCATRA")}, {QStringLiteral("PICANHA")}});
        report.setPipeline(&pipeline);
        form = std::make_unique<TF_RelatorioExportar>();
        form->Q_Registro = &query;
        form->ppRelatorio = &report;
    }
    void TearDown() override
    {
        form.reset();
        WindowTest::TearDown();
    }
    void save(const QString &path, int format)
    {
        form->caminho->setText(path);
        form->cxComboFormaExportar->setCurrentIndex(format);
        form->B_Localiza->click();
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
    est03::db::Query query;
    est03::report::MemoryPipeline pipeline;
    est03::report::Report report{est03::report::loadLayout(R"({
        "name": "ppReport_Teste", "pipeline": "p",
        "detail": {"name": "detail", "height": 6, "elements": [
            {"type": "field", "name": "nome", "field": "NOME", "left": 0, "top": 0, "width": 60, "height": 5}]}
    })")};
    std::unique_ptr<TF_RelatorioExportar> form;
};

// Opened for one use: shown modally on the caller's query and report, saved from, released.
TEST_F(ExportForm, OpensModallyOnWhatToExport)
{
    form.reset();
    int shown = 0;
    dialogs->windowHandler = [&](QWidget &window) {
        auto *opened = qobject_cast<TF_RelatorioExportar *>(&window);
        EXPECT_NE(opened, nullptr);
        if (!opened)
            return 0;
        ++shown;
        EXPECT_EQ(opened->Q_Registro, &query);
        EXPECT_EQ(opened->ppRelatorio, &report);
        EXPECT_EQ(opened->NumeroTotalColunas, 7);
        EXPECT_EQ(opened->cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        opened->caminho->setText(dir.filePath("cortes.xlsx"));
        opened->B_Localiza->click();
        return 0;
    };
    TF_Print_Form5 reportForm;
    reportForm.setGeometry(200, 150, 626, 600);
    dialogs->windowHandler = [&, check = dialogs->windowHandler](QWidget &window) {
        // a window of its own, over the window that exports and in its middle, at a fixed size
        EXPECT_EQ(window.parentWidget(), &reportForm);
        EXPECT_TRUE(window.isWindow());
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_EQ(window.geometry().center(), reportForm.geometry().center());
        return check(window);
    };
    QPointer<QWidget> opened;
    dialogs->windowHandler = [&, check = dialogs->windowHandler](QWidget &window) {
        opened = &window;
        return check(window);
    };
    reportForm.exportar_relatorio(query, report, 7);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(files(), QStringList{"cortes.xlsx"});
    // released once used: neither the window the user saw nor any other export form stays behind
    // under the window that exported
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(reportForm.findChildren<TF_RelatorioExportar *>().isEmpty());
}

TEST_F(ExportForm, LooksAsTheExportForm)
{
    showActive(*form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Exportar"));
    EXPECT_EQ(form->B_Localiza->text(), QStringLiteral("Sa&lvar"));
    EXPECT_EQ(form->B_Localiza->toolTip(), QStringLiteral("Salvar"));
    EXPECT_FALSE(form->b_detalhe->isVisible());
    EXPECT_FALSE(form->b_imprime->isVisible());
    EXPECT_TRUE(form->B_Sair->isVisible());
    EXPECT_EQ(form->cxComboFormaExportar->count(), 2);
    EXPECT_EQ(form->cxComboFormaExportar->itemText(0), QStringLiteral("Excel"));
    EXPECT_EQ(form->cxComboFormaExportar->itemText(1), QStringLiteral("PDF"));
    EXPECT_EQ(form->b_arquivo->pictureName(), QStringLiteral("pasta"));  // it picks a file: a folder

    setLanguage(3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export"));
    EXPECT_EQ(form->B_Localiza->text(), QStringLiteral("&Save"));
    setLanguage(2);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("Ruta"));
}

TEST_F(ExportForm, FormatGoesBackToExcelAtEachShow)
{
    showActive(*form);
    EXPECT_EQ(form->cxComboFormaExportar->currentIndex(), 0);
    form->cxComboFormaExportar->setCurrentIndex(1);
    form->hide();
    showActive(*form);
    EXPECT_EQ(form->cxComboFormaExportar->currentIndex(), 0);
}

TEST_F(ExportForm, EmptyPathIsRefusedAndTheFocusGoesToIt)
{
    showActive(*form);
    for (int format : {0, 1}) {
        dialogs->clear();
        form->cxComboFormaExportar->setFocus();
        save(QString(), format);
        EXPECT_EQ(dialogs->messages(),
                  QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
        ASSERT_EQ(dialogs->entries().size(), 1u);
        EXPECT_EQ(dialogs->entries()[0].kind, MessageKind::Information);
        EXPECT_EQ(QApplication::focusWidget(), form->caminho);
    }
    EXPECT_TRUE(files().isEmpty());
}

// The PDF goes exactly where it was asked to; only a name without an extension gets ".pdf".
TEST_F(ExportForm, PdfIsWrittenToThePathGiven)
{
    showActive(*form);
    save(dir.filePath("relatorio"), 1);
    save(dir.filePath("estoque.pdf"), 1);
    save(dir.filePath("estoque.dezembro.PDF"), 1);
    EXPECT_EQ(files(), (QStringList{"estoque.dezembro.PDF", "estoque.pdf", "relatorio.pdf"}));
    EXPECT_EQ(dialogs->messages(), QStringList(3, "Relatório exportado com sucesso"));
    EXPECT_TRUE(form->isVisible());  // the window stays open
}

// Excel writes the query's rows to the path as typed, in a workbook of one sheet however often it
// is saved.
TEST_F(ExportForm, ExcelSavesTheQueryInOneSheet)
{
    showActive(*form);
    query.next();  // standing on the last row changes nothing
    save(dir.filePath("cortes.xlsx"), 0);
    save(dir.filePath("cortes.xlsx"), 0);
    auto sheets = est03::test::readXlsx(dir.filePath("cortes.xlsx"));
    ASSERT_EQ(est03::test::sheetNames(sheets), (QStringList{"Relatório"}));
    EXPECT_EQ(sheets[0].cell(0, 1), "str:NOME");
    EXPECT_EQ(sheets[0].cell(1, 0), "int:9");
    EXPECT_EQ(sheets[0].cell(2, 1), "str:ALCATRA");
    ASSERT_EQ(dialogs->entries().size(), 2u);
    EXPECT_EQ(dialogs->entries()[1].caption, ".:: Processo Concluído ::.");
}

// A folder that does not exist: the message, no file, and the window goes on working.
TEST_F(ExportForm, AFailedSaveLeavesTheWindowWorking)
{
    showActive(*form);
    save(dir.filePath("falta/cortes.xlsx"), 0);
    EXPECT_EQ(dialogs->messages(), QStringList{"Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                               "programa: Office ou OpenOffice."});
    save(dir.filePath("falta/cortes"), 1);
    ASSERT_EQ(dialogs->entries().size(), 2u);
    EXPECT_EQ(dialogs->entries()[1].kind, MessageKind::Error);  // the error dialog's turn
    EXPECT_FALSE(QDir(dir.filePath("falta")).exists());
    dialogs->clear();
    save(dir.filePath("cortes.xlsx"), 0);
    EXPECT_EQ(files(), QStringList{"cortes.xlsx"});
    EXPECT_TRUE(form->isVisible());
}

// The same save through the error dialog: the user reads the form's message, and the technical text
// that "Copiar informações técnicas" copies says what really went wrong.
TEST_F(ExportForm, AFailedSaveKeepsItsRealCauseForSupport)
{
    TF_Erro erro;
    const auto previous = est03::ui::setExceptionHandler([&](std::exception_ptr e) { erro.Translate(nullptr, e); });
    showActive(*form);
    const QString missing = dir.filePath("falta");
    save(missing + "/cortes.xlsx", 0);
    est03::ui::setExceptionHandler(previous);

    EXPECT_EQ(dialogs->windows(), QStringList{"F_Erro"});
    EXPECT_EQ(erro.Memo1->toPlainText(), QString("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                                 "programa: Office ou OpenOffice."));
    const QString cause = "A pasta \"" + missing + "\" não existe.";
    EXPECT_EQ(erro.mensagemTecnica(), cause);
    EXPECT_TRUE(erro.informacoesTecnicas().endsWith("****** Mensagem Técnica ******\r\n" + cause + "\r\n"))
        << erro.informacoesTecnicas().toStdString();
    EXPECT_TRUE(files().isEmpty());
}

}  // namespace
