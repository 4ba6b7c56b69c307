/*
 * Bank 457 relies wholly on the carteira-and-eleven-digits helpers, as bank 329 does, so a change
 * in those helpers alters the digits and free fields of both.
 */
#include "TbqBanco457.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco457::GetNomeBanco() { return "UY3"; }

std::string TbqBanco457::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoCarteiraOnze(ATitulo);
}

std::string TbqBanco457::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreCarteiraOnze(ATitulo, "457");
}

TbqBancoClasse TbqBanco457::Classe() { return ClasseSemArquivos<TbqBanco457>(); }

} // namespace bq
