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

// This bank takes no remittance and gives no return through the system: both report False.
bool TbqBanco094::GerarRemessa(TbqCobranca&, TStringList&)
{
    return false;
}

bool TbqBanco094::LerRetorno(TbqCobranca&, const TStringList&)
{
    return false;
}

TbqBancoClasse TbqBanco094::Classe()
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
