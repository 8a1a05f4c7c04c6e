#include "platform/db/database_error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/result_types.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// Any text through the dialect rewrite and the result-type analysis: SQLite SQL or a DatabaseError,
// never a crash, a hang, an overflow or another exception (which would end the run).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        est03::db::rewriteOracleSql(sql);
    } catch (const est03::db::DatabaseError &) {
    }
    est03::db::ResultTypeContext context;
    context.paramIsDate = [](int n) { return n % 2 == 1; };
    context.tableColumns = [](const QString &) {
        return std::vector<est03::db::TableColumn>{{QStringLiteral("D"), true}, {QStringLiteral("N"), false}};
    };
    est03::db::dateResultColumns(sql, context);
    return 0;
}
