#include "report_output/output_progress.h"

#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/user_error.h"
#include "report_output/export_error.h"
#include "report_output/report_export.h"
#include "report_output/staged_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QScopeGuard>

#include <optional>

namespace est03::output {

namespace {

// Runs `page` (which does one page and says whether pages are left) for about one step's budget.
template <typename Page>
bool pagesForOneStep(Page page)
{
    QElapsedTimer timer;
    timer.start();
    bool more = true;
    while (more && std::chrono::milliseconds(timer.elapsed()) < ui::ProgressDialog::stepBudget)
        more = page();
    return more;
}

}  // namespace

std::shared_ptr<report::Document> generateShowingProgress(report::Report &report, ui::ProgressDialog &progress)
{
    const QString made = formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Gerando páginas: %1"));
    progress.setTotal(0);
    progress.setLabelText(made.arg(0));
    report::Generation generation(report);
    const bool finished = progress.run([&] {
        const bool more = generation.step(ui::ProgressDialog::stepBudget);
        progress.setLabelText(made.arg(generation.completePages()));
        return more;
    });
    return finished ? generation.document() : nullptr;
}

bool finishGenerationShowingProgress(report::PageViewer &viewer, ui::ProgressDialog &progress)
{
    const QString made = formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Gerando páginas: %1"));
    bool failed = false;
    const QMetaObject::Connection watch =
        QObject::connect(&viewer, &report::PageViewer::generationFailed, &progress, [&] { failed = true; });
    progress.setTotal(0);
    progress.setLabelText(made.arg(viewer.pageCount()));
    // the viewer's own steps run in the message loop; this only looks in on them now and then
    const bool finished = progress.run(
        [&] {
            progress.setLabelText(made.arg(viewer.pageCount()));
            return viewer.generating() && !failed;
        },
        std::chrono::milliseconds(50));
    QObject::disconnect(watch);
    return finished && !failed;
}

bool printShowingProgress(const report::Document &document, QPrinter &printer, int fromPage, int toPage,
                          ui::ProgressDialog &progress)
{
    const QString printing = formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Imprimindo página %1 de %2"));
    // Printed to a file, the pages go to a temporary name renamed over the file once complete, as an
    // export does: a cancelled print leaves no half file, and the file of that name as it was.
    const QString target = printer.outputFileName();
    std::optional<StagedFile> staged;
    if (!target.isEmpty()) {
        staged.emplace(target);
        printer.setOutputFileName(staged->temporaryPath());
    }
    const auto restore = qScopeGuard([&printer, &target] { printer.setOutputFileName(target); });
    bool finished = false;
    {
        report::PrintJob job(document, printer, fromPage, toPage);
        progress.setTotal(job.pageCount());
        progress.setLabelText(printing.arg(0).arg(job.pageCount()));
        finished = progress.run([&] {
            const bool more = pagesForOneStep([&] { return job.printNext(); });
            progress.setValue(job.pagesPrinted());
            progress.setLabelText(printing.arg(job.pagesPrinted()).arg(job.pageCount()));
            return more;
        });
    }  // a job left unfinished is ended at the printer here
    if (finished && staged)
        staged->commit();
    return finished;
}

bool writePdfShowingProgress(const report::Document &document, const QString &path, const report::PdfInfo &info,
                             ui::ProgressDialog &progress)
{
    const QString writing = formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Gravando página %1 de %2"));
    StagedFile staged(path);
    try {
        report::PdfFile file(document, staged.temporaryPath(), info);
        progress.setTotal(file.pageCount());
        progress.setLabelText(writing.arg(0).arg(file.pageCount()));
        const bool finished = progress.run([&] {
            const bool more = pagesForOneStep([&] { return file.writeNext(); });
            progress.setValue(file.pagesWritten());
            progress.setLabelText(writing.arg(file.pagesWritten()).arg(file.pageCount()));
            return more;
        });
        if (!finished)
            return false;  // the staged file goes away with `staged`
        file.finish();
    } catch (const ExportError &) {
        throw;
    } catch (const std::runtime_error &) {
        throw pdfNotWritten(staged.target(), ui::technicalText(std::current_exception()));
    }
    staged.commit();
    return true;
}

}  // namespace est03::output
