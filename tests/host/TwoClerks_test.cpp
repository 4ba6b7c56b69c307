// Two clerks print the FUNRURAL report from one stand-in database at the
// same moment, each with a filter of their own: two real hosts side by side.

#include "tests/support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TwoClerksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("demo.db"));
        QProcess create;
        create.start(QStringLiteral(KORVO_ERP),
            { QStringLiteral("create"), database, QStringLiteral("--demo"),
                QStringLiteral("5000") });
        ASSERT_TRUE(create.waitForFinished(120'000));
        ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().constData();
    }

    // A host printing the analytic report of November 2026 of the suppliers
    // of one acquisition indicator into a folder of its own.
    struct Print
    {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QString pdfDir;
    };

    Print start(int indicator)
    {
        const int run = ++runs;
        const QString script = dir.filePath(QStringLiteral("script-%1.txt").arg(run));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("set EditDataInicial 01/11/2026\nset EditDataFinal 30/11/2026\n"
                                  "set rdgTipoRelatorio 0\nset memoIndicativoAquisicao %1\n"
                                  "click B_Imprime\nwait-idle\nclose\n")
                       .arg(indicator)
                       .toUtf8());
        file.close();
        Print print;
        print.pdfDir = dir.filePath(QStringLiteral("pdf-%1").arg(run));
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        print.process->setProcessEnvironment(env);
        print.process->start(QStringLiteral(KORVO_HOST),
            { QStringLiteral("--module"), QStringLiteral(KORVO_RURALACQ), QStringLiteral("--db"),
                database, QStringLiteral("--script"), script, QStringLiteral("--pdf-dir"),
                print.pdfDir });
        return print;
    }

    // The report's text, without the footer's time of printing.
    static QString finish(Print& print)
    {
        QProcess& process = *print.process;
        if (!process.waitForFinished(180'000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the host did not finish";
            return {};
        }
        const QString output = QString::fromUtf8(process.readAllStandardOutput())
            + QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << qPrintable(output);
        EXPECT_EQ(process.exitCode(), 0) << qPrintable(output);
        EXPECT_FALSE(output.contains(QLatin1String("MESSAGE"))) << qPrintable(output);
        const QStringList pdfs
            = QDir(print.pdfDir).entryList({ QStringLiteral("*.pdf") }, QDir::Files);
        if (pdfs.size() != 1) {
            ADD_FAILURE() << "printed " << pdfs.size() << " files: " << qPrintable(output);
            return {};
        }
        static const QRegularExpression time(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b"));
        return korvo::testing::pdfText(QDir(print.pdfDir).filePath(pdfs.first()), 60'000)
            .replace(time, QStringLiteral("hh:mm"));
    }

    QTemporaryDir dir;
    QString database;
    int runs = 0;
};

TEST_F(TwoClerksTest, EachPrintsWhatItPrintsAlone)
{
    QString alone[3];
    for (int indicator : { 1, 2 }) {
        Print print = start(indicator);
        alone[indicator] = finish(print);
        ASSERT_TRUE(
            alone[indicator].contains(QStringLiteral("Indicativo Aquisição %1").arg(indicator)))
            << qPrintable(alone[indicator]);
    }
    ASSERT_NE(alone[1], alone[2]);

    // The filter lists are written, read and cleared while the other host
    // does the same; several rounds, as the hosts' timing differs each time.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        Print first = start(1);
        Print second = start(2);
        const QString printedFirst = finish(first);
        const QString printedSecond = finish(second);
        EXPECT_EQ(printedFirst, alone[1]);
        EXPECT_EQ(printedSecond, alone[2]);
    }
}

} // namespace
