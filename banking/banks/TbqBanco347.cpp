#include "TbqBanco347.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco347::GetNomeBanco()
{
    return "SUDAMERIS";
}

std::string TbqBanco347::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(N(ATitulo.Carteira, 2) + N(ATitulo.NossoNumero, 6), 9);
}

std::string TbqBanco347::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string agenciaCedente = N(c.CodigoAgencia, 4) + N(ced.CodigoCedente, 7);
    return agenciaCedente + M10(N(nn, 13) + agenciaCedente) + N(nn, 13);
}

bool TbqBanco347::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("347", GetNomeBanco());
}

bool TbqBanco347::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("347", GetNomeBanco());
}

TbqBancoClasse TbqBanco347::Classe()
{
    return ClasseCompleta<TbqBanco347>();
}

} // namespace bq
