/*
 * Keeps a decimal as a sign and two digit strings in one normal form. All text enters through
 * parse(), which checks and trims it and returns nullopt on bad input; the text constructor calls
 * it and turns that result into an exception. text() and operator== rely on the trimming, so they
 * work on the stored strings without normalising again.
 */
#include "platform/soap/xs_decimal.h"

#include <stdexcept>

namespace platform::soap {

namespace {
    bool allDigits(QStringView s)
    {
        // Only ASCII 0-9 pass, where QChar::isDigit would also take digits of other scripts. An
        // empty view passes, so parse() rules out the no-digits case itself.
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    }
} // namespace

TXSDecimal::TXSDecimal() = default;

TXSDecimal::TXSDecimal(const QString& text)
{
    auto parsed = parse(text);
    if (!parsed)
        throw std::invalid_argument("not an xs:decimal: \"" + text.toStdString() + "\"");
    m_negative = parsed->m_negative;
    m_integer = parsed->m_integer;
    m_fraction = parsed->m_fraction;
}

TXSDecimal::TXSDecimal(const TXSDecimal& other)
    : TRemotable()
    , m_negative(other.m_negative)
    , m_integer(other.m_integer)
    , m_fraction(other.m_fraction)
{ }

TXSDecimal& TXSDecimal::operator=(const TXSDecimal& other)
{
    m_negative = other.m_negative;
    m_integer = other.m_integer;
    m_fraction = other.m_fraction;
    return *this;
}

std::optional<TXSDecimal> TXSDecimal::parse(const QString& text)
{
    // xs:decimal: an optional sign, digits, an optional "." and digits; at least one digit.
    QStringView s(text);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == QLatin1Char('+') || s.front() == QLatin1Char('-'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QStringView integer = dot < 0 ? s : s.left(dot);
    QStringView fraction = dot < 0 ? QStringView() : s.mid(dot + 1);
    if (integer.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!allDigits(integer) || !allDigits(fraction))
        return std::nullopt;
    // Stops at one digit, so "000" becomes "0"; for ".5" the integer part is empty and becomes "0"
    // below.
    while (integer.size() > 1 && integer.front() == QLatin1Char('0'))
        integer = integer.mid(1);
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    TXSDecimal d;
    d.m_integer = integer.isEmpty() ? QStringLiteral("0") : integer.toString();
    d.m_fraction = fraction.toString();
    // isZero() reads both digit strings, so the sign is set after them: "-0.00" ends as "0"
    // without a sign, "-007.50" as "-7.5".
    d.m_negative = negative && !d.isZero();
    return d;
}

QString TXSDecimal::text() const
{
    QString out;
    if (m_negative)
        out += QLatin1Char('-');
    out += m_integer;
    if (!m_fraction.isEmpty())
        out += QLatin1Char('.') + m_fraction;
    return out;
}

bool TXSDecimal::operator==(const TXSDecimal& other) const
{
    return m_negative == other.m_negative && m_integer == other.m_integer
        && m_fraction == other.m_fraction;
}

const ClassDesc& TXSDecimal::classDesc() const { return TXSDecimalClass; }

} // namespace platform::soap
