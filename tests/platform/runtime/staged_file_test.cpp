// A staged file replaces its target only on commit, in one step, and never
// leaves its staging file behind.
#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"
#include "tests/support/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

    // The target turned into a folder meanwhile: the rename fails.
    StagedFile blocked(dir.path(QStringLiteral("pasta")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    QDir(dir.path(QStringLiteral("pasta"))).mkdir(QStringLiteral("dentro"));
    EXPECT_THROW(blocked.commit(), Exception);
    EXPECT_TRUE(dir.files().isEmpty());
}

// A staging file removed behind the writer's back (by a cleaner of hidden
// files, say) is named as the cause, whether it was written by name or
// through the device.
TEST_F(StagedFileTest, AVanishedStagingFileIsNamedAsTheCause)
{
    for (const bool throughDevice : { false, true }) {
        SCOPED_TRACE(throughDevice ? "device" : "by name");
        const QString target = dir.path(QStringLiteral("sumiu.pdf"));
        StagedFile gone(target);
        if (throughDevice)
            gone.device().write("pela metade");
        else
            dir.write(gone.stagingPath(), "pela metade");
        ASSERT_TRUE(QFile::remove(gone.stagingPath()));
        try {
            gone.commit();
            ADD_FAILURE() << "committed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message().toStdString(),
                QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo temporário %2 "
                               "não existe mais")
                    .arg(target, gone.stagingPath())
                    .toStdString());
        }
        EXPECT_FALSE(gone.committed());
        EXPECT_TRUE(dir.files().isEmpty()) << dir.files().join(QLatin1Char(' ')).toStdString();
    }
}

// The staging name adds a dot and a random suffix to the target's name; a
// name near the file system's limit (255 bytes) must still be writable, so
// the staging name's stem gives way, never the target's name.
TEST_F(StagedFileTest, NamesUpToTheLimitAreWritable)
{
    const QString ascii = QStringLiteral("relatorio_funrural_");
    const QString accented = QStringLiteral("ç"); // two bytes in UTF-8
    QStringList names;
    for (int bytes = 242; bytes <= 255; ++bytes)
        names << ascii + QString(bytes - ascii.size() - 4, QLatin1Char('x'))
                + QStringLiteral(".pdf");
    names << QString(125, accented[0])
            + QStringLiteral(".pdf"); // 254 bytes, cut between characters
    names << QStringLiteral("a") + QString(125, accented[0]) + QStringLiteral(".pdf"); // 255
    for (const QString& name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        SCOPED_TRACE(encoded.size());
        ASSERT_LE(encoded.size(), 255);
        const QString target = dir.path(name);
        StagedFile file(target);
        StagedFile other(target);
        const QString staging = QFileInfo(file.stagingPath()).fileName();
        EXPECT_TRUE(staging.startsWith(QLatin1Char('.'))) << staging.toStdString();
        EXPECT_LE(QFile::encodeName(staging).size(), 255);
        EXPECT_TRUE(QString::fromUtf8(QFile::encodeName(staging)) == staging)
            << "cut inside a character";
        EXPECT_NE(file.stagingPath(), other.stagingPath());
        dir.write(file.stagingPath(), encoded);
        file.commit();
        EXPECT_EQ(dir.read(target), encoded);
        ASSERT_TRUE(QFile::remove(target));
    }
    EXPECT_TRUE(dir.files().isEmpty()) << dir.files().join(QLatin1Char(' ')).toStdString();
}

// A target that is a symbolic link is written through it: the file it names
// gets the new content and keeps its permissions, the link stays a link
// (other names of that file see the new content too).
TEST_F(StagedFileTest, ALinkIsWrittenThroughAndStaysALink)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("arquivos")));
    const QString real = dir.path(QStringLiteral("arquivos/rel-2026.pdf"));
    dir.write(real, "anterior");
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = dir.path(QStringLiteral("atual.pdf"));
    const QString chained = dir.path(QStringLiteral("ultimo.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("arquivos/rel-2026.pdf"), link)); // relative
    ASSERT_TRUE(QFile::link(link, chained));

    for (const QString& name : { link, chained }) {
        SCOPED_TRACE(name.toStdString());
        StagedFile file(name);
        EXPECT_TRUE(file.stagingPath().startsWith(dir.path(QStringLiteral("arquivos/."))))
            << file.stagingPath().toStdString();
        dir.write(file.stagingPath(), QFile::encodeName(name));
        file.commit();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(chained).isSymLink());
        EXPECT_EQ(dir.read(real), QFile::encodeName(name));
        EXPECT_EQ(dir.read(link), QFile::encodeName(name));
        EXPECT_EQ(dir.mode(real), QFile::ReadOwner | QFile::WriteOwner);
    }

    // A link to a file not there yet: the file is made where the link points.
    const QString dangling = dir.path(QStringLiteral("novo.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("arquivos/novo-2026.pdf"), dangling));
    StagedFile file(dangling);
    dir.write(file.stagingPath(), "novo");
    file.commit();
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(dir.read(dir.path(QStringLiteral("arquivos/novo-2026.pdf"))), "novo");
    EXPECT_EQ(QDir(dir.path(QStringLiteral("arquivos"))).entryList(QDir::Files | QDir::Hidden),
        QStringList({ "novo-2026.pdf", "rel-2026.pdf" }));
}

// Keeping the replaced file's permissions is part of the commit: when they
// cannot be given to the new file, nothing is put in place.
TEST_F(StagedFileTest, PermissionsThatCannotBeKeptFailTheCommit)
{
    const QString target = dir.path(QStringLiteral("rel.pdf"));
    dir.write(target, "anterior");
    StagedFile file(target);
    dir.write(file.stagingPath(), "novo");
    // The staging file turns into a link to nothing once checked: no
    // permissions can be set on it.
    const auto swapped = [&](const QString& staging) {
        QFile::remove(staging);
        return QFile::link(dir.path(QStringLiteral("nada")), staging)
            ? QString()
            : QStringLiteral("link failed");
    };
    try {
        file.commit(swapped);
        ADD_FAILURE() << "committed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Não foi possível gravar o arquivo %1: permissões do arquivo não "
                           "copiadas: ")
                .arg(target)))
            << e.what();
    }
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(dir.read(target), "anterior");
    EXPECT_EQ(dir.files(), QStringList({ "rel.pdf" }));
}

} // namespace
