#pragma once

#include <QString>

namespace est03::output {

// A file written under a temporary name beside its target and renamed over it only when it is
// complete: a failure part-way (no space left, a write error, the process killed) never leaves a
// half-written file under the target name, and an existing target stays byte for byte as it was
// until the new one replaces it. The temporary file is created as any new file of the process
// (mode 0666 less the process's umask, which is never changed: other threads create files
// meanwhile), and the finished file is on disk before it takes the target's name, so a crash
// right after the rename cannot leave an empty file in place of a good one.
// GUI or worker thread; one object per write.
class StagedFile {
public:
    // Creates the temporary file in the target's folder. Throws ExportError when the target is a
    // folder or the file cannot be created (missing folder, no write permission).
    explicit StagedFile(const QString &target);
    // Removes the temporary file unless commit() succeeded.
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Where the writer writes (by name: the writer opens it itself).
    const QString &temporaryPath() const { return temporary_; }
    const QString &target() const { return target_; }

    // Flushes the finished file to disk, renames it over the target and flushes the folder, so
    // that the new name survives a crash. Throws ExportError when the flush or the rename fails
    // (the disk is full, the target is a folder, the folder went away); the target is then
    // untouched.
    void commit();

private:
    QString target_;
    QString temporary_;
    int descriptor_ = -1;  // kept open from creation, for the flush
    bool committed_ = false;
};

}  // namespace est03::output
