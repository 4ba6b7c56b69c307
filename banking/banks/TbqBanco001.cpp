#include "TbqBanco001.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco001::GetNomeBanco()
{
    return "Banco do Brasil SA";
}

std::string TbqBanco001::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    // An agreement of exactly seven characters numbers titles with 17 digits.
    return Tamanho(ATitulo.Cedente.CodigoConvenio) == 7 ? M11(N(nn, 17), 9) : M11(N(nn, 11), 9);
}

std::string TbqBanco001::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    if (Tamanho(ced.CodigoConvenio) == 7)
        return "000000" + N(nn, 17) + N(ATitulo.Carteira, 2);
    return N(nn, 11) + N(c.CodigoAgencia, 4) + N(ced.CodigoCedente, 8) + N(ATitulo.Carteira, 2);
}

bool TbqBanco001::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("001", GetNomeBanco());
}

bool TbqBanco001::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("001", GetNomeBanco());
}

TbqBancoClasse TbqBanco001::Classe()
{
    return ClasseCompleta<TbqBanco001>();
}

} // namespace bq
