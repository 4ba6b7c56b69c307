/*
 * Bank 399 has two schemes, chosen by CobrancaRegistrada. A nonzero value fills the free field
 * with the number and its digit, then agency and account; zero fills it with the beneficiary code,
 * the shortened number and the title's DataJuliana, leaving the digit out. Remittance and return
 * files are refused in both cases.
 */
#include "TbqBanco399.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco399::GetNomeBanco() { return "HSBC"; }

std::string TbqBanco399::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    // A registered number is read in the ten places it has in the free field; an unregistered one
    // is read whole, including the three characters the field drops.
    if (ATitulo.CobrancaRegistrada != 0)
        return M11(Juncao().N(nn, 10).Vista(), 7);
    return M11(nn, 9);
}

std::string TbqBanco399::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    Juncao f;
    if (ATitulo.CobrancaRegistrada != 0) {
        f.NInteiro(nn, 10, Numero::NossoNumero, "399")
            .Mais(CalcularDigitoNossoNumero(ATitulo))
            .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "399");
        // Account and digit share seven places: 6 + 1 for a one-character digit, 5 + 2 for a
        // two-character one. The total is then 10 + 1 + 4 + 7 + 3 = 25.
        if (c.BancoCorrespondente == "637")
            f.NInteiro(c.NumeroConta, Tamanho(c.DigitoConta) == 1 ? 6 : 5, Numero::Conta, "399")
                .Mais(c.DigitoConta);
        else
            f.NInteiro(c.NumeroConta, 5, Numero::Conta, "399").N(c.DigitoConta, 2);
        return f.Mais("001").Str();
    }
    // A 16-character number keeps its first 13; one of three characters or fewer leaves an empty
    // text, which avoids a subtraction below zero on the unsigned length.
    const std::size_t tamanho = Tamanho(nn);
    const std::string semSufixo
        = tamanho > 3 ? CopiarCaracteres(nn, 1, tamanho - 3) : std::string();
    // All but the last three characters go in: sixteen places for the number.
    if (!CabeSemCortar(semSufixo, 13))
        NaoCabe(nn, 16, Numero::NossoNumero, "399");
    return f.NInteiro(ced.CodigoCedente, 7, Numero::CodigoCedente, "399")
        .N(semSufixo, 13)
        .N(ATitulo.DataJuliana, 4)
        .Mais("2")
        .Str();
}

bool TbqBanco399::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("399", GetNomeBanco());
}

bool TbqBanco399::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("399", GetNomeBanco());
}

std::string TbqBanco399::DataJuliano(TDateTime) { return {}; }

TbqBancoClasse TbqBanco399::Classe() { return ClasseCompleta<TbqBanco399>(); }

} // namespace bq
