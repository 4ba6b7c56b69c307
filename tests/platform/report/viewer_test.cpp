// The screen device, driven offscreen: generation into the viewer, page
// navigation (clamped), zoom settings, and printing what it shows.
#include "report_test_support.h"

#include "platform/report/data_field.h"
#include "platform/report/printer_device.h"
#include "platform/report/text_metrics_p.h"
#include "platform/report/viewer.h"

#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct ViewerFixture : ::testing::Test
{
    MemoryPipeline rows;
    Report report;
    std::unique_ptr<Viewer> viewer = std::make_unique<Viewer>();

    void SetUp() override
    {
        numberedRows(rows, 15); // three pages of six lines
        smallPage(report);
        report.setPipeline(&rows);
        report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 40, 5);
        viewer->resize(600, 400);
        viewer->show();
        viewer->setReport(&report);
    }
    void TearDown() override { PrinterDevice::resetDialogHandler(); }
};

TEST_F(ViewerFixture, ScreenDeviceGeneratesIntoTheViewerShowingTheFirstPageFirst)
{
    QSignalSpy pages(viewer.get(), &Viewer::pageChanged);
    QSignalSpy statuses(viewer.get(), &Viewer::statusChanged);
    report.setDeviceType(Report::screenDevice());
    ASSERT_TRUE(report.print());
    EXPECT_FALSE(viewer->isGenerating());
    ASSERT_EQ(viewer->pageCount(), 3);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 1);
    ASSERT_GE(statuses.count(), 2);
    EXPECT_EQ(statuses.at(0).at(0).toString(), QStringLiteral("Gerando página 1"));
    EXPECT_EQ(viewer->status(), QStringLiteral("Página 1 de 3"));
    EXPECT_TRUE(viewer->document()->isComplete());
}

struct GotoCase
{
    const char* name;
    int from;
    int request;
    int expected;
    bool signalled;
};

void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

class ViewerGoto : public ViewerFixture, public ::testing::WithParamInterface<GotoCase>
{
};

TEST_P(ViewerGoto, PageNumbersAreClampedToTheReport)
{
    const GotoCase c = GetParam();
    viewer->generate();
    viewer->gotoPage(c.from);
    QSignalSpy pages(viewer.get(), &Viewer::pageChanged);
    viewer->gotoPage(c.request);
    EXPECT_EQ(viewer->absolutePageNo(), c.expected);
    EXPECT_EQ(pages.count(), c.signalled ? 1 : 0);
    if (c.signalled) {
        EXPECT_EQ(pages.at(0).at(0).toInt(), c.expected);
    }
    EXPECT_EQ(viewer->status(), QStringLiteral("Página %1 de 3").arg(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerGoto,
    ::testing::Values(GotoCase { "next", 1, 2, 2, true }, GotoCase { "last", 1, 3, 3, true },
        GotoCase { "past_the_end", 1, 99, 3, true }, GotoCase { "zero", 3, 0, 1, true },
        GotoCase { "negative", 2, -5, 1, true }, GotoCase { "same_page", 2, 2, 2, false },
        GotoCase { "past_the_end_on_the_last_page_still_signals", 3, 4, 3, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerFixture, NavigationButtonsStopAtBothEnds)
{
    viewer->generate();
    viewer->priorPage();
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    viewer->lastPage();
    viewer->nextPage();
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    viewer->firstPage();
    EXPECT_EQ(viewer->absolutePageNo(), 1);
}

TEST_F(ViewerFixture, ZoomSettings)
{
    viewer->generate();
    viewer->setZoomSetting(Viewer::ZoomSetting::PageWidth);
    const double width = viewer->effectiveZoom();
    // Page width: the sheet plus the dead space fills the viewport's width.
    const double sheetPx = 100 / 25.4 * viewer->logicalDpiX() * width / 100;
    EXPECT_NEAR(sheetPx + 2 * viewer->deadSpace(), viewer->viewport()->width(), 1.0);
    viewer->setZoomSetting(Viewer::ZoomSetting::WholePage);
    EXPECT_LE(viewer->effectiveZoom(), width);
    EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 0) << "the whole page fits";
    viewer->setZoomPercentage(150);
    EXPECT_EQ(viewer->zoomSetting(), Viewer::ZoomSetting::Percentage);
    EXPECT_DOUBLE_EQ(viewer->effectiveZoom(), 150);
    const int at150 = viewer->verticalScrollBar()->maximum();
    viewer->setZoomPercentage(100);
    EXPECT_LT(viewer->verticalScrollBar()->maximum(), at150);
    EXPECT_GT(at150, 0);
}

TEST_F(ViewerFixture, PaintsThePageOnTheBackground)
{
    viewer->generate();
    viewer->setZoomPercentage(100);
    const QImage shot = viewer->viewport()->grab().toImage();
    const QColor background = viewer->viewport()->palette().color(QPalette::Dark);
    // Dead space is background, the sheet is white.
    EXPECT_EQ(shot.pixelColor(5, 5).rgb(), background.rgb());
    const int dead = viewer->deadSpace();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, dead + 2).rgb(), QColor(Qt::white).rgb());
}

TEST_F(ViewerFixture, ViewerGoneWhileGeneratingStopsTheRun)
{
    MemoryPipeline many;
    numberedRows(many, 600);
    report.setPipeline(&many);
    int lines = 0;
    report.detail().setBeforePrint([&] {
        if (++lines == 100)
            viewer.reset(); // the window closed under a handler
    });
    viewer->generate();
    EXPECT_FALSE(viewer);
    EXPECT_LT(lines, 110);
    EXPECT_FALSE(report.isGenerating());
}

TEST_F(ViewerFixture, WindowStaysResponsiveAndCanCancelAfterTheFirstPage)
{
    MemoryPipeline many;
    numberedRows(many, 600); // a hundred pages
    report.setPipeline(&many);
    bool ranWhileGenerating = false;
    int shownPagesThen = 0;
    // Queued before the first page is finished: it runs while the rest is
    // still to be generated, as a user's click would.
    int lines = 0;
    report.detail().setBeforePrint([&] {
        if (++lines == 1) {
            QTimer::singleShot(0, viewer.get(), [&] {
                ranWhileGenerating = viewer->isGenerating();
                shownPagesThen = viewer->absolutePageNo();
                viewer->cancel();
            });
        }
    });
    viewer->generate();
    EXPECT_TRUE(ranWhileGenerating);
    EXPECT_EQ(shownPagesThen, 1) << "the first page is on show before the rest exists";
    EXPECT_TRUE(viewer->document()->isCancelled());
    EXPECT_LT(viewer->pageCount(), 100);
    EXPECT_EQ(viewer->status(), QStringLiteral("Cancelado"));
    // A new run goes to the end.
    viewer->generate();
    EXPECT_EQ(viewer->pageCount(), 100);
}

TEST_F(ViewerFixture, PrintsTheGeneratedPagesWithTheShownPageAsCurrent)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("viewer.pdf"));
    viewer->generate();
    viewer->gotoPage(2);
    PrinterDevice::setDialogHandler([&](PrintRequest& request) {
        QPrinter& printer = request.printer;
        EXPECT_EQ(request.pageCount, 3);
        EXPECT_EQ(request.currentPage, 1);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::CurrentPage);
        return true;
    });
    ASSERT_TRUE(viewer->print());
    QProcess text;
    text.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Página 2 de 3"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("R7")));
    EXPECT_FALSE(out.contains(QStringLiteral("R1 ")));
    EXPECT_EQ(out.count(QLatin1Char('\f')), 1);
}

// Single-line texts in boxes with a neighbour on each side, 3 mm away, as
// the columns of a report line: a name that just fits its box (whole on the
// page), one that is cut, a right-aligned and a centred one that just fit,
// a bold line in a larger font, and a figure printed smaller to fit. The screen draws its fonts at
// whole pixel sizes, so at most zooms its glyphs are wider or narrower than the page's; whatever
// the zoom, nothing may run into the gaps.
struct BoxedTexts : ::testing::Test
{
    static constexpr double gapMm = 3;
    static constexpr double lineMm = 6;
    static constexpr double boxLeftMm = 11;

    struct Line
    {
        double topMm;
        double leftMm;
        double rightMm;
    };

    Report report;
    std::vector<Line> lines;
    Viewer viewer;

    void SetUp() override
    {
        report.pageSetup().setPaperSize(110, 50);
        report.pageSetup().setMargins(0, 0, 0, 0);
        report.detail().setHeight(40);
        const FontSpec seven(QStringLiteral("Arial"), 7);
        const QString name
            = QStringLiteral("64492045000103 - LIMPEZA E CONSERVAÇÃO SANTA FÉ EIRELI");
        const QString other
            = QStringLiteral("55917832000169 - CONSULTORIA CONTÁBIL TRÊS BARRAS S/A");
        // Just wider than the text as the page measures it: whole on the page.
        auto snug
            = [&](const QString& text) { return toMm(detail::textWidth(seven, text)) + 0.02; };
        add(name, snug(name), Alignment::Left, seven);
        add(name, 50, Alignment::Left, seven);
        add(other, snug(other), Alignment::Right, seven);
        add(other, snug(other), Alignment::Center, seven);
        const FontSpec eightBold(QStringLiteral("Arial"), 8, true);
        const QString total = QStringLiteral("SubTotal Retenção 1708 - CONSULTORIA CONTÁBIL");
        add(total, toMm(detail::textWidth(eightBold, total)) + 0.02, Alignment::Left, eightBold);
        const QString amount = QStringLiteral("103.597.825,00");
        add(amount, toMm(detail::textWidth(seven, amount)) * 0.9, Alignment::Right, seven)
            ->setHoldsFigure(true);
        viewer.resize(1000, 700);
        viewer.show();
        viewer.setReport(&report);
        viewer.generate();
    }

    Label* add(const QString& text, double widthMm, Alignment alignment, const FontSpec& font)
    {
        const double top = 1 + lineMm * double(lines.size());
        auto* label = report.detail().add<Label>(text, boxLeftMm, top, widthMm, 3.5);
        label->setFont(font);
        label->setAlignment(alignment);
        auto* before = report.detail().add<Label>(
            QStringLiteral("0588"), 1, top, boxLeftMm - gapMm - 1, 3.5);
        before->setFont(font);
        before->setAlignment(Alignment::Right);
        auto* after = report.detail().add<Label>(
            QStringLiteral("1708"), boxLeftMm + widthMm + gapMm, top, 8, 3.5);
        after->setFont(font);
        lines.push_back({ top, boxLeftMm, boxLeftMm + widthMm });
        return label;
    }

    // Ink in the gaps beside each line's box, as the viewer shows the page now.
    QStringList inkInTheGaps()
    {
        const QImage shot = viewer.viewport()->grab().toImage();
        // The sheet is the white area; its corner is found on the picture.
        const QRgb white = qRgb(255, 255, 255);
        int left = 0;
        int top = 0;
        for (int y = 0; y < shot.height() && !top; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) == white) {
                    left = x;
                    top = y;
                    break;
                }
            }
        }
        const double pxPerMm = viewer.logicalDpiX() / 25.4 * viewer.effectiveZoom() / 100;
        // A pixel is spared at each edge of a gap for the boxes' own
        // smoothed edges.
        auto inkBetween = [&](double fromMm, double toMm, double topMm) {
            int ink = 0;
            const int y0 = top + int(topMm * pxPerMm);
            const int y1 = top + int((topMm + 3.5) * pxPerMm);
            const int x0 = left + int(std::ceil(fromMm * pxPerMm)) + 1;
            const int x1 = left + int(toMm * pxPerMm) - 1;
            for (int y = std::max(y0, 0); y <= std::min(y1, shot.height() - 1); ++y) {
                for (int x = std::max(x0, 0); x < std::min(x1, shot.width()); ++x)
                    ink += qGray(shot.pixel(x, y)) < 200 ? 1 : 0;
            }
            return ink;
        };
        QStringList found;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const int inside = inkBetween(line.leftMm, line.rightMm, line.topMm);
            if (inside == 0)
                found << QStringLiteral("line %1 shows nothing in its box").arg(i + 1);
            if (int ink = inkBetween(line.leftMm - gapMm, line.leftMm, line.topMm))
                found << QStringLiteral("line %1: %2 px left of its box").arg(i + 1).arg(ink);
            if (int ink = inkBetween(line.rightMm, line.rightMm + gapMm, line.topMm))
                found << QStringLiteral("line %1: %2 px right of its box").arg(i + 1).arg(ink);
        }
        return found;
    }
};

TEST_F(BoxedTexts, StayInsideTheirBoxesAtEveryZoom)
{
    ASSERT_EQ(viewer.pageCount(), 1);
    // "Largura da Página" at several window widths, "Página Inteira", and
    // the percentages of the zoom list with some odd ones between.
    for (int width : { 640, 777, 931, 1000, 1293 }) {
        viewer.resize(width, 700);
        viewer.setZoomSetting(Viewer::ZoomSetting::PageWidth);
        const QStringList ink = inkInTheGaps();
        EXPECT_TRUE(ink.isEmpty())
            << "page width in " << width << " px: " << ink.join(QStringLiteral("; ")).toStdString();
    }
    viewer.resize(1000, 700);
    viewer.setZoomSetting(Viewer::ZoomSetting::WholePage);
    EXPECT_TRUE(inkInTheGaps().isEmpty())
        << inkInTheGaps().join(QStringLiteral("; ")).toStdString();
    viewer.resize(1100, 700);
    for (int percent : { 25, 37, 50, 63, 75, 87, 100, 113, 137, 150, 200 }) {
        viewer.setZoomPercentage(percent);
        const QStringList ink = inkInTheGaps();
        EXPECT_TRUE(ink.isEmpty())
            << percent << "%: " << ink.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
