/*
 * Rewrites named parameter marks as numbered ones in a single walk over the lexer's tokens,
 * copying the stretches between them as they stand. The outcome depends on the text alone, which
 * is what lets it be kept in a memo shared by the whole process.
 */
#include "platform/db/sql_params.h"

#include "platform/db/sql_lexer.h"
#include "platform/db/text_memo.h"

namespace est03::db {

namespace {

ParsedSql scan(const QString &sql)
{
    ParsedSql parsed;
    QString &out = parsed.executable;
    out.reserve(sql.size() + 16);
    const QStringView text(sql);
    qsizetype copied = 0;  // text[copied, token.begin) is still to be appended verbatim
    SqlLexer lexer(text);
    SqlToken token;
    while (lexer.next(token)) {
        if (token.kind == SqlTokenKind::Punct && lexer.text(token) == u"::") {
            out.append(text.mid(copied, token.begin + 1 - copied));  // keeps one colon
            copied = token.end();
            continue;
        }
        // A "?NNN" already in the text stays as written and adds no name.
        if (token.kind != SqlTokenKind::Param || text[token.begin] != u':')
            continue;
        const QStringView name = text.mid(token.begin + 1, token.length - 1);
        qsizetype index = 0;
        // A repeated name gets its first number again: ":A + :b + :a" becomes "?1 + ?2 + ?1" with
        // the names A and b.
        while (index < parsed.names.size() && QStringView(parsed.names.at(index)).compare(name, Qt::CaseInsensitive) != 0)
            ++index;
        if (index == parsed.names.size())
            parsed.names.append(name.toString());
        out.append(text.mid(copied, token.begin - copied));
        out.append(QLatin1Char('?'));
        out.append(QString::number(index + 1));
        copied = token.end();
    }
    out.append(text.mid(copied));
    return parsed;
}

}  // namespace

ParsedSql parseSqlParams(const QString &sql)
{
    static TextMemo<ParsedSql> memo;
    return memo.get(sql, [&sql] { return scan(sql); });
}

}  // namespace est03::db
