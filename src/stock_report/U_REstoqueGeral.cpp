#include "stock_report/U_REstoqueGeral.h"

#include "data/database_routines.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao5.h"
#include "forms/house_look.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress_dialog.h"
#include "report_output/output_progress.h"
#include "stock_report/filter_panel_checks.h"
#include "stock_report/filter_panel_lookups.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/print_driver.h"
#include "stock_report/stock_queries.h"
#include "stock_report/stock_report.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

using namespace est03;

TF_REstoqueGeral *F_REstoqueGeral = nullptr;

namespace {

// What a date edit shows when it holds no date: the periods and the base date may be left empty.
const QDate kNoDate(1899, 12, 30);

constexpr int kFormHeight = 727;
constexpr int kLoteHeight = 62;

// Keeps the keys a code field accepts, and makes F3 click the field's lookup button.
class CodeKeys : public QObject {
public:
    CodeKeys(QWidget *field, QString accepted, QToolButton *lookup)
        : QObject(field), accepted_(std::move(accepted)), lookup_(lookup)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F3 && lookup_) {
            if (lookup_->isEnabled())
                lookup_->click();
            return true;
        }
        const QString text = key->text();
        if (accepted_.isEmpty() || text.isEmpty() || !text.at(0).isPrint())
            return false;
        return !accepted_.contains(text.at(0));
    }

private:
    QString accepted_;  // empty: any key
    QToolButton *lookup_;
};

// The lot and species memos: one value per line, added by their lookups; Enter moves on as Tab
// would, F3 opens the lookup.
class ListMemoKeys : public QObject {
public:
    ListMemoKeys(QPlainTextEdit *memo, QToolButton *lookup) : QObject(memo), memo_(memo), lookup_(lookup)
    {
        memo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            memo_->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_F3) {
            if (lookup_->isEnabled())
                lookup_->click();
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit *memo_;
    QToolButton *lookup_;
};

const QString kDigits = QStringLiteral("0123456789\b");
const QString kSignedDigits = QStringLiteral("0123456789-\b");

// A click in a date edit selects the part of the date under the pointer (day, month, year, hour),
// so typing replaces it at once; otherwise the click only places the cursor inside a full part
// and the keys typed go nowhere until the part is selected by a double click.
class SectionOnClick : public QObject {
public:
    explicit SectionOnClick(QDateTimeEdit *edit) : QObject(edit), edit_(edit)
    {
        edit->installEventFilter(this);
        if (auto *text = edit->findChild<QLineEdit *>())
            text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            edit_->currentSection() != QDateTimeEdit::NoSection)
            edit_->setSelectedSection(edit_->currentSection());
        return false;
    }

private:
    QDateTimeEdit *edit_;
};

QDate dateOf(const QDateEdit *edit)
{
    return edit->date() == kNoDate ? QDate() : edit->date();
}

QDateEdit *dateEdit(const char *name)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(QDate::currentDate());
    new SectionOnClick(edit);
    return edit;
}

QStringList lines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The height that shows exactly `lines` whole lines of a memo, never a line cut in half.
// The memo takes the window's font once it is placed in it, so that is the one measured.
int linesHigh(QPlainTextEdit *memo, const QFont &font, int lines)
{
    const QFontMetrics metrics(font);
    const int margin = int(std::ceil(memo->document()->documentMargin()));
    return metrics.lineSpacing() * lines + 2 * (margin + memo->frameWidth());
}

QToolButton *lookupButton(const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(22, 21);
    return b;
}

QLineEdit *codeEdit(const char *name, int width = 60)
{
    auto *e = new QLineEdit(QStringLiteral("0"));
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(width);
    return e;
}

QLabel *descriptionLabel(const char *name, const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(200);
    return l;
}

QLabel *caption(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A check box in the captions' column that switches its row on. The four share the column's left
// edge, so their boxes stand in one column and their captions start together.
QCheckBox *rowCheckBox(const char *name)
{
    return named(new QCheckBox, name);
}

}  // namespace

TF_REstoqueGeral::TF_REstoqueGeral(QWidget *parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_REstoqueGeral"));
    queries_ = std::make_unique<StockQueries>([this] { return panelState(); });
    driver_ = std::make_unique<PrintDriver>(*queries_, [this](const QString &name) { focusControl(name); });
    buildPanel();
    connectHandlers();
    est03::forms::keepTicksInTheirBoxes(this);
    B_Exportar->show();
    connect(B_Exportar, &QToolButton::clicked, this, ui::guarded([this](bool) { B_ExportarClick(); }));
    setFixedWidth(626);
    setFormHeight(kFormHeight);
    TF_REstoqueGeral::retranslateUi();
}

TF_REstoqueGeral::~TF_REstoqueGeral()
{
    ui::dropExitHandlers(this);
}

void TF_REstoqueGeral::buildPanel()
{
    // The panels scroll below the tool bar when the screen is too small for the whole window; the
    // output buttons stay in view.
    auto *area = new QVBoxLayout(clientArea());
    area->setContentsMargins(0, 0, 0, 0);
    auto *scroll = named(new QScrollArea, "scrollPanel");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->addWidget(scroll);
    auto *panels = named(new QWidget, "panels");
    scroll->setWidget(panels);
    auto *client = new QVBoxLayout(panels);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);

    pnlFiltro = named(new QWidget, "pnlFiltro");
    pnlFiltro->setFixedHeight(416);
    auto *grid = new QGridLayout(pnlFiltro);
    grid->setContentsMargins(8, 6, 8, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    auto codeRow = [&](const QString &title, QLineEdit *edit, QToolButton *button, QLabel *label) {
        grid->addWidget(caption(title), row, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(edit);
        h->addWidget(button);
        h->addWidget(label, 1);
        grid->addLayout(h, row++, 1);
    };
    codeRow(tr("Empresa"), edt_empresa = codeEdit("edt_empresa"), btn_empresa = lookupButton("btn_empresa"),
            Label4 = descriptionLabel("Label4", tr("<Todas>")));
    codeRow(tr("Almoxarifado"), Edt_Almoxarifado = codeEdit("Edt_Almoxarifado"),
            b_almoxarifado = lookupButton("b_almoxarifado"),
            lbl_AlmoxarifadoDescricao = descriptionLabel("lbl_AlmoxarifadoDescricao", tr("<Todos>")));
    codeRow(tr("Linha de Produto"), edLinha = codeEdit("edLinha"), b_Linha = lookupButton("b_Linha"),
            lblLinha = descriptionLabel("lblLinha", tr("<Todas>")));
    edLinha->setMaxLength(10);
    codeRow(tr("Câmara"), edCamara = codeEdit("edCamara"), b_Camara = lookupButton("b_Camara"),
            lblCamara = descriptionLabel("lblCamara", tr("<Todas>")));
    codeRow(tr("Contrato"), edContrato = codeEdit("edContrato"), b_Contrato = lookupButton("b_Contrato"),
            lblContrato = descriptionLabel("lblContrato", tr("<Todos>")));
    codeRow(tr("Tipo Conservação"), edtConservacao = codeEdit("edtConservacao"),
            btnConservacao = lookupButton("btnConservacao"), txtConservacao = descriptionLabel("txtConservacao", tr("<Todos>")));
    codeRow(tr("Código Produto"), EdtProduto = codeEdit("EdtProduto"), SpeedButton1 = lookupButton("SpeedButton1"),
            Label8 = descriptionLabel("Label8", tr("<Todos>")));

    ckbMixProduto = rowCheckBox("ckbMixProduto");
    grid->addWidget(ckbMixProduto, row, 0, Qt::AlignLeft);
    {
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(edtMixProduto = codeEdit("edtMixProduto"));
        edtMixProduto->clear();
        edtMixProduto->setReadOnly(true);
        h->addWidget(btnMixProduto = lookupButton("btnMixProduto"));
        btnMixProduto->setEnabled(false);
        h->addWidget(txtMixProduto = descriptionLabel("txtMixProduto", {}), 1);
        h->addStretch();  // keeps the edit beside its caption while the label is hidden
        txtMixProduto->hide();
        grid->addLayout(h, row++, 1);
    }

    grid->addWidget(caption(tr("SIF")), row, 0, Qt::AlignRight | Qt::AlignTop);
    MemoSIF = named(new QPlainTextEdit, "MemoSIF");
    MemoSIF->setFixedHeight(linesHigh(MemoSIF, font(), 3));
    MemoSIF->setTabChangesFocus(true);
    MemoSIF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(MemoSIF, row++, 1);

    grid->addWidget(caption(tr("Tipo Produto")), row, 0);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(chkTendal = named(new QCheckBox, "chkTendal"));
        h->addWidget(chkDesossa = named(new QCheckBox, "chkDesossa"));
        h->addWidget(chkMiudos = named(new QCheckBox, "chkMiudos"));
        h->addWidget(chkSubProduto = named(new QCheckBox, "chkSubProduto"));
        h->addStretch();
        for (QCheckBox *c : {chkTendal, chkDesossa, chkMiudos, chkSubProduto})
            c->setChecked(true);
        grid->addLayout(h, row++, 1);
    }

    ckbDataBase = rowCheckBox("ckbDataBase");
    grid->addWidget(ckbDataBase, row, 0, Qt::AlignLeft);
    edtDataBase = named(new QDateTimeEdit, "edtDataBase");
    edtDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edtDataBase->setCalendarPopup(true);
    edtDataBase->setMinimumDateTime(QDateTime(kNoDate, QTime(0, 0)));
    edtDataBase->setSpecialValueText(QStringLiteral(" "));
    edtDataBase->setDateTime(edtDataBase->minimumDateTime());
    edtDataBase->setEnabled(false);
    edtDataBase->setFixedWidth(140);
    new SectionOnClick(edtDataBase);
    grid->addWidget(edtDataBase, row++, 1, Qt::AlignLeft);

    auto periodRow = [&](QCheckBox *check, QDateEdit *from, QDateEdit *to) {
        grid->addWidget(check, row, 0, Qt::AlignLeft);
        auto *h = new QHBoxLayout;
        from->setFixedWidth(110);
        to->setFixedWidth(110);
        from->setEnabled(false);
        to->setEnabled(false);
        h->addWidget(from);
        h->addWidget(new QLabel(tr("a")));
        h->addWidget(to);
        h->addStretch();
        grid->addLayout(h, row++, 1);
    };
    periodRow(Chk_Periodo = rowCheckBox("Chk_Periodo"), DT_Inicial = dateEdit("DT_Inicial"),
              DT_Final = dateEdit("DT_Final"));

    grid->addWidget(caption(tr("Dias Estoque")), row, 0);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(EdtDiasEstoqueIni = codeEdit("EdtDiasEstoqueIni"));
        h->addWidget(new QLabel(tr("à")));
        h->addWidget(EdtDiasEstoqueFim = codeEdit("EdtDiasEstoqueFim"));
        EdtDiasEstoqueFim->setText(QStringLiteral("9999"));
        h->addStretch();
        grid->addLayout(h, row++, 1);
    }

    grid->addWidget(caption(tr("Espécie Movimento")), row, 0, Qt::AlignRight | Qt::AlignTop);
    {
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(edtEspecieMovimento = named(new QPlainTextEdit, "edtEspecieMovimento"));
        edtEspecieMovimento->setFixedHeight(linesHigh(edtEspecieMovimento, font(), 2));
        h->addWidget(btnEspecieMovimento = lookupButton("btnEspecieMovimento"), 0, Qt::AlignTop);
        grid->addLayout(h, row++, 1);
    }
    periodRow(chk_dataEmbalagem = rowCheckBox("chk_dataEmbalagem"),
              DT_EmbalagemInicio = dateEdit("DT_EmbalagemInicio"), DT_EmbalagemFim = dateEdit("DT_EmbalagemFim"));
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    client->addWidget(pnlFiltro);

    pnlLote = named(new QWidget, "pnlLote");
    pnlLote->setFixedHeight(kLoteHeight);
    {
        auto *h = new QHBoxLayout(pnlLote);
        h->setContentsMargins(8, 2, 8, 2);
        auto *title = caption(tr("Lote Abate"));
        title->setObjectName(QStringLiteral("lblLoteAbate"));
        title->setFixedWidth(110);
        h->addWidget(title, 0, Qt::AlignTop);
        h->addWidget(memoLoteAbate = named(new QPlainTextEdit, "memoLoteAbate"));
        h->addWidget(btnLoteAbate = lookupButton("btnLoteAbate"), 0, Qt::AlignTop);
    }
    client->addWidget(pnlLote);

    pnlChekCamara = named(new QWidget, "pnlChekCamara");
    pnlChekCamara->setFixedHeight(25);
    {
        auto *h = new QHBoxLayout(pnlChekCamara);
        h->setContentsMargins(8, 0, 8, 0);
        h->addWidget(chkListarSomenteCaixasDisponivel = named(new QCheckBox, "chkListarSomenteCaixasDisponivel"));
    }
    client->addWidget(pnlChekCamara);

    pnlListarCaixasProducaoBloqueada = named(new QWidget, "pnlListarCaixasProducaoBloqueada");
    pnlListarCaixasProducaoBloqueada->setFixedHeight(20);
    {
        auto *h = new QHBoxLayout(pnlListarCaixasProducaoBloqueada);
        h->setContentsMargins(8, 0, 8, 0);
        grpbxProducaoBloqueada = named(new QGroupBox, "grpbxProducaoBloqueada");
        grpbxProducaoBloqueada->setFlat(true);
        auto *items = new QHBoxLayout(grpbxProducaoBloqueada);
        items->setContentsMargins(0, 0, 0, 0);
        items->addWidget(new QLabel, 0);  // the group's caption, set in retranslateUi
        grpbxProducaoBloqueadaItems = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            auto *radio = new QRadioButton;
            radio->setObjectName(QStringLiteral("grpbxProducaoBloqueada%1").arg(i));
            grpbxProducaoBloqueadaItems->addButton(radio, i);
            items->addWidget(radio, 1);
        }
        grpbxProducaoBloqueadaItems->button(0)->setChecked(true);
        h->addWidget(grpbxProducaoBloqueada);
    }
    client->addWidget(pnlListarCaixasProducaoBloqueada);

    pnlquebra = named(new QWidget, "pnlquebra");
    {
        auto *v = new QVBoxLayout(pnlquebra);
        v->setContentsMargins(8, 4, 8, 4);
        v->setSpacing(3);
        Pnl_Quebra = named(new QWidget, "Pnl_Quebra");
        auto *q = new QHBoxLayout(Pnl_Quebra);
        q->setContentsMargins(0, 0, 0, 0);
        auto *title = caption(tr("Quebra"));
        title->setObjectName(QStringLiteral("lblQuebra"));
        title->setFixedWidth(110);
        q->addWidget(title);
        q->addWidget(cmbQuebra = named(new QComboBox, "cmbQuebra"), 1);
        for (const GroupingEntry &g : groupingCatalogue())
            cmbQuebra->addItem(g.caption);
        v->addWidget(Pnl_Quebra);

        Pnl_CamaraEndereco = named(new QWidget, "Pnl_CamaraEndereco");
        auto *ce = new QVBoxLayout(Pnl_CamaraEndereco);
        ce->setContentsMargins(0, 0, 0, 0);
        Pnl_Endereco = named(new QWidget, "Pnl_Endereco");
        auto *e = new QHBoxLayout(Pnl_Endereco);
        e->setContentsMargins(0, 0, 0, 0);
        auto *addressTitle = caption(tr("Endereço"));
        addressTitle->setObjectName(QStringLiteral("lblEndereco"));
        addressTitle->setFixedWidth(110);
        e->addWidget(addressTitle);
        e->addWidget(Edt_Endereco = codeEdit("Edt_Endereco"));
        e->addWidget(SpB_Endereco = lookupButton("SpB_Endereco"));
        e->addWidget(Lbl_Endereco = descriptionLabel("Lbl_Endereco", tr("<Todos>")), 1);
        ce->addWidget(Pnl_Endereco);
        Pnl_EstruturaEndereco = named(new QWidget, "Pnl_EstruturaEndereco");
        auto *s = new QHBoxLayout(Pnl_EstruturaEndereco);
        s->setContentsMargins(0, 0, 0, 0);
        for (auto [edit, name, text] : {std::tuple{&Edt_CamaraRua, "Edt_CamaraRua", "Rua"},
                                        std::tuple{&Edt_CamaraColuna, "Edt_CamaraColuna", "Coluna"},
                                        std::tuple{&Edt_CamaraNivel, "Edt_CamaraNivel", "Nível"},
                                        std::tuple{&Edt_CamaraApto, "Edt_CamaraApto", "Apto"}}) {
            auto *label = new QLabel;
            label->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
            s->addWidget(label);
            *edit = named(new QLineEdit, name);
            (*edit)->setFixedWidth(60);
            s->addWidget(*edit);
        }
        s->addStretch();
        Pnl_EstruturaEndereco->hide();
        ce->addWidget(Pnl_EstruturaEndereco);
        Pnl_CamaraEndereco->hide();
        v->addWidget(Pnl_CamaraEndereco);

        Pnl_Opcao = named(new QWidget, "Pnl_Opcao");
        auto *o = new QHBoxLayout(Pnl_Opcao);
        o->setContentsMargins(0, 0, 0, 0);
        grbRelAnalitico = named(new QGroupBox, "grbRelAnalitico");
        // Close margins: the frame keeps its bottom in view with the address row shown above it.
        auto *g = new QHBoxLayout(grbRelAnalitico);
        g->setContentsMargins(8, 2, 8, 4);
        auto radioGroup = [&](QGroupBox *&box, QButtonGroup *&items, const char *name, int initial) {
            box = named(new QGroupBox, name);
            auto *l = new QVBoxLayout(box);
            l->setContentsMargins(8, 2, 8, 2);
            l->setSpacing(2);
            items = new QButtonGroup(this);
            for (int i = 0; i < 2; ++i) {
                auto *radio = new QRadioButton;
                radio->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
                items->addButton(radio, i);
                l->addWidget(radio);
            }
            items->button(initial)->setChecked(true);
            g->addWidget(box);
        };
        radioGroup(rgTipoRelatorio, rgTipoRelatorioItems, "rgTipoRelatorio", 1);
        radioGroup(rgOrdenacao, rgOrdenacaoItems, "rgOrdenacao", 0);
        g->addWidget(chkAgruparEnderecadas = named(new QCheckBox, "chkAgruparEnderecadas"));
        o->addWidget(grbRelAnalitico);
        v->addWidget(Pnl_Opcao);
        v->addStretch();
    }
    client->addWidget(pnlquebra, 1);

    // Tab order of the filter rows, top to bottom.
    QWidget *order[] = {edt_empresa, Edt_Almoxarifado, edLinha, edCamara, edContrato, edtConservacao, EdtProduto,
                        ckbMixProduto, edtMixProduto, MemoSIF, chkTendal, chkDesossa, chkMiudos, chkSubProduto,
                        ckbDataBase, edtDataBase, Chk_Periodo, DT_Inicial, DT_Final, EdtDiasEstoqueIni,
                        EdtDiasEstoqueFim, edtEspecieMovimento, chk_dataEmbalagem, DT_EmbalagemInicio,
                        DT_EmbalagemFim, memoLoteAbate, chkListarSomenteCaixasDisponivel, cmbQuebra, Edt_Endereco,
                        Edt_CamaraRua, Edt_CamaraColuna, Edt_CamaraNivel, Edt_CamaraApto,
                        rgTipoRelatorioItems->button(0), rgOrdenacaoItems->button(0), chkAgruparEnderecadas};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TF_REstoqueGeral::retranslateUi()
{
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("EST03 - Estoque Físico de Produto Acabado"));
    if (!ckbMixProduto)
        return;  // the base is translating before the panel exists
    // The blanks that lead these captions would start each at another distance from its box.
    ckbMixProduto->setText(tr("    Mix de Produto").trimmed());
    chkTendal->setText(tr("Tendal"));
    chkDesossa->setText(tr("Desossa"));
    chkMiudos->setText(tr("Miúdos"));
    chkSubProduto->setText(tr("Sub-Produto"));
    ckbDataBase->setText(tr("           Data Base").trimmed());
    Chk_Periodo->setText(tr("    Data Produção").trimmed());
    chk_dataEmbalagem->setText(tr(" Data Embalagem").trimmed());
    chkListarSomenteCaixasDisponivel->setText(tr("Listar Somente Caixas em Câmaras Disponíveis para Venda"));
    static_cast<QLabel *>(grpbxProducaoBloqueada->layout()->itemAt(0)->widget())->setText(tr("Produção Bloqueada"));
    static const char *const blocked[] = {QT_TR_NOOP("Listar"), QT_TR_NOOP("Não Listar"),
                                          QT_TR_NOOP("Lista somente bloqueadas")};
    for (int i = 0; i < 3; ++i)
        grpbxProducaoBloqueadaItems->button(i)->setText(tr(blocked[i]));
    Pnl_EstruturaEndereco->findChild<QLabel *>(QStringLiteral("lblEdt_CamaraRua"))->setText(tr("Rua"));
    Pnl_EstruturaEndereco->findChild<QLabel *>(QStringLiteral("lblEdt_CamaraColuna"))->setText(tr("Coluna"));
    Pnl_EstruturaEndereco->findChild<QLabel *>(QStringLiteral("lblEdt_CamaraNivel"))->setText(tr("Nível"));
    Pnl_EstruturaEndereco->findChild<QLabel *>(QStringLiteral("lblEdt_CamaraApto"))->setText(tr("Apto"));
    grbRelAnalitico->setTitle(tr("Opção"));
    rgTipoRelatorioItems->button(0)->setText(tr("Analítico"));
    rgTipoRelatorioItems->button(1)->setText(tr("Sintético"));
    rgOrdenacaoItems->button(0)->setText(tr("Ordem Código"));
    rgOrdenacaoItems->button(1)->setText(tr("Ordem Alfabética"));
    chkAgruparEnderecadas->setText(tr("Agrupar Etiquetas Endereçadas"));
    const auto &groupings = groupingCatalogue();
    for (int i = 0; i < cmbQuebra->count(); ++i)
        cmbQuebra->setItemText(i, tr(groupings[static_cast<size_t>(i)].caption.toUtf8().constData()));
}

void TF_REstoqueGeral::connectHandlers()
{
    auto exit = [this](QWidget *control, void (TF_REstoqueGeral::*handler)()) {
        ui::onExit(control, [this, handler] { (this->*handler)(); });
    };
    auto click = [this](QAbstractButton *button, void (TF_REstoqueGeral::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, ui::guarded([this, handler](bool) { (this->*handler)(); }));
    };
    new CodeKeys(edt_empresa, {}, btn_empresa);
    new CodeKeys(Edt_Almoxarifado, {}, b_almoxarifado);
    new CodeKeys(edLinha, kDigits, b_Linha);
    new CodeKeys(edCamara, kSignedDigits, b_Camara);
    new CodeKeys(edContrato, kSignedDigits, b_Contrato);
    new CodeKeys(edtConservacao, kSignedDigits, btnConservacao);
    new CodeKeys(EdtProduto, {}, SpeedButton1);
    new CodeKeys(edtMixProduto, {}, btnMixProduto);
    new CodeKeys(EdtDiasEstoqueIni, kSignedDigits, nullptr);
    new CodeKeys(EdtDiasEstoqueFim, kSignedDigits, nullptr);
    new CodeKeys(Edt_Endereco, kSignedDigits, SpB_Endereco);
    new ListMemoKeys(memoLoteAbate, btnLoteAbate);
    new ListMemoKeys(edtEspecieMovimento, btnEspecieMovimento);

    exit(edt_empresa, &TF_REstoqueGeral::edt_empresaExit);
    exit(Edt_Almoxarifado, &TF_REstoqueGeral::Edt_AlmoxarifadoExit);
    exit(edLinha, &TF_REstoqueGeral::edLinhaExit);
    exit(edCamara, &TF_REstoqueGeral::edCamaraExit);
    exit(edContrato, &TF_REstoqueGeral::edContratoExit);
    exit(edtConservacao, &TF_REstoqueGeral::edtConservacaoExit);
    exit(EdtProduto, &TF_REstoqueGeral::EdtProdutoExit);
    exit(edtMixProduto, &TF_REstoqueGeral::edtMixProdutoExit);
    exit(Edt_Endereco, &TF_REstoqueGeral::Edt_EnderecoExit);
    exit(EdtDiasEstoqueIni, &TF_REstoqueGeral::EdtDiasEstoqueIniExit);
    exit(EdtDiasEstoqueFim, &TF_REstoqueGeral::EdtDiasEstoqueFimExit);

    click(btn_empresa, &TF_REstoqueGeral::btn_empresaClick);
    click(b_almoxarifado, &TF_REstoqueGeral::b_almoxarifadoClick);
    click(b_Linha, &TF_REstoqueGeral::b_LinhaClick);
    click(b_Camara, &TF_REstoqueGeral::b_CamaraClick);
    click(b_Contrato, &TF_REstoqueGeral::b_ContratoClick);
    click(btnConservacao, &TF_REstoqueGeral::btnConservacaoClick);
    click(SpeedButton1, &TF_REstoqueGeral::SpeedButton1Click);
    click(btnMixProduto, &TF_REstoqueGeral::btnMixProdutoClick);
    click(SpB_Endereco, &TF_REstoqueGeral::SpB_EnderecoClick);
    click(btnLoteAbate, &TF_REstoqueGeral::btnLoteAbateClick);
    click(btnEspecieMovimento, &TF_REstoqueGeral::btnEspecieMovimentoClick);
    click(chkTendal, &TF_REstoqueGeral::chkTendalClick);
    click(chkDesossa, &TF_REstoqueGeral::chkDesossaClick);
    click(chkMiudos, &TF_REstoqueGeral::chkMiudosClick);
    click(chkSubProduto, &TF_REstoqueGeral::chkSubProdutoClick);
    click(Chk_Periodo, &TF_REstoqueGeral::Chk_PeriodoClick);
    click(chk_dataEmbalagem, &TF_REstoqueGeral::chk_dataEmbalagemClick);
    click(ckbMixProduto, &TF_REstoqueGeral::ckbMixProdutoClick);
    click(ckbDataBase, &TF_REstoqueGeral::ckbDataBaseClick);
    connect(cmbQuebra, &QComboBox::currentIndexChanged, this,
            ui::guarded([this](int) { cmbQuebraChange(); }));
    for (QButtonGroup *group : {rgTipoRelatorioItems, grpbxProducaoBloqueadaItems})
        connect(group, &QButtonGroup::idClicked, this, ui::guarded([this](int) { rgTipoRelatorioClick(); }));
}

FilterPanelState TF_REstoqueGeral::panelState() const
{
    if (running_)
        return *running_;
    FilterPanelState s = runValues_;
    s.edt_empresa = edt_empresa->text();
    s.Edt_Almoxarifado = Edt_Almoxarifado->text();
    s.edLinha = edLinha->text();
    s.edCamara = edCamara->text();
    s.edContrato = edContrato->text();
    s.edtConservacao = edtConservacao->text();
    s.EdtProduto = EdtProduto->text();
    s.Label4 = Label4->text();
    s.lbl_AlmoxarifadoDescricao = lbl_AlmoxarifadoDescricao->text();
    s.lblLinha = lblLinha->text();
    s.lblCamara = lblCamara->text();
    s.lblContrato = lblContrato->text();
    s.txtConservacao = txtConservacao->text();
    s.Label8 = Label8->text();
    s.ckbMixProduto = ckbMixProduto->isChecked();
    s.edtMixProduto = edtMixProduto->text();
    s.txtMixProduto = txtMixProduto->text();
    s.MemoSIF = lines(MemoSIF);
    s.edtEspecieMovimento = lines(edtEspecieMovimento);
    s.memoLoteAbate = lines(memoLoteAbate);
    s.chkTendal = chkTendal->isChecked();
    s.chkDesossa = chkDesossa->isChecked();
    s.chkMiudos = chkMiudos->isChecked();
    s.chkSubProduto = chkSubProduto->isChecked();
    s.ckbDataBase = ckbDataBase->isChecked();
    s.edtDataBase = edtDataBase->dateTime() == edtDataBase->minimumDateTime() ? QDateTime() : edtDataBase->dateTime();
    s.Chk_Periodo = Chk_Periodo->isChecked();
    s.DT_Inicial = dateOf(DT_Inicial);
    s.DT_Final = dateOf(DT_Final);
    s.EdtDiasEstoqueIni = EdtDiasEstoqueIni->text();
    s.EdtDiasEstoqueFim = EdtDiasEstoqueFim->text();
    s.chk_dataEmbalagem = chk_dataEmbalagem->isChecked();
    s.DT_EmbalagemInicio = dateOf(DT_EmbalagemInicio);
    s.DT_EmbalagemFim = dateOf(DT_EmbalagemFim);
    s.chkListarSomenteCaixasDisponivel = chkListarSomenteCaixasDisponivel->isChecked();
    s.grpbxProducaoBloqueada = grpbxProducaoBloqueadaItems->checkedId();
    s.cmbQuebra = cmbQuebra->currentIndex();
    s.Edt_Endereco = Edt_Endereco->text();
    s.Lbl_Endereco = Lbl_Endereco->text();
    s.Pnl_EstruturaEndereco = !Pnl_EstruturaEndereco->isHidden();
    s.Edt_CamaraRua = Edt_CamaraRua->text();
    s.Edt_CamaraColuna = Edt_CamaraColuna->text();
    s.Edt_CamaraNivel = Edt_CamaraNivel->text();
    s.Edt_CamaraApto = Edt_CamaraApto->text();
    s.rgTipoRelatorio = rgTipoRelatorioItems->checkedId();
    s.rgOrdenacao = rgOrdenacaoItems->checkedId();
    s.chkAgruparEnderecadas = chkAgruparEnderecadas->isChecked();
    return s;
}

void TF_REstoqueGeral::focusControl(const QString &name)
{
    if (auto *w = findChild<QWidget *>(name); w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- start-up

void TF_REstoqueGeral::FormShow(QObject *Sender)
{
    AtualizaPainelEndereco(cmbQuebra->currentIndex() == 14);
    TF_Print_Form5::FormShow(Sender);
    CarregaAlmoxarifadoPadrao(edt_empresa->text());
    rgTipoRelatorioClick();
    ConfiguraLoteAbate(EmpresaAtual().toDouble());
}

void TF_REstoqueGeral::ConfiguraLoteAbate(double company)
{
    db::Query &q = queries_->Q_Parametros;
    q.close();
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(company);
    q.open();
    const double imprime = q.eof() ? 0 : q.fieldByName(QStringLiteral("imprime_lote_abate_testeira")).asFloat();
    // read once: nothing of it is kept open on the host's connection while the window waits
    q.close();
    if (imprime == 1) {
        pnlLote->show();
        setFormHeight(kFormHeight);
    } else {
        pnlLote->hide();
        setFormHeight(kFormHeight - pnlLote->height());
    }
}

void TF_REstoqueGeral::CarregaAlmoxarifadoPadrao(const QString &company)
{
    Edt_Almoxarifado->setText(almoxarifadoPadrao(company));
    ConfereAlmoxarifado(panelInteger(company), Edt_Almoxarifado->text(), false);
}

void TF_REstoqueGeral::ConfereAlmoxarifado(qint64 company, const QString &typed, bool openLookup)
{
    QString code = typed;
    if (code.trimmed() == QLatin1String("0") && !openLookup) {
        lbl_AlmoxarifadoDescricao->setText(tr("<Todos>"));
        return;
    }
    if (openLookup) {
        F_PesquisaGlobal5Report->parametrosPesquisa.Sql = stock_report::warehouseLookupSql(company);
        const auto chosen = F_PesquisaGlobal5Report->Open();
        code = chosen && !chosen->isEmpty() ? chosen->first() : QStringLiteral("0");
    }
    if (code.trimmed() == QLatin1String("0")) {
        lbl_AlmoxarifadoDescricao->setText(tr("<Todos>"));
        Edt_Almoxarifado->setText(QStringLiteral("0"));
        return;
    }
    if (const auto warehouse = findWarehouse(company, code)) {
        lbl_AlmoxarifadoDescricao->setText(warehouse->description);
        Edt_Almoxarifado->setText(warehouse->code);
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning, tr("Almoxarifado não localizado!"),
                                    tr("..:: Atenção ::.."));
    Edt_Almoxarifado->setFocus();
    lbl_AlmoxarifadoDescricao->clear();
}

// ---------------------------------------------------------------- code fields

void TF_REstoqueGeral::describeCode(QLineEdit *field, QLabel *label, int codeField)
{
    const auto f = static_cast<CodeField>(codeField);
    field->setText(normalizedCode(f, field->text()));
    try {
        label->setText(codeFieldDescription(f, field->text()));
    } catch (const RefusedCode &refused) {
        label->clear();
        refuseField(field, refused.message());
    }
}

// A field the user may not leave as it stands: says why, gives the field the focus back with what
// was typed still in it, and ends whatever asked for the field to be left (a click on Visualiza
// stops here).
void TF_REstoqueGeral::refuseField(QWidget *field, const QString &message)
{
    ui::Dialogs::instance().message(ui::MessageKind::Warning, message);
    field->setFocus(Qt::OtherFocusReason);
    throw ui::Abort();
}

double TF_REstoqueGeral::fieldNumber(QLineEdit *field, const QString &caption, bool whole)
{
    try {
        return checkedNumber(caption, field->text(), whole);
    } catch (const RefusedCode &refused) {
        refuseField(field, refused.message());
    }
    return 0;
}

void TF_REstoqueGeral::edt_empresaExit()
{
    describeCode(edt_empresa, Label4, static_cast<int>(CodeField::Empresa));
    if (edt_empresa->text() == QLatin1String("0"))
        ConfiguraLoteAbate(EmpresaAtual().toDouble());
    else
        ConfiguraLoteAbate(panelNumber(edt_empresa->text()));
    CarregaAlmoxarifadoPadrao(edt_empresa->text());
}

void TF_REstoqueGeral::Edt_AlmoxarifadoExit()
{
    if (Edt_Almoxarifado->text().isEmpty())
        Edt_Almoxarifado->setText(QStringLiteral("0"));
    ConfereAlmoxarifado(panelInteger(edt_empresa->text()), Edt_Almoxarifado->text(), false);
}

void TF_REstoqueGeral::edLinhaExit()
{
    describeCode(edLinha, lblLinha, static_cast<int>(CodeField::Linha));
}

void TF_REstoqueGeral::edCamaraExit()
{
    describeCode(edCamara, lblCamara, static_cast<int>(CodeField::Camara));
    if (cmbQuebra->currentIndex() == 14)
        AtualizaPainelEndereco(true);
}

void TF_REstoqueGeral::edContratoExit()
{
    describeCode(edContrato, lblContrato, static_cast<int>(CodeField::Contrato));
}

void TF_REstoqueGeral::edtConservacaoExit()
{
    describeCode(edtConservacao, txtConservacao, static_cast<int>(CodeField::Conservacao));
}

void TF_REstoqueGeral::EdtProdutoExit()
{
    if (EdtProduto->text().isEmpty())
        EdtProduto->setText(QStringLiteral("0"));
    if (EdtProduto->text() == QLatin1String("0")) {
        Label8->setText(tr("<Todos>"));
        return;
    }
    const double code = fieldNumber(EdtProduto, tr("Código Produto"), false);
    const auto product = productDescription(edLinha->text(), panelNumber(edtConservacao->text()), code);
    if (product) {
        Label8->setText(*product);
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning,
                                    tr("Produto não encontrado para esta linha ou não cadastrado no sistema!"));
    EdtProduto->setText(QStringLiteral("0"));
    EdtProduto->setFocus();
}

void TF_REstoqueGeral::edtMixProdutoExit()
{
    if (!ckbMixProduto->isChecked())
        return;
    if (edtMixProduto->text().isEmpty()) {
        txtMixProduto->clear();
        return;
    }
    const double code = fieldNumber(edtMixProduto, tr("Mix de Produto"), false);
    const QVariant mix = BuscaValor(QStringLiteral("KORVA_VEN.PRODUTO_MIX"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("ID_PRODUTO_MIX"), {}, QVariant(code));
    if (!mix.isNull()) {
        txtMixProduto->setText(mix.toString());
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning,
                                    tr("Mix de Produto não encontrado ou não cadastrado no sistema!"));
    edtMixProduto->clear();
    txtMixProduto->clear();
}

void TF_REstoqueGeral::Edt_EnderecoExit()
{
    if (Edt_Endereco->text().trimmed().isEmpty())
        Edt_Endereco->setText(QStringLiteral("0"));
    const auto code = static_cast<qint64>(fieldNumber(Edt_Endereco, tr("Endereço")));
    if (code == 0) {
        Edt_Endereco->setText(QStringLiteral("0"));
        Lbl_Endereco->setText(tr("<Todos>"));
        return;
    }
    const auto address = findAddress(stock_report::panelCode(edCamara->text()),
                                     stock_report::panelCode(Edt_Almoxarifado->text()), code);
    if (address) {
        runValues_.V_Id_EnderecoAlmoxarifado = address->id;
        Lbl_Endereco->setText(address->description);
        return;
    }
    ui::Dialogs::instance().message(ui::MessageKind::Warning, tr("Endereço inválido ou não cadastrado."));
    runValues_.V_Id_EnderecoAlmoxarifado = QStringLiteral("0");
    Lbl_Endereco->clear();
    Edt_Endereco->setFocus();
}

void TF_REstoqueGeral::EdtDiasEstoqueIniExit()
{
    if (EdtDiasEstoqueIni->text().isEmpty())
        EdtDiasEstoqueIni->setText(QStringLiteral("0"));
    fieldNumber(EdtDiasEstoqueIni, tr("Dias Estoque"), false);
}

void TF_REstoqueGeral::EdtDiasEstoqueFimExit()
{
    if (EdtDiasEstoqueFim->text().isEmpty())
        EdtDiasEstoqueFim->setText(QStringLiteral("0"));
    fieldNumber(EdtDiasEstoqueFim, tr("Dias Estoque"), false);
}

// ---------------------------------------------------------------- lookups

namespace {

// A single-choice lookup over `sql` for a code field: on a choice, the field takes it and its exit
// handler runs at once.
void singleLookup(QLineEdit *field, const QString &sql, int defaultOperator, const std::function<void()> &exitHandler)
{
    const QVariant chosen = F_PesquisaGlobal5->Open(sql, 1, 2, defaultOperator, pgWordSearch, {});
    if (chosen.isNull())
        return;
    field->setText(chosen.toString());
    exitHandler();
}

void appendLines(QPlainTextEdit *memo, const std::optional<QStringList> &chosen)
{
    if (!chosen)
        return;
    for (const QString &value : *chosen)
        memo->appendPlainText(value);
}

std::optional<QStringList> multipleLookup(const QString &sql)
{
    TF_PesquisaMultiplaSelecao5 dialog;
    return dialog.Open(sql, 1, 2, stock_report::lookup_operator::multiple, pgWordSearchMultiplaSelecao, {});
}

}  // namespace

void TF_REstoqueGeral::btn_empresaClick()
{
    singleLookup(edt_empresa, stock_report::companyLookupSql(), stock_report::lookup_operator::company,
                 [this] { edt_empresaExit(); });
}

void TF_REstoqueGeral::b_almoxarifadoClick()
{
    ConfereAlmoxarifado(panelInteger(edt_empresa->text()), Edt_Almoxarifado->text(), true);
}

void TF_REstoqueGeral::b_LinhaClick()
{
    edLinha->setFocus();
    singleLookup(edLinha, stock_report::lineLookupSql(), stock_report::lookup_operator::line, [this] { edLinhaExit(); });
}

void TF_REstoqueGeral::b_CamaraClick()
{
    edCamara->setFocus();
    singleLookup(edCamara, stock_report::chamberLookupSql(), stock_report::lookup_operator::chamber,
                 [this] { edCamaraExit(); });
}

void TF_REstoqueGeral::b_ContratoClick()
{
    edContrato->setFocus();
    singleLookup(edContrato, stock_report::contractLookupSql(stock_report::panelCode(edt_empresa->text())),
                 stock_report::lookup_operator::contract, [this] { edContratoExit(); });
}

void TF_REstoqueGeral::btnConservacaoClick()
{
    edtConservacao->setFocus();
    singleLookup(edtConservacao, stock_report::conservationLookupSql(), stock_report::lookup_operator::conservation,
                 [this] { edtConservacaoExit(); });
}

void TF_REstoqueGeral::SpeedButton1Click()
{
    singleLookup(EdtProduto,
                 stock_report::productLookupSql(stock_report::panelCode(edLinha->text()),
                                                stock_report::panelCode(edtConservacao->text())),
                 stock_report::lookup_operator::product, [this] { EdtProdutoExit(); });
}

void TF_REstoqueGeral::btnMixProdutoClick()
{
    singleLookup(edtMixProduto, stock_report::mixLookupSql(), stock_report::lookup_operator::mix,
                 [this] { edtMixProdutoExit(); });
}

void TF_REstoqueGeral::SpB_EnderecoClick()
{
    Edt_Endereco->setFocus();
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = stock_report::addressLookupSql(
        stock_report::panelCode(Edt_Almoxarifado->text()), stock_report::panelCode(edCamara->text()));
    const auto chosen = F_PesquisaGlobal5Report->Open();
    if (!chosen || chosen->isEmpty())
        return;
    Edt_Endereco->setText(chosen->first());
    Edt_EnderecoExit();
}

void TF_REstoqueGeral::btnLoteAbateClick()
{
    memoLoteAbate->setFocus();
    qint64 company = stock_report::panelCode(edt_empresa->text());
    if (company == 0)
        company = EmpresaAtual().toLongLong();
    appendLines(memoLoteAbate, multipleLookup(stock_report::slaughterLotLookupSql(company)));
}

void TF_REstoqueGeral::btnEspecieMovimentoClick()
{
    if (!btnEspecieMovimento->isEnabled())
        return;
    edtEspecieMovimento->setFocus();
    appendLines(edtEspecieMovimento, multipleLookup(stock_report::speciesLookupSql()));
}

// ---------------------------------------------------------------- panel rules

void TF_REstoqueGeral::productTypeCleared(QCheckBox *cleared)
{
    QCheckBox *cycle[] = {chkTendal, chkDesossa, chkMiudos, chkSubProduto};
    for (QCheckBox *c : cycle)
        if (c->isChecked())
            return;
    for (int i = 0; i < 4; ++i)
        if (cycle[i] == cleared)
            cycle[(i + 1) % 4]->setChecked(true);
}

void TF_REstoqueGeral::chkTendalClick()
{
    productTypeCleared(chkTendal);
}

void TF_REstoqueGeral::chkDesossaClick()
{
    productTypeCleared(chkDesossa);
}

void TF_REstoqueGeral::chkMiudosClick()
{
    productTypeCleared(chkMiudos);
}

void TF_REstoqueGeral::chkSubProdutoClick()
{
    productTypeCleared(chkSubProduto);
}

void TF_REstoqueGeral::Chk_PeriodoClick()
{
    DT_Inicial->setEnabled(Chk_Periodo->isChecked());
    DT_Final->setEnabled(Chk_Periodo->isChecked());
}

void TF_REstoqueGeral::chk_dataEmbalagemClick()
{
    DT_EmbalagemInicio->setEnabled(chk_dataEmbalagem->isChecked());
    DT_EmbalagemFim->setEnabled(chk_dataEmbalagem->isChecked());
}

void TF_REstoqueGeral::ckbDataBaseClick()
{
    if (ckbDataBase->isChecked()) {
        edtDataBase->setEnabled(true);
        grpbxProducaoBloqueadaItems->button(1)->setChecked(true);
    } else {
        edtDataBase->setEnabled(false);
        edtDataBase->setDateTime(edtDataBase->minimumDateTime());
    }
}

void TF_REstoqueGeral::ckbMixProdutoClick()
{
    const bool on = ckbMixProduto->isChecked();
    edtMixProduto->setReadOnly(!on);
    QPalette palette = edtMixProduto->palette();
    palette.setColor(QPalette::Base, on ? QColor(Qt::white) : palette.color(QPalette::Button));
    edtMixProduto->setPalette(palette);
    edtMixProduto->clear();
    txtMixProduto->clear();
    btnMixProduto->setEnabled(on);
    txtMixProduto->setVisible(on);
}

void TF_REstoqueGeral::cmbQuebraChange()
{
    AtualizaPainelEndereco(cmbQuebra->currentIndex() == 14);
}

void TF_REstoqueGeral::AtualizaPainelEndereco(bool show)
{
    Pnl_CamaraEndereco->setVisible(show);
    if (show) {
        Pnl_CamaraEndereco->setFixedHeight(26);
        if (CamaraEstruturada(static_cast<double>(stock_report::panelCode(edCamara->text())))) {
            Pnl_EstruturaEndereco->show();
            Pnl_Endereco->hide();
            Edt_Endereco->setText(QStringLiteral("0"));
            Lbl_Endereco->setText(tr("<Todos>"));
        } else {
            if (V_CodigoCamara != edCamara->text()) {
                Edt_Endereco->setText(QStringLiteral("0"));
                Lbl_Endereco->setText(tr("<Todos>"));
            }
            Pnl_Endereco->show();
            Pnl_EstruturaEndereco->hide();
            for (QLineEdit *e : {Edt_CamaraRua, Edt_CamaraColuna, Edt_CamaraNivel, Edt_CamaraApto})
                e->clear();
        }
        V_CodigoCamara = edCamara->text();
    } else {
        Edt_Endereco->setText(QStringLiteral("0"));
        Edt_EnderecoExit();
    }
    const bool enable = rgTipoRelatorioItems->checkedId() == 0 && !Pnl_Endereco->isHidden();
    chkAgruparEnderecadas->setEnabled(enable);
    if (!enable)
        chkAgruparEnderecadas->setChecked(false);
}

void TF_REstoqueGeral::rgTipoRelatorioClick()
{
    chkAgruparEnderecadas->setEnabled(rgTipoRelatorioItems->checkedId() == 0 && Pnl_CamaraEndereco->isHidden());
    if (rgTipoRelatorioItems->checkedId() < 0)
        chkAgruparEnderecadas->setChecked(false);
}

// ---------------------------------------------------------------- print driver

void TF_REstoqueGeral::B_VisualizaClick(QObject *Sender)
{
    Imprime_Visualiza(Sender);
}

void TF_REstoqueGeral::B_ImprimeClick(QObject *Sender)
{
    Imprime_Visualiza(Sender);
}

void TF_REstoqueGeral::Imprime_Visualiza(QObject *Sender)
{
    runDriver([this, Sender](StockReport &report) {
        if (Sender == B_Visualiza) {
            Preview(Sender, report.report());
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        if (!ui::Dialogs::instance().printSetup(printer))
            return;
        // thousands of pages take a while: made and sent in steps, the window alive, Cancel at hand
        ui::ProgressDialog progress(tr("Imprimindo"), this);
        const auto document = output::generateShowingProgress(report.report(), progress);
        if (document)
            output::printShowingProgress(*document, printer, printer.fromPage() > 0 ? printer.fromPage() : 1,
                                         printer.toPage(), progress);
    });
}

// The stock report goes to a spreadsheet too: the same run of the driver as "Visualiza", then the
// export form on the summary rows and the report.
void TF_REstoqueGeral::B_ExportarClick()
{
    ui::commitFocus(this);
    runDriver([this](StockReport &report) {
        exportar_relatorio(*queries_->query(report.grouping().summaryQuery), report.report(), 0);
    });
}

void TF_REstoqueGeral::runDriver(const std::function<void(StockReport &)> &output)
{
    // The run works on a snapshot of the panel; what it changes of the panel (the final stock days, a
    // blank warehouse) and its run values stay however it ends.
    FilterPanelState run = panelState();
    struct KeepRun {
        TF_REstoqueGeral *form;
        FilterPanelState &run;
        ~KeepRun()
        {
            form->running_ = nullptr;
            form->runValues_ = run;
            form->EdtDiasEstoqueFim->setText(run.EdtDiasEstoqueFim);
            form->Edt_Almoxarifado->setText(run.Edt_Almoxarifado);
        }
    } keep{this, run};
    running_ = &run;
    std::unique_ptr<StockReport> report = driver_->prepare(run, [this] { return panelState(); });
    output(*report);
}
