// report FILE|URI [options] --pdf OUT | --xlsx OUT | --print: the stock report without its window. The
// options fill the filter panel as a user would; the codes are checked and described as the panel
// does, and the same print driver validates, stages the lists and opens the grouping's summary
// query. A message the window would show goes to standard error and the command exits with 2
// without writing anything; a database error, or an output file that cannot be written, exits with 1.
// Each output file is written beside its target and renamed over it once complete, so a failed or
// killed run leaves the previous file of that name as it was.
#include "data/database_routines.h"
#include "data/module_translations.h"
#include "host/commands.h"
#include "host/console_dialogs.h"
#include "host/host_database.h"
#include "host/host_session.h"
#include "host/pg_host_database.h"
#include "host/report_options.h"
#include "host/sqlite_statement.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/report/page_renderer.h"
#include "platform/report/print_spool.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language_dispatcher.h"
#include "platform/ui/user_error.h"
#include "report_output/export_error.h"
#include "report_output/workbook_writer.h"
#include "stock_report/filter_panel_checks.h"
#include "stock_report/filter_panel_fields.h"
#include "stock_report/print_driver.h"
#include "stock_report/stock_queries.h"
#include "stock_report/stock_report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

using namespace est03;

// The messages of the panel and the driver, written where a batch user reads them. Questions are
// answered No, so nothing is overwritten or opened on the command's behalf.
// How far a long run has come, on standard error, for a person watching a terminal: a log file or a
// pipe gets none of it. One line, rewritten in place, at most a few times a second.
class ConsoleProgress {
public:
    ConsoleProgress() : shown_(::isatty(STDERR_FILENO) == 1) { clock_.start(); }
    ~ConsoleProgress() { done(); }
    ConsoleProgress(const ConsoleProgress &) = delete;
    ConsoleProgress &operator=(const ConsoleProgress &) = delete;

    void show(const QString &line, bool force = false)
    {
        if (!shown_ || (!force && line_.size() > 0 && clock_.elapsed() < 200))
            return;
        clock_.restart();
        const QByteArray text = line.toLocal8Bit();
        std::fprintf(stderr, "\r%s\x1b[K", text.constData());
        std::fflush(stderr);
        line_ = text;
    }
    // Ends the line, so that what follows starts on a line of its own.
    void done()
    {
        if (shown_ && !line_.isEmpty()) {
            std::fputs("\n", stderr);
            std::fflush(stderr);
        }
        line_.clear();
    }

private:
    bool shown_;
    QElapsedTimer clock_;
    QByteArray line_;
};

QString outputText(const char *text)
{
    return QCoreApplication::translate("TF_Print_Form5", text);
}

std::shared_ptr<report::Document> generate(StockReport &report, ConsoleProgress &progress)
{
    const QString made = outputText("Gerando páginas: %1");
    report::Generation generation(report.report());
    while (generation.step(std::chrono::milliseconds(100)))
        progress.show(made.arg(generation.completePages()));
    progress.show(made.arg(generation.completePages()), true);
    progress.done();
    return generation.document();
}

void printReport(StockReport &report, ConsoleProgress &progress)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        throw report::noPrinterError();
    QPrinter device(printer, QPrinter::HighResolution);
    // the queue lists the job under the window's title, as a job printed from the window (the
    // title a PDF of the report names as its producer)
    device.setDocName(pdfProducer());
    const auto document = generate(report, progress);
    const QString printing = outputText("Imprimindo página %1 de %2");
    report::PrintJob job(*document, device);
    while (job.printNext())
        progress.show(printing.arg(job.pagesPrinted()).arg(job.pageCount()));
    progress.show(printing.arg(job.pagesPrinted()).arg(job.pageCount()), true);
    progress.done();
}

void writeWorkbook(db::Query &query, const QString &path, ConsoleProgress &progress)
{
    const QString written = outputText("Gravando linha %1 de %2");
    est03::output::WorkbookWriter writer(query, path, est03::output::WorkbookWriter::Kind::Typed, 0);
    while (writer.step(std::chrono::milliseconds(100)))
        progress.show(written.arg(writer.rowsWritten()).arg(writer.rowCount()));
    progress.show(written.arg(writer.rowsWritten()).arg(writer.rowCount()), true);
    progress.done();
}

void writePdf(StockReport &report, const QString &path, ConsoleProgress &progress)
{
    const auto document = generate(report, progress);
    const QString writing = outputText("Gravando página %1 de %2");
    const int pages = document->pageCount();
    report.writePdf(*document, path, [&](int written) { progress.show(writing.arg(written).arg(pages), written == pages); });
    progress.done();
}

}  // namespace

int runReportCommand(const QStringList &args)
{
    QTextStream out(stdout), err(stderr);
    // --help anywhere: a user who typed the file first still gets the options.
    if (args.isEmpty() || args.contains(QLatin1String("--help"))) {
        (args.isEmpty() ? err : out) << "usage: est03-host report FILE|URI [options] (--pdf OUT | --xlsx OUT | --print)\n"
                                     << "The filter panel of the stock report, option by option:\n"
                                     << est03::host::reportOptionsHelp();
        return args.isEmpty() ? 2 : 0;
    }
    const QString file = args.first();
    est03::host::ReportOptions options;
    try {
        options = est03::host::parseReportOptions(args.mid(1));
    } catch (const est03::host::OptionError &e) {
        err << "est03-host report: " << e.message() << "\n";
        return 2;
    }
    if (!est03::host::isServerDatabase(file.toStdString()) && !QFileInfo::exists(file)) {
        err << "est03-host report: " << file << " does not exist\n";
        return 1;
    }

    // Pages are laid out with the report fonts whether or not a screen is there.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "est03-host";
    char *argv[] = {name, nullptr};
    QApplication application(argc, argv);

    // The report prints in the language asked for, with the same translations as the window.
    est03::ui::LanguageDispatcher languages({QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    est03::data::addModuleTranslations(languages);
    languages.setActiveLanguage(options.language);

    est03::host::HostSession connection(file.toStdString());
    // The session the window would run in: its company gives the default warehouse and the logo.
    connection.setCompany(kSessionCompany);
    est03::db::Database database(QStringLiteral("Data_Base"));
    connection.attach(database);
    auto previous = est03::ui::Dialogs::install(std::make_unique<host::ConsoleDialogs>());
    const auto restore = qScopeGuard([&previous] { est03::ui::Dialogs::install(std::move(previous)); });

    try {
        // what the panel's exit handlers and start-up work out from the codes: the descriptions beside
        // them, the company's default warehouse, the product, mix and address checks
        describePanel(options.panel, options.given);
        FilterPanelState &panel = options.panel;
        StockQueries queries([&panel] { return panel; });
        PrintDriver driver(queries);
        std::unique_ptr<StockReport> report = driver.prepare(panel);
        ConsoleProgress progress;
        if (!options.xlsx.isEmpty())
            writeWorkbook(*queries.query(report->grouping().summaryQuery), options.xlsx, progress);
        if (!options.pdf.isEmpty())
            writePdf(*report, options.pdf, progress);
        if (options.print)
            printReport(*report, progress);
    } catch (const est03::ui::Abort &) {
        return 2;
    } catch (const est03::host::OptionError &e) {
        err << "est03-host report: " << e.message() << "\n";
        return 2;
    } catch (const RefusedCode &refused) {
        // the words the window gives when the field is left
        est03::ui::Dialogs::instance().message(est03::ui::MessageKind::Warning, refused.message());
        return 2;
    } catch (const ConversionError &e) {
        err << "est03-host report: " << e.message() << "\n";
        return 2;
    } catch (const est03::db::DatabaseError &e) {
        err << "est03-host report: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    } catch (const est03::output::ExportError &e) {
        // The cause as the system gives it (no space left, no permission), for whoever reads the log.
        err << "est03-host report: " << e.message() << "\n";
        return 1;
    } catch (const est03::ui::UserError &e) {
        // a printer that is missing or refused the job: the window's words, then the system's
        err << "est03-host report: " << e.text() << "\n";
        if (!e.cause().isEmpty())
            err << "est03-host report: " << e.cause() << "\n";
        return 1;
    }
    if (!options.pdf.isEmpty())
        out << options.pdf << "\n";
    if (!options.xlsx.isEmpty())
        out << options.xlsx << "\n";
    return 0;
}
