#pragma once

#include "stock_report/filter_panel_state.h"

#include <QString>
#include <functional>

namespace est03::db {
class Query;
}

namespace est03 {

struct GroupingEntry;
class StockQueries;

// What a run of the print driver leaves ready for output: the grouping, its summary query open on
// the filters in force, and the layout that prints it.
struct PreparedReport {
    const GroupingEntry *entry = nullptr;
    db::Query *summary = nullptr;
    QString layout;
};

// The print driver's decisions, apart from the window: validation of the panel, the product line's
// key, the staged lists and their flags, the header echo texts, the base-date refusal, the choice of
// summary query and layout per grouping, and the opening of that query. The report window and the
// batch mode of est03-host run the same code; the window adds focus and the preview or the printer.
//
// Every check that fails tells the user through the dialogs service and ends the run with
// ui::Abort; whatever the run had already done stays done (staged rows, flags, echo texts, the
// replaced stock-days field), as the user left it. Conversion and database errors propagate.
// GUI thread only.
class PrintDriver {
public:
    // Gives the focus to the named control of the panel; the batch mode has none to give.
    using Focus = std::function<void(const QString &controlName)>;

    PrintDriver(StockQueries &queries, Focus focus = {});

    // Runs the driver on the panel up to the opened summary query. Writes into `panel` what the run
    // works out (stock days, run flags, line key, echo texts, a blank warehouse becoming "0").
    PreparedReport prepare(FilterPanelState &panel);

    // The two checks the driver makes of the panel's periods and stock-age window.
    void ConferePeriodos(const FilterPanelState &panel);
    void ConfereDiasEstoque(const FilterPanelState &panel);

private:
    void fail(const QString &text, const QString &focusControl = {}, bool error = false);
    void stageLines(const QStringList &lines, int key, bool asText, int &flag, QString *echo);
    void refuseBaseDateWithoutExits(FilterPanelState &panel);

    StockQueries &queries_;
    Focus focus_;
};

}  // namespace est03
