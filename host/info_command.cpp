// info FILE|URI: the stock in a host database by kind, company and warehouse.
#include "host/commands.h"
#include "host/host_database.h"
#include "host/pg_host_database.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Units in stock now: neither cancelled nor shipped; carcass rows also released for entry and not
// yet for exit, each carcass counted once however many rows repeat it. Written once for both host
// databases: SCHEMA.NAME is SCHEMA__NAME in the SQLite file; a warehouse without its row comes last
// on both (SQLite would put NULL first, PostgreSQL last).
const char *const kStockSql = R"(
WITH EM_ESTOQUE AS (
  SELECT TIPO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE
    FROM KORVA.V_POSICAO_ETIQUETA
   WHERE TIPO = 'E' AND CANCELADO = 0 AND EXPEDIDO = 0
  UNION ALL
  SELECT TIPO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE
    FROM (SELECT DISTINCT * FROM KORVA.V_POSICAO_ETIQUETA
           WHERE TIPO = 'G' AND CANCELADO = 0 AND EXPEDIDO = 0 AND LIBERADO_ENTRADA = 1 AND LIBERADO_SAIDA = 0) G
)
SELECT S.TIPO, A.CODIGO_EMPRESA, EM.RAZAO_SOCIAL, S.CODIGO_ALMOXARIFADO, A.NOME,
       COUNT(*), COALESCE(SUM(S.PESO), 0), COALESCE(SUM(S.QUANTIDADE), 0)
  FROM EM_ESTOQUE S
  LEFT JOIN KORVA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = S.CODIGO_ALMOXARIFADO
  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 GROUP BY S.TIPO, A.CODIGO_EMPRESA, EM.RAZAO_SOCIAL, S.CODIGO_ALMOXARIFADO, A.NOME
 ORDER BY S.TIPO, A.CODIGO_EMPRESA NULLS LAST, S.CODIGO_ALMOXARIFADO
)";

// Counts cancelled and shipped rows too, so the figure in the heading can exceed the units in the
// table.
const char *const kCountSql = "SELECT COUNT(*) FROM KORVA.V_POSICAO_ETIQUETA";

using Cells = std::vector<std::optional<std::string>>;

// The rows of a statement as text, from either host database.
std::vector<Cells> hostRows(const std::string &target, const std::string &sql) {
    // Each call opens its own connection and closes it on return, so the count and the stock query
    // run in separate sessions.
    if (est03::host::isServerDatabase(target)) {
        est03::host::PgHostConnection connection(target);
        return connection.rows(sql);
    }
    // Turns KORVA_MAT.ALMOXARIFADO into KORVA_MAT__ALMOXARIFADO. Aliases such as S.TIPO or
    // EM.RAZAO_SOCIAL stay as they are, because only names beginning with KORVA match.
    static const std::regex qualified(R"(\b(KORVA(?:_[A-Z]+)?)\.)");
    est03::host::HostConnection connection(target);
    est03::host::Statement statement(connection.handle(), std::regex_replace(sql, qualified, "$1__"));
    std::vector<Cells> rows;
    const int columns = sqlite3_column_count(statement.get());
    while (statement.step()) {
        // NULL stays an empty optional, apart from empty text; the report relies on that to spot a
        // missing company or warehouse.
        Cells row;
        for (int c = 0; c < columns; ++c)
            row.push_back(statement.isNull(c) ? std::optional<std::string>() : statement.text(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString text(const std::optional<std::string> &cell) { return QString::fromStdString(cell.value_or(std::string())); }
double number(const std::optional<std::string> &cell) { return cell ? QString::fromStdString(*cell).toDouble() : 0; }

// One printed line as finished text, its cells in the order of the header; the width loop indexes
// by that order.
struct Row {
    QStringList cells;
};

QString kindName(const QString &kind) {
    if (kind == QLatin1String("E")) return QStringLiteral("E caixas");
    if (kind == QLatin1String("G")) return QStringLiteral("G carcaças");
    return kind;
}

}  // namespace

// Returns 2 for wrong arguments, 1 for a missing file and 0 once the table is printed. Database
// errors leave as exceptions, which main turns into a message and exit code 1.
int runInfoCommand(const QStringList &args) {
    QTextStream out(stdout), err(stderr);
    if (args.size() != 1) {
        err << "usage: est03-host info FILE|URI\n";
        return 2;
    }
    const std::string target = args.first().toStdString();
    const bool server = est03::host::isServerDatabase(target);
    // Only a file can be looked up on disk; a server that cannot be reached shows itself when
    // hostRows connects.
    if (!server && !QFileInfo::exists(args.first())) {
        err << "est03-host info: " << args.first() << " does not exist\n";
        return 1;
    }
    // Numbers are printed the Brazilian way: 1234.5 kg with three decimals reads 1.234,500.
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

    const auto counted = hostRows(target, kCountSql);
    const long long allRows = counted.empty() ? 0 : text(counted.front().at(0)).toLongLong();

    const QStringList header = {QStringLiteral("Tipo"), QStringLiteral("Empresa"), QStringLiteral("Almoxarifado"),
                                QStringLiteral("Caixas"), QStringLiteral("Peso (kg)"), QStringLiteral("Peças")};
    QVector<Row> rows;
    // Units, kilograms and pieces per kind. The key is the raw code, not the display name, and the
    // map's order puts the total of E before that of G. A new entry starts at zeros.
    std::map<QString, std::tuple<long long, double, double>> perKind;
    long long totalUnits = 0;
    double totalKg = 0, totalPieces = 0;
    for (const Cells &stock : hostRows(target, kStockSql)) {
        const QString kind = text(stock[0]);
        // The indexes follow the select list of kStockSql: 0 kind, 1 and 2 company, 3 and 4
        // warehouse, 5 to 7 the sums. The left joins leave the company NULL when the warehouse has
        // no row of its own.
        const QString company = !stock[1] ? QStringLiteral("(sem cadastro)")
                                          : QStringLiteral("%1 %2").arg(text(stock[1]), text(stock[2]));
        const QString warehouse =
            QStringLiteral("%1 %2").arg(text(stock[3]), !stock[4] ? QStringLiteral("(sem cadastro)") : text(stock[4]));
        const long long units = text(stock[5]).toLongLong();
        const double kg = number(stock[6]), pieces = number(stock[7]);
        rows.push_back({{kindName(kind), company, warehouse, brazil.toString(units), brazil.toString(kg, 'f', 3),
                         brazil.toString(pieces, 'f', 0)}});
        // Totals add the unrounded numbers rather than the printed texts, so each total is rounded
        // once, when it is formatted.
        auto &k = perKind[kind];
        std::get<0>(k) += units;
        std::get<1>(k) += kg;
        std::get<2>(k) += pieces;
        totalUnits += units;
        totalKg += kg;
        totalPieces += pieces;
    }
    for (const auto &[kind, totals] : perKind)
        rows.push_back({{QStringLiteral("Total ") + kindName(kind), QString(), QString(),
                         brazil.toString(std::get<0>(totals)), brazil.toString(std::get<1>(totals), 'f', 3),
                         brazil.toString(std::get<2>(totals), 'f', 0)}});
    rows.push_back({{QStringLiteral("Total geral"), QString(), QString(), brazil.toString(totalUnits),
                     brazil.toString(totalKg, 'f', 3), brazil.toString(totalPieces, 'f', 0)}});

    // Each column is as wide as its longest cell, header included. Sizes count QString's
    // characters, not UTF-8 bytes, so accented names still line up.
    QVector<int> widths;
    for (const QString &h : header) widths << int(h.size());
    for (const Row &r : rows)
        for (int c = 0; c < r.cells.size(); ++c) widths[c] = std::max(widths[c], int(r.cells[c].size()));
    // The first three columns are text and align left; those from index 3 on are numbers and align
    // right. It captures widths by reference, so it must run after they are final.
    auto line = [&](const QStringList &cells) {
        QStringList parts;
        for (int c = 0; c < cells.size(); ++c)
            parts << (c >= 3 ? cells[c].rightJustified(widths[c]) : cells[c].leftJustified(widths[c]));
        QString text = parts.join(QStringLiteral("  "));
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        out << text << "\n";
    };

    const QString shown =
        server ? QString::fromStdString(est03::host::describeServerDatabase(target)) : args.first();
    out << "Estoque em " << shown << " (" << brazil.toString(allRows) << " linhas na posição de etiquetas)\n\n";
    line(header);
    QStringList rule;
    for (int w : widths) rule << QString(w, QLatin1Char('-'));
    line(rule);
    for (int i = 0; i < rows.size(); ++i) {
        // Draws the second rule just before the totals. With 7 stock rows and 2 kinds there are 10
        // rows, and 10 - 2 - 1 = 7 is the index of the first total. Without any stock the grand
        // total is the only row, and the rule comes at index 0.
        if (i == rows.size() - int(perKind.size()) - 1) line(rule);
        line(rows[i].cells);
    }
    return 0;
}
