// Where a form centred on its owner opens: on the window that is active at
// the show (every show, after the owner moved too), inside the screen when
// the owner sits at its edge, on the screen when no window is active, and at
// the screen's top-left corner when it is larger than the screen.
#include "platform/runtime/ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using platform::runtime::Form;

namespace {

enum class Owner { OffCentre, TopLeftCorner, BottomRightCorner, NoneActive };

struct PlacementCase
{
    const char* name;
    Owner owner;
    bool largerThanTheScreen = false;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class FormPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

} // namespace

TEST_P(FormPlacement, CentredOnTheActiveOwnerAndKeptOnTheScreen)
{
    const PlacementCase& c = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const bool ownerActive = c.owner != Owner::NoneActive;
    QWidget owner;
    owner.resize(300, 200);
    if (c.owner == Owner::TopLeftCorner)
        owner.move(screen.topLeft());
    else if (c.owner == Owner::BottomRightCorner)
        owner.move(screen.bottomRight() - owner.rect().bottomRight());
    else
        owner.move(screen.center() + QPoint(60, 40) - owner.rect().center());
    if (ownerActive) {
        owner.show();
        QApplication::setActiveWindow(&owner);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    }
    Form dialog;
    if (c.largerThanTheScreen)
        dialog.resize(screen.size() + QSize(200, 150));
    else
        dialog.resize(500, 400); // wider than the owner: at a corner it would leave the screen
    dialog.setCenteredOnOwner(true);
    dialog.show();
    QApplication::processEvents();

    const QRect placed = dialog.frameGeometry();
    if (c.largerThanTheScreen) {
        ASSERT_GT(placed.width(), screen.width());
        ASSERT_GT(placed.height(), screen.height());
        // Its title bar and top-left corner stay on the screen.
        EXPECT_EQ(placed.topLeft(), screen.topLeft()) << placed.x() << "," << placed.y();
    } else {
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
    }
    // Centred on the owner (or the screen), then moved inside the screen where it crosses an edge.
    const QPoint expected = Form::centeredPosition(
        ownerActive ? owner.frameGeometry() : screen, placed.size(), screen);
    EXPECT_LE((placed.topLeft() - expected).manhattanLength(), 2)
        << placed.x() << "," << placed.y() << " for " << expected.x() << "," << expected.y();

    // The next show follows the owner that moved.
    dialog.hide();
    if (c.owner == Owner::OffCentre && !c.largerThanTheScreen) {
        owner.move(owner.pos() + QPoint(-30, 20));
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        dialog.show();
        QApplication::processEvents();
        EXPECT_LE(
            (dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
            2);
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, FormPlacement,
    ::testing::Values(PlacementCase { "owner_off_centre", Owner::OffCentre },
        PlacementCase { "owner_at_the_top_left_corner", Owner::TopLeftCorner },
        PlacementCase { "owner_at_the_bottom_right_corner", Owner::BottomRightCorner },
        PlacementCase { "no_active_window", Owner::NoneActive },
        PlacementCase { "window_larger_than_the_screen", Owner::OffCentre, true },
        PlacementCase {
            "window_larger_than_the_screen_at_a_corner", Owner::BottomRightCorner, true }),
    [](const auto& info) { return std::string(info.param.name); });
