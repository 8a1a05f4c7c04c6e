#include "host/report_options.h"

#include "stock_report/grouping_catalogue.h"

#include <functional>
#include <vector>

namespace est03::host {

namespace {

QDate dateArg(const QString &option, const QString &value)
{
    const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw OptionError(QStringLiteral("%1: '%2' is not a date (dd/mm/yyyy)").arg(option, value));
    return d;
}

QDateTime dateTimeArg(const QString &option, const QString &value)
{
    const QString v = value.trimmed();
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime moment = QDateTime::fromString(v, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    throw OptionError(QStringLiteral("%1: '%2' is not a date and time (dd/mm/yyyy [hh:mm[:ss]])").arg(option, value));
}

QString codeArg(const QString &option, const QString &value, bool allowWithout = false)
{
    bool whole = false;
    const qint64 code = value.trimmed().toLongLong(&whole);
    if (!whole || code < (allowWithout ? -1 : 0))
        throw OptionError(QStringLiteral("%1: '%2' is not a valid code").arg(option, value));
    return QString::number(code);
}

QStringList listArg(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(',')))
        items << item.trimmed();
    return items;
}

int groupingArg(const QString &option, const QString &value)
{
    bool number = false;
    const int item = value.trimmed().toInt(&number);
    if (number && item >= 0 && item < static_cast<int>(groupingCatalogue().size()))
        return item;
    const QString wanted = value.trimmed();
    for (const GroupingEntry &g : groupingCatalogue()) {
        QString caption = g.caption;
        if (caption.compare(wanted, Qt::CaseInsensitive) == 0 ||
            caption.remove(0, 4).compare(wanted, Qt::CaseInsensitive) == 0)
            return g.item;
    }
    throw OptionError(QStringLiteral("%1: '%2' is no grouping (0 to 15 or its name; see --help)").arg(option, value));
}

struct Option {
    const char *name;
    const char *value;    // nullptr for a switch
    const char *caption;  // the panel control it fills
    std::function<void(ReportOptions &, const QString &option, const QString &value)> apply;
};

const std::vector<Option> &options()
{
    using R = ReportOptions;
    using S = const QString &;
    static const std::vector<Option> list = {
        {"--company", "N", "Empresa", [](R &o, S n, S v) { o.panel.edt_empresa = codeArg(n, v); }},
        {"--warehouse", "N", "Almoxarifado (default: the company's default warehouse)",
         [](R &o, S n, S v) {
             o.panel.Edt_Almoxarifado = codeArg(n, v);
             o.warehouseGiven = true;
         }},
        {"--line", "N", "Linha de Produto", [](R &o, S n, S v) { o.panel.edLinha = codeArg(n, v); }},
        {"--chamber", "N", "Câmara (-1: <Sem Câmara>)", [](R &o, S n, S v) { o.panel.edCamara = codeArg(n, v, true); }},
        {"--contract", "N", "Contrato (-1: <Sem Contrato>)",
         [](R &o, S n, S v) { o.panel.edContrato = codeArg(n, v, true); }},
        {"--conservation", "N", "Tipo Conservação", [](R &o, S n, S v) { o.panel.edtConservacao = codeArg(n, v); }},
        {"--product", "N", "Código Produto", [](R &o, S n, S v) { o.panel.EdtProduto = codeArg(n, v); }},
        {"--mix", "N", "Mix de Produto",
         [](R &o, S n, S v) {
             o.panel.ckbMixProduto = true;
             o.panel.edtMixProduto = codeArg(n, v);
         }},
        {"--sif", "N[,N...]", "SIF", [](R &o, S, S v) { o.panel.MemoSIF = listArg(v); }},
        {"--species", "S[,S...]", "Espécie Movimento", [](R &o, S, S v) { o.panel.edtEspecieMovimento = listArg(v); }},
        {"--lots", "N[,N...]", "Lote Abate", [](R &o, S, S v) { o.panel.memoLoteAbate = listArg(v); }},
        {"--types", "LIST", "Tipo Produto: tendal,desossa,miudos,subproduto",
         [](R &o, S n, S v) {
             const QStringList types = listArg(v.toLower());
             for (const QString &t : types)
                 if (!QStringList{"tendal", "desossa", "miudos", "subproduto"}.contains(t))
                     throw OptionError(QStringLiteral("%1: '%2' is no product type").arg(n, t));
             o.panel.chkTendal = types.contains(QLatin1String("tendal"));
             o.panel.chkDesossa = types.contains(QLatin1String("desossa"));
             o.panel.chkMiudos = types.contains(QLatin1String("miudos"));
             o.panel.chkSubProduto = types.contains(QLatin1String("subproduto"));
         }},
        {"--base-date", "DATE", "Data Base (dd/mm/yyyy [hh:mm[:ss]])",
         [](R &o, S n, S v) {
             o.panel.ckbDataBase = true;
             o.panel.edtDataBase = dateTimeArg(n, v);
             o.panel.grpbxProducaoBloqueada = 1;  // ticking the base date selects "Não Listar"
         }},
        {"--production-from", "DATE", "Data Produção, from",
         [](R &o, S n, S v) {
             o.panel.Chk_Periodo = true;
             o.panel.DT_Inicial = dateArg(n, v);
         }},
        {"--production-to", "DATE", "Data Produção, to",
         [](R &o, S n, S v) {
             o.panel.Chk_Periodo = true;
             o.panel.DT_Final = dateArg(n, v);
         }},
        {"--packing-from", "DATE", "Data Embalagem, from",
         [](R &o, S n, S v) {
             o.panel.chk_dataEmbalagem = true;
             o.panel.DT_EmbalagemInicio = dateArg(n, v);
         }},
        {"--packing-to", "DATE", "Data Embalagem, to",
         [](R &o, S n, S v) {
             o.panel.chk_dataEmbalagem = true;
             o.panel.DT_EmbalagemFim = dateArg(n, v);
         }},
        {"--stock-days-from", "N", "Dias Estoque, from (default 0)",
         [](R &o, S, S v) { o.panel.EdtDiasEstoqueIni = v; }},
        {"--stock-days-to", "N", "Dias Estoque, to (default 9999)", [](R &o, S, S v) { o.panel.EdtDiasEstoqueFim = v; }},
        {"--available-only", nullptr, "Listar Somente Caixas em Câmaras Disponíveis para Venda",
         [](R &o, S, S) { o.panel.chkListarSomenteCaixasDisponivel = true; }},
        {"--blocked", "listar|nao-listar|somente", "Produção Bloqueada: Listar, Não Listar, Lista somente bloqueadas",
         [](R &o, S n, S v) {
             const int index = QStringList{"listar", "nao-listar", "somente"}.indexOf(v.trimmed().toLower());
             if (index < 0)
                 throw OptionError(QStringLiteral("%1: '%2' is none of listar, nao-listar, somente").arg(n, v));
             o.panel.grpbxProducaoBloqueada = index;
         }},
        {"--grouping", "N|NAME", "Quebra (0 \"por Linha de Produto\" to 15 \"por Almoxarifado\")",
         [](R &o, S n, S v) { o.panel.cmbQuebra = groupingArg(n, v); }},
        {"--analitico", nullptr, "Analítico", [](R &o, S, S) { o.panel.rgTipoRelatorio = 0; }},
        {"--sintetico", nullptr, "Sintético (the default)", [](R &o, S, S) { o.panel.rgTipoRelatorio = 1; }},
        {"--order", "codigo|alfabetica", "Ordem Código (default) or Ordem Alfabética",
         [](R &o, S n, S v) {
             const int index = QStringList{"codigo", "alfabetica"}.indexOf(v.trimmed().toLower());
             if (index < 0)
                 throw OptionError(QStringLiteral("%1: '%2' is neither codigo nor alfabetica").arg(n, v));
             o.panel.rgOrdenacao = index;
         }},
        {"--group-addressed", nullptr, "Agrupar Etiquetas Endereçadas (with --analitico)",
         [](R &o, S, S) { o.panel.chkAgruparEnderecadas = true; }},
        {"--address", "N", "Endereço (\"por Camara e Endereço\")",
         [](R &o, S n, S v) { o.panel.Edt_Endereco = codeArg(n, v); }},
        {"--street", "TEXT", "Rua (chamber with an address structure)",
         [](R &o, S, S v) {
             o.panel.Edt_CamaraRua = v;
             o.addressStructureGiven = true;
         }},
        {"--column", "TEXT", "Coluna",
         [](R &o, S, S v) {
             o.panel.Edt_CamaraColuna = v;
             o.addressStructureGiven = true;
         }},
        {"--level", "TEXT", "Nível",
         [](R &o, S, S v) {
             o.panel.Edt_CamaraNivel = v;
             o.addressStructureGiven = true;
         }},
        {"--apartment", "TEXT", "Apto",
         [](R &o, S, S v) {
             o.panel.Edt_CamaraApto = v;
             o.addressStructureGiven = true;
         }},
        {"--language", "1|2|3", "the language the report prints in: 1 Português (default), 2 Español, 3 English",
         [](R &o, S n, S v) {
             bool whole = false;
             const int language = v.trimmed().toInt(&whole);
             if (!whole || language < 1 || language > 3)
                 throw OptionError(QStringLiteral("%1: '%2' is none of 1, 2, 3").arg(n, v));
             o.language = language;
         }},
        {"--pdf", "OUT", "writes the report to this PDF file", [](R &o, S, S v) { o.pdf = v; }},
        {"--xlsx", "OUT", "writes the summary rows to this spreadsheet", [](R &o, S, S v) { o.xlsx = v; }},
        {"--print", nullptr, "sends the report to the default printer", [](R &o, S, S) { o.print = true; }},
    };
    return list;
}

}  // namespace

ReportOptions parseReportOptions(const QStringList &args)
{
    ReportOptions o;
    // The window's date edits open on today, ticked or not: a period given by one end only ends
    // (or starts) today, as it would there.
    for (QDate *day : {&o.panel.DT_Inicial, &o.panel.DT_Final, &o.panel.DT_EmbalagemInicio, &o.panel.DT_EmbalagemFim})
        *day = QDate::currentDate();
    for (int i = 0; i < args.size(); ++i) {
        const QString &name = args[i];
        const Option *option = nullptr;
        for (const Option &candidate : options())
            if (name == QLatin1String(candidate.name))
                option = &candidate;
        if (!option)
            throw OptionError(QStringLiteral("unknown option %1 (see --help)").arg(name));
        QString value;
        if (option->value) {
            if (i + 1 >= args.size())
                throw OptionError(QStringLiteral("%1 needs a value (%2)").arg(name, QLatin1String(option->value)));
            value = args[++i];
        }
        option->apply(o, name, value);
    }
    if (o.pdf.isEmpty() && o.xlsx.isEmpty() && !o.print)
        throw OptionError(QStringLiteral("say where the report goes: --pdf OUT, --xlsx OUT or --print"));
    if (o.panel.chkAgruparEnderecadas && o.panel.rgTipoRelatorio != 0)
        throw OptionError(QStringLiteral("--group-addressed needs --analitico"));
    return o;
}

QString reportOptionsHelp()
{
    QString text;
    for (const Option &o : options()) {
        QString left = QLatin1String(o.name);
        if (o.value)
            left += QLatin1Char(' ') + QLatin1String(o.value);
        text += QStringLiteral("  %1  %2\n").arg(left, -34).arg(QString::fromUtf8(o.caption));
    }
    return text;
}

}  // namespace est03::host
