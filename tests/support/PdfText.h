#pragma once
// The text of a PDF file as `pdftotext -layout` reads it: pages separated by
// form feeds, a run of blanks drawn in the PDF folded to one. A failed run is
// a test failure of its own, and its text says so (no figure is found in it).

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace korvo::testing {

inline QString pdfText(const QString& file, int timeoutMs = 30000)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        const QString why = QStringLiteral("<pdftotext failed on %1: %2>")
                                .arg(file, QString::fromLocal8Bit(process.readAllStandardError()));
        ADD_FAILURE() << why.toStdString();
        return why;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace korvo::testing
