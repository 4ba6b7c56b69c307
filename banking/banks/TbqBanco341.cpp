#include "TbqBanco341.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco341::GetNomeBanco()
{
    return "Banco Itaú S.A.";
}

std::string TbqBanco341::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return M10(N(c.CodigoAgencia, 4) + N(c.NumeroConta, 5) + N(ATitulo.Carteira, 3) + N(ATitulo.NossoNumero, 8));
}

std::string TbqBanco341::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string agenciaConta = N(c.CodigoAgencia, 4) + N(c.NumeroConta, 5);
    return N(ATitulo.Carteira, 3) + N(nn, 8) + ATitulo.CalcularDigitoNossoNumero() + agenciaConta +
           M10(agenciaConta) + "000";
}

TbqBancoClasse TbqBanco341::Classe()
{
    return ClasseCompleta<TbqBanco341>();
}

} // namespace bq
