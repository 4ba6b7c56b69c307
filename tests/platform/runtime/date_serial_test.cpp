/*
 * Fixes the day count the conversions share: serial 0 is 1899-12-30, the whole part counts days
 * and the fraction is the time of day, in both directions.
 */
#include "platform/runtime/date_serial.h"

#include <gtest/gtest.h>

using namespace platform::runtime;

TEST(DateSerial, KnownDays)
{
    EXPECT_EQ(dateToSerial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(dateToSerial(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(dateToSerial(QDate(2026, 12, 17)), 46373);
    EXPECT_EQ(serialToDate(46373.99), QDate(2026, 12, 17));
}

TEST(DateSerial, TimeIsTheFraction)
{
    const QDateTime dt(QDate(2026, 12, 17), QTime(6, 0));
    EXPECT_DOUBLE_EQ(dateTimeToSerial(dt), 46373.25);
    EXPECT_EQ(serialToDateTime(46373.25), dt);
}

TEST(DateSerial, RoundTripsToTheMillisecond)
{
    for (int ms : { 0, 1, 999, 43'200'000, 86'399'999 }) {
        const QDateTime dt(QDate(2024, 2, 29), QTime::fromMSecsSinceStartOfDay(ms));
        EXPECT_EQ(serialToDateTime(dateTimeToSerial(dt)), dt) << ms;
    }
}

TEST(DateSerial, RoundingCarriesIntoTheNextDay)
{
    // The missing 1e-10 of a day is about 0.009 ms, which rounds up to 24:00 and so has to become
    // midnight of the following day.
    EXPECT_EQ(serialToDateTime(46373.9999999999), QDateTime(QDate(2026, 12, 18), QTime(0, 0)));
}

TEST(DateSerial, BeforeTheEpochTheTimeIsTheFractionMagnitude)
{
    const QDateTime dt(QDate(1899, 12, 29), QTime(6, 0));
    // Day -1 with 6:00 puts 0.25 on the magnitude, giving -1.25; plain addition would give -0.75.
    EXPECT_DOUBLE_EQ(dateTimeToSerial(dt), -1.25);
    EXPECT_EQ(serialToDateTime(-1.25), dt);
}

TEST(DateSerial, NonFiniteIsInvalid)
{
    EXPECT_FALSE(serialToDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(serialToDateTime(1e12).isValid());
}
