// The staged file beside its target: the process's umask is never changed (other threads create
// files meanwhile), the new file gets the permissions any new file of the process gets, and it
// replaces the target only once it is complete.

#include "report_output/export_error.h"
#include "report_output/staged_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

namespace {

// Every call that sets the umask while a test watches. The test program's own umask() comes before
// the C library's, so a call from anywhere in the process is seen here.
bool watching = false;
std::vector<mode_t> umaskCalls;

}  // namespace

extern "C" mode_t umask(mode_t mask) noexcept
{
    if (watching)
        umaskCalls.push_back(mask);
    return mode_t(::syscall(SYS_umask, mask));
}

namespace {

using est03::output::StagedFile;

// The umask as the kernel reports it, read without setting it.
QString currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Umask:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return {};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(StagedFile, CommitLeavesTheUmaskAloneAndTheFileGetsWhatItAllows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("estoque.pdf"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    const mode_t saved = mode_t(::syscall(SYS_umask, 027));
    const QString before = currentUmask();
    umaskCalls.clear();
    watching = true;
    QString temporary;
    {
        StagedFile staged(target);
        temporary = staged.temporaryPath();
        EXPECT_EQ(QFileInfo(temporary).absolutePath(), dir.path());
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new");
        file.close();
        EXPECT_EQ(contents(target), QByteArray("old"));  // untouched until the commit
        staged.commit();
    }
    watching = false;
    const QString after = currentUmask();
    ::syscall(SYS_umask, saved);

    EXPECT_TRUE(umaskCalls.empty()) << "the umask was set " << umaskCalls.size() << " times";
    EXPECT_EQ(before, QStringLiteral("0027"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(contents(target), QByteArray("new"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // 0666 less the umask, as any new file
    EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("estoque.pdf")});
}

// Dropped without a commit (the writer failed): the target stays byte for byte, nothing is left.
TEST(StagedFile, WithoutACommitTheTargetStaysAsItWas)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("planilha.xlsx"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\0bytes", 9);
    old.close();
    {
        StagedFile staged(target);
        QFile file(staged.temporaryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a file");
    }
    EXPECT_EQ(contents(target), QByteArray("old\0bytes", 9));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("planilha.xlsx")});
}

}  // namespace
