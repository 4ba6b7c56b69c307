/*
 * Runs a table of doubles through roundedDigits and checks the two strings it fills: the whole
 * digits, and exactly as many fraction digits as asked for. A value that rounds to less than one
 * has an empty whole part instead of "0", and infinity and NaN give the same digits as zero.
 */
#include "platform/runtime/rounded_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RoundCase
{
    const char* name;
    double value;
    int decimals;
    const char* intPart;
    const char* fracPart;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundedDigits : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundedDigits, SplitsTheRoundedDecimalText)
{
    const RoundCase& c = GetParam();
    // Starts non-empty so that rows expecting no whole digits prove the old text was cleared.
    QString intPart = QStringLiteral("stale");
    QString fracPart;
    platform::runtime::roundedDigits(c.value, c.decimals, intPart, fracPart);
    EXPECT_EQ(intPart, QString::fromLatin1(c.intPart));
    EXPECT_EQ(fracPart, QString::fromLatin1(c.fracPart));
}

// In 9.995 at two decimals the tie raises 99 to 100, which carries across the point: 10 and 00.
const RoundCase kCases[] = {
    { "tie_1_005_goes_up", 1.005, 2, "1", "01" },
    { "tie_2_675_goes_up", 2.675, 2, "2", "68" },
    { "carry_through_the_point", 9.995, 2, "10", "00" },
    { "carry_adds_a_digit", 999.5, 0, "1000", "" },
    { "under_one_has_no_integer_digits", 0.125, 2, "", "13" },
    { "far_below_the_last_place", 0.0004, 2, "", "00" },
    { "pads_missing_decimals", 12.5, 4, "12", "5000" },
    { "zero", 0.0, 3, "", "000" },
    { "infinity", std::numeric_limits<double>::infinity(), 2, "", "00" },
    { "nan", std::nan(""), 1, "", "0" },
    { "large_whole", 123456789012.0, 2, "123456789012", "00" },
};

INSTANTIATE_TEST_SUITE_P(Table, RoundedDigits, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

} // namespace
