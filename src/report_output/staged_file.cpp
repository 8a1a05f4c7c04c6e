#include "report_output/staged_file.h"

#include "report_output/export_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace est03::output {

namespace {

// lupdate finds each text by its QT_TRANSLATE_NOOP mark, under the form's context.
QString formText(const char *text) { return QCoreApplication::translate("TF_Print_Form5", text); }

QString osError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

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
    // A hidden name in the same folder, so that the final rename stays on one file system.
    QTemporaryFile file(folder.filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        throw ExportError(
            formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Não foi possível criar um arquivo na pasta \"%1\": %2"))
                .arg(QDir::toNativeSeparators(folder.path()), file.errorString()));
    temporary_ = file.fileName();
    file.close();
}

StagedFile::~StagedFile()
{
    if (!committed_ && !temporary_.isEmpty())
        QFile::remove(temporary_);
}

void StagedFile::commit()
{
    const QByteArray from = QFile::encodeName(temporary_);
    const QByteArray to = QFile::encodeName(target_);
    // The temporary file was created private to its owner; the export is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(from.constData(), 0666 & ~mask);
    // rename(2) replaces an existing target in one step; QFile::rename would refuse to.
    if (std::rename(from.constData(), to.constData()) != 0)
        throw ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Não foi possível gravar o arquivo \"%1\": %2"))
                              .arg(QDir::toNativeSeparators(target_), osError(errno)));
    committed_ = true;
}

}  // namespace est03::output
