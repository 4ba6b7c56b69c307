#pragma once
// Not API: the notation the bank plug-ins are written in, and the rules that
// several banks share.
#include "../BankRegistry.h"
#include "../Rotinas.h"
#include "../TStringList.h"

#include <string>
#include <string_view>

namespace bq {
class TbqTitulo;
class TbqCobranca;
}

namespace bq::regras {

// Right-aligned, zero-filled, last n characters kept.
inline std::string N(std::string_view x, int n) { return AjustarTexto(x, n, false, '0'); }
// Left-aligned, zero-filled, first n characters kept.
inline std::string L(std::string_view x, int n) { return AjustarTexto(x, n, true, '0'); }
inline std::string M10(std::string_view x) { return DigitoModulo10(x); }
inline std::string M11(std::string_view x, int base) { return DigitoModulo11(x, base, false); }
inline int R11(std::string_view x, int base) { return std::stoi(DigitoModulo11(x, base, true)); }
inline std::string ALT(std::string_view x) { return DigitoModulo11Alternativo(x, 9, false); }

// Modulo 11 base 7 with the letter P: remainder 1 -> "P", 0 -> "0", else 11 - r.
std::string DigitoComP(std::string_view x);

// Last two digits of the current year by the component's clock (bank 237
// numbers titles issued through Safra by year).
std::string AnoCorrente();

// Agency, carteira and agreement, modulo 10 (banks 212, 224, 246, 604, 643, 707).
std::string DigitoAgenciaCarteira(const TbqTitulo& t);
std::string CampoLivreAgenciaCarteira(const TbqTitulo& t);

// Remittance and return of banks that offer neither: the two refusals naming
// the bank's code and name.
[[noreturn]] void RemessaIndisponivel(const std::string& codigo, const std::string& nome);
[[noreturn]] void RetornoIndisponivel(const std::string& codigo, const std::string& nome);

// Remittance and return of banks the system exchanges no files with: both report False.
bool SemRemessa(TbqCobranca& ACobranca, TStringList& Remessa);
bool SemRetorno(TbqCobranca& ACobranca, const TStringList& Retorno);

// A bank plug-in's registration record: its operations under their published names.
// FormatarBoleto is attached with the slip layouts (slips/boxes).
template <class Banco>
TbqBancoClasse ClasseBasica()
{
    TbqBancoClasse c;
    c.GetNomeBanco = &Banco::GetNomeBanco;
    c.CalcularDigitoNossoNumero = &Banco::CalcularDigitoNossoNumero;
    c.GetCampoLivreCodigoBarra = &Banco::GetCampoLivreCodigoBarra;
    return c;
}

// ... with the bank's own remittance and return.
template <class Banco>
TbqBancoClasse ClasseCompleta()
{
    TbqBancoClasse c = ClasseBasica<Banco>();
    c.GerarRemessa = &Banco::GerarRemessa;
    c.LerRetorno = &Banco::LerRetorno;
    return c;
}

// ... of a bank with no remittance and no return (SemRemessa, SemRetorno).
template <class Banco>
TbqBancoClasse ClasseSemArquivos()
{
    TbqBancoClasse c = ClasseBasica<Banco>();
    c.GerarRemessa = &SemRemessa;
    c.LerRetorno = &SemRetorno;
    return c;
}

// Characters of a text, counted as the user sees them (not UTF-8 bytes).
std::size_t Tamanho(std::string_view x);

} // namespace bq::regras
