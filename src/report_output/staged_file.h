#pragma once

#include <QString>

namespace est03::output {

// A file written under a temporary name beside its target and renamed over it only when it is
// complete: a failure part-way (no space left, a write error) never leaves a half-written file
// under the target name, and an existing target stays as it was until the new one replaces it.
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

    // Where the writer writes.
    const QString &temporaryPath() const { return temporary_; }
    const QString &target() const { return target_; }

    // Gives the finished file the permissions a newly created file gets and renames it over the
    // target. Throws ExportError when the rename fails (the target is a folder, the folder went away).
    void commit();

private:
    QString target_;
    QString temporary_;
    bool committed_ = false;
};

}  // namespace est03::output
