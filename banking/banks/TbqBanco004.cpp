#include "TbqBanco004.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco004::GetNomeBanco()
{
    return "BANCO DO NORDESTE";
}

std::string TbqBanco004::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(N(ATitulo.NossoNumero, 7), 9);
}

std::string TbqBanco004::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    return N(c.CodigoAgencia, 4) + N(c.NumeroConta, 7) + N(c.DigitoConta, 1) + N(nn, 7) +
           N(ATitulo.CalcularDigitoNossoNumero(), 1) + N(ATitulo.Carteira, 2) + "000";
}

bool TbqBanco004::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("004", GetNomeBanco());
}

bool TbqBanco004::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("004", GetNomeBanco());
}

TbqBancoClasse TbqBanco004::Classe()
{
    return ClasseCompleta<TbqBanco004>();
}

} // namespace bq
