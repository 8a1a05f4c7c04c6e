#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <functional>

namespace est03::db {

// Results of a pure function of a statement's text, kept for the texts seen last. A report asks for
// the same few texts once per line (a box list switches its clauses and rebuilds its parameters for
// every summary row): scanning them again each time was most of the work of a long detailed report.
// Bounded: when full it starts over, which costs one scan per text. One per process and locked, not
// per thread: a thread_local with a destructor would pin the library in the host's process after
// dlclose.
template <class Value>
class TextMemo {
public:
    explicit TextMemo(qsizetype capacity = 256) : capacity_(capacity) {}

    Value get(const QString &key, const std::function<Value()> &make)
    {
        QMutexLocker lock(&mutex_);
        auto found = values_.constFind(key);
        if (found != values_.cend())
            return *found;
        if (values_.size() >= capacity_)
            values_.clear();
        return *values_.insert(key, make());
    }

private:
    QMutex mutex_;
    qsizetype capacity_;
    QHash<QString, Value> values_;
};

}  // namespace est03::db
