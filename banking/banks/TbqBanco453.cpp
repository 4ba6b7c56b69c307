#include "TbqBanco453.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco453::GetNomeBanco()
{
    return "BANCO RURAL";
}

std::string TbqBanco453::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const int p = std::stoi(DigitoPesos1973(N(c.CodigoAgencia, 4) + N(c.TipoContrato, 2) + N(c.NumeroContrato, 7) +
                                            N(c.DigitoContrato, 1) + N(ATitulo.NossoNumero, 7)));
    return p == 0 ? "0" : std::to_string(10 - p);
}

std::string TbqBanco453::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    return "0" + N(c.CodigoAgencia, 3) + N(c.TipoContrato, 2) + N(c.NumeroContrato, 7) + N(c.DigitoContrato, 1) +
           N(nn, 7) + N(ATitulo.CalcularDigitoNossoNumero(), 1) + "000";
}

bool TbqBanco453::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("453", GetNomeBanco());
}

bool TbqBanco453::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("453", GetNomeBanco());
}

TbqBancoClasse TbqBanco453::Classe()
{
    return ClasseCompleta<TbqBanco453>();
}

} // namespace bq
