#include "TbqBanco643.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco643::GetNomeBanco()
{
    return "Banco Pine S/A";
}

std::string TbqBanco643::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoAgenciaCarteira(ATitulo);
}

std::string TbqBanco643::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return CampoLivreAgenciaCarteira(ATitulo);
}

bool TbqBanco643::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("643", GetNomeBanco());
}

bool TbqBanco643::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("643", GetNomeBanco());
}

TbqBancoClasse TbqBanco643::Classe()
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
