/*
 * Bank 329 adds no rule of its own: digit and free field come from the carteira-and-eleven-digits
 * helpers that bank 237 uses when no special correspondent applies.
 */
#include "TbqBanco329.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco329::GetNomeBanco() { return "QI SCD"; }

std::string TbqBanco329::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoCarteiraOnze(ATitulo);
}

std::string TbqBanco329::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreCarteiraOnze(ATitulo, "329");
}

TbqBancoClasse TbqBanco329::Classe() { return ClasseSemArquivos<TbqBanco329>(); }

} // namespace bq
