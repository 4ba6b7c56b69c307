// Where a form centred on its owner opens: on the window that is active at
// the show (every show, after the owner moved too), inside the screen when
// the owner sits at its edge, on the screen when no window is active, and at
// the screen's top-left corner when it is larger than the screen.
//
// The expected positions are worked out by hand for the offscreen platform:
// an 800x800 screen at 0,0 and a frame of 2 pixels on each side of a window,
// so a 300x200 owner has a 304x204 frame and a 500x400 form a 504x404 one.
// A position is a frame's top-left corner.
#include "platform/runtime/ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using platform::runtime::Form;

// "200,150" in a failure, where GoogleTest would print the bytes.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

namespace {

const QSize kFrame(4, 4); // 2 pixels on each side

struct PlacementCase
{
    const char* name;
    std::optional<QPoint> owner; // where the active 300x200 owner is, none: no active window
    QSize form;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class FormOnOwner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800))
            << "the table is worked out for the offscreen platform's screen";
        owner.resize(300, 200);
    }

    void showOwnerAt(const QPoint& where)
    {
        owner.move(where);
        owner.show();
        QApplication::setActiveWindow(&owner);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        ASSERT_EQ(owner.frameGeometry(), QRect(where, QSize(300, 200) + kFrame));
    }

    // Shows the form and tells where its frame went.
    QPoint show(Form& form)
    {
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.frameGeometry().size(), form.size() + kFrame)
            << "the table is worked out for frames of 2 pixels";
        return form.frameGeometry().topLeft();
    }

    QWidget owner;
};

class FormPlacement : public FormOnOwner, public ::testing::WithParamInterface<PlacementCase>
{
};

} // namespace

TEST_P(FormPlacement, CentredOnTheActiveOwnerAndKeptOnTheScreen)
{
    const PlacementCase& c = GetParam();
    if (c.owner) {
        ASSERT_NO_FATAL_FAILURE(showOwnerAt(*c.owner));
    }
    Form form;
    form.resize(c.form);
    form.setCenteredOnOwner(true);
    EXPECT_EQ(show(form), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Owners, FormPlacement,
    ::testing::Values(
        // Owner frame centre 452,352; the form's frame centred on it.
        PlacementCase { "owner_off_centre", QPoint(300, 250), QSize(500, 400), QPoint(200, 150) },
        // Centred it would start at -100,-100.
        PlacementCase {
            "owner_at_the_top_left_corner", QPoint(0, 0), QSize(500, 400), QPoint(0, 0) },
        // Centred at 396,496; the frame's right and bottom edges stop at 800,800.
        PlacementCase { "owner_at_the_bottom_right_corner", QPoint(496, 596), QSize(500, 400),
            QPoint(296, 396) },
        // Centred at 396,100: only the left edge moves.
        PlacementCase {
            "owner_at_the_right_edge", QPoint(496, 200), QSize(500, 400), QPoint(296, 100) },
        // Centred on the screen's centre, 400,400.
        PlacementCase { "no_active_window", std::nullopt, QSize(500, 400), QPoint(148, 198) },
        // Larger than the screen: its title bar and top-left corner stay on it.
        PlacementCase {
            "window_larger_than_the_screen", QPoint(300, 250), QSize(1000, 900), QPoint(0, 0) },
        PlacementCase { "window_larger_than_the_screen_at_a_corner", QPoint(496, 596),
            QSize(1000, 900), QPoint(0, 0) }),
    [](const auto& info) { return std::string(info.param.name); });

// The next show follows the owner that moved: 30 pixels left and 20 down, and
// the form with it.
TEST_F(FormOnOwner, EveryShowFollowsTheOwner)
{
    ASSERT_NO_FATAL_FAILURE(showOwnerAt(QPoint(300, 250)));
    Form form;
    form.resize(500, 400);
    form.setCenteredOnOwner(true);
    ASSERT_EQ(show(form), QPoint(200, 150));
    form.hide();
    owner.move(270, 270);
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    EXPECT_EQ(show(form), QPoint(170, 170));
}
