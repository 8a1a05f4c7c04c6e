// compare A B [--grouping N] [--ignore COLUMN,...]: the same stock report on two host databases (an SQLite file and a
// server, or any two), row by row. For every grouping, in both orderings, the summary query runs on
// both and, under each summary row, its box lists (the detailed report's, addressed twin included);
// every row that differs is printed with its place. Exit status 0 when nothing differs, 1 otherwise.
// Both databases should hold the same stock: create-db with the same --boxes, --seed and --today.
#include "host/commands.h"
#include "host/console_dialogs.h"
#include "host/host_session.h"
#include "host/pg_host_database.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/sql_lexer.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/print_driver.h"
#include "stock_report/stock_queries.h"
#include "stock_report/stock_report.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace est03;

namespace {

// Differences printed in full; the rest are only counted.
constexpr long long kShown = 200;

const char *const kUsage =
    "usage: est03-host compare A B [--grouping N] [--ignore COLUMN[,COLUMN...]]   (A and B: FILE or URI)\n";

// A value as both backends must give it: numbers to the sixth decimal (a sum of doubles on one side
// and of decimals on the other may differ in the last binary digit), dates to the second.
QString normal(db::Field &field) {
    switch (field.type()) {
    case db::FieldType::Null:
        return QStringLiteral("~");
    case db::FieldType::Integer:
    case db::FieldType::Float: {
        QString text = QString::number(std::round(field.asFloat() * 1e6) / 1e6, 'f', 6);
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }
    case db::FieldType::DateTime:
        return field.value().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return field.asString();
    }
}

// Two lines that differ only in numbers within a millionth: a mean the server computes on exact
// decimals (17.7151875) and one computed on doubles (17.71518749999) are the same figure.
bool sameFigures(const QString &a, const QString &b) {
    const QStringList partsA = a.split(QStringLiteral("; ")), partsB = b.split(QStringLiteral("; "));
    if (partsA.size() != partsB.size()) return false;
    for (qsizetype i = 0; i < partsA.size(); ++i) {
        if (partsA[i] == partsB[i]) continue;
        const qsizetype eqA = partsA[i].indexOf(u'='), eqB = partsB[i].indexOf(u'=');
        if (eqA < 0 || partsA[i].left(eqA) != partsB[i].left(eqB)) return false;
        bool okA = false, okB = false;
        const double x = partsA[i].mid(eqA + 1).toDouble(&okA), y = partsB[i].mid(eqB + 1).toDouble(&okB);
        if (!okA || !okB || std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x))) return false;
    }
    return true;
}

// A row as "NAME=value; ...". The session's user (USUARIO, what USER gives) is left out: it is the
// login of each database's own session, not a fact of the stock.
// Columns left out of the comparison (--ignore), in upper case.
QStringList ignoredColumns;

QString rowText(db::Query &query) {
    QStringList cells;
    const QStringList names = query.fieldNames();
    for (int c = 0; c < query.fieldCount(); ++c) {
        const QString name = names.at(c).toUpper();
        if (name == QLatin1String("USUARIO") || ignoredColumns.contains(name)) continue;
        cells << name + "=" + normal(query.field(c));
    }
    return cells.join(QStringLiteral("; "));
}

// The columns a statement's last ORDER BY sorts on, in upper case: of each item the last name it
// holds ("TO_NUMBER(TM.CODIGO_PRODUTO)" sorts on CODIGO_PRODUTO). Switched-off clauses are comments
// and do not count.
QStringList orderingColumns(const QString &sql) {
    std::vector<std::pair<db::SqlToken, int>> tokens;  // significant tokens with their depth
    db::SqlLexer lexer(sql);
    db::SqlToken token;
    int depth = 0;
    while (lexer.nextSignificant(token)) {
        const QStringView text = lexer.text(token);
        if (text == u")") --depth;
        tokens.emplace_back(token, depth);
        if (text == u"(") ++depth;
    }
    auto word = [&](size_t i, QLatin1String upper) {
        return tokens[i].first.kind == db::SqlTokenKind::Word
            && lexer.text(tokens[i].first).compare(upper, Qt::CaseInsensitive) == 0;
    };
    size_t from = tokens.size();
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].second == 0 && word(i, QLatin1String("ORDER")) && word(i + 1, QLatin1String("BY"))) from = i + 2;
    QStringList columns;
    QString last;
    for (size_t i = from; i <= tokens.size(); ++i) {
        if (i == tokens.size() || (tokens[i].second == 0 && lexer.text(tokens[i].first) == u",")) {
            if (!last.isEmpty()) columns << last;
            last.clear();
            continue;
        }
        const QString text = lexer.text(tokens[i].first).toString().toUpper();
        static const QStringList notNames = {QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("NULLS"),
                                             QStringLiteral("FIRST"), QStringLiteral("LAST")};
        if (tokens[i].first.kind == db::SqlTokenKind::Word && !notNames.contains(text)) last = text;
    }
    return columns;
}

// One summary row as "NAME=value; ..." and the rows of its box lists, until it is written.
struct Line {
    QString row;
    QStringList boxes;  // "box\t..." or "(endereçadas) box\t..."
};

// Every row a grouping gives in one ordering on one host database, read the way the print driver and
// the detailed report's lines read them: each summary row, then the rows of its box lists (addressed
// twin included). One line of text per row, written to `out`; returns the number of box rows.
// Rows that tie on the summary's ordering columns may come in any order (as on any server), and so
// may the boxes of a list that tie on the list's order: both are compared sorted.
long long readGrouping(host::HostSession &session, const GroupingEntry &entry, int ordering, QTextStream &out) {
    // The report's queries run on the connection named "Data_Base", as in the module.
    db::Database database(QStringLiteral("Data_Base"));
    session.attach(database);
    const auto detach = qScopeGuard([&database] { database.detach(); });
    FilterPanelState panel;
    panel.cmbQuebra = entry.item;
    panel.rgOrdenacao = ordering;
    panel.rgTipoRelatorio = 0;  // detailed: the summary rows and their lists
    panel.chkAgruparEnderecadas = true;
    if (entry.binding == DriverBinding::CommonSetTendalOnly)  // the only stock these groupings take
        panel.chkDesossa = panel.chkMiudos = panel.chkSubProduto = false;
    StockQueries queries([&panel] { return panel; });
    PrintDriver driver(queries);
    auto report = driver.prepare(panel);
    db::Query *summary = queries.query(entry.summaryQuery);
    long long boxes = 0;
    auto list = [&](const QString &name, const QString &where, QStringList &into) {
        if (name.isEmpty()) return;
        db::Query *q = queries.query(name);
        q->close();
        q->open();
        QStringList rows;
        for (; !q->eof(); q->next()) rows << rowText(*q);
        q->close();
        rows.sort();
        for (const QString &row : rows) into << where + QStringLiteral("box\t") + row;
        boxes += rows.size();
    };
    int number = 0;
    std::vector<Line> ties;
    auto flush = [&] {
        std::sort(ties.begin(), ties.end(), [](const Line &a, const Line &b) {
            return a.row != b.row ? a.row < b.row : a.boxes < b.boxes;
        });
        for (const Line &line : ties) {
            const QString at = QStringLiteral("line %1").arg(++number);
            out << at << "\t" << line.row << "\n";
            for (const QString &box : line.boxes) out << at << " " << box << "\n";
        }
        ties.clear();
    };
    const QStringList keys = orderingColumns(summary->sqlText());
    QStringList tieKey;
    for (summary->first(); !summary->eof(); summary->next()) {
        QStringList key;
        for (const QString &column : keys)
            if (db::Field *field = summary->findField(column)) key << normal(*field);
        if (key != tieKey) flush();
        tieKey = key;
        Line line{rowText(*summary), {}};
        list(entry.boxList, QString(), line.boxes);
        list(entry.addressedBoxList, QStringLiteral("(endereçadas) "), line.boxes);
        ties.push_back(std::move(line));
    }
    flush();
    return boxes;
}

}  // namespace

int runCompareCommand(const QStringList &args) {
    QTextStream out(stdout), err(stderr);
    QStringList targets;
    int only = -1;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--grouping") && i + 1 < args.size()) {
            bool ok = false;
            only = args[++i].toInt(&ok);
            if (!ok || only < 0 || only >= int(groupingCatalogue().size())) {
                err << "est03-host compare: --grouping takes an item from 0 to "
                    << groupingCatalogue().size() - 1 << "\n";
                return 2;
            }
        } else if (args[i] == QLatin1String("--ignore") && i + 1 < args.size()) {
            ignoredColumns = args[++i].toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (args[i].startsWith(QLatin1String("--"))) {
            err << kUsage;
            return 2;
        } else {
            targets << args[i];
        }
    }
    if (targets.size() != 2) {
        err << kUsage;
        return 2;
    }
    for (const QString &t : targets)
        if (!host::isServerDatabase(t.toStdString()) && !QFileInfo::exists(t)) {
            err << "est03-host compare: " << t << " does not exist\n";
            return 1;
        }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "est03-host";
    char *argv[] = {name, nullptr};
    QApplication application(argc, argv);
    auto previous = ui::Dialogs::install(std::make_unique<host::ConsoleDialogs>());
    const auto restore = qScopeGuard([&previous] { ui::Dialogs::install(std::move(previous)); });

    host::HostSession a(targets[0].toStdString()), b(targets[1].toStdString());
    a.setCompany(kSessionCompany);
    b.setCompany(kSessionCompany);
    out << "A: " << a.describe() << "\nB: " << b.describe() << "\n";
    QTemporaryDir scratch;
    long long compared = 0, differing = 0, boxes = 0;
    try {
        for (const GroupingEntry &entry : groupingCatalogue()) {
            if (only >= 0 && entry.item != only) continue;
            for (int ordering : {0, 1}) {
                const QString where = QStringLiteral("%1 (%2)").arg(entry.caption,
                    ordering == 0 ? QStringLiteral("Ordem Código") : QStringLiteral("Ordem Alfabética"));
                // One side at a time, each to a file: memory stays flat whatever the stock's size.
                QFile fileA(scratch.filePath(QStringLiteral("a"))), fileB(scratch.filePath(QStringLiteral("b")));
                for (auto [file, session] : {std::pair{&fileA, &a}, std::pair{&fileB, &b}}) {
                    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                        throw std::runtime_error("cannot write " + file->fileName().toStdString());
                    QTextStream stream(file);
                    boxes += readGrouping(*session, entry, ordering, stream);
                    stream.flush();
                    file->close();
                }
                fileA.open(QIODevice::ReadOnly | QIODevice::Text);
                fileB.open(QIODevice::ReadOnly | QIODevice::Text);
                QTextStream inA(&fileA), inB(&fileB);
                long long lines = 0, here = 0;
                while (!inA.atEnd() || !inB.atEnd()) {
                    const QString lineA = inA.atEnd() ? QString() : inA.readLine();
                    const QString lineB = inB.atEnd() ? QString() : inB.readLine();
                    ++lines;
                    if (lineA == lineB || (!lineA.isNull() && !lineB.isNull() && sameFigures(lineA, lineB))) continue;
                    ++here;
                    if (++differing > kShown) continue;
                    out << where << "\n  A: " << (lineA.isNull() ? QStringLiteral("(no row)") : lineA)
                        << "\n  B: " << (lineB.isNull() ? QStringLiteral("(no row)") : lineB) << "\n";
                }
                compared += lines;
                out.flush();  // a long comparison shows its progress grouping by grouping
                err << where << ": " << lines << " rows, " << here << " differing" << Qt::endl;
            }
        }
    } catch (const ui::Abort &) {
        return 2;
    } catch (const db::DatabaseError &e) {
        err << "est03-host compare: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    out << compared << " rows compared (each side: " << boxes / 2 << " in box lists), " << differing
        << " differing\n";
    return differing == 0 ? 0 : 1;
}
