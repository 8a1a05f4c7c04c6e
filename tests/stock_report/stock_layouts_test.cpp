// The fifteen layouts printed on the hand-built stock (stock_fixture.cpp) and read back from the PDF
// with pdftotext. The figures are worked out by hand from the fixture's units: a box is addressed
// when it lies in a chamber. Line 100 BOVINOS holds ALCATRA (10), PICANHA (9) and CARCACA (30);
// line 200 AVULSOS holds FIGADO (40); SEBO (50) has no line.
//   ALCATRA: E1 10 kg/2 pc chamber 11, E2 12/3 no chamber, E3 11/2 chamber 12, E11 13/2 chamber 11,
//            E12 4/1 no chamber.
//   PICANHA: E4 8.5/1 chamber 11, E5 9.5/1 no chamber, E10 6/1 chamber 11 (warehouse without a row),
//            E14 3/1 no chamber.
//   CARCACA: E13 95 chamber 11, G1 100 chamber 11, G2 110 no chamber, G5 90 chamber 11 (made today).
//   FIGADO:  E6 5/10 chamber 11.  SEBO: E7 7/4 no chamber.
// Numbers print with the Brazilian separators (the report's locale is set to pt_BR here).

#include "stock_fixture.h"

#include "platform/report/page_renderer.h"
#include "stock_report/stock_report.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace est03;
using namespace est03::test;

namespace {

QString d(int days)
{
    return StockFixture::day(days).toString(QStringLiteral("dd/MM/yyyy"));
}

struct Printed {
    QStringList lines;  // pdftotext -layout, each line with its blanks collapsed
    QString title;
    QString subject;
    QString info;  // pdfinfo
    std::shared_ptr<report::Document> doc;

    bool has(const QString &text) const
    {
        for (const QString &l : lines)
            if (l.contains(text))
                return true;
        return false;
    }
    int indexOf(const QString &text, int from = 0) const
    {
        for (int i = from; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    }
    int lineIs(const QString &text, int from = 0) const
    {
        for (int i = from; i < lines.size(); ++i)
            if (lines[i] == text)
                return i;
        return -1;
    }
};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

Printed print(StockFixture &f, const FilterPanelState &state)
{
    ensureApplication();
    f.panel = state;
    StockReport stock(f.queries, state);
    stock.report().setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    stock.report().setPrintDateTime(StockFixture::at(10.0 / 24));
    Printed out;
    out.doc = stock.generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    stock.writePdf(*out.doc, path);
    out.title = stock.title();
    out.subject = stock.subject();
    out.info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                                   .split(QLatin1Char('\n'))) {
        const QString l = line.simplified();
        if (!l.isEmpty())
            out.lines << l;
    }
    return out;
}

FilterPanelState panel(int item, int type = 1, bool grouped = false)
{
    FilterPanelState s;
    s.cmbQuebra = item;
    s.rgTipoRelatorio = type;
    s.chkAgruparEnderecadas = grouped;
    return s;
}

class StockLayouts : public ::testing::Test {
protected:
    StockFixture f;
};

// ---------------------------------------------------------------------------------------------
// Every layout: title, group captions and keys, lines, group and report totals.

struct LayoutCase {
    const char *name;
    int item;
    int type;
    std::function<void(FilterPanelState &)> set;
    QString title;
    QStringList lines;  // each must appear within one printed line, in this order
};

void same(FilterPanelState &) {}

std::vector<LayoutCase> layoutCases()
{
    std::vector<LayoutCase> c;
    c.push_back({"line", 0, 1, same, "Estoque Físico por Linha de Produto (Sintético)",
                 {"Linha 100 BOVINOS",
                  "9 PICANHA 2 2 12,500 1 1 8,500 3 3 21,000 7,00",
                  "10 ALCATRA 2 4 16,000 3 6 34,000 5 10 50,000 10,00",
                  "30 CARCACA 1 1 110,000 2 2 195,000 3 3 305,000 101,67",
                  "5 7 138,500 6 9 237,500 11 16 376,000",
                  "Linha 200 AVULSOS",
                  // nothing unaddressed: the first block is blank
                  "40 FIGADO 1 10 5,000 1 10 5,000 5,00",
                  "1 10 5,000 1 10 5,000",
                  "5 7 138,500 7 19 242,500 12 26 381,000"}});
    c.push_back({"contract", 1, 1, same, "Estoque Físico por Contrato (Sintético)",
                 {"Contrato SEM CONTRATO Ordem venda 0 Numero ref.",
                  "50 SEBO 1 4 7,000 1 4 7,000 7,00",
                  "Contrato CONTRATO SETE Ordem venda 7 Numero ref. REF7",
                  "9 PICANHA 1 1 6,000 1 1 6,000 6,00",
                  "10 ALCATRA 1 3 12,000 2 4 23,000 3 7 35,000 11,67",
                  "1 3 12,000 3 5 29,000 4 8 41,000",
                  "Contrato CONTRATO OITO Ordem venda 8 Numero ref. REF8",
                  "9 PICANHA 1 1 8,500 1 1 8,500 8,50",
                  "30 CARCACA 1 1 110,000 3 3 285,000 4 4 395,000 98,75",
                  "6 11 145,500 9 21 338,500 15 32 484,000"}});
    c.push_back({"production date", 2, 1, same, "Estoque Físico por Data de Produção (Sintético)",
                 {"Linha 100 BOVINOS",
                  "9 PICANHA " + d(-6) + " 1 1 3,000 1 1 3,000 3,0",
                  // the same product on the next line prints its code and description once
                  d(-3) + " 1 1 9,500 1 1 8,500 2 2 18,000 9,0",
                  "10 ALCATRA " + d(-400) + " 1 2 13,000 1 2 13,000 13,0",
                  d(-5) + " 1 3 12,000 1 2 10,000 2 5 22,000 11,0",
                  "5 7 138,500 6 9 237,500 11 16 376,000",
                  "5 7 138,500 7 19 242,500 12 26 381,000"}});
    c.push_back({"packing and production date", 3, 1, same,
                 "Estoque Físico por Data de Embalagem / Produção (Sintético)",
                 {"Linha 100 BOVINOS",
                  d(-4) + " " + d(-5) + " 1 3 12,000 1 3 12,000 12,0",
                  "40 FIGADO " + d(-1) + " " + d(-1) + " 1 10 5,000 1 10 5,000 5,0",
                  "5 7 138,500 7 19 242,500 12 26 381,000"}});
    c.push_back({"product", 4, 1, same, "Estoque Físico por Produto e Data de Produção (Sintético)",
                 {"9 PICANHA", "Qtde Caixas Quilos Dt. Produção Dias Produção Dias Validade",
                  "1 3,000 " + d(-6), "2 18,000 " + d(-3), "Total 3 21,000",
                  "10 ALCATRA", "1 13,000 " + d(-400), "Total 5 50,000",
                  "30 CARCACA", "3 305,000 " + d(-2), "Total 3 305,000",
                  "40 FIGADO", "Total 1 5,000", "Total Geral 12 381,000"}});
    c.push_back({"chamber", 5, 1, same, "Estoque Físico por Câmara (Sintético)",
                 {"Câmara 1 CAMARA UM",
                  "30 CARCACA 3 3 285,000 3 3 285,000 95,00",
                  "7 18 321,500 7 18 321,500",
                  "Câmara 2 CAMARA DOIS", "10 ALCATRA 1 2 11,000 1 2 11,000 11,00",
                  "Câmara Sem Câmara", "50 SEBO 1 4 7,000 1 4 7,000 7,00",
                  "6 11 145,500 6 11 145,500",
                  "6 11 145,500 8 20 332,500 14 31 478,000"}});
    c.push_back({"traceability", 6, 1, same, "Estoque Físico por Código de Rastreabilidade (Sintético)",
                 {"Linha 100 BOVINOS",
                  "9 PICANHA CD-34 1 1 8,500 1 1 8,500 8,5",
                  "10 ALCATRA AB-12 2 4 23,000 2 4 23,000 11,5",
                  "- 2 4 16,000 1 2 11,000 3 6 27,000 9,0",
                  "5 7 138,500 7 10 243,500 12 17 382,000",
                  "5 7 138,500 8 20 248,500 13 27 387,000"}});
    c.push_back({"family and group", 9, 1, same, "Estoque Físico por Família e Grupo (Sintético)",
                 {"Família: 1 CARNES", "Grupo: 1 TRASEIRO",
                  "50 SEBO 1 4 7,000 1 4 7,000 7,00",
                  "4 9 133,000 6 9 319,000 10 18 452,000",
                  "Grupo: 2 DIANTEIRO",
                  "2 2 12,500 2 11 13,500 4 13 26,000",
                  "6 11 145,500 8 20 332,500 14 31 478,000",
                  "6 11 145,500 8 20 332,500 14 31 478,000"}});
    c.push_back({"conservation type", 10, 1, same, "Estoque Físico por Tipo Conservação (Sintético)",
                 {"Tipo Conservação: 1 RESFRIADO",
                  "3 5 126,000 5 8 229,000 8 13 355,000",
                  "Tipo Conservação: 2 CONGELADO",
                  "2 2 12,500 2 11 13,500 4 13 26,000",
                  "5 7 138,500 7 19 242,500 12 26 381,000", "Emissão:"}});
    c.push_back({"slaughter classification", 11, 1,
                 [](FilterPanelState &s) { s.chkDesossa = s.chkMiudos = s.chkSubProduto = false; },
                 "Estoque Físico por Classificação Abate (Sintético)",
                 {"Classificação Abate 1 LINHA A", "30 CARCACA 3 3 295,000 3 3 295,000 98,33",
                  "Classificação Abate 2 LINHA B", "30 CARCACA 1 1 95,000 1 1 95,000 95,00",
                  "Classificação Abate Não Identificada", "30 CARCACA 1 1 110,000 1 1 110,000 110,00",
                  "1 1 110,000 4 4 390,000 5 5 500,000"}});
    c.push_back({"nomenclature", 12, 1, same, "Estoque Físico por Nomenclatura e Linha Produto (Sintético)",
                 {"Nomenclatura: Não Identificada", "Linha 100 BOVINOS",
                  "30 CARCACA 1 1 110,000 1 1 90,000 2 2 200,000 100,00",
                  "Nomenclatura: DIANTEIRO", "30 CARCACA 2 2 195,000 2 2 195,000 97,50",
                  "Nomenclatura: TRASEIRO", "30 CARCACA 1 1 95,000 1 1 95,000 95,00",
                  "TOTAL 5 7 138,500 9 21 427,500 14 28 566,000"}});
    c.push_back({"separation lot", 13, 1, same, "Lote Separação (Sintético)",
                 {"Lote: 10-003 10 ALCATRA", "1 10,000 " + d(-5), "Total 1 10,000",
                  "Lote: 9-003 9 PICANHA", "1 8,500 " + d(-3), "Total 1 8,500", "Total Geral 2 18,500"}});
    c.push_back({"chamber and address, summary", 14, 1, same, "Estoque Físico por Câmara e Endereço (Sintético)",
                 {"SALDO ESTOQUE", "Produto Descrição Cx Pçs Kg Média",
                  "9 PICANHA 2 2 12,500", "50 SEBO 1 4 7,000",
                  "CAMARA UM", "40 FIGADO 1 10 5,000 5,00",
                  "Total Câmara: 5 16 131,500", "CAMARA DOIS", "Total Câmara: 1 2 11,000",
                  "TOTAL: 11 28 178,000"}});
    c.push_back({"chamber and address, detailed", 14, 0, same, "Estoque Físico por Câmara e Endereço (Analítico)",
                 {"Endereço Pallet Data Produção Data Validade Etiqueta Pçs Peso",
                  "Produto:", d(-3) + " " + d(27) + " 5 1 9,500",
                  "CAMARA UM", d(-1) + " " + d(29) + " 6 10 5,000", "1 10 5,000",
                  "Total Câmara: 5 16 131,500", "Total Câmara: 1 2 11,000",
                  "TOTAL: 11 28 178,000"}});
    c.push_back({"warehouse", 15, 1, same, "Estoque Físico por Almoxarifado (Sintético)",
                 {"Almoxarifado CENTRAL", "9 PICANHA 1 1 9,500 1 1 8,500 2 2 18,000 9,00",
                  "5 10 142,500 6 9 237,500 11 19 380,000",
                  "Almoxarifado NORTE", "40 FIGADO 1 10 5,000 1 10 5,000 5,00",
                  "Almoxarifado ANEXO", "9 PICANHA 1 1 3,000 1 1 3,000 3,00",
                  "6 11 145,500 7 19 242,500 13 30 388,000"}});
    return c;
}

TEST_F(StockLayouts, EveryLayoutPrintsItsTitleGroupsLinesAndTotals)
{
    for (const LayoutCase &c : layoutCases()) {
        SCOPED_TRACE(c.name);
        FilterPanelState s = panel(c.item, c.type);
        c.set(s);
        const Printed p = print(f, s);
        EXPECT_EQ(p.title, c.title);
        EXPECT_TRUE(p.has(c.title)) << p.lines.join('\n').toStdString();
        int at = 0;
        for (const QString &line : c.lines) {
            const int found = p.indexOf(line, at);
            EXPECT_GE(found, 0) << "not found after line " << at << ": " << line.toStdString() << "\n"
                                << p.lines.join('\n').toStdString();
            if (found >= 0)
                at = found;
        }
        // zeros print blank: no quantity column shows a lone 0 or 0,000
        for (const QString &line : p.lines)
            EXPECT_FALSE(QRegularExpression(QStringLiteral("(^| )0,000( |$)")).match(line).hasMatch()) << line.toStdString();
    }
}

}  // namespace
