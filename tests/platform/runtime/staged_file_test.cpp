// A staged file replaces its target only on commit, in one step, and never
// leaves its staging file behind.
#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"
#include "tests/support/ScratchFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h> // umask

using platform::runtime::Exception;
using platform::runtime::StagedFile;

namespace {

class StagedFileTest : public ::testing::Test
{
protected:
    korvo::testing::ScratchFolder dir;
};

TEST_F(StagedFileTest, CommitPutsTheStagingFileInPlace)
{
    const QString target = dir.path(QStringLiteral("novo.pdf"));
    StagedFile file(target);
    EXPECT_TRUE(file.stagingPath().startsWith(dir.path() + QStringLiteral("/.novo.pdf.")));
    dir.write(file.stagingPath(), "pronto");
    EXPECT_FALSE(QFile::exists(target));
    file.commit();
    EXPECT_TRUE(file.committed());
    EXPECT_EQ(dir.read(target), "pronto");
    EXPECT_EQ(dir.files(), QStringList({ "novo.pdf" }));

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
    EXPECT_EQ(dir.mode(target), masked);
}

TEST_F(StagedFileTest, WithoutCommitTheTargetStaysAsItWas)
{
    const QString target = dir.path(QStringLiteral("rel.pdf"));
    dir.write(target, "anterior");
    {
        StagedFile file(target);
        dir.write(file.stagingPath(), "pela metade");
    }
    EXPECT_EQ(dir.read(target), "anterior");
    EXPECT_EQ(dir.files(), QStringList({ "rel.pdf" }));
}

TEST_F(StagedFileTest, AReplacedFileKeepsItsPermissions)
{
    const QString target = dir.path(QStringLiteral("rel.xlsx"));
    dir.write(target, "anterior");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    StagedFile file(target);
    dir.write(file.stagingPath(), "novo");
    file.commit();
    EXPECT_EQ(dir.read(target), "novo");
    EXPECT_EQ(dir.mode(target), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(StagedFileTest, FailuresAreExceptionsAndLeaveNothingBehind)
{
    EXPECT_THROW(StagedFile(dir.path(QStringLiteral("falta/rel.pdf"))), Exception);
    EXPECT_THROW(StagedFile(dir.path()), Exception);
    EXPECT_THROW(StagedFile { QString() }, Exception);

    StagedFile gone(dir.path(QStringLiteral("sumiu.pdf")));
    QFile::remove(gone.stagingPath());
    EXPECT_THROW(gone.commit(), Exception);
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("sumiu.pdf"))));

    // The target turned into a folder meanwhile: the rename fails.
    StagedFile blocked(dir.path(QStringLiteral("pasta")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    QDir(dir.path(QStringLiteral("pasta"))).mkdir(QStringLiteral("dentro"));
    EXPECT_THROW(blocked.commit(), Exception);
    EXPECT_TRUE(dir.files().isEmpty());
}

} // namespace
