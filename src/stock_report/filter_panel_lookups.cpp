/*
 * Builds the SQL text behind the panel's lookup buttons and runs none of it. Each builder fills a
 * LookupStatement, taking column titles from as() and added rows from addedRowText(), and text()
 * joins the parts. Nothing is kept between calls, so a statement depends only on its arguments
 * and, where it has added rows, on the interface language. Codes reach the text through number(),
 * as digits with a possible minus sign.
 */
#include "stock_report/filter_panel_lookups.h"

#include "stock_report/window_texts.h"

#include <QStringList>

namespace est03::stock_report {

namespace {

QString number(qint64 value) { return QString::number(value); }

// A column's name in the statement: the search reads it as it stands, and the grid shows it
// translated under the context "LookupColumns" (QT_TRANSLATE_NOOP marks each one for lupdate).
QString as(const char *title) { return QStringLiteral(" \"") + QString::fromUtf8(title) + QLatin1Char('"'); }

// The text of an added row ("<Todas>", "<Sem Câmara>") as an SQL literal in the language of the
// interface, after the spaces that sort it first. The text is the module's own, never typed, but its
// quotes are doubled all the same.
QString addedRowText(const char *spaces, const char *text)
{
    // Translation comes before the doubling, because tr() finds the text by its original wording.
    // A translated d'été becomes d''été, so its quote does not end the literal.
    QString shown = WindowTexts::tr(text);
    shown.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + QLatin1String(spaces) + shown + QLatin1Char('\'');
}

// The parts of a lookup statement, put together in their order.
struct LookupStatement {
    QString select;
    QString source;
    QStringList conditions = {};
    // Each must give as many values as the select list has columns, in matching types, or the
    // database rejects the UNION ALL.
    QStringList addedRows = {};  // select lists of further UNION ALL branches, each from dual
    // With added rows this sorts the wrapped query, so it must name a result column such as
    // "Linha"; without them it may name a table's column, such as a.codigo_almoxarifado.
    QString order = {};

    // Untranslated, the line lookup comes out as: select * from (select codigo_linha "Código",
    // descricao "Linha" from korva_ven.linha union all select 0, ' <Todas>' from dual) order by
    // "Linha".
    QString text() const
    {
        QString sql = QStringLiteral("select ") + select + QStringLiteral(" from ") + source;
        // The conditions go in ahead of the added rows and so filter the first branch alone; an
        // added row stays in the list whatever the filter.
        if (!conditions.isEmpty())
            sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        for (const QString &row : addedRows)
            sql += QStringLiteral(" union all select ") + row + QStringLiteral(" from dual");
        if (!addedRows.isEmpty())
            sql = QStringLiteral("select * from (") + sql + QLatin1Char(')');
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order;
        return sql;
    }
};

}  // namespace

// "12,5", an empty text and a number too large for 64 bits all give 0, while "-1" stays -1. Unlike
// panelInteger it does not throw, so a lookup can still open over a field that does not read as a
// number.
qint64 panelCode(const QString &fieldText)
{
    bool whole = false;
    const qint64 value = fieldText.trimmed().toLongLong(&whole);
    return whole ? value : 0;
}

QString companyLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("codigo_empresa") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código Empresa")) + QStringLiteral(", razao_social")
                  + as(QT_TRANSLATE_NOOP("LookupColumns", "Razão Social")),
        .source = QStringLiteral("korva_fis.empresa"),
        .conditions = {QStringLiteral("korva.permissao_empresa(empresa.codigo_empresa) = 1")},
    }.text();
}

QString warehouseLookupSql(qint64 company)
{
    // Company 0 matches the decode although it is quoted, because Oracle compares in the type of
    // the first search value, the number 0. The condition then reads codigo_empresa =
    // codigo_empresa and passes each row that has a company; company 5 leaves only its own rows.
    // arg() fills both %1 at once.
    const QString c = QLatin1Char('\'') + number(company) + QLatin1Char('\'');
    return LookupStatement{
        .select = QStringLiteral("a.codigo_almoxarifado") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código")) + QStringLiteral(", a.nome")
                  + as(QT_TRANSLATE_NOOP("LookupColumns", "Descrição")) + QStringLiteral(", a.ativo"),
        .source = QStringLiteral("korva_mat.almoxarifado a"),
        .conditions = {QStringLiteral("a.codigo_empresa = decode(%1, 0, a.codigo_empresa, %1)").arg(c)},
        .order = QStringLiteral("a.codigo_almoxarifado"),
    }.text();
}

QString lineLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("codigo_linha") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código")) + QStringLiteral(", descricao")
                  + as(QT_TRANSLATE_NOOP("LookupColumns", "Linha")),
        .source = QStringLiteral("korva_ven.linha"),
        .addedRows = {QStringLiteral("0, ") + addedRowText(" ", "<Todas>")},
        .order = QStringLiteral("\"Linha\""),
    }.text();
}

// The leading spaces set the order of the added rows: two before "<Todas>" (0), one before "<Sem
// Câmara>" (-1). Their closing 0 fills the numero_camara column. A chamber is shown as name and
// code, such as "Túnel - 7".
QString chamberLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("codigo_camara") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código"))
                  + QStringLiteral(", descricao||' - '||codigo_camara") + as(QT_TRANSLATE_NOOP("LookupColumns", "Câmara"))
                  + QStringLiteral(", numero_camara") + as(QT_TRANSLATE_NOOP("LookupColumns", "Número Câmara")),
        .source = QStringLiteral("korva_mat.camara"),
        .addedRows = {QStringLiteral("0, ") + addedRowText("  ", "<Todas>") + QStringLiteral(", 0"),
                      QStringLiteral("-1, ") + addedRowText(" ", "<Sem Câmara>") + QStringLiteral(", 0")},
        .order = QStringLiteral("\"Câmara\""),
    }.text();
}

// The added rows give ' ' for the customer reference, to fill the third column. The space in "
// <Sem Contrato>" is part of the text tr() looks up, so moving it to the first argument would
// change the key of its translation.
QString contractLookupSql(qint64 company)
{
    const QString e = number(company);
    return LookupStatement{
        .select = QStringLiteral("id_ordem_venda") + as(QT_TRANSLATE_NOOP("LookupColumns", "Id"))
                  + QStringLiteral(", substr(descricao, 1, 55)") + as(QT_TRANSLATE_NOOP("LookupColumns", "Ordem venda"))
                  + QStringLiteral(", numero_referencia_cliente") + as(QT_TRANSLATE_NOOP("LookupColumns", "Número ref.")),
        .source = QStringLiteral("korva_ven.ordem_venda"),
        .conditions = {QStringLiteral("codigo_empresa = DECODE(%1, 0, codigo_empresa, %1)").arg(e)},
        // " <Sem Contrato>" carries its own leading space
        .addedRows = {QStringLiteral("0, ") + addedRowText("  ", "<Todos>") + QStringLiteral(", ' '"),
                      QStringLiteral("-1, ") + addedRowText("", " <Sem Contrato>") + QStringLiteral(", ' '")},
        .order = QStringLiteral("\"Ordem venda\""),
    }.text();
}

QString conservationLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("id_tipo_conservacao") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código"))
                  + QStringLiteral(", descricao") + as(QT_TRANSLATE_NOOP("LookupColumns", "Descrição")),
        .source = QStringLiteral("korva_ven.tipo_conservacao"),
        .order = QStringLiteral("id_tipo_conservacao"),
    }.text();
}

QString productLookupSql(qint64 line, qint64 conservation)
{
    QStringList conditions;
    if (line != 0)
        conditions << QStringLiteral("l.codigo_linha = ") + number(line);
    if (conservation != 0)
        conditions << QStringLiteral("p.id_tipo_conservacao = ") + number(conservation);
    return LookupStatement{
        .select = QStringLiteral("p.codigo_produto") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código Produto"))
                  + QStringLiteral(", p.descricao") + as(QT_TRANSLATE_NOOP("LookupColumns", "Descrição")),
        .source = QStringLiteral("korva_ven.produto p inner join korva_ven.linha l on l.sequencial_linha = p.sequencial_linha"),
        .conditions = conditions,
        .addedRows = {QStringLiteral("0, ") + addedRowText("", "<Todos>")},
        .order = QStringLiteral("\"Código Produto\""),
    }.text();
}

QString mixLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("pm.id_produto_mix") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código"))
                  + QStringLiteral(", pm.descricao") + as(QT_TRANSLATE_NOOP("LookupColumns", "Descrição")),
        .source = QStringLiteral("korva_ven.produto_mix pm"),
        .order = QStringLiteral("pm.id_produto_mix asc"),
    }.text();
}

// Each code is tested on its own: warehouse 4 with chamber 0 lists the addresses of warehouse 4 in
// whichever chamber. The inner join leaves out addresses that have no chamber.
QString addressLookupSql(qint64 warehouse, qint64 chamber)
{
    const QString w = number(warehouse), k = number(chamber);
    return LookupStatement{
        .select = QStringLiteral("e.busca") + as(QT_TRANSLATE_NOOP("LookupColumns", "Código")) + QStringLiteral(", e.descricao")
                  + as(QT_TRANSLATE_NOOP("LookupColumns", "Descrição")) + QStringLiteral(", e.ATIVO"),
        .source = QStringLiteral("korva_mat.camara c inner join korva_mat.endereco_almoxarifado e on c.id_camara = e.id_camara"),
        .conditions = {QStringLiteral("e.codigo_almoxarifado = decode(nvl(%1,0), 0, e.codigo_almoxarifado, %1)").arg(w),
                       QStringLiteral("c.codigo_camara = decode(nvl(%1,0), 0, c.codigo_camara, %1)").arg(k)},
        .order = QStringLiteral("e.descricao"),
    }.text();
}

// The company is compared directly, with no rule that 0 means all, so btnLoteAbateClick replaces 0
// before it calls this.
QString slaughterLotLookupSql(qint64 company)
{
    return LookupStatement{
        .select = QStringLiteral("lo.numero_lote") + as(QT_TRANSLATE_NOOP("LookupColumns", "Número Lote")) + QStringLiteral(", lo.data")
                  + as(QT_TRANSLATE_NOOP("LookupColumns", "Data Abate")) + QStringLiteral(", lo.sequencia")
                  + as(QT_TRANSLATE_NOOP("LookupColumns", "Sequência")),
        .source = QStringLiteral("korva_pec.lote_abate lo inner join korva_pec.ordem_compra_gado oc "
                                 "on lo.id_ordem_compra_gado = oc.id_ordem_compra_gado"),
        .conditions = {QStringLiteral("oc.codigo_empresa = ") + number(company)},
        .order = QStringLiteral("lo.data desc"),
    }.text();
}

QString speciesLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("E.CODIGO_ESPECIE") + as(QT_TRANSLATE_NOOP("LookupColumns", "Espécie"))
                  + QStringLiteral(", E.DESCRICAO") + as(QT_TRANSLATE_NOOP("LookupColumns", "Descrição")),
        .source = QStringLiteral("KORVA_MAT.ESPECIE E"),
        .order = QStringLiteral("E.CODIGO_ESPECIE"),
    }.text();
}

}  // namespace est03::stock_report
