// est03-host: the host side of the stock report on an SQLite or PostgreSQL host database.
#include "host/commands.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {

// Ties the word typed on the command line to its help line and its handler; the handler's return
// value becomes the exit code.
struct Command {
    const char *name;
    const char *usage;
    int (*run)(const QStringList &args);
};

// Both the dispatch in main and the help text read this table, so an entry here is all a new
// command needs in this file. The help keeps this order.
const Command kCommands[] = {
    {"create-db", "create-db FILE|URI [--boxes N] [--seed S] [--today YYYY-MM-DD]  new host database with demo data",
     runCreateDbCommand},
    {"info", "info FILE|URI                                                 stock summary of a host database",
     runInfoCommand},
    {"sql", "sql FILE|URI STATEMENT [--param NAME=VALUE ...]              runs one Oracle-dialect statement",
     runSqlCommand},
    {"open", "open FILE|URI [--modeless] [--language N] [--company N]      shows the report window through libest03.so", runOpenCommand},
    {"report", "report FILE|URI [options] (--pdf OUT | --xlsx OUT | --print) the stock report without its window (--help)",
     runReportCommand},
    {"compare", "compare A B [--grouping N]                                    every summary and box list of two host databases, rows that differ",
     runCompareCommand},
};

// Returns 2 so that callers can print and exit in one statement; a request for --help ends with
// that code as well.
int usage(QTextStream &out) {
    out << "usage: est03-host COMMAND ARGUMENTS\n";
    for (const Command &c : kCommands) out << "  " << c.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication::setApplicationName(QStringLiteral("est03-host"));
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))
        return usage(err);
    // Takes the command's name off the list, so a handler sees only its own arguments, from index
    // 0.
    const QString name = args.takeFirst();
    for (const Command &c : kCommands) {
        if (name != QLatin1String(c.name)) continue;
        // Handlers may throw for any failure: one derived from std::exception ends here as a
        // single line and exit code 1.
        try {
            return c.run(args);
        } catch (const std::exception &e) {
            err << "est03-host " << name << ": " << QString::fromUtf8(e.what()) << "\n";
            return 1;
        }
    }
    err << "est03-host: unknown command " << name << "\n";
    return usage(err);
}
