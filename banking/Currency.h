#pragma once
// Money of the bank-slip component: a fixed-point amount with four decimal
// places held as an integer count of 1/10000, so amounts, cents and bank files
// never pass through binary floating point.
#include <compare>
#include <cstdint>
#include <string>

namespace bq {

class Currency
{
public:
    constexpr Currency() = default;
    static constexpr Currency FromUnits(std::int64_t decimosDeMilesimo)
    {
        return Currency(decimosDeMilesimo);
    }
    static Currency FromCents(std::int64_t centavos);
    // "1234,56", "-0,5", "1.234,5678": pt-BR separators, at most four decimals.
    // Throws ConvertError on anything else.
    static Currency Parse(const std::string& texto);

    constexpr std::int64_t Units() const { return m_units; }
    // Whole cents, half away from zero (0,005 -> 1 cent, -0,005 -> -1 cent).
    std::int64_t Cents() const;

    bool IsZero() const { return m_units == 0; }
    friend constexpr auto operator<=>(Currency, Currency) = default;
    Currency operator+(Currency outro) const;
    Currency operator-(Currency outro) const;

    // "#,##0.00" with pt-BR separators: "1.234,56", "-0,50".
    std::string FormatarBR() const;

private:
    constexpr explicit Currency(std::int64_t u)
        : m_units(u)
    { }
    std::int64_t m_units = 0;
};

} // namespace bq
