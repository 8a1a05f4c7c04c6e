/*
 * Describes the rows of the filter panel in one table and uses it for the command line and for
 * look-ups by control name. An option's setter parses its value into FilterPanelState and throws
 * OptionError when the text has the wrong form. Once the options are in the state, describePanel
 * goes through the rows in table order and asks the database for the descriptions; a code it does
 * not have ends in RefusedCode or, after a message, in ui::Abort. The order of the rows matters,
 * because a later row reads what an earlier one has settled, as the address does with the
 * warehouse.
 */
#include "stock_report/filter_panel_fields.h"

#include "data/database_routines.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "stock_report/grouping_catalogue.h"
#include "stock_report/window_texts.h"

#include <QDate>

namespace est03 {

namespace {

using S = FilterPanelState;
using Role = PanelRole;
using Kind = PanelRowKind;
using Place = PanelPlace;

// The texts of the echoes are the window's, translated in its context (WindowTexts).
// ---------------------------------------------------------------- reading option values

QDate dateValue(const QString &option, const QString &value)
{
    // The text must match the format and be a day of the calendar: "29/02/2024" is taken,
    // "29/02/2023" has the right form and is still refused.
    const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw OptionError(QStringLiteral("%1: '%2' is not a date (dd/mm/yyyy)").arg(option, value));
    return d;
}

QDateTime momentValue(const QString &option, const QString &value)
{
    const QString v = value.trimmed();
    // A format has to match the whole text, so at most one of them fits. "05/03/2024 14:30" fails
    // the first and matches the second, with 0 seconds; "05/03/2024" reaches the third and means
    // midnight at the start of that day.
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime moment = QDateTime::fromString(v, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    throw OptionError(QStringLiteral("%1: '%2' is not a date and time (dd/mm/yyyy [hh:mm[:ss]])").arg(option, value));
}

// Takes whole numbers from 0 up, or from -1 up when the field knows a "without" choice: with
// allowWithout, "-1" passes and "-2" is refused. An empty text is no number and is refused too, as
// is one too large for 64 bits.
QString codeValue(const QString &option, const QString &value, bool allowWithout)
{
    bool whole = false;
    const qint64 code = value.trimmed().toLongLong(&whole);
    if (!whole || code < (allowWithout ? -1 : 0))
        throw OptionError(QStringLiteral("%1: '%2' is not a valid code").arg(option, value));
    // The number is written out afresh, so " 007 " becomes "7" and "00" becomes "0". The echoes
    // rely on this: they recognise "all" by comparing the text with "0".
    return QString::number(code);
}

// Splits at the commas and trims the items: "10, 20" gives "10" and "20". Empty items are kept, so
// "10,,20" gives three items and an empty value gives one empty item.
QStringList listValue(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(',')))
        items << item.trimmed();
    return items;
}

int groupingValue(const QString &option, const QString &value)
{
    bool number = false;
    const int item = value.trimmed().toInt(&number);
    // A number counts only when it is a position in the catalogue. Anything else, a number out of
    // range included, goes on to the comparison with the captions and is refused if none fits.
    if (number && item >= 0 && item < static_cast<int>(groupingCatalogue().size()))
        return item;
    const QString wanted = value.trimmed();
    for (const GroupingEntry &g : groupingCatalogue()) {
        // This has to be a copy, because remove() below changes it in place and the catalogue is
        // shared. The whole caption is compared first; only if that fails are its first four
        // characters cut off and the rest compared, so a name may be given with or without them.
        QString caption = g.caption;
        if (caption.compare(wanted, Qt::CaseInsensitive) == 0
            || caption.remove(0, 4).compare(wanted, Qt::CaseInsensitive) == 0)
            return g.item;
    }
    throw OptionError(QStringLiteral("%1: '%2' is no grouping (0 to 15 or its name; see --help)").arg(option, value));
}

// What an option does with its value, for the usual cases.
auto code(QString S::*member, bool allowWithout = false)
{
    // The captures are by value because the setter is kept in the table long after this call has
    // returned. It holds a pointer to member and no state, so one table serves whatever
    // FilterPanelState is passed in.
    return [member, allowWithout](S &s, const QString &option, const QString &value) {
        s.*member = codeValue(option, value, allowWithout);
    };
}

auto text(QString S::*member)
{
    // The text goes in exactly as given, neither trimmed nor parsed. Unlike code(), this setter
    // never throws OptionError, so a member filled by it may hold any text, also one that is no
    // number.
    return [member](S &s, const QString &, const QString &value) { s.*member = value; };
}

auto list(QStringList S::*member)
{
    // The new list replaces the former one. When the option is applied twice, the second list
    // stands and the two are not joined.
    return [member](S &s, const QString &, const QString &value) { s.*member = listValue(value); };
}

// One end of a period; giving it ticks the period, as the window needs to use it.
auto periodEnd(bool S::*ticked, QDate S::*member)
{
    return [ticked, member](S &s, const QString &option, const QString &value) {
        // The other end of the period is left as it is. On a state from openingPanel, giving just
        // the start therefore makes a period from that day to today.
        s.*ticked = true;
        s.*member = dateValue(option, value);
    };
}

auto tick(bool S::*member)
{
    // The value is ignored, and the setter can only switch the member on; leaving the option out
    // is the way to keep it off.
    return [member](S &s, const QString &, const QString &) { s.*member = true; };
}

auto choose(int S::*member, int item)
{
    // Several options can share one member, each with its own item, as --analitico (0) and
    // --sintetico (1) do. The setter that runs last decides.
    return [member, item](S &s, const QString &, const QString &) { s.*member = item; };
}

// One of `words`, without regard to case; its position is the choice.
auto word(int S::*member, QStringList words, const char *refusal)
{
    return [member, words, refusal](S &s, const QString &option, const QString &value) {
        // The value is put in lower case and then compared exactly, so `words` must be written in
        // lower case. Their order must be that of the row's items, since the position is what the
        // state keeps: "Nao-Listar" is found at 1, the place of "Não Listar" among the items of
        // its choice.
        const int index = words.indexOf(value.trimmed().toLower());
        if (index < 0)
            throw OptionError(QStringLiteral("%1: '%2' %3").arg(option, value, QLatin1String(refusal)));
        s.*member = index;
    };
}

// ---------------------------------------------------------------- echoes

// A check of the panel failed: its message is shown and the run ends.
[[noreturn]] void refuse(const QString &text)
{
    // The message comes first because the exception ends the caller's work. Since this never
    // returns, the callers may use their look-up result right after the test without an else
    // branch.
    ui::Dialogs::instance().message(ui::MessageKind::Warning, text);
    throw ui::Abort();
}

// The company's default warehouse unless one was given, checked and described as the window does.
void echoWarehouse(S &s, const QSet<QString> &given)
{
    // The default replaces whatever the state held, and it depends on the company, so the company
    // code must be in the state by now. `given` is needed because the code alone does not tell a
    // warehouse the user asked for from one that was there before.
    if (!given.contains(QStringLiteral("--warehouse")))
        s.Edt_Almoxarifado = almoxarifadoPadrao(s.edt_empresa);
    // The test comes after the default has been fetched, since a company without a default
    // warehouse gives "0" as well. "0" stands for all warehouses and must not be looked up, or it
    // would be refused as unknown.
    if (s.Edt_Almoxarifado == QLatin1String("0")) {
        s.lbl_AlmoxarifadoDescricao = WindowTexts::tr("<Todos>");
        return;
    }
    const auto warehouse = findWarehouse(panelInteger(s.edt_empresa), s.Edt_Almoxarifado);
    if (!warehouse)
        refuse(WindowTexts::tr("Almoxarifado não localizado!"));
    // The code found replaces the one typed, and echoAddress later searches with it.
    s.Edt_Almoxarifado = warehouse->code;
    s.lbl_AlmoxarifadoDescricao = warehouse->description;
}

void echoProduct(S &s, const QSet<QString> &)
{
    // "0" means all products and is described without asking the database.
    if (s.EdtProduto == QLatin1String("0")) {
        s.Label8 = WindowTexts::tr("<Todos>");
        return;
    }
    // The search is limited to the chosen line and conservation type, so a product that exists can
    // still be refused when it belongs to another line. Both codes are read from the state, which
    // is why the options must have been applied before any echo runs.
    const auto product = productDescription(s.edLinha, panelNumber(s.edtConservacao), panelNumber(s.EdtProduto));
    if (!product)
        refuse(WindowTexts::tr(
                                           "Produto não encontrado para esta linha ou não cadastrado no sistema!"));
    // An empty description is still a product that was found; only a missing value is refused
    // above.
    s.Label8 = *product;
}

void echoMix(S &s, const QSet<QString> &)
{
    // The switch decides, not the code: while it is off, the code is neither checked nor
    // described. While it is on, 0 gets no special treatment and is looked up like any other code,
    // unlike in the warehouse and product rows.
    if (!s.ckbMixProduto)
        return;
    const QVariant mix = BuscaValor(QStringLiteral("KORVA_VEN.PRODUTO_MIX"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("ID_PRODUTO_MIX"), {}, QVariant(panelNumber(s.edtMixProduto)));
    // A null value is the sign that there is no such mix; an empty description that is not null
    // would be accepted.
    if (mix.isNull())
        refuse(WindowTexts::tr(
                                           "Mix de Produto não encontrado ou não cadastrado no sistema!"));
    s.txtMixProduto = mix.toString();
}

// The address filter belongs to the grouping "por Camara e Endereço": there a chamber with an
// address structure is searched by its parts, any other by the address code.
void echoAddress(S &s, const QSet<QString> &given)
{
    // Whether an option was given is asked of `given` and not of the members, so an empty part, as
    // in --street with an empty text, also counts as given.
    const bool structureGiven = given.contains(QStringLiteral("--street")) || given.contains(QStringLiteral("--column"))
                                || given.contains(QStringLiteral("--level"))
                                || given.contains(QStringLiteral("--apartment"));
    // Set before the tests, so that the early returns below leave a label that says no single
    // address was chosen.
    s.Lbl_Endereco = WindowTexts::tr("<Todos>");
    // Under another grouping an address would have no effect, so asking for one is refused instead
    // of passed over. This is an OptionError and not a message of the window: it concerns how the
    // options go together, not what the database holds.
    if (s.cmbQuebra != 14) {
        if (structureGiven || s.Edt_Endereco != QLatin1String("0"))
            throw OptionError(QStringLiteral("an address is a filter of the grouping \"por Camara e Endereço\" (14)"));
        return;
    }
    // Has to be settled before the next two tests, which depend on it. The same flag tells
    // writeControl whether to show the panel with the parts of the address.
    s.Pnl_EstruturaEndereco = CamaraEstruturada(panelNumber(s.edCamara));
    if (structureGiven && !s.Pnl_EstruturaEndereco)
        throw OptionError(
            QStringLiteral("--street, --column, --level and --apartment need a chamber with an address structure"));
    if (s.Pnl_EstruturaEndereco)
        s.Edt_Endereco = QStringLiteral("0");
    if (s.Edt_Endereco == QLatin1String("0"))
        return;
    // The warehouse used here may be the default that echoWarehouse has just filled in, so the
    // address row must stay below the warehouse row in the table. With "0" for all warehouses, the
    // number passed is 0.
    const auto address =
        findAddress(panelNumber(s.edCamara), panelNumber(s.Edt_Almoxarifado), panelNumber(s.Edt_Endereco));
    if (!address)
        refuse(WindowTexts::tr("Endereço inválido ou não cadastrado."));
    // The state keeps both the code that was searched for and the id that was found; on the early
    // returns above, the id is left as it was.
    s.V_Id_EnderecoAlmoxarifado = address->id;
    s.Lbl_Endereco = address->description;
}

// setTypes ties these words to the check boxes by position, so a change in their order must be
// made there as well. They are in lower case because the value is lowered before it is compared.
const char *const kTypes[] = {"tendal", "desossa", "miudos", "subproduto"};

void setTypes(S &s, const QString &option, const QString &value)
{
    // The words are all checked before a box is touched, so a refused list leaves the state
    // unchanged. An empty item is no type either: "tendal," is refused because of what follows the
    // comma.
    const QStringList types = listValue(value.toLower());
    for (const QString &t : types)
        if (!QStringList{kTypes[0], kTypes[1], kTypes[2], kTypes[3]}.contains(t))
            throw OptionError(QStringLiteral("%1: '%2' is no product type").arg(option, t));
    // The four boxes are all assigned, so the list states the full choice and does not add to it:
    // "tendal,miudos" ticks those two and clears the other two, whatever they were before.
    s.chkTendal = types.contains(QLatin1String(kTypes[0]));
    s.chkDesossa = types.contains(QLatin1String(kTypes[1]));
    s.chkMiudos = types.contains(QLatin1String(kTypes[2]));
    s.chkSubProduto = types.contains(QLatin1String(kTypes[3]));
}

void setBaseDate(S &s, const QString &option, const QString &value)
{
    // This writes a member that --blocked writes too, so the order of the setters counts: when
    // --blocked somente is applied after the base date, its 2 stands; when it is applied before,
    // the 1 set here replaces it.
    s.ckbDataBase = true;
    s.edtDataBase = momentValue(option, value);
    s.grpbxProducaoBloqueada = 1;  // ticking the base date selects "Não Listar"
}

void setMix(S &s, const QString &option, const QString &value)
{
    // echoMix looks at the code only while this switch is on, so the code alone would have no
    // effect. The code may not be negative, as a mix has no "without" choice.
    s.ckbMixProduto = true;
    s.edtMixProduto = codeValue(option, value, false);
}

// A code field's row: caption, code edit, lookup button and description.
std::vector<PanelControl> codeControls(const char *edit, QString S::*code, const char *button, const char *label,
                                       QString S::*description)
{
    // Roles, not positions, are what describePanel goes by: it needs one Code and one Description
    // control, both with a QString member, in a row that has a `code`. The lookup button has no
    // member, as it holds no value.
    return {{.role = Role::Code, .name = edit, .member = code},
            {.role = Role::Lookup, .name = button},
            {.role = Role::Description, .name = label, .member = description}};
}

// Builds the table, one entry per row. A row gets its description either from `code`, a plain
// look-up of its key, or from `echo`, a function with checks of its own; rows such as the memos,
// periods and choices have neither, and describePanel passes over them. To add an option it is
// enough to give its row a name, help text and setter here, as long as the state has a member for
// it.
std::vector<FilterPanelField> makeFields()
{
    // The order is also the order of the database checks, so it decides which of several bad codes
    // is reported first. QT_TRANSLATE_NOOP only marks a caption for the translators, in the
    // context named; the text stays untranslated here and has to be translated where it is shown.
    // Designated initializers must follow the order in which the members are declared, and a
    // member left out keeps its default.
    return {
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Empresa"),
         .controls = codeControls("edt_empresa", &S::edt_empresa, "btn_empresa", "Label4", &S::Label4),
         .options = {{.name = "--company", .value = "N", .help = "Empresa", .set = code(&S::edt_empresa)}},
         .code = CodeField::Empresa},
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Almoxarifado"),
         .controls = codeControls("Edt_Almoxarifado", &S::Edt_Almoxarifado, "b_almoxarifado",
                                  "lbl_AlmoxarifadoDescricao", &S::lbl_AlmoxarifadoDescricao),
         .options = {{.name = "--warehouse",
                      .value = "N",
                      .help = "Almoxarifado (default: the company's default warehouse)",
                      .set = code(&S::Edt_Almoxarifado)}},
         .echo = echoWarehouse},
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Linha de Produto"),
         .controls = codeControls("edLinha", &S::edLinha, "b_Linha", "lblLinha", &S::lblLinha),
         .keys = kDigitKeys,
         .maxLength = 10,
         .options = {{.name = "--line", .value = "N", .help = "Linha de Produto", .set = code(&S::edLinha)}},
         .code = CodeField::Linha},
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Câmara"),
         .controls = codeControls("edCamara", &S::edCamara, "b_Camara", "lblCamara", &S::lblCamara),
         .keys = kSignedDigitKeys,
         .options = {{.name = "--chamber",
                      .value = "N",
                      .help = "Câmara (-1: <Sem Câmara>)",
                      .set = code(&S::edCamara, true)}},
         .code = CodeField::Camara},
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Contrato"),
         .controls = codeControls("edContrato", &S::edContrato, "b_Contrato", "lblContrato", &S::lblContrato),
         .keys = kSignedDigitKeys,
         .options = {{.name = "--contract",
                      .value = "N",
                      .help = "Contrato (-1: <Sem Contrato>)",
                      .set = code(&S::edContrato, true)}},
         .code = CodeField::Contrato},
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Tipo Conservação"),
         .controls =
             codeControls("edtConservacao", &S::edtConservacao, "btnConservacao", "txtConservacao", &S::txtConservacao),
         .keys = kSignedDigitKeys,
         .options =
             {{.name = "--conservation", .value = "N", .help = "Tipo Conservação", .set = code(&S::edtConservacao)}},
         .code = CodeField::Conservacao},
        {.place = Place::Filtro,
         .kind = Kind::Code,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Código Produto"),
         .controls = codeControls("EdtProduto", &S::EdtProduto, "SpeedButton1", "Label8", &S::Label8),
         .options = {{.name = "--product", .value = "N", .help = "Código Produto", .set = code(&S::EdtProduto)}},
         .echo = echoProduct},
        {.place = Place::Filtro,
         .kind = Kind::SwitchedCode,
         .controls = {{.role = Role::Switch,
                       .name = "ckbMixProduto",
                       .member = &S::ckbMixProduto,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "    Mix de Produto")},
                      {.role = Role::Code, .name = "edtMixProduto", .member = &S::edtMixProduto},
                      {.role = Role::Lookup, .name = "btnMixProduto"},
                      {.role = Role::Description, .name = "txtMixProduto", .member = &S::txtMixProduto}},
         .options = {{.name = "--mix", .value = "N", .help = "Mix de Produto", .set = setMix}},
         .echo = echoMix},
        {.place = Place::Filtro,
         .kind = Kind::Memo,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "SIF"),
         .controls = {{.role = Role::Memo, .name = "MemoSIF", .member = &S::MemoSIF}},
         .lines = 3,
         .options = {{.name = "--sif", .value = "N[,N...]", .help = "SIF", .set = list(&S::MemoSIF)}}},
        {.place = Place::Filtro,
         .kind = Kind::Checks,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Tipo Produto"),
         .controls = {{.role = Role::Check,
                       .name = "chkTendal",
                       .member = &S::chkTendal,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Tendal")},
                      {.role = Role::Check,
                       .name = "chkDesossa",
                       .member = &S::chkDesossa,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Desossa")},
                      {.role = Role::Check,
                       .name = "chkMiudos",
                       .member = &S::chkMiudos,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Miúdos")},
                      {.role = Role::Check,
                       .name = "chkSubProduto",
                       .member = &S::chkSubProduto,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Sub-Produto")}},
         .options = {{.name = "--types",
                      .value = "LIST",
                      .help = "Tipo Produto: tendal,desossa,miudos,subproduto",
                      .set = setTypes}}},
        {.place = Place::Filtro,
         .kind = Kind::SwitchedMoment,
         .controls = {{.role = Role::Switch,
                       .name = "ckbDataBase",
                       .member = &S::ckbDataBase,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "           Data Base")},
                      {.role = Role::Moment, .name = "edtDataBase", .member = &S::edtDataBase}},
         .options = {{.name = "--base-date",
                      .value = "DATE",
                      .help = "Data Base (dd/mm/yyyy [hh:mm[:ss]])",
                      .set = setBaseDate}}},
        {.place = Place::Filtro,
         .kind = Kind::SwitchedPeriod,
         .controls = {{.role = Role::Switch,
                       .name = "Chk_Periodo",
                       .member = &S::Chk_Periodo,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "    Data Produção")},
                      {.role = Role::Date, .name = "DT_Inicial", .member = &S::DT_Inicial},
                      {.role = Role::Date, .name = "DT_Final", .member = &S::DT_Final}},
         .options = {{.name = "--production-from",
                      .value = "DATE",
                      .help = "Data Produção, from",
                      .set = periodEnd(&S::Chk_Periodo, &S::DT_Inicial)},
                     {.name = "--production-to",
                      .value = "DATE",
                      .help = "Data Produção, to",
                      .set = periodEnd(&S::Chk_Periodo, &S::DT_Final)}}},
        {.place = Place::Filtro,
         .kind = Kind::Range,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Dias Estoque"),
         .controls = {{.role = Role::Text, .name = "EdtDiasEstoqueIni", .member = &S::EdtDiasEstoqueIni},
                      {.role = Role::Text, .name = "EdtDiasEstoqueFim", .member = &S::EdtDiasEstoqueFim}},
         .keys = kSignedDigitKeys,
         .options = {{.name = "--stock-days-from",
                      .value = "N",
                      .help = "Dias Estoque, from (default 0)",
                      .set = text(&S::EdtDiasEstoqueIni)},
                     {.name = "--stock-days-to",
                      .value = "N",
                      .help = "Dias Estoque, to (default 9999)",
                      .set = text(&S::EdtDiasEstoqueFim)}}},
        {.place = Place::Filtro,
         .kind = Kind::Memo,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Espécie Movimento"),
         .controls = {{.role = Role::Memo, .name = "edtEspecieMovimento", .member = &S::edtEspecieMovimento},
                      {.role = Role::Lookup, .name = "btnEspecieMovimento"}},
         .lines = 2,
         .options = {{.name = "--species",
                      .value = "S[,S...]",
                      .help = "Espécie Movimento",
                      .set = list(&S::edtEspecieMovimento)}}},
        {.place = Place::Filtro,
         .kind = Kind::SwitchedPeriod,
         .controls = {{.role = Role::Switch,
                       .name = "chk_dataEmbalagem",
                       .member = &S::chk_dataEmbalagem,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", " Data Embalagem")},
                      {.role = Role::Date, .name = "DT_EmbalagemInicio", .member = &S::DT_EmbalagemInicio},
                      {.role = Role::Date, .name = "DT_EmbalagemFim", .member = &S::DT_EmbalagemFim}},
         .options = {{.name = "--packing-from",
                      .value = "DATE",
                      .help = "Data Embalagem, from",
                      .set = periodEnd(&S::chk_dataEmbalagem, &S::DT_EmbalagemInicio)},
                     {.name = "--packing-to",
                      .value = "DATE",
                      .help = "Data Embalagem, to",
                      .set = periodEnd(&S::chk_dataEmbalagem, &S::DT_EmbalagemFim)}}},
        {.place = Place::Lote,
         .kind = Kind::Memo,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Lote Abate"),
         .controls = {{.role = Role::Memo, .name = "memoLoteAbate", .member = &S::memoLoteAbate},
                      {.role = Role::Lookup, .name = "btnLoteAbate"}},
         .options = {{.name = "--lots", .value = "N[,N...]", .help = "Lote Abate", .set = list(&S::memoLoteAbate)}}},
        {.place = Place::ChekCamara,
         .kind = Kind::Check,
         .controls = {{.role = Role::Check,
                       .name = "chkListarSomenteCaixasDisponivel",
                       .member = &S::chkListarSomenteCaixasDisponivel,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral",
                                                    "Listar Somente Caixas em Câmaras Disponíveis para Venda")}},
         .options = {{.name = "--available-only",
                      .help = "Listar Somente Caixas em Câmaras Disponíveis para Venda",
                      .set = tick(&S::chkListarSomenteCaixasDisponivel)}}},
        {.place = Place::ListarCaixasProducaoBloqueada,
         .kind = Kind::Choice,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Produção Bloqueada"),
         .controls = {{.role = Role::Choice, .name = "grpbxProducaoBloqueada", .member = &S::grpbxProducaoBloqueada},
                      {.role = Role::Item,
                       .name = "grpbxProducaoBloqueada0",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Listar")},
                      {.role = Role::Item,
                       .name = "grpbxProducaoBloqueada1",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Não Listar")},
                      {.role = Role::Item,
                       .name = "grpbxProducaoBloqueada2",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Lista somente bloqueadas")}},
         // Enter goes from the availability check box straight on to the grouping.
         .tabStop = false,
         .options = {{.name = "--blocked",
                      .value = "listar|nao-listar|somente",
                      .help = "Produção Bloqueada: Listar, Não Listar, Lista somente bloqueadas",
                      .set = word(&S::grpbxProducaoBloqueada, {"listar", "nao-listar", "somente"},
                                  "is none of listar, nao-listar, somente")}}},
        {.place = Place::Quebra,
         .kind = Kind::List,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Quebra"),
         .controls = {{.role = Role::List, .name = "cmbQuebra", .member = &S::cmbQuebra}},
         .options = {{.name = "--grouping",
                      .value = "N|NAME",
                      .help = "Quebra (0 \"por Linha de Produto\" to 15 \"por Almoxarifado\")",
                      .set = [](S &s, const QString &option,
                                const QString &value) { s.cmbQuebra = groupingValue(option, value); }}}},
        {.place = Place::CamaraEndereco,
         .kind = Kind::Address,
         .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Endereço"),
         .controls = {{.role = Role::Code, .name = "Edt_Endereco", .member = &S::Edt_Endereco},
                      {.role = Role::Lookup, .name = "SpB_Endereco"},
                      {.role = Role::Description, .name = "Lbl_Endereco", .member = &S::Lbl_Endereco},
                      {.role = Role::Panel, .name = "Pnl_EstruturaEndereco", .member = &S::Pnl_EstruturaEndereco},
                      {.role = Role::Text,
                       .name = "Edt_CamaraRua",
                       .member = &S::Edt_CamaraRua,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Rua")},
                      {.role = Role::Text,
                       .name = "Edt_CamaraColuna",
                       .member = &S::Edt_CamaraColuna,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Coluna")},
                      {.role = Role::Text,
                       .name = "Edt_CamaraNivel",
                       .member = &S::Edt_CamaraNivel,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Nível")},
                      {.role = Role::Text,
                       .name = "Edt_CamaraApto",
                       .member = &S::Edt_CamaraApto,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Apto")}},
         .keys = kSignedDigitKeys,
         .options = {{.name = "--address",
                      .value = "N",
                      .help = "Endereço (\"por Camara e Endereço\")",
                      .set = code(&S::Edt_Endereco)},
                     {.name = "--street",
                      .value = "TEXT",
                      .help = "Rua (chamber with an address structure)",
                      .set = text(&S::Edt_CamaraRua)},
                     {.name = "--column", .value = "TEXT", .help = "Coluna", .set = text(&S::Edt_CamaraColuna)},
                     {.name = "--level", .value = "TEXT", .help = "Nível", .set = text(&S::Edt_CamaraNivel)},
                     {.name = "--apartment", .value = "TEXT", .help = "Apto", .set = text(&S::Edt_CamaraApto)}},
         .echo = echoAddress},
        {.place = Place::Opcao,
         .kind = Kind::Choice,
         .controls = {{.role = Role::Choice, .name = "rgTipoRelatorio", .member = &S::rgTipoRelatorio},
                      {.role = Role::Item,
                       .name = "rgTipoRelatorio0",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Analítico")},
                      {.role = Role::Item,
                       .name = "rgTipoRelatorio1",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Sintético")}},
         .options = {{.name = "--analitico", .help = "Analítico", .set = choose(&S::rgTipoRelatorio, 0)},
                     {.name = "--sintetico",
                      .help = "Sintético (the default)",
                      .set = choose(&S::rgTipoRelatorio, 1)}}},
        {.place = Place::Opcao,
         .kind = Kind::Choice,
         .controls = {{.role = Role::Choice, .name = "rgOrdenacao", .member = &S::rgOrdenacao},
                      {.role = Role::Item,
                       .name = "rgOrdenacao0",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Ordem Código")},
                      {.role = Role::Item,
                       .name = "rgOrdenacao1",
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Ordem Alfabética")}},
         .options = {{.name = "--order",
                      .value = "codigo|alfabetica",
                      .help = "Ordem Código (default) or Ordem Alfabética",
                      .set = word(&S::rgOrdenacao, {"codigo", "alfabetica"}, "is neither codigo nor alfabetica")}}},
        {.place = Place::Opcao,
         .kind = Kind::Check,
         .controls = {{.role = Role::Check,
                       .name = "chkAgruparEnderecadas",
                       .member = &S::chkAgruparEnderecadas,
                       .caption = QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Agrupar Etiquetas Endereçadas")}},
         .options = {{.name = "--group-addressed",
                      .help = "Agrupar Etiquetas Endereçadas (with --analitico)",
                      .set = tick(&S::chkAgruparEnderecadas)}}},
    };
}

}  // namespace

// Returns the first control with the role, or null when the row has none. In a row with several of
// the same role the others are out of its reach: for the address row, Role::Text gives
// Edt_CamaraRua and not the column, level or apartment. The pointer leads into this row's own list
// and is good for as long as the row is.
const PanelControl *FilterPanelField::control(PanelRole role) const
{
    for (const PanelControl &c : controls)
        if (c.role == role)
            return &c;
    return nullptr;
}

const std::vector<FilterPanelField> &filterPanelFields()
{
    // Built at the first call and kept until the program ends, so references and pointers into the
    // table, such as those filterPanelField returns, stay valid.
    static const std::vector<FilterPanelField> fields = makeFields();
    return fields;
}

// Finds the row from the name of any of its controls, not just the edit: "SpB_Endereco" and
// "Edt_CamaraRua" both lead to the address row. The comparison is exact, including case, and a
// name that is in no row gives null. Names must be unique across the table, or the first row would
// hide the later one.
const FilterPanelField *filterPanelField(const QString &controlName)
{
    for (const FilterPanelField &field : filterPanelFields())
        for (const PanelControl &c : field.controls)
            if (controlName == QLatin1String(c.name))
                return &field;
    return nullptr;
}

FilterPanelState openingPanel()
{
    FilterPanelState s;
    // Today has to be taken at each call, since the state may be made long after the program
    // started. The base date is not among these days and keeps the value FilterPanelState gives
    // it.
    for (QDate *day : {&s.DT_Inicial, &s.DT_Final, &s.DT_EmbalagemInicio, &s.DT_EmbalagemFim})
        *day = QDate::currentDate();
    return s;
}

// Fills in the descriptions, the default warehouse and the address data of a state whose options
// have been applied. `given` holds the names of the options used, with their dashes. Exceptions
// are not caught here, so after a refusal the rows above the refused one are already described and
// those below are not; such a state should not be used for a report.
void describePanel(FilterPanelState &state, const QSet<QString> &given)
{
    for (const FilterPanelField &field : filterPanelFields()) {
        if (field.code) {
            // A row with a `code` must have a Code and a Description control with QString members.
            // A missing control would be a null pointer here, and a member of another type makes
            // std::get throw.
            const auto code = std::get<QString S::*>(*field.control(Role::Code)->member);
            const auto description = std::get<QString S::*>(*field.control(Role::Description)->member);
            // The look-up expects a normalized code, which codeValue has seen to for the values
            // that came from options. A code without a row leaves this function as RefusedCode,
            // with no message shown here.
            state.*description = codeFieldDescription(*field.code, state.*code);
        }
        // Runs after the plain look-up, so an echo in a row that also had a `code` would have the
        // last word on the label.
        if (field.echo)
            field.echo(state, given);
    }
}

}  // namespace est03
