/*
 * Pins how a Value takes its kind, turns into text and back, and converts to booleans, numbers and
 * dates. The conversions that depend on notation share a default FormatSettings, whose decimal
 * sign is a comma and whose dates run day, month, year. Two absent states run through the tests:
 * Empty converts quietly to false or zero, while Null throws ConversionError from the typed
 * conversions tried here. Equality compares the kind too, and the round-trip tests lean on that.
 */
#include "platform/runtime/conversion_error.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/value.h"

#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

TEST(Value, KindsOfTheFactories)
{
    EXPECT_EQ(Value().kind(), ValueKind::Empty);
    EXPECT_EQ(Value::null().kind(), ValueKind::Null);
    EXPECT_EQ(Value(5).kind(), ValueKind::Int32);
    EXPECT_EQ(Value(2.5).kind(), ValueKind::Float64);
    EXPECT_EQ(Value(true).kind(), ValueKind::Bool);
    EXPECT_EQ(Value("x").kind(), ValueKind::String);
    EXPECT_EQ(Value::fromInt16(1).kind(), ValueKind::Int16);
    EXPECT_EQ(Value::fromUInt8(1).kind(), ValueKind::UInt8);
    EXPECT_EQ(Value::fromFloat32(1).kind(), ValueKind::Float32);
    EXPECT_EQ(Value::fromCurrency(1).kind(), ValueKind::Currency);
    EXPECT_EQ(Value::fromInt64(1).kind(), ValueKind::Int64);
    EXPECT_EQ(Value::fromDate(QDate(2026, 1, 1)).kind(), ValueKind::Date);
    // An invalid QDate becomes Null, so no Value of kind Date is made without a real date.
    EXPECT_TRUE(Value::fromDate(QDate()).isNull());
}

struct StringCase
{
    const char* name;
    Value value;
    const char* expected;
};

TEST(Value, AsStringUsesTheFormatSettings)
{
    const FormatSettings fs;
    const StringCase cases[] = {
        { "empty", Value(), "" },
        { "null", Value::null(), "" },
        { "int", Value(-42), "-42" },
        { "double", Value(2.5), "2,5" },
        { "whole double", Value(123.0), "123" },
        { "single keeps its digits", Value::fromFloat32(0.1f), "0,1" },
        { "currency", Value::fromCurrency(1234.5678), "1234,5678" },
        { "bool", Value(true), "True" },
        { "date", Value::fromDate(QDate(2026, 3, 1)), "01/03/2026" },
        { "date time", Value::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 30))),
            "01/03/2026 09:30:00" },
        { "int64", Value::fromInt64(Q_INT64_C(9007199254740993)), "9007199254740993" },
    };
    // Two rows guard precision. 0.1f widened to double is about 0.100000001, yet must print as a
    // single, \"0,1\". 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would change its last digit.
    for (const StringCase& c : cases)
        EXPECT_EQ(c.value.asString(fs).toStdString(), c.expected) << c.name;
}

TEST(Value, TextRoundTripThroughTheFormatSettings)
{
    const FormatSettings fs;
    const Value values[] = {
        Value(2.5),
        Value(-0.125),
        Value(7),
        Value::fromInt16(-3),
        Value::fromUInt8(200),
        Value::fromCurrency(10.1),
        Value(true),
        Value::fromDate(QDate(2024, 2, 29)),
        Value::fromDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))),
        Value("ação"),
        Value::fromInt64(Q_INT64_C(-9000000000)),
    };
    for (const Value& v : values) {
        // Text alone does not tell an Int16 from an Int32, so the kind is passed back in; the
        // comparison then fails if either the kind or the value is lost.
        const Value back = Value::fromText(v.asString(fs), v.kind(), fs);
        EXPECT_EQ(back, v) << v.asString(fs).toStdString();
    }
}

TEST(Value, FromTextRejectsWhatDoesNotFit)
{
    const FormatSettings fs;
    // 300 is past 255, the top of the type, and must not wrap round to 44.
    EXPECT_THROW(Value::fromText(QStringLiteral("300"), ValueKind::UInt8, fs), ConversionError);
    // The decimal sign is a comma here, so a point is refused instead of being dropped or ending
    // the number early.
    EXPECT_THROW(Value::fromText(QStringLiteral("2.5"), ValueKind::Float64, fs), ConversionError);
    EXPECT_THROW(
        Value::fromText(QStringLiteral("32/01/2026"), ValueKind::Date, fs), ConversionError);
}

TEST(Value, AsBoolConvertsOrThrows)
{
    EXPECT_FALSE(Value(0).asBool());
    // Any nonzero number counts as true, 0.5 included, so the value is not cut to an integer
    // first.
    EXPECT_TRUE(Value(-1).asBool());
    EXPECT_TRUE(Value(0.5).asBool());
    EXPECT_FALSE(Value().asBool());
    EXPECT_TRUE(Value("TRUE").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_TRUE(Value("1").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_THROW(Value("abc").asBool(), ConversionError);
    // Empty text throws although an Empty value reads as false: the two are not the same thing.
    EXPECT_THROW(Value("").asBool(), ConversionError);
    EXPECT_THROW(Value::null().asBool(), ConversionError);
}

TEST(Value, NumericConversions)
{
    const FormatSettings fs;
    EXPECT_DOUBLE_EQ(Value("2,5").asFloat(fs), 2.5);
    EXPECT_DOUBLE_EQ(Value().asFloat(fs), 0);
    EXPECT_THROW(Value::null().asFloat(fs), ConversionError);
    EXPECT_THROW(Value("abc").asFloat(fs), ConversionError);
    EXPECT_EQ(Value(2.5).asInteger(fs), 2); // half to even
    EXPECT_EQ(Value(3.5).asInteger(fs), 4);
    EXPECT_EQ(Value(-2.5).asInteger(fs), -2);
    EXPECT_EQ(Value("123").asInteger(fs), 123);
    // True is -1 as a number, not 1.
    EXPECT_EQ(Value(true).asInteger(fs), -1);
    EXPECT_THROW(Value(1e30).asInteger(fs), ConversionError);
    // Currency is counted in ten-thousandths, so 0.1 gives 1000. In the next line -0.00005 is
    // minus half a unit and goes to -1; the half-to-even rule of asInteger would have given 0.
    EXPECT_EQ(Value::fromCurrency(0.1).asCurrencyScaled(fs), 1000);
    EXPECT_EQ(Value::fromCurrency(-0.00005).asCurrencyScaled(fs), -1);
}

TEST(Value, DatesFromNumbersAndText)
{
    const FormatSettings fs;
    // The whole part counts days from 30 December 1899 and the fraction is the part of the day:
    // 46373 is 17 December 2026 and .5 is noon.
    EXPECT_EQ(Value(46373.5).asDateTime(fs), QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    EXPECT_EQ(Value("17/12/2026").asDateTime(fs), QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    EXPECT_THROW(Value("abc").asDateTime(fs), ConversionError);
    EXPECT_THROW(Value::null().asDateTime(fs), ConversionError);
}

TEST(Value, VariantBridge)
{
    EXPECT_EQ(Value::fromVariant(QVariant(QDate(2026, 1, 2))).kind(), ValueKind::Date);
    EXPECT_EQ(Value::fromVariant(QVariant(qlonglong(5))).kind(), ValueKind::Int64);
    // An invalid QVariant comes back as Null, not as Empty.
    EXPECT_TRUE(Value::fromVariant(QVariant()).isNull());
    const Value d = Value::fromDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(Value::fromVariant(d.toVariant()), d);
}

TEST(Value, EqualityNeedsTheSameKind)
{
    // There is no numeric coercion: an Int32 and a Float64 of the same amount differ.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(), Value::null());
    EXPECT_EQ(Value("a"), Value(QStringLiteral("a")));
}

} // namespace
