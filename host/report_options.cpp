/*
 * Turns the report command's arguments into a ReportOptions by looking each one up in a single
 * table, which joins the filter panel's options with the language and output options. Parsing
 * starts from the opening panel and applies the options from left to right. Combinations are
 * checked once all have been applied. The help text walks the same table, so an option added there
 * is both accepted and listed.
 */
#include "host/report_options.h"

#include <functional>
#include <vector>

namespace est03::host {

namespace {

// The options of the batch that are not the panel's: the language and where the report goes.
struct OutputOption {
    const char *name;
    const char *value;  // nullptr for a switch
    const char *help;
    std::function<void(ReportOptions &, const QString &option, const QString &value)> apply;
};

const std::vector<OutputOption> &outputOptions()
{
    using R = ReportOptions;
    using S = const QString &;
    static const std::vector<OutputOption> list = {
        {"--language", "1|2|3", "the language the report prints in: 1 Português (default), 2 Español, 3 English",
         [](R &o, S n, S v) {
             // toInt gives 0 for text that is not a number, so the flag tells a failed reading
             // apart. Blanks around the digit are accepted: " 2 " selects Spanish.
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

// Every option, the panel's first, as one list: its name, what it takes, its help and what it does.
struct Option {
    const char *name;
    const char *value;
    const char *help;
    std::function<void(ReportOptions &, const QString &option, const QString &value)> apply;
};

const std::vector<Option> &options()
{
    // Built on the first call and then left unchanged: parseReportOptions holds pointers to its
    // elements, which a later push_back could invalidate.
    static const std::vector<Option> list = [] {
        std::vector<Option> all;
        for (const FilterPanelField &field : filterPanelFields())
            for (const PanelOption &p : field.options)
                all.push_back({p.name, p.value, p.help, [set = p.set](ReportOptions &o, const QString &n, const QString &v) {
                                   set(o.panel, n, v);
                                   // Reached only when the setter did not throw, so the set names
                                   // options whose value was accepted. It lets describePanel tell
                                   // what was typed from what the panel opened with.
                                   o.given.insert(n);
                               }});
        for (const OutputOption &p : outputOptions())
            all.push_back({p.name, p.value, p.help, p.apply});
        return all;
    }();
    return list;
}

}  // namespace

ReportOptions parseReportOptions(const QStringList &args)
{
    ReportOptions o;
    // The panel as the window opens: a period given by one end only ends (or starts) today, as it
    // would there.
    o.panel = openingPanel();
    for (int i = 0; i < args.size(); ++i) {
        const QString &name = args[i];
        const Option *option = nullptr;
        // The search runs to the end, so if two entries shared a name the later one, an output
        // option, would win.
        for (const Option &candidate : options())
            if (name == QLatin1String(candidate.name))
                option = &candidate;
        if (!option)
            throw OptionError(QStringLiteral("unknown option %1 (see --help)").arg(name));
        QString value;
        if (option->value) {
            if (i + 1 >= args.size())
                throw OptionError(QStringLiteral("%1 needs a value (%2)").arg(name, QLatin1String(option->value)));
            // The next argument is taken as it stands, even if it looks like an option: "--pdf
            // --print" names a file "--print" and does not ask for printing.
            value = args[++i];
        }
        option->apply(o, name, value);
    }
    if (o.pdf.isEmpty() && o.xlsx.isEmpty() && !o.print)
        throw OptionError(QStringLiteral("say where the report goes: --pdf OUT, --xlsx OUT or --print"));
    // Checked after the loop so that the two options may come in either order.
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
        // The negative width pads on the right to 34 characters; a longer name and value are not
        // cut but push the help text along.
        text += QStringLiteral("  %1  %2\n").arg(left, -34).arg(QString::fromUtf8(o.help));
    }
    return text;
}

}  // namespace est03::host
