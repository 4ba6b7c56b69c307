/*
 * Bank 707 uses the shared agency-and-carteira rules for its own titles; titles of bank 237 with
 * 707 as correspondent follow the separate layout in TbqBanco237.
 */
#include "TbqBanco707.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco707::GetNomeBanco() { return "DAYCOVAL"; }

std::string TbqBanco707::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco707::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo, "707");
}

TbqBancoClasse TbqBanco707::Classe() { return ClasseSemArquivos<TbqBanco707>(); }

} // namespace bq
