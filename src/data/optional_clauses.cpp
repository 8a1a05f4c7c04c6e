#include "data/optional_clauses.h"

#include "data/database_routines.h"
#include "platform/db/query.h"

namespace {

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The closing marker of a switched-off clause has nothing in front of the name, so a plain search
// for "P_DATA(R)*/" would also hit the end of "P_PRIMEIRA_DATA(R)*/". Only an occurrence that does
// not continue a longer name counts.
qsizetype findClosing(const QString &text, const QString &closing, qsizetype from, bool bareName) {
    qsizetype at = text.indexOf(closing, from);
    while (bareName && at > 0 && isNameCharacter(text.at(at - 1)))
        at = text.indexOf(closing, at + 1);
    return at;
}

// SubstituiTudo for the markers, with the same rule for the bare closing marker as findClosing.
QString replaceMarker(const QString &section, const QString &marker, const QString &replacement, bool bareName) {
    if (!bareName)
        return SubstituiTudo(section, marker, replacement);
    QString result;
    qsizetype from = 0;
    qsizetype at = findClosing(section, marker, 0, true);
    while (at >= 0) {
        result += QStringView(section).mid(from, at - from);
        result += replacement;
        from = at + marker.size();
        at = findClosing(section, marker, from, true);
    }
    result += QStringView(section).mid(from);
    return result;
}

}  // namespace

QString alternaClausulasTexto(const QString &text, const QStringList &names, bool ativar) {
    QString result = text;
    for (const QString &name : names) {
        const QString opening = ativar ? QStringLiteral("/*%1(R)").arg(name) : QStringLiteral("/*%1(I)*/").arg(name);
        const QString closing = ativar ? QStringLiteral("%1(R)*/").arg(name) : QStringLiteral("/*%1(F)*/").arg(name);
        const QString newOpening = ativar ? QStringLiteral("/*%1(I)*/").arg(name) : QStringLiteral("/*%1(R)").arg(name);
        const QString newClosing = ativar ? QStringLiteral("/*%1(F)*/").arg(name) : QStringLiteral("%1(R)*/").arg(name);

        // Each pass converts the first clause still in the old state. The converted text holds no
        // opening marker of the old state, so the search never goes back and always ends. A closing
        // marker counts only after its opening: a stray one in front is left alone, and an opening
        // without a closing after it is left as it is.
        qsizetype from = 0;
        for (;;) {
            const qsizetype p1 = result.indexOf(opening, from);
            if (p1 < 0)
                break;
            const qsizetype p2 = findClosing(result, closing, p1 + opening.size(), ativar);
            if (p2 < 0)
                break;
            const qsizetype end = p2 + closing.size();
            QString section = result.mid(p1, end - p1);
            section = SubstituiTudo(section, opening, newOpening);
            section = replaceMarker(section, closing, newClosing, ativar);
            section = ativar ? SubstituiTudo(section, QStringLiteral("::"), QStringLiteral(":"))
                             : SubstituiTudo(section, QStringLiteral(":"), QStringLiteral("::"));
            result = result.left(p1) + section + result.mid(end);
            from = p1 + section.size();
        }
    }
    return result;
}

void AlternaClausulas(est03::db::Query &query, const QStringList &names, bool Ativar) {
    query.setSqlText(alternaClausulasTexto(query.sqlText(), names, Ativar));
}
