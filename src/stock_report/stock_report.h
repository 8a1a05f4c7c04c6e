#pragma once

#include "platform/db/database.h"
#include "platform/report/page.h"
#include "platform/report/report.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/report_band_handlers.h"
#include "stock_report/stock_queries.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace est03 {

// One of the fifteen stock layouts, read from the library's resources. Throws report::LayoutError
// for a name that is not one of them.
report::ReportLayout stockLayout(const QString &name);
// The names of the fifteen layouts.
const QStringList &stockLayoutNames();

// The filters a report was made with, in one line: grouping and report type first, then every
// filter that narrows the stock (the panel's defaults are left out). A PDF carries it as its subject.
QString filtersInForce(const FilterPanelState &state);

// The name the module gives itself as the maker of its PDF files.
QString pdfProducer();

// A stock report from the filter panel: the grouping's summary query open and its layout ready to
// print with its data pipelines and band handlers. The print driver and the batch mode both build
// their reports here; the preview generates the report's pages, the batch mode writes them to PDF.
// GUI thread only, with a QGuiApplication (the pages are measured with the application's fonts).
class StockReport {
public:
    // Closes the summary query of the grouping `state.cmbQuebra`, binds what the print driver binds
    // and opens it (its preparation runs now and reads the panel through the queries' own snapshot),
    // then loads the layout of the grouping for `state.rgTipoRelatorio`. The band handlers read the
    // panel through `panel` while pages are made; without one, `state` as given. Throws
    // std::out_of_range for a grouping outside 0..15, ConversionError for a code field that is no
    // number, db::DatabaseError, report::LayoutError.
    StockReport(StockQueries &queries, const FilterPanelState &state, ReportBandHandlers::Snapshot panel = {});
    // Closes the summary query and the box lists: nothing of the run stays open on the connection.
    ~StockReport();
    StockReport(const StockReport &) = delete;
    StockReport &operator=(const StockReport &) = delete;

    const GroupingEntry &grouping() const { return *entry_; }
    // The summary query returned at least one row (the driver's no-data checks read this).
    bool hasRows() const;
    // The report with its layout, pipelines and handlers: generate() makes its pages.
    report::Report &report() { return *report_; }

    std::shared_ptr<report::Document> generate() { return report_->generate(); }
    // The title the page headers print (set by their handler once a page exists).
    QString title() const;
    // The filters in force for this report, in one line.
    const QString &subject() const { return subject_; }
    // The run's reading (its snapshot on a server), kept until the report goes, after its queries.
    void adoptRunScope(std::unique_ptr<db::RunScope> scope) { runScope_ = std::move(scope); }
    // The pages to a PDF file with the title, the filters in force as its subject and the module as
    // its producer, written beside the target and renamed over it once complete: a failed or killed
    // run leaves an existing file of that name as it was. Throws output::ExportError (a
    // std::runtime_error) naming the file and the cause when it cannot be written. `pageWritten`,
    // when given, is told the number of pages written after each page.
    void writePdf(const report::Document &document, const QString &path,
                  const std::function<void(int written)> &pageWritten = {}) const;

private:
    std::unique_ptr<db::RunScope> runScope_;  // first: it ends after everything that reads in it
    StockQueries &queries_;
    const GroupingEntry *entry_;
    FilterPanelState state_;
    QString subject_;
    ReportBandHandlers handlers_;
    std::vector<std::unique_ptr<report::QueryPipeline>> pipelines_;
    std::unique_ptr<report::Report> report_;
};

// The whole road in one call, for a run without a window: the report of `state` generated and
// written to `path`; returns the number of pages. Throws as StockReport and StockReport::writePdf.
int writeStockReportPdf(StockQueries &queries, const FilterPanelState &state, const QString &path);

}  // namespace est03
