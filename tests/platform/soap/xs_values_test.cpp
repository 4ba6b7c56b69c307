// The xs value classes: decimals keep their digits exactly, date-times keep
// their fields, and both refuse text that is not their lexical form.

#include "platform/soap/variant.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace platform::soap;

namespace {

struct DecimalCase
{
    // Doubles as the test's name through the lambda of the instantiation, so it must be unique and
    // made of letters, digits and underscores.
    const char* label;
    const char* text;
    const char* canonical; // nullptr: refused
};

// GoogleTest finds this overload by argument type and prints the label in place of the struct's
// raw bytes.
void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.label; }

class DecimalText : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(DecimalText, ParsesToTheCanonicalForm)
{
    const DecimalCase& c = GetParam();
    auto d = TXSDecimal::parse(QString::fromUtf8(c.text));
    // Refusal has two forms that must agree: parse() returns an empty result, while the
    // constructor throws.
    if (!c.canonical) {
        EXPECT_FALSE(d);
        EXPECT_THROW(TXSDecimal(QString::fromUtf8(c.text)), std::invalid_argument);
        return;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text(), QString::fromUtf8(c.canonical));
    EXPECT_EQ(*TXSDecimal::parse(d->text()), *d); // the canonical form reads back the same
}

// Zeros that carry no value go: "007.070" becomes "7.07", while ".5" gains its leading zero and
// "-0.000" loses its sign. The 29 digits of beyond_double are more than a double can hold, so a
// detour through one would alter them. An exponent, a comma or a blank is refused rather than
// interpreted.
INSTANTIATE_TEST_SUITE_P(Table, DecimalText,
    ::testing::Values(DecimalCase { "integer", "100", "100" },
        DecimalCase { "money", "1234.50", "1234.5" }, DecimalCase { "negative", "-0.25", "-0.25" },
        DecimalCase { "plus_sign", "+7", "7" }, DecimalCase { "leading_zeros", "007.070", "7.07" },
        DecimalCase { "leading_point", ".5", "0.5" }, DecimalCase { "trailing_point", "5.", "5" },
        DecimalCase { "negative_zero", "-0.000", "0" },
        DecimalCase {
            "beyond_double", "12345678901234567890.123456789", "12345678901234567890.123456789" },
        DecimalCase { "empty", "", nullptr }, DecimalCase { "sign_only", "-", nullptr },
        DecimalCase { "point_only", ".", nullptr }, DecimalCase { "exponent", "1e3", nullptr },
        DecimalCase { "comma", "1,5", nullptr }, DecimalCase { "blank", " 1", nullptr },
        DecimalCase { "two_points", "1.2.3", nullptr }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TXSDecimal, ZeroIsTheDefault)
{
    TXSDecimal zero;
    EXPECT_TRUE(zero.isZero());
    EXPECT_EQ(zero.text(), QStringLiteral("0"));
    // The sign is dropped from the value itself and not just from its text.
    EXPECT_FALSE(TXSDecimal(QStringLiteral("-0")).isNegative());
}

struct DateTimeCase
{
    const char* label;
    const char* text;
    const char* written; // nullptr: refused
};

void PrintTo(const DateTimeCase& c, std::ostream* os) { *os << c.label; }

class DateTimeText : public ::testing::TestWithParam<DateTimeCase>
{
};

TEST_P(DateTimeText, ReadsAndWritesTheLexicalForm)
{
    const DateTimeCase& c = GetParam();
    auto t = TXSDateTime::parse(QString::fromUtf8(c.text));
    if (!c.written) {
        EXPECT_FALSE(t);
        return;
    }
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text(), QString::fromUtf8(c.written));
}

// Unlike a decimal, a fraction keeps its trailing zero: ".1230" is written back as ".1230". The
// offset is also kept as given instead of being converted to UTC. 29 February passes in 2024 and
// fails in 2025, so the day is checked against the year.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeText,
    ::testing::Values(DateTimeCase { "plain", "2026-11-30T08:05:09", "2026-11-30T08:05:09" },
        DateTimeCase { "fraction_kept", "2026-11-30T08:05:09.1230", "2026-11-30T08:05:09.1230" },
        DateTimeCase { "utc", "2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z" },
        DateTimeCase { "brasilia", "2026-01-01T21:00:00-03:00", "2026-01-01T21:00:00-03:00" },
        DateTimeCase { "leap_day", "2024-02-29T12:00:00", "2024-02-29T12:00:00" },
        DateTimeCase { "zero_value", "0001-01-01T00:00:00", "0001-01-01T00:00:00" },
        DateTimeCase { "no_leap_day", "2025-02-29T12:00:00", nullptr },
        DateTimeCase { "hour_24", "2026-01-01T24:00:00", nullptr },
        DateTimeCase { "date_only", "2026-01-01", nullptr },
        DateTimeCase { "brazilian_date", "30/11/2026 08:05", nullptr },
        DateTimeCase { "offset_too_far", "2026-01-01T00:00:00+15:00", nullptr },
        DateTimeCase { "year_zero", "0000-01-01T00:00:00", nullptr }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TXSDateTime, ZeroValueAndInstant)
{
    EXPECT_EQ(TXSDateTime().text(), QStringLiteral("0001-01-01T00:00:00"));
    const TXSDateTime t(QStringLiteral("2026-01-01T21:00:00.5-03:00"));
    // 21:00:00.5 at three hours behind UTC is 00:00:00.5 UTC on the following day, and the
    // fraction .5 becomes 500 milliseconds.
    EXPECT_EQ(t.toQDateTime(), QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0, 500), QTimeZone::utc()));
    EXPECT_THROW(TXSDateTime(2025, 2, 29), std::invalid_argument);
    TXSDateTime u(2026, 3, 4, 5, 6, 7);
    // The setters keep the same rules as parse(): a fraction is made of digits alone, and 15 * 60
    // = 900 minutes is as far out of range as "+15:00" in the table above.
    EXPECT_THROW(u.setFraction(QStringLiteral("1a")), std::invalid_argument);
    EXPECT_THROW(u.setOffsetMinutes(15 * 60), std::invalid_argument);
}

TEST(Variant, KeepsItsKind)
{
    EXPECT_TRUE(Variant().isNull());
    EXPECT_EQ(Variant(true).kind(), Variant::Kind::Boolean);
    // The cast comes before the shift because 1 << 40 would overflow a 32-bit int; the result
    // needs the full 64-bit path.
    EXPECT_EQ(Variant(int64_t(1) << 40).toString(), QStringLiteral("1099511627776"));
    // Seventeen significant digits are enough for any double to read back as the same value, hence
    // the tail after 0.1.
    EXPECT_EQ(Variant(0.1).toString(), QStringLiteral("0.10000000000000001"));
    // A string literal is a pointer, which the language would readily convert to bool; it has to
    // arrive as UTF-8 text.
    EXPECT_EQ(Variant("São Paulo").toString(), QStringLiteral("São Paulo"));
    // Equality takes the kind into account, although both would print as 1.
    EXPECT_NE(Variant(1), Variant(QStringLiteral("1")));
}

TEST(XmlDocument, HoldsOneElement)
{
    XmlDocument doc("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element "
                    "name=\"a\"/></xs:schema>");
    // The name is the local one, without its prefix; the prefix is resolved to the namespace it
    // stands for.
    EXPECT_EQ(doc.rootName(), QStringLiteral("schema"));
    EXPECT_EQ(doc.rootNamespace(), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    // Exactly one complete root element is required: a second root, an unclosed one and empty
    // input are each refused by the constructor.
    EXPECT_THROW(XmlDocument("<a/><b/>"), std::invalid_argument);
    EXPECT_THROW(XmlDocument("<a>"), std::invalid_argument);
    EXPECT_THROW(XmlDocument(""), std::invalid_argument);
}

} // namespace
