#pragma once

#include "stock_report/filter_panel_state.h"
#include "stock_report/stock_queries.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace est03::report {
class Report;
struct Element;
}  // namespace est03::report

namespace est03 {

// The translation context of everything a stock report prints: the layouts' captions, the texts
// the handlers write into them, and the PDF's title and subject. Portuguese prints as the layouts
// have it; Spanish and English come from the translation files.
inline constexpr char kLayoutContext[] = "StockLayouts";

// `text` (a Portuguese source of that context) in the language of the interface.
QString layoutText(const char *text);

// A date as the panel's date edits show it and the reports echo it: dd/mm/yyyy, nothing when empty.
QString dateText(const QDate &date);

// The handlers that fill the stock layouts while they print: one per page header of the fifteen
// layouts (logo, filter echoes, title) and one per detail line of the thirteen layouts with box
// lists (which reopen the line's box lists). Each page header and each line is rebuilt from the
// panel as the snapshot function gives it at that moment; the one thing kept is the company's logo,
// read once per run (on the first page's header). GUI thread only.
class ReportBandHandlers {
public:
    using Snapshot = std::function<FilterPanelState()>;

    // `queries` holds the summary queries and box lists the layouts read; both outlive this object.
    ReportBandHandlers(StockQueries &queries, Snapshot panel);

    // Registers on `report` the handlers of its layout's bands (by the layout's name). Throws
    // report::LayoutError for a layout that is not one of the fifteen.
    void attach(report::Report &report);

    // Page headers, standard form.
    void ppHeaderBand1BeforePrint(report::Report &r);   // ppReport_Contrato
    void ppHeaderBand2BeforePrint(report::Report &r);   // ppReport_Linha
    void ppHeaderBand3BeforePrint(report::Report &r);   // ppReport_Camara
    void ppHeaderBand4BeforePrint(report::Report &r);   // ppReport_Data
    void ppHeaderBand5BeforePrint(report::Report &r);   // ppReport_Rastreabilidade
    void ppHeaderBand6BeforePrint(report::Report &r);   // ppReport_Produto, with its columns by grouping
    void ppHeaderBand7BeforePrint(report::Report &r);   // ppReport_Grupo
    void ppHeaderBand8BeforePrint(report::Report &r);   // ppReport_TipoConservacao
    void ppHeaderBand9BeforePrint(report::Report &r);   // ppReport_LinhaAbate
    void ppHeaderBand10BeforePrint(report::Report &r);  // ppReport_Nomenclatura
    void ppHeaderBand11BeforePrint(report::Report &r);  // ppReport_LoteSeparacao
    void ppHeaderBand14BeforePrint(report::Report &r);  // ppReport_DataEmbalagem
    void ppHeaderBand15BeforePrint(report::Report &r);  // ppReportAlmoxarifado
    // Page headers, chamber-and-address form.
    void ppHeaderBand12BeforePrint(report::Report &r);  // ppR_CamaraEnderecoSintetico
    void ppHeaderBand13BeforePrint(report::Report &r);  // ppR_CamaraEnderecoAnalitico

    // Detail lines: the box lists of the current line.
    void ppDetailBand1BeforePrint(report::Report &r);   // ppReport_Contrato
    void ppDetailBand2BeforePrint(report::Report &r);   // ppReport_Linha
    void ppDetailBand3BeforePrint(report::Report &r);   // ppReport_Camara (one list)
    void ppDetailBand4BeforePrint(report::Report &r);   // ppReport_Data
    void ppDetailBand5BeforePrint(report::Report &r);   // ppReport_Rastreabilidade
    void ppDetailBand15BeforePrint(report::Report &r);  // ppReport_Produto
    void ppDetailBand18BeforePrint(report::Report &r);  // ppReport_Grupo
    void ppDetailBand21BeforePrint(report::Report &r);  // ppReport_TipoConservacao
    void ppDetailBand24BeforePrint(report::Report &r);  // ppReport_LinhaAbate
    void ppDetailBand27BeforePrint(report::Report &r);  // ppReport_Nomenclatura
    void ppDetailBand30BeforePrint(report::Report &r);  // ppReport_LoteSeparacao
    void ppDetailBand35BeforePrint(report::Report &r);  // ppReport_DataEmbalagem
    void ppDetailBand38BeforePrint(report::Report &r);  // ppReportAlmoxarifado

    // The blocked-production echo: the check box and its caption by the panel's choice
    // (0 "Listar", 1 "Não Listar", 2 "Lista somente bloqueadas"); any other index leaves both as they are.
    static void MostraProducaoBloqueada(report::Element &check, report::Element &caption, int grpbxProducaoBloqueada);

    // The header's address echo of the chamber-and-address layouts.
    static QString addressEcho(const FilterPanelState &s);

private:
    void standardHeader(report::Report &r, const FilterPanelState &s, const QString &title);
    void commonEchoes(report::Report &r, const FilterPanelState &s);
    void chamberAddressHeader(report::Report &r);
    void boxLists(report::Report &r, db::Query &list1, db::Query *list2, bool switchesTitle);

    StockQueries &queries_;
    Snapshot panel_;
    std::optional<QImage> logo_;  // this run's logo; a null image when the company has none
};

}  // namespace est03
