// Report archives: the generated pages kept in a file of the engine's own,
// shown and printed again without the report; the print step that offers an
// archive beside the PDF file; damaged files refused with an error.
#include "report_test_support.h"
#include "tests/support/PdfText.h"

#include "platform/report/box.h"
#include "platform/report/check_box.h"
#include "platform/report/data_field.h"
#include "platform/report/image_box.h"
#include "platform/report/page_renderer.h"
#include "platform/report/print_dialog.h"
#include "platform/report/printer_device.h"
#include "platform/report/report_archive.h"
#include "platform/report/rule.h"
#include "platform/report/viewer.h"

#include "platform/runtime/exception.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Three pages holding every kind of item: texts of each alignment (one cut
// at its box), a page count, a rule, a filled box, a check box and an image.
struct Pages
{
    // Declared before the report that keeps its address, so the rows are destroyed after it.
    MemoryPipeline rows;
    Report report;

    Pages()
    {
        // The 15 rows spread over three pages. Tests below count on R7 being on the second page
        // and R13 on the third.
        numberedRows(rows, 15);
        smallPage(report);
        report.setPipeline(&rows);
        report.setDocumentName(QStringLiteral("Relação de teste"));
        // Both permissions are on by default here, so a printer test sees both offered unless it
        // switches one off.
        report.setAllowPrintToFile(true);
        report.setAllowPrintToArchive(true);
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(QColor(30, 60, 160));
        report.pageHeader().add<ImageBox>(50, 0, 20, 8)->setImage(logo);
        report.pageHeader().add<CheckBox>(72, 0, 4, 4)->setChecked(true);
        auto* box = report.pageHeader().add<Box>(0, 8, 80, 2);
        box->setFillColor(QColor(219, 220, 223));
        report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 20, 5);
        auto* amount = report.detail().add<DataField>(QStringLiteral("AMOUNT"), 20, 0, 20, 5);
        amount->setAlignment(Alignment::Right);
        amount->setDisplayFormat(QStringLiteral("#,0.00"));
        // The text is far longer than its 20 mm box, so it is cut on both sides, the harder case
        // for redrawing the same picture from an archive.
        auto* centred = report.detail().add<Label>(
            QStringLiteral("AGROPECUÁRIA CAPÃO BONITO EIRELI"), 42, 0, 20, 5);
        centred->setAlignment(Alignment::Center);
        report.detail().add<Rule>(RuleOrientation::Horizontal, 0, 9, 80);
    }
};

QString dump(const Document& document) { return document.textDump(); }

TEST(ReportArchive, KeepsEveryPageAsItPrinted)
{
    QTemporaryDir dir;
    Pages pages;
    const auto original = pages.report.generate();
    const QString file = dir.filePath(QStringLiteral("relatorio.raf"));
    ReportArchive::write(*original, file, pages.report.documentName());

    QString title;
    // The title comes back through the pointer; other calls leave that argument out.
    const auto archived = ReportArchive::read(file, &title);
    EXPECT_EQ(title, QStringLiteral("Relação de teste"));
    EXPECT_TRUE(archived->isComplete());
    // Fatal, because the pages are drawn by index further down.
    ASSERT_EQ(archived->pageCount(), 3);
    // The dump compares the documents as text and gives a readable difference; the images below
    // catch what the text does not show, such as a changed cut.
    EXPECT_EQ(dump(*archived), dump(*original));
    EXPECT_EQ(archived->pageSetup().pageWidth(), original->pageSetup().pageWidth());
    EXPECT_EQ(archived->pageSetup().marginBottom(), original->pageSetup().marginBottom());
    // Drawn again, every page is the same picture, cut texts included.
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(
            PageRenderer::toImage(*archived, p, 100), PageRenderer::toImage(*original, p, 100))
            << "page " << p + 1;
}

TEST(ReportArchive, SomePagesKeepTheirPageCount)
{
    QTemporaryDir dir;
    Pages pages;
    const auto original = pages.report.generate();
    const QString file = dir.filePath(QStringLiteral("paginas.raf"));
    // The page bounds count from zero and include both ends, so 1 and 2 keep the second and third
    // pages.
    ReportArchive::write(*original, file, {}, 1, 2);
    const auto archived = ReportArchive::read(file);
    ASSERT_EQ(archived->pageCount(), 2);
    // Page 0 of the archive still says 2 of 3: the texts are stored as generated, not numbered
    // again for the smaller archive.
    EXPECT_TRUE(archived->texts(0).contains(QStringLiteral("Página 2 de 3")));
    EXPECT_TRUE(archived->texts(1).contains(QStringLiteral("Página 3 de 3")));
}

TEST(ReportArchive, ArchiveDeviceWritesTheGeneratedPages)
{
    QTemporaryDir dir;
    Pages pages;
    pages.report.setDeviceType(Report::archiveDevice());
    // The archive device takes its file from this name, which is separate from the output file
    // name used for a PDF.
    pages.report.setArchiveFileName(dir.filePath(QStringLiteral("direto.raf")));
    ASSERT_TRUE(pages.report.print());
    EXPECT_EQ(ReportArchive::read(dir.filePath(QStringLiteral("direto.raf")))->pageCount(), 3);
}

TEST(ReportArchive, WhatCannotBeWrittenIsAnErrorAndLeavesNoFile)
{
    QTemporaryDir dir;
    Pages pages;
    const auto document = pages.report.generate();
    EXPECT_THROW(ReportArchive::write(*document, QString()), platform::runtime::Exception);
    EXPECT_THROW(ReportArchive::write(*document, QStringLiteral("/nonexistent-dir/x.raf")),
        platform::runtime::Exception);
    // A document without pages is refused. The directory here can be written to, so the missing
    // file checked below is due to the refusal and not to the path.
    EXPECT_THROW(ReportArchive::write(Document(), dir.filePath(QStringLiteral("vazio.raf"))),
        platform::runtime::Exception);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vazio.raf"))));
}

// A whole archive's bytes, and what reading them changed back gives.
class DamagedArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh, whole archive on disk and its bytes in memory, from which the
        // damaged versions are made.
        ReportArchive::write(*pages.report.generate(), good);
        QFile in(good);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        bytes = in.readAll();
    }

    // The refusal of `content` written as a file, empty when it is read.
    QString readBack(const QByteArray& content)
    {
        // The same file is written over on each call; truncating it keeps the tail of a longer
        // earlier content from staying behind.
        QFile out(bad);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        // Closing flushes the buffered bytes, so the reader sees the whole content.
        out.close();
        try {
            ReportArchive::read(bad);
            return QString();
        } catch (const platform::runtime::Exception& e) {
            return e.message();
        }
    }

    // Comes before the two file names, whose initialisers ask it for their paths.
    QTemporaryDir dir;
    Pages pages;
    const QString good = dir.filePath(QStringLiteral("bom.raf"));
    const QString bad = dir.filePath(QStringLiteral("ruim.raf"));
    QByteArray bytes;
};

// A file that is not an archive, or an archive cut short or with a byte
// changed anywhere, is refused with an error naming it (or, where the change
// lands in a text or a colour, read as some archive); it never crashes.
TEST_F(DamagedArchive, IsRefusedNamingTheFile)
{
    EXPECT_TRUE(readBack("%PDF-1.4\n").contains(QStringLiteral("ruim.raf")));
    EXPECT_TRUE(readBack(QByteArray()).contains(QStringLiteral("não é um arquivo de relatório")));
    int refused = 0;
    // Samples about a hundred positions whatever the size, and never steps by 0: 5000 bytes give
    // 5000 / 97 = 51.
    const int step = std::max<int>(1, bytes.size() / 97);
    for (int cut = 0; cut < bytes.size(); cut += step)
        refused += readBack(bytes.left(cut)).isEmpty() ? 0 : 1;
    // The division rounds up to the number of cuts tried: 5000 bytes in steps of 51 are cut at 0,
    // 51 and so on to 4998, which makes 99. The whole length is never among them, so all have to
    // be refused.
    EXPECT_EQ(refused, (bytes.size() + step - 1) / step) << "every cut-short archive is refused";
    for (int at = 0; at < bytes.size(); at += step) {
        QByteArray changed = bytes;
        // An exclusive or with a value other than zero changes the byte whatever it held, so no
        // round reads the archive undamaged.
        changed[at] = char(changed[at] ^ 0xA5);
        readBack(changed); // either outcome, as long as it returns
    }
    // A file that does not exist ends in the same kind of exception as a damaged one.
    EXPECT_THROW(ReportArchive::read(dir.filePath(QStringLiteral("nada.raf"))),
        platform::runtime::Exception);
}

// The refusal says where and why the file is not a whole archive: a cut-short
// archive says which part it ends in, after the file's name.
TEST_F(DamagedArchive, TheRefusalKeepsTheReadersReason)
{
    // Shows first that the undamaged archive reads well, so the refusals below come from the
    // changes made to it.
    ASSERT_EQ(ReportArchive::read(good)->pageCount(), 3);
    struct Case
    {
        const char* name;
        QByteArray content;
        const char* reason;
    };
    // Cutting one byte from the end must be reported as page 3 of 3, so the reader has to know the
    // page total before it reaches the end. The four extra bytes are given with their length,
    // because the zeros would otherwise end the string at once.
    const Case cases[] = {
        { "empty", QByteArray(), "está vazio" },
        { "a PDF file", QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"),
            "não começa com a marca de um arquivo de relatório" },
        { "cut in the header", bytes.left(10), "termina no meio do cabeçalho" },
        { "last byte lost", bytes.left(bytes.size() - 1), "termina no meio da página 3 de 3" },
        { "bytes after the end", bytes + QByteArray("\0\0\0\1", 4),
            "há 4 bytes depois do fim da última página" },
    };
    for (const Case& c : cases) {
        // All cases share one assertion, so a failure needs this to tell which of them it was.
        SCOPED_TRACE(c.name);
        // The whole message is compared, path included. Passing both arguments in one call keeps a
        // percent sign in the path from being taken for a placeholder.
        EXPECT_EQ(readBack(c.content).toStdString(),
            QStringLiteral("O arquivo %1 não é um arquivo de relatório válido: %2")
                .arg(bad, QString::fromUtf8(c.reason))
                .toStdString());
    }
}

class PrintStep : public ::testing::Test
{
protected:
    // The handlers capture locals of their test by reference and must not outlive it.
    void TearDown() override { PrinterDevice::resetDialogHandler(); }
    QTemporaryDir dir;
};

// The print step may keep the pages in an archive instead of printing them.
TEST_F(PrintStep, ChosenArchiveGetsThePagesNotThePrinter)
{
    const QString archive = dir.filePath(QStringLiteral("impresso.raf"));
    const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
    PrinterDevice::setDialogHandler([&](PrintRequest& request) {
        EXPECT_TRUE(request.allowPrintToFile);
        EXPECT_TRUE(request.allowPrintToArchive);
        // A PDF name is set as well, so the test shows that a named archive takes precedence over
        // the printer.
        request.printer.setOutputFileName(pdf);
        request.printer.setPrintRange(QPrinter::PageRange);
        // The printer's range counts from one and applies to the archive too: 2 to 3 leaves two
        // pages, the first of which holds R7.
        request.printer.setFromTo(2, 3);
        request.archiveFileName = archive;
        return true;
    });
    Pages pages;
    pages.report.setDeviceType(Report::printerDevice());
    ASSERT_TRUE(pages.report.print());
    EXPECT_FALSE(QFile::exists(pdf));
    const auto archived = ReportArchive::read(archive);
    ASSERT_EQ(archived->pageCount(), 2);
    EXPECT_TRUE(archived->texts(0).contains(QStringLiteral("R7")));
}

TEST_F(PrintStep, ArchiveNotAllowedIsNotOfferedNorTaken)
{
    // Starts as true so that a handler that is never called fails the check below.
    bool offered = true;
    PrinterDevice::setDialogHandler([&](PrintRequest& request) {
        offered = request.allowPrintToArchive;
        // The handler names an archive although none is allowed. print() has to throw then,
        // neither writing it nor quietly printing instead.
        request.archiveFileName = dir.filePath(QStringLiteral("x.raf"));
        return true;
    });
    Pages pages;
    pages.report.setAllowPrintToArchive(false);
    pages.report.setDeviceType(Report::printerDevice());
    EXPECT_THROW(pages.report.print(), platform::runtime::Exception);
    EXPECT_FALSE(offered);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.raf"))));
}

// The default print step, driven as a user would.
struct DialogRun
{
    // Has to come before the request, which refers to it; what the dialog sets through the request
    // is read back from this printer.
    QPrinter printer { QPrinter::HighResolution };
    // Three pages with both kinds of file allowed and no archive named yet. Tests switch a
    // permission off before they build the dialog.
    PrintRequest request { printer, 3, 1, true, true, QString(), {} };
};

TEST_F(PrintStep, DialogOffersTheArchiveBesidePdfWithPdfFirst)
{
    DialogRun run;
    PrintDialog dialog(run.request);
    ASSERT_EQ(dialog.fileType->count(), 2);
    EXPECT_EQ(dialog.fileType->currentIndex(), 0);
    EXPECT_EQ(dialog.fileType->itemText(0), QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(dialog.fileType->itemText(1), QStringLiteral("Arquivo do relatório (*.raf)"));

    DialogRun noArchive;
    noArchive.request.allowPrintToArchive = false;
    PrintDialog pdfOnly(noArchive.request);
    // Without the archive permission its entry is left out of the list altogether, not merely
    // disabled.
    EXPECT_EQ(pdfOnly.fileType->count(), 1);

    DialogRun noFile;
    noFile.request.allowPrintToFile = false;
    noFile.request.allowPrintToArchive = false;
    PrintDialog printerOnly(noFile.request);
    // With neither kind of file allowed, printing to a file cannot be chosen at all.
    EXPECT_FALSE(printerOnly.toFile->isEnabled());
}

TEST_F(PrintStep, DialogKeepsThePagesInTheNamedArchive)
{
    DialogRun run;
    PrintDialog dialog(run.request);
    dialog.toFile->setChecked(true);
    // The name has no extension; the chosen type adds it, so the request ends up with
    // novembro.raf.
    dialog.fileName->setText(dir.filePath(QStringLiteral("novembro")));
    dialog.fileType->setCurrentIndex(1);
    dialog.pageRange->setChecked(true);
    dialog.fromPage->setValue(2);
    dialog.toPage->setValue(3);
    // Clicking the real button runs the dialog's own path from button to result, as a user would.
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run.request.archiveFileName, dir.filePath(QStringLiteral("novembro.raf")));
    // The range goes to the printer even when an archive is chosen, since that is where the
    // archive step takes it from.
    EXPECT_EQ(run.printer.printRange(), QPrinter::PageRange);
    EXPECT_EQ(run.printer.fromPage(), 2);
    EXPECT_EQ(run.printer.toPage(), 3);
}

TEST_F(PrintStep, DialogSendsPdfToTheFileAndFollowsTheTypeInTheName)
{
    DialogRun run;
    PrintDialog dialog(run.request);
    dialog.toFile->setChecked(true);
    dialog.fileName->setText(QStringLiteral("/tmp/relatorio.pdf"));
    // Changing the type replaces the extension in the name at once, and changing it back restores
    // .pdf without piling one extension on another.
    dialog.fileType->setCurrentIndex(1);
    EXPECT_EQ(dialog.fileName->text(), QStringLiteral("/tmp/relatorio.raf"));
    dialog.fileType->setCurrentIndex(0);
    EXPECT_EQ(dialog.fileName->text(), QStringLiteral("/tmp/relatorio.pdf"));
    dialog.currentPage->setChecked(true);
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    // An empty archive name is what tells the print step to use the printer. Accepting only fills
    // in the settings; nothing is printed in this test.
    EXPECT_TRUE(run.request.archiveFileName.isEmpty());
    EXPECT_EQ(run.printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(run.printer.outputFileName(), QStringLiteral("/tmp/relatorio.pdf"));
    EXPECT_EQ(run.printer.printRange(), QPrinter::CurrentPage);
}

TEST_F(PrintStep, DialogWantsAFileNameBeforeItPrintsToAFile)
{
    DialogRun run;
    PrintDialog dialog(run.request);
    dialog.toFile->setChecked(true);
    dialog.fileName->clear();
    EXPECT_FALSE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
    // Calls accept() directly, past the disabled button, so the dialog has to check for the
    // missing name there as well.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.fileName->setText(QStringLiteral("x"));
    EXPECT_TRUE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

// An archive on the viewer: shown and printed without the report.
TEST_F(PrintStep, ViewerShowsAndPrintsAnArchive)
{
    Pages pages;
    const QString archive = dir.filePath(QStringLiteral("visto.raf"));
    // From here on the viewer works from the file alone; the report is not handed to it.
    ReportArchive::write(*pages.report.generate(), archive, QStringLiteral("Relação de teste"));
    Viewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    viewer.openArchive(archive);
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de 3"));
    // Pages count from one here, as in the status text, while the request's currentPage counts
    // from zero: page 3 arrives in the handler as 2.
    viewer.gotoPage(3);
    const QString pdf = dir.filePath(QStringLiteral("de-novo.pdf"));
    PrinterDevice::setDialogHandler([&](PrintRequest& request) {
        EXPECT_EQ(request.currentPage, 2);
        request.printer.setOutputFormat(QPrinter::PdfFormat);
        request.printer.setOutputFileName(pdf);
        return true;
    });
    ASSERT_TRUE(viewer.print());
    // No range was set, so the whole archive is printed, and the text of its last page, with row
    // R13, has to be in the PDF.
    const QString text = korvo::testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Página 3 de 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("R13")));
}

} // namespace
