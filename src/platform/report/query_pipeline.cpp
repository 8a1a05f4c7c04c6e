/*
 * Lets a report read its rows straight from a database query, moving the query's own cursor.
 */
#include "platform/db/query.h"
#include "platform/report/data_pipeline.h"

namespace est03::report {

QueryPipeline::QueryPipeline(db::Query &query, bool openWhenClosed)
    : query_(&query), openWhenClosed_(openWhenClosed)
{
}

void QueryPipeline::first()
{
    if (!query_->active() && openWhenClosed_)
        query_->open();
    // A query still closed here is left untouched, and eof() then reports no rows.
    if (query_->active())
        query_->first();
}

void QueryPipeline::next()
{
    query_->next();
}

bool QueryPipeline::eof() const
{
    return !query_->active() || query_->eof();
}

QVariant QueryPipeline::value(const QString &field) const
{
    return query_->fieldByName(field).value();
}

}  // namespace est03::report
