/*
 * Drives a grid that is bound to a query and shows its rows through columns chosen by field name.
 * Columns and the query are set up first, and opening the query fills the grid; each later reopen
 * refreshes the rows and the footer totals of the grids attached to it. Sorting and ticking act on
 * the grid's side: the tests compare the grid with the query or the database afterwards to show
 * how far a change reaches.
 */
#include "GridFixture.h"

#include "platform/widgets/cx_grid.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using platform::widgets::CxGrid;

namespace {

class CxGridTest : public ::testing::Test, protected widgets_test::GridFixture
{
protected:
    void SetUp() override
    {
        grid.resize(600, 300);
        // The case of the field names varies on purpose, since lookup ignores it. NAO_EXISTE
        // matches no field and must still take up a column, so that the indexes after it hold.
        grid.addColumn("Código", "codigo", 60);
        grid.addColumn("Nome", "NOME", 120);
        grid.addColumn("Valor", "Valor", 90);
        grid.addColumn("Sem campo", "NAO_EXISTE", 50);
        grid.addColumn("Data", "DATA");
        grid.setHeaderAlignment(Qt::AlignCenter);
        grid.setQuery(query.get());
        query->open();
    }
    // A member is destroyed before the base classes, so the grid goes away before the fixture's
    // query it is attached to.
    CxGrid grid;
};

} // namespace

TEST_F(CxGridTest, ColumnsByFieldNameWithCaptionsAndWidths)
{
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCaption(0), "Código");
    EXPECT_EQ(grid.cellText(0, 1), "Ana");
    EXPECT_EQ(grid.cellText(0, 4), "07/03/2026");
    EXPECT_EQ(grid.cellText(0, 3), ""); // no such field: an empty column
    EXPECT_EQ(grid.columnWidth(1), 120);
    EXPECT_TRUE(grid.view()->horizontalHeader()->stretchLastSection());
    EXPECT_EQ(grid.queryModel()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
        int(Qt::AlignCenter));
}

struct SummaryCase
{
    const char* name;
    int column;
    CxGrid::Summary kind;
    QString format;
    QString expected;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class CxGridFooter : public ::testing::TestWithParam<SummaryCase>,
                     protected widgets_test::GridFixture
{
};

TEST_P(CxGridFooter, FormattedWithFormatFloat)
{
    const SummaryCase& c = GetParam();
    CxGrid grid;
    grid.addColumn("Código", "CODIGO");
    grid.addColumn("Nome", "NOME");
    grid.addColumn("Valor", "VALOR");
    grid.setFooterVisible(true);
    // The summary is registered before any row exists, so the total has to be worked out when the
    // query opens.
    grid.addFooterSummary(c.column, c.kind, c.format);
    grid.setQuery(query.get());
    query->open();
    EXPECT_EQ(grid.footerText(c.column), c.expected);
    EXPECT_TRUE(grid.footerVisible());
}

// The rows hold codes 1, 2 and 3 and values 300.25, 20 and 1500.5: the sum 1820.75 is shown as
// "1.820,75" and the average code 6 / 3 as "2,00". Counting the name column gives 2 because one
// name is null. In "Total:,0" the comma asks for digit grouping and is not printed.
INSTANTIATE_TEST_SUITE_P(Summaries, CxGridFooter,
    ::testing::Values(
        // The literal text of the mask is kept as written: no blank after ':'.
        SummaryCase { "count_total", 0, CxGrid::Summary::Count, "Total:,0", "Total:3" },
        SummaryCase { "count_skips_nulls", 1, CxGrid::Summary::Count, "0", "2" },
        SummaryCase { "sum_grouped", 2, CxGrid::Summary::Sum, "#,##0.00", "1.820,75" },
        SummaryCase { "max", 2, CxGrid::Summary::Max, "0.0", "1500,5" },
        SummaryCase { "average", 0, CxGrid::Summary::Average, "0.00", "2,00" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CxGridTest, RendersWithItsFooterAndSharesTheQueryWithAnotherGrid)
{
    grid.setFooterVisible(true);
    grid.addFooterSummary(2, CxGrid::Summary::Sum, "0.00");
    CxGrid second;
    second.addColumn("Nome", "NOME");
    second.setQuery(query.get());
    grid.show();
    const QImage shot = grid.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Changing the SQL has no effect on the grids until the query is opened again. Codes 1 and 2
    // remain, so the sum is 300.25 + 20 = 320.25.
    query->sql()[1] = "  from ITEM where CODIGO < 3";
    query->open();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(second.rowCount(), 2);
    EXPECT_EQ(grid.footerText(2), "320,25");
}

TEST_F(CxGridTest, FooterFollowsAReopen)
{
    // Here the query is already open, so the total must be available at once and not just after
    // the next open.
    grid.addFooterSummary(0, CxGrid::Summary::Count, "Total:,0");
    EXPECT_EQ(grid.footerText(0), "Total:3");
    query->sql().append("");
    query->sql()[1] = "  from ITEM where CODIGO > 1";
    query->open();
    EXPECT_EQ(grid.footerText(0), "Total:2");
}

TEST_F(CxGridTest, LocalSortByTitleClickKeepsTheQueryOrder)
{
    grid.setLocalSort(true);
    grid.show();
    // The header needs its on-screen geometry for the click, hence show() first. Mouse events go
    // to its viewport, and the point lies 5 pixels inside the third section.
    QHeaderView* h = grid.view()->horizontalHeader();
    // Sort by value: 20, 300.25, 1500.5 — numerically, not as text.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    QStringList names;
    for (int r = 0; r < grid.rowCount(); ++r)
        names.append(grid.cellText(r, 2));
    // Compared as text the order would be "1500,5", "20", "300,25".
    EXPECT_EQ(names, (QStringList { "20", "300,25", "1500,5" }));
    grid.sortByColumn(4, Qt::DescendingOrder);
    EXPECT_EQ(grid.cellText(0, 4), "07/03/2026");
    // sourceRow() maps a displayed row back to the query's row: the latest date belongs to the
    // query's first record.
    EXPECT_EQ(grid.sourceRow(0), 0);
    EXPECT_EQ(grid.cellText(2, 4), "05/03/2026");
    EXPECT_EQ(query->cell(0, 1).asString(), "Ana"); // the query itself is not reordered
}

TEST(CxGridCheck, CheckColumnTicksTheLocalCopy)
{
    // Declared before the grid so that it is destroyed after it.
    widgets_test::GridFixture f;
    CxGrid grid;
    grid.addColumn("Código", "CODIGO", 60);
    const int check = grid.addColumn("", "MARCADO", 30);
    grid.setCheckColumn(check);
    grid.setQuery(f.query.get());
    f.query->open();
    auto* view = grid.view();
    const QModelIndex first = view->model()->index(0, check);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(first.flags() & Qt::ItemIsUserCheckable);
    // The edit goes through the view's model, as a user's tick would. It reaches the query's copy
    // in memory, where cell 4 turns false, while the database still holds 1.
    ASSERT_TRUE(view->model()->setData(first, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(f.query->cell(0, 4).asBool());
    EXPECT_EQ(f.db.scalar("select MARCADO from ITEM where CODIGO = 1"), "1"); // nothing written
}
