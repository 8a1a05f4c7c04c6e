#pragma once

#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <vector>

namespace est03::db {
class Query;
}

namespace est03::report {

// The rows a report or sub-report prints: a forward cursor with the current row's fields by name.
// Values are QVariant: null for SQL null, QDateTime for dates, numbers as int/double.
class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString &field) const = 0;  // throws when the field is unknown
};

// The product's pipeline: the rows of a query. A closed query is opened on first(), unless the
// pipeline is told that its owner opens it.
class QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(db::Query &query, bool openWhenClosed = true);
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    db::Query &query() const { return *query_; }

private:
    db::Query *query_;
    bool openWhenClosed_;
};

// Rows held in memory: for reports built from computed data and for tests.
class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline() = default;
    MemoryPipeline(QStringList fields, std::vector<QVariantList> rows);
    void setRows(QStringList fields, std::vector<QVariantList> rows);
    void first() override { pos_ = 0; }
    void next() override
    {
        if (pos_ < rows_.size())
            ++pos_;
    }
    bool eof() const override { return pos_ >= rows_.size(); }
    QVariant value(const QString &field) const override;

private:
    QStringList fields_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
    size_t pos_ = 0;
};

}  // namespace est03::report
