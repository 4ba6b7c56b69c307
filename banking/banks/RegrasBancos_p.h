#pragma once
// Not API: the notation the bank plug-ins are written in, and the rules that
// several banks share.
#include "../BankRegistry.h"
#include "../CopiaCurta_p.h"
#include "../Rotinas.h"
#include "../TStringList.h"

#include <cstring>
#include <stdexcept>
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

// The numbers a free field must carry whole: cut, they would make a payable
// barcode of someone else's title.
enum class Numero { NossoNumero, Convenio, CodigoCedente, Agencia, Conta };

// The refusal of a value that does not fit its n places, naming the number
// and the bank.
[[noreturn]] void NaoCabe(std::string_view x, int n, Numero numero, const char* banco);
// Refuses a value that N(x, n) would cut by more than leading zeros.
void VerificarLugar(std::string_view x, int n, Numero numero, const char* banco);

// Fields composed in place: a free field or the text of a check digit is
// built in one buffer on the stack, not one string per field and another per
// join (the barcode path runs for every title of a batch).
class Juncao
{
public:
    // Right-aligned, zero-filled, last n characters kept: N(x, n).
    Juncao& N(std::string_view x, int n) { return Ajustado(x, n, false); }
    // Left-aligned, zero-filled, first n characters kept: L(x, n).
    Juncao& L(std::string_view x, int n) { return Ajustado(x, n, true); }
    // N(x, n) of a number that must fit its place (VerificarLugar).
    Juncao& NInteiro(std::string_view x, int n, Numero numero, const char* banco)
    {
        VerificarLugar(x, n, numero, banco);
        return N(x, n);
    }
    // x as it stands: constants and check digits.
    Juncao& Mais(std::string_view x)
    {
        Reservar(x.size());
        curto::Copiar(m_texto + m_tamanho, x.data(), x.size());
        m_tamanho += x.size();
        return *this;
    }
    std::string_view Vista() const { return { m_texto, m_tamanho }; }
    std::string Str() const { return std::string(m_texto, m_tamanho); }

private:
    Juncao& Ajustado(std::string_view x, int n, bool esquerda)
    {
        if (n <= 0)
            return *this;
        const std::size_t w = static_cast<std::size_t>(n);
        Reservar(w);
        char* destino = m_texto + m_tamanho;
        m_tamanho += w;
        // The usual number, digits only and no wider than its place, goes in
        // as it stands; anything else is cleaned by AjustarTextoEm.
        if (!esquerda && x.size() <= w && SaoAlgarismos(x)) {
            curto::Preencher(destino, w - x.size(), '0');
            curto::Copiar(destino + w - x.size(), x.data(), x.size());
        } else {
            AjustarTextoEm(destino, x, n, esquerda, '0');
        }
        return *this;
    }
    void Reservar(std::size_t n) const
    {
        if (n > sizeof m_texto - m_tamanho)
            throw std::length_error("Juncao: mais de 64 caracteres");
    }

    char m_texto[64];
    std::size_t m_tamanho = 0;
};

// Modulo 11 base 7 with the letter P: remainder 1 -> "P", 0 -> "0", else 11 - r.
std::string DigitoComP(std::string_view x);

// Carteira and an eleven-place nosso numero, modulo 11 base 7 with the letter
// P, and the free field of agency, carteira, nosso numero and account (banks
// 329 and 457, and 237 without a correspondent of its own rule).
std::string DigitoCarteiraOnze(const TbqTitulo& t);
std::string CampoLivreCarteiraOnze(const TbqTitulo& t, const char* banco);

// Last two digits of the current year by the component's clock (bank 237
// numbers titles issued through Safra by year).
std::string AnoCorrente();

// Agency, carteira and agreement, modulo 10 (banks 212, 224, 246, 604, 643, 707).
std::string DigitoAgenciaCarteira(const TbqTitulo& t);
std::string CampoLivreAgenciaCarteira(const TbqTitulo& t, const char* banco);

// Remittance and return of banks that offer neither: the two refusals naming
// the bank's code and name.
[[noreturn]] void RemessaIndisponivel(const std::string& codigo, const std::string& nome);
[[noreturn]] void RetornoIndisponivel(const std::string& codigo, const std::string& nome);

// Remittance and return of banks the system exchanges no files with: both report False.
bool SemRemessa(TbqCobranca& ACobranca, TStringList& Remessa);
bool SemRetorno(TbqCobranca& ACobranca, const TStringList& Retorno);

// A bank plug-in's registration record: its operations under their published names.
// FormatarBoleto is attached with the slip layouts (slips/boxes).
template <class Banco> TbqBancoClasse ClasseBasica()
{
    TbqBancoClasse c;
    c.GetNomeBanco = &Banco::GetNomeBanco;
    c.CalcularDigitoNossoNumero = &Banco::CalcularDigitoNossoNumero;
    c.GetCampoLivreCodigoBarra = &Banco::GetCampoLivreCodigoBarra;
    return c;
}

// ... with the bank's own remittance and return.
template <class Banco> TbqBancoClasse ClasseCompleta()
{
    TbqBancoClasse c = ClasseBasica<Banco>();
    c.GerarRemessa = &Banco::GerarRemessa;
    c.LerRetorno = &Banco::LerRetorno;
    return c;
}

// ... of a bank with no remittance and no return (SemRemessa, SemRetorno).
template <class Banco> TbqBancoClasse ClasseSemArquivos()
{
    TbqBancoClasse c = ClasseBasica<Banco>();
    c.GerarRemessa = &SemRemessa;
    c.LerRetorno = &SemRetorno;
    return c;
}

// Characters of a text, counted as the user sees them (not UTF-8 bytes).
std::size_t Tamanho(std::string_view x);

} // namespace bq::regras
