#pragma once

#include "stock_report/filter_panel_state.h"
#include "stock_report/report_band_handlers.h"

#include <QString>
#include <functional>
#include <memory>

namespace est03 {

class StockQueries;
class StockReport;

// The print driver's decisions, apart from the window: validation of the panel, the product line's
// key, the staged lists and their flags, the header echo texts, the base-date refusal, the choice of
// summary query and layout per grouping, and the opening of that query. The report window and the
// batch mode of est03-host run the same code; the window adds focus and the preview or the printer.
//
// Every check that fails tells the user through the dialogs service and ends the run with
// ui::Abort; whatever the run had already done stays done (staged rows, flags, echo texts, the
// replaced stock-days field), as the user left it. A code field whose text is no number, or a line
// code without a line, is refused the same way, with the message the panel gives when the field is
// left. Database errors propagate. GUI thread only.
class PrintDriver {
public:
    // Gives the focus to the named control of the panel; the batch mode has none to give.
    using Focus = std::function<void(const QString &controlName)>;

    PrintDriver(StockQueries &queries, Focus focus = {});

    // Runs the driver on the panel up to the report ready to print: the grouping's summary query
    // open, its layout loaded. Writes into `panel` what the run works out (stock days, run flags, line
    // key, echo texts, a blank warehouse becoming "0"). The band handlers read the panel through
    // `snapshot` while pages are made; without one, the panel as the run left it.
    std::unique_ptr<StockReport> prepare(FilterPanelState &panel, ReportBandHandlers::Snapshot snapshot = {});

    // The two checks the driver makes of the panel's periods and stock-age window.
    void ConferePeriodos(const FilterPanelState &panel);
    void ConfereDiasEstoque(const FilterPanelState &panel);

private:
    void fail(const QString &text, const QString &focusControl = {}, bool error = false);
    void stageLines(const QStringList &lines, int key, bool asText, int &flag, QString *echo);
    void refuseBaseDateWithoutExits(FilterPanelState &panel);
    void checkCodes(FilterPanelState &panel);

    StockQueries &queries_;
    Focus focus_;
};

}  // namespace est03
