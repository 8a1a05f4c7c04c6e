#include "report_output/report_export.h"

#include "platform/db/query.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/user_error.h"
#include "report_output/export_error.h"
#include "report_output/output_progress.h"
#include "report_output/staged_file.h"
#include "report_output/workbook_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <exception>
#include <memory>

namespace est03::output {

namespace {

const char *const xlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

bool confirmOverwrite(const QString &path)
{
    // A folder of that name is no file to replace: the export refuses it further on.
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        return true;
    return ui::Dialogs::instance().question(
        formText(QT_TRANSLATE_NOOP("TF_Print_Form5",
                                   "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?")),
        ui::messageCaption(ui::MessageKind::Warning));
}

void exported()
{
    ui::Dialogs::instance().message(ui::MessageKind::Information,
                                    formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Relatório exportado com sucesso")));
}

// The desktop file of the application the desktop opens xlsx files with, or empty.
QString desktopSpreadsheetApplication()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(xlsxMimeType)});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

}  // namespace

ExportError pdfNotWritten(const QString &path, const QString &cause)
{
    return ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Não foi possível gravar o arquivo \"%1\": %2"))
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), cause));
}

void writePdfFile(const report::Document &document, const QString &path, const report::PdfInfo &info,
                  const std::function<void(int written)> &pageWritten)
{
    std::unique_ptr<StagedFile> staged;
    try {
        staged = std::make_unique<StagedFile>(path);
    } catch (const ExportError &error) {
        throw pdfNotWritten(path, error.message());
    }
    try {
        report::writePdf(document, staged->temporaryPath(), info, 1, 0, pageWritten);
    } catch (const std::runtime_error &) {
        throw pdfNotWritten(path, ui::technicalText(std::current_exception()));
    }
    staged->commit();  // its errors name the file already
}

bool launchSpreadsheetApplication(const QString &path, std::function<void()> failedLater)
{
    // Absolute, so that no file name can be taken for an option of the program it is handed to.
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!desktopSpreadsheetApplication().isEmpty()) {
        const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!xdgOpen.isEmpty()) {
            // xdg-open says by its exit status whether the desktop's application could be started;
            // it is watched without waiting, as it may also stay for as long as the application runs.
            auto *opener = new QProcess(QCoreApplication::instance());
            QObject::connect(opener, &QProcess::finished, opener,
                             [opener, failedLater](int code, QProcess::ExitStatus status) {
                                 opener->deleteLater();
                                 if ((status != QProcess::NormalExit || code != 0) && failedLater)
                                     ui::guard(failedLater);
                             });
            QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failedLater](QProcess::ProcessError e) {
                if (e != QProcess::FailedToStart)
                    return;
                opener->deleteLater();
                if (failedLater)
                    ui::guard(failedLater);
            });
            opener->start(xdgOpen, {file});
            return true;
        }
    }
    for (const char *program : {"soffice", "libreoffice"}) {
        const QString office = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!office.isEmpty() && QProcess::startDetached(office, {QStringLiteral("--calc"), file}))
            return true;
    }
    return false;
}

namespace {

// The rows of `query` to an xlsx file behind the progress dialog. False when the user cancelled:
// nothing is left under `path`, a file already there stays as it was.
bool writeWorkbookShowingProgress(db::Query &query, const QString &path, WorkbookWriter::Kind kind, int count)
{
    ui::ProgressDialog progress(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Exportando")));
    const QString written = formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Gravando linha %1 de %2"));
    WorkbookWriter writer(query, path, kind, count);
    progress.setTotal(writer.rowCount());
    progress.setLabelText(written.arg(0).arg(writer.rowCount()));
    return progress.run([&] {
        const bool more = writer.step(ui::ProgressDialog::stepBudget);
        progress.setValue(writer.rowsWritten());
        progress.setLabelText(written.arg(writer.rowsWritten()).arg(writer.rowCount()));
        return more;
    });
}

}  // namespace

void ReportExport::exportTypedWorkbook(db::Query &query, const QString &path)
{
    try {
        if (!writeWorkbookShowingProgress(query, path, WorkbookWriter::Kind::Typed, 0))
            return;  // the user stopped it: nothing to open, nothing went wrong
        if (ui::Dialogs::instance().question(
                formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Exportação concluída! \nDeseja visualizar a planilha?")),
                formText(QT_TRANSLATE_NOOP("TF_Print_Form5", ".:: Processo Concluído ::."))))
            openSpreadsheet(path);
    } catch (const std::exception &) {
        // The user reads the message the form always gave; the real cause (a missing folder, a
        // full disk, a denied permission) goes with it to the error dialog's technical text.
        ui::handleException(std::make_exception_ptr(ui::UserError(
            formText(QT_TRANSLATE_NOOP(
                "TF_Print_Form5",
                "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.")),
            ui::exceptionText(std::current_exception()))));
    }
}

void ReportExport::exportSniffedWorkbook(db::Query &query, const QString &path, int columnCount)
{
    if (!confirmOverwrite(path))
        return;
    if (!writeWorkbookShowingProgress(query, path, WorkbookWriter::Kind::Sniffed, columnCount))
        return;
    exported();
}

void ReportExport::exportPdf(report::Report &report, const QString &path)
{
    if (!confirmOverwrite(path))
        return;
    ui::ProgressDialog progress(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Exportando")));
    const auto document = generateShowingProgress(report, progress);
    if (!document || !writePdfShowingProgress(*document, path, report::PdfInfo{}, progress))
        return;  // cancelled: no file, and the one of that name as it was
    exported();
}

void ReportExport::openSpreadsheet(const QString &path)
{
    // The user is told where the saved sheet is, to open it by other means.
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto notStarted = [file] {
        ui::Dialogs::instance().message(
            ui::MessageKind::Warning,
            formText(QT_TRANSLATE_NOOP("TF_Print_Form5",
                                       "Não foi possível iniciar o Microsoft Excel ou o "
                                       "OpenOffice.\nVerifique se algum destes softwares estão instalado!")) +
                QLatin1Char('\n') + formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "A planilha foi salva em: %1")).arg(file),
            formText(QT_TRANSLATE_NOOP("TF_Print_Form5", ".:: Advertência ::.")));
    };
    if (!launchSpreadsheetApplication(path, notStarted))
        notStarted();
}

}  // namespace est03::output
