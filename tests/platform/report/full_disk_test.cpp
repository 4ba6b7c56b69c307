// A print that fails is not a print: every file road of the engine (a PDF
// file, the print step's PDF file, a report archive) onto a disk that fills
// up, and a print killed halfway, leaves no damaged file under the name and a
// file already there as it was.
#include "report_test_support.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/FullTmpfs.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScratchFolder.h"

#include "platform/report/data_field.h"
#include "platform/report/pdf_check_p.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report_archive.h"

#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

#include <thread>

using namespace reporttest;
using korvo::testing::ScratchFolder;

namespace {

// Many small pages of numbered rows: well past a few kilobytes in any of the
// engine's files.
std::unique_ptr<Document> manyPages(int rows)
{
    MemoryPipeline pipeline;
    numberedRows(pipeline, rows);
    Report report;
    smallPage(report);
    report.setPipeline(&pipeline);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 30, 5);
    report.detail().add<DataField>(QStringLiteral("AMOUNT"), 40, 0, 30, 5);
    return report.generate();
}

struct Road
{
    const char* name;
    const char* file;
    std::function<void(const Document&, const QString&)> write;
};

void printStepPdf(const Document& document, const QString& fileName, bool* told)
{
    PrinterDevice::setDialogHandler([&](PrintRequest& request) {
        request.printer.setOutputFormat(QPrinter::PdfFormat);
        request.printer.setOutputFileName(fileName);
        request.printedToFile = [&](const QString& file) {
            // Told only once the file is whole under its name.
            EXPECT_EQ(file, fileName);
            EXPECT_EQ(detail::pdfDefect(file), QString());
            *told = true;
        };
        return true;
    });
    QPrinter printer(QPrinter::HighResolution);
    PrinterDevice::Options options;
    options.allowPrintToFile = true;
    const bool printed = PrinterDevice::print(document, printer, options);
    PrinterDevice::resetDialogHandler();
    EXPECT_TRUE(printed);
    EXPECT_EQ(printer.outputFileName(), fileName);
}

const Road kRoads[] = {
    { "PdfFile", "rel.pdf",
        [](const Document& d, const QString& f) { EXPECT_TRUE(PdfDevice::write(d, f)); } },
    { "PrintStepPdf", "rel.pdf",
        [](const Document& d, const QString& f) {
            bool told = false;
            printStepPdf(d, f, &told);
            EXPECT_TRUE(told);
        } },
    { "Archive", "rel.raf",
        [](const Document& d, const QString& f) { ReportArchive::write(d, f); } },
};

class FullDiskTest : public ::testing::TestWithParam<Road>
{
protected:
    QString target() const { return dir.path(QString::fromLatin1(GetParam().file)); }

    void putYesterdaysFile(bool existing)
    {
        QFile::remove(target());
        if (existing)
            dir.write(target(), "o relatório de ontem");
    }

    // The write failed with an error naming the file, and left nothing under
    // the name (nor a staging file), or yesterday's file as it was.
    void expectNameUntouched(bool existing, const std::string& error)
    {
        EXPECT_NE(error.find("Não foi possível gravar o arquivo " + target().toStdString()),
            std::string::npos)
            << error;
        if (existing)
            EXPECT_EQ(dir.read(target()), "o relatório de ontem");
        else
            EXPECT_FALSE(QFile::exists(target()));
        EXPECT_EQ(dir.files(), existing ? QStringList { GetParam().file } : QStringList());
    }

    ScratchFolder dir;
    std::unique_ptr<Document> document = manyPages(300); // 50 pages
};

// With room the road writes a whole file; with 8 KB it fails with an error
// naming the file, and leaves nothing under the name (nor a staging file),
// or the file that was there untouched.
TEST_P(FullDiskTest, AFailedWriteIsAnErrorAndLeavesTheNameAlone)
{
    const Road& road = GetParam();
    const QString target = this->target();

    const auto roomy
        = korvo::testing::runWithFileSizeLimit(64 << 20, [&] { road.write(*document, target); });
    ASSERT_FALSE(roomy.threw()) << roomy.message;
    EXPECT_FALSE(roomy.checksFailed);
    ASSERT_GT(QFileInfo(target).size(), 16 * 1024) << "the fixture must outgrow the limits";
    if (QFileInfo(target).suffix() == QLatin1String("pdf"))
        EXPECT_TRUE(korvo::testing::pdfText(target).contains(QStringLiteral("R300")));
    else
        EXPECT_EQ(ReportArchive::read(target)->pageCount(), 50);

    for (const bool existing : { false, true }) {
        SCOPED_TRACE(existing ? "a file was there" : "no file was there");
        putYesterdaysFile(existing);
        const auto full = korvo::testing::runWithFileSizeLimit(
            8 * 1024, [&] { road.write(*document, target); });
        EXPECT_TRUE(full.threw());
        EXPECT_FALSE(full.checksFailed);
        expectNameUntouched(existing, full.message);
    }
}

// The same on a file system that is really full, where writes fail with
// ENOSPC: a 16 KB tmpfs mounted over the folder in a private mount namespace
// of a child (the checks run there). Mounting needs root; elsewhere the test
// is skipped and the file size limit above shows the same.
TEST_P(FullDiskTest, OnAFullTmpfsToo)
{
    const auto run
        = korvo::testing::runOnFullTmpfs(QFile::encodeName(dir.path()).toStdString(), "16k", [&] {
              for (const bool existing : { false, true }) {
                  SCOPED_TRACE(existing ? "a file was there" : "no file was there");
                  putYesterdaysFile(existing);
                  std::string message;
                  try {
                      GetParam().write(*document, target());
                      ADD_FAILURE() << "no error on a full disk";
                  } catch (const std::exception& e) {
                      message = e.what();
                  }
                  expectNameUntouched(existing, message);
              }
          });
    if (run == korvo::testing::TmpfsRun::CannotMount)
        GTEST_SKIP() << "mounting a tmpfs needs root; the file size limit test shows the same";
    EXPECT_EQ(run, korvo::testing::TmpfsRun::Passed)
        << "a check failed on the full tmpfs (its output is above)";
}

INSTANTIATE_TEST_SUITE_P(Roads, FullDiskTest, ::testing::ValuesIn(kRoads),
    [](const auto& info) { return std::string(info.param.name); });

// kill -9 in the middle of a long PDF: the name keeps what it had (nothing,
// or yesterday's file); at most a hidden staging file is left beside it.
TEST(KilledPrintTest, LeavesNoDamagedFileUnderTheName)
{
    const std::unique_ptr<Document> document = manyPages(6 * 2000);
    for (const bool existing : { false, true }) {
        SCOPED_TRACE(existing ? "a file was there" : "no file was there");
        ScratchFolder dir;
        const QString target = dir.path(QStringLiteral("rel.pdf"));
        if (existing)
            dir.write(target, "o relatório de ontem");
        korvo::testing::ForkedChild child([&] { PdfDevice::write(*document, target); });
        // Killed once a good part of the pages is on the disk.
        QString staging;
        bool ended = false;
        while (!ended) {
            const QStringList files = dir.files().filter(QStringLiteral(".tmp"));
            if (!files.isEmpty() && QFileInfo(dir.path(files.first())).size() > 200 * 1024) {
                staging = files.first();
                break;
            }
            ended = !child.running();
            std::this_thread::yield();
        }
        ASSERT_FALSE(ended) << "the print ended before it could be killed";
        ASSERT_TRUE(child.kill());

        EXPECT_TRUE(staging.startsWith(QStringLiteral(".rel.pdf."))) << staging.toStdString();
        if (existing)
            EXPECT_EQ(dir.read(target), "o relatório de ontem");
        else
            EXPECT_FALSE(QFile::exists(target));
        QStringList left = dir.files();
        left.removeAll(QStringLiteral("rel.pdf"));
        EXPECT_EQ(left, QStringList { staging }); // stale, hidden, clearly temporary
        EXPECT_NE(detail::pdfDefect(dir.path(staging)), QString());
    }
}

// The check that stands between a written PDF and its name: a whole file
// passes; one cut anywhere, or with bytes missing in the middle, does not.
TEST(PdfCheckTest, TellsAWholePdfFromACutOrHoledOne)
{
    ScratchFolder dir;
    const QString whole = dir.path(QStringLiteral("inteiro.pdf"));
    ASSERT_TRUE(PdfDevice::write(*manyPages(30), whole));
    EXPECT_EQ(detail::pdfDefect(whole), QString());
    const QByteArray bytes = ScratchFolder::read(whole);
    ASSERT_TRUE(bytes.trimmed().endsWith("%%EOF"));

    const QString damaged = dir.path(QStringLiteral("estragado.pdf"));
    struct Damage
    {
        const char* name;
        QByteArray bytes;
    };
    const qsizetype size = bytes.size();
    const qsizetype table = bytes.lastIndexOf("\nxref") + 1;
    ASSERT_GT(table, 0);
    const Damage damages[] = {
        { "empty", QByteArray() },
        { "cut at a tenth", bytes.left(size / 10) },
        { "cut at half", bytes.left(size / 2) },
        { "cut before the table", bytes.left(table) },
        { "cut inside the table", bytes.left(bytes.lastIndexOf("trailer")) },
        { "no %%EOF", bytes.left(bytes.lastIndexOf("%%EOF")) },
        { "a byte missing in the middle", bytes.left(size / 2) + bytes.mid(size / 2 + 1) },
        { "a block missing near the end", bytes.left(table - 100) + bytes.mid(table - 50) },
        { "not a PDF", QByteArray("o relatório de ontem") },
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        dir.write(damaged, damage.bytes);
        EXPECT_NE(detail::pdfDefect(damaged), QString());
    }
    // Line ends after the trailer are no damage.
    dir.write(damaged, bytes.trimmed() + "\r\n");
    EXPECT_EQ(detail::pdfDefect(damaged), QString());
}

} // namespace
