#include "TbqBanco422.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco422::GetNomeBanco()
{
    return "Banco Safra";
}

std::string TbqBanco422::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return ALT(N(ATitulo.NossoNumero, 8));
}

std::string TbqBanco422::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    return "7" + N(c.CodigoAgencia, 5) + N(c.NumeroConta, 8) + N(ced.DigitoCodigoCedente, 1) + N(nn, 8) +
           N(ATitulo.CalcularDigitoNossoNumero(), 1) + "2";
}

bool TbqBanco422::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("422", GetNomeBanco());
}

bool TbqBanco422::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("422", GetNomeBanco());
}

TbqBancoClasse TbqBanco422::Classe()
{
    return ClasseCompleta<TbqBanco422>();
}

} // namespace bq
