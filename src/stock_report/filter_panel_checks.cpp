/*
 * Checks the codes typed in the filter panel and looks up what they stand for in the database. A
 * code is normalised first, with "0" standing for no restriction, then tested as a number and
 * finally searched for by key. codeFieldDescription() and sequencialLinha() throw RefusedCode with
 * a message for the user when a code is malformed or unknown, while the warehouse, product and
 * address searches return an empty optional and leave the decision to the caller. Each search
 * opens a local query of its own, so the functions share no state and can be called in any order.
 */
#include "stock_report/filter_panel_checks.h"

#include "data/database_routines.h"
#include "platform/db/query.h"
#include "stock_report/filter_panel_lookups.h"
#include "stock_report/filter_panel_state.h"
#include "stock_report/window_texts.h"

#include <QCoreApplication>

namespace est03 {

namespace {

const QString kDatabase = QStringLiteral("Data_Base");

bool signedCode(CodeField field)
{
    // These are the fields where codeFieldDescription() gives "-1" a meaning of its own, so a
    // minus sign can begin a valid entry.
    return field == CodeField::Camara || field == CodeField::Contrato;
}

}  // namespace

QString normalizedCode(CodeField field, const QString &text)
{
    // A lone "-" is a negative code left unfinished and counts as blank in the signed fields: "-"
    // becomes "0" for Camara but stays "-" for Linha. Text is not trimmed, so a single space is
    // returned unchanged.
    if (text.isEmpty() || (signedCode(field) && text == QLatin1String("-")))
        return QStringLiteral("0");
    return text;
}

QString codeFieldCaption(CodeField field)
{
    // Indexed by the value of CodeField, so the captions must keep the order of its enumerators,
    // as must the lookups table in codeFieldDescription(). The macro only marks the texts for
    // translation; the tr() call below translates them.
    static const char *const captions[] = {QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Empresa"),
                                           QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Linha de Produto"),
                                           QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Câmara"),
                                           QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Contrato"),
                                           QT_TRANSLATE_NOOP("TF_REstoqueGeral", "Tipo Conservação")};
    return WindowTexts::tr(captions[static_cast<int>(field)]);
}

double checkedNumber(const QString &caption, const QString &text, bool whole)
{
    try {
        const double value = whole ? static_cast<double>(panelInteger(text)) : panelNumber(text);
        return value;
    } catch (const ConversionError &) {
        // A conversion error becomes a refusal that names the field. Both arguments go in with one
        // arg() call, so a "%1" typed by the user is shown as typed and not replaced.
        throw RefusedCode(WindowTexts::tr("%1: \"%2\" não é um código válido.").arg(caption, text.trimmed()));
    }
}

namespace {

// Whole numbers in any of the forms the panel accepts ("7", " 7 ", "7.0") are one code.
bool wholeNumber(double value)
{
    // The cast drops the fraction: 7.0 becomes 7 and compares equal, while 7.5 also becomes 7 and
    // does not.
    return value == static_cast<double>(static_cast<qint64>(value));
}

QString notFound(CodeField field, const QString &code)
{
    // Each field has a whole sentence of its own because the participle agrees with the noun in
    // Portuguese (cadastrada, cadastrado), so one pattern around the caption would not do.
    switch (field) {
    case CodeField::Empresa:
        return WindowTexts::tr("Empresa %1 não cadastrada.").arg(code.trimmed());
    case CodeField::Linha:
        return WindowTexts::tr("Linha de Produto %1 não cadastrada.").arg(code.trimmed());
    case CodeField::Camara:
        return WindowTexts::tr("Câmara %1 não cadastrada.").arg(code.trimmed());
    case CodeField::Contrato:
        return WindowTexts::tr("Contrato %1 não cadastrado.").arg(code.trimmed());
    case CodeField::Conservacao:
        return WindowTexts::tr("Tipo Conservação %1 não cadastrado.").arg(code.trimmed());
    }
    return {};
}

// The column of the row with that key: none when there is no row, a null value when the row has
// no value there (a row without a description still exists).
std::optional<QVariant> rowValue(const char *table, const char *column, const char *key, const QVariant &value)
{
    db::Query q(kDatabase);
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // come from constants in this file; the value searched for is always bound.
    q.setSql(QStringList{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :codigo")
                             .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key))});
    // The variant's type picks the binding. A string key is compared as text, so "007" keeps its
    // zeros; a key of another type goes as a number.
    if (value.typeId() == QMetaType::QString)
        q.paramByName(QStringLiteral("codigo")).setText(value.toString());
    else
        q.paramByName(QStringLiteral("codigo")).setFloat(value.toDouble());
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).value();
}

}  // namespace

QString codeFieldDescription(CodeField field, const QString &code)
{
    struct Lookup {
        const char *table, *column, *key;
        bool integerKey;
        const char *all;
    };
    static const Lookup lookups[] = {
        {"KORVA_FIS.Empresa", "Razao_Social", "Codigo_empresa", false, "<Todas>"},
        {"KORVA_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", false, "<Todas>"},
        {"KORVA_MAT.CAMARA", "DESCRICAO", "CODIGO_CAMARA", true, "<Todas>"},
        {"KORVA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", true, "<Todos>"},
        {"KORVA_VEN.TIPO_CONSERVACAO", "DESCRICAO", "ID_TIPO_CONSERVACAO", true, "<Todos>"},
    };
    // integerKey decides both how the code is parsed and how it is bound, so it has to suit the
    // key column of its row.
    const Lookup &l = lookups[static_cast<int>(field)];
    // The special codes are answered before the database is asked. "-1" is special only for Camara
    // and Contrato; in the other fields it is looked up like any code.
    if (code == QLatin1String("0"))
        return WindowTexts::tr(l.all);
    if (field == CodeField::Camara && code == QLatin1String("-1"))
        return WindowTexts::tr("<Sem Câmara>");
    if (field == CodeField::Contrato && code == QLatin1String("-1"))
        return WindowTexts::tr(" <Sem Contrato>");
    const double number = checkedNumber(codeFieldCaption(field), code, l.integerKey);
    // A text key is parsed as a general number, so "7.5" can get through the check above; it is
    // refused here as not registered, without a query.
    if (!wholeNumber(number))
        throw RefusedCode(notFound(field, code));
    const QVariant key = l.integerKey ? QVariant(number) : QVariant(code);
    const auto description = rowValue(l.table, l.column, l.key, key);
    if (!description)
        throw RefusedCode(notFound(field, code));
    // A row with no description is still a valid code and gives an empty text; only a missing row
    // is refused.
    return description->isNull() ? QString() : description->toString();
}

double sequencialLinha(const QString &line)
{
    const QString code = line.trimmed();
    // Blank and "0" both mean no particular line and give 0 without a query.
    if (code.isEmpty() || code == QLatin1String("0"))
        return 0;
    // Called only for the exception it throws on text that is not a number; the search below uses
    // the text itself.
    checkedNumber(codeFieldCaption(CodeField::Linha), code, false);
    const auto key = rowValue("KORVA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", QVariant(line));
    // A null key is refused like a missing row, because the caller needs the number;
    // codeFieldDescription() accepts a null since it only shows it.
    if (!key || key->isNull())
        throw RefusedCode(notFound(CodeField::Linha, line));
    return key->toDouble();
}

std::optional<Warehouse> findWarehouse(qint64 company, const QString &code)
{
    db::Query q(kDatabase);
    // The lookup's own SQL is wrapped as a subquery, so a typed code is accepted only if the
    // lookup would list it for this company. The quoted column alias must match the one in that
    // SQL exactly, accent and case included.
    q.setSql(QStringList{QStringLiteral(" SELECT T.* FROM ( "), stock_report::warehouseLookupSql(company),
                         QStringLiteral(" ) T"), QStringLiteral(" WHERE T.\"Código\" = :codigo_almoxarifado")});
    q.paramByName(QStringLiteral("codigo_almoxarifado")).setText(code.trimmed());
    q.open();
    if (q.eof())
        return std::nullopt;
    return Warehouse{q.fieldByName(QStringLiteral("Código")).asString(),
                     q.fieldByName(QStringLiteral("Descrição")).asString()};
}

QString almoxarifadoPadrao(const QString &company)
{
    db::Query q(kDatabase);
    q.setSql(QStringList{QStringLiteral(" SELECT p.almoxarifado_padrao "),
                         QStringLiteral("   FROM korva_ven.parametros p "),
                         QStringLiteral("  WHERE p.codigo_empresa = :codigo_empresa ")});
    db::Param &p = q.paramByName(QStringLiteral("codigo_empresa"));
    // "0" stands for all companies, which has no parameters row to read, so the current company's
    // default is taken instead.
    if (company.trimmed() == QLatin1String("0"))
        p.setFloat(EmpresaAtual().toDouble());
    else
        p.setText(company);
    q.open();
    // A company without a parameters row gets "0", the same code that stands for no restriction
    // elsewhere in the panel.
    if (q.eof())
        return QStringLiteral("0");
    return QString::number(q.fieldByName(QStringLiteral("almoxarifado_padrao")).asInteger());
}

std::optional<QString> productDescription(const QString &line, double conservation, double product)
{
    db::Query q(kDatabase);
    // Each decode() drops its condition when the parameter is 0 by comparing the column with
    // itself: conservation 0 accepts every product that has a conservation type, 3 only those of
    // type 3. The product code has no such escape and must match. Only the first row found is
    // used.
    q.setSql(QStringList{
        QStringLiteral(" Select p.descricao from korva_ven.produto p , korva_ven.linha l "),
        QStringLiteral("   where l.codigo_linha  = decode(:codigo_linha,0,codigo_linha,:codigo_linha) "),
        QStringLiteral("     and p.id_tipo_conservacao = "
                       "decode(:id_tipo_conservacao,0,id_tipo_conservacao,:id_tipo_conservacao) "),
        QStringLiteral("     and p.codigo_produto  = :codigo_produto  and l.sequencial_linha = p.sequencial_linha "),
    });
    q.paramByName(QStringLiteral("codigo_produto")).setFloat(product);
    q.paramByName(QStringLiteral("codigo_linha")).setText(line);
    q.paramByName(QStringLiteral("id_tipo_conservacao")).setFloat(conservation);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.fieldByName(QStringLiteral("descricao")).asString();
}

std::optional<Address> findAddress(double chamber, double warehouse, double address)
{
    db::Query q(kDatabase);
    // The number typed is matched against busca, while the Address returned carries
    // id_endereco_almoxarifado, a different column. Chamber and warehouse restrict only when they
    // are not 0: with chamber 0 and warehouse 12, an address in any chamber of warehouse 12 will
    // do, and the first one found is taken.
    q.setSql(QStringList{
        QStringLiteral("select e.busca, e.descricao, e.id_endereco_almoxarifado "),
        QStringLiteral("  from korva_mat.camara c "),
        QStringLiteral(" inner join korva_mat.endereco_almoxarifado e on c.id_camara = e.id_camara "),
        QStringLiteral(" where c.codigo_camara = decode(nvl(:codigo_camara,0),0,c.codigo_camara,:codigo_camara) "),
        QStringLiteral("   and e.codigo_almoxarifado = "
                       "decode(nvl(:codigo_almoxarifado,0),0,e.codigo_almoxarifado,:codigo_almoxarifado) "),
        QStringLiteral("   and e.busca = :codigo_endereco "),
    });
    q.paramByName(QStringLiteral("codigo_camara")).setFloat(chamber);
    q.paramByName(QStringLiteral("codigo_almoxarifado")).setFloat(warehouse);
    q.paramByName(QStringLiteral("codigo_endereco")).setFloat(address);
    q.open();
    if (q.eof())
        return std::nullopt;
    return Address{QString::number(q.fieldByName(QStringLiteral("id_endereco_almoxarifado")).asInteger()),
                   q.fieldByName(QStringLiteral("descricao")).asString()};
}

bool CamaraEstruturada(double chamber)
{
    db::Query q(kDatabase);
    // A chamber counts as structured when at least one of its five parts has both a position and a
    // size; a position without its size does not count.
    q.setSql(QStringList{
        QStringLiteral("select count(*) estruturada from korva_mat.camara c"),
        QStringLiteral(" where c.codigo_camara = :codigo_camara"),
        QStringLiteral("   and ((c.posicao_camara is not null and c.tamanho_camara is not null)"),
        QStringLiteral("     or (c.posicao_rua is not null and c.tamanho_rua is not null)"),
        QStringLiteral("     or (c.posicao_coluna is not null and c.tamanho_coluna is not null)"),
        QStringLiteral("     or (c.posicao_nivel is not null and c.tamanho_nivel is not null)"),
        QStringLiteral("     or (c.posicao_apto is not null and c.tamanho_apto is not null))"),
    });
    q.paramByName(QStringLiteral("codigo_camara")).setFloat(chamber);
    q.open();
    // count(*) without grouping gives one row even when nothing matches, so eof() needs no test
    // and an unknown chamber yields 0, hence false.
    return q.fieldByName(QStringLiteral("estruturada")).asInteger() > 0;
}

}  // namespace est03
