#pragma once
// Not API: the notation the slip boxes are written in, on top of the bank
// plug-ins' own (N, L, M10, M11, ALT).
#include "../../TbqTitulo.h"
#include "../../Utf8.h"
#include "../../banks/RegrasBancos_p.h"

#include <string>
#include <string_view>

namespace bq::caixas {

using namespace regras;

// Left-aligned, blank-filled, first n characters kept.
inline std::string A(std::string_view x, int n) { return AjustarTexto(x, n, true, ' '); }
// Right-aligned, blank-filled, last n characters kept.
inline std::string B(std::string_view x, int n) { return AjustarTexto(x, n, false, ' '); }

// The first k characters of x (x[1..k]).
inline std::string Primeiros(std::string_view x, std::size_t k)
{
    return CopiarCaracteres(x, 1, k);
}

// The nosso numero check digit, asked of the title (which asks the bank).
inline std::string DV(const TbqTitulo& t) { return t.CalcularDigitoNossoNumero(); }

inline bool EmBranco(std::string_view x) { return Aparar(x).empty(); }

// The beneficiary code of banks 094, 237, 329 and 457: seven digits, or the
// whole code when the bank gave a longer one.
std::string W(const TbqTitulo& t);

// Bank's use "N7 when not blank, otherwise the preset" (094, 329, 748, 237).
inline void UsoN7(const TbqTitulo& t, std::string& AUsoBanco)
{
    const std::string& uso = t.Cedente.ContaBancaria.UsoBanco;
    if (!EmBranco(uso))
        AUsoBanco = N(uso, 7);
}

// "agency-digit/code-digit": N4 of the agency and its digit, the beneficiary
// code as the bank writes it (`codigo`) and the code's digit.
std::string AgenciaComDigito(const TbqTitulo& t, const std::string& codigo);

// The nosso numero box of banks 212, 246 and 604:
// agency and digit / carteira / ten digits - check digit.
std::string NossoNumeroAgenciaCarteira(const TbqTitulo& t);

// "-" and the check digit when the account asks for it (ImprimirDigitoBoleto 1).
std::string DigitoSeImpresso(const TbqTitulo& t);

} // namespace bq::caixas
