#pragma once
// Text and check-digit routines shared by the core and the bank plug-ins.
// Texts are UTF-8. Every routine that turns a character into a number throws
// ConvertError on anything but the digits 0 to 9 (the nosso numero "12A4" of a
// careless caller must never become a payable check digit).
#include "TDateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bq {

// Fixed-width field of a barcode, slip box or bank file: upper case, trimmed,
// accented capitals folded to plain letters, every other character outside the
// 94 kept ASCII characters (printable ASCII without "?") made a blank; then cut
// or padded to `largura` characters. Left-aligned keeps the first characters and
// pads on the right; right-aligned keeps the last ones and pads on the left. A
// fill character that is not an ASCII letter or digit becomes a blank. The
// result is plain ASCII.
std::string AjustarTexto(
    std::string_view texto, int largura, bool alinharEsquerda, char preenchimento);
// The same written into destino[0, largura) (nothing when largura <= 0), for
// routines that compose a field of several parts without a string per part.
void AjustarTextoEm(
    char* destino, std::string_view texto, int largura, bool alinharEsquerda, char preenchimento);

// True when every character is one of the digits 0 to 9 ("" included).
inline bool SaoAlgarismos(std::string_view texto)
{
    // Eight characters at a time: a byte is a digit when its high half is 3
    // and adding 6 to its low half does not carry (no carry crosses a byte).
    constexpr std::uint64_t kAltas = 0xF0F0F0F0F0F0F0F0ull;
    constexpr std::uint64_t kTres = 0x3030303030303030ull;
    constexpr std::uint64_t kSeis = 0x0606060606060606ull;
    const char* p = texto.data();
    std::size_t n = texto.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        if ((x & kAltas) != kTres || ((x + kSeis) & kAltas) != kTres)
            return false;
    }
    for (; n > 0; ++p, --n)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

// True when AjustarTexto(texto, largura, alinharEsquerda, preenchimento)
// would cut nothing but fill characters: right-aligned with zeros, the number
// fits its place, leading zeros aside; left-aligned with blanks, only
// trailing blanks would go.
bool CabeSemCortar(
    std::string_view texto, int largura, bool alinharEsquerda = false, char preenchimento = '0');

// Weights 2,1,2,1... from the right, digits of the products summed; 10 - sum
// mod 10, 0 for 10. "123" -> "0".
std::string DigitoModulo10(std::string_view texto);
// The same digit of n characters known to be digits (SaoAlgarismos).
char DigitoModulo10DeAlgarismos(const char* algarismos, std::size_t n);

// Weights 2..base repeating from the right; r = sum mod 11. Raw: r itself ("0"
// to "10"); otherwise 11 - r, "0" when that is 10 or 11.
std::string DigitoModulo11(std::string_view texto, int base, bool bruto);
std::string DigitoModulo11Base9(std::string_view texto);

// Same remainder; not raw: r = 0 gives "1", r = 1 gives "0", else 11 - r.
std::string DigitoModulo11Alternativo(std::string_view texto, int base, bool bruto);

// Digit i (from the left) times the i-th weight of "019731973197319731973",
// summed, mod 10 (not complemented). More than 21 digits is refused.
std::string DigitoPesos1973(std::string_view texto);

// From the first "-" or digit 1-9 to the end; "" when there is none.
std::string RemoverZerosEsquerda(std::string_view texto);

// Edit-mask formatting for the masks of the slips and the text report:
// "#", "0" and "9" take value characters in turn, "\x" is the literal x, any
// other character is a literal. Sections: mask;keepLiterals;blank. A leading
// "!" fills from the right, so missing positions come first (and surplus
// leading value characters are dropped); otherwise missing positions come last.
std::string AplicarMascara(std::string_view mascara, std::string_view valor);

// Blanks and control characters (up to U+0020) off both ends.
std::string Aparar(std::string_view texto);

// Due-date factor of the barcode (four digits): days since 07/10/1997, 1000 to
// 9999, restarting at 1000 every 9000 days (22/02/2025 is 1000 again). A title
// without a due date (zero) carries "0000"; a due date before 07/10/1997 throws
// DateError, since no factor can express it.
std::string FatorDeVencimento(TDateTime vencimento);
// The same factor as a number (0 for no due date).
int FatorDeVencimentoNumero(TDateTime vencimento);

} // namespace bq
