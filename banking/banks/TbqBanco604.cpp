/*
 * Bank 604 follows the shared agency-and-carteira rules for both digit and free field, and answers
 * requests for remittance or return files with a refusal.
 */
#include "TbqBanco604.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco604::GetNomeBanco() { return "BANCO INDUSTRIAL DO BRASIL"; }

std::string TbqBanco604::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco604::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo, "604");
}

bool TbqBanco604::GerarRemessa(TbqCobranca&, TStringList&)
{
    // Control must not come back from this call, since the function ends without returning a bool.
    RemessaIndisponivel("604", GetNomeBanco());
}

bool TbqBanco604::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("604", GetNomeBanco());
}

TbqBancoClasse TbqBanco604::Classe() { return ClasseCompleta<TbqBanco604>(); }

} // namespace bq
