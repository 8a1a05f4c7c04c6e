#include "data/database_routines.h"
#include "data/optional_clauses.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

// Names come in the query's own order and in capitals, so the comparisons do not depend on the
// case in which the query keeps them.
QStringList paramNames(const est03::db::Query &query) {
    QStringList names;
    for (const auto &param : query.params())
        names << param.name().toUpper();
    return names;
}

// P_TIPO is outside the markers and always in force. The name in a marker need not be a parameter:
// the clause P_DATA holds P_INI and P_FIM.
const QString kTemplate = QStringLiteral(
    "SELECT CODIGO, PESO FROM ESTOQUE\n"
    " WHERE TIPO = :P_TIPO\n"
    "   /*P_LINHA(I)*/ AND LINHA = :P_LINHA /*P_LINHA(F)*/\n"
    "   /*P_DATA(I)*/ AND DATA BETWEEN :P_INI AND :P_FIM /*P_DATA(F)*/");

TEST(SubstituiTudo, ReplacesLeftToRightWithoutOverlapOrRescan) {
    // The search goes on after the text it has just put in. In a:::b the first two colons become
    // one and the third is copied, giving a::b; in aaa the first pair becomes b and the last
    // letter stays.
    struct Case {
        const char *text, *find, *replacement, *expected;
    } cases[] = {
        {"a::::b", "::", ":", "a::b"},
        {"a::b", "::", ":", "a:b"},
        {"a:b", ":", "::", "a::b"},
        {"a::b", ":", "::", "a::::b"},
        {"a:::b", "::", ":", "a::b"},    // the odd colon stays
        {"aaa", "aa", "b", "ba"},        // no overlap
        {"aa", "a", "aa", "aaaa"},       // the replacement is not searched again
        {"Abab", "ab", "X", "AbX"},      // exact case
        {"abc", "", "X", "abc"},         // nothing to find
        {"", "a", "b", ""},
        {"xyz", "xyz", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SubstituiTudo(QString::fromUtf8(c.text), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.find << " -> " << c.replacement;
}

TEST(SubstituiTudo, ColonDoublingAndHalvingUndoEachOther) {
    // Doubling first always leaves an even run, so halving is exact: 3 colons become 6 and then 3
    // again. The other order would lose count, as 3 would become 2 and then 4.
    for (int n = 0; n <= 9; ++n) {
        const QString run = QStringLiteral("x") + QString(n, u':') + QStringLiteral("y");
        const QString doubled = SubstituiTudo(run, QStringLiteral(":"), QStringLiteral("::"));
        EXPECT_EQ(doubled, QStringLiteral("x") + QString(2 * n, u':') + QStringLiteral("y"));
        EXPECT_EQ(SubstituiTudo(doubled, QStringLiteral("::"), QStringLiteral(":")), run);
    }
}

TEST(AlternaClausulas, WorkedExampleSwitchesTextAndParameters) {
    est03::db::Query query;
    query.setSqlText(kTemplate);
    // Bound before any switch, to show that the value survives each change of the text.
    query.paramByName(QStringLiteral("P_TIPO")).setInteger(7);
    ASSERT_EQ(paramNames(query), (QStringList{"P_TIPO", "P_LINHA", "P_INI", "P_FIM"}));

    AlternaClausulas(query, {QStringLiteral("P_LINHA"), QStringLiteral("P_DATA")}, false);
    EXPECT_EQ(query.sqlText(),
              QStringLiteral("SELECT CODIGO, PESO FROM ESTOQUE\n"
                             " WHERE TIPO = :P_TIPO\n"
                             "   /*P_LINHA(R) AND LINHA = ::P_LINHA P_LINHA(R)*/\n"
                             "   /*P_DATA(R) AND DATA BETWEEN ::P_INI AND ::P_FIM P_DATA(R)*/"));
    // The parameters of both clauses are gone, so a caller has nothing to bind for a filter that
    // is off.
    EXPECT_EQ(paramNames(query), QStringList{"P_TIPO"});
    EXPECT_EQ(query.paramByName(QStringLiteral("P_TIPO")).value().toInt(), 7);

    AlternaClausulas(query, {QStringLiteral("P_DATA")}, true);
    EXPECT_EQ(query.sql().at(3), QStringLiteral("   /*P_DATA(I)*/ AND DATA BETWEEN :P_INI AND :P_FIM /*P_DATA(F)*/"));
    EXPECT_EQ(query.sql().at(2), QStringLiteral("   /*P_LINHA(R) AND LINHA = ::P_LINHA P_LINHA(R)*/"));
    EXPECT_EQ(paramNames(query), (QStringList{"P_TIPO", "P_INI", "P_FIM"}));
    // A parameter that returns with its clause has no value here, while P_TIPO, which stayed in
    // the text throughout, still has its 7.
    EXPECT_FALSE(query.paramByName(QStringLiteral("P_INI")).isBound());
    EXPECT_EQ(query.paramByName(QStringLiteral("P_TIPO")).value().toInt(), 7);

    AlternaClausulas(query, {QStringLiteral("P_LINHA")}, true);
    EXPECT_EQ(query.sqlText(), kTemplate);
}

TEST(AlternaClausulas, EveryOccurrenceOfANameChangesInOneCall) {
    const QString branch = QStringLiteral("SELECT A FROM T%1 WHERE 1 = 1 /*P_X(I)*/ AND X = :P_X /*P_X(F)*/");
    // Three branches of a union, T1 to T3, repeat the same clause. One call must change them all,
    // or the filter would apply to some branches and not to others.
    const QString text = branch.arg(1) + QStringLiteral("\nUNION ALL\n") + branch.arg(2) +
                         QStringLiteral("\nUNION ALL\n") + branch.arg(3);
    const QString off = alternaClausulasTexto(text, {QStringLiteral("P_X")}, false);
    EXPECT_EQ(off.count(QStringLiteral("/*P_X(R) AND X = ::P_X P_X(R)*/")), 3);
    EXPECT_FALSE(off.contains(QStringLiteral("(I)")));
    EXPECT_EQ(alternaClausulasTexto(off, {QStringLiteral("P_X")}, true), text);
}

TEST(AlternaClausulas, ColonsThatAreNoParameterAreDoubledAndRestored) {
    const QString text = QStringLiteral(
        "SELECT 1 FROM DUAL WHERE 1 = 1\n"
        " /*P_HORA(I)*/ AND TO_CHAR(D, 'hh24:mi:ss') >= :P_HORA AND X = 'a::b' /*P_HORA(F)*/\n"
        " AND Y = ':keep'");
    // Every colon between the markers is doubled, those in literals too: hh24:mi:ss becomes
    // hh24::mi::ss and a::b becomes a::::b. Sparing the literals would break the way back, which
    // halves all of them. The colon of :keep is outside the clause and stays single.
    const QString off = alternaClausulasTexto(text, {QStringLiteral("P_HORA")}, false);
    EXPECT_EQ(off, QStringLiteral("SELECT 1 FROM DUAL WHERE 1 = 1\n"
                                  " /*P_HORA(R) AND TO_CHAR(D, 'hh24::mi::ss') >= ::P_HORA AND X = 'a::::b' P_HORA(R)*/\n"
                                  " AND Y = ':keep'"));
    EXPECT_EQ(alternaClausulasTexto(off, {QStringLiteral("P_HORA")}, true), text);
}

TEST(AlternaClausulas, NamesSharingAPrefixAreToldApart) {
    const QString text = QStringLiteral(
        "WHERE 1 = 1\n"
        " /*P_DATA(I)*/ AND D = :P_DATA /*P_DATA(F)*/\n"
        " /*P_DATA_BASE(I)*/ AND B = :P_DATA_BASE /*P_DATA_BASE(F)*/\n"
        " /*P_DATA_EMBALAGEM(I)*/ AND E = :P_DATA_EMBALAGEM /*P_DATA_EMBALAGEM(F)*/");
    const QStringList names{"P_DATA", "P_DATA_BASE", "P_DATA_EMBALAGEM"};
    // P_DATA is the beginning of both other names, so a search that did not compare the whole name
    // would switch the wrong clauses.
    const QString allOff = alternaClausulasTexto(text, names, false);
    for (const QString &name : names) {
        // Only the named clause comes back on; the others stay off.
        const QString one = alternaClausulasTexto(allOff, {name}, true);
        const QStringList lines = one.split(u'\n');
        for (int i = 0; i < names.size(); ++i) {
            const bool on = names[i] == name;
            EXPECT_EQ(lines[i + 1].startsWith(QStringLiteral(" /*%1(%2)").arg(names[i], on ? "I" : "R")), true)
                << name.toStdString() << " line " << i;
        }
        // One of the three clauses is already on here; it must pass through unchanged while the
        // other two are switched.
        EXPECT_EQ(alternaClausulasTexto(one, names, true), text);
    }
}

TEST(AlternaClausulas, RoundTripsAndRepeatedSwitchesAreExact) {
    const QStringList names{"P_LINHA", "P_DATA"};
    const QString off = alternaClausulasTexto(kTemplate, names, false);
    // A switch acts on clauses in the opposite state and leaves the rest alone. Switching off
    // twice therefore does not double the colons again: ::P_LINHA stays as it is. An unknown name
    // is no error, and names are matched in their exact case.
    struct Case {
        QString name;
        QString input;
        QStringList names;
        bool ativar;
        QString expected;
    } cases[] = {
        {"on again", off, names, true, kTemplate},
        {"on in reverse order", off, {"P_DATA", "P_LINHA"}, true, kTemplate},
        {"off twice", off, names, false, off},
        {"on while on", kTemplate, names, true, kTemplate},
        {"unknown name", kTemplate, {"P_NADA"}, false, kTemplate},
        {"empty list", kTemplate, {}, false, kTemplate},
        {"name in other case", kTemplate, {"p_linha"}, false, kTemplate},
    };
    for (const Case &c : cases)
        EXPECT_EQ(alternaClausulasTexto(c.input, c.names, c.ativar), c.expected) << c.name.toStdString();
}

TEST(AlternaClausulas, BrokenTemplatesEndWithoutLosingOrDuplicatingText) {
    struct Case {
        const char *name;
        QString input;
        bool ativar;
        QString expected;
    } cases[] = {
        // A closing marker before its opening is not the opening's closing; the clause after it is.
        {"closing first", "/*A(F)*/ x /*A(I)*/ :p /*A(F)*/", false, "/*A(F)*/ x /*A(R) ::p A(R)*/"},
        {"closing only before", "a /*A(F)*/ b /*A(I)*/ :p", false, "a /*A(F)*/ b /*A(I)*/ :p"},
        {"opening without closing", "/*A(I)*/ :p", false, "/*A(I)*/ :p"},
        {"off opening without closing", "/*A(R) ::p", true, "/*A(R) ::p"},
        // Nested: the inner opening goes with the outer one, the second closing stays.
        {"nested", "/*A(I)*/ x /*A(I)*/ :p /*A(F)*/ :q /*A(F)*/", false,
         "/*A(R) x /*A(R) ::p A(R)*/ :q /*A(F)*/"},
        // The off closing of DATA is not the tail of P_DATA's.
        {"name ending with another", "/*DATA(R) ::d P_DATA(R)*/", true, "/*DATA(R) ::d P_DATA(R)*/"},
        // A comment ends at its first "*/": nested off clauses leave DATA no whole comment of its own.
        {"nested off clauses", "/*DATA(R) ::d /*P_DATA(R) ::p P_DATA(R)*/ DATA(R)*/", true,
         "/*DATA(R) ::d /*P_DATA(R) ::p P_DATA(R)*/ DATA(R)*/"},
        // Markers are comments: their text inside a literal or a line comment is no marker.
        {"marker in a literal", "x = '/*A(I)*/' /*A(I)*/ :p /*A(F)*/", false, "x = '/*A(I)*/' /*A(R) ::p A(R)*/"},
        {"marker in a line comment", "-- /*A(I)*/ :q\n/*A(I)*/ :p /*A(F)*/", false, "-- /*A(I)*/ :q\n/*A(R) ::p A(R)*/"},
        {"markers overlapping", "/*A(R)*/", true, "/*A(R)*/"},
    };
    for (const Case &c : cases) {
        // Both names are passed in every case, so a marker of DATA or P_DATA is also tried against
        // a name that resembles it.
        const QString result = alternaClausulasTexto(c.input, {QStringLiteral("A"), QStringLiteral("DATA")}, c.ativar);
        EXPECT_EQ(result, c.expected) << c.name;
        // Whatever was converted converts back.
        if (result != c.input) {
            // In the nested case this also shows that the inner opening marker, turned into (R)
            // along with the outer one, gets its (I) back.
            EXPECT_EQ(alternaClausulasTexto(result, {QStringLiteral("A"), QStringLiteral("DATA")}, !c.ativar),
                      c.input)
                << c.name;
        }
    }
}

TEST(OptionalClauseNames, ReadsOnAndOffMarkersOnceInOrder) {
    // A clause that is on is known by its (I) marker, one that is off by an (R) comment that
    // closes with the same name. Blanks inside the marker, an empty name or another letter make it
    // an ordinary comment.
    struct Case {
        const char *text;
        QStringList expected;
    } cases[] = {
        {"SELECT 1 FROM DUAL", {}},
        {"/*A(I)*/ x /*A(F)*/ /*B(R) y ::P B(R)*/", {"A", "B"}},
        {"/*B(I)*/ /*B(F)*/ /*A(I)*/ /*A(F)*/ /*B(I)*/ /*B(F)*/", {"B", "A"}},  // once, first seen first
        {"'/*A(I)*/' /*B(I)*/ /*B(F)*/", {"B"}},                                  // a literal holds no marker
        {"/* A(I) */ /*A(F)*/ /*(I)*/ /*C(X)*/ -- /*D(I)*/", {}},                 // not markers
        {"/*P_DATA(R) AND 1 = 1 XP_DATA(R)*/", {}},                                // another name's closing
        {"/*P_LINHA(I)*/ AND LINHA = :P_LINHA /*P_LINHA(F)*/", {"P_LINHA"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(optionalClauseNames(QString::fromUtf8(c.text)), c.expected) << c.text;

    // Switching a clause off leaves its name readable.
    const QString off = alternaClausulasTexto(kTemplate, {QStringLiteral("P_DATA")}, false);
    // The order is that of the text and does not depend on which clauses are on.
    EXPECT_EQ(optionalClauseNames(off), (QStringList{"P_LINHA", "P_DATA"}));
}

}  // namespace
