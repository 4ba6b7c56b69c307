#include "TbqBanco409.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco409::GetNomeBanco()
{
    return "UNIBANCO";
}

std::string TbqBanco409::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(N(ATitulo.NossoNumero, 10), 9);
}

std::string TbqBanco409::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string numero = N(nn, 10) + ATitulo.CalcularDigitoNossoNumero();
    return "04" + ATitulo.DataVencimento.FormatarYYMMDD() + N(c.CodigoAgencia, 4) + N(c.DigitoAgencia, 1) + numero +
           M11("1" + numero, 9);
}

bool TbqBanco409::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("409", GetNomeBanco());
}

bool TbqBanco409::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("409", GetNomeBanco());
}

TbqBancoClasse TbqBanco409::Classe()
{
    return ClasseCompleta<TbqBanco409>();
}

} // namespace bq
