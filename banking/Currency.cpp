/*
 * Does the arithmetic, rounding and text conversion of amounts held in units of 1/10000. Sums,
 * differences and conversions into units throw ConvertError on overflow instead of wrapping. Parse
 * keeps all four decimals, while FormatarBR goes through Cents and shows the rounded amount.
 */
#include "Currency.h"

#include "Exception.h"

#include <limits>

namespace bq {

namespace {
    constexpr std::int64_t kUnidadesPorCentavo = 100;

    [[noreturn]] void Estouro() { throw ConvertError("Valor monetário fora da faixa"); }
} // namespace

Currency Currency::FromCents(std::int64_t centavos)
{
    std::int64_t u = 0;
    if (__builtin_mul_overflow(centavos, kUnidadesPorCentavo, &u))
        Estouro();
    return Currency(u);
}

std::int64_t Currency::Cents() const
{
    // Division truncates toward zero and the remainder keeps the sign of m_units, so each sign has
    // its own test: 150 units leave 1 and 50, giving 2 cents, and -150 give -2.
    const std::int64_t q = m_units / kUnidadesPorCentavo;
    const std::int64_t r = m_units % kUnidadesPorCentavo;
    if (r >= 50)
        return q + 1;
    if (r <= -50)
        return q - 1;
    return q;
}

Currency Currency::operator+(Currency o) const
{
    std::int64_t u = 0;
    if (__builtin_add_overflow(m_units, o.m_units, &u))
        Estouro();
    return Currency(u);
}

Currency Currency::operator-(Currency o) const
{
    std::int64_t u = 0;
    if (__builtin_sub_overflow(m_units, o.m_units, &u))
        Estouro();
    return Currency(u);
}

Currency Currency::Parse(const std::string& texto)
{
    const auto invalido
        = [&]() { throw ConvertError("'" + texto + "' não é um valor monetário válido"); };
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
        negativo = texto[i] == '-';
        ++i;
    }
    std::int64_t inteiro = 0;
    int digitos = 0;
    for (; i < texto.size() && texto[i] != ','; ++i) {
        const char c = texto[i];
        if (c == '.')
            continue;
        if (c < '0' || c > '9')
            invalido();
        // Builds the magnitude only; the sign waits until the end.
        if (__builtin_mul_overflow(inteiro, 10, &inteiro)
            || __builtin_add_overflow(inteiro, c - '0', &inteiro))
            Estouro();
        ++digitos;
    }
    std::int64_t fracao = 0;
    int casas = 0;
    if (i < texto.size()) {
        for (++i; i < texto.size(); ++i) {
            const char c = texto[i];
            // A fifth decimal is refused, not rounded.
            if (c < '0' || c > '9' || casas == 4)
                invalido();
            fracao = fracao * 10 + (c - '0');
            ++casas;
            ++digitos;
        }
    }
    // Refuses "", "-" and ",", but accepts ",5" and "5,", as one digit on either side is enough.
    if (digitos == 0)
        invalido();
    // Scales the fraction to four places: for "1234,5" the 5 becomes 5000, and the total is
    // 12345000 units.
    for (; casas < 4; ++casas)
        fracao *= 10;
    std::int64_t u = 0;
    if (__builtin_mul_overflow(inteiro, 10000, &u) || __builtin_add_overflow(u, fracao, &u))
        Estouro();
    // u is never negative here, so negating it cannot overflow.
    return Currency(negativo ? -u : u);
}

std::string Currency::FormatarBR() const
{
    // The sign is taken after rounding: -49 units print "0,00", and -50 print "-0,01".
    const std::int64_t c = Cents();
    // Work on the magnitude as unsigned so that the most negative value formats too.
    unsigned long long m
        = c < 0 ? 0ULL - static_cast<unsigned long long>(c) : static_cast<unsigned long long>(c);
    const unsigned long long reais = m / 100;
    const unsigned centavos = static_cast<unsigned>(m % 100);
    std::string digitos = std::to_string(reais);
    std::string agrupado;
    const int n = static_cast<int>(digitos.size());
    for (int k = 0; k < n; ++k) {
        // A dot goes where the digits left are a multiple of three: "1234567" gets one before the
        // 2 and one before the 5.
        if (k > 0 && (n - k) % 3 == 0)
            agrupado.push_back('.');
        agrupado.push_back(digitos[k]);
    }
    std::string r = c < 0 ? "-" : "";
    r += agrupado;
    r.push_back(',');
    r.push_back(static_cast<char>('0' + centavos / 10));
    r.push_back(static_cast<char>('0' + centavos % 10));
    return r;
}

} // namespace bq
