// The desktop launcher's "OpenOffice" slot runs `soffice --calc` with the
// file's absolute path, found on the PATH; a stand-in soffice records what it
// was given.
#include "platform/runtime/exception.h"
#include "platform/xlsx/spreadsheet_launcher.h"
#include "tests/support/ScopedEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using platform::runtime::Exception;
using platform::xlsx::DesktopSpreadsheetLauncher;

namespace {

class SpreadsheetLauncherTest : public ::testing::Test
{
protected:
    // Kept apart from the documents: this folder becomes the whole PATH, so whether soffice can be
    // found depends only on installFakeSoffice.
    QTemporaryDir bin;
    QTemporaryDir files;

    // Creates an empty file and returns its full path. The launcher tests need the file to exist,
    // not to be a real workbook.
    QString makeFile(const QString& name)
    {
        const QString file = files.filePath(name);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        return file;
    }
    // A soffice that writes its arguments, one a line, to args.txt.
    void installFakeSoffice()
    {
        const QString script = bin.filePath(QStringLiteral("soffice"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The arguments go to a .part file that is then renamed, so recordedArgs can never read a
        // half-written args.txt. mv is called by its full path because PATH holds only the test
        // folder. arg() fills each %1 and leaves printf's %s alone.
        f.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\n/bin/mv '%1.part' '%1'\n")
                .arg(bin.filePath(QStringLiteral("args.txt")))
                .toUtf8());
        f.close();
        // Without the execute permission the script would not count as a program on the PATH.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The launched script runs as a separate process, so this polls every 20 ms for up to 10
    // seconds. If the file never appears, the marker text makes the caller's comparison fail with
    // a readable reason.
    QStringList recordedArgs()
    {
        const QString file = bin.filePath(QStringLiteral("args.txt"));
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(file) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return { QStringLiteral("<soffice never ran>") };
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(SpreadsheetLauncherTest, OpenOfficeSlotRunsSofficeCalcWithTheDecodedPath)
{
    installFakeSoffice();
    korvo::testing::ScopedEnv path("PATH", bin.path().toUtf8());
    // The space, the accent and the # all need encoding in a URL: "1#" travels as "1%23". Left
    // bare, the # would start a fragment and cut the path short.
    const QString file = makeFile(QStringLiteral("relatório 1#.xlsx"));
    DesktopSpreadsheetLauncher launcher;
    launcher.loadComponentFromURL(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    EXPECT_EQ(recordedArgs(), QStringList({ "--calc", file }));
}

TEST_F(SpreadsheetLauncherTest, OpenOfficeSlotFailsWithoutSofficeOrWithoutTheFile)
{
    korvo::testing::ScopedEnv path("PATH", bin.path().toUtf8()); // nothing in it
    DesktopSpreadsheetLauncher launcher;
    const QString file = makeFile(QStringLiteral("r.xlsx"));
    EXPECT_THROW(launcher.loadComponentFromURL(QUrl::fromLocalFile(file).toString()), Exception);

    // With soffice now available, the failures below can only come from the argument: a file that
    // is not there, a URL that is not local, and a name that soffice could take for an option.
    installFakeSoffice();
    EXPECT_THROW(
        launcher.loadComponentFromURL(QStringLiteral("file:///nao/existe/r.xlsx")), Exception);
    EXPECT_THROW(
        launcher.loadComponentFromURL(QStringLiteral("http://example.com/r.xlsx")), Exception);
    EXPECT_THROW(launcher.loadComponentFromURL(QStringLiteral("-r.xlsx")), Exception);
    // The refusals must come before any launch, so the script has recorded nothing.
    EXPECT_FALSE(QFile::exists(bin.filePath(QStringLiteral("args.txt"))));
}

TEST_F(SpreadsheetLauncherTest, ExcelSlotFailsForAMissingFile)
{
    DesktopSpreadsheetLauncher launcher;
    EXPECT_THROW(launcher.openInExcel(files.filePath(QStringLiteral("nada.xlsx"))), Exception);
}

TEST_F(SpreadsheetLauncherTest, TheInstalledLauncherIsTheOneInUse)
{
    struct Recording : platform::xlsx::SpreadsheetLauncher
    {
        QStringList calls;
        void openInExcel(const QString& f) override { calls << f; }
        void loadComponentFromURL(const QString& u) override { calls << u; }
    } recording;
    // The setter returns the launcher it replaces. That one has to be put back before the local
    // recording object goes out of scope, or later callers would reach a dead object.
    auto* before = platform::xlsx::setSpreadsheetLauncher(&recording);
    platform::xlsx::spreadsheetLauncher().openInExcel(QStringLiteral("/a.xlsx"));
    EXPECT_EQ(platform::xlsx::setSpreadsheetLauncher(before), &recording);
    EXPECT_EQ(recording.calls, QStringList({ "/a.xlsx" }));
    EXPECT_NE(&platform::xlsx::spreadsheetLauncher(), &recording);
}

} // namespace
