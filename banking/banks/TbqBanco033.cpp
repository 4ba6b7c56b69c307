/*
 * Builds the free field and the nosso numero check digit for bank 033, while its file operations
 * only end in the unavailable helpers. Both methods choose the form of the number by the same
 * limit of seven characters.
 */
#include "TbqBanco033.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco033::GetNomeBanco() { return "Santander"; }

std::string TbqBanco033::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    return M11(Juncao().N(nn, Tamanho(nn) > 7 ? 12 : 7).Vista(), 9);
}

std::string TbqBanco033::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    Juncao f;
    f.Mais("9").NInteiro(ATitulo.Cedente.CodigoCedente, 7, Numero::CodigoCedente, "033");
    // Both branches fill twelve places, 12 or 5 zeros + 7, so the total stays 1 + 7 + 12 + 1 + 1 +
    // 3 = 25.
    if (Tamanho(nn) > 7)
        f.NInteiro(nn, 12, Numero::NossoNumero, "033");
    else
        f.Mais("00000").N(nn, 7);
    return f.Mais(CalcularDigitoNossoNumero(ATitulo)).Mais("0").N(ATitulo.Carteira, 3).Str();
}

bool TbqBanco033::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("033", GetNomeBanco());
}

bool TbqBanco033::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("033", GetNomeBanco());
}

TbqBancoClasse TbqBanco033::Classe() { return ClasseCompleta<TbqBanco033>(); }

} // namespace bq
