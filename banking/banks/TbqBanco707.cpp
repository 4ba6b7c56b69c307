#include "TbqBanco707.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco707::GetNomeBanco()
{
    return "DAYCOVAL";
}

std::string TbqBanco707::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco707::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo);
}

// This bank takes no remittance and gives no return through the system: both report False.
bool TbqBanco707::GerarRemessa(TbqCobranca&, TStringList&)
{
    return false;
}

bool TbqBanco707::LerRetorno(TbqCobranca&, const TStringList&)
{
    return false;
}

TbqBancoClasse TbqBanco707::Classe()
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
