// info FILE: the stock in a host database by kind, company and warehouse.
#include "host/commands.h"
#include "host/host_database.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Units in stock now: neither cancelled nor shipped; carcass rows also released for entry and not
// yet for exit, each carcass counted once however many rows repeat it.
const char *const kStockSql = R"(
WITH EM_ESTOQUE AS (
  SELECT TIPO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE
    FROM KORVA__V_POSICAO_ETIQUETA
   WHERE TIPO = 'E' AND CANCELADO = 0 AND EXPEDIDO = 0
  UNION ALL
  SELECT TIPO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE
    FROM (SELECT DISTINCT * FROM KORVA__V_POSICAO_ETIQUETA
           WHERE TIPO = 'G' AND CANCELADO = 0 AND EXPEDIDO = 0 AND LIBERADO_ENTRADA = 1 AND LIBERADO_SAIDA = 0)
)
SELECT S.TIPO, A.CODIGO_EMPRESA, EM.RAZAO_SOCIAL, S.CODIGO_ALMOXARIFADO, A.NOME,
       COUNT(*), TOTAL(S.PESO), TOTAL(S.QUANTIDADE)
  FROM EM_ESTOQUE S
  LEFT JOIN KORVA_MAT__ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = S.CODIGO_ALMOXARIFADO
  LEFT JOIN KORVA_FIS__EMPRESA EM ON EM.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 GROUP BY S.TIPO, A.CODIGO_EMPRESA, EM.RAZAO_SOCIAL, S.CODIGO_ALMOXARIFADO, A.NOME
 ORDER BY S.TIPO, A.CODIGO_EMPRESA, S.CODIGO_ALMOXARIFADO
)";

struct Row {
    QStringList cells;
};

QString kindName(const QString &kind) {
    if (kind == QLatin1String("E")) return QStringLiteral("E caixas");
    if (kind == QLatin1String("G")) return QStringLiteral("G carcaças");
    return kind;
}

}  // namespace

int runInfoCommand(const QStringList &args) {
    QTextStream out(stdout), err(stderr);
    if (args.size() != 1) {
        err << "usage: est03-host info FILE\n";
        return 2;
    }
    if (!QFileInfo::exists(args.first())) {
        err << "est03-host info: " << args.first() << " does not exist\n";
        return 1;
    }
    est03::host::HostConnection connection(args.first().toStdString());
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

    long long allRows = 0;
    {
        est03::host::Statement count(connection.handle(), "SELECT COUNT(*) FROM KORVA__V_POSICAO_ETIQUETA");
        if (count.step()) allRows = count.integer(0);
    }

    const QStringList header = {QStringLiteral("Tipo"), QStringLiteral("Empresa"), QStringLiteral("Almoxarifado"),
                                QStringLiteral("Caixas"), QStringLiteral("Peso (kg)"), QStringLiteral("Peças")};
    QVector<Row> rows;
    std::map<QString, std::tuple<long long, double, double>> perKind;
    long long totalUnits = 0;
    double totalKg = 0, totalPieces = 0;
    est03::host::Statement stock(connection.handle(), kStockSql);
    while (stock.step()) {
        const QString kind = QString::fromStdString(stock.text(0));
        const QString company = stock.isNull(1)
                                    ? QStringLiteral("(sem cadastro)")
                                    : QStringLiteral("%1 %2").arg(stock.integer(1)).arg(QString::fromStdString(stock.text(2)));
        const QString warehouse = QStringLiteral("%1 %2")
                                      .arg(stock.integer(3))
                                      .arg(stock.isNull(4) ? QStringLiteral("(sem cadastro)") : QString::fromStdString(stock.text(4)));
        const long long units = stock.integer(5);
        const double kg = stock.real(6), pieces = stock.real(7);
        rows.push_back({{kindName(kind), company, warehouse, brazil.toString(units), brazil.toString(kg, 'f', 3),
                         brazil.toString(pieces, 'f', 0)}});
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

    QVector<int> widths;
    for (const QString &h : header) widths << int(h.size());
    for (const Row &r : rows)
        for (int c = 0; c < r.cells.size(); ++c) widths[c] = std::max(widths[c], int(r.cells[c].size()));
    auto line = [&](const QStringList &cells) {
        QStringList parts;
        for (int c = 0; c < cells.size(); ++c)
            parts << (c >= 3 ? cells[c].rightJustified(widths[c]) : cells[c].leftJustified(widths[c]));
        QString text = parts.join(QStringLiteral("  "));
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        out << text << "\n";
    };

    out << "Estoque em " << args.first() << " (" << brazil.toString(allRows) << " linhas na posição de etiquetas)\n\n";
    line(header);
    QStringList rule;
    for (int w : widths) rule << QString(w, QLatin1Char('-'));
    line(rule);
    for (int i = 0; i < rows.size(); ++i) {
        if (i == rows.size() - int(perKind.size()) - 1) line(rule);
        line(rows[i].cells);
    }
    return 0;
}
