/*
 * Finds the date columns of a query by recursive descent over its tokens, using index ranges [b,
 * e) into one token list. A range is split at its set operators, and each branch reads its FROM
 * clause into the shared scope before its select items, since the items' names are looked up
 * there. A derived table goes back through the same analysis, so a date computed inside it reaches
 * the outer query as a column type. A query that cannot be followed gives nullopt, which ends as
 * an empty result; an expression that cannot be followed only counts as Other.
 */
#include "platform/db/result_types.h"

#include "platform/db/sql_lexer.h"

#include <QHash>
#include <optional>

namespace est03::db {

namespace {

// Only plain words are upper-cased. A quoted identifier keeps its case and its own kind, so it is
// not mistaken for a keyword of the same spelling.
struct Token {
    enum Kind { Ident, Quoted, Number, String, Param, Punct } kind;
    QString text;  // identifiers upper-cased, quoted identifiers without their quotes
    // The number of a "?n" mark, so "?3" gives 3; 0 for other tokens and for marks without a
    // number.
    int param = 0;
};

// Quoted text without its quotes, a doubled quote inside standing for one.
QString unquoted(QStringView quoted)
{
    // The text must hold at least its opening quote, as front() needs a character.
    const QChar quote = quoted.front();
    QStringView inner = quoted.mid(1);
    // A literal cut off before its closing quote keeps all its text; a lone quote gives an empty
    // string.
    if (inner.size() > 0 && inner.back() == quote)
        inner.chop(1);
    QString text = inner.toString();
    text.replace(QString(2, quote), QString(quote));
    return text;
}

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    SqlLexer lexer(sql);
    SqlToken token;
    while (lexer.nextSignificant(token)) {
        const QStringView text = lexer.text(token);
        switch (token.kind) {
        case SqlTokenKind::Word:
            tokens.push_back({Token::Ident, text.toString().toUpper()});
            break;
        case SqlTokenKind::QuotedIdent:
            tokens.push_back({Token::Quoted, unquoted(text)});
            break;
        case SqlTokenKind::String:
            tokens.push_back({Token::String, unquoted(text)});
            break;
        case SqlTokenKind::Number:
            tokens.push_back({Token::Number, text.toString()});
            break;
        case SqlTokenKind::Param:
            // A mark that does not start with "?" gets 0, which is outside the 1-based parameter
            // numbers.
            tokens.push_back({Token::Param, text.toString(), text.front() == u'?' ? text.mid(1).toInt() : 0});
            break;
        default:
            tokens.push_back({Token::Punct, text.toString()});
            break;
        }
    }
    return tokens;
}

// Null is kept apart from Other so that a bare NULL can still give way to a date from another
// branch or argument.
enum class Type { Other, Date, Null };

struct Column {
    QString name;
    Type type;
};

// The source a name in a select list refers to: a derived table or a table/view.
struct Source {
    // Without an alias in the text this is the last part of the table name: "S.ORDERS" is known as
    // "ORDERS".
    QString alias;  // the name the query uses for it
    QString table;  // empty for a derived table
    std::vector<Column> columns;
    bool columnsKnown = false;
};

// Keeps references to the tokens and the context, so both must outlive it. Positions are indexes
// into the whole token list, and ranges leave out their end.
class Analyzer {
public:
    Analyzer(const std::vector<Token> &tokens, const ResultTypeContext &context)
        : t(tokens), context(context), closeOf(tokens.size(), -1)
    {
        // Each parenthesis's partner, found once: looking for it at every visit would make the analysis
        // quadratic in the statement's length.
        std::vector<int> open;
        // A stack of open positions pairs the parentheses: for "( a ( b ) )" entry 2 becomes 4 and
        // entry 0 becomes 5. An unpartnered "(" keeps -1, and a stray ")" is passed over.
        for (int i = 0; i < int(t.size()); ++i) {
            if (isPunct(i, "(")) {
                open.push_back(i);
            } else if (isPunct(i, ")") && !open.empty()) {
                closeOf[std::size_t(open.back())] = i;
                open.pop_back();
            }
        }
    }

    // Gives the columns of a whole query, set operators included, or nullopt when some part cannot
    // be followed.
    std::optional<std::vector<Column>> query(int b, int e)
    {
        const Level level(depth);
        if (level.tooDeep())
            return std::nullopt;
        // Strips only a pair that encloses the whole range. In "(A) UNION (B)" the first "("
        // closes before the end, so it stays.
        while (b < e && isPunct(b, "(") && matching(b) == e - 1) {
            ++b;
            --e;
        }
        std::vector<std::pair<int, int>> branches;
        int start = b;
        for (int i = b; i < e; ++i) {
            // Jumping over parentheses keeps a UNION inside a subquery from splitting the outer
            // query.
            if (isPunct(i, "(")) {
                i = matching(i);
                if (i < 0)
                    return std::nullopt;
                continue;
            }
            if (isWord(i, "UNION") || isWord(i, "INTERSECT") || isWord(i, "MINUS") || isWord(i, "EXCEPT")) {
                branches.push_back({start, i});
                start = isWord(i + 1, "ALL") ? i + 2 : i + 1;
            }
        }
        branches.push_back({start, e});
        std::optional<std::vector<Column>> result;
        for (const auto &[from, to] : branches) {
            auto columns = select(from, to);
            if (!columns)
                return std::nullopt;
            // The first branch supplies the column names; later branches can only change the
            // types.
            if (!result) {
                result = std::move(columns);
                continue;
            }
            // Branches are matched by position, so differing column counts leave nothing to pair.
            if (columns->size() != result->size())
                return std::nullopt;
            // A branch may give NULL where another gives a date; the column is a date.
            for (std::size_t i = 0; i < columns->size(); ++i)
                if ((*columns)[i].type == Type::Date || (*result)[i].type == Type::Null)
                    (*result)[i].type = (*columns)[i].type;
        }
        return result;
    }

private:
    const std::vector<Token> &t;
    const ResultTypeContext &context;
    // The sources of the select being analysed, in FROM order. Each select replaces them and puts
    // the former ones back before it returns.
    std::vector<Source> scope;

    // Positions outside the statement give false, so callers may look one token before or after
    // theirs. The check is against the whole statement, not the caller's range.
    bool isPunct(int i, const char *p) const
    {
        return i >= 0 && i < int(t.size()) && t[std::size_t(i)].kind == Token::Punct && t[std::size_t(i)].text == QLatin1String(p);
    }
    // The word must be given in upper case, as the tokens are stored that way.
    bool isWord(int i, const char *w) const
    {
        return i >= 0 && i < int(t.size()) && t[std::size_t(i)].kind == Token::Ident && t[std::size_t(i)].text == QLatin1String(w);
    }
    // Keywords count as names here too; a caller that cares has to rule them out itself.
    bool isName(int i) const
    {
        return i >= 0 && i < int(t.size()) && (t[std::size_t(i)].kind == Token::Ident || t[std::size_t(i)].kind == Token::Quoted);
    }
    const QString &text(int i) const { return t[std::size_t(i)].text; }

    std::vector<int> closeOf;  // for each "(", its ")" or -1
    int depth = 0;              // of the analysis's own recursion

    int matching(int open) const { return open >= 0 && open < int(t.size()) ? closeOf[std::size_t(open)] : -1; }

    // Counts one level of the analysis's recursion for as long as it lives; the analysis gives up
    // past kMaxSqlNesting levels instead of running out of stack.
    struct Level {
        explicit Level(int &depth) : depth_(depth) { ++depth_; }
        // Runs on every way out, so early returns leave the shared depth right.
        ~Level() { --depth_; }
        Level(const Level &) = delete;
        Level &operator=(const Level &) = delete;
        bool tooDeep() const { return depth_ > 3 * kMaxSqlNesting; }
        int &depth_;
    };

    // Top-level positions in [b, e) where `pred` holds, skipping parenthesised parts.
    template <typename Pred>
    std::vector<int> topLevel(int b, int e, Pred pred) const
    {
        // An unpartnered "(", or one closing past the range, ends the search with what was found
        // so far, not with an error.
        std::vector<int> found;
        for (int i = b; i < e; ++i) {
            if (isPunct(i, "(")) {
                const int close = matching(i);
                if (close < 0 || close >= e)
                    return found;
                i = close;
                continue;
            }
            if (pred(i))
                found.push_back(i);
        }
        return found;
    }

    // Analyses one branch: the sources first, then the select items typed against them.
    std::optional<std::vector<Column>> select(int b, int e)
    {
        if (!isWord(b, "SELECT"))
            return std::nullopt;
        int itemsBegin = b + 1;
        while (isWord(itemsBegin, "DISTINCT") || isWord(itemsBegin, "ALL") || isWord(itemsBegin, "UNIQUE"))
            ++itemsBegin;
        // A FROM inside parentheses, as in a scalar subquery or EXTRACT(YEAR FROM D), does not end
        // the select list.
        const auto fromAt = topLevel(itemsBegin, e, [&](int i) { return isWord(i, "FROM"); });
        const int itemsEnd = fromAt.empty() ? e : fromAt.front();

        // The scope is set aside so that a select resolves names against its own sources only. The
        // clear() is needed because a moved-from vector has no promised content.
        const std::vector<Source> outer = std::move(scope);
        scope.clear();
        if (!fromAt.empty() && !fromClause(itemsEnd + 1, e)) {
            scope = outer;
            return std::nullopt;
        }

        std::vector<Column> columns;
        std::vector<int> commas = topLevel(itemsBegin, itemsEnd, [&](int i) { return isPunct(i, ","); });
        // The end of the list acts as a last comma. In "SELECT A, B FROM T" the marks are 2 and 4,
        // giving the items [1, 2) and [3, 4).
        commas.push_back(itemsEnd);
        int start = itemsBegin;
        bool ok = true;
        for (int comma : commas) {
            // After one failed item the others are not analysed, since a missing column would
            // shift the flags behind it.
            ok = ok && item(start, comma, columns);
            start = comma + 1;
        }
        scope = outer;
        if (!ok)
            return std::nullopt;
        return columns;
    }

    // Words that may follow a source and so are not its alias. The set operators belong here
    // because the alias check can look at the token just past the branch, such as the UNION after
    // "FROM T".
    static bool isClauseWord(const QString &w)
    {
        static const QStringList words = {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION",
                                          "INTERSECT", "MINUS", "EXCEPT", "ON", "JOIN", "INNER", "LEFT", "RIGHT",
                                          "FULL", "OUTER", "CROSS", "NATURAL", "USING", "FOR", "LIMIT"};
        return words.contains(w);
    }

    // Fills the scope from the text after FROM; false when a source is neither a name nor a
    // derived table that can be followed.
    bool fromClause(int b, int e)
    {
        const auto ends = topLevel(b, e, [&](int i) {
            return isWord(i, "WHERE") || isWord(i, "GROUP") || isWord(i, "ORDER") || isWord(i, "HAVING")
                   || isWord(i, "CONNECT") || isWord(i, "START");
        });
        const int end = ends.empty() ? e : ends.front();
        int i = b;
        while (i < end) {
            Source source;
            if (isPunct(i, "(")) {
                const int close = matching(i);
                if (close < 0 || close >= end)
                    return false;
                // The inner query's columns become this source's columns, which is how a computed
                // date passes outwards.
                auto columns = query(i + 1, close);
                if (!columns)
                    return false;
                source.columns = std::move(*columns);
                source.columnsKnown = true;
                i = close + 1;
            } else if (isName(i)) {
                QString name = text(i++);
                while (isPunct(i, ".") && isName(i + 1)) {
                    name += QLatin1Char('.') + text(i + 1);
                    i += 2;
                }
                source.table = name;
                source.alias = name.section(QLatin1Char('.'), -1);
            } else {
                return false;
            }
            if (isWord(i, "AS"))
                ++i;
            // A quoted name is accepted as an alias even when it spells a clause word.
            if (isName(i) && !(t[std::size_t(i)].kind == Token::Ident && isClauseWord(text(i))))
                source.alias = text(i++);
            scope.push_back(std::move(source));
            // On to the next source: past a comma or a join, over any join condition.
            while (i < end && !isPunct(i, ",") && !isWord(i, "JOIN")) {
                // Commas inside a join condition, as in "ON NVL(A, B) = C", must not be read as
                // the start of another source.
                if (isPunct(i, "(")) {
                    i = matching(i);
                    if (i < 0)
                        return false;
                }
                ++i;
            }
            ++i;
        }
        return true;
    }

    // Adds the column of one select item, or several for a star, so the list stays in step with
    // the result's columns.
    bool item(int b, int e, std::vector<Column> &columns)
    {
        if (b >= e)
            return false;
        // "*" and "X.*" bring every column of their sources.
        if (isPunct(e - 1, "*") && (e - b == 1 || (e - b == 3 && isPunct(b + 1, ".")))) {
            for (Source &source : scope) {
                if (e - b == 3 && source.alias.compare(text(b), Qt::CaseInsensitive) != 0)
                    continue;
                if (!load(source))
                    return false;
                columns.insert(columns.end(), source.columns.begin(), source.columns.end());
            }
            return true;
        }
        QString name;
        int exprEnd = e;
        // A trailing name is an alias after AS or after a token that can end an expression.
        // "TRUNC(D) X" gives the name X and the expression TRUNC(D), while in "T.D" the dot before
        // D keeps it in the expression. END is left out because it closes a CASE.
        if (e - b >= 2 && isName(e - 1) && !isWord(e - 1, "END")) {
            const Token &before = t[std::size_t(e - 2)];
            if (isWord(e - 2, "AS")) {
                name = text(e - 1);
                exprEnd = e - 2;
            } else if (isPunct(e - 2, ")") || before.kind == Token::Ident || before.kind == Token::Quoted
                       || before.kind == Token::Number || before.kind == Token::String || before.kind == Token::Param) {
                name = text(e - 1);
                exprEnd = e - 1;
            }
        }
        if (name.isEmpty() && isName(e - 1))
            name = text(e - 1);  // a column keeps its own name
        // An expression without a name still takes its place, with an empty name, so that later
        // columns keep their positions.
        columns.push_back({name, type(b, exprEnd)});
        return true;
    }

    bool load(Source &source)
    {
        if (source.columnsKnown)
            return true;
        source.columnsKnown = true;
        if (!context.tableColumns)
            return false;
        for (const auto &[name, isDate] : context.tableColumns(source.table))
            source.columns.push_back({name.toUpper(), isDate ? Type::Date : Type::Other});
        return !source.columns.empty();
    }

    // Without a qualifier, the first source in FROM order that has the column decides. A name
    // found nowhere is Other and does not fail the query.
    Type columnType(const QString &qualifier, const QString &name)
    {
        for (Source &source : scope) {
            if (!qualifier.isEmpty() && source.alias.compare(qualifier, Qt::CaseInsensitive) != 0)
                continue;
            if (!load(source))
                continue;
            for (const Column &column : source.columns)
                if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                    return column.type;
        }
        return Type::Other;
    }

    // The token range of each argument of the call whose "(" is at `open`; an empty list gives
    // none.
    std::vector<std::pair<int, int>> arguments(int open) const
    {
        std::vector<std::pair<int, int>> args;
        const int close = matching(open);
        if (close < 0)
            return args;
        int start = open + 1;
        // In MAX(DISTINCT D) the keyword is not part of the argument, which would otherwise not be
        // seen as a plain column.
        if (isWord(start, "DISTINCT") || isWord(start, "ALL"))
            ++start;
        for (int comma : topLevel(start, close, [&](int i) { return isPunct(i, ","); })) {
            args.push_back({start, comma});
            start = comma + 1;
        }
        if (start < close)
            args.push_back({start, close});
        return args;
    }

    // One date among the parts makes the whole a date. It is Null only if there are parts and all
    // are Null, so COALESCE(NULL, NULL) can still give way to a date in another UNION branch.
    Type anyDate(const std::vector<std::pair<int, int>> &parts)
    {
        bool allNull = !parts.empty();
        for (const auto &[b, e] : parts) {
            const Type part = type(b, e);
            if (part == Type::Date)
                return Type::Date;
            allNull = allNull && part == Type::Null;
        }
        return allNull ? Type::Null : Type::Other;
    }

    // Types one expression, recursing into its operands and arguments; whatever it does not
    // recognise is Other.
    Type type(int b, int e)
    {
        const Level level(depth);
        if (level.tooDeep())
            return Type::Other;
        while (b < e && isPunct(b, "(") && matching(b) == e - 1) {
            ++b;
            --e;
        }
        if (b >= e)
            return Type::Other;

        // Sums and differences: a date plus or minus days is a date, a date minus a date is not.
        const auto operators = topLevel(b, e, [&](int i) {
            if (!(isPunct(i, "+") || isPunct(i, "-")))
                return false;
            // A sign at the start or after another operator belongs to its operand: in "D - -1"
            // only the first minus splits the expression.
            return i > b && !(t[std::size_t(i - 1)].kind == Token::Punct && !isPunct(i - 1, ")"));
        });
        if (!topLevel(b, e, [&](int i) { return isPunct(i, "||") || isPunct(i, "*") || isPunct(i, "/"); }).empty())
            return Type::Other;
        if (!operators.empty()) {
            // Dates added minus dates subtracted: D + 1 gives 1 and is a date, D1 - D2 gives 0 and
            // is a number of days, D1 - D2 + D3 gives 1 again.
            int balance = 0;
            int start = b;
            bool minus = false;
            // One turn more than there are operators, for the operand after the last one.
            for (std::size_t k = 0; k <= operators.size(); ++k) {
                const int end = k < operators.size() ? operators[k] : e;
                if (type(start, end) == Type::Date)
                    balance += minus ? -1 : 1;
                if (k < operators.size()) {
                    minus = isPunct(operators[k], "-");
                    start = operators[k] + 1;
                }
            }
            return balance == 1 ? Type::Date : Type::Other;
        }

        const Token &first = t[std::size_t(b)];
        if (first.kind == Token::Param)
            return e - b == 1 && context.paramIsDate && context.paramIsDate(first.param) ? Type::Date : Type::Other;
        if (first.kind != Token::Ident && first.kind != Token::Quoted)
            return Type::Other;
        if (e - b == 1) {
            if (isWord(b, "NULL"))
                return Type::Null;
            // Checked before the columns. A quoted "SYSDATE" does not match and is looked up as a
            // column.
            if (isWord(b, "SYSDATE") || isWord(b, "CURRENT_DATE") || isWord(b, "SYSTIMESTAMP"))
                return Type::Date;
            return columnType(QString(), first.text);
        }
        if (e - b == 3 && isPunct(b + 1, ".") && isName(b + 2))
            return columnType(first.text, text(b + 2));
        if (isWord(b, "CASE")) {
            std::vector<std::pair<int, int>> results;
            // Each result runs from its THEN or ELSE to the next mark. "CASE WHEN A THEN D ELSE
            // NULL END" gives D and NULL, hence a date.
            const auto marks = topLevel(b + 1, e, [&](int i) {
                return isWord(i, "WHEN") || isWord(i, "THEN") || isWord(i, "ELSE") || isWord(i, "END");
            });
            // Nested CASEs are inside parentheses or would confuse this; only the outer level counts.
            for (std::size_t k = 0; k + 1 < marks.size(); ++k)
                if (isWord(marks[k], "THEN") || isWord(marks[k], "ELSE"))
                    results.push_back({marks[k] + 1, marks[k + 1]});
            return anyDate(results);
        }
        // The call must fill the whole range, with its ")" as the last token.
        if (first.kind == Token::Ident && isPunct(b + 1, "(") && matching(b + 1) == e - 1) {
            const QString &function = first.text;
            const auto args = arguments(b + 1);
            if (function == QLatin1String("TO_DATE") || function == QLatin1String("ADD_MONTHS")
                || function == QLatin1String("LAST_DAY") || function == QLatin1String("NEXT_DAY")
                || function == QLatin1String("TO_TIMESTAMP"))
                return Type::Date;
            // These also work on numbers, so the first argument decides.
            if (function == QLatin1String("TRUNC") || function == QLatin1String("ROUND")) {
                return !args.empty() && type(args[0].first, args[0].second) == Type::Date ? Type::Date : Type::Other;
            }
            if (function == QLatin1String("NVL") || function == QLatin1String("COALESCE")
                || function == QLatin1String("GREATEST") || function == QLatin1String("LEAST")
                || function == QLatin1String("MIN") || function == QLatin1String("MAX"))
                return anyDate(args);
            // The first argument is only tested for null; the result is one of the other two.
            if (function == QLatin1String("NVL2") && args.size() == 3)
                return anyDate({args[1], args[2]});
            if (function == QLatin1String("NULLIF") && !args.empty())
                return type(args[0].first, args[0].second) == Type::Date ? Type::Date : Type::Other;
            // Results stand at every second place from index 2, and an even count of four or more
            // ends with a default. DECODE(K, 1, D1, 2, D2, NULL) has six arguments: 2 and 4 are
            // results, 5 is the default.
            if (function == QLatin1String("DECODE")) {
                std::vector<std::pair<int, int>> results;
                for (std::size_t k = 2; k < args.size(); k += 2)
                    results.push_back(args[k]);
                if (args.size() >= 4 && args.size() % 2 == 0)
                    results.push_back(args.back());
                return anyDate(results);
            }
        }
        return Type::Other;
    }
};

}  // namespace

std::vector<bool> dateResultColumns(const QString &sql, const ResultTypeContext &context)
{
    const std::vector<Token> tokens = tokenize(sql);
    int end = int(tokens.size());
    // Closing semicolons are dropped first, so that one still left before the end means a second
    // statement.
    while (end > 0 && tokens[std::size_t(end - 1)].kind == Token::Punct && tokens[std::size_t(end - 1)].text == QLatin1String(";"))
        --end;
    for (int i = 0; i < end; ++i)
        if (tokens[std::size_t(i)].kind == Token::Punct && tokens[std::size_t(i)].text == QLatin1String(";"))
            return {};  // several statements: not a single query
    Analyzer analyzer(tokens, context);
    const auto columns = analyzer.query(0, end);
    if (!columns)
        return {};
    std::vector<bool> dates;
    dates.reserve(columns->size());
    // A column that is NULL in every branch is reported as not a date.
    for (const Column &column : *columns)
        dates.push_back(column.type == Type::Date);
    return dates;
}

}  // namespace est03::db
