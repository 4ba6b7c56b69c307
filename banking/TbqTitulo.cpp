/*
 * Works out what a title's bank decides, the nosso numero check digit and the 44-digit barcode,
 * and adds decimal texts exactly. The first two look up the account's bank through despacho and
 * throw when it lacks the function needed. CodigoBarra checks every part before it writes any, and
 * computes the general check digit last because it covers all the others. ModuloHsbc stands apart:
 * LerDecimal turns each text into an integer and a scale, and the sum is made on a common scale
 * without rounding.
 */
#include "TbqTitulo.h"

#include "Despacho_p.h"
#include "Rotinas.h"

#include <algorithm>
#include <array>

namespace bq {

namespace {
    constexpr const char* kBoletosIndisponiveis
        = "Os boletos para o banco %s não estão disponíveis";
    constexpr std::int64_t kMaiorValorEmCentavos = 9'999'999'999; // ten digits of the barcode

    // Modulo 11 weights of the 44 positions: 2 to 9 from the right, repeating,
    // over the 43 digits other than the check digit's own place (weight 0).
    constexpr std::array<int, 44> kPesosDoDigitoGeral = [] {
        std::array<int, 44> p {};
        for (int i = 43, k = 0; i >= 0; --i) {
            // k does not advance at the skipped place, so the cycle runs on across it: position 5
            // has weight 8 and position 3 has weight 9. Position 43 starts with 2, and position 35
            // is the first to return to 2.
            if (i != 4)
                p[static_cast<std::size_t>(i)] = 2 + k++ % 8;
        }
        return p;
    }();

} // namespace

std::string TbqTitulo::CalcularDigitoNossoNumero() const
{
    const std::string codigo = AjustarTexto(Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    // The bank is looked up by its own code, while messages name the code shown to the user; the
    // two can differ.
    const std::string exibido = despacho::CodigoExibido(codigo);
    const auto classe = despacho::Classe(codigo, exibido, kBoletosIndisponiveis);
    if (!classe->CalcularDigitoNossoNumero)
        throw Exception(
            Formatar("O cálculo do dígito do nosso número para o banco %s não está disponível",
                { exibido }));
    return classe->CalcularDigitoNossoNumero(*this);
}

TbqCobCodBar TbqTitulo::CodigoBarra()
{
    // Built in one buffer: this runs for every title of a batch of slips.
    char codigo[3];
    const std::string& banco = Cedente.ContaBancaria.Banco.Codigo();
    if (banco.size() == 3 && SaoAlgarismos(banco)) // as TbqBanco keeps a bank of digits
        banco.copy(codigo, 3);
    else
        AjustarTextoEm(codigo, banco, 3, false, '0');
    const std::string_view codigo3(codigo, 3);
    // Bank 229 is looked up as 229 but printed as 237, in the barcode as well as in messages. This
    // is a view into the buffer above or a literal, so it must not outlive codigo. Keep it in step
    // with despacho::CodigoExibido.
    const std::string_view exibido
        = codigo3 == "229" ? "237" : codigo3; // as despacho::CodigoExibido

    const int fator = FatorDeVencimentoNumero(DataVencimento);

    const std::int64_t centavos = ValorDocumento.Cents();
    if (centavos < 0)
        throw Exception("O valor do documento (" + ValorDocumento.FormatarBR()
            + ") não pode ser negativo no código de barras - Nosso número: " + NossoNumero);
    if (centavos > kMaiorValorEmCentavos)
        throw Exception("O valor do documento (" + ValorDocumento.FormatarBR()
            + ") excede o limite do código de barras (99.999.999,99) - Nosso número: "
            + NossoNumero);

    const TbqBancoClasse* classe = despacho::Classe(codigo3, exibido, kBoletosIndisponiveis);
    if (!classe->GetCampoLivreCodigoBarra)
        throw Exception(
            Formatar("A geração de código de barras para títulos do banco %s não está disponível",
                { std::string(exibido) }));
    const std::string campoLivre = classe->GetCampoLivreCodigoBarra(*this);
    // A non-digit is left to the check digit below, which names the character.
    if (campoLivre.size() != 25)
        throw Exception(
            Formatar("O campo livre do código de barras do banco %s deve ter 25 algarismos: \"%s\"",
                { std::string(exibido), campoLivre }));

    // Bank, currency, check digit (position 5, filled last), factor, value in
    // cents and free field: 3 + 1 + 1 + 4 + 10 + 25 digits.
    TbqCobCodBar barras;
    std::string& c = barras.Codigo;
    c.resize(44);
    std::copy_n(exibido.data(), 3, c.data());
    c[3] = '9';
    // Filled from the last place backwards, so a shorter number gets its leading zeros without a
    // separate step.
    for (int i = 8, f = fator; i >= 5; --i, f /= 10)
        c[static_cast<std::size_t>(i)] = static_cast<char>('0' + f % 10);
    // An amount of 1.234,56 is 123456 cents and is written as 0000123456. The upper limit checked
    // above guarantees that no digit is lost.
    std::int64_t resto = centavos;
    for (int i = 18; i >= 9; --i, resto /= 10)
        c[static_cast<std::size_t>(i)] = static_cast<char>('0' + resto % 10);
    std::copy_n(campoLivre.data(), 25, c.data() + 19);

    // Cleared for every other bank, so that a title moved away from bank 021 does not keep the key
    // of an earlier call.
    if (codigo3 == "021")
        ChaveASBACE = campoLivre;
    else
        ChaveASBACE.clear();

    // The general check digit over the other 43 (FEBRABAN: 0, 10 and 11 give 1).
    // Factor and value are digits by construction; the bank's code and free
    // field are checked where they came from (not in c, just written).
    c[4] = '0';
    // The call is made for the exception it raises; the digit it returns is dropped.
    if (!SaoAlgarismos(exibido) || !SaoAlgarismos(campoLivre)) // names the character, as ever
        DigitoModulo11(c.substr(0, 4) + c.substr(5), 9, false);
    int soma = 0;
    for (std::size_t i = 0; i < 44; ++i)
        soma += (c[i] - '0') * kPesosDoDigitoGeral[i];
    // The subtraction gives 1 to 11, never 0. A sum of 250 leaves 8 and gives 3; a sum of 254
    // leaves 1, gives 10 and is written as 1.
    const int dv = 11 - soma % 11;
    c[4] = dv >= 10 ? '1' : static_cast<char>('0' + dv);
    return barras;
}

namespace {
    // Exact decimal: value = mantissa * 10^-escala.
    struct Decimal
    {
        // The text "1,25" is held as mantissa 125 with escala 2.
        __int128 mantissa = 0;
        int escala = 0;
    };

    // Accepts an optional sign, digits with at most one comma, and an exponent of one or two
    // digits; outer blanks are ignored. A point is refused, even as a thousands separator. "1,5e3"
    // is read as 15 with scale 1, moves to scale -2 and ends as 1500 with scale 0.
    Decimal LerDecimal(const std::string& original)
    {
        const auto invalido = [&]() -> Decimal {
            throw ConvertError("'" + original + "' não é um valor de ponto flutuante válido");
        };
        std::string t = original;
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
            t.erase(0, 1);
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
            t.pop_back();
        std::size_t i = 0;
        bool negativo = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            negativo = t[i++] == '-';
        Decimal d;
        int digitos = 0;
        bool virgula = false;
        for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
            if (t[i] == ',' && !virgula) {
                virgula = true;
                continue;
            }
            // A second comma ends up here and is refused as a non-digit. The limit of 30 digits,
            // leading zeros included, keeps the mantissa well inside 128 bits.
            if (t[i] < '0' || t[i] > '9' || digitos >= 30)
                return invalido();
            d.mantissa = d.mantissa * 10 + (t[i] - '0');
            ++digitos;
            if (virgula)
                ++d.escala;
        }
        if (digitos == 0)
            return invalido();
        if (i < t.size()) {
            ++i;
            bool expNeg = false;
            if (i < t.size() && (t[i] == '-' || t[i] == '+'))
                expNeg = t[i++] == '-';
            int e = 0;
            int n = 0;
            for (; i < t.size(); ++i, ++n) {
                if (t[i] < '0' || t[i] > '9' || n >= 2)
                    return invalido();
                e = e * 10 + (t[i] - '0');
            }
            if (n == 0)
                return invalido();
            d.escala += expNeg ? e : -e;
        }
        // A negative scale stands for zeros still to be appended. Testing before each
        // multiplication keeps the product below 2^104.
        for (; d.escala < 0; ++d.escala) {
            if (d.mantissa > static_cast<__int128>(1) << 100)
                return invalido();
            d.mantissa *= 10;
        }
        if (d.escala > 60)
            return invalido();
        if (negativo)
            d.mantissa = -d.mantissa;
        return d;
    }
} // namespace

std::string TbqTitulo::ModuloHsbc(
    const std::string& Valor1, const std::string& Valor2, const std::string& Valor3) const
{
    Decimal v[3] = { LerDecimal(Valor1), LerDecimal(Valor2), LerDecimal(Valor3) };
    int escala = 0;
    for (const auto& d : v)
        escala = std::max(escala, d.escala);
    __int128 soma = 0;
    for (auto& d : v) {
        // Brings the three to the largest scale: "1,5", "0,25" and "2" become 150, 25 and 200, and
        // their sum 375 prints as "3,75". The bound keeps each term within 2^120, so adding three
        // cannot overflow.
        for (; d.escala < escala; ++d.escala) {
            if (d.mantissa > (static_cast<__int128>(1) << 120) / 10
                || d.mantissa < -(static_cast<__int128>(1) << 120) / 10)
                throw ConvertError("Valor fora da faixa");
            d.mantissa *= 10;
        }
        soma += d.mantissa;
    }
    // Removes zeros after the comma only: 250 with scale 2 becomes "2,5", while a whole 100 keeps
    // its zeros.
    while (escala > 0 && soma % 10 == 0) {
        soma /= 10;
        --escala;
    }
    const bool negativo = soma < 0;
    unsigned __int128 m
        = negativo ? static_cast<unsigned __int128>(-soma) : static_cast<unsigned __int128>(soma);
    std::string digitos;
    // The loop runs at least once, so a sum of zero gives "0" and not an empty text.
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m > 0);
    if (escala > 0) {
        // Guarantees a digit before the comma: 5 with scale 2 is padded to "005" and becomes
        // "0,05".
        if (static_cast<int>(digitos.size()) <= escala)
            digitos.insert(
                0, static_cast<std::size_t>(escala - static_cast<int>(digitos.size()) + 1), '0');
        digitos.insert(digitos.size() - static_cast<std::size_t>(escala), ",");
    }
    return negativo ? "-" + digitos : digitos;
}

} // namespace bq
