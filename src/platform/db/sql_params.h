#pragma once

#include <QString>
#include <QStringList>

namespace est03::db {

// The named parameters of a statement and the text SQLite is given for it.
struct ParsedSql {
    // Distinct parameter names in order of first occurrence, each spelt as it first occurs.
    QStringList names;
    // The text with every ":NAME" turned into "?NNN" (NNN = 1-based position of NAME in `names`)
    // and every "::" turned into a single ":". Literals, quoted identifiers and comments are
    // copied unchanged.
    QString executable;
};

// Scans SQL for parameter marks. Names are letters, digits and underscores (":1" is a name too) and
// are told apart without regard to case. Text inside '...' literals ('' escapes a quote), "..."
// identifiers, -- line comments and /* */ comments is never scanned, so a clause commented out with
// doubled colons carries no parameters.
ParsedSql parseSqlParams(const QString &sql);

}  // namespace est03::db
