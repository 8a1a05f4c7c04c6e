#include "stock_report/filter_panel_lookups.h"

#include <QStringList>

namespace est03::stock_report {

namespace {

QString number(qint64 value) { return QString::number(value); }

// The parts of a lookup statement, put together in their order.
struct LookupStatement {
    QString select;
    QString source;
    QStringList conditions = {};
    QStringList addedRows = {};  // select lists of further UNION ALL branches, each from dual
    QString order = {};

    QString text() const
    {
        QString sql = QStringLiteral("select ") + select + QStringLiteral(" from ") + source;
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

qint64 panelCode(const QString &fieldText)
{
    bool whole = false;
    const qint64 value = fieldText.trimmed().toLongLong(&whole);
    return whole ? value : 0;
}

QString companyLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("codigo_empresa \"Código Empresa\", razao_social \"Razão Social\""),
        .source = QStringLiteral("korva_fis.empresa"),
        .conditions = {QStringLiteral("korva.permissao_empresa(empresa.codigo_empresa) = 1")},
    }.text();
}

QString warehouseLookupSql(qint64 company)
{
    const QString c = QLatin1Char('\'') + number(company) + QLatin1Char('\'');
    return LookupStatement{
        .select = QStringLiteral("a.codigo_almoxarifado \"Código\", a.nome \"Descrição\", a.ativo"),
        .source = QStringLiteral("korva_mat.almoxarifado a"),
        .conditions = {QStringLiteral("a.codigo_empresa = decode(%1, 0, a.codigo_empresa, %1)").arg(c)},
        .order = QStringLiteral("a.codigo_almoxarifado"),
    }.text();
}

QString lineLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("codigo_linha \"Código\", descricao \"Linha\""),
        .source = QStringLiteral("korva_ven.linha"),
        .addedRows = {QStringLiteral("0, ' <Todas>'")},
        .order = QStringLiteral("\"Linha\""),
    }.text();
}

QString chamberLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("codigo_camara \"Código\", descricao||' - '||codigo_camara \"Câmara\", "
                                 "numero_camara \"Número Câmara\""),
        .source = QStringLiteral("korva_mat.camara"),
        .addedRows = {QStringLiteral("0, '  <Todas>', 0"), QStringLiteral("-1, ' <Sem Câmara>', 0")},
        .order = QStringLiteral("\"Câmara\""),
    }.text();
}

QString contractLookupSql(qint64 company)
{
    const QString e = number(company);
    return LookupStatement{
        .select = QStringLiteral("id_ordem_venda \"Id\", substr(descricao, 1, 55) \"Ordem venda\", "
                                 "numero_referencia_cliente \"Número ref.\""),
        .source = QStringLiteral("korva_ven.ordem_venda"),
        .conditions = {QStringLiteral("codigo_empresa = DECODE(%1, 0, codigo_empresa, %1)").arg(e)},
        .addedRows = {QStringLiteral("0, '  <Todos>', ' '"), QStringLiteral("-1, ' <Sem Contrato>', ' '")},
        .order = QStringLiteral("\"Ordem venda\""),
    }.text();
}

QString conservationLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("id_tipo_conservacao \"Código\", descricao \"Descrição\""),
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
        .select = QStringLiteral("p.codigo_produto \"Código Produto\", p.descricao \"Descrição\""),
        .source = QStringLiteral("korva_ven.produto p inner join korva_ven.linha l on l.sequencial_linha = p.sequencial_linha"),
        .conditions = conditions,
        .addedRows = {QStringLiteral("0, '<Todos>'")},
        .order = QStringLiteral("\"Código Produto\""),
    }.text();
}

QString mixLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("pm.id_produto_mix \"Código\", pm.descricao \"Descrição\""),
        .source = QStringLiteral("korva_ven.produto_mix pm"),
        .order = QStringLiteral("pm.id_produto_mix asc"),
    }.text();
}

QString addressLookupSql(qint64 warehouse, qint64 chamber)
{
    const QString w = number(warehouse), k = number(chamber);
    return LookupStatement{
        .select = QStringLiteral("e.busca \"Código\", e.descricao \"Descrição\", e.ATIVO"),
        .source = QStringLiteral("korva_mat.camara c inner join korva_mat.endereco_almoxarifado e on c.id_camara = e.id_camara"),
        .conditions = {QStringLiteral("e.codigo_almoxarifado = decode(nvl(%1,0), 0, e.codigo_almoxarifado, %1)").arg(w),
                       QStringLiteral("c.codigo_camara = decode(nvl(%1,0), 0, c.codigo_camara, %1)").arg(k)},
        .order = QStringLiteral("e.descricao"),
    }.text();
}

QString slaughterLotLookupSql(qint64 company)
{
    return LookupStatement{
        .select = QStringLiteral("lo.numero_lote \"Número Lote\", lo.data \"Data Abate\", lo.sequencia \"Sequência\""),
        .source = QStringLiteral("korva_pec.lote_abate lo inner join korva_pec.ordem_compra_gado oc "
                                 "on lo.id_ordem_compra_gado = oc.id_ordem_compra_gado"),
        .conditions = {QStringLiteral("oc.codigo_empresa = ") + number(company)},
        .order = QStringLiteral("lo.data desc"),
    }.text();
}

QString speciesLookupSql()
{
    return LookupStatement{
        .select = QStringLiteral("E.CODIGO_ESPECIE \"Espécie\", E.DESCRICAO \"Descrição\""),
        .source = QStringLiteral("KORVA_MAT.ESPECIE E"),
        .order = QStringLiteral("E.CODIGO_ESPECIE"),
    }.text();
}

}  // namespace est03::stock_report
