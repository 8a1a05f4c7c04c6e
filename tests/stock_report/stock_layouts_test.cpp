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
#include "platform/report/text_metrics.h"
#include "host/sqlite_statement.h"
#include "platform/ui/dialogs.h"
#include "stock_report/print_driver.h"
#include "stock_report/stock_report.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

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

// The report's pages through the PDF, read back.
Printed printed(StockReport &stock)
{
    stock.report().setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    stock.report().setPrintDateTime(StockFixture::at(10.0 / 24));
    Printed out;
    out.doc = stock.generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    stock.writePdf(*out.doc, path);
    out.title = stock.title();
    out.subject = stock.subject();
    out.info = programOutput(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                                   .split(QLatin1Char('\n'))) {
        const QString l = line.simplified();
        if (!l.isEmpty())
            out.lines << l;
    }
    return out;
}

Printed print(StockFixture &f, const FilterPanelState &state)
{
    ensureApplication();
    f.panel = state;
    StockReport stock(f.queries, state);
    return printed(stock);
}

FilterPanelState panel(int item, int type = 1, bool grouped = false)
{
    FilterPanelState s;
    s.cmbQuebra = item;
    s.rgTipoRelatorio = type;
    s.chkAgruparEnderecadas = grouped;
    return s;
}

// The layouts on each backend.
class StockLayouts : public EachBackend {
protected:
    void SetUp() override
    {
        EachBackend::SetUp();
        if (!IsSkipped())
            fixture = std::make_unique<StockFixture>(backend());
    }
    std::unique_ptr<StockFixture> fixture;
};
INSTANTIATE_TEST_SUITE_P(Backends, StockLayouts, bothBackends(), backendTestName);

// What only the SQLite file shows (the statements the host's connection runs).
class StockLayoutsOnFile : public ::testing::Test {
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

TEST_P(StockLayouts, EveryLayoutPrintsItsTitleGroupsLinesAndTotals)
{
    StockFixture &f = *fixture;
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

// ---------------------------------------------------------------------------------------------
// "Analítico": the boxes of each line under it, in one list or split by address.

// The box-list lines printed under the first line holding `from` (from line `after` on): titles,
// column captions and entries ("date - number", "date number" beside a drawn dash, "number weight").
QStringList under(const Printed &p, const QString &from, int after = 0)
{
    static const QRegularExpression listLine(QStringLiteral(
        "^(Etiquetas|Não Endereçadas|Endereçadas|(Produção|Etiqueta|N\\.) .*|"
        "((\\d\\d/\\d\\d/\\d{4}( -)? \\d+|\\d+ \\d+,\\d{3})( |$))+)$"));
    const int start = p.indexOf(from, after);
    QStringList out;
    if (start < 0)
        return out;
    for (int i = start + 1; i < p.lines.size() && listLine.match(p.lines[i]).hasMatch(); ++i)
        out << p.lines[i];
    return out;
}

// The box entries ("date - number") of a run of lines, in reading order.
QStringList boxes(const QStringList &lines)
{
    static const QRegularExpression entry(QStringLiteral("(\\d\\d/\\d\\d/\\d{4}) - (\\d+)"));
    QStringList out;
    for (const QString &l : lines)
        for (auto it = entry.globalMatch(l); it.hasNext();) {
            const auto m = it.next();
            out << m.captured(1) + QStringLiteral(" - ") + m.captured(2);
        }
    return out;
}

QStringList sortedList(QStringList l)
{
    l.sort();
    return l;
}

TEST_P(StockLayouts, DetailedLinesListTheirBoxesInOneListOrByAddress)
{
    StockFixture &f = *fixture;
    const QString e1 = d(-5) + " - 1", e2 = d(-5) + " - 2", e3 = d(-20) + " - 3", e11 = d(-400) + " - 11",
                  e12 = d(0) + " - 12", e4 = d(-3) + " - 4", e5 = d(-3) + " - 5", e14 = d(-6) + " - 14",
                  e6 = d(-1) + " - 6";
    {
        SCOPED_TRACE("one list");
        const Printed p = print(f, panel(0, 0, false));
        EXPECT_EQ(p.title, QStringLiteral("Estoque Físico por Linha de Produto (Analítico)"));
        const QStringList alcatra = under(p, QStringLiteral("10 ALCATRA 2 4 16,000"));
        ASSERT_FALSE(alcatra.isEmpty());
        EXPECT_EQ(alcatra.first(), QStringLiteral("Etiquetas"));
        EXPECT_EQ(alcatra.value(1), QStringLiteral("Produção Etiqueta Produção Etiqueta Produção Etiqueta Produção Etiqueta"));
        EXPECT_EQ(sortedList(boxes(alcatra)), sortedList({e1, e2, e3, e11, e12}));
        // five boxes in four columns: two rows
        EXPECT_EQ(alcatra.size(), 4);
        EXPECT_EQ(sortedList(boxes(under(p, QStringLiteral("9 PICANHA 2 2 12,500")))), sortedList({e4, e5, e14}));
        EXPECT_EQ(boxes(under(p, QStringLiteral("40 FIGADO"))), QStringList({e6}));
        EXPECT_EQ(p.lineIs(QStringLiteral("Endereçadas")), -1);
        // the carcasses: the two kind G rows of one carcass are one box
        const QStringList carcasses = boxes(under(p, QStringLiteral("30 CARCACA")));
        for (const QString &box : {d(-2) + " - 13", d(-2) + " - 9001", d(-2) + " - 9002"})
            EXPECT_EQ(carcasses.count(box), 1) << box.toStdString();
    }
    {
        SCOPED_TRACE("addressed apart");
        const Printed p = print(f, panel(0, 0, true));
        const QStringList alcatra = under(p, QStringLiteral("10 ALCATRA 2 4 16,000"));
        const int split = alcatra.indexOf(QStringLiteral("Endereçadas"));
        ASSERT_GT(split, 0) << alcatra.join('\n').toStdString();
        EXPECT_EQ(alcatra.first(), QStringLiteral("Não Endereçadas"));
        EXPECT_EQ(sortedList(boxes(alcatra.mid(0, split))), sortedList({e2, e12}));
        EXPECT_EQ(sortedList(boxes(alcatra.mid(split))), sortedList({e1, e3, e11}));
        const QStringList picanha = under(p, QStringLiteral("9 PICANHA 2 2 12,500"));
        const int at = picanha.indexOf(QStringLiteral("Endereçadas"));
        ASSERT_GT(at, 0);
        EXPECT_EQ(sortedList(boxes(picanha.mid(0, at))), sortedList({e5, e14}));
        EXPECT_EQ(boxes(picanha.mid(at)), QStringList({e4}));
        // nothing unaddressed: the first list prints nothing, not even its title
        const QStringList figado = under(p, QStringLiteral("40 FIGADO"));
        EXPECT_EQ(figado.value(0), QStringLiteral("Endereçadas"));
        EXPECT_EQ(boxes(figado), QStringList({e6}));
    }
    {
        SCOPED_TRACE("summary with addressed apart");
        const Printed p = print(f, panel(0, 1, true));
        EXPECT_TRUE(boxes(p.lines).isEmpty());
        EXPECT_EQ(p.lineIs(QStringLiteral("Etiquetas")), -1);
    }
}

// The company's logo is read and decoded once per run, however many pages the run prints: every
// page header shows the one picture, which the document keeps once; the next run reads it again.
TEST_F(StockLayoutsOnFile, TheLogoIsReadOncePerRun)
{
    ensureApplication();
    const QByteArray png = pngPicture(QSize(4, 3), Qt::red);
    host::Statement logo(f.sqliteHandle(), "UPDATE KORVA_FIS__EMPRESA SET LOGOTIPO = ?1");
    logo.bindBlob(1, png.constData(), int(png.size()));
    logo.run();
    f.exec("SELECT KORVA__PKG_KORVA__SET_EMPRESA(1)");  // the session's company, whose logo prints
    // 1,200 more PICANHA boxes in chamber 11: their list runs over several pages.
    for (int i = 0; i < 1200; ++i)
        f.insert({20000 + i, 'E', 2, 1, 8, -3, 1.0, 1}, StockFixture::product(2));

    int reads = 0;
    sqlite3_trace_v2(
        f.sqliteHandle(), SQLITE_TRACE_STMT,
        [](unsigned, void *counter, void *, void *sql) {
            if (QByteArray(static_cast<const char *>(sql)).contains("LOGOTIPO"))
                ++*static_cast<int *>(counter);
            return 0;
        },
        &reads);
    StockReport stock(f.queries, panel(0, 0));
    const auto document = stock.generate();
    const int firstRun = reads;
    stock.generate();
    sqlite3_trace_v2(f.sqliteHandle(), 0, nullptr, nullptr);

    ASSERT_GE(document->pageCount(), 3);
    EXPECT_EQ(firstRun, 1);
    EXPECT_EQ(reads, 2);
    ASSERT_EQ(document->images.size(), 1u);
    EXPECT_EQ(document->images[0].size(), QSize(4, 3));
}

// A production period ends with the last second of its final day, in the box lists as in the lines
// above them. On T-3 alone: E5 (PICANHA, 9.5 kg, 1 piece, no chamber) made at midnight and E4 (8.5 kg,
// 1 piece, chamber 11) moved here to 07:00; nothing else of line 100 was made that day.
TEST_P(StockLayouts, ABoxMadeOnThePeriodsFinalDayIsListedUnderItsLine)
{
    StockFixture &f = *fixture;
    f.exec("UPDATE KORVA__POSICAO_ETIQUETA SET DATA_PRODUCAO = DATA_PRODUCAO + 7.0/24 WHERE ID = 4");
    FilterPanelState s = panel(0, 0);
    s.Chk_Periodo = true;
    s.DT_Inicial = StockFixture::day(-3);
    s.DT_Final = StockFixture::day(-3);
    const Printed p = print(f, s);
    // unaddressed 1 box 1 piece 9,5 kg; addressed 1 box 1 piece 8,5 kg; 2 boxes 2 pieces 18 kg; 9 kg a box
    const QString picanha = QStringLiteral("9 PICANHA 1 1 9,500 1 1 8,500 2 2 18,000 9,00");
    ASSERT_TRUE(p.has(picanha)) << p.lines.join('\n').toStdString();
    EXPECT_EQ(sortedList(boxes(under(p, picanha))), sortedList({d(-3) + " - 4", d(-3) + " - 5"}));
    EXPECT_FALSE(p.has(QStringLiteral("ALCATRA")));
}

// Every layout with box lists, "Analítico" with addressed boxes apart: under one line of each, the
// first list (titled "Não Endereçadas" where the layout switches its title) holds the line's boxes
// outside any chamber and the second, "Endereçadas", the others. An empty list prints nothing.
TEST_P(StockLayouts, EveryBoxListLayoutSplitsTheLineBoxesByAddress)
{
    StockFixture &f = *fixture;
    enum class Kind { DateDash, DateLine, Weight };
    struct Case {
        int item;
        QString line;
        Kind kind;
        QString firstTitle;  // empty: the first list has no title
        QStringList unaddressed, addressed;
    };
    const QString alcatra = QStringLiteral("10 ALCATRA 2 4 16,000 3 6 34,000");
    const Case cases[] = {
        {1, "10 ALCATRA 1 3 12,000 2 4 23,000", Kind::DateLine, "Não Endereçadas", {"2"}, {"1", "11"}},
        {3, d(-3) + " " + d(-3) + " 1 1 9,500 1 1 8,500", Kind::Weight, "Não Endereçadas", {"5"}, {"4"}},
        {6, "10 ALCATRA AB-12", Kind::DateLine, "Não Endereçadas", {}, {"1", "11"}},
        {9, alcatra, Kind::DateDash, "Não Endereçadas", {"12", "2"}, {"1", "11", "3"}},
        {10, alcatra, Kind::DateDash, "Não Endereçadas", {"12", "2"}, {"1", "11", "3"}},
        {12, alcatra, Kind::DateDash, "Não Endereçadas", {"12", "2"}, {"1", "11", "3"}},
        {13, "1 10,000 " + d(-5), Kind::Weight, "", {}, {"1"}},
        {15, alcatra, Kind::DateDash, "Não Endereçadas", {"12", "2"}, {"1", "11", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const Printed p = print(f, panel(c.item, 0, true));
        const QStringList lines = under(p, c.line);
        ASSERT_FALSE(lines.isEmpty()) << p.lines.join('\n').toStdString();
        const QRegularExpression entry(c.kind == Kind::Weight ? QStringLiteral("(\\d+) \\d+,\\d{3}")
                                       : c.kind == Kind::DateDash ? QStringLiteral("\\d\\d/\\d\\d/\\d{4} - (\\d+)")
                                                                  : QStringLiteral("\\d\\d/\\d\\d/\\d{4} (\\d+)"));
        auto numbers = [&](const QStringList &part) {
            QStringList out;
            for (const QString &l : part)
                for (auto it = entry.globalMatch(l); it.hasNext();)
                    out << it.next().captured(1);
            out.sort();
            return out;
        };
        const int split = lines.indexOf(QStringLiteral("Endereçadas"));
        const QStringList first = split < 0 ? lines : lines.mid(0, split);
        const QStringList second = split < 0 ? QStringList() : lines.mid(split);
        EXPECT_EQ(numbers(first), c.unaddressed) << lines.join('\n').toStdString();
        EXPECT_EQ(numbers(second), c.addressed) << lines.join('\n').toStdString();
        EXPECT_EQ(split >= 0, !c.addressed.isEmpty());
        if (!c.unaddressed.isEmpty() && !c.firstTitle.isEmpty()) {
            EXPECT_EQ(lines.first(), c.firstTitle);
        }
        EXPECT_EQ(lines.indexOf(QStringLiteral("Etiquetas")), -1);
    }
    // the chamber layout has one list, always "Etiquetas"
    const Printed p = print(f, panel(5, 0, true));
    const QStringList lines = under(p, QStringLiteral("10 ALCATRA 2 4 23,000"));
    EXPECT_EQ(lines.value(0), QStringLiteral("Etiquetas"));
    EXPECT_EQ(lines.indexOf(QStringLiteral("Endereçadas")), -1);
    const QString entries = lines.join(QLatin1Char(' '));
    EXPECT_TRUE(entries.contains(d(-5) + " 1") && entries.contains(d(-400) + " 11")) << entries.toStdString();
}

// Box-and-weight lists (production date) and lists without a title (product).
TEST_P(StockLayouts, WeightListsAndUntitledListsOfTheirLayouts)
{
    StockFixture &f = *fixture;
    static const QRegularExpression entry(QStringLiteral("(\\d+) (\\d+,\\d{3})"));
    auto entries = [](const QStringList &lines) {
        QStringList out;
        for (const QString &l : lines)
            for (auto it = entry.globalMatch(l); it.hasNext();)
                out << it.next().captured(0);
        out.sort();
        return out;
    };
    {
        const Printed p = print(f, panel(2, 0, true));
        const QStringList made = under(p, QStringLiteral(" 1 3 12,000 1 2 10,000 2 5 22,000 11,0"));
        const int split = made.indexOf(QStringLiteral("Endereçadas"));
        ASSERT_GT(split, 0) << made.join('\n').toStdString();
        EXPECT_EQ(made.first(), QStringLiteral("Não Endereçadas"));
        EXPECT_TRUE(made.value(1).startsWith(QStringLiteral("N. Peso N. Peso")));
        EXPECT_EQ(entries(made.mid(0, split)), QStringList({"2 12,000"}));
        EXPECT_EQ(entries(made.mid(split)), QStringList({"1 10,000"}));
    }
    {
        const Printed p = print(f, panel(4, 0, false));
        const int header = p.indexOf(QStringLiteral("10 ALCATRA"));
        const QStringList made = under(p, QStringLiteral("1 13,000 ") + d(-400));
        ASSERT_GT(header, 0);
        EXPECT_TRUE(made.value(0).startsWith(QStringLiteral("Etiqueta Peso Etiqueta Peso"))) << made.join('\n').toStdString();
        EXPECT_EQ(entries(made.mid(0, 2)), QStringList({"11 13,000"}));
    }
}

// ---------------------------------------------------------------------------------------------
// The page header's echoes of the panel.

struct EchoCase {
    const char *name;
    std::function<void(FilterPanelState &)> set;
    QStringList shown;   // texts on the first page
    QStringList hidden;  // texts that must not be there
    bool availability;   // the availability box is ticked
    int blockedBox;      // 1 ticked, 0 hidden
};

std::vector<EchoCase> echoCases()
{
    const QString p1 = d(-10), p2 = d(-1);
    return {
        {"defaults", [](FilterPanelState &) {},
         {"Linha: 0 - <Todas>", "Câmara: 0 - <Todas>", "Contrato: 0 - <Todos>", "Produto: 0 - <Todos>",
          "Tipo Conservação: 0 - <Todos>", "Almoxarifado: 0 - <Todos>", "SIF: <Todos>", "Espécie Movimento: <Todos>",
          "Dias Estoque 0 à 9999", "Estoque em: 15/03/2024 10:00", "Listar Caixas com produção \"Bloqueada\""},
         {"Mix de Produto:", "Data Base:", "Produção:", "Embalagem:"}, false, 1},
        {"every filter on",
         [=](FilterPanelState &s) {
             s.edLinha = "100", s.lblLinha = "BOVINOS", s.edCamara = "11", s.lblCamara = "CAMARA UM";
             s.edContrato = "7", s.lblContrato = "CONTRATO SETE", s.EdtProduto = "10", s.Label8 = "ALCATRA";
             s.edtConservacao = "1", s.txtConservacao = "RESFRIADO", s.Edt_Almoxarifado = "10";
             s.lbl_AlmoxarifadoDescricao = "CENTRAL", s.v_sequencialLinha = 1;
             s.ckbMixProduto = true, s.cabecalhoMixProduto = "3 - MIX CHURRASCO", s.vUtilizaFiltroMixProduto = 1;
             s.MemoSIF = {"1234", "5678"}, s.cabecalhoSIF = "1234, 5678", s.vUtilizaFiltroSIF = 1;
             s.edtEspecieMovimento = {"PRD"}, s.cabecalhoEspecieMovimento = "PRD", s.vUtilizaFiltroEspecieMovimento = 1;
             s.Chk_Periodo = true, s.DT_Inicial = StockFixture::day(-10), s.DT_Final = StockFixture::day(-1);
             s.chk_dataEmbalagem = true, s.DT_EmbalagemInicio = StockFixture::day(-10);
             s.DT_EmbalagemFim = StockFixture::day(-1), s.EdtDiasEstoqueIni = "1", s.EdtDiasEstoqueFim = "10";
             s.chkListarSomenteCaixasDisponivel = true, s.grpbxProducaoBloqueada = 2;
         },
         {"Linha: 100 - BOVINOS", "Câmara: 11 - CAMARA UM", "Contrato: 7 - CONTRATO SETE", "Produto: 10 - ALCATRA",
          "Tipo Conservação: 1 - RESFRIADO", "Almoxarifado: 10 - CENTRAL", "Mix de Produto: 3 - MIX CHURRASCO",
          "SIF: 1234, 5678", "Espécie Movimento: PRD", "Produção: " + p1 + " a " + p2, "Embalagem: " + p1 + " a " + p2,
          "Dias Estoque 1 à 10", "Listar Caixas somente com produção \"Bloqueada\""},
         {"Estoque em:", "Data Base:"}, true, 1},
        {"period and base date",
         [=](FilterPanelState &s) {
             s.Chk_Periodo = true, s.DT_Inicial = StockFixture::day(-10), s.DT_Final = StockFixture::day(-1);
             s.ckbDataBase = true, s.edtDataBase = StockFixture::baseInstant(), s.vUtilizaFiltroDataBase = 1;
         },
         {"Data Base: " + d(-1) + " 12:00:00", "Produção: " + p1 + " a " + p2}, {"Estoque em:"}, false, 1},
        {"base date alone",
         [](FilterPanelState &s) {
             s.ckbDataBase = true, s.edtDataBase = StockFixture::at(-1), s.vUtilizaFiltroDataBase = 1;
         },
         {"Data Base: " + d(-1)}, {"Estoque em:", "Produção:"}, false, 1},
        {"blocked production not listed", [](FilterPanelState &s) { s.grpbxProducaoBloqueada = 1; },
         {"Estoque em:"}, {"Bloqueada"}, false, 0},
        {"mix", [](FilterPanelState &s) { s.ckbMixProduto = true, s.cabecalhoMixProduto = "3 - MIX CHURRASCO"; },
         {"Mix de Produto: 3 - MIX CHURRASCO"}, {"Data Base:"}, false, 1},
    };
}

// The check boxes of the first page, top to bottom: 1 ticked, 0 not.
QList<int> checkBoxes(const report::Document &doc)
{
    QList<int> out;
    for (const report::PageItem &it : doc.pages.at(0).items)
        if (it.kind == report::ItemKind::CheckBox)
            out << (it.checked ? 1 : 0);
    return out;
}

TEST_P(StockLayouts, PageHeaderEchoesThePanel)
{
    StockFixture &f = *fixture;
    for (const EchoCase &c : echoCases()) {
        SCOPED_TRACE(c.name);
        FilterPanelState s = panel(0);
        c.set(s);
        const Printed p = print(f, s);
        for (const QString &text : c.shown)
            EXPECT_TRUE(p.has(text)) << text.toStdString() << "\n" << p.lines.join('\n').toStdString();
        for (const QString &text : c.hidden)
            EXPECT_FALSE(p.has(text)) << text.toStdString();
        QList<int> expected = {c.availability ? 1 : 0};
        if (c.blockedBox)
            expected << 1;
        EXPECT_EQ(checkBoxes(*p.doc), expected);
    }
}

// "Não Listar" hides the blocked-production box and caption on every layout, and the base date
// hides the stock date on every layout, the family-and-group, conservation-type and
// slaughter-classification ones included.
TEST_P(StockLayouts, EveryLayoutHidesBlockedEchoAndStockDateAlike)
{
    StockFixture &f = *fixture;
    for (int item = 0; item < 16; ++item) {
        for (int type : {0, 1}) {
            SCOPED_TRACE(item * 10 + type);
            FilterPanelState s = panel(item, type);
            if (item == 11)
                s.chkDesossa = s.chkMiudos = s.chkSubProduto = false;
            s.grpbxProducaoBloqueada = 1;
            s.ckbDataBase = true, s.edtDataBase = StockFixture::at(-1), s.vUtilizaFiltroDataBase = 1;
            const Printed p = print(f, s);
            EXPECT_FALSE(p.has(QStringLiteral("Bloqueada")));
            EXPECT_EQ(checkBoxes(*p.doc), QList<int>({0}));
            EXPECT_FALSE(p.has(QStringLiteral("Estoque em:")));
            EXPECT_TRUE(p.has(QStringLiteral("Data Base: ") + d(-1)));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The product layout's columns by grouping, read from the generated page.

const report::PageItem *item(const report::Document &doc, const QString &text)
{
    for (const report::PageItem &it : doc.pages.at(0).items)
        if (it.kind == report::ItemKind::Text && it.text == text)
            return &it;
    return nullptr;
}

// Where a text item's words are on its line: its box's width is the layout's, the words take the
// part their alignment gives them.
std::pair<double, double> printedSpan(report::TextMetrics &metrics, const report::Document &doc,
                                      const report::PageItem &it)
{
    const double width = std::min(it.rect.width(), metrics.width(doc.fonts.at(it.font), it.text));
    switch (it.align) {
    case report::HAlign::Right:
        return {it.rect.right() - width, it.rect.right()};
    case report::HAlign::Center:
        return {it.rect.center().x() - width / 2, it.rect.center().x() + width / 2};
    default:
        return {it.rect.left(), it.rect.left() + width};
    }
}

// Each grouping of the product layout moves its columns: whatever it shows, no two texts of a line
// run into each other, every box stays inside the printable width, and a column's values start
// where its caption does.
TEST_P(StockLayouts, ProductLayoutPlacesItsColumnsByGrouping)
{
    StockFixture &f = *fixture;
    struct Case {
        int item;
        QString title;
        bool sif, validityDate;
    };
    const Case cases[] = {
        {4, "Estoque Físico por Produto e Data de Produção (Sintético)", false, false},
        {7, "Estoque Físico Produto, Data Produção e Validade (Sintético)", false, true},
        {8, "Estoque Físico Produto, Data Produção e SIF (Sintético)", true, false},
    };
    report::TextMetrics metrics;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const Printed p = print(f, panel(c.item));
        EXPECT_EQ(p.title, c.title);
        const report::PageItem *sif = item(*p.doc, QStringLiteral("SIF"));
        const report::PageItem *sifValue = item(*p.doc, QStringLiteral("5678"));
        const report::PageItem *validity = item(*p.doc, QStringLiteral("Data Validade"));
        ASSERT_EQ(sif != nullptr, c.sif);
        ASSERT_EQ(sifValue != nullptr, c.sif);
        ASSERT_EQ(validity != nullptr, c.validityDate);
        if (c.sif) {
            EXPECT_NEAR(sifValue->rect.left(), sif->rect.left(), 1e-6);
        }
        if (c.validityDate) {
            // E14: made T-6, valid 30 days
            const report::PageItem *date = item(*p.doc, d(24));
            ASSERT_NE(date, nullptr);
            EXPECT_NEAR(date->rect.left(), validity->rect.left(), 1e-6);
        }
        ASSERT_NE(item(*p.doc, QStringLiteral("Dias Produção")), nullptr);
        ASSERT_NE(item(*p.doc, QStringLiteral("Dias Validade")), nullptr);

        const report::ReportLayout layout = stockLayout(QStringLiteral("ppReport_Produto"));
        const double left = layout.margins.left;
        const double right = p.doc->pageSize.width() - layout.margins.right;
        std::map<long, std::vector<const report::PageItem *>> lines;  // by top, in 0.01 mm
        for (const report::PageItem &it : p.doc->pages.at(0).items) {
            if (it.kind != report::ItemKind::Text || it.text.isEmpty())
                continue;
            EXPECT_GE(it.rect.left(), left - 1e-6) << it.text.toStdString();
            EXPECT_LE(it.rect.right(), right + 1e-6) << it.text.toStdString();
            lines[std::lround(it.rect.top() * 100)].push_back(&it);
        }
        for (auto &[top, line] : lines) {
            std::sort(line.begin(), line.end(), [&](const report::PageItem *a, const report::PageItem *b) {
                return printedSpan(metrics, *p.doc, *a).first < printedSpan(metrics, *p.doc, *b).first;
            });
            for (size_t k = 1; k < line.size(); ++k) {
                EXPECT_LE(printedSpan(metrics, *p.doc, *line[k - 1]).second,
                          printedSpan(metrics, *p.doc, *line[k]).first + 1e-6)
                    << '"' << line[k - 1]->text.toStdString() << "\" runs into \"" << line[k]->text.toStdString()
                    << "\" at " << top / 100.0 << " mm";
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Chamber-and-address header: company, address or structure, database user.

TEST(ChamberAddressEcho, StructurePartsLeftEmptyReadAsAll)
{
    struct Case {
        const char *rua, *coluna, *nivel, *apto;
        const char *expected;
    };
    const Case cases[] = {
        {"", "", "", "", "Rua:  <Todas>  Coluna:  <Todas>  Nível:  <Todos>  Apto:  <Todos> "},
        {"A", "02", "", "  ", "Rua: A Coluna: 02 Nível:  <Todos>  Apto:  <Todos> "},
        {" B ", "", "04", "1", "Rua:  B  Coluna:  <Todas>  Nível: 04 Apto: 1"},
    };
    for (const Case &c : cases) {
        FilterPanelState s;
        s.Pnl_EstruturaEndereco = true;
        s.Edt_CamaraRua = QString::fromUtf8(c.rua), s.Edt_CamaraColuna = QString::fromUtf8(c.coluna);
        s.Edt_CamaraNivel = QString::fromUtf8(c.nivel), s.Edt_CamaraApto = QString::fromUtf8(c.apto);
        EXPECT_EQ(ReportBandHandlers::addressEcho(s), QString::fromUtf8(c.expected));
    }
    FilterPanelState s;
    s.Edt_Endereco = "10203", s.Lbl_Endereco = "RUA A";
    EXPECT_EQ(ReportBandHandlers::addressEcho(s), QStringLiteral("10203 - RUA A"));
}

TEST_P(StockLayouts, ChamberAddressHeaderEchoesCompanyAddressAndUser)
{
    StockFixture &f = *fixture;
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        FilterPanelState s = panel(14, type);
        s.edt_empresa = "1", s.Label4 = "FRIGORIFICO ALFA LTDA";
        s.Pnl_EstruturaEndereco = true, s.Edt_CamaraRua = "a";
        const Printed p = print(f, s);
        EXPECT_TRUE(p.has(QStringLiteral("Empresa: ( 1 ) - FRIGORIFICO ALFA LTDA")));
        EXPECT_TRUE(p.has(QStringLiteral("Endereço: Rua: a Coluna: <Todas> Nível: <Todos> Apto: <Todos>")));
        // the page description lies in the footer with the user: the file's host user, the server's
        // login in capitals
        const QString user = f.serverHost() ? QString::fromUtf8(PQuser(f.serverHost())).toUpper() : QStringLiteral("TESTE");
        EXPECT_TRUE(p.has(QStringLiteral("Usuário: ") + user)) << p.lines.join('\n').toStdString();
        EXPECT_TRUE(p.has(QStringLiteral("Página 1 de 1")));
        // the words of the full address, spaces kept, on the page itself
        EXPECT_NE(item(*p.doc, QStringLiteral("Rua: a Coluna:  <Todas>  Nível:  <Todos>  Apto:  <Todos> ")), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// The PDF tells what it shows.

TEST_P(StockLayouts, PdfCarriesTitleFiltersAndProducer)
{
    StockFixture &f = *fixture;
    FilterPanelState s = panel(1, 0, true);
    s.edCamara = "11", s.lblCamara = "CAMARA UM", s.MemoSIF = {"1234"}, s.cabecalhoSIF = "1234";
    s.vUtilizaFiltroSIF = 1, s.grpbxProducaoBloqueada = 1;
    f.stage(2, {1234.0});
    const Printed p = print(f, s);
    const QString subject = QStringLiteral(
        "Quebra: por Contrato; Analítico, Agrupar Etiquetas Endereçadas; Câmara: 11 - CAMARA UM; SIF: 1234; "
        "Produção Bloqueada: Não Listar");
    EXPECT_EQ(p.subject, subject);
    EXPECT_TRUE(p.info.contains(QStringLiteral("Title:           Estoque Físico por Contrato (Analítico)"))) << p.info.toStdString();
    EXPECT_TRUE(p.info.contains(QStringLiteral("Subject:         ") + subject)) << p.info.toStdString();
    EXPECT_TRUE(p.info.contains(QStringLiteral("Producer:        EST03 - Estoque Físico de Produto Acabado")));
    EXPECT_TRUE(p.info.contains(QStringLiteral("Pages:           1")));
    // the defaults narrow nothing
    EXPECT_EQ(filtersInForce(panel(0)), QStringLiteral("Quebra: por Linha de Produto; Sintético"));
}

TEST_P(StockLayouts, OneCallWritesTheReportAndAnUnwritablePathSaysWhere)
{
    StockFixture &f = *fixture;
    ensureApplication();
    QTemporaryDir dir;
    f.panel = panel(5);
    EXPECT_EQ(writeStockReportPdf(f.queries, f.panel, dir.filePath(QStringLiteral("camara.pdf"))), 1);
    EXPECT_TRUE(programOutput(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("camara.pdf")), QStringLiteral("-")})
                    .contains(QStringLiteral("Estoque Físico por Câmara (Sintético)")));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
    try {
        writeStockReportPdf(f.queries, f.panel, missing);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
    // a grouping outside the list is refused before any query runs
    FilterPanelState bad = panel(16);
    EXPECT_THROW(StockReport(f.queries, bad), std::out_of_range);
}

// ---------------------------------------------------------------------------------------------
// A run on a server while the plant works: another user moves a box from chamber 11 to chamber 12
// and commits after the run has printed its first list. The run reads every list in the snapshot of
// its lines, so chamber 11's ALCATRA still lists E1 and E11 (2 boxes, 23 kg) and chamber 12's lists
// E3 alone (1 box, 11 kg); read afterwards, E1 lies in chamber 12.

TEST(StockLayoutsOnServer, ListsAddUpToTheirLinesWhileBoxesMoveBetweenChambers)
{
    EST03_REQUIRE_PG();
    ensureApplication();
    StockFixture f(Backend::Postgres);
    ui::ScopedScriptedDialogs dialogs;
    PGconn *plant = f.server()->connect();
    int listsOpened = 0;
    f.queries.Q_CamaraAna.afterOpen = [&](db::Query &) {
        if (listsOpened++ == 0)
            PgScratchDatabase::run(plant, "UPDATE korva.posicao_etiqueta SET id_camara = 2 WHERE id = 1");
    };
    f.panel = panel(5, 0);
    PrintDriver driver(f.queries);
    std::unique_ptr<StockReport> run = driver.prepare(f.panel);
    const Printed p = printed(*run);
    run.reset();
    f.queries.Q_CamaraAna.afterOpen = nullptr;
    ASSERT_GT(listsOpened, 1);
    EXPECT_EQ(PgScratchDatabase::value(plant, "SELECT id_camara FROM korva.posicao_etiqueta WHERE id = 1"), "2");

    const int chamber11 = p.indexOf(QStringLiteral("Câmara 1 CAMARA UM"));
    const int chamber12 = p.indexOf(QStringLiteral("Câmara 2 CAMARA DOIS"));
    ASSERT_GE(chamber11, 0);
    ASSERT_GT(chamber12, chamber11);
    const int alcatra11 = p.indexOf(QStringLiteral("10 ALCATRA"), chamber11);
    const int alcatra12 = p.indexOf(QStringLiteral("10 ALCATRA"), chamber12);
    ASSERT_GT(alcatra11, chamber11);
    ASSERT_LT(alcatra11, chamber12);
    ASSERT_GT(alcatra12, chamber12);
    EXPECT_TRUE(p.lines[alcatra11].contains(QStringLiteral(" 2 4 23,000"))) << p.lines[alcatra11].toStdString();
    EXPECT_TRUE(p.lines[alcatra12].contains(QStringLiteral(" 1 2 11,000"))) << p.lines[alcatra12].toStdString();
    // This layout prints its entries "date number", the dash drawn.
    const auto listed = [&](int after) {
        static const QRegularExpression entry(QStringLiteral("(\\d\\d/\\d\\d/\\d{4}) (\\d+)"));
        QStringList out;
        for (const QString &l : under(p, QStringLiteral("10 ALCATRA"), after))
            for (auto it = entry.globalMatch(l); it.hasNext();) {
                const auto m = it.next();
                out << m.captured(1) + QStringLiteral(" - ") + m.captured(2);
            }
        return out;
    };
    EXPECT_EQ(sortedList(listed(chamber11)), sortedList({d(-400) + " - 11", d(-5) + " - 1"}));
    EXPECT_EQ(listed(chamber12), QStringList({d(-20) + " - 3"}));
    EXPECT_TRUE(dialogs->entries().empty());
}

}  // namespace
