/*
 * Fills in the header and detail bands of the stock report layouts just before they print.
 * attach() finds the loaded layout by name and hooks one header handler and, for most layouts, one
 * detail handler to it. Headers copy the filter panel into named elements, through commonEchoes()
 * and a title or address step. Details reopen the box-list queries for the line about to print.
 * Handlers take the panel from the snapshot function as they run, and share the logo kept from the
 * first page.
 */
#include "stock_report/report_band_handlers.h"

#include "data/database_routines.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QHash>

namespace est03 {

using report::Element;
using report::Report;

// An invalid date prints as nothing.
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

namespace {

// A date-time edit's text: the date, and the time when it is not midnight.
QString dateTimeText(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    // 10/03 at midnight prints as the date alone, and at 14:30 as the date followed by 14:30:00.
    if (when.time() == QTime(0, 0))
        return dateText(when.date());
    return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// "from to": stock days, production and packing periods
QString range(const QString &from, const QString &to, const char *pattern)
{
    // The pattern is translated before it is filled, so a translation may reorder the two values.
    // Both are replaced in one pass, which leaves a "%2" inside the first value alone. "%1 à %2"
    // with 0 and 30 gives "0 à 30".
    return layoutText(pattern).arg(from, to);
}

// The separator is printed even if the description is blank, so a code of "0" without one reads "0
// - ".
QString echo(const QString &code, const QString &description)
{
    return code + QStringLiteral(" - ") + description;
}

// Type 0 is the detailed report; any other value is labelled as the summary.
QString withType(const QString &title, const FilterPanelState &s)
{
    return title + (s.rgTipoRelatorio == 0 ? layoutText(QT_TRANSLATE_NOOP("StockLayouts", " (Analítico)"))
                                           : layoutText(QT_TRANSLATE_NOOP("StockLayouts", " (Sintético)")));
}

// Where the product layout's optional columns print, by grouping (left edges in millimetres).
struct ProductColumns {
    // These two decide whether a column is shown. When validityDate is false, validityDateLeft is
    // not applied.
    bool sif;
    bool validityDate;
    double validityDateLeft;
    // The caption and the field of a column are placed separately, so the two numbers have to be
    // changed together to keep them aligned.
    double daysCaption, daysField;
    double validityDaysCaption, validityDaysField;
    // Held as the untranslated source text and translated when the header prints, so the static
    // tables do not freeze a language.
    const char *title;
};

// Items 4, 7 and 8 print on the same layout, and this choice is what tells them apart on paper.
// The returned tables are static, so the reference stays valid.
const ProductColumns &productColumns(int cmbQuebra)
{
    // The validity date takes the place at 105.3 mm, which pushes the stock days to 126.6, against
    // 104.9 in the plain table below.
    static const ProductColumns validity{.sif = false, .validityDate = true, .validityDateLeft = 105.3,
                                         .daysCaption = 126.6, .daysField = 133.7,
                                         .validityDaysCaption = 149.9, .validityDaysField = 157.1,
                                         .title = QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico Produto, Data Produção e Validade")};
    // The SIF column itself is put at 105.0 mm by the header handler, with the stock days
    // following at 119.8.
    static const ProductColumns sif{.sif = true, .validityDate = false, .validityDateLeft = 169.8,
                                    .daysCaption = 119.8, .daysField = 126.9,
                                    .validityDaysCaption = 143.2, .validityDaysField = 150.3,
                                    .title = QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico Produto, Data Produção e SIF")};
    static const ProductColumns plain{.sif = false, .validityDate = false, .validityDateLeft = 169.8,
                                      .daysCaption = 104.9, .daysField = 112.1,
                                      .validityDaysCaption = 126.9, .validityDaysField = 134.1,
                                      .title = QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Produto e Data de Produção")};
    // Any item without columns of its own falls back to the plain table, item 4 among them.
    switch (cmbQuebra) {
    case 7:
        return validity;
    case 8:
        return sif;
    default:
        return plain;
    }
}

}  // namespace

// Source texts are marked with QT_TRANSLATE_NOOP where they are written and looked up here while
// printing. Qt returns the source text when no translation is found, so a missing entry still
// prints.
QString layoutText(const char *text)
{
    return QCoreApplication::translate(kLayoutContext, text);
}

// The snapshot is kept as a function and called again for each band, so a header reflects the
// panel at that moment. The queries are held by reference and must outlive this object.
ReportBandHandlers::ReportBandHandlers(StockQueries &queries, Snapshot panel)
    : queries_(queries), panel_(std::move(panel))
{
}

// Elements keep their state from page to page, so each known choice sets visibility, tick and text
// in full and does not count on what the last page left.
void ReportBandHandlers::MostraProducaoBloqueada(Element &check, Element &caption, int grpbxProducaoBloqueada)
{
    switch (grpbxProducaoBloqueada) {
    case 0:
        check.setVisible(true);
        check.setChecked(true);
        caption.setVisible(true);
        caption.setText(layoutText(QT_TRANSLATE_NOOP("StockLayouts", "Listar Caixas com produção \"Bloqueada\"")));
        break;
    case 1:
        check.setVisible(false);
        check.setChecked(false);
        caption.setVisible(false);
        caption.setText(QString());
        break;
    case 2:
        check.setVisible(true);
        check.setChecked(true);
        caption.setVisible(true);
        caption.setText(layoutText(QT_TRANSLATE_NOOP("StockLayouts", "Listar Caixas somente com produção \"Bloqueada\"")));
        break;
    // An unknown choice leaves both elements as they were.
    default:
        break;
    }
}

// Prints either one address code with its description or the four separate address parts,
// depending on which input the panel is using.
QString ReportBandHandlers::addressEcho(const FilterPanelState &s)
{
    if (!s.Pnl_EstruturaEndereco)
        return echo(s.Edt_Endereco, s.Lbl_Endereco);
    // each part: its caption, then what was typed or " <Todas> "
    auto part = [](const char *caption, const QString &typed, const char *whenEmpty) {
        // A typed street of "12" gives "Rua: 12". A blank one gives the caption, two spaces,
        // "<Todas>" and one more space. A part made of spaces counts as blank.
        return layoutText(caption) + QStringLiteral(" ")
               + (typed.trimmed().isEmpty() ? QStringLiteral(" ") + layoutText(whenEmpty) + QStringLiteral(" ") : typed);
    };
    return part(QT_TRANSLATE_NOOP("StockLayouts", "Rua:"), s.Edt_CamaraRua, QT_TRANSLATE_NOOP("StockLayouts", "<Todas>"))
           + QStringLiteral(" ")
           + part(QT_TRANSLATE_NOOP("StockLayouts", "Coluna:"), s.Edt_CamaraColuna, QT_TRANSLATE_NOOP("StockLayouts", "<Todas>"))
           + QStringLiteral(" ")
           + part(QT_TRANSLATE_NOOP("StockLayouts", "Nível:"), s.Edt_CamaraNivel, QT_TRANSLATE_NOOP("StockLayouts", "<Todos>"))
           + QStringLiteral(" ")
           + part(QT_TRANSLATE_NOOP("StockLayouts", "Apto:"), s.Edt_CamaraApto, QT_TRANSLATE_NOOP("StockLayouts", "<Todos>"));
}

// Steps shared by both header forms: logo, value echoes, stock days, lists, check boxes, periods.
void ReportBandHandlers::commonEchoes(Report &r, const FilterPanelState &s)
{
    // The logo is read and decoded once per run, on the first page's header: one query and one
    // decode per report, and every page then hands the engine the very same image, which it keeps
    // once without comparing pixels. A later run reads it again: the company's picture may change
    // between two runs.
    if (r.currentPage() <= 1 || !logo_)
        logo_ = LogotipoEmpresa().value_or(QImage());
    // A company without a picture is remembered as a null image, which still counts as read. Later
    // pages then clear the element without another query.
    Element &logo = r.element(QStringLiteral("Logo"));
    if (!logo_->isNull())
        logo.setPicture(*logo_);
    else
        logo.clearPicture();

    // From here on the elements are found by name, so the names must match those in the layouts.
    // Both header forms run these lines, which means their layouts all need these elements.
    r.element(QStringLiteral("ChamberValue")).setText(echo(s.edCamara, s.lblCamara));
    r.element(QStringLiteral("ContractValue")).setText(echo(s.edContrato, s.lblContrato));
    r.element(QStringLiteral("ProductValue")).setText(echo(s.EdtProduto, s.Label8));
    r.element(QStringLiteral("LineValue")).setText(echo(s.edLinha, s.lblLinha));
    r.element(QStringLiteral("ConservationValue")).setText(echo(s.edtConservacao, s.txtConservacao));
    r.element(QStringLiteral("WarehouseValue")).setText(echo(s.Edt_Almoxarifado, s.lbl_AlmoxarifadoDescricao));
    // Shows the upper bound after PrintDriver::prepare() may have replaced it from the production
    // period, so the printed window is the one the query used.
    r.element(QStringLiteral("StockDaysValue")).setText(range(s.EdtDiasEstoqueIni, s.EdtDiasEstoqueFim, QT_TRANSLATE_NOOP("StockLayouts", "%1 à %2")));

    r.element(QStringLiteral("SifList")).setText(s.cabecalhoSIF);
    r.element(QStringLiteral("SpeciesList")).setText(s.cabecalhoEspecieMovimento);

    Element &mixValue = r.element(QStringLiteral("MixValue"));
    mixValue.setVisible(s.ckbMixProduto);
    mixValue.setText(s.cabecalhoMixProduto);
    // Follows the value element and not the panel, so caption and value cannot part ways.
    r.element(QStringLiteral("MixCaption")).setVisible(mixValue.visible);

    Element &baseDateValue = r.element(QStringLiteral("BaseDateValue"));
    baseDateValue.setVisible(s.ckbDataBase);
    // Written even when hidden, as visibility alone decides whether it prints.
    baseDateValue.setText(dateTimeText(s.edtDataBase));
    r.element(QStringLiteral("BaseDateCaption")).setVisible(baseDateValue.visible);

    r.element(QStringLiteral("AvailabilityCheck")).setChecked(s.chkListarSomenteCaixasDisponivel);
    MostraProducaoBloqueada(r.element(QStringLiteral("BlockedCheck")), r.element(QStringLiteral("BlockedCaption")),
                            s.grpbxProducaoBloqueada);

    Element &stockDateCaption = r.element(QStringLiteral("StockDateCaption"));
    Element &stockDateValue = r.element(QStringLiteral("StockDateValue"));
    r.element(QStringLiteral("ProductionCaption")).setVisible(s.Chk_Periodo);
    Element &production = r.element(QStringLiteral("ProductionValue"));
    production.setVisible(s.Chk_Periodo);
    // The text is set just for a period in use. Otherwise the element is hidden and whatever it
    // held does not matter.
    if (s.Chk_Periodo)
        production.setText(range(dateText(s.DT_Inicial), dateText(s.DT_Final), QT_TRANSLATE_NOOP("StockLayouts", "%1 a %2")));
    // "stock in hand at" is true only of a run over today's stock: a period or a base date hides it
    stockDateCaption.setVisible(!s.Chk_Periodo && !s.ckbDataBase);
    stockDateValue.setVisible(stockDateCaption.visible);

    r.element(QStringLiteral("PackingCaption")).setVisible(s.chk_dataEmbalagem);
    Element &packing = r.element(QStringLiteral("PackingValue"));
    packing.setVisible(s.chk_dataEmbalagem);
    // Same pattern as the production period, driven by its own check box, so both periods may show
    // at once.
    if (s.chk_dataEmbalagem)
        packing.setText(
            range(dateText(s.DT_EmbalagemInicio), dateText(s.DT_EmbalagemFim), QT_TRANSLATE_NOOP("StockLayouts", "%1 a %2")));
}

// Takes the panel as an argument, so a handler that needs it for further steps can pass on the
// copy it already has.
void ReportBandHandlers::standardHeader(Report &r, const FilterPanelState &s, const QString &title)
{
    commonEchoes(r, s);
    r.element(QStringLiteral("Title")).setText(withType(title, s));
}

// Used by the two chamber and address layouts. It sets no title, since the report type already
// selects a different layout, and adds company, address and database user to the shared echoes.
void ReportBandHandlers::chamberAddressHeader(Report &r)
{
    // One copy serves the whole header, so its parts agree with each other.
    const FilterPanelState s = panel_();
    commonEchoes(r, s);
    r.element(QStringLiteral("CompanyValue"))
        .setText(QStringLiteral("( ") + s.edt_empresa + QStringLiteral(" )") + QStringLiteral(" - ") + s.Label4);
    r.element(QStringLiteral("AddressValue")).setText(addressEcho(s));
    r.element(QStringLiteral("UserValue")).setText(UsuarioBanco());
}

// Defines one handler per use, with the band name pasted into the method name. The title is marked
// for translation at the place of use, because the marker needs a literal string.
#define EST03_STANDARD_HEADER(band, title)                                                                           \
    void ReportBandHandlers::band##BeforePrint(Report &r) { standardHeader(r, panel_(), layoutText(title)); }

// Band numbers follow the layouts and not the grouping items: band 1 is the contract layout, item
// 1, but band 2 is the product line, item 0. Bands 6, 12 and 13 are missing from this list because
// they do more than set a title, and are written out below.
EST03_STANDARD_HEADER(ppHeaderBand1, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Contrato"))
EST03_STANDARD_HEADER(ppHeaderBand2, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Linha de Produto"))
EST03_STANDARD_HEADER(ppHeaderBand3, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Câmara"))
EST03_STANDARD_HEADER(ppHeaderBand4, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Data de Produção"))
EST03_STANDARD_HEADER(ppHeaderBand5, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Código de Rastreabilidade"))
EST03_STANDARD_HEADER(ppHeaderBand7, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Família e Grupo"))
EST03_STANDARD_HEADER(ppHeaderBand8, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Tipo Conservação"))
EST03_STANDARD_HEADER(ppHeaderBand9, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Classificação Abate"))
EST03_STANDARD_HEADER(ppHeaderBand10, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Nomenclatura e Linha Produto"))
EST03_STANDARD_HEADER(ppHeaderBand11, QT_TRANSLATE_NOOP("StockLayouts", "Lote Separação"))
EST03_STANDARD_HEADER(ppHeaderBand14, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Data de Embalagem / Produção"))
EST03_STANDARD_HEADER(ppHeaderBand15, QT_TRANSLATE_NOOP("StockLayouts", "Estoque Físico por Almoxarifado"))

#undef EST03_STANDARD_HEADER

void ReportBandHandlers::ppHeaderBand6BeforePrint(Report &r)
{
    // The grouping is read from the panel because the layout name is the same for items 4, 7 and
    // 8.
    const FilterPanelState s = panel_();
    const ProductColumns &c = productColumns(s.cmbQuebra);
    standardHeader(r, s, layoutText(c.title));
    // The position is set when the column shows; a hidden column can stay where it is.
    for (const char *name : {"SifColumnCaption", "Sif"}) {
        Element &e = r.element(QLatin1String(name));
        e.setVisible(c.sif);
        if (c.sif)
            e.setLeft(105.0);
    }
    // Shown for item 7 alone, at 105.3 mm.
    for (const char *name : {"ValidityDateColumnCaption", "ValidityDate"}) {
        Element &e = r.element(QLatin1String(name));
        e.setVisible(c.validityDate);
        if (c.validityDate)
            e.setLeft(c.validityDateLeft);
    }
    // Moved for all three groupings, as their place depends on which optional column stands to the
    // left of them.
    r.element(QStringLiteral("DaysColumnCaption")).setLeft(c.daysCaption);
    r.element(QStringLiteral("Days")).setLeft(c.daysField);
    r.element(QStringLiteral("ValidityDaysColumnCaption")).setLeft(c.validityDaysCaption);
    r.element(QStringLiteral("ValidityDays")).setLeft(c.validityDaysField);
}

// Bands 12 and 13 have the same content but belong to the summary and the detailed layout, and
// attach() needs a handler for each.
void ReportBandHandlers::ppHeaderBand12BeforePrint(Report &r)
{
    chamberAddressHeader(r);
}

void ReportBandHandlers::ppHeaderBand13BeforePrint(Report &r)
{
    chamberAddressHeader(r);
}

// Shared by the detail handlers: shows the box lists for the detailed report and reruns their
// queries for the line about to print. `list2` is null for a layout without a list of addressed
// boxes. `switchesTitle` tells whether the first list's title depends on the second one being
// shown.
void ReportBandHandlers::boxLists(Report &r, db::Query &list1, db::Query *list2, bool switchesTitle)
{
    const FilterPanelState s = panel_();
    const bool analitico = s.rgTipoRelatorio == 0;
    // Set on each line, also to hide the list, so in a summary report the list queries are never
    // opened here.
    r.element(QStringLiteral("BoxList1")).setVisible(analitico);
    if (analitico) {
        // its preparation binds the list to the summary row the line prints
        list1.close();
        // The rows left from the previous line belong to another summary row, hence the close and
        // reopen each time. This costs one query per printed line.
        list1.open();
    }
    // Leaves before BoxList2 or the title is looked up, so a layout without a second list need not
    // have either of them.
    if (!list2)
        return;
    // The second list needs the detailed report as well as the option to group addressed boxes.
    // With the option off, the first list prints alone.
    const bool both = analitico && s.chkAgruparEnderecadas;
    r.element(QStringLiteral("BoxList2")).setVisible(both);
    if (both) {
        list2->close();
        // Reopened per line for the same reason as the first list, and skipped when it will not
        // print.
        list2->open();
    }
    // With both lists shown the first is titled "Não Endereçadas", to set it apart from the
    // addressed one. Alone it is titled "Etiquetas". The title is written on every line, so it
    // follows the option.
    if (switchesTitle)
        r.element(QStringLiteral("BoxList1Title"))
            .setText(both ? layoutText(QT_TRANSLATE_NOOP("StockLayouts", "Não Endereçadas"))
                          : layoutText(QT_TRANSLATE_NOOP("StockLayouts", "Etiquetas")));
}

// The detail handlers from here on differ just in the queries they pass and in the title switch.
// The queries must be the ones the catalogue names for the same layout, as nothing links the two
// at run time.
void ReportBandHandlers::ppDetailBand1BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_ContratoAna, &queries_.Q_ContratoAnaEnderecadas, true);
}

void ReportBandHandlers::ppDetailBand2BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_LinhaAna, &queries_.Q_LinhaAnaEnderecadas, true);
}

// The chamber grouping has no addressed list, which matches item 5 of the catalogue, so the title
// switch has nothing to act on.
void ReportBandHandlers::ppDetailBand3BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_CamaraAna, nullptr, false);
}

void ReportBandHandlers::ppDetailBand4BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_DataAna, &queries_.Q_DataAnaEnderecadas, true);
}

void ReportBandHandlers::ppDetailBand5BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_RastreabilidadeAna, &queries_.Q_RastreabilidadeAnaEnderecadas, true);
}

// Serves items 4, 7 and 8. The title of the first list is left as the layout has it.
void ReportBandHandlers::ppDetailBand15BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_ProdutoAna, &queries_.Q_ProdutoAnaEnderecadas, false);
}

void ReportBandHandlers::ppDetailBand18BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_GrupoAna, &queries_.Q_GrupoAnaEnderecadas, true);
}

void ReportBandHandlers::ppDetailBand21BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_TipoConservacaoAna, &queries_.Q_TipoConservacaoAnaEnderecadas, true);
}

void ReportBandHandlers::ppDetailBand24BeforePrint(Report &r)
{
    boxLists(r, queries_.qryLinhaAbateAnalitico, &queries_.qryLinhaAbateAnaliticoEnd, true);
}

void ReportBandHandlers::ppDetailBand27BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_NomenclaturaAna, &queries_.Q_NomenclaturaAnaEnderecada, true);
}

// Like the product layout, this one passes both lists but leaves the title alone.
void ReportBandHandlers::ppDetailBand30BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_LoteSeparacaoAna, &queries_.Q_LoteSeparacaoAnaEnderecadas, false);
}

void ReportBandHandlers::ppDetailBand35BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_DataEmbalagemAna, &queries_.Q_DataEmbalagemAnaEnderecadas, true);
}

void ReportBandHandlers::ppDetailBand38BeforePrint(Report &r)
{
    boxLists(r, queries_.Q_AlmoxarifadoAna, &queries_.Q_AlmoxarifadoAnaEnderecadas, true);
}

// Must be called after the layout is loaded, because the handlers are chosen by the layout's name.
// The callbacks hold a bare pointer to this object, so it has to live as long as the report may
// print.
void ReportBandHandlers::attach(Report &report)
{
    using Handler = void (ReportBandHandlers::*)(Report &);
    // A null detail name marks a layout that needs no work per line; its handler is null as well.
    struct Binding {
        const char *header;
        Handler onHeader;
        const char *detail;
        Handler onDetail;
    };
    using H = ReportBandHandlers;
    // Built once and keyed by the layout names of the grouping catalogue. A layout added there
    // needs a row here too, or attach() throws for it. Header and detail numbers do not run in
    // step: ppReport_Produto pairs header band 6 with detail band 15.
    static const QHash<QString, Binding> bindings = {
        {QStringLiteral("ppReport_Contrato"), {"ppHeaderBand1", &H::ppHeaderBand1BeforePrint, "ppDetailBand1", &H::ppDetailBand1BeforePrint}},
        {QStringLiteral("ppReport_Linha"), {"ppHeaderBand2", &H::ppHeaderBand2BeforePrint, "ppDetailBand2", &H::ppDetailBand2BeforePrint}},
        {QStringLiteral("ppReport_Camara"), {"ppHeaderBand3", &H::ppHeaderBand3BeforePrint, "ppDetailBand3", &H::ppDetailBand3BeforePrint}},
        {QStringLiteral("ppReport_Data"), {"ppHeaderBand4", &H::ppHeaderBand4BeforePrint, "ppDetailBand4", &H::ppDetailBand4BeforePrint}},
        {QStringLiteral("ppReport_Rastreabilidade"), {"ppHeaderBand5", &H::ppHeaderBand5BeforePrint, "ppDetailBand5", &H::ppDetailBand5BeforePrint}},
        {QStringLiteral("ppReport_Produto"), {"ppHeaderBand6", &H::ppHeaderBand6BeforePrint, "ppDetailBand15", &H::ppDetailBand15BeforePrint}},
        {QStringLiteral("ppReport_Grupo"), {"ppHeaderBand7", &H::ppHeaderBand7BeforePrint, "ppDetailBand18", &H::ppDetailBand18BeforePrint}},
        {QStringLiteral("ppReport_TipoConservacao"), {"ppHeaderBand8", &H::ppHeaderBand8BeforePrint, "ppDetailBand21", &H::ppDetailBand21BeforePrint}},
        {QStringLiteral("ppReport_LinhaAbate"), {"ppHeaderBand9", &H::ppHeaderBand9BeforePrint, "ppDetailBand24", &H::ppDetailBand24BeforePrint}},
        {QStringLiteral("ppReport_Nomenclatura"), {"ppHeaderBand10", &H::ppHeaderBand10BeforePrint, "ppDetailBand27", &H::ppDetailBand27BeforePrint}},
        {QStringLiteral("ppReport_LoteSeparacao"), {"ppHeaderBand11", &H::ppHeaderBand11BeforePrint, "ppDetailBand30", &H::ppDetailBand30BeforePrint}},
        {QStringLiteral("ppR_CamaraEnderecoSintetico"), {"ppHeaderBand12", &H::ppHeaderBand12BeforePrint, nullptr, nullptr}},
        {QStringLiteral("ppR_CamaraEnderecoAnalitico"), {"ppHeaderBand13", &H::ppHeaderBand13BeforePrint, nullptr, nullptr}},
        {QStringLiteral("ppReport_DataEmbalagem"), {"ppHeaderBand14", &H::ppHeaderBand14BeforePrint, "ppDetailBand35", &H::ppDetailBand35BeforePrint}},
        {QStringLiteral("ppReportAlmoxarifado"), {"ppHeaderBand15", &H::ppHeaderBand15BeforePrint, "ppDetailBand38", &H::ppDetailBand38BeforePrint}},
    };
    // Looked up before anything is hooked, so an unknown layout throws with the report unchanged.
    const auto it = bindings.constFind(report.layout().name);
    if (it == bindings.constEnd())
        throw report::LayoutError(QStringLiteral("Layout '%1' is not a stock report layout").arg(report.layout().name));
    const Binding &b = *it;
    // The member pointer is copied into the callback, so just `this` has to stay alive.
    report.setBeforePrint(QLatin1String(b.header), [this, h = b.onHeader](Report &r) { (this->*h)(r); });
    // Skipped for the two chamber and address layouts, whose rows have no detail band.
    if (b.detail)
        report.setBeforePrint(QLatin1String(b.detail), [this, h = b.onDetail](Report &r) { (this->*h)(r); });
}

}  // namespace est03
