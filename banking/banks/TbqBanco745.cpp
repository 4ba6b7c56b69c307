/*
 * Bank 745 builds its free field from a fixed 3, carteira, agreement code and number, closed by
 * the number's M11 digit; file operations only refuse.
 */
#include "TbqBanco745.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco745::GetNomeBanco() { return "CITIBANK"; }

std::string TbqBanco745::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    // Eleven places, as in the free field, so the digit covers exactly the number written there.
    return M11(Juncao().N(ATitulo.NossoNumero, 11).Vista(), 9);
}

std::string TbqBanco745::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    // 1 + 3 + 9 + 11 + 1 = 25 places; neither agency nor account takes part.
    return Juncao()
        .Mais("3")
        .N(ATitulo.Carteira, 3)
        .NInteiro(ATitulo.Cedente.CodigoConvenio, 9, Numero::Convenio, "745")
        .NInteiro(ATitulo.NossoNumero, 11, Numero::NossoNumero, "745")
        .Mais(CalcularDigitoNossoNumero(ATitulo))
        .Str();
}

bool TbqBanco745::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("745", GetNomeBanco());
}

bool TbqBanco745::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("745", GetNomeBanco());
}

TbqBancoClasse TbqBanco745::Classe() { return ClasseCompleta<TbqBanco745>(); }

} // namespace bq
