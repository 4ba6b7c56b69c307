#include "TbqBanco479.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco479::GetNomeBanco()
{
    return "Bank Boston";
}

std::string TbqBanco479::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(N(ATitulo.NossoNumero, 8), 9);
}

std::string TbqBanco479::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const std::string& nn = ATitulo.NossoNumero;
    return N(ced.CodigoCedente, 9) + N(nn, 14) + ATitulo.CalcularDigitoNossoNumero() + "8";
}

bool TbqBanco479::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("479", GetNomeBanco());
}

bool TbqBanco479::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("479", GetNomeBanco());
}

TbqBancoClasse TbqBanco479::Classe()
{
    return ClasseCompleta<TbqBanco479>();
}

} // namespace bq
