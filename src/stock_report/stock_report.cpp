#include "stock_report/stock_report.h"

#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/page_renderer.h"
#include "report_output/report_export.h"

#include <QFile>

namespace est03 {

namespace {

const QString kPipelinePrefix = QStringLiteral("ppDBPipeline_");

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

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
    if (db::Query *q = queries.query(QStringLiteral("Q_") + stem))
        return q;
    return queries.query(QStringLiteral("qry") + stem);
}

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
    if (!stockLayoutNames().contains(name))
        throw report::LayoutError(QStringLiteral("There is no stock layout '%1'").arg(name));
    return report::loadLayoutFile(QStringLiteral(":/stock_report/layouts/%1.json").arg(name));
}

QString pdfProducer()
{
    return QStringLiteral("EST03 - Estoque Físico de Produto Acabado");
}

QString filtersInForce(const FilterPanelState &s)
{
    QStringList parts;
    QString grouping;
    try {
        grouping = est03::grouping(s.cmbQuebra).caption;
    } catch (const std::out_of_range &) {
        grouping = QString::number(s.cmbQuebra);
    }
    parts << QStringLiteral("Quebra: ") + grouping;
    QString type = s.rgTipoRelatorio == 0 ? QStringLiteral("Analítico") : QStringLiteral("Sintético");
    if (s.rgTipoRelatorio == 0 && s.chkAgruparEnderecadas)
        type += QStringLiteral(", Agrupar Etiquetas Endereçadas");
    parts << type;
    auto code = [&](const char *caption, const QString &value, const QString &description) {
        if (!isAll(value))
            parts << QString::fromUtf8(caption) + QStringLiteral(": ") + value.trimmed() + QStringLiteral(" - ") + description;
    };
    code("Empresa", s.edt_empresa, s.Label4);
    code("Almoxarifado", s.Edt_Almoxarifado, s.lbl_AlmoxarifadoDescricao);
    code("Linha", s.edLinha, s.lblLinha);
    code("Câmara", s.edCamara, s.lblCamara);
    code("Contrato", s.edContrato, s.lblContrato);
    code("Tipo Conservação", s.edtConservacao, s.txtConservacao);
    code("Produto", s.EdtProduto, s.Label8);
    if (s.ckbMixProduto)
        parts << QStringLiteral("Mix de Produto: ") + s.cabecalhoMixProduto;
    auto list = [&](const char *caption, const QStringList &lines, const QString &echo) {
        QStringList values;
        for (const QString &line : lines)
            if (!line.trimmed().isEmpty())
                values << line.trimmed();
        if (values.isEmpty())
            return;
        // the driver's echo lists what it staged; without one, the lines as typed
        const bool echoed = !echo.isEmpty() && echo != QLatin1String("<Todos>");
        parts << QString::fromUtf8(caption) + QStringLiteral(": ") + (echoed ? echo : values.join(QStringLiteral(", ")));
    };
    list("SIF", s.MemoSIF, s.cabecalhoSIF);
    list("Espécie Movimento", s.edtEspecieMovimento, s.cabecalhoEspecieMovimento);
    list("Lote Abate", s.memoLoteAbate, {});
    if (!(s.chkTendal && s.chkDesossa && s.chkMiudos && s.chkSubProduto)) {
        QStringList types;
        if (s.chkTendal)
            types << QStringLiteral("Tendal");
        if (s.chkDesossa)
            types << QStringLiteral("Desossa");
        if (s.chkMiudos)
            types << QStringLiteral("Miúdos");
        if (s.chkSubProduto)
            types << QStringLiteral("Sub-Produto");
        parts << QStringLiteral("Tipo Produto: ") + (types.isEmpty() ? QStringLiteral("nenhum") : types.join(QStringLiteral(", ")));
    }
    if (s.ckbDataBase)
        parts << QStringLiteral("Data Base: ") + (s.edtDataBase.isValid() ? s.edtDataBase.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString());
    if (s.Chk_Periodo)
        parts << QStringLiteral("Produção: ") + dateText(s.DT_Inicial) + QStringLiteral(" a ") + dateText(s.DT_Final);
    if (s.chk_dataEmbalagem)
        parts << QStringLiteral("Embalagem: ") + dateText(s.DT_EmbalagemInicio) + QStringLiteral(" a ") + dateText(s.DT_EmbalagemFim);
    if (s.EdtDiasEstoqueIni.trimmed() != QLatin1String("0") || s.EdtDiasEstoqueFim.trimmed() != QLatin1String("9999"))
        parts << QStringLiteral("Dias Estoque: ") + s.EdtDiasEstoqueIni.trimmed() + QStringLiteral(" à ") + s.EdtDiasEstoqueFim.trimmed();
    if (s.chkListarSomenteCaixasDisponivel)
        parts << QStringLiteral("Somente Caixas em Câmaras Disponíveis para Venda");
    if (s.grpbxProducaoBloqueada == 1)
        parts << QStringLiteral("Produção Bloqueada: Não Listar");
    else if (s.grpbxProducaoBloqueada == 2)
        parts << QStringLiteral("Produção Bloqueada: Lista somente bloqueadas");
    if (s.cmbQuebra == 14 && (s.Pnl_EstruturaEndereco || !isAll(s.Edt_Endereco)))
        parts << QStringLiteral("Endereço: ") + ReportBandHandlers::addressEcho(s).simplified();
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

    db::Query &summary = *queries_.query(entry_->summaryQuery);
    summary.close();
    bindDriverParameters(summary, state, *entry_);
    summary.open();

    // the driver opens the summary query; the pipe only reads it
    pipelines_.push_back(std::make_unique<report::QueryPipeline>(summary, false));
    report_->setPipeline(pipelines_.back().get());
    QStringList lists;
    const report::ReportLayout &layout = report_->layout();
    collectSubReportPipelines(layout.detail, lists);
    for (const QString &name : lists) {
        db::Query *q = pipelineQuery(queries_, name);
        if (!q)
            throw report::LayoutError(QStringLiteral("%1: no query for the data pipe '%2'").arg(layout.name, name));
        // the detail handler reopens each list for its line
        pipelines_.push_back(std::make_unique<report::QueryPipeline>(*q, false));
        report_->setPipeline(name, pipelines_.back().get());
    }
    handlers_.attach(*report_);
}

StockReport::~StockReport()
{
    // The run is over, however it ended: its summary and its lists let go of the host's connection.
    for (const auto &pipeline : pipelines_)
        pipeline->query().close();
}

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
    info.title = title();
    info.subject = subject_;
    info.producer = pdfProducer();
    output::writePdfFile(document, path, info, pageWritten);
}

int writeStockReportPdf(StockQueries &queries, const FilterPanelState &state, const QString &path)
{
    StockReport report(queries, state);
    const std::shared_ptr<report::Document> document = report.generate();
    report.writePdf(*document, path);
    return document->pageCount();
}

}  // namespace est03
