// Nothing Portuguese is left on a Spanish or English screen or page. Every window is opened in each
// language and its visible texts (title, captions, labels, buttons, tooltips, column titles, list
// items, menu entries) are compared with the same window in Portuguese: a text that reads the same
// in both is a text nobody translated, unless it is one of the few words the two languages share.
// The printed pages are read back with pdftotext and searched for the Portuguese words of the
// layouts' captions.

#include "stock_fixture.h"

#include "data/module_translations.h"
#include "forms/C_Consult_Form5.h"
#include "forms/C_Form5.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao5.h"
#include "forms/U_Erro.h"
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/data_grid.h"
#include "platform/report/layout_loader.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language_dispatcher.h"
#include "report_output/U_Preview.h"
#include "report_output/U_RelatorioExportar.h"
#include "stock_report/U_REstoqueGeral.h"
#include "stock_report/filter_panel_lookups.h"
#include "stock_report/stock_report.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace est03;
using namespace est03::test;

namespace {

constexpr int kPortuguese = 1, kSpanish = 2, kEnglish = 3;

// Words and captions that are the same in Portuguese and in the other language, and symbols.
const QSet<QString> &sharedTexts(int language)
{
    static const QSet<QString> spanish = {
        "OK", "SIF", "Zoom", "Exportar", "Empresa", "Contrato", "<Todas>", "<Todos>", "Listar", "Formato",
        "Documento", "Id", "Código", "F_Consult_Form5", "Gráfico", "Página anterior", "Última página", "Pallet",
        "Etiqueta", "Etiquetas", "Peso", "Total", "TOTAL", "Grupo", "Lote", "Nomenclatura", "Página", "Bloqueada",
        "SALDO", "Base", "DRAVENOR", "Software", "Kg", "Excel", "PDF", "a", "por Contrato", "Minúsculas", "Todas",
        "Todos", "para", "Tipo", "Grupos", "Anterior"};
    static const QSet<QString> english = {"OK", "SIF", "Zoom", "Id", "Enter", "F_Consult_Form5", "Pallet", "Total",
                                          "TOTAL", "Base", "DRAVENOR", "Software", "Kg", "Excel", "PDF"};
    return language == kSpanish ? spanish : english;
}

// "&Salir" and "Salir" are one caption; a key name after a tab is its own text.
QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

bool hasLetters(const QString &text)
{
    for (QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

// Every text a user can see on a window, each under a key that names where it is (the order in
// which the window made its widgets, which is the same for every instance).
std::vector<std::pair<QString, QString>> visibleTexts(QWidget &window)
{
    std::vector<std::pair<QString, QString>> texts;
    auto add = [&texts](const QString &where, const QString &text) {
        for (const QString &part : text.split(QLatin1Char('\t')))
            texts.emplace_back(where, plain(part));
    };
    add(QStringLiteral("title"), window.windowTitle());
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *w = widgets[i];
        const QString where = QStringLiteral("%1 %2 %3").arg(i).arg(QLatin1String(w->metaObject()->className()), w->objectName());
        add(where + QStringLiteral(" tooltip"), w->toolTip());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(where, b->text());
        else if (auto *l = qobject_cast<QLabel *>(w))
            add(where, l->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            add(where, g->title());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            add(where + QStringLiteral(" placeholder"), e->placeholderText());
        else if (auto *m = qobject_cast<QMenu *>(w))
            add(where, m->title());
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int item = 0; item < c->count(); ++item)
                add(where + QStringLiteral(" item %1").arg(item), c->itemText(item));
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int column = 0; column < v->model()->columnCount(); ++column)
                add(where + QStringLiteral(" column %1").arg(column),
                    v->model()->headerData(column, Qt::Horizontal).toString());
    }
    const QList<QAction *> actions = window.findChildren<QAction *>();
    for (int i = 0; i < actions.size(); ++i)
        add(QStringLiteral("action %1 %2").arg(i).arg(actions[i]->objectName()), actions[i]->text());
    return texts;
}

// The windows of the module, each made new in the language in force.
struct WindowMaker {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

template <typename W>
WindowMaker window(const char *name)
{
    return {name, [] {
                auto w = std::make_unique<W>();
                w->show();
                return std::unique_ptr<QWidget>(std::move(w));
            }};
}

class Languages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        f = std::make_unique<StockFixture>();
        f->exec("SELECT KORVA__PKG_KORVA__SET_EMPRESA(1)");
        data::addModuleTranslations(languages);
    }
    void TearDown() override
    {
        languages.setActiveLanguage(kPortuguese);
        f.reset();
    }

    void setLanguage(int language)
    {
        languages.setActiveLanguage(language);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<StockFixture> f;
    ui::LanguageDispatcher languages{{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}};
    ui::ScopedScriptedDialogs dialogs;
};

TEST_F(Languages, NoWindowKeepsAPortugueseText)
{
    const WindowMaker windows[] = {
        window<TF_REstoqueGeral>("report window"),
        window<TF_Preview>("preview"),
        window<TF_RelatorioExportar>("export form"),
        window<TF_Erro>("error dialog"),
        window<TF_PesquisaGlobal>("lookup"),
        window<TF_PesquisaGlobal2>("lookup 2"),
        window<TF_PesquisaGlobal5>("lookup 5"),
        window<TF_PesquisaGlobal5Report>("report lookup"),
        window<TF_PesquisaMultiplaSelecao5>("multiple selection"),
        window<TF_ProcessarContabilizacaoInconsistencia>("inconsistency listing"),
        window<TF_Consult_Form5>("consult form"),
        window<TF_Single_Form5>("single form"),
    };
    for (const WindowMaker &maker : windows) {
        setLanguage(kPortuguese);
        const auto portuguese = visibleTexts(*maker.make());
        ASSERT_GT(portuguese.size(), 1u) << maker.name;
        for (int language : {kSpanish, kEnglish}) {
            SCOPED_TRACE(std::string(maker.name) + (language == kSpanish ? " in Spanish" : " in English"));
            setLanguage(language);
            const auto translated = visibleTexts(*maker.make());
            ASSERT_EQ(translated.size(), portuguese.size());
            for (size_t i = 0; i < translated.size(); ++i) {
                const auto &[where, text] = translated[i];
                ASSERT_EQ(where, portuguese[i].first);
                if (text == portuguese[i].second && hasLetters(text) && !sharedTexts(language).contains(text))
                    ADD_FAILURE() << where.toStdString() << ": \"" << text.toStdString() << "\" is still Portuguese";
            }
        }
    }
}

// The report window's messages and lookups: the clock warning, the lookups' column titles and the
// rows they add ("<Todas>", "<Sem Câmara>").
TEST_F(Languages, LookupColumnsAndAddedRowsAreTranslated)
{
    struct Lookup {
        const char *name;
        QString sql;
    };
    for (int language : {kSpanish, kEnglish}) {
        SCOPED_TRACE(language);
        setLanguage(language);
        const Lookup lookups[] = {
            {"company", stock_report::companyLookupSql()},
            {"warehouse", stock_report::warehouseLookupSql(1)},
            {"line", stock_report::lineLookupSql()},
            {"chamber", stock_report::chamberLookupSql()},
            {"contract", stock_report::contractLookupSql(1)},
            {"conservation", stock_report::conservationLookupSql()},
            {"product", stock_report::productLookupSql(0, 0)},
            {"mix", stock_report::mixLookupSql()},
            {"address", stock_report::addressLookupSql(0, 0)},
            {"slaughter lot", stock_report::slaughterLotLookupSql(1)},
            {"species", stock_report::speciesLookupSql()},
        };
        for (const Lookup &lookup : lookups) {
            db::Query q(QStringLiteral("Data_Base"));
            q.setSqlText(lookup.sql);
            q.open();
            for (const QString &field : q.fieldNames()) {
                // the active flag is read, never shown
                if (field.compare(QLatin1String("ativo"), Qt::CaseInsensitive) == 0)
                    continue;
                const QString title = forms::columnTitle(field);
                if (title == field && !sharedTexts(language).contains(title))
                    ADD_FAILURE() << lookup.name << ": column \"" << field.toStdString() << "\" keeps its Portuguese title";
            }
            q.close();
        }
    }

    // The rows the lookups add read in the language, and still sort first by their leading blanks.
    struct AddedRow {
        int language;
        std::function<QString()> sql;  // made in the language in force
        qint64 code;
        const char *shown;
    };
    const AddedRow rows[] = {
        {kEnglish, [] { return stock_report::chamberLookupSql(); }, -1, " <No Cold Room>"},
        {kEnglish, [] { return stock_report::chamberLookupSql(); }, 0, "  <All>"},
        {kSpanish, [] { return stock_report::chamberLookupSql(); }, -1, " <Sin Cámara>"},
        {kEnglish, [] { return stock_report::contractLookupSql(1); }, -1, " <No Contract>"},
        {kEnglish, [] { return stock_report::lineLookupSql(); }, 0, " <All>"},
        {kEnglish, [] { return stock_report::productLookupSql(0, 0); }, 0, "<All>"},
        {kPortuguese, [] { return stock_report::chamberLookupSql(); }, -1, " <Sem Câmara>"},
    };
    for (const AddedRow &row : rows) {
        SCOPED_TRACE(row.shown);
        setLanguage(row.language);
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(row.sql());
        q.open();
        ASSERT_FALSE(q.eof());
        // the added rows come first, before any description of the database
        EXPECT_TRUE(q.field(1).asString().startsWith(QLatin1Char(' ')) || row.code == 0);
        bool found = false;
        for (; !q.eof(); q.next())
            if (q.field(0).asInteger() == row.code) {
                EXPECT_EQ(q.field(1).asString(), QString::fromUtf8(row.shown));
                found = true;
            }
        EXPECT_TRUE(found);
        q.close();
    }
}

TEST_F(Languages, QtsOwnDialogsFollowTheLanguage)
{
    // the file dialog's own caption, from Qt's catalogue
    const struct {
        int language;
        const char *lookIn;
    } cases[] = {{kPortuguese, "Procurar em:"}, {kSpanish, "Ver en:"}, {kEnglish, "Look in:"}};
    for (const auto &c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(c.lookIn)) << c.language;
    }
}

// ---------------------------------------------------------------------------------------------
// The printed pages.

// The Portuguese words of everything a stock report prints: the layouts' captions as designed and
// the texts the handlers write (the sources of the translation context of the layouts).
QSet<QString> portugueseWords()
{
    QStringList texts;
    for (const QString &name : stockLayoutNames()) {
        // the layout as designed, before any translation
        QFile file(QStringLiteral(":/stock_report/layouts/%1.json").arg(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QRegularExpression label(QStringLiteral("\"type\": \"label\"[^}]*\"text\": \"((?:[^\"\\\\]|\\\\.)*)\""));
        for (const auto &m : label.globalMatch(QString::fromUtf8(file.readAll())))
            texts << m.captured(1);
    }
    QFile ts(qEnvironmentVariable("EST03_SOURCE_DIR") + QStringLiteral("/translations/est03_en.ts"));
    EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << ts.fileName().toStdString();
    QXmlStreamReader xml(&ts);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source") && context == QLatin1String(kLayoutContext))
            texts << xml.readElementText();
    }
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"));
    for (const QString &text : texts)
        for (const auto &m : word.globalMatch(text))
            words << m.captured(0);
    return words;
}

struct Page {
    QString text;  // pdftotext
    QString info;  // pdfinfo: title, subject
};

Page printed(StockFixture &f, const FilterPanelState &state)
{
    f.panel = state;
    StockReport stock(f.queries, state);
    stock.report().setPrintDateTime(StockFixture::at(10.0 / 24));
    const auto document = stock.generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    stock.writePdf(*document, path);
    return {programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}),
            programOutput(QStringLiteral("pdfinfo"), {path})};
}

// What the panel holds after the window described its codes and the driver staged its lists, as
// the window would leave it for a detailed run of one chamber and one SIF.
FilterPanelState describedPanel(int item, int type)
{
    FilterPanelState s;
    s.cmbQuebra = item;
    s.rgTipoRelatorio = type;
    s.chkAgruparEnderecadas = type == 0;
    s.edCamara = QStringLiteral("11");
    s.lblCamara = QStringLiteral("CAMARA UM");
    s.MemoSIF = {QStringLiteral("1234")};
    s.cabecalhoSIF = QStringLiteral("1234");
    s.vUtilizaFiltroSIF = 1;
    s.Chk_Periodo = true;
    s.DT_Inicial = StockFixture::day(-10);
    s.DT_Final = StockFixture::day(0);
    return s;
}

TEST_F(Languages, PrintedPagesSpeakOneLanguage)
{
    const QSet<QString> words = portugueseWords();
    ASSERT_TRUE(words.contains(QStringLiteral("Estoque")));
    ASSERT_TRUE(words.contains(QStringLiteral("Câmara")));
    struct Report {
        const char *name;
        int item, type;
    };
    // the chamber and location report prints the words its template writes into the rows
    const Report reports[] = {
        {"summary by chamber", 5, 1}, {"detailed by product line", 0, 0}, {"detailed by chamber and location", 14, 0}};
    for (const Report &r : reports) {
        for (int language : {kSpanish, kEnglish}) {
            SCOPED_TRACE(std::string(r.name) + (language == kSpanish ? " in Spanish" : " in English"));
            setLanguage(language);
            f->stage(2, {1234.0});
            const Page page = printed(*f, describedPanel(r.item, r.type));
            ASSERT_FALSE(page.text.trimmed().isEmpty());
            static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"));
            for (const QString &source : {page.text, page.info})
                for (const auto &m : word.globalMatch(source))
                    if (words.contains(m.captured(0)) && !sharedTexts(language).contains(m.captured(0)))
                        ADD_FAILURE() << "\"" << m.captured(0).toStdString() << "\" is Portuguese in\n"
                                      << source.toStdString();
            f->clearStaged();
        }
    }
}

// The chamber and location report's own words for a box without pallet or location, which its
// template writes into the rows, print in English on an English page.
TEST_F(Languages, TemplateWordsPrintInTheLanguage)
{
    for (const auto &[language, words] : {std::pair{kPortuguese, QStringList{"Sem Pallet", "Sem Endereço"}},
                                          std::pair{kEnglish, QStringList{"No Pallet", "No Location"}}}) {
        SCOPED_TRACE(language);
        setLanguage(language);
        FilterPanelState s;
        s.cmbQuebra = 14;
        s.rgTipoRelatorio = 0;
        const QString text = printed(*f, s).text;
        for (const QString &word : words)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    }
}

// A Spanish and an English page word the same report as the Portuguese one does, each in its own
// language: the title, a header echo beside its caption, the page numbering and the PDF's metadata.
TEST_F(Languages, TitlesEchoesAndMetadataFollowTheLanguage)
{
    struct Case {
        int language;
        const char *title, *chamberEcho, *sifEcho, *pages, *subject;
    };
    const Case cases[] = {
        {kPortuguese, "Estoque Físico por Câmara (Sintético)", "Câmara: 11 - CAMARA UM", "SIF: 1234", "Página 1 de 1",
         "Quebra: por Câmara; Sintético; Câmara: 11 - CAMARA UM; SIF: 1234"},
        {kSpanish, "Existencia Física por Cámara (Resumido)", "Cámara: 11 - CAMARA UM", "SIF: 1234", "Página 1 de 1",
         "Agrupación: por Cámara; Resumido; Cámara: 11 - CAMARA UM; SIF: 1234"},
        {kEnglish, "Physical Stock by Cold Room (Summary)", "Cold Room: 11 - CAMARA UM", "SIF: 1234", "Page 1 of 1",
         "Grouping: by Cold Room; Summary; Cold Room: 11 - CAMARA UM; SIF: 1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        setLanguage(c.language);
        f->stage(2, {1234.0});
        FilterPanelState s = describedPanel(5, 1);
        s.Chk_Periodo = false;
        const Page page = printed(*f, s);
        const QString text = page.text.simplified();
        for (const char *expected : {c.title, c.chamberEcho, c.sifEcho, c.pages})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        EXPECT_TRUE(page.info.contains(QStringLiteral("Title:           ") + QString::fromUtf8(c.title))) << page.info.toStdString();
        EXPECT_TRUE(page.info.contains(QStringLiteral("Subject:         ") + QString::fromUtf8(c.subject))) << page.info.toStdString();
        f->clearStaged();
    }
}

// The batch command prints in the language it is given, as the window does, and refuses a language
// it does not have without writing anything.
TEST_F(Languages, BatchCommandPrintsInTheLanguageGiven)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_FALSE(programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                               {QStringLiteral("create-db"), database, QStringLiteral("--boxes"), QStringLiteral("300")})
                     .isEmpty());
    const struct {
        const char *language;
        const char *title;
    } cases[] = {{"1", "Estoque Físico por Câmara (Sintético)"},
                 {"2", "Existencia Física por Cámara (Resumido)"},
                 {"3", "Physical Stock by Cold Room (Summary)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(QLatin1String(c.language)));
        ASSERT_FALSE(programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                                   {QStringLiteral("report"), database, QStringLiteral("--grouping"), QStringLiteral("5"),
                                    QStringLiteral("--language"), QLatin1String(c.language), QStringLiteral("--pdf"), pdf})
                         .isEmpty());
        EXPECT_TRUE(programOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(programOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QString::fromUtf8(c.title)));
    }
    for (const char *wrong : {"4", "0", "en"}) {
        const QString pdf = dir.filePath(QStringLiteral("wrong.pdf"));
        EXPECT_TRUE(programOutput(QStringLiteral(EST03_HOST_PROGRAM),
                                  {QStringLiteral("report"), database, QStringLiteral("--language"), QLatin1String(wrong),
                                   QStringLiteral("--pdf"), pdf})
                        .isEmpty())
            << wrong;
        EXPECT_FALSE(QFile::exists(pdf)) << wrong;
    }
}

// The words of the glossary where the window shows them: a storage location is no postal address,
// a cold room no chamber, a movement type no species.
TEST_F(Languages, WindowWordsFollowTheGlossary)
{
    const struct {
        const char *portuguese, *spanish, *english;
    } terms[] = {
        {"Endereço", "Ubicación", "Location"},
        {"Rua", "Pasillo", "Aisle"},
        {"Apto", "Posición", "Position"},
        {"Câmara", "Cámara", "Cold Room"},
        {"Espécie Movimento", "Tipo de Movimiento", "Movement Type"},
        {"Tipo Conservação", "Tipo de Conservación", "Storage Type"},
        {"Tendal", "Canal", "Carcass"},
        {"Dias Estoque", "Días en Existencia", "Days in Stock"},
        {"Agrupar Etiquetas Endereçadas", "Separar Etiquetas con Ubicación", "List Located Labels Separately"},
    };
    for (const auto &t : terms) {
        for (const auto &[language, expected] : {std::pair{kSpanish, t.spanish}, std::pair{kEnglish, t.english}}) {
            setLanguage(language);
            EXPECT_EQ(QCoreApplication::translate("TF_REstoqueGeral", t.portuguese), QString::fromUtf8(expected));
        }
    }
    setLanguage(kPortuguese);
    EXPECT_EQ(QCoreApplication::translate("TF_REstoqueGeral", "Endereço"), QStringLiteral("Endereço"));
}

}  // namespace
