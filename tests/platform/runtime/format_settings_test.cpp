/*
 * Checks how numbers and dates turn into text and back under a FormatSettings. The expected
 * strings rest on the default-constructed settings: comma for decimals, dot for thousands,
 * day/month/year dates and Portuguese names. Tests pass their own settings object, except the one
 * that edits the shared object behind formatSettings() and has to put it back. Parsing comes in
 * two forms: the try functions report bad text by returning false, the others throw
 * ConversionError.
 */
#include "platform/runtime/conversion_error.h"
#include "platform/runtime/format_settings.h"

#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

struct FloatCase
{
    const char* name;
    const char* mask;
    double value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloatCase; without it a failure would print the struct's bytes.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FormatFloatTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(FormatFloatTest, FormatsLikeThePlatform)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(
        formatFloat(QString::fromUtf8(c.mask), c.value, FormatSettings()).toStdString(), c.expected)
        << c.name;
}

// In a mask the dot marks the decimal place and the comma asks for grouping, whichever separators
// are printed. A 0 forces a digit, a # drops a missing one. Semicolons part the positive, negative
// and zero sections, and a negative section supplies its own sign: -3.25 under (0.00) gives
// (3,25). The zero section is chosen after rounding, so 0.004 at two decimals prints nada. Ties
// follow the decimal text: 2.675 is stored slightly below the tie, yet gives 2,68.
const FloatCase kFloatCases[] = {
    { "grouped money", "##,###,##0.00", 1234567.891, "1.234.567,89" },
    { "grouped money small", "##,###,##0.00", 0.5, "0,50" },
    { "grouped money zero", "##,###,##0.00", 0, "0,00" },
    { "grouped money negative", "##,###,##0.00", -1234.5, "-1.234,50" },
    { "grouped beyond mask width", "#,##0", 1234567890, "1.234.567.890" },
    { "two sections positive", "#,0.00;-#,0.00", 1234.5, "1.234,50" },
    { "two sections negative", "#,0.00;-#,0.00", -1234.5, "-1.234,50" },
    { "negative section without minus", "0.00;(0.00)", -3.25, "(3,25)" },
    { "zero section", "0.00;-0.00;zero", 0, "zero" },
    { "zero section after rounding", "0.00;-0.00;'nada'", 0.004, "nada" },
    { "negative rounding to zero has no sign", "0.00", -0.004, "0,00" },
    { "literal text before digits", "Total:,0", 2, "Total:2" },
    { "literal text grouped", "Total:,0", 12345, "Total:12.345" },
    { "quoted literal", "'R$ '#,##0.00", 1500, "R$ 1.500,00" },
    { "double quoted literal", "0.0\" kg\"", 2.25, "2,3 kg" },
    { "tie rounds away from zero", "0.00", 2.675, "2,68" },
    { "tie 1.005", "0.00", 1.005, "1,01" },
    { "negative tie", "0", -0.5, "-1" },
    { "tie 0.125", "0.00", 0.125, "0,13" },
    { "carry into new digit", "0.00", 9.995, "10,00" },
    { "optional decimals dropped", "0.##", 2, "2" },
    { "optional decimals kept", "0.##", 2.5, "2,5" },
    { "leading zeros", "00000", 42, "00042" },
    { "hash only zero", "#", 0, "" },
    { "literal between digits", "000-000", 123456, "123-456" },
    { "scientific", "0.00E+00", 12345, "1,23E+04" },
    { "scientific small", "0.0E-00", 0.00012, "1,2E-04" },
    { "percent literal", "0.0%", 12.34, "12,3%" },
    { "large value", "#,##0.00", 1e15, "1.000.000.000.000.000,00" },
};

INSTANTIATE_TEST_SUITE_P(Masks, FormatFloatTest, ::testing::ValuesIn(kFloatCases),
    [](const ::testing::TestParamInfo<FloatCase>& info) {
        std::string n = info.param.name;
        // Test names may hold only ASCII letters, digits and underscores and must be unique, so
        // "tie 1.005" becomes tie_1_005. Two rows whose names differ only in punctuation would
        // clash.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(FormatFloat, EmptyMaskIsFloatToStr)
{
    EXPECT_EQ(formatFloat(QString(), 2.5, FormatSettings()), QStringLiteral("2,5"));
}

TEST(FormatFloat, FollowsTheProcessSettings)
{
    FormatSettings& fs = formatSettings();
    // A copy, not a reference: fs is the shared object itself, and the next lines change it.
    const FormatSettings saved = fs;
    fs.decimalSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
    // EXPECT does not end the test, so this restore also runs after a mismatch above; without it
    // the swapped separators would stay in force for the rest of the process.
    fs = saved;
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1.234,50"));
}

TEST(FloatToStr, ShortestFifteenDigits)
{
    const FormatSettings fs;
    // The sum is 0.30000000000000004 as a double; fifteen significant digits drop the tail.
    EXPECT_EQ(floatToStr(0.1 + 0.2, fs), QStringLiteral("0,3"));
    EXPECT_EQ(floatToStr(123.0, fs), QStringLiteral("123"));
    EXPECT_EQ(floatToStr(-2.5, fs), QStringLiteral("-2,5"));
    EXPECT_EQ(floatToStr(1.5e20, fs), QStringLiteral("1,5E20"));
    EXPECT_EQ(floatToStr(1e-5, fs), QStringLiteral("1E-5"));
}

TEST(FormatFixed, GroupsAndRounds)
{
    const FormatSettings fs;
    EXPECT_EQ(formatFixed(1234.565, 2, true, fs), QStringLiteral("1.234,57"));
    EXPECT_EQ(formatFixed(1234.565, 2, false, fs), QStringLiteral("1234,57"));
    // The tie goes away from zero here too, and the sign stays because the rounded value is not
    // zero.
    EXPECT_EQ(formatFixed(-0.5, 0, false, fs), QStringLiteral("-1"));
}

TEST(StrToFloat, ReadsTheDecimalSeparatorOnly)
{
    const FormatSettings fs;
    double v = 0;
    EXPECT_TRUE(tryStrToFloat(QStringLiteral(" 2,5 "), v, fs));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_TRUE(tryStrToFloat(QStringLiteral("-1,5E3"), v, fs));
    EXPECT_DOUBLE_EQ(v, -1500);
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("2.5"), v, fs));
    // Grouped text is refused, so what a grouping mask produces cannot be read back by this
    // function.
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("1.234,5"), v, fs));
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("abc"), v, fs));
    EXPECT_FALSE(tryStrToFloat(QString(), v, fs));
    EXPECT_THROW(strToFloat(QStringLiteral("x1"), fs), ConversionError);
}

struct DateCase
{
    const char* mask;
    const char* expected;
};

TEST(FormatDateTime, Specifiers)
{
    const FormatSettings fs;
    // Day, month, minute and second have one digit each, which makes padded and unpadded
    // specifiers tell apart; the day is a Saturday.
    const QDateTime dt(QDate(2026, 3, 7), QTime(14, 5, 9, 42));
    // mm means minutes right after an hour and the month elsewhere: hh:mm gives 14:05, yyyymmdd
    // gives 20260307. With am/pm the hour runs on a 12-hour clock, so 14 prints as 2.
    const DateCase cases[] = {
        { "dd/mm/yyyy", "07/03/2026" },
        { "d/m/yy", "7/3/26" },
        { "hh:nn:ss", "14:05:09" },
        { "hh:mm", "14:05" },
        { "dd 'de' mmmm 'de' yyyy", "07 de março de 2026" },
        { "ddd, mmm", "sáb, mar" },
        { "dddd", "sábado" },
        { "yyyymmdd", "20260307" },
        { "h:nn am/pm", "2:05 pm" },
        { "zzz", "042" },
        { "c", "07/03/2026 14:05:09" },
        { "ddddd", "07/03/2026" },
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.mask), dt, fs).toStdString(), c.expected)
            << c.mask;
}

TEST(DateTimeToStr, MidnightShowsOnlyTheDate)
{
    const FormatSettings fs;
    EXPECT_EQ(
        dateTimeToStr(QDateTime(QDate(2026, 1, 2), QTime(0, 0)), fs), QStringLiteral("02/01/2026"));
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 1, 2), QTime(8, 0)), fs),
        QStringLiteral("02/01/2026 08:00:00"));
}

TEST(StrToDateTime, ReadsTheShortDateOrder)
{
    const FormatSettings fs;
    QDateTime v;
    ASSERT_TRUE(tryStrToDateTime(QStringLiteral("03/02/2026"), v, fs));
    EXPECT_EQ(v.date(), QDate(2026, 2, 3));
    // The two-digit year 26 is read as 2026, and the seconds may be left out.
    ASSERT_TRUE(tryStrToDateTime(QStringLiteral("03/02/26 10:30"), v, fs));
    EXPECT_EQ(v, QDateTime(QDate(2026, 2, 3), QTime(10, 30)));
    // A day the month does not have is refused, not carried over into March.
    EXPECT_FALSE(tryStrToDateTime(QStringLiteral("31/02/2026"), v, fs));
    EXPECT_FALSE(tryStrToDateTime(QStringLiteral("2026-02-03"), v, fs));
    EXPECT_THROW(strToDateTime(QStringLiteral("abc"), fs), ConversionError);
}

} // namespace
