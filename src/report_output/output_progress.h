#pragma once

#include "platform/report/page.h"
#include "platform/report/page_renderer.h"

#include <QString>
#include <memory>

class QPrinter;

namespace est03::report {
class PageViewer;
class Report;
}
namespace est03::ui {
class ProgressDialog;
}

namespace est03::output {

// The long parts of a report's road to paper or to a file, in steps behind a progress dialog: the
// window stays alive meanwhile and Cancel stops the work between two steps. GUI thread only.

// Generates the report's pages, showing how many are made. Null when the user cancelled. A
// handler's error propagates.
std::shared_ptr<report::Document> generateShowingProgress(report::Report &report, ui::ProgressDialog &progress);

// Waits, showing how many pages are made, for the generation the viewer runs in its own steps. True
// once every page is made; false when the user cancelled (the viewer goes on generating) or the
// generation failed (the viewer reports that itself).
bool finishGenerationShowingProgress(report::PageViewer &viewer, ui::ProgressDialog &progress);

// Prints pages fromPage..toPage (1-based; 0 = the last) on a printer set up by the caller, showing
// page N of M; a printer queue gets the job, with the options chosen in the print dialog, once its
// last page is made. False when the user cancelled: nothing of the job reaches the queue and no
// file of it is left behind; printed to a file, a file already of that name stays as it was.
// Throws ui::UserError when the printer cannot be started or its queue refuses the job,
// ExportError when the file cannot be written.
bool printShowingProgress(const report::Document &document, QPrinter &printer, int fromPage, int toPage,
                          ui::ProgressDialog &progress);

// Writes the document to the PDF file `path` under a temporary name, renamed over `path` when
// complete, showing page N of M. False when the user cancelled: nothing is left behind and a file
// already under `path` stays as it was. Throws ExportError when the file cannot be written.
bool writePdfShowingProgress(const report::Document &document, const QString &path, const report::PdfInfo &info,
                             ui::ProgressDialog &progress);

}  // namespace est03::output
