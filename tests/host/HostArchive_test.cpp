// korvo-host --archive: a report archive printed by the FUNRURAL form (the
// host's script drives the form and its print step) opens in the preview
// window with no module and no database; a file that is not a whole archive
// is refused with the reason and a non-zero status, and no window.

#include "tests/host/HostProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

using korvo::testing::HostOutput;
using korvo::testing::runHostScript;
using korvo::testing::runProgram;

// Prints the analytic report of November 2026 of a small demo database once,
// through the print step into an archive and (to know its page count) into a
// PDF, then removes the database.
class HostArchiveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        archive = dir->filePath(QStringLiteral("fis020 novembro.raf"));
        const QString db = dir->filePath(QStringLiteral("demo.db"));
        const HostOutput created = runProgram(QStringLiteral(KORVO_ERP),
            { QStringLiteral("create"), db, QStringLiteral("--demo"), QStringLiteral("1500") });
        ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
        const QStringList module = { QStringLiteral("--module"), QStringLiteral(KORVO_RURALACQ),
            QStringLiteral("--db"), db };
        const QString filters = QStringLiteral("set EditDataInicial 01/11/2026\n"
                                               "set EditDataFinal 30/11/2026\n"
                                               "set rdgTipoRelatorio 0\n");

        // As a clerk does it: Imprime, then "Arquivo", the archive type, a name, Enter.
        const HostOutput toArchive = runHostScript(*dir,
            filters
                + QStringLiteral("click B_Imprime\nwait-idle\nclick toFile\nset fileType 1\n"
                                 "set fileName %1\nkey fileName Return\nwait-idle\nclose\n")
                      .arg(archive),
            module);
        ASSERT_EQ(toArchive.exitCode, 0) << qPrintable(toArchive.out + toArchive.err);
        ASSERT_TRUE(QFile::exists(archive)) << qPrintable(toArchive.out);

        const HostOutput toPdf
            = runHostScript(*dir, filters + QStringLiteral("click B_Imprime\nwait-idle\nclose\n"),
                module
                    + QStringList {
                        QStringLiteral("--pdf-dir"), dir->filePath(QStringLiteral("pdf")) });
        ASSERT_EQ(toPdf.exitCode, 0) << qPrintable(toPdf.out + toPdf.err);
        const auto printed
            = QRegularExpression(QStringLiteral("PRINTED \\S+ pages=(\\d+)")).match(toPdf.out);
        ASSERT_TRUE(printed.hasMatch()) << qPrintable(toPdf.out);
        pages = printed.captured(1).toInt();

        // The archive needs none of it.
        for (const QString& file : QDir(dir->path()).entryList({ QStringLiteral("demo.db*") }))
            ASSERT_TRUE(QFile::remove(dir->filePath(file)));
    }

    static void TearDownTestSuite() { dir.reset(); }

    static QByteArray archiveBytes()
    {
        QFile file(archive);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString archive;
    static inline int pages = 0;
};

TEST_F(HostArchiveTest, OpensInThePreviewWithoutModuleOrDatabase)
{
    ASSERT_GT(pages, 1) << "the demo month should fill more than a page";
    const QString picture = dir->filePath(QStringLiteral("preview.png"));
    // Ctrl+End in the page box goes to the last page, which the box then shows.
    const HostOutput run = runHostScript(*dir,
        QStringLiteral("key NumEdit1 Ctrl+End\nshow NumEdit1\nsnapshot %1\nclose\n").arg(picture),
        { QStringLiteral("--archive"), archive });
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("PREVIEW pages=%1\n").arg(pages)))
        << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("SHOW NumEdit1 \"%1\"").arg(pages)))
        << qPrintable(run.out);
    EXPECT_FALSE(run.out.contains(QStringLiteral("ERROR"))) << qPrintable(run.out);
    const QImage image(picture);
    EXPECT_GT(image.width(), 600);
    EXPECT_GT(image.height(), 400);
}

// A step that fails inside the archive's window fails the run, as on a form.
TEST_F(HostArchiveTest, AFailedStepFailsTheRun)
{
    const HostOutput run = runHostScript(
        *dir, QStringLiteral("click B_Nenhum\n"), { QStringLiteral("--archive"), archive });
    EXPECT_EQ(run.exitCode, 5) << qPrintable(run.out + run.err);
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("SCRIPT ERROR line 1: no visible object named B_Nenhum")))
        << qPrintable(run.out);
}

struct BadArchive
{
    const char* name;
    const char* reason; // what standard error says after the file's name
    std::function<QByteArray(const QByteArray& archive)> bytes; // null: no file at all
};

void PrintTo(const BadArchive& c, std::ostream* os) { *os << c.name; }

class HostBadArchiveTest : public HostArchiveTest, public ::testing::WithParamInterface<BadArchive>
{
};

TEST_P(HostBadArchiveTest, IsRefusedWithItsReasonAndNoWindow)
{
    const BadArchive& c = GetParam();
    const QString file = dir->filePath(QStringLiteral("%1.raf").arg(QLatin1String(c.name)));
    if (c.bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes(archiveBytes()));
    }
    const HostOutput run = runHostScript(
        *dir, QStringLiteral("snapshot %1.png\n").arg(file), { QStringLiteral("--archive"), file });
    EXPECT_EQ(run.exitCode, 2) << qPrintable(run.out + run.err);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("korvo-host: ") + QString::fromUtf8(c.reason).arg(file)))
        << qPrintable(run.err);
    EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".png")));
}

const char* const kNotAnArchive = "O arquivo %1 não é um arquivo de relatório válido";

INSTANTIATE_TEST_SUITE_P(Cases, HostBadArchiveTest,
    ::testing::Values(BadArchive { "missing", "Não foi possível abrir o arquivo %1", nullptr },
        BadArchive { "empty", kNotAnArchive, [](const QByteArray&) { return QByteArray(); } },
        BadArchive { "text", kNotAnArchive,
            [](const QByteArray&) { return QByteArray("Relatório de novembro\n"); } },
        BadArchive { "pdf", kNotAnArchive,
            [](const QByteArray&) {
                return QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
            } },
        BadArchive {
            "first_half", kNotAnArchive, [](const QByteArray& a) { return a.left(a.size() / 2); } },
        BadArchive { "last_byte_lost", kNotAnArchive,
            [](const QByteArray& a) { return a.left(a.size() - 1); } },
        BadArchive { "bytes_after_the_end", kNotAnArchive,
            [](const QByteArray& a) { return a + QByteArray("\0\0\0\1", 4); } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
