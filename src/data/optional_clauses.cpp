#include "data/optional_clauses.h"

#include "data/database_routines.h"
#include "platform/db/query.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/text_memo.h"

using est03::db::SqlLexer;
using est03::db::SqlToken;
using est03::db::SqlTokenKind;

namespace {

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The closing marker of a switched-off clause has nothing in front of the name, so "P_DATA(R)*/"
// is also the tail of "P_PRIMEIRA_DATA(R)*/". Only an occurrence that does not continue a longer
// name counts.
bool isBareClosing(QStringView text, qsizetype at) { return at == 0 || !isNameCharacter(text[at - 1]); }

// SubstituiTudo for the closing marker of a switched-off clause, with the rule of isBareClosing.
QString replaceBareClosing(const QString &section, const QString &marker, const QString &replacement) {
    QString result;
    qsizetype from = 0;
    for (qsizetype at = section.indexOf(marker); at >= 0; at = section.indexOf(marker, at + 1)) {
        if (at < from || !isBareClosing(section, at))
            continue;
        result += QStringView(section).mid(from, at - from);
        result += replacement;
        from = at + marker.size();
    }
    result += QStringView(section).mid(from);
    return result;
}

// The switched-off clause of a comment token, when the token is one: "/*NAME(R) ... NAME(R)*/" whole.
bool isOffClause(QStringView comment, const QString &opening, const QString &closing) {
    return comment.size() >= opening.size() + closing.size() && comment.startsWith(opening) && comment.endsWith(closing)
        && isBareClosing(comment, comment.size() - closing.size());
}

QString switchClauses(const QString &text, const QString &name, bool ativar) {
    const QString onOpening = QStringLiteral("/*%1(I)*/").arg(name);
    const QString onClosing = QStringLiteral("/*%1(F)*/").arg(name);
    const QString offOpening = QStringLiteral("/*%1(R)").arg(name);
    const QString offClosing = QStringLiteral("%1(R)*/").arg(name);

    // Markers are comments as the lexer reads them: a marker's text inside a literal is no marker.
    QString result;
    qsizetype copied = 0;
    SqlLexer lexer(text);
    SqlToken token;
    while (lexer.next(token)) {
        if (token.kind != SqlTokenKind::Comment)
            continue;
        const QStringView comment = lexer.text(token);
        qsizetype end = -1;
        if (ativar) {
            if (isOffClause(comment, offOpening, offClosing))
                end = token.end();
        } else if (comment == onOpening) {
            // A closing marker counts only after its opening: a stray one in front is left alone, and
            // an opening without a closing after it is left as it is.
            SqlToken closing;
            while (end < 0 && lexer.next(closing))
                if (closing.kind == SqlTokenKind::Comment && lexer.text(closing) == onClosing)
                    end = closing.end();
            if (end < 0)
                break;
        }
        if (end < 0)
            continue;
        QString section = text.mid(token.begin, end - token.begin);
        if (ativar) {
            section = SubstituiTudo(section, offOpening, onOpening);
            section = replaceBareClosing(section, offClosing, onClosing);
            section = SubstituiTudo(section, QStringLiteral("::"), QStringLiteral(":"));
        } else {
            section = SubstituiTudo(section, onOpening, offOpening);
            section = SubstituiTudo(section, onClosing, offClosing);
            section = SubstituiTudo(section, QStringLiteral(":"), QStringLiteral("::"));
        }
        result += QStringView(text).mid(copied, token.begin - copied);
        result += section;
        copied = end;
    }
    result += QStringView(text).mid(copied);
    return result;
}

}  // namespace

QString alternaClausulasTexto(const QString &text, const QStringList &names, bool ativar) {
    // The names and the direction go in the key after a character no marker holds.
    static est03::db::TextMemo<QString> memo;
    const QString key = text + QChar(0) + names.join(QChar(0)) + (ativar ? u'1' : u'0');
    return memo.get(key, [&] {
        QString result = text;
        for (const QString &name : names)
            result = switchClauses(result, name, ativar);
        return result;
    });
}

void AlternaClausulas(est03::db::Query &query, const QStringList &names, bool Ativar) {
    query.setSqlText(alternaClausulasTexto(query.sqlText(), names, Ativar));
}

namespace {

QStringList scanClauseNames(const QString &text) {
    // "/*NAME(I)*/" opens a clause that is on, "/*NAME(R) ... NAME(R)*/" is one that is off.
    QStringList names;
    SqlLexer lexer(text);
    SqlToken token;
    while (lexer.next(token)) {
        if (token.kind != SqlTokenKind::Comment)
            continue;
        const QStringView comment = lexer.text(token);
        if (!comment.startsWith(u"/*"))
            continue;
        qsizetype end = 2;
        while (end < comment.size() && isNameCharacter(comment[end]))
            ++end;
        if (end == 2)
            continue;
        const QString name = comment.mid(2, end - 2).toString();
        const bool on = comment.mid(end) == u"(I)*/";
        if ((on || isOffClause(comment, QStringLiteral("/*%1(R)").arg(name), QStringLiteral("%1(R)*/").arg(name)))
            && !names.contains(name))
            names << name;
    }
    return names;
}

}  // namespace

QStringList optionalClauseNames(const QString &text) {
    static est03::db::TextMemo<QStringList> memo;
    return memo.get(text, [&text] { return scanClauseNames(text); });
}
