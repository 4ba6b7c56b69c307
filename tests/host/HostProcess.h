#pragma once
// Runs the real korvo-host (and korvo-erp for its databases) as a separate
// process, offscreen, the way scripts and a clerk's shell do.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvo::testing {

struct HostOutput
{
    int exitCode = -1; // -1: crashed or did not finish
    QString out;
    QString err;
};

inline HostOutput runProgram(const QString& program, const QStringList& args)
{
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    HostOutput run;
    if (!process.waitForFinished(180'000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << qPrintable(program) << " did not finish";
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes `script` beside the other files of `dir` and runs the host with it.
inline HostOutput runHostScript(
    const QTemporaryDir& dir, const QString& script, const QStringList& args)
{
    static int scripts = 0;
    const QString path = dir.filePath(QStringLiteral("script-%1.txt").arg(++scripts));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    return runProgram(
        QStringLiteral(KORVO_HOST), args + QStringList { QStringLiteral("--script"), path });
}

// A stand-in database in `dir` with the named fixtures.
inline QString standInWithFixtures(
    const QTemporaryDir& dir, const QString& name, const QStringList& fixtures)
{
    const QString path = dir.filePath(name);
    const HostOutput created
        = runProgram(QStringLiteral(KORVO_ERP), { QStringLiteral("create"), path });
    EXPECT_EQ(created.exitCode, 0) << qPrintable(created.err);
    if (!fixtures.isEmpty()) {
        const HostOutput loaded = runProgram(
            QStringLiteral(KORVO_ERP), QStringList { QStringLiteral("fixture"), path } + fixtures);
        EXPECT_EQ(loaded.exitCode, 0) << qPrintable(loaded.err);
    }
    return path;
}

inline const QStringList kFunruralJanuaryFixtures
    = { QStringLiteral("reference"), QStringLiteral("funrural_base"), QStringLiteral("funrural_W1"),
          QStringLiteral("funrural_W2"), QStringLiteral("funrural_W7") };

} // namespace korvo::testing
