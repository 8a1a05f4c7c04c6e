/*
 * Takes a filled filter panel through checks, normalisation and the staging of filter lists, and
 * ends with a report object ready to print. prepare() sets the order: the panel is validated
 * first, then flags, scratch lists and echo texts are reset and filled, and the report is built
 * last, because it reads all of them. The panel is both input and output, with later steps relying
 * on what earlier ones wrote into it. Refusals go through fail(), which shows a message and throws
 * ui::Abort, so the code after a check can count on it having passed.
 */
#include "stock_report/print_driver.h"

#include "data/database_routines.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "stock_report/filter_panel_checks.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/stock_queries.h"
#include "stock_report/stock_report.h"
#include "stock_report/window_texts.h"

#include <QCoreApplication>

namespace est03 {

namespace {

// Scratch-list keys of the staged filters.
constexpr int kLotes = 1;
constexpr int kSif = 2;
constexpr int kEspecies = 3;
// Unlike the other three lists, this one is filled from the rows of a query and not from lines on
// the panel. The four keys must differ, as lists are emptied and filled by key.
constexpr int kProdutosMix = 4;

// True for an empty list too, and for one that holds nothing but spaces, so stray empty lines do
// not count as a filter.
bool blank(const QStringList &lines)
{
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            return false;
    return true;
}

}  // namespace

// The queries are held by reference and must outlive the driver. The focus callback may be empty.
PrintDriver::PrintDriver(StockQueries &queries, Focus focus) : queries_(queries), focus_(std::move(focus)) {}

// Does not return. Callers leave out a return after it and would run on with bad values if it ever
// did.
void PrintDriver::fail(const QString &text, const QString &focusControl, bool error)
{
    ui::Dialogs::instance().message(error ? ui::MessageKind::Error : ui::MessageKind::Warning, text);
    // Calling an empty std::function throws std::bad_function_call, which would take the place of
    // the Abort, hence the test.
    if (focus_ && !focusControl.isEmpty())
        focus_(focusControl);
    throw ui::Abort();
}

// A period is looked at when its check box is on, so leftover dates in an unticked one do no harm.
// Equal dates pass as a one-day period. Both faults put the focus on the first date of the pair.
void PrintDriver::ConferePeriodos(const FilterPanelState &s)
{
    if (s.Chk_Periodo && (!s.DT_Inicial.isValid() || !s.DT_Final.isValid() || s.DT_Final < s.DT_Inicial))
        fail(WindowTexts::tr("Período de Produção inválido!"), QStringLiteral("DT_Inicial"), true);
    if (s.chk_dataEmbalagem &&
        (!s.DT_EmbalagemInicio.isValid() || !s.DT_EmbalagemFim.isValid() || s.DT_EmbalagemFim < s.DT_EmbalagemInicio))
        fail(WindowTexts::tr("Período de Embalagem inválido!"), QStringLiteral("DT_EmbalagemInicio"), true);
}

// Blank fields are caught first, so that they get their own message and not one about a bad
// number.
void PrintDriver::ConfereDiasEstoque(const FilterPanelState &s)
{
    if (s.EdtDiasEstoqueIni.trimmed().isEmpty())
        fail(WindowTexts::tr("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique."),
             QStringLiteral("EdtDiasEstoqueIni"));
    if (s.EdtDiasEstoqueFim.trimmed().isEmpty())
        fail(WindowTexts::tr("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique."),
             QStringLiteral("EdtDiasEstoqueFim"));
    const QString days = WindowTexts::tr("Dias Estoque");
    double from = 0, to = 0;
    // A refused number becomes a message with the focus on its field. As fail() throws, the
    // comparison below is reached with two readable numbers.
    try {
        from = checkedNumber(days, s.EdtDiasEstoqueIni, false);
    } catch (const RefusedCode &refused) {
        fail(refused.message(), QStringLiteral("EdtDiasEstoqueIni"));
    }
    try {
        to = checkedNumber(days, s.EdtDiasEstoqueFim, false);
    } catch (const RefusedCode &refused) {
        fail(refused.message(), QStringLiteral("EdtDiasEstoqueFim"));
    }
    // Equal bounds pass: 30 to 30 is a window of one age, 30 to 29 is refused.
    if (to < from)
        fail(WindowTexts::tr("ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
                "Inicial. Por favor verifique."),
             QStringLiteral("EdtDiasEstoqueFim"));
}

// Stages every non-blank line under `key`. A line that cannot be staged is reported and skipped:
// the others still filter the report.
void PrintDriver::stageLines(const QStringList &lines, int key, bool asText, int &flag, QString *echo)
{
    // The flag is not touched here, so the caller must have set it to 0 for "no filter" to hold.
    if (blank(lines)) {
        if (echo)
            *echo = WindowTexts::tr("<Todos>");
        return;
    }
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Raised at the first non-blank line, before staging is tried, so it stays 1 even when
        // that line is then refused.
        flag = 1;
        try {
            if (asText)
                InsereClausulaIn(key, QVariant(line));
            else
                InsereClausulaIn(key, QVariant(panelNumber(line)));
        } catch (const std::exception &) {
            // Skips the echo as well, so the header lists just the lines that were staged.
            ui::Dialogs::instance().message(ui::MessageKind::Warning, WindowTexts::tr("Campo Inválido: ") + line);
            continue;
        }
        // Appends, so the echo must start empty. The lines "12" and " 34 " give "12, 34".
        if (echo)
            *echo += echo->isEmpty() ? line : QStringLiteral(", ") + line.trimmed();
    }
}

// The panel refuses bad codes as each field is left; what still reaches the run (a panel filled
// without its window, a field never left) is refused here with the same words, before any text
// is read as a number. A blank code (and a lone "-" where -1 means "without") means all, as the
// field's exit handler would have left it.
void PrintDriver::checkCodes(FilterPanelState &s)
{
    // `text` points into the caller's panel, so a replacement by "0" is seen by the parameter
    // binding and the report header later on.
    struct Code {
        QString *text;
        QString caption;
        const char *control;
        bool whole;
    };
    // The order of the rows decides which fault the user sees first, as the first refusal ends the
    // run.
    const Code codes[] = {
        {&s.edt_empresa, codeFieldCaption(CodeField::Empresa), "edt_empresa", false},
        {&s.Edt_Almoxarifado, WindowTexts::tr("Almoxarifado"), "Edt_Almoxarifado", false},
        {&s.edCamara, codeFieldCaption(CodeField::Camara), "edCamara", true},
        {&s.edContrato, codeFieldCaption(CodeField::Contrato), "edContrato", true},
        {&s.edtConservacao, codeFieldCaption(CodeField::Conservacao), "edtConservacao", true},
        {&s.EdtProduto, WindowTexts::tr("Código Produto"), "EdtProduto", false},
    };
    for (const Code &c : codes) {
        // Comparing the pointers picks out the two fields where a lone "-" counts as blank. The
        // others would pass "-" on to the number check.
        if (c.text->trimmed().isEmpty() ||
            ((c.text == &s.edCamara || c.text == &s.edContrato) && *c.text == QLatin1String("-")))
            *c.text = QStringLiteral("0");
        // The number itself is dropped here. The call is made for its refusal, and the text is
        // converted again where it is bound.
        try {
            checkedNumber(c.caption, *c.text, c.whole);
        } catch (const RefusedCode &refused) {
            fail(refused.message(), QLatin1String(c.control));
        }
    }
    // A leftover mix code is ignored while the option is off. A blank one has already been refused
    // in prepare().
    if (s.ckbMixProduto) {
        try {
            checkedNumber(WindowTexts::tr("Mix de Produto"), s.edtMixProduto, false);
        } catch (const RefusedCode &refused) {
            fail(refused.message(), QStringLiteral("edtMixProduto"));
        }
    }
    // Stored in the panel because the summary query is filtered by this key and not by the typed
    // line code.
    try {
        s.v_sequencialLinha = sequencialLinha(s.edLinha);
    } catch (const RefusedCode &refused) {
        fail(refused.message(), QStringLiteral("edLinha"));
    }
}

// Looks for a label produced in the last 100 days that is dispatched or cancelled but has no exit
// date, and refuses the base-date filter if one exists.
void PrintDriver::refuseBaseDateWithoutExits(FilterPanelState &s)
{
    if (s.Edt_Almoxarifado.trimmed().isEmpty())
        s.Edt_Almoxarifado = QStringLiteral("0");
    double warehouse = 0;
    try {
        warehouse = panelNumber(s.Edt_Almoxarifado);
    } catch (const ConversionError &) {
        s.Edt_Almoxarifado = QStringLiteral("0");
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringList{
        QStringLiteral(" select 1 existe    "),
        QStringLiteral("  from korva_pcp.lote_entrada l "),
        QStringLiteral("      ,korva_mat.almoxarifado a     "),
        QStringLiteral(" where nvl(l.expedido,0)+nvl(l.cancelado,0) > 0 "),
        QStringLiteral("   and l.data_movimentacao_saida is null "),
        QStringLiteral("   and l.data_producao >= sysdate-100 "),
        QStringLiteral("   and a.codigo_almoxarifado = l.codigo_almoxarifado "),
        QStringLiteral("   and a.codigo_almoxarifado = "
                       "decode(:codigo_almoxarifado,0,a.codigo_almoxarifado,:codigo_almoxarifado) "),
        QStringLiteral("   order by nvl(l.expedido,0)+nvl(l.cancelado,0), l.data_movimentacao_saida "),
    });
    // The name occurs twice in the statement and is set once. With 5, decode yields 5 and one
    // warehouse matches. With 0 it yields the column itself, so the condition holds for all
    // warehouses.
    q.paramByName(QStringLiteral("codigo_almoxarifado")).setFloat(warehouse);
    // the first row tells; the statement is let go before the message waits for the user
    q.setIncremental(true);
    q.open();
    // Kept in a variable because the query is closed before the message is shown.
    const bool found = !q.isEmpty();
    q.close();
    if (found)
        fail(WindowTexts::tr("OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
                "expedidas ou canceladas sem registro no campo data movimentação saída"));
}

std::unique_ptr<StockReport> PrintDriver::prepare(FilterPanelState &s, ReportBandHandlers::Snapshot snapshot)
{
    if (focus_)
        focus_(QStringLiteral("edtEspecieMovimento"));

    if (s.ckbMixProduto && s.edtMixProduto.trimmed().isEmpty())
        fail(WindowTexts::tr("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."));

    // Replaces the typed upper stock age: a period starting on 1 March, run on 31 March, gives
    // "30". It must come before ConfereDiasEstoque(), which checks the new value. An invalid start
    // date is left for ConferePeriodos() to refuse.
    if (s.Chk_Periodo && s.DT_Inicial.isValid()) {
        const QDate today = DataHoraServidor().date();
        s.EdtDiasEstoqueFim = QString::number(s.DT_Inicial.daysTo(today));
    }

    const GroupingEntry &entry = grouping(s.cmbQuebra);
    // This grouping does not bind the other three class switches, so its query could not honour
    // them.
    if (entry.binding == DriverBinding::CommonSetTendalOnly &&
        !(s.chkTendal && !s.chkDesossa && !s.chkMiudos && !s.chkSubProduto))
        fail(WindowTexts::tr("ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal."));

    // Cleared first, so that a refusal inside checkCodes() does not leave the key of an earlier
    // run in the panel.
    s.v_sequencialLinha = 0;
    checkCodes(s);

    ConferePeriodos(s);
    ConfereDiasEstoque(s);

    // From the lists on, the run reads in one snapshot: its lists add up to their lines while the
    // plant moves boxes.
    auto runScope = std::make_unique<db::RunScope>();
    // stageLines() raises flags and never lowers them, so a filter removed since the last run
    // would otherwise stay on.
    s.vUtilizaFiltroLote = 0;
    s.vUtilizaFiltroSIF = 0;
    s.vUtilizaFiltroEspecieMovimento = 0;
    s.vUtilizaFiltroMixProduto = 0;
    s.vUtilizaFiltroDataBase = 0;
    for (int key : {kLotes, kSif, kEspecies, kProdutosMix})
        LimpaClausulaIn(key);
    // The echoes are appended to, and without this a second run would repeat the lines of the
    // first.
    s.cabecalhoSIF.clear();
    s.cabecalhoEspecieMovimento.clear();
    s.cabecalhoMixProduto.clear();

    // Lots and SIF codes are staged as numbers, species as text. The lot list has no echo.
    stageLines(s.memoLoteAbate, kLotes, false, s.vUtilizaFiltroLote, nullptr);
    stageLines(s.MemoSIF, kSif, false, s.vUtilizaFiltroSIF, &s.cabecalhoSIF);
    stageLines(s.edtEspecieMovimento, kEspecies, true, s.vUtilizaFiltroEspecieMovimento,
               &s.cabecalhoEspecieMovimento);

    if (s.ckbMixProduto) {
        s.vUtilizaFiltroMixProduto = 1;
        s.cabecalhoMixProduto = s.edtMixProduto + QStringLiteral(" - ") + s.txtMixProduto;
        db::Query items(QStringLiteral("Data_Base"));
        items.setSql(QStringList{
            QStringLiteral("SELECT SEQUENCIAL_PRODUTO "),
            QStringLiteral("  FROM KORVA_VEN.PRODUTO_MIX_ITEM "),
            QStringLiteral(" WHERE ID_PRODUTO_MIX = DECODE(:ID_PRODUTO_MIX, 0, ID_PRODUTO_MIX, :ID_PRODUTO_MIX)"),
        });
        // A mix code of 0 makes decode compare the column with itself, which stages the products
        // of all mixes.
        items.paramByName(QStringLiteral("ID_PRODUTO_MIX")).setFloat(panelNumber(s.edtMixProduto));
        for (items.open(); !items.eof(); items.next())
            InsereClausulaIn(kProdutosMix,
                             QVariant(items.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat()));
    }

    if (s.ckbDataBase) {
        s.vUtilizaFiltroDataBase = 1;
        refuseBaseDateWithoutExits(s);
    }

    // Built after the flags, lists and echoes are in place. The report then takes over the run
    // scope, so the snapshot lasts beyond this method; if building throws, the scope ends here.
    auto report = std::make_unique<StockReport>(queries_, s, std::move(snapshot));
    report->adoptRunScope(std::move(runScope));
    // Just items 12 and 14 ask for this check. Other groupings return a report even when it has no
    // rows.
    if (entry.noDataCheck != NoDataCheck::None && !report->hasRows()) {
        // The catalogue keeps the message untranslated, so its UTF-8 bytes serve as the lookup key
        // for the translation.
        ui::Dialogs::instance().message(entry.noDataCheck == NoDataCheck::Warning ? ui::MessageKind::Warning
                                                                                  : ui::MessageKind::Information,
                                        WindowTexts::tr(entry.noDataMessage.toUtf8().constData()));
        throw ui::Abort();
    }
    return report;
}

}  // namespace est03
