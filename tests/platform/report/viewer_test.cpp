// The screen device, driven offscreen: generation into the viewer, page
// navigation (clamped), zoom settings, and printing what it shows.
#include "report_test_support.h"

#include "platform/report/data_field.h"
#include "platform/report/printer_device.h"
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

} // namespace
