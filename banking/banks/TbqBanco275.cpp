/*
 * Bank 275 builds its digit and its free field directly from the title's number, agency and
 * account; remittance and return files are refused.
 */
#include "TbqBanco275.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco275::GetNomeBanco() { return "Banco Real S.A."; }

std::string TbqBanco275::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return M10(
        Juncao().N(ATitulo.NossoNumero, 15).N(c.CodigoAgencia, 4).N(c.NumeroConta, 7).Vista());
}

std::string TbqBanco275::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    // 4 + 7 + 1 + 13 = 25 places, the fixed length of a free field. NInteiro refuses a value that
    // does not fit its places, where N would keep only the last digits and so point to another
    // account or title.
    return Juncao()
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "275")
        .NInteiro(c.NumeroConta, 7, Numero::Conta, "275")
        .N(c.DigitoConta, 1)
        .NInteiro(ATitulo.NossoNumero, 13, Numero::NossoNumero, "275")
        .Str();
}

bool TbqBanco275::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("275", GetNomeBanco());
}

bool TbqBanco275::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("275", GetNomeBanco());
}

TbqBancoClasse TbqBanco275::Classe() { return ClasseCompleta<TbqBanco275>(); }

} // namespace bq
