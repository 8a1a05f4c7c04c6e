#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace est03::db {
class Query;
}

namespace est03 {

struct FilterPanelState;

// What the print driver binds on a grouping's summary query before opening it.
enum class DriverBinding {
    CommonSet,            // the common parameter set
    CommonSetTendalOnly,  // the common set without P_DESOSSA, P_MIUDO and P_SUBPRODUTO
    None,                 // the query's own preparation binds everything
};

enum class NoDataCheck { None, Warning, Information };

// One item of the grouping selector "Quebra".
struct GroupingEntry {
    int item = 0;
    QString caption;
    QString summaryQuery;
    QString boxList;           // empty when the grouping has no box lists
    QString addressedBoxList;  // empty when the grouping has no addressed twin
    QString layout;            // the summary layout ("Sintético"), or the only one
    QString detailedLayout;    // the "Analítico" layout when it is a different one, else empty
    DriverBinding binding = DriverBinding::CommonSet;
    std::optional<int> agrupaSif;       // value bound to AGRUPA_SIF; none when the grouping does not bind it
    std::optional<int> agrupaValidade;  // value bound to AGRUPA_VALIDADE; none when not bound
    NoDataCheck noDataCheck = NoDataCheck::None;
    QString noDataMessage;  // shown by the no-data check
};

// The sixteen groupings, by item index.
const std::vector<GroupingEntry> &groupingCatalogue();
// The grouping of an item index; throws std::out_of_range for an index outside 0..15.
const GroupingEntry &grouping(int item);
// The layout that prints a grouping for a report type (0 "Analítico", 1 "Sintético").
QString layoutFor(const GroupingEntry &entry, int rgTipoRelatorio);

// Binds on a grouping's summary query what the print driver binds before opening it: the common
// set (company, line key, chamber, contract, production period, product, stock-age window,
// classification flags, SIF, base-date and blocked-production switches, base date, conservation
// type) and the grouping switches. Throws ConversionError for a code field that is no number.
void bindDriverParameters(db::Query &query, const FilterPanelState &state, const GroupingEntry &entry);

}  // namespace est03
