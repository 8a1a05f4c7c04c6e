/*
 * Runs small statements on the connection "Data_Base": company data, user, server clock, single
 * lookups and the value lists of KORVA.CLAUSULA_IN. The database routines each build a local
 * query, bind their values and, when they expect a result, read the first row. LimpaClausulaIn
 * empties a list that InsereClausulaIn fills one value at a time; there columnFor picks the column
 * and textOf writes the value, so both must know the same types. SubstituiTudo touches no database
 * and serves the code that switches optional clauses.
 */
#include "data/database_routines.h"

#include "platform/db/query.h"
#include "platform/ui/format_settings.h"

#include <QMetaType>
#include <stdexcept>

namespace {

constexpr auto kDatabase = u"Data_Base";

// Only the letters a to z change: an accented name keeps its accented letters as they are.
QString upperPlainLetters(QString text) {
    // "Açúcar" becomes "AçúCAR": ç and ú lie outside a to z and are skipped, while c (99) becomes
    // C (67).
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return text;
}

enum class ClauseColumn { Numero, Data, Caracter, None };

ClauseColumn columnFor(const QVariant &value) {
    // Only a QVariant without a type is invalid. An empty QString still has its type and goes to
    // CARACTER.
    if (!value.isValid())
        return ClauseColumn::None;
    switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return ClauseColumn::Numero;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ClauseColumn::Data;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ClauseColumn::Caracter;
    // Types not listed, such as bool or a 64-bit integer, have no column, and InsereClausulaIn
    // refuses them. A type added here needs a matching case in textOf.
    default:
        return ClauseColumn::None;
    }
}

// A value as text by the usual rules: numbers with the process's decimal separator, dates in the
// short date format followed by the time when it is not midnight.
QString textOf(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::Float:
    case QMetaType::Double: {
        // These are the digits each type holds reliably. The float 0.1 widened to double is
        // 0.100000001490116..., and 7 digits bring it back to "0.1".
        const int digits = value.metaType().id() == QMetaType::Float ? 7 : 15;
        QString text = QString::number(value.toDouble(), 'g', digits);
        // QString::number writes a point in every locale, so 2.5 becomes "2,5" where the process
        // uses a comma.
        text.replace(u'.', est03::ui::decimalSeparator());
        return text;
    }
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
        // Going through a number makes an unsigned char of 65 print as "65" and not as the letter
        // A.
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(est03::ui::shortDateFormat());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        QString text = moment.date().toString(est03::ui::shortDateFormat());
        // Midnight yields the date alone; 14:30:05 adds " 14:30:05". Milliseconds are not written.
        if (moment.time() != QTime(0, 0))
            text += moment.time().toString(QStringLiteral(" HH:mm:ss"));
        return text;
    }
    case QMetaType::QByteArray:
        return QString::fromLocal8Bit(value.toByteArray());
    default:
        return value.toString();
    }
}

}  // namespace

QString NomeEmpresa(double empresa) {
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    est03::db::Query query(QString::fromUtf16(kDatabase));
    query.addLine(QStringLiteral("select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query.paramByName(QStringLiteral("empresa")).setFloat(empresa);
    query.open();
    const QString name = query.eof() ? QString() : query.fieldByName(QStringLiteral("NOME")).asString();
    return upperPlainLetters(name);
}

std::optional<QImage> LogotipoEmpresa() {
    try {
        est03::db::Query query(QString::fromUtf16(kDatabase));
        query.addLine(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"));
        // The company is not passed in but asked of the server's package, so the logo follows the
        // company set in the session.
        query.addLine(QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"));
        query.open();
        if (query.eof())
            return std::nullopt;
        const est03::db::Field &logo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return std::nullopt;
        QImage image;
        // The image format is detected from the bytes themselves; data that Qt cannot decode
        // counts as no logo.
        if (!image.loadFromData(logo.asBlob()))
            return std::nullopt;
        return image;
    } catch (...) {
        // A report prints without a logo rather than not at all.
        return std::nullopt;
    }
}

QString UsuarioBanco() {
    est03::db::Query query(QString::fromUtf16(kDatabase));
    // USER is a reserved word, so the alias has to be quoted. Selecting from dual gives exactly
    // one row, which is why eof() is not tested.
    query.addLine(QStringLiteral("select USER \"USER\" from dual"));
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QString &condicao, const QVariant &chave) {
    est03::db::Query query(QString::fromUtf16(kDatabase));
    query.addLine(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                  campoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the condition from escaping the key: without them "K = :1
    // AND A = 1 OR B = 2" would also match rows with another key.
    if (!condicao.isEmpty())
        query.addLine(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    // The key is bound as QVariant's own text, not through textOf: 2.5 is sent as "2.5" whatever
    // the process's decimal separator.
    query.paramByName(QStringLiteral("1")).setText(chave.toString());
    query.open();
    if (query.eof())
        return QVariant();
    // Read by position, so the result does not depend on the column's name. If several rows match,
    // the first one fetched counts; the statement sets no order.
    return query.field(0).value();
}

QVariant EmpresaAtual() {
    est03::db::Query query(QString::fromUtf16(kDatabase));
    query.addLine(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    query.open();
    // The cast makes the QVariant hold an int, a type that columnFor accepts.
    return QVariant(static_cast<int>(query.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QDateTime DataHoraServidor() {
    est03::db::Query query(QString::fromUtf16(kDatabase));
    query.addLine(QStringLiteral("select SYSDATE \"Data\" from dual"));
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

void LimpaClausulaIn(int chave) {
    est03::db::Query query(QString::fromUtf16(kDatabase));
    query.addLine(QStringLiteral("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.paramByName(QStringLiteral("Chave")).setInteger(chave);
    query.execSql();
}

void InsereClausulaIn(int chave, const QVariant &valor) {
    const ClauseColumn column = columnFor(valor);
    if (column == ClauseColumn::None)
        throw std::runtime_error("Tipo de dado inválido!");

    est03::db::Query query(QString::fromUtf16(kDatabase));
    query.addLine(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , "));
    // None was refused above, so the default branch stands for CARACTER alone. InsereClausulaIn(7,
    // 2.5) fills NUMERO, with CHAVE 7 and the number's text as DADOS.
    switch (column) {
    case ClauseColumn::Numero: query.addLine(QStringLiteral("NUMERO ) ")); break;
    case ClauseColumn::Data: query.addLine(QStringLiteral("DATA )")); break;
    default: query.addLine(QStringLiteral("CARACTER ) ")); break;
    }
    query.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query.paramByName(QStringLiteral("CHAVE")).setInteger(chave);
    // The server turns the text into the column's type.
    query.paramByName(QStringLiteral("DADOS")).setText(textOf(valor));
    query.execSql();
}

QString SubstituiTudo(const QString &texto, const QString &procura, const QString &substitui) {
    // An empty search text would be found at the same position each time, and the loop below would
    // never end.
    if (procura.isEmpty())
        return texto;
    QString result;
    result.reserve(texto.size());
    qsizetype from = 0;
    for (;;) {
        // The search runs over the source and not the result, so replacing ":" by "::" ends. With
        // "aaa", "aa" and "b", the match at 0 moves the start to 2, nothing more is found, and the
        // result is "ba".
        const qsizetype at = texto.indexOf(procura, from);
        if (at < 0)
            break;
        result += QStringView(texto).mid(from, at - from);
        result += substitui;
        from = at + procura.size();
    }
    // Adds what follows the last match, or the whole text when there was none.
    result += QStringView(texto).mid(from);
    return result;
}
