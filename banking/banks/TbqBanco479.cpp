/*
 * Bank 479 forms its free field from beneficiary code, number, the number's M11 digit and a fixed
 * 8; its file operations only refuse.
 */
#include "TbqBanco479.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco479::GetNomeBanco() { return "Bank Boston"; }

std::string TbqBanco479::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(Juncao().N(ATitulo.NossoNumero, 8).Vista(), 9);
}

std::string TbqBanco479::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    // 9 + 14 + 1 + 1 = 25 places. Mais takes no width, so the total relies on the digit being a
    // single character.
    return Juncao()
        .NInteiro(ATitulo.Cedente.CodigoCedente, 9, Numero::CodigoCedente, "479")
        .NInteiro(ATitulo.NossoNumero, 14, Numero::NossoNumero, "479")
        .Mais(CalcularDigitoNossoNumero(ATitulo))
        .Mais("8")
        .Str();
}

bool TbqBanco479::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("479", GetNomeBanco());
}

bool TbqBanco479::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("479", GetNomeBanco());
}

TbqBancoClasse TbqBanco479::Classe() { return ClasseCompleta<TbqBanco479>(); }

} // namespace bq
