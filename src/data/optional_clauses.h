#pragma once

#include <QStringList>

namespace est03::db {
class Query;
}

// Switches the optional clauses named in `names` off (Ativar false) or on (Ativar true) in the
// query's SQL text, then sets the text again, once, so that the query rebuilds its parameters.
//
// A clause that is on reads  /*NAME(I)*/ ... :PARAM ... /*NAME(F)*/
// and when off becomes       /*NAME(R) ... ::PARAM ... NAME(R)*/
// one comment whose colons are doubled, so its parameters are no longer parameters. Switching off
// and on again gives back the text exactly.
void AlternaClausulas(est03::db::Query &query, const QStringList &names, bool Ativar);

// The same switch on a bare text; AlternaClausulas applies it to a query's text.
QString alternaClausulasTexto(const QString &text, const QStringList &names, bool ativar);

// The names of the optional clauses a text holds, on or off, each once, in the order they first
// appear. Markers are read as the lexer reads comments: a marker's text inside a literal is none.
QStringList optionalClauseNames(const QString &text);
