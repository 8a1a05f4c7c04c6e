#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstring>
#include <memory>

class QTemporaryFile;

namespace est03::db {

// Bytes written once from first to last, then read back in the same order as often as needed: the
// rows of a result too large to hold as values. The first MiB stays in memory, which is all most
// results ever take; past it everything goes to a temporary file of its own (in the system's
// temporary folder, removed by clear() and by the destructor) and reading takes it back a block at
// a time, so the memory stays that of a block whatever the size of the result. Nothing of the
// database's is involved: no table, no statement, no setting of the connection. Throws
// DatabaseError when the file cannot be made, written or read. One thread at a time.
class RowSpool {
public:
    RowSpool();
    ~RowSpool();
    RowSpool(const RowSpool &) = delete;
    RowSpool &operator=(const RowSpool &) = delete;

    // Forgets everything written and removes the file; the spool is ready to be written again.
    void clear();

    void put(const void *data, std::size_t size);
    template <typename T>
    void putValue(const T &value)
    {
        put(&value, sizeof value);
    }
    // Ends the writing; reading starts at the first byte.
    void finishWriting();

    // Back to the first byte written.
    void rewind();
    // The next `size` bytes; valid until the next call. Throws DatabaseError past the end.
    const char *take(std::size_t size);
    template <typename T>
    T takeValue()
    {
        T value;
        std::memcpy(&value, take(sizeof value), sizeof value);
        return value;
    }

    qint64 size() const { return written_; }
    bool onDisk() const { return file_ != nullptr; }
    // The file's path while there is one (for tests that see it go).
    QString filePath() const;

private:
    void spill();
    QByteArray buffer_;  // being written: what has not gone to the file; being read: a block of it
    std::unique_ptr<QTemporaryFile> file_;
    qint64 written_ = 0;
    qsizetype readAt_ = 0;  // in buffer_
    bool writing_ = true;
};

}  // namespace est03::db
