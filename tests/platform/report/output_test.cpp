// Devices: real PDFs read back with pdftotext, the printer with its dialog
// step, and the screen renderer drawing the same model.
#include "report_test_support.h"
#include "tests/support/PdfText.h"

#include "platform/report/calc_field.h"
#include "platform/report/data_field.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/rule.h"

#include "platform/runtime/exception.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

using korvo::testing::pdfText;

// Splits the text that pdftotext reads back into one string per page, so that index 0 is page 1. A
// file with no text at all gives an empty list, not a list with one blank entry.
QStringList pdfPages(const QString& fileName)
{
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // of them blank.
    QStringList pages = pdfText(fileName).split(QLatin1Char('\f'));
    // Only one trailing piece is dropped. Without this step, every page count checked below would
    // be one too high.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A4 portrait, Arial: 120 lines of amounts, 50 to a page -> three pages.
struct AmountsReport
{
    // Declared before the report, which keeps the address of these rows: members are destroyed in
    // reverse order, so the rows outlive the report. A copy of the fixture would still point at
    // the rows of the first one.
    MemoryPipeline rows { { QStringLiteral("NOME"), QStringLiteral("VALOR") } };
    Report report;

    AmountsReport()
    {
        for (int i = 1; i <= 120; ++i)
            rows.addRow({ Value(QStringLiteral("Fornecedor %1").arg(i, 3, 10, QLatin1Char('0'))),
                Value(i * 1000.25 * (i % 7 == 0 ? -1 : 1)) });
        report.setPipeline(&rows);
        report.setDocumentName(QStringLiteral("Relação de teste"));
        // A fixed moment instead of the clock, so that the footer text can be compared exactly.
        report.setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
        // These margins give the page its 50 lines: 297 - 6.35 - 12.192 leaves 278.458 mm, less 20
        // for the header and 5 for the footer is 253.458, and 5 mm lines fit 50 times. The 120
        // lines fall as 50, 50 and 20, with room for the summary on page three. The 197.3 mm used
        // as a width below is 210 - 2 * 6.35.
        report.pageSetup().setMargins(6.35, 6.35, 6.35, 12.192);
        report.pageHeader().setHeight(20);
        auto* title = report.pageHeader().add<Label>(
            QStringLiteral("Relação Impostos Retido na Fonte"), 0, 0, 197.3, 8);
        title->setFont(FontSpec(QStringLiteral("Arial"), 14, true));
        title->setAlignment(Alignment::Right);
        report.pageHeader().add<Rule>(RuleOrientation::Horizontal, 0, 18, 197.3);
        report.detail().setHeight(5);
        report.detail().add<DataField>(QStringLiteral("NOME"), 0, 0, 60, 5);
        auto* amount = report.detail().add<DataField>(QStringLiteral("VALOR"), 150, 0, 40, 5);
        // The pattern is written with a comma for thousands and a point for decimals, but the text
        // comes out with the separators swapped: 1000.25 prints as 1.000,25. The part after the
        // semicolon formats negative values.
        amount->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        amount->setAlignment(Alignment::Right);
        report.pageFooter().setHeight(5);
        auto* when = report.pageFooter().add<SystemVariable>(
            SystemVariableKind::PrintDateTime, 0, 0, 60, 5);
        // The quoted part is copied as it is. In the rest, mm is the month and nn the minutes,
        // which gives 05/03/2024 08:30.
        when->setDisplayFormat(QStringLiteral("'Emissão: 'dd/mm/yyyy hh:nn"));
        // Starts at 137.3 and is 60 wide, so its right-aligned text ends at 197.3, the right edge
        // of the printable width.
        auto* page = report.pageFooter().add<SystemVariable>(
            SystemVariableKind::PageNumberOfCount, 137.3, 0, 60, 5);
        page->setAlignment(Alignment::Right);
        report.summary().setHeight(6);
        report.summary().add<Label>(QStringLiteral("Total Geral"), 100, 0, 30, 5);
        // No reset group is set, so the sum runs over all 120 lines: (7260 - 2 * 1071) * 1000.25 =
        // 5119279.50, where 1071 is the sum of the multiples of seven up to 119.
        auto* total = report.summary().add<CalcField>(
            CalcKind::Sum, QStringLiteral("VALOR"), 150, 0, 40, 5);
        total->setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        total->setAlignment(Alignment::Right);
    }
};

TEST(PdfOutput, ThreePageReportReadsBackWithItsTextsFormatsAndPageCount)
{
    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    AmountsReport fixture;
    fixture.report.setDeviceType(Report::pdfDevice());
    fixture.report.setOutputFileName(dir.filePath(QStringLiteral("relatorio.pdf")));
    ASSERT_TRUE(fixture.report.print());

    const QStringList pages = pdfPages(dir.filePath(QStringLiteral("relatorio.pdf")));
    // Has to be fatal, because the checks below index pages 0 to 2. On failure it shows the start
    // of what was read.
    ASSERT_EQ(pages.size(), 3) << pdfText(dir.filePath("relatorio.pdf")).left(400).toStdString();
    for (int p = 0; p < 3; ++p) {
        const QString& text = pages[p];
        EXPECT_TRUE(text.contains(QStringLiteral("Relação Impostos Retido na Fonte"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de 3").arg(p + 1)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Emissão: 05/03/2024 08:30"))) << p;
    }
    // Line 1 (1.000,25), a negative one (line 7) and the large ones keep their format.
    EXPECT_TRUE(
        pages[0].contains(QRegularExpression(QStringLiteral("Fornecedor 001\\s+1\\.000,25"))));
    // The \s+ absorbs whatever gap pdftotext leaves between the two columns, which depends on
    // their distance on the page.
    EXPECT_TRUE(
        pages[0].contains(QRegularExpression(QStringLiteral("Fornecedor 007\\s+-7\\.001,75"))));
    EXPECT_TRUE(
        pages[2].contains(QRegularExpression(QStringLiteral("Fornecedor 120\\s+120\\.030,00"))));
    // The total: sum(i * 1000.25) with every seventh negated.
    double total = 0;
    // Worked out from the same formula as the fixture's rows; a change to one has to be made in
    // the other.
    for (int i = 1; i <= 120; ++i)
        total += i * 1000.25 * (i % 7 == 0 ? -1 : 1);
    const QString expected
        = platform::runtime::formatFloat(QStringLiteral("#,0.00;-#,0.00"), total);
    // The expected text is escaped because its thousands points would otherwise match any
    // character.
    EXPECT_TRUE(pages[2].contains(QRegularExpression(
        QStringLiteral("Total Geral\\s+") + QRegularExpression::escape(expected))))
        << expected.toStdString();
    // Where each row lands in the model is where the PDF has it.
    const auto doc = fixture.report.generate();
    // The report is generated a second time after printing, so this also needs a second run to put
    // the same lines on the same pages.
    for (int p = 0; p < 3; ++p) {
        for (const QString& text : doc->texts(p)) {
            if (text.startsWith(QStringLiteral("Fornecedor"))) {
                EXPECT_TRUE(pages[p].contains(text)) << text.toStdString();
            }
        }
    }
}

struct FaceCase
{
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores; hence MS_Sans_Serif here beside "MS Sans Serif" as the face.
    const char* name;
    const char* layoutFace;
    const char* resolved;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of FaceCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class FontFaces : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(FontFaces, WindowsFacesResolveToTheFreeOnesInTheModelAndThePdf)
{
    const FaceCase c = GetParam();
    const FontSpec spec(QString::fromLatin1(c.layoutFace), 10);
    // QFontInfo tells which font is really used, not which one was asked for, so the result
    // depends on the free fonts being installed on the machine.
    EXPECT_EQ(QFontInfo(spec.toQFont()).family(), QString::fromLatin1(c.resolved));
    QTemporaryDir dir;
    Report report;
    report.detail().setHeight(5);
    report.detail().add<Label>(QStringLiteral("Fonte"), 0, 0, 40, 5)->setFont(spec);
    const QString file = dir.filePath(QStringLiteral("f.pdf"));
    PdfDevice::write(*report.generate(), file);
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), { file });
    // Also false when pdffonts cannot be started, so a machine without the tool fails here and not
    // on a puzzling empty output.
    ASSERT_TRUE(fonts.waitForFinished(30000));
    QString expected = QString::fromLatin1(c.resolved);
    // Font names inside a PDF carry no spaces: "Liberation Sans" is looked for as
    // "LiberationSans". A search within the output is enough, since a subset font has a prefix
    // before its name and a style may follow it.
    expected.remove(QLatin1Char(' '));
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, FontFaces,
    ::testing::Values(FaceCase { "Arial", "Arial", "Liberation Sans" },
        FaceCase { "Verdana", "Verdana", "DejaVu Sans" },
        FaceCase { "MS_Sans_Serif", "MS Sans Serif", "DejaVu Sans" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfOutput, LandscapePagesKeepTheirSize)
{
    QTemporaryDir dir;
    Report report;
    report.pageSetup() = PageSetup::a4(Orientation::Landscape);
    report.detail().setHeight(5);
    // At 250 mm the label lies beyond the 210 mm width of a portrait sheet, so it has a place only
    // on the landscape one.
    report.detail().add<Label>(QStringLiteral("paisagem"), 250, 0, 40, 5);
    const QString file = dir.filePath(QStringLiteral("l.pdf"));
    ASSERT_TRUE(PdfDevice::write(*report.generate(), file));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { file });
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // A4 on its side is 297 x 210 mm, or 841.89 x 595.28 points. The pattern takes either whole
    // number around each value, with or without decimals.
    EXPECT_TRUE(out.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 59[56](\\.\\d+)?"))))
        << out.toStdString();
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("paisagem")));
}

TEST(PdfOutput, UnwritableFileIsAnError)
{
    Report report;
    report.detail().setHeight(5);
    report.detail().add<Label>(QStringLiteral("x"), 0, 0, 10, 5);
    report.setDeviceType(Report::pdfDevice());
    report.setOutputFileName(QStringLiteral("/nonexistent-dir/x.pdf"));
    // A file that cannot be written is thrown as an exception; a false result from print() is what
    // a cancelled dialog gives.
    EXPECT_THROW(report.print(), platform::runtime::Exception);
    report.setOutputFileName(QString());
    EXPECT_THROW(report.print(), platform::runtime::Exception);
    report.setDeviceType(QStringLiteral("Fax"));
    EXPECT_THROW(report.print(), platform::runtime::Exception);
}

struct RangeCase
{
    const char* name;
    bool acceptDialog;
    int from; // 0: all pages
    int to;
    // What print() has to return. When it is false, the test stops before it reads the two page
    // fields below.
    bool result;
    int pages;
    // One-based, as printed in the footer of the first page that comes out.
    int firstPage;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class PrinterRange : public ::testing::TestWithParam<RangeCase>
{
protected:
    // The handler is shared by all printer devices and holds references to locals of the test.
    // Resetting it here also covers a test that a fatal assertion ended early.
    void TearDown() override { PrinterDevice::resetDialogHandler(); }
};

TEST_P(PrinterRange, PrintsThePagesTheDialogChose)
{
    const RangeCase c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printer.pdf"));
    int dialogs = 0;
    PrinterDevice::setDialogHandler([&](PrintRequest& request) {
        QPrinter& printer = request.printer;
        ++dialogs;
        // The page count is already known when the dialog step runs, so the report has been
        // generated by then.
        EXPECT_EQ(request.pageCount, 3);
        EXPECT_TRUE(request.allowPrintToFile);
        // What the user does in the dialog: a range, print to file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // With from at 0 the printer's range is left untouched, which has to mean all pages.
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        return c.acceptDialog;
    });
    AmountsReport fixture;
    fixture.report.setDeviceType(Report::printerDevice());
    fixture.report.setAllowPrintToFile(true);
    EXPECT_EQ(fixture.report.print(), c.result);
    EXPECT_EQ(dialogs, 1);
    // The handler set an output file name before it refused, so this shows that cancelling leaves
    // no file behind.
    if (!c.result) {
        EXPECT_FALSE(QFile::exists(file));
        return;
    }
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), c.pages);
    // Pages keep the number they have in the whole report: printing 2 to 3 gives a file that
    // starts with "Página 2 de 3".
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página %1 de 3").arg(c.firstPage)));
}

// The range 3 to 9 of a three-page report is cut to page 3 alone and still counts as a success.
INSTANTIATE_TEST_SUITE_P(Table, PrinterRange,
    ::testing::Values(RangeCase { "all", true, 0, 0, true, 3, 1 },
        RangeCase { "pages_2_to_3", true, 2, 3, true, 2, 2 },
        RangeCase { "past_the_end_clamped", true, 3, 9, true, 1, 3 },
        RangeCase { "cancelled", false, 0, 0, false, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterOutput, WithoutTheDialogNothingAsksTheUser)
{
    QTemporaryDir dir;
    bool asked = false;
    // The assignment is also the return value, so a handler called by mistake would accept and
    // only the flag would tell.
    PrinterDevice::setDialogHandler([&](PrintRequest&) { return asked = true; });
    AmountsReport fixture;
    fixture.report.setDeviceType(Report::printerDevice());
    fixture.report.setShowPrintDialog(false);
    fixture.report.setAllowPrintToFile(true);
    // With no dialog to choose a destination, the name set on the report decides where the pages
    // go.
    fixture.report.setOutputFileName(dir.filePath(QStringLiteral("direct.pdf")));
    EXPECT_TRUE(fixture.report.print());
    // This test has no fixture to reset the handler, which refers to a local variable here.
    PrinterDevice::resetDialogHandler();
    EXPECT_FALSE(asked);
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("direct.pdf"))).size(), 3);
}

TEST(ScreenRendering, PageAsAnImageHasThePageSizeAtTheResolution)
{
    Report report;
    report.detail().setHeight(50);
    report.detail().add<Rule>(RuleOrientation::Horizontal, 0, 0, 100, 72); // 25.4 mm thick
    const auto doc = report.generate();
    const QImage image = PageRenderer::toImage(*doc, 0, 72);
    // At 72 dots per inch a pixel is one point: 210 mm is 595.28 and 297 mm is 841.89, rounded to
    // the nearest pixel.
    EXPECT_EQ(image.size(), QSize(595, 842));
    // Pixel 10 is about 3.5 mm from each edge, inside the 100 x 25.4 mm of the rule. Pixel 400 is
    // about 141 mm in, well clear of it.
    EXPECT_EQ(qGray(image.pixel(10, 10)), 0) << "the rule at the sheet's corner";
    EXPECT_EQ(qGray(image.pixel(400, 400)), 255);
}

TEST(ScreenRendering, PagePaintsInkInsideItsItemsOnly)
{
    // One black filled box in the middle of an A6-sized sheet, drawn at two
    // zooms: the ink is where the model says, scaled.
    Report report;
    report.pageSetup().setPaperSize(100, 100);
    report.detail().setHeight(50);
    // The thickness is in points: 56.7 / 72 * 25.4 is about 20 mm. The box therefore covers 20 to
    // 80 mm across and 40 to 60 mm down, and the probes below lie 1 mm to either side of its
    // edges.
    auto* box = report.detail().add<platform::report::Rule>(
        RuleOrientation::Horizontal, 20, 40, 60, 28.35 * 2);
    (void)box;
    const auto doc = report.generate();
    for (double pxPerMm : { 2.0, 4.0 }) {
        const int side = static_cast<int>(100 * pxPerMm);
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read and before the image is
            // destroyed.
            QPainter painter(&image);
            PageRenderer(*doc, painter, pxPerMm).render(0);
        }
        auto black = [&](double xMm, double yMm) {
            // The halfway threshold lets a softened edge pixel count as ink or paper without
            // needing exact black or white.
            return qGray(image.pixel(int(xMm * pxPerMm), int(yMm * pxPerMm))) < 128;
        };
        EXPECT_TRUE(black(50, 50));
        EXPECT_TRUE(black(21, 41));
        EXPECT_FALSE(black(19, 50));
        EXPECT_FALSE(black(50, 39));
        EXPECT_FALSE(black(50, 61));
        EXPECT_FALSE(black(81, 50));
    }
}

} // namespace
