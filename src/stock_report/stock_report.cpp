/*
 * Turns a snapshot of the filter panel into a stock report and, when asked, into a PDF. The
 * constructor picks the grouping's layout, translates it, binds and opens the summary query, then
 * gives the summary and each box list named by a detail sub-report a data pipe. While the report
 * runs, the attached band handlers reopen the box lists for the summary's current row. The query
 * components belong to the caller's StockQueries and are shared with it, so a report closes the
 * ones it used when it is destroyed. The helpers ahead of the class translate layout texts, match
 * pipe names to queries and put the filters in force into words for the PDF's subject.
 */
#include "stock_report/stock_report.h"

#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/page_renderer.h"
#include "report_output/report_export.h"
#include "stock_report/window_texts.h"

#include <QCoreApplication>
#include <QFile>

namespace est03 {

namespace {

const QString kPipelinePrefix = QStringLiteral("ppDBPipeline_");

// Captions, titles and the page-numbering wording in the language of the interface; data fields
// print what the database holds.
void translateBand(report::Band &band)
{
    // Sub-reports nest, so the walk recurses through their four bands until it meets a band
    // without any.
    for (report::Element &e : band.elements) {
        // The text from the layout file is itself the lookup key, so a layout should pass through
        // here once, straight after loading; a second pass would look up words already translated.
        if (e.type == report::ElementType::Label && !e.text.isEmpty())
            e.text = layoutText(e.text.toUtf8().constData());
        if (e.subReport)
            for (report::Band *b : {&e.subReport->title, &e.subReport->columnHeader, &e.subReport->detail,
                                    &e.subReport->columnFooter})
                translateBand(*b);
    }
}

// The wording of "page N of M" that every stock layout keeps from the engine's default.
[[maybe_unused]] const char *const kPageDescription = QT_TRANSLATE_NOOP("StockLayouts", "Página %1 de %2");

void translateLayout(report::ReportLayout &layout)
{
    layout.pageDescription = layoutText(layout.pageDescription.toUtf8().constData());
    for (report::Band *band : {&layout.pageHeader, &layout.detail, &layout.summary, &layout.pageFooter})
        translateBand(*band);
    for (report::Group &group : layout.groups) {
        translateBand(group.header);
        translateBand(group.footer);
    }
}

// The words the templates write into their rows ("Sem Pallet", "(0) - Todas "): the system's own
// texts, printed in the language of the page. Names and descriptions from the database print as
// stored; only these exact values of these fields are replaced.
QString templateWord(const QString &field, const QString &text)
{
    struct Word {
        const char *field;
        const char *text;
    };
    static const Word words[] = {
        {"P_EMPRESA", QT_TRANSLATE_NOOP("StockLayouts", "(0) - Todas ")},
        {"DESCRICAO_PALLET", QT_TRANSLATE_NOOP("StockLayouts", "Sem Pallet")},
        {"DESCRICAO_CAMARA", QT_TRANSLATE_NOOP("StockLayouts", "Sem Câmara")},
        {"DESCRICAO_ENDERECO", QT_TRANSLATE_NOOP("StockLayouts", "Sem Endereço")},
    };
    // The field name matches in any case, but the value must match to the last character: "(0) -
    // Todas " is replaced only with its trailing space, and "Sem Pallet" only in DESCRICAO_PALLET.
    for (const Word &w : words)
        if (field.compare(QLatin1String(w.field), Qt::CaseInsensitive) == 0 && text == QString::fromUtf8(w.text))
            return layoutText(w.text);
    return text;
}

// Tells whether a code field leaves its filter off. Blank text and "0" do, with or without spaces
// around them; "00" or "12" count as a chosen code.
bool isAll(const QString &code)
{
    const QString t = code.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

// The query a data pipe reads: ppDBPipeline_Linha reads Q_Linha, ppDBPipeline_LinhaAbate qryLinhaAbate.
db::Query *pipelineQuery(StockQueries &queries, const QString &pipeline)
{
    if (!pipeline.startsWith(kPipelinePrefix))
        return nullptr;
    const QString stem = pipeline.mid(kPipelinePrefix.size());
    // "Q_" is tried first and "qry" only when no component answers. For the stem LinhaAbate there
    // is no Q_LinhaAbate, so qryLinhaAbate is returned; a stem that fits neither gives nullptr,
    // which the constructor turns into a LayoutError.
    if (db::Query *q = queries.query(QStringLiteral("Q_") + stem))
        return q;
    return queries.query(QStringLiteral("qry") + stem);
}

// Gathers the pipe names depth first, in order of first appearance. A name used by several
// sub-reports is kept once, so that the constructor builds a single pipe for it.
void collectSubReportPipelines(const report::Band &band, QStringList &out)
{
    for (const report::Element &e : band.elements) {
        if (!e.subReport)
            continue;
        if (!e.subReport->pipelineName.isEmpty() && !out.contains(e.subReport->pipelineName))
            out << e.subReport->pipelineName;
        for (const report::Band *b : {&e.subReport->title, &e.subReport->columnHeader, &e.subReport->detail,
                                      &e.subReport->columnFooter})
            collectSubReportPipelines(*b, out);
    }
}

}  // namespace

const QStringList &stockLayoutNames()
{
    static const QStringList names = {
        QStringLiteral("ppReport_Linha"),           QStringLiteral("ppReport_Contrato"),
        QStringLiteral("ppReport_Data"),            QStringLiteral("ppReport_DataEmbalagem"),
        QStringLiteral("ppReport_Produto"),         QStringLiteral("ppReport_Camara"),
        QStringLiteral("ppReport_Rastreabilidade"), QStringLiteral("ppReport_Grupo"),
        QStringLiteral("ppReport_TipoConservacao"), QStringLiteral("ppReport_LinhaAbate"),
        QStringLiteral("ppReport_Nomenclatura"),    QStringLiteral("ppReport_LoteSeparacao"),
        QStringLiteral("ppR_CamaraEnderecoSintetico"), QStringLiteral("ppR_CamaraEnderecoAnalitico"),
        QStringLiteral("ppReportAlmoxarifado"),
    };
    return names;
}

report::ReportLayout stockLayout(const QString &name)
{
    // Only listed names reach the resource path, so a mistyped name fails here with its own
    // message instead of as a missing file.
    if (!stockLayoutNames().contains(name))
        throw report::LayoutError(QStringLiteral("There is no stock layout '%1'").arg(name));
    report::ReportLayout layout = report::loadLayoutFile(QStringLiteral(":/stock_report/layouts/%1.json").arg(name));
    translateLayout(layout);
    return layout;
}

QString pdfProducer()
{
    return WindowTexts::tr("EST03 - Estoque Físico de Produto Acabado");
}

// Builds one line of parts joined by "; ". The grouping and the report type are always there; the
// other filters appear only when they narrow the stock or differ from their resting value.
QString filtersInForce(const FilterPanelState &s)
{
    // lupdate finds each caption by its QT_TRANSLATE_NOOP mark; layoutText() looks it up
    auto t = [](const char *text) { return layoutText(text); };
    QStringList parts;
    QString grouping;
    // A grouping number outside the known ones must not stop the description, so the bare number
    // stands in for its caption.
    try {
        grouping = WindowTexts::tr(est03::grouping(s.cmbQuebra).caption.toUtf8().constData());
    } catch (const std::out_of_range &) {
        grouping = QString::number(s.cmbQuebra);
    }
    parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Quebra:")) + QStringLiteral(" ") + grouping;
    // Only 0 is the analytic report; every other value reads as synthetic. The grouping of
    // addressed labels is mentioned for the analytic one alone.
    QString type = s.rgTipoRelatorio == 0 ? t(QT_TRANSLATE_NOOP("StockLayouts", "Analítico"))
                                          : t(QT_TRANSLATE_NOOP("StockLayouts", "Sintético"));
    if (s.rgTipoRelatorio == 0 && s.chkAgruparEnderecadas)
        type += QStringLiteral(", ") + t(QT_TRANSLATE_NOOP("StockLayouts", "Agrupar Etiquetas Endereçadas"));
    parts << type;
    // Adds a code with its description unless isAll() says the filter is off: " 12 " described as
    // "Norte" under "Linha:" gives "Linha: 12 - Norte", while "0" adds nothing.
    auto code = [&](const char *caption, const QString &value, const QString &description) {
        if (!isAll(value))
            parts << t(caption) + QStringLiteral(" ") + value.trimmed() + QStringLiteral(" - ") + description;
    };
    code(QT_TRANSLATE_NOOP("StockLayouts", "Empresa:"), s.edt_empresa, s.Label4);
    code(QT_TRANSLATE_NOOP("StockLayouts", "Almoxarifado:"), s.Edt_Almoxarifado, s.lbl_AlmoxarifadoDescricao);
    code(QT_TRANSLATE_NOOP("StockLayouts", "Linha:"), s.edLinha, s.lblLinha);
    code(QT_TRANSLATE_NOOP("StockLayouts", "Câmara:"), s.edCamara, s.lblCamara);
    code(QT_TRANSLATE_NOOP("StockLayouts", "Contrato:"), s.edContrato, s.lblContrato);
    code(QT_TRANSLATE_NOOP("StockLayouts", "Tipo Conservação:"), s.edtConservacao, s.txtConservacao);
    code(QT_TRANSLATE_NOOP("StockLayouts", "Produto:"), s.EdtProduto, s.Label8);
    if (s.ckbMixProduto)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Mix de Produto:")) + QStringLiteral(" ") + s.cabecalhoMixProduto;
    // Blank lines are dropped, and a list with no other lines adds nothing even if an echo is
    // present. With no echo, the lines " 101 ", "" and "202" under "SIF:" give "SIF: 101, 202".
    auto list = [&](const char *caption, const QStringList &lines, const QString &echo) {
        QStringList values;
        for (const QString &line : lines)
            if (!line.trimmed().isEmpty())
                values << line.trimmed();
        if (values.isEmpty())
            return;
        // the driver's echo lists what it staged; without one, the lines as typed
        const bool echoed = !echo.isEmpty() && echo != QLatin1String("<Todos>")
                            && echo != WindowTexts::tr("<Todos>");
        parts << t(caption) + QStringLiteral(" ") + (echoed ? echo : values.join(QStringLiteral(", ")));
    };
    list(QT_TRANSLATE_NOOP("StockLayouts", "SIF:"), s.MemoSIF, s.cabecalhoSIF);
    list(QT_TRANSLATE_NOOP("StockLayouts", "Espécie Movimento:"), s.edtEspecieMovimento, s.cabecalhoEspecieMovimento);
    list(QT_TRANSLATE_NOOP("StockLayouts", "Lote Abate:"), s.memoLoteAbate, {});
    // All four types ticked means no narrowing, so nothing is printed. With none ticked the part
    // still appears and says "nenhum", because that choice does differ from the full set.
    if (!(s.chkTendal && s.chkDesossa && s.chkMiudos && s.chkSubProduto)) {
        QStringList types;
        if (s.chkTendal)
            types << t(QT_TRANSLATE_NOOP("StockLayouts", "Tendal"));
        if (s.chkDesossa)
            types << t(QT_TRANSLATE_NOOP("StockLayouts", "Desossa"));
        if (s.chkMiudos)
            types << t(QT_TRANSLATE_NOOP("StockLayouts", "Miúdos"));
        if (s.chkSubProduto)
            types << t(QT_TRANSLATE_NOOP("StockLayouts", "Sub-Produto"));
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Tipo Produto:")) + QStringLiteral(" ")
                     + (types.isEmpty() ? t(QT_TRANSLATE_NOOP("StockLayouts", "nenhum")) : types.join(QStringLiteral(", ")));
    }
    if (s.ckbDataBase)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Data Base:")) + QStringLiteral(" ")
                     + (s.edtDataBase.isValid() ? s.edtDataBase.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString());
    const char *dateRange = QT_TRANSLATE_NOOP("StockLayouts", "%1 a %2");
    if (s.Chk_Periodo)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Produção:")) + QStringLiteral(" ")
                     + t(dateRange).arg(dateText(s.DT_Inicial), dateText(s.DT_Final));
    if (s.chk_dataEmbalagem)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Embalagem:")) + QStringLiteral(" ")
                     + t(dateRange).arg(dateText(s.DT_EmbalagemInicio), dateText(s.DT_EmbalagemFim));
    // The comparison is on text, so only exactly "0" and "9999" count as the untouched range; "0"
    // and "30" print "0 à 30", and a cleared field also prints. The two-argument arg() fills both
    // places in one pass, so a percent sign typed by the user is not taken for a placeholder.
    if (s.EdtDiasEstoqueIni.trimmed() != QLatin1String("0") || s.EdtDiasEstoqueFim.trimmed() != QLatin1String("9999"))
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Dias Estoque:")) + QStringLiteral(" ")
                     + t(QT_TRANSLATE_NOOP("StockLayouts", "%1 à %2")).arg(s.EdtDiasEstoqueIni.trimmed(), s.EdtDiasEstoqueFim.trimmed());
    if (s.chkListarSomenteCaixasDisponivel)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Somente Caixas em Câmaras Disponíveis para Venda"));
    if (s.grpbxProducaoBloqueada == 1)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Produção Bloqueada: Não Listar"));
    else if (s.grpbxProducaoBloqueada == 2)
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Produção Bloqueada: Lista somente bloqueadas"));
    // Only grouping 14 prints an address. simplified() folds line breaks and runs of spaces into
    // single spaces, which keeps the whole description on one line.
    if (s.cmbQuebra == 14 && (s.Pnl_EstruturaEndereco || !isAll(s.Edt_Endereco)))
        parts << t(QT_TRANSLATE_NOOP("StockLayouts", "Endereço:")) + QStringLiteral(" ")
                     + ReportBandHandlers::addressEcho(s).simplified();
    return parts.join(QStringLiteral("; "));
}

StockReport::StockReport(StockQueries &queries, const FilterPanelState &state, ReportBandHandlers::Snapshot panel)
    : queries_(queries),
      entry_(&est03::grouping(state.cmbQuebra)),
      state_(state),
      subject_(filtersInForce(state)),
      handlers_(queries, panel ? std::move(panel) : ReportBandHandlers::Snapshot([this] { return state_; }))
{
    // the layout first: a layout that cannot load must not leave a query opened for nothing
    report_ = std::make_unique<report::Report>(stockLayout(layoutFor(*entry_, state.rgTipoRelatorio)));
    report_->setFieldText(templateWord);

    // The grouping's summaryQuery has to name a component of StockQueries, because query() answers
    // any other name with nullptr.
    db::Query &summary = *queries_.query(entry_->summaryQuery);
    // The component may still be open from an earlier run. Closing it first makes the open() below
    // run its preparation again, after the driver's parameters are bound. That preparation reads
    // the panel through the snapshot given to StockQueries, not through the state passed here, so
    // both must describe the same panel for the subject to match the rows.
    summary.close();
    bindDriverParameters(summary, state, *entry_);
    // The pages, an export and the batch read the summary once from its first row to its last:
    // only the current row is kept, however many the stock has.
    summary.setForwardOnly(true);
    summary.open();

    // the driver opens the summary query; the pipe only reads it
    pipelines_.push_back(std::make_unique<report::QueryPipeline>(summary, false));
    // The report receives a plain pointer while pipelines_ keeps ownership. Each pipe sits behind
    // its own unique_ptr, so its address stays valid as the vector grows.
    report_->setPipeline(pipelines_.back().get());
    QStringList lists;
    const report::ReportLayout &layout = report_->layout();
    // Only the detail band is searched, together with the sub-reports nested in it; a sub-report
    // placed in another band would get no pipe here.
    collectSubReportPipelines(layout.detail, lists);
    for (const QString &name : lists) {
        db::Query *q = pipelineQuery(queries_, name);
        if (!q)
            throw report::LayoutError(QStringLiteral("%1: no query for the data pipe '%2'").arg(layout.name, name));
        // the detail handler reopens each list for its line, and its sub-report reads it once from
        // its first row to its last: a line of a hundred thousand boxes keeps one in memory
        q->setForwardOnly(true);
        pipelines_.push_back(std::make_unique<report::QueryPipeline>(*q, false));
        report_->setPipeline(name, pipelines_.back().get());
    }
    handlers_.attach(*report_);
}

// The pipes refer to queries owned by the caller, so the StockQueries object must outlive the
// report.
StockReport::~StockReport()
{
    // The run is over, however it ended: its summary and its lists let go of the host's connection.
    for (const auto &pipeline : pipelines_)
        pipeline->query().close();
}

// Although const, this moves the shared summary query to its first row, so it belongs before or
// after a run and not in the middle of one. A summary that is not open counts as having no rows.
bool StockReport::hasRows() const
{
    db::Query &summary = *queries_.query(entry_->summaryQuery);
    if (!summary.active())
        return false;
    summary.first();
    return !summary.eof();
}

QString StockReport::title() const
{
    return report_->element(QStringLiteral("Title")).text;
}

void StockReport::writePdf(const report::Document &document, const QString &path,
                           const std::function<void(int written)> &pageWritten) const
{
    report::PdfInfo info;
    // The title comes from the translated layout, and the subject was fixed in the constructor, so
    // later changes to the panel do not alter what the PDF says about itself.
    info.title = title();
    info.subject = subject_;
    info.producer = pdfProducer();
    output::writePdfFile(document, path, info, pageWritten);
}

// Runs the whole path in one call and returns the number of pages. It does not ask hasRows(), so a
// caller that wants no file for an empty stock has to check that itself. The queries are closed
// when the local report goes out of scope, also when generating or writing throws.
int writeStockReportPdf(StockQueries &queries, const FilterPanelState &state, const QString &path)
{
    StockReport report(queries, state);
    const std::shared_ptr<report::Document> document = report.generate();
    report.writePdf(*document, path);
    return document->pageCount();
}

}  // namespace est03
