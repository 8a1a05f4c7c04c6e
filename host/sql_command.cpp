// sql FILE|URI STATEMENT [--param NAME=VALUE ...] [--off CLAUSE[,CLAUSE...]]: one statement in the
// module's own (Oracle) dialect, run through the module's database layer on a host connection, the
// way the module runs it. --off switches optional clauses off first, as the report does before it
// opens one of its queries, so a report query can be run from its file as it stands.
#include "host/commands.h"
#include "host/host_session.h"
#include "host/pg_host_database.h"

#include "data/optional_clauses.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/date_time.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace {

// A value typed on the command line: 'quoted' is text as it stands, whole and decimal numbers are
// numbers, dd/mm/yyyy [hh:mm[:ss]] a date, nothing at all null, anything else text.
void bindCommandLineValue(est03::db::Param &param, const QString &value) {
    if (value.isEmpty()) return param.clear();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        return param.setText(value.mid(1, value.size() - 2));
    static const QRegularExpression whole(QStringLiteral("^[-+]?\\d{1,18}$"));
    static const QRegularExpression decimal(QStringLiteral("^[-+]?\\d*\\.\\d+$"));
    if (whole.match(value).hasMatch()) return param.setInteger(value.toLongLong());
    if (decimal.match(value).hasMatch()) return param.setFloat(value.toDouble());
    if (const QDateTime at = est03::db::parseWallClock(value); at.isValid())
        return value.contains(QLatin1Char(' ')) ? param.setDateTime(at) : param.setDate(at.date());
    param.setText(value);
}

const char *const kUsage =
    "usage: est03-host sql FILE|URI STATEMENT [--param NAME=VALUE ...] [--off CLAUSE[,CLAUSE...]]\n";

}  // namespace

int runSqlCommand(const QStringList &args) {
    QTextStream out(stdout), err(stderr);
    QStringList positional;
    QVector<QPair<QString, QString>> params;
    QStringList clausesOff;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--off")) {
            if (i + 1 >= args.size()) {
                err << "est03-host sql: --off takes clause names\n" << kUsage;
                return 2;
            }
            clausesOff << args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
            continue;
        }
        if (args[i] == QLatin1String("--param")) {
            const qsizetype eq = i + 1 < args.size() ? args[i + 1].indexOf(QLatin1Char('=')) : -1;
            if (eq <= 0) {
                err << "est03-host sql: --param takes NAME=VALUE\n" << kUsage;
                return 2;
            }
            params.append({args[i + 1].left(eq), args[i + 1].mid(eq + 1)});
            ++i;
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 2) {
        err << kUsage;
        return 2;
    }
    if (!est03::host::isServerDatabase(positional[0].toStdString()) && !QFileInfo::exists(positional[0])) {
        err << "est03-host sql: " << positional[0] << " does not exist\n";
        return 1;
    }

    est03::host::HostSession connection(positional[0].toStdString());
    est03::db::Database database(QStringLiteral("Data_Base"));
    connection.attach(database);
    try {
        est03::db::Query query(QStringLiteral("Data_Base"));
        query.setSqlText(positional[1]);
        if (!clausesOff.isEmpty()) AlternaClausulas(query, clausesOff, false);
        for (const auto &[name, value] : params) {
            est03::db::Param *param = query.findParam(name);
            if (!param) {
                err << "est03-host sql: the statement has no parameter :" << name << "\n";
                database.detach();
                return 2;
            }
            bindCommandLineValue(*param, value);
        }
        for (const est03::db::Param &param : query.params())
            if (!param.isBound()) {
                err << "est03-host sql: no value for :" << param.name() << " (use --param " << param.name()
                    << "=VALUE)\n";
                database.detach();
                return 2;
            }

        // Whether there are rows to print is the prepared statement's to say (it has result
        // columns), not the first word's: a leading comment, VALUES, PRAGMA, EXPLAIN or RETURNING
        // all give rows. A statement without columns has run to its end once opened.
        query.open();
        if (query.fieldCount() == 0) {
            query.close();
            out << "ok\n";
        } else {
            QStringList header = query.fieldNames();
            QVector<QStringList> rows;
            for (; !query.eof(); query.next()) {
                QStringList cells;
                for (int c = 0; c < query.fieldCount(); ++c) cells << query.field(c).displayText();
                rows << cells;
            }
            QVector<int> widths;
            for (const QString &h : header) widths << int(h.size());
            for (const QStringList &r : rows)
                for (int c = 0; c < r.size(); ++c) widths[c] = std::max(widths[c], int(r[c].size()));
            auto line = [&](const QStringList &cells) {
                QStringList padded;
                for (int c = 0; c < cells.size(); ++c) padded << cells[c].leftJustified(widths[c]);
                QString text = padded.join(QStringLiteral(" | "));
                while (text.endsWith(QLatin1Char(' '))) text.chop(1);
                out << text << "\n";
            };
            line(header);
            QStringList rule;
            for (int w : widths) rule << QString(w, QLatin1Char('-'));
            out << rule.join(QStringLiteral("-+-")) << "\n";
            for (const QStringList &r : rows) line(r);
            out << "(" << rows.size() << (rows.size() == 1 ? " row" : " rows") << ")\n";
            query.close();
        }
    } catch (const est03::db::DatabaseError &e) {
        database.detach();
        err << "est03-host sql: " << e.message() << "\n";
        return 1;
    }
    database.detach();
    return 0;
}
