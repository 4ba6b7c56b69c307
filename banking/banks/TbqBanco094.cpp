#include "TbqBanco094.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco094::GetNomeBanco()
{
    return "Banco FINAXIS";
}

std::string TbqBanco094::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoComP(N(ATitulo.Carteira, 2) + N(ATitulo.NossoNumero, 10));
}

std::string TbqBanco094::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const std::string& nn = ATitulo.NossoNumero;
    return N(ced.CodigoCedente, 12) + N(nn, 10) + N(ATitulo.Carteira, 2) + "3";
}

TbqBancoClasse TbqBanco094::Classe()
{
    return ClasseSemArquivos<TbqBanco094>();
}

} // namespace bq
