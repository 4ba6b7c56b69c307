#include "TbqBanco033.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco033::GetNomeBanco()
{
    return "Santander";
}

std::string TbqBanco033::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    return Tamanho(nn) > 7 ? M11(N(nn, 12), 9) : M11(N(nn, 7), 9);
}

std::string TbqBanco033::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string dv = ATitulo.CalcularDigitoNossoNumero();
    const std::string numero = Tamanho(nn) > 7 ? N(nn, 12) + dv : "00000" + N(nn, 7) + dv;
    return "9" + N(ced.CodigoCedente, 7) + numero + "0" + N(ATitulo.Carteira, 3);
}

bool TbqBanco033::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("033", GetNomeBanco());
}

bool TbqBanco033::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("033", GetNomeBanco());
}

TbqBancoClasse TbqBanco033::Classe()
{
    return ClasseCompleta<TbqBanco033>();
}

} // namespace bq
