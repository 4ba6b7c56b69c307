#include "TbqBanco457.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco457::GetNomeBanco()
{
    return "UY3";
}

std::string TbqBanco457::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoComP(N(ATitulo.Carteira, 2) + N(ATitulo.NossoNumero, 11));
}

std::string TbqBanco457::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    return N(c.CodigoAgencia, 4) + N(ATitulo.Carteira, 2) + N(nn, 11) + N(c.NumeroConta, 7) + "0";
}

// This bank takes no remittance and gives no return through the system: both report False.
bool TbqBanco457::GerarRemessa(TbqCobranca&, TStringList&)
{
    return false;
}

bool TbqBanco457::LerRetorno(TbqCobranca&, const TStringList&)
{
    return false;
}

TbqBancoClasse TbqBanco457::Classe()
{
    TbqBancoClasse c;
    c.GetNomeBanco = &GetNomeBanco;
    c.CalcularDigitoNossoNumero = &CalcularDigitoNossoNumero;
    c.GetCampoLivreCodigoBarra = &GetCampoLivreCodigoBarra;
    c.GerarRemessa = &GerarRemessa;
    c.LerRetorno = &LerRetorno;
    // FormatarBoleto plugs in with the slip layouts; until then the slips print the presets.
    return c;
}

} // namespace bq
