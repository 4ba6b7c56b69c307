/*
 * Drives a table view bound to a query: opening the query fills the model, and a reopen replaces
 * the rows and measures the column widths again. The current row and the query's current record
 * move together. The later tests need real geometry, so they show the window and let pending
 * events run before measuring columns or asking for the text of a cut cell.
 */
#include "GridFixture.h"

#include "platform/widgets/db_grid.h"
#include "platform/widgets/query_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using platform::widgets::DbGrid;

namespace {

class DbGridTest : public ::testing::Test, protected widgets_test::GridFixture
{
protected:
    void SetUp() override
    {
        grid.resize(500, 200);
        grid.setQuery(query.get());
        query->open();
    }
    // Destroyed ahead of the fixture base, and so before the query it displays.
    DbGrid grid;
};

} // namespace

TEST_F(DbGridTest, ShowsTheFetchedRowsAndFollowsReopens)
{
    auto* m = grid.model();
    ASSERT_EQ(m->rowCount(), 3);
    ASSERT_EQ(grid.fieldCount(), 5);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(m->index(0, 1).data().toString(), "Ana");
    // Cells show display text: a decimal comma here, day/month/year for the date, and an empty
    // string for the missing name in the second row.
    EXPECT_EQ(m->index(2, 2).data().toString(), "1500,5");
    EXPECT_EQ(m->index(0, 3).data().toString(), "07/03/2026");
    EXPECT_EQ(m->index(1, 1).data().toString(), "");

    // The last line of the SQL is its ordering, so replacing it turns the rows around without
    // changing which ones are fetched.
    query->sql().last() = " order by CODIGO desc";
    query->open(); // the grid hears of it through the query's after-open hook
    EXPECT_EQ(m->index(0, 1).data().toString(), "Carlos");
    query->close();
    grid.refresh();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST_F(DbGridTest, CurrentRowIsTheQuerysRecord)
{
    EXPECT_EQ(grid.currentRow(), 0);
    grid.setCurrentRow(2);
    // Rows count from 0 and records from 1, so row 2 is record 3.
    EXPECT_EQ(query->recNo(), 3);
    EXPECT_EQ(query->fieldByName("nome").asString(), "Carlos");
    grid.setCurrentRow(7); // outside: ignored
    EXPECT_EQ(grid.currentRow(), 2);
}

TEST_F(DbGridTest, SelectedIndexStaysInsideTheColumns)
{
    grid.setSelectedIndex(4);
    EXPECT_EQ(grid.selectedIndex(), 4);
    // An index outside the five columns is moved to the nearest end, 9 to 4 and -1 to 0, whereas a
    // row outside the range leaves the current row alone.
    grid.setSelectedIndex(9);
    EXPECT_EQ(grid.selectedIndex(), 4);
    grid.setSelectedIndex(-1);
    EXPECT_EQ(grid.selectedIndex(), 0);
}

TEST_F(DbGridTest, TitleClickNamesTheColumn)
{
    grid.show();
    // The spy has to be connected before the click, since it records only signals emitted from
    // then on.
    QSignalSpy spy(&grid, &DbGrid::titleClicked);
    QHeaderView* h = grid.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
}

TEST_F(DbGridTest, ExtendedSelectionAndHiddenColumns)
{
    grid.setExtendedSelection(true);
    grid.setColumnHidden(4, true);
    grid.show();
    grid.selectRow(0);
    // Select without a clearing flag adds to the selection, so row 0 stays selected, and Rows
    // widens the single index to its whole row.
    grid.selectionModel()->select(
        grid.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.selectedRows(), (QList<int> { 0, 2 }));
    EXPECT_TRUE(grid.isColumnHidden(4));
    // Hiding a column does not renumber the fields.
    EXPECT_EQ(grid.fieldCount(), 5);
}

// Names are read to pick a row: a column shows its longest text whole, up to
// a cap, and a reopen with longer texts widens it again.
TEST_F(DbGridTest, ColumnsAreAsWideAsTheirTextsUpToACap)
{
    db.exec("INSERT INTO ITEM VALUES (4, 'AGROPECUARIA CAPAO BONITO EIRELI', 1, 0, 0)");
    query->open();
    const QFontMetrics metrics(grid.font());
    const int nameWidth
        = metrics.horizontalAdvance(QStringLiteral("AGROPECUARIA CAPAO BONITO EIRELI"));
    EXPECT_GE(grid.columnWidth(1), nameWidth);
    // Short contents do not shrink a column below the header's default section size.
    EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->defaultSectionSize());

    // Two hundred wide letters exceed the cap, so the width must equal it exactly.
    db.exec(QStringLiteral("UPDATE ITEM SET NOME = '%1' WHERE CODIGO = 4")
                .arg(QString(200, QLatin1Char('W'))));
    query->open();
    EXPECT_EQ(grid.columnWidth(1), DbGrid::kMaxColumnWidth);
}

// The last column takes the room the others leave; a cell still too narrow
// for its text shows it whole as a tooltip, one that fits shows none.
TEST_F(DbGridTest, LastColumnTakesTheRoomLeftAndACutCellShowsItsTextAsATooltip)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.horizontalHeader();
    const int last = grid.fieldCount() - 1;
    // Resizes and layout requests may still be queued, so events run first. The last column's left
    // edge plus its width must then equal the viewport's width: no gap on the right and nothing
    // pushed out of sight.
    auto reachesTheEdge = [&] {
        QApplication::processEvents();
        EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last),
            grid.viewport()->width());
    };
    // Growing and then shrinking checks that the last column gives room back as well as taking it.
    for (int width : { 600, 800, 700 }) {
        grid.resize(width, 200);
        reachesTheEdge();
    }
    // Hiding a column (as the search dialogs hide ROWID) gives its room to the last one.
    grid.setColumnHidden(2, true);
    reachesTheEdge();
    grid.setColumnHidden(2, false);
    reachesTheEdge();

    const QString longName(200, QLatin1Char('W'));
    db.exec(QStringLiteral("INSERT INTO ITEM VALUES (4, '%1', 1, 0, 0)").arg(longName));
    query->open();

    // Stands in for a resting mouse. The event goes to the viewport, which is where the cell's
    // rectangle is measured, and sendEvent() returns after it has been handled, so the tooltip can
    // be checked straight away.
    auto hover = [&](int row, int column) {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QHelpEvent help(
            QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
    };
    // The fitting cell is tried first because tooltip visibility is shared by the whole
    // application, and one left from the cut cell would spoil this check.
    hover(0, 1); // "Ana" fits
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(grid.cutCellText(grid.model()->index(0, 1)), QString());

    hover(3, 1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longName);
    QToolTip::hideText();
}

// widthForTexts() asks for the last column's whole text, beyond the cap: a
// grid that wide shows every cell whole.
TEST_F(DbGridTest, WidthForTextsShowsTheLastColumnWhole)
{
    const QString longName = QStringLiteral("Aquisição de produtor rural PF ou segurado especial "
                                            "por entidade do PAA - produção isenta");
    db.exec(QStringLiteral("INSERT INTO ITEM VALUES (4, '%1', 1, 0, 0)").arg(longName));
    // With two columns selected the name becomes the last one, the column that may grow past the
    // cap.
    query->sql() = QStringList { "select CODIGO, NOME from ITEM order by CODIGO" };
    query->open();
    const QModelIndex longCell = grid.model()->index(3, 1);
    ASSERT_EQ(longCell.data().toString(), longName);
    // A precondition: a text within the cap would fit anyway and the test would prove nothing.
    ASSERT_GT(QFontMetrics(grid.font()).horizontalAdvance(longName), DbGrid::kMaxColumnWidth);

    grid.resize(grid.widthForTexts(), 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.cutCellText(longCell), QString());
    EXPECT_LE(grid.visualRect(longCell).right(), grid.viewport()->width());

    // Sixty pixels less than asked for must cut the text again, which shows that the width was not
    // merely generous; cutCellText() then returns the whole text instead of an empty string.
    grid.resize(grid.widthForTexts() - 60, 200);
    QApplication::processEvents();
    EXPECT_EQ(grid.cutCellText(longCell), longName);
}
