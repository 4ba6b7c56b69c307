/*
 * Builds the 25-digit free field of the barcode and the nosso numero check digit for bank 001.
 * Both switch on the same test, an agreement code of seven characters, and must keep agreeing on
 * it. Remittance and return files only end in the unavailable helpers.
 */
#include "TbqBanco001.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco001::GetNomeBanco() { return "Banco do Brasil SA"; }

std::string TbqBanco001::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    // An agreement of exactly seven characters numbers titles with 17 digits.
    return M11(Juncao().N(nn, Tamanho(ATitulo.Cedente.CodigoConvenio) == 7 ? 17 : 11).Vista(), 9);
}

std::string TbqBanco001::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    // The long form is 6 zeros + 17 + 2 = 25 digits and leaves agency and beneficiary out. The
    // other form is 11 + 4 + 8 + 2 = 25.
    if (Tamanho(ced.CodigoConvenio) == 7)
        return Juncao()
            .Mais("000000")
            .NInteiro(nn, 17, Numero::NossoNumero, "001")
            .N(ATitulo.Carteira, 2)
            .Str();
    return Juncao()
        .NInteiro(nn, 11, Numero::NossoNumero, "001")
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "001")
        .NInteiro(ced.CodigoCedente, 8, Numero::CodigoCedente, "001")
        .N(ATitulo.Carteira, 2)
        .Str();
}

bool TbqBanco001::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("001", GetNomeBanco());
}

bool TbqBanco001::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("001", GetNomeBanco());
}

TbqBancoClasse TbqBanco001::Classe() { return ClasseCompleta<TbqBanco001>(); }

} // namespace bq
