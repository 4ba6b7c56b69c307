// A band aligned to the bottom prints at the foot of the page body, on the
// next page when it does not fit below what came before, and never split.
#include "report_test_support.h"

#include "platform/report/data_field.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct BottomCase
{
    const char* name;
    int rows;
    double summaryHeight;
    int expectedPage;
    double expectedTopMm;
};

void PrintTo(const BottomCase& c, std::ostream* os) { *os << c.name; }

class AlignToBottom : public ::testing::TestWithParam<BottomCase>
{
};

} // namespace

// The small page's body runs from 20 mm to 80 mm: six 10 mm lines.
TEST_P(AlignToBottom, SummarySitsOnTheFootOfTheBody)
{
    const BottomCase& c = GetParam();
    MemoryPipeline rows;
    numberedRows(rows, c.rows);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 40, 5);
    report.summary().setHeight(c.summaryHeight);
    report.summary().setAlignToBottom(true);
    report.summary().add<Label>(QStringLiteral("FOOT"), 0, 0, 40, 5);
    report.summary().add<Label>(QStringLiteral("FOOT END"), 0, c.summaryHeight - 5, 40, 5);
    const auto doc = report.generate();
    const auto top = find(*doc, QStringLiteral("FOOT"));
    const auto end = find(*doc, QStringLiteral("FOOT END"));
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(top[0].page, c.expectedPage);
    EXPECT_EQ(end[0].page, c.expectedPage); // whole, never split
    EXPECT_EQ(top[0].item.y, mm(c.expectedTopMm));
    EXPECT_EQ(doc->pageCount(), c.expectedPage + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AlignToBottom,
    ::testing::Values(BottomCase { "room_below_one_row", 1, 20, 0, 60 },
        BottomCase { "exactly_fits", 4, 20, 0, 60 },
        BottomCase { "no_room_goes_to_next_page", 5, 20, 1, 60 },
        BottomCase { "page_full_of_rows", 6, 10, 1, 70 },
        BottomCase { "tall_band_after_no_rows", 0, 50, 0, 30 }),
    [](const ::testing::TestParamInfo<BottomCase>& info) { return std::string(info.param.name); });

TEST(AlignToBottom, OffByDefaultTheSummaryFollowsTheLines)
{
    MemoryPipeline rows;
    numberedRows(rows, 1);
    Report report;
    smallPage(report);
    report.setPipeline(&rows);
    report.detail().add<DataField>(QStringLiteral("NAME"), 0, 0, 40, 5);
    report.summary().setHeight(20);
    report.summary().add<Label>(QStringLiteral("FOOT"), 0, 0, 40, 5);
    const auto doc = report.generate();
    EXPECT_EQ(find(*doc, QStringLiteral("FOOT"))[0].item.y, mm(30));
}
