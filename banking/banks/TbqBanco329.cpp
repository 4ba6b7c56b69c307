#include "TbqBanco329.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco329::GetNomeBanco()
{
    return "QI SCD";
}

std::string TbqBanco329::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoComP(N(ATitulo.Carteira, 2) + N(ATitulo.NossoNumero, 11));
}

std::string TbqBanco329::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    return N(c.CodigoAgencia, 4) + N(ATitulo.Carteira, 2) + N(nn, 11) + N(c.NumeroConta, 7) + "0";
}

TbqBancoClasse TbqBanco329::Classe()
{
    return ClasseSemArquivos<TbqBanco329>();
}

} // namespace bq
