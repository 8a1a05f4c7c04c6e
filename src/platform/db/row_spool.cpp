/*
 * Keeps the rows of a result as one run of bytes, appended by put and read back in the same order
 * by take, as often as rewind is called. The bytes stay in buffer_ until they reach the memory
 * limit; after that they go to a temporary file and buffer_ holds one block at a time. Writing
 * must end, through finishWriting or rewind, before the first take.
 */
#include "platform/db/row_spool.h"

#include "platform/db/database_error.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>

namespace est03::db {

namespace {

// What stays in memory before the rows go to a file: small results never touch the disk.
constexpr qsizetype kMemoryBytes = qsizetype(1) << 20;
// Once on disk, bytes go out and come back in blocks of this size.
constexpr qsizetype kBlockBytes = qsizetype(256) << 10;

[[noreturn]] void fail(const QTemporaryFile *file, const char *what)
{
    throw DatabaseError(QStringLiteral("Cannot %1 the rows of a result in a temporary file: %2")
                            .arg(QLatin1String(what), file ? file->errorString() : QStringLiteral("no file")));
}

}  // namespace

RowSpool::RowSpool() = default;

RowSpool::~RowSpool() = default;

void RowSpool::clear()
{
    file_.reset();  // removes it
    buffer_.clear();
    if (buffer_.capacity() > kMemoryBytes + kBlockBytes)
        buffer_.squeeze();
    written_ = 0;
    readAt_ = 0;
    writing_ = true;
}

void RowSpool::put(const void *data, std::size_t size)
{
    buffer_.append(static_cast<const char *>(data), qsizetype(size));
    written_ += qint64(size);
    // The data is appended whole before the check, so one large value can take the buffer past the
    // limit.
    if (buffer_.size() >= (file_ ? kBlockBytes : kMemoryBytes))
        spill();
}

void RowSpool::spill()
{
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/est03-rows-XXXXXX"));
        if (!file_->open()) {
            // The reason is copied out before the file object that holds it is dropped.
            const QString why = file_->errorString();
            file_.reset();
            throw DatabaseError(QStringLiteral("Cannot make a temporary file for the rows of a result: %1").arg(why));
        }
    }
    if (file_->write(buffer_) != buffer_.size())
        fail(file_.get(), "write");
    buffer_.clear();
}

void RowSpool::finishWriting()
{
    // The tail goes to the file too, because reading refills the buffer from there alone.
    if (file_ && !buffer_.isEmpty())
        spill();
    if (file_ && !file_->flush())
        fail(file_.get(), "write");
    // Must be cleared before rewind(), which would otherwise call back here without end.
    writing_ = false;
    rewind();
}

void RowSpool::rewind()
{
    if (writing_)
        finishWriting();
    readAt_ = 0;
    // Without a file the buffer is the only copy of the rows, so only the read position moves.
    if (file_) {
        buffer_.clear();
        if (!file_->seek(0))
            fail(file_.get(), "read");
    }
}

// The pointer leads into buffer_ and holds only until the spool is next used.
const char *RowSpool::take(std::size_t size)
{
    const qsizetype want = qsizetype(size);
    if (buffer_.size() - readAt_ < want && file_) {
        // the rest of this block moves to the front, and the next block comes after it
        buffer_.remove(0, readAt_);
        readAt_ = 0;
        const qsizetype have = buffer_.size();
        // With 10 bytes left and 16 wanted, a full block is read behind the 10; a value larger
        // than a block gets all it lacks.
        const qsizetype more = std::max(kBlockBytes, want - have);
        buffer_.resize(have + more);
        const qint64 read = file_->read(buffer_.data() + have, more);
        if (read < 0)
            fail(file_.get(), "read");
        buffer_.resize(have + qsizetype(read));
    }
    if (buffer_.size() - readAt_ < want)
        throw DatabaseError(QStringLiteral("The rows of a result end before their last value"));
    const char *at = buffer_.constData() + readAt_;
    readAt_ += want;
    return at;
}

QString RowSpool::filePath() const { return file_ ? file_->fileName() : QString(); }

}  // namespace est03::db
