// A staged file replaces its target only on commit, in one step, and never
// leaves its staging file behind.
#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h> // umask

using platform::runtime::Exception;
using platform::runtime::StagedFile;

namespace {

class StagedFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QStringList folder() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static constexpr QFile::Permissions kMode = QFile::ReadOwner | QFile::WriteOwner
        | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
};

TEST_F(StagedFileTest, CommitPutsTheStagingFileInPlace)
{
    const QString target = dir.filePath(QStringLiteral("novo.pdf"));
    StagedFile file(target);
    EXPECT_TRUE(file.stagingPath().startsWith(dir.path() + QStringLiteral("/.novo.pdf.")));
    write(file.stagingPath(), "pronto");
    EXPECT_FALSE(QFile::exists(target));
    file.commit();
    EXPECT_TRUE(file.committed());
    EXPECT_EQ(read(target), "pronto");
    EXPECT_EQ(folder(), QStringList({ "novo.pdf" }));

    // A new file gets the usual permissions of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QFile::Permissions expected = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QFile::Permissions masked = expected;
    if (mask & S_IWGRP)
        masked &= ~QFile::Permissions(QFile::WriteGroup);
    if (mask & S_IWOTH)
        masked &= ~QFile::Permissions(QFile::WriteOther);
    if (mask & S_IRGRP)
        masked &= ~QFile::Permissions(QFile::ReadGroup);
    if (mask & S_IROTH)
        masked &= ~QFile::Permissions(QFile::ReadOther);
    EXPECT_EQ(QFile::permissions(target) & kMode, masked);
}

TEST_F(StagedFileTest, WithoutCommitTheTargetStaysAsItWas)
{
    const QString target = dir.filePath(QStringLiteral("rel.pdf"));
    write(target, "anterior");
    {
        StagedFile file(target);
        write(file.stagingPath(), "pela metade");
    }
    EXPECT_EQ(read(target), "anterior");
    EXPECT_EQ(folder(), QStringList({ "rel.pdf" }));
}

TEST_F(StagedFileTest, AReplacedFileKeepsItsPermissions)
{
    const QString target = dir.filePath(QStringLiteral("rel.xlsx"));
    write(target, "anterior");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    StagedFile file(target);
    write(file.stagingPath(), "novo");
    file.commit();
    EXPECT_EQ(read(target), "novo");
    EXPECT_EQ(QFile::permissions(target) & kMode, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(StagedFileTest, FailuresAreExceptionsAndLeaveNothingBehind)
{
    EXPECT_THROW(StagedFile(dir.filePath(QStringLiteral("falta/rel.pdf"))), Exception);
    EXPECT_THROW(StagedFile(dir.path()), Exception);
    EXPECT_THROW(StagedFile { QString() }, Exception);

    StagedFile gone(dir.filePath(QStringLiteral("sumiu.pdf")));
    QFile::remove(gone.stagingPath());
    EXPECT_THROW(gone.commit(), Exception);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sumiu.pdf"))));

    // The target turned into a folder meanwhile: the rename fails.
    StagedFile blocked(dir.filePath(QStringLiteral("pasta")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    QDir(dir.filePath(QStringLiteral("pasta"))).mkdir(QStringLiteral("dentro"));
    EXPECT_THROW(blocked.commit(), Exception);
    EXPECT_TRUE(folder().isEmpty());
}

} // namespace
