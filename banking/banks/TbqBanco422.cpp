/*
 * Bank 422 sets its free field between a fixed 7 and a fixed 2, with an ALT digit right after the
 * number; remittance and return files are refused.
 */
#include "TbqBanco422.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco422::GetNomeBanco() { return "Banco Safra"; }

std::string TbqBanco422::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    // TbqBanco237 applies ALT to the same eight digits when its correspondent is 422, so a change
    // of rule here concerns that file too.
    return ALT(Juncao().N(ATitulo.NossoNumero, 8).Vista());
}

std::string TbqBanco422::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 places, with the number held to the same eight that its digit
    // reads.
    return Juncao()
        .Mais("7")
        .NInteiro(c.CodigoAgencia, 5, Numero::Agencia, "422")
        .NInteiro(c.NumeroConta, 8, Numero::Conta, "422")
        .N(ced.DigitoCodigoCedente, 1)
        .NInteiro(ATitulo.NossoNumero, 8, Numero::NossoNumero, "422")
        .N(CalcularDigitoNossoNumero(ATitulo), 1)
        .Mais("2")
        .Str();
}

bool TbqBanco422::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("422", GetNomeBanco());
}

bool TbqBanco422::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("422", GetNomeBanco());
}

TbqBancoClasse TbqBanco422::Classe() { return ClasseCompleta<TbqBanco422>(); }

} // namespace bq
