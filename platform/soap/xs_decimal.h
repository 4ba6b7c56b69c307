#pragma once
// TXSDecimal: an xs:decimal held as its digits, never as a binary floating
// point number, so a money value crosses the wire exactly as it was given.

#include "platform/soap/remotable.h"

#include <QString>

#include <optional>

namespace platform::soap {

class TXSDecimal : public TRemotable
{
public:
    TXSDecimal(); // zero
    // Throws std::invalid_argument when text is not an xs:decimal lexical form
    // ("-1.50", "+.5", "007" are; "1e3", "1,5", "" and " 1" are not).
    explicit TXSDecimal(const QString& text);
    static std::optional<TXSDecimal> parse(const QString& text);

    // The canonical form: no "+", no leading zeros, no trailing fraction zeros,
    // "0" for zero, "-" only on non-zero values ("-1.5", "0.25", "100").
    QString text() const;
    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_integer == QLatin1String("0") && m_fraction.isEmpty(); }

    bool operator==(const TXSDecimal& other) const;
    bool operator!=(const TXSDecimal& other) const { return !(*this == other); }

    const ClassDesc& classDesc() const override;

    TXSDecimal(const TXSDecimal& other);
    TXSDecimal& operator=(const TXSDecimal& other);

private:
    bool m_negative = false;
    QString m_integer = QStringLiteral("0"); // digits, no leading zeros
    QString m_fraction; // digits, no trailing zeros
};

} // namespace platform::soap
