#include "TbqBanco356.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco356::GetNomeBanco()
{
    return "Banco Real ABN AMRO";
}

std::string TbqBanco356::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return M10(N(ATitulo.NossoNumero, 15) + N(c.CodigoAgencia, 4) + N(c.NumeroConta, 7));
}

std::string TbqBanco356::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string agenciaConta = N(c.CodigoAgencia, 4) + N(c.NumeroConta, 7);
    return agenciaConta + M10(N(nn, 13) + agenciaConta) + N(nn, 13);
}

bool TbqBanco356::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("356", GetNomeBanco());
}

bool TbqBanco356::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("356", GetNomeBanco());
}

TbqBancoClasse TbqBanco356::Classe()
{
    return ClasseCompleta<TbqBanco356>();
}

} // namespace bq
