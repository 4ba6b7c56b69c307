/*
 * Bank 643 uses the agency-and-carteira helpers unchanged, passing its own code for the free
 * field, and offers remittance and return operations that only refuse.
 */
#include "TbqBanco643.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco643::GetNomeBanco() { return "Banco Pine S/A"; }

std::string TbqBanco643::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco643::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo, "643");
}

bool TbqBanco643::GerarRemessa(TbqCobranca&, TStringList&)
{
    // The helper has to throw, as nothing after it supplies the bool result.
    RemessaIndisponivel("643", GetNomeBanco());
}

bool TbqBanco643::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("643", GetNomeBanco());
}

TbqBancoClasse TbqBanco643::Classe() { return ClasseCompleta<TbqBanco643>(); }

} // namespace bq
