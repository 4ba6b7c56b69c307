// The preview window driven offscreen through its modal seam: generation
// once per showing, zoom, keyboard paging from the page box, and the
// window's shortcuts from any control.
#include "framework/TNumEdit.h"
#include "framework/preview/TF_Preview.h"
#include "platform/report/data_field.h"
#include "platform/report/label.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/print_dialog.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"
#include "platform/report/report_archive.h"
#include "platform/report/viewer.h"
#include "platform/runtime/conversion_error.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui/application.h"
#include "platform/widgets/speed_button.h"
#include "tests/support/ButtonLook.h"
#include "tests/support/CutTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform::report;
using platform::runtime::Value;

namespace {

// Three tall pages, one line each: at page width the page scrolls a long way.
class PreviewTest : public ::testing::Test
{
protected:
    // Declared before the report, which is given its address, so it is destroyed after it.
    MemoryPipeline rows { { QStringLiteral("NAME") } };
    Report report;
    // Raised by the report's before-print callback, so it counts generations, not showings of the
    // window.
    int generations = 0;

    void SetUp() override
    {
        for (int i = 1; i <= 3; ++i)
            rows.addRow({ Value(QStringLiteral("linha %1").arg(i)) });
        report.setPipeline(&rows);
        report.setBeforePrint([this] { ++generations; });
        report.pageSetup().setPaperSize(150, 600);
        // Two bands of 550 cannot share a page 600 high, so the three rows make three pages and
        // "linha 2" is on the second.
        report.detail().setHeight(550);
        report.detail().add<DataField>(QStringLiteral("NAME"), 10, 10, 50, 5);
        report.setDeviceType(Report::screenDevice());
    }
    void TearDown() override
    {
        // Both hooks are static and the lambdas given to them capture locals by reference, so none
        // may stay set for the next test.
        TF_Preview::setModalRunner({});
        PrinterDevice::resetDialogHandler();
    }

    // Runs `scenario` while the window is on screen, as Execute shows it.
    void execute(TF_Preview& window, const std::function<void(TF_Preview&)>& scenario)
    {
        // The runner takes the place of the modal loop, so Execute returns after the scenario has
        // finished. That is what makes capturing the scenario by reference valid.
        TF_Preview::setModalRunner([&](TF_Preview& w) {
            w.show();
            QApplication::setActiveWindow(&w);
            // Focus checks and key clicks depend on an active window, so the scenario must wait
            // for it. The events processed next let work queued by the showing finish before
            // anything is checked.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QApplication::processEvents();
            scenario(w);
            w.close();
        });
        window.Execute(report);
    }
};

TEST_F(PreviewTest, GeneratesOncePerShowing)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        EXPECT_EQ(generations, 1);
        EXPECT_TRUE(w.Executed);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        EXPECT_EQ(w.ppViewer1->pageCount(), 3);
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de 3"));
        // Leaving and re-entering the page box does not generate again.
        w.AdrockComboBox1->setFocus();
        // Lets work queued by the focus change run, so that a generation started by it would be
        // counted below.
        QApplication::processEvents();
        w.NumEdit1->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(generations, 1);
    });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Visualização"));
    // A second showing generates again.
    execute(window, [&](TF_Preview&) { EXPECT_EQ(generations, 2); });
}

TEST_F(PreviewTest, GeneratesEvenWhenTheFocusNeverEntersThePageBox)
{
    TF_Preview window;
    // A box that cannot take the focus: its entry never happens.
    window.NumEdit1->setEnabled(false);
    TF_Preview::setModalRunner([&](TF_Preview& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        // A failed ASSERT leaves just this lambda; Execute then returns and the test goes on to
        // its end.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();
        EXPECT_FALSE(w.NumEdit1->hasFocus());
        // With the page box disabled, this one generation cannot have been started by the focus
        // entering it.
        EXPECT_EQ(generations, 1);
        EXPECT_EQ(w.ppViewer1->pageCount(), 3);
        w.close();
    });
    window.Execute(report);
}

TEST_F(PreviewTest, ClosingWhileGeneratingStopsTheReport)
{
    // At height 5, a page of 600 holds at most 120 lines, so 500 rows need at least five pages. A
    // close during the first page therefore leaves plenty of work to cut short.
    MemoryPipeline many { { QStringLiteral("NAME") } };
    for (int i = 0; i < 500; ++i)
        many.addRow({ Value(QStringLiteral("linha")) });
    report.setPipeline(&many);
    report.detail().setHeight(5);
    TF_Preview window;
    int lines = 0;
    // The user closes the window while the first page is on show.
    report.detail().setBeforePrint([&] {
        // The zero timer puts the close in the event queue instead of running it inside the band's
        // callback. It can stop the report just because events are processed while generating.
        if (++lines == 1)
            QTimer::singleShot(0, &window, [&] { window.close(); });
    });
    TF_Preview::setModalRunner([&](TF_Preview& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents(); // the window may already be gone here
        QApplication::processEvents();
    });
    window.Execute(report);
    EXPECT_FALSE(window.isVisible());
    // The viewer still holds the unfinished document after the close; the null check guards the
    // call on the next line.
    ASSERT_NE(window.ppViewer1->document(), nullptr);
    EXPECT_TRUE(window.ppViewer1->document()->isCancelled());
    // A count of 500 would mean that every row was printed and the cancellation came too late.
    EXPECT_LT(lines, 500);
}

TEST_F(PreviewTest, TamanhoNormalIsOneHundredPercentWithTheFocusBackInTheBox)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        EXPECT_EQ(w.AdrockComboBox1->currentIndex(), 0);
        EXPECT_EQ(w.ppViewer1->zoomSetting(), Viewer::ZoomSetting::PageWidth);
        // The focus is moved away first; otherwise finding it in the page box afterwards would
        // prove nothing.
        w.AdrockComboBox1->setFocus();
        w.AdrockComboBox1->setCurrentText(QStringLiteral("Tamanho Normal"));
        EXPECT_DOUBLE_EQ(w.ppViewer1->effectiveZoom(), 100);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        // The scroll range at "Tamanho Normal" is kept as a reference: after a detour through 50%,
        // choosing "100%" must give the same range, which shows that the two entries are
        // equivalent.
        const int range = w.ppViewer1->verticalScrollBar()->maximum();
        w.AdrockComboBox1->setCurrentText(QStringLiteral("50%"));
        EXPECT_DOUBLE_EQ(w.ppViewer1->effectiveZoom(), 50);
        w.AdrockComboBox1->setFocus();
        w.AdrockComboBox1->setCurrentText(QStringLiteral("100%"));
        EXPECT_DOUBLE_EQ(w.ppViewer1->effectiveZoom(), 100);
        EXPECT_EQ(w.ppViewer1->verticalScrollBar()->maximum(), range);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        w.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
        EXPECT_EQ(w.ppViewer1->zoomSetting(), Viewer::ZoomSetting::WholePage);
    });
}

enum class Pos { Top, Middle, Bottom };

// One row of the key table: the page and scroll position to start from, the key to press, and the
// page and position expected after it.
struct KeyCase
{
    // Becomes part of the test's name, so it must be unique in the table and free of spaces.
    const char* name;
    int page;
    Pos start;
    int key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
    // Expected vertical position: Top, Bottom, or Middle moved by `steps` increments.
    Pos expected;
    // Signed, in units of the scroll bar's single step, and read just when the expected position
    // is Middle. There, 0 means that the position must not change.
    int steps;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PreviewKeys : public PreviewTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(PreviewKeys, PageBoxKeysScrollAndTurnPages)
{
    const KeyCase c = GetParam();
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        QScrollBar* v = w.ppViewer1->verticalScrollBar();
        // With a range above 40 steps the middle is at least 20 steps from either end, so a move
        // of 10 steps cannot be clipped and look like a smaller one.
        ASSERT_GT(v->maximum(), 40 * v->singleStep()) << "the fixture page must scroll";
        const int middle = v->maximum() / 2;
        // Page first, then position: the start position holds whatever turning the page does to
        // the scroll bar.
        w.ppViewer1->gotoPage(c.page);
        v->setValue(c.start == Pos::Top ? 0 : c.start == Pos::Bottom ? v->maximum() : middle);
        QTest::keyClick(w.NumEdit1, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), c.expectedPage);
        // For PgUp_inside_scrolls_ten_steps this gives middle - 10 * singleStep; for
        // Ctrl_End_last_page it gives middle itself, so a jump to another page keeps the scroll
        // position.
        const int expected = c.expected == Pos::Top ? 0
            : c.expected == Pos::Bottom             ? v->maximum()
                                                    : middle + c.steps * v->singleStep();
        EXPECT_EQ(v->value(), expected);
        EXPECT_EQ(w.NumEdit1->Value(), c.expectedPage) << "the box follows the page";
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
    });
}

// At the outer ends of the report PgUp and PgDn stay on the page and go to its opposite end. Ctrl
// turns Home and End into page jumps just when it is held alone: with Shift or Alt added they
// scroll within the page.
INSTANTIATE_TEST_SUITE_P(Table, PreviewKeys,
    ::testing::Values(KeyCase { "PgUp_top_of_first_shows_its_bottom", 1, Pos::Top, Qt::Key_PageUp,
                          {}, 1, Pos::Bottom, 0 },
        KeyCase { "PgUp_top_of_second_shows_bottom_of_first", 2, Pos::Top, Qt::Key_PageUp, {}, 1,
            Pos::Bottom, 0 },
        KeyCase { "PgUp_inside_scrolls_ten_steps", 2, Pos::Middle, Qt::Key_PageUp, {}, 2,
            Pos::Middle, -10 },
        KeyCase { "PgDn_bottom_of_last_shows_its_top", 3, Pos::Bottom, Qt::Key_PageDown, {}, 3,
            Pos::Top, 0 },
        KeyCase {
            "PgDn_bottom_turns_the_page", 1, Pos::Bottom, Qt::Key_PageDown, {}, 2, Pos::Top, 0 },
        KeyCase { "PgDn_inside_scrolls_ten_steps", 2, Pos::Middle, Qt::Key_PageDown, {}, 2,
            Pos::Middle, 10 },
        KeyCase { "Ctrl_End_last_page", 1, Pos::Middle, Qt::Key_End, Qt::ControlModifier, 3,
            Pos::Middle, 0 },
        KeyCase { "End_bottom_of_page", 2, Pos::Top, Qt::Key_End, {}, 2, Pos::Bottom, 0 },
        KeyCase { "Ctrl_Home_first_page", 3, Pos::Middle, Qt::Key_Home, Qt::ControlModifier, 1,
            Pos::Middle, 0 },
        KeyCase { "Ctrl_Shift_Home_only_scrolls_to_top", 2, Pos::Middle, Qt::Key_Home,
            Qt::ControlModifier | Qt::ShiftModifier, 2, Pos::Top, 0 },
        KeyCase { "Ctrl_Alt_End_only_scrolls_to_bottom", 2, Pos::Top, Qt::Key_End,
            Qt::ControlModifier | Qt::AltModifier, 2, Pos::Bottom, 0 },
        KeyCase { "Down_one_step", 2, Pos::Middle, Qt::Key_Down, {}, 2, Pos::Middle, 1 },
        KeyCase { "Up_one_step", 2, Pos::Middle, Qt::Key_Up, {}, 2, Pos::Middle, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, HorizontalArrowsScrollSideways)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        // The window opens at page width, so it is enlarged first to get a page wider than the
        // view.
        w.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        QScrollBar* h = w.ppViewer1->horizontalScrollBar();
        ASSERT_GT(h->maximum(), 0);
        QTest::keyClick(w.NumEdit1, Qt::Key_Right);
        EXPECT_EQ(h->value(), h->singleStep());
        QTest::keyClick(w.NumEdit1, Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
    });
}

TEST_F(PreviewTest, TypedPageAndEnterShowsItWithTheFocusKept)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        // Selecting first makes the typed digit replace the page number already in the box instead
        // of being added to it.
        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("3"));
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        // Past the end: the viewer clamps.
        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("9"));
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
        // The box is corrected too: the 9 typed becomes the 3 that is shown.
        EXPECT_EQ(w.NumEdit1->Value(), 3);
    });
}

TEST_F(PreviewTest, UnreadablePageNumberGoesToTheExceptionHandlerAndTheWindowStays)
{
    auto& app = platform::runtime::Application::instance();
    QStringList routed;
    // The error must reach this handler as a ConversionError instead of escaping from the key
    // event into the test.
    app.setExceptionHandler([&](QObject*, const std::exception& error) {
        routed << QString::fromUtf8(error.what());
        EXPECT_NE(dynamic_cast<const platform::runtime::ConversionError*>(&error), nullptr);
    });
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        // Page 2 tells a view that stayed where it was from one that fell back to the first page.
        w.ppViewer1->gotoPage(2);
        // Too large for an integer: its text is written in exponent form.
        w.NumEdit1->setText(QStringLiteral("999999999999999999999"));
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(routed.size(), 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
    });
    // The handler belongs to the shared application object and captures a local list, so it is
    // removed before the list goes out of scope.
    app.setExceptionHandler({});
}

TEST_F(PreviewTest, ButtonsTurnPagesAndUpdateTheBox)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        // One continuous walk from page 1 to pages 3, 2, 1 and 2. Each expected page depends on
        // the click before it, so the entries cannot be reordered alone.
        const std::vector<std::pair<QAbstractButton*, int>> steps = {
            { w.SpeedButton6, 3 },
            { w.SpeedButton4, 2 },
            { w.SpeedButton3, 1 },
            { w.SpeedButton5, 2 },
        };
        for (auto [button, page] : steps) {
            button->click();
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), page);
            EXPECT_EQ(w.NumEdit1->Value(), page);
        }
    });
}

TEST_F(PreviewTest, DisabledButtonsLookDisabled)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        const std::vector<QAbstractButton*> buttons { w.B_Sair, w.B_Imprime, w.SpeedButton3,
            w.SpeedButton4, w.SpeedButton5, w.SpeedButton6 };
        for (QAbstractButton* button : buttons) {
            // Each button is enabled again before the next one is tried, so it is judged with the
            // others still enabled.
            button->setEnabled(false);
            EXPECT_TRUE(korvo::testing::looksDisabled(*button));
            button->setEnabled(true);
        }
    });
}

TEST_F(PreviewTest, ShortcutsWorkFromAnyControl)
{
    TF_Preview window;
    execute(window, [&](TF_Preview& w) {
        // Ctrl+Z with the focus in the page box: the zoom list.
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.AdrockComboBox1);
        // Ctrl+G from the zoom list: the page box.
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        // Ctrl+P prints through the viewer (the dialog is the seam here).
        int dialogs = 0;
        // Returning false cancels the dialog, so nothing is printed; the page count shows that the
        // request came from the document on show.
        PrinterDevice::setDialogHandler([&](platform::report::PrintRequest& request) {
            ++dialogs;
            EXPECT_EQ(request.pageCount, 3);
            return false;
        });
        QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(w.isVisible());
    });
    // A focused control could keep Esc for itself, so both are tried, each in a new window because
    // the key closes the one it is sent to.
    for (const char* from : { "NumEdit1", "AdrockComboBox1" }) {
        TF_Preview other;
        bool closedByEsc = false;
        execute(other, [&](TF_Preview& w) {
            // The lookup is by object name, so the strings in the loop must match the names given
            // to the window's controls.
            QWidget* control = w.findChild<QWidget*>(QLatin1String(from));
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Escape);
            // Recorded inside the scenario because execute closes the window afterwards anyway; a
            // check made after it would pass even if Esc did nothing.
            closedByEsc = !w.isVisible();
        });
        EXPECT_TRUE(closedByEsc) << from;
    }
}

// A report kept in an archive opens in the window again with nothing
// behind it: no report is generated, the pages, the page box and the
// turning of pages are those of the archive.
TEST_F(PreviewTest, ShowsAnArchiveWithoutTheReport)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("guardado.raf"));
    ReportArchive::write(*report.generate(), archive, QStringLiteral("Guardado"));
    // Generating the document for the archive already raised the counter, so it starts again from
    // zero here.
    generations = 0;
    // With the source rows gone, the texts found below can come from nowhere but the archive.
    rows.clear();

    TF_Preview window;
    TF_Preview::setModalRunner([&](TF_Preview& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();
        EXPECT_TRUE(w.Executed);
        EXPECT_EQ(w.ppViewer1->report(), nullptr);
        EXPECT_EQ(w.ppViewer1->pageCount(), 3);
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de 3"));
        // Pages are indexed from 0 here, while absolutePageNo counts from 1: index 1 is the second
        // page.
        EXPECT_EQ(w.ppViewer1->document()->texts(1), QStringList { QStringLiteral("linha 2") });
        QTest::keyClick(w.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(w.NumEdit1->Value(), 3);
        w.close();
    });
    window.ExecuteArchive(archive);
    EXPECT_EQ(generations, 0);

    // Not an archive: an error, and the window is not shown.
    bool shown = false;
    // This runner just records that it was called, so the flag stays false if the error comes
    // before the window would be shown.
    TF_Preview::setModalRunner([&](TF_Preview&) { shown = true; });
    TF_Preview other;
    EXPECT_THROW(other.ExecuteArchive(dir.filePath(QStringLiteral("nenhum.raf"))),
        platform::runtime::Exception);
    EXPECT_FALSE(shown);
}

} // namespace

// Every caption and zoom entry of the window, and of the print step its
// Imprime opens, shows whole at the default font ("Largura da Página", not
// "Largura da Págin").
TEST_F(PreviewTest, EveryCaptionOfTheWindowAndThePrintStepShowsWhole)
{
    TF_Preview window;
    execute(window, [](TF_Preview& w) {
        // Joining the cut texts and comparing with an empty string makes a failure print the
        // captions concerned.
        EXPECT_EQ(korvo::testing::cutTexts(&w).join(QLatin1Char('\n')).toStdString(), "");
    });

    // The print step is checked with and without the archive choice, since its captions must fit
    // in both forms.
    for (bool archive : { false, true }) {
        SCOPED_TRACE(archive ? "with the archive" : "without the archive");
        QPrinter printer;
        PrintRequest request { printer, 3, 0, true, archive, {} };
        PrintDialog step(request);
        // Shown without a modal loop, so the test keeps control and can measure the captions once
        // the window is exposed.
        step.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&step));
        EXPECT_EQ(korvo::testing::cutTexts(&step).join(QLatin1Char('\n')).toStdString(), "");
    }
}
