#include "TbqBanco745.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco745::GetNomeBanco()
{
    return "CITIBANK";
}

std::string TbqBanco745::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(N(ATitulo.NossoNumero, 11), 9);
}

std::string TbqBanco745::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const std::string& nn = ATitulo.NossoNumero;
    return "3" + N(ATitulo.Carteira, 3) + N(ced.CodigoConvenio, 9) + N(nn, 11) + ATitulo.CalcularDigitoNossoNumero();
}

bool TbqBanco745::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("745", GetNomeBanco());
}

bool TbqBanco745::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("745", GetNomeBanco());
}

TbqBancoClasse TbqBanco745::Classe()
{
    return ClasseCompleta<TbqBanco745>();
}

} // namespace bq
