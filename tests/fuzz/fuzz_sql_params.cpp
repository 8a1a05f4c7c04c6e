#include "platform/db/sql_params.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// Any text through the parameter scan. Beyond not crashing, the names it gives are distinct without
// regard to case and never empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const est03::db::ParsedSql parsed = est03::db::parseSqlParams(sql);
    for (qsizetype i = 0; i < parsed.names.size(); ++i) {
        if (parsed.names.at(i).isEmpty())
            __builtin_trap();
        for (qsizetype k = i + 1; k < parsed.names.size(); ++k)
            if (parsed.names.at(i).compare(parsed.names.at(k), Qt::CaseInsensitive) == 0)
                __builtin_trap();
    }
    return 0;
}
