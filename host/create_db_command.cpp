// create-db FILE|URI [--boxes N] [--seed S] [--today YYYY-MM-DD]
#include "host/commands.h"
#include "host/demo_generator.h"
#include "host/host_routines.h"
#include "host/pg_host_database.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

// Returns 2 after a bad argument and 0 after success, while a missing option value or a failed
// build leaves as an exception for the caller. Parsing starts at index 0, so args must not contain
// the command name, or it would be taken as the target.
int runCreateDbCommand(const QStringList &args) {
    QTextStream out(stdout), err(stderr);
    est03::host::DemoOptions options;
    QString file;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Moves i on as it reads, so the loop does not meet the value again as an argument. It
        // takes whatever follows: in "--seed --today" the text "--today" becomes the seed, fails
        // to parse and ends the command.
        auto value = [&](const char *what) -> QString {
            if (i + 1 >= args.size()) throw std::runtime_error(std::string(what) + " needs a value");
            return args[++i];
        };
        bool ok = true;
        if (a == QLatin1String("--boxes")) {
            options.boxes = value("--boxes").toLongLong(&ok);
            if (!ok || options.boxes < 0) {
                err << "est03-host create-db: --boxes takes a whole number of at least 0\n";
                return 2;
            }
        } else if (a == QLatin1String("--seed")) {
            options.seed = value("--seed").toULongLong(&ok);
            if (!ok) {
                err << "est03-host create-db: --seed takes a whole number of at least 0\n";
                return 2;
            }
        } else if (a == QLatin1String("--today")) {
            const QDate day = QDate::fromString(value("--today"), Qt::ISODate);
            if (!day.isValid()) {
                err << "est03-host create-db: --today takes a date as YYYY-MM-DD\n";
                return 2;
            }
            // Set just when the option is given. Otherwise the default of DemoOptions stays, and
            // generateDemoData replaces a value of 0 or less with the local day.
            options.today = est03::host::daysFromCivil(day.year(), day.month(), day.day());
        } else if (a.startsWith(QLatin1String("--")) || !file.isEmpty()) {
            err << "est03-host create-db: unexpected argument " << a << "\n"
                << "usage: est03-host create-db FILE|URI [--boxes N] [--seed S] [--today YYYY-MM-DD]\n";
            return 2;
        } else {
            file = a;
        }
    }
    if (file.isEmpty()) {
        err << "usage: est03-host create-db FILE|URI [--boxes N] [--seed S] [--today YYYY-MM-DD]\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const std::string target = file.toStdString();
    QString shown = file;
    if (est03::host::isServerDatabase(target)) {
        est03::host::createPgDemoDatabase(target, options);
        // The closing line shows this description instead of the URI as it was typed.
        shown = QString::fromStdString(est03::host::describeServerDatabase(target));
    } else {
        est03::host::createDemoDatabase(target, options);
    }
    out << "created " << shown << ": " << options.boxes << " stock rows, seed " << options.seed << ", in "
        << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}
