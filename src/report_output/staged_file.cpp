#include "report_output/staged_file.h"

#include "report_output/export_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace est03::output {

namespace {

QString osError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString randomSuffix()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return suffix;
}

// The folder's entry for the new name is on disk only once the folder itself is flushed. Some file
// systems cannot flush a folder (EINVAL): there the rename is as durable as they make it.
int flushFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    ::close(fd);
    return error;
}

}  // namespace

StagedFile::StagedFile(const QString &target) : target_(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo info(target_);
    if (info.fileName().isEmpty())
        throw ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Caminho inválido: \"%1\".")).arg(target));
    if (info.isDir())
        throw ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "\"%1\" é uma pasta, não um arquivo."))
                              .arg(QDir::toNativeSeparators(target_)));
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        throw ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "A pasta \"%1\" não existe."))
                              .arg(QDir::toNativeSeparators(folder.path())));
    // A hidden name in the same folder, so that the final rename stays on one file system. O_EXCL
    // never takes over a file that is already there (another export, a link planted in the folder);
    // 0666 lets the umask decide, as for any file the user's programs create.
    int error = 0;
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        const QString candidate = folder.filePath(QLatin1Char('.') + info.fileName() + QLatin1Char('.') + randomSuffix());
        descriptor_ = ::open(QFile::encodeName(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0)
            temporary_ = candidate;
        else if ((error = errno) != EEXIST)
            break;
    }
    if (descriptor_ < 0)
        throw ExportError(
            formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Não foi possível criar um arquivo na pasta \"%1\": %2"))
                .arg(QDir::toNativeSeparators(folder.path()), osError(error)));
}

StagedFile::~StagedFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
}

void StagedFile::commit()
{
    auto failed = [this](int error) {
        return ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Não foi possível gravar o arquivo \"%1\": %2"))
                               .arg(QDir::toNativeSeparators(target_), osError(error)));
    };
    // The writer wrote through its own handle; a flush through this one reaches the same file, and
    // reports what the writer's buffered writes could not (a full disk on a delayed allocation).
    if (::fsync(descriptor_) != 0)
        throw failed(errno);
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0 && errno != EINTR)
        throw failed(errno);
    // rename(2) replaces an existing target in one step; QFile::rename would refuse to.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        throw failed(errno);
    committed_ = true;
    if (const int error = flushFolder(QFileInfo(target_).absolutePath()))
        throw failed(error);
}

}  // namespace est03::output
