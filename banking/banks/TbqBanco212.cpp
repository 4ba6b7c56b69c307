/*
 * Bank 212 takes its nosso numero digit and its free field from the shared agency-and-carteira
 * rules, and its remittance and return operations only refuse.
 */
#include "TbqBanco212.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco212::GetNomeBanco() { return " Banco Original S/A"; }

std::string TbqBanco212::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco212::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo, "212");
}

bool TbqBanco212::GerarRemessa(TbqCobranca&, TStringList&)
{
    // No return follows, so the helper has to leave by throwing: running off the end of a bool
    // function is undefined.
    RemessaIndisponivel("212", GetNomeBanco());
}

bool TbqBanco212::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("212", GetNomeBanco());
}

TbqBancoClasse TbqBanco212::Classe() { return ClasseCompleta<TbqBanco212>(); }

} // namespace bq
