/*
 * Bank 246 has no calculation of its own: digit and free field come from the shared
 * agency-and-carteira helpers, and both file operations end in a refusal.
 */
#include "TbqBanco246.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco246::GetNomeBanco() { return "ABC do Brasil"; }

std::string TbqBanco246::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco246::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo, "246");
}

bool TbqBanco246::GerarRemessa(TbqCobranca&, TStringList&)
{
    // Depends on the helper never returning, because this bool function has no return statement of
    // its own.
    RemessaIndisponivel("246", GetNomeBanco());
}

bool TbqBanco246::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("246", GetNomeBanco());
}

TbqBancoClasse TbqBanco246::Classe() { return ClasseCompleta<TbqBanco246>(); }

} // namespace bq
