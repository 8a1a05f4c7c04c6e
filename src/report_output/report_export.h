#pragma once

#include <QString>

#include <functional>

namespace est03::db {
class Query;
}
namespace est03::report {
class Document;
class Report;
struct PdfInfo;
}

namespace est03::output {

// The export services every report form offers: a query's rows to xlsx (typed by value, or judged
// by their text), a report to PDF, and opening a saved spreadsheet in the desktop's spreadsheet
// application. Messages and questions go through the dialogs service. Each typed export writes a
// workbook of one sheet. GUI thread only.
class ReportExport {
public:
    // The exports below write in steps behind a progress dialog (rows or pages done, Cancel): the
    // window stays alive meanwhile. Cancel ends an export at once and quietly, with nothing left
    // under `path` and a file already there as it was.

    // Every row of `query` (from its first row, wherever it stands) to the xlsx file `path`, typed
    // by value (writeTypedWorkbook); an existing file is replaced without asking. Then asks whether
    // to open the file and opens it on Yes. Any failure ends in the message "Erro ao Gerar
    // Arquivo! ..." through the application's error handler, with the real cause as its technical
    // text (ui::UserError), and an existing file under `path` as it was; nothing is thrown.
    void exportTypedWorkbook(db::Query &query, const QString &path);

    // The first `columnCount` fields (0: all) of every row of `query` to `path`, each value judged by
    // its text (writeSniffedWorkbook), under the wait cursor. When `path` exists, asks first; No
    // ends it without a word. Ends with "Relatório exportado com sucesso". Throws ExportError or
    // DatabaseError on failure, with nothing left under `path`.
    void exportSniffedWorkbook(db::Query &query, const QString &path, int columnCount);

    // The report's pages to the PDF file `path`, through the report engine. When `path` exists,
    // asks first; No ends it without output. Leaves the report on the "PDF" device. Ends with
    // "Relatório exportado com sucesso". Throws ExportError (or what the report's handlers
    // throw), with nothing left under `path`.
    void exportPdf(report::Report &report, const QString &path);

    // Opens a saved spreadsheet in the desktop's spreadsheet application (the one the desktop
    // associates with xlsx files, else LibreOffice when installed); when there is none, or it
    // cannot be started, the ".:: Advertência ::." warning with the file's path, at once or when
    // the desktop's opener gives up. The file stays where it is either way.
    void openSpreadsheet(const QString &path);
};

class ExportError;

// The error of a PDF that could not be written to `path`: the file named for the user, then `cause`,
// what the system reported.
ExportError pdfNotWritten(const QString &path, const QString &cause);

// The pages of `document` to the PDF file `path` through a staged file: when it returns the file is
// complete and on disk; when it fails (or the process dies) an existing file of that name is left
// byte for byte as it was and no partial file is left behind. Throws ExportError naming the file
// and the cause.
void writePdfFile(const report::Document &document, const QString &path, const report::PdfInfo &info,
                  const std::function<void(int written)> &pageWritten = {});

// Starts the desktop's spreadsheet application on `path` without waiting for it; false when there
// is no such application (no xlsx association and no LibreOffice) or it cannot be started. When
// the desktop's opener starts but then reports that it could not open the file, `failedLater`
// runs (under guard) from the event loop.
bool launchSpreadsheetApplication(const QString &path, std::function<void()> failedLater = {});

}  // namespace est03::output
