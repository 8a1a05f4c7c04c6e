/*
 * Keeps rows in memory with a lower-cased index of their field names, so fields are found in any
 * case.
 */
#include "platform/report/data_pipeline.h"

#include "platform/report/layout.h"

namespace est03::report {

MemoryPipeline::MemoryPipeline(QStringList fields, std::vector<QVariantList> rows)
{
    setRows(std::move(fields), std::move(rows));
}

void MemoryPipeline::setRows(QStringList fields, std::vector<QVariantList> rows)
{
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    index_.clear();
    // Of two fields with the same name, the later column wins.
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].toLower(), i);
    pos_ = 0;
}

QVariant MemoryPipeline::value(const QString &field) const
{
    // The name is checked before the position, so an unknown field throws even past the last row.
    const int i = index_.value(field.toLower(), -1);
    if (i < 0)
        throw LayoutError(QStringLiteral("Field '%1' not found").arg(field));
    if (pos_ >= rows_.size())
        return {};
    const QVariantList &row = rows_[pos_];
    // A row shorter than the field list reads as null there.
    return i < row.size() ? row[i] : QVariant();
}

}  // namespace est03::report
