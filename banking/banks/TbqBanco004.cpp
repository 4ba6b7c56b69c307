/*
 * Builds the free field and the nosso numero check digit for bank 004, while its remittance and
 * return operations only end in the unavailable helpers. The free field calls the check digit
 * method, so both work on a seven-digit nosso numero.
 */
#include "TbqBanco004.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco004::GetNomeBanco() { return "BANCO DO NORDESTE"; }

std::string TbqBanco004::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(Juncao().N(ATitulo.NossoNumero, 7).Vista(), 9);
}

std::string TbqBanco004::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    // The widths must add up to 25: 4 + 7 + 1 + 7 + 1 + 2 + 3.
    return Juncao()
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "004")
        .NInteiro(c.NumeroConta, 7, Numero::Conta, "004")
        .N(c.DigitoConta, 1)
        .NInteiro(ATitulo.NossoNumero, 7, Numero::NossoNumero, "004")
        .N(CalcularDigitoNossoNumero(ATitulo), 1)
        .N(ATitulo.Carteira, 2)
        .Mais("000")
        .Str();
}

bool TbqBanco004::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("004", GetNomeBanco());
}

bool TbqBanco004::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("004", GetNomeBanco());
}

TbqBancoClasse TbqBanco004::Classe() { return ClasseCompleta<TbqBanco004>(); }

} // namespace bq
