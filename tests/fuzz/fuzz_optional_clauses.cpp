#include "data/optional_clauses.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Any text through the optional-clause switch, off and on, with the names the templates use and
// names that share their beginnings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QStringList names = {QStringLiteral("P_LINHA"), QStringLiteral("P_DATA"), QStringLiteral("P_DATA_BASE"),
                                      QStringLiteral("FILTRA_SIF"), QStringLiteral("A")};
    const QString off = alternaClausulasTexto(text, names, false);
    alternaClausulasTexto(off, names, true);
    alternaClausulasTexto(text, names, true);
    return 0;
}
