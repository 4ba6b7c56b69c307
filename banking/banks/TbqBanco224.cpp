/*
 * Bank 224 hands its digit and free field to the same agency-and-carteira helpers as bank 212, and
 * registers through ClasseSemArquivos, with no file operations defined here.
 */
#include "TbqBanco224.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco224::GetNomeBanco() { return "BANCO FIBRA"; }

std::string TbqBanco224::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco224::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo, "224");
}

TbqBancoClasse TbqBanco224::Classe() { return ClasseSemArquivos<TbqBanco224>(); }

} // namespace bq
