/*
 * Bank 347 works with two separate digits: an M11 over carteira and six digits of the number, and
 * an M10 inside the free field over thirteen digits of the number, the agency and the beneficiary
 * code. Its file operations only refuse.
 */
#include "TbqBanco347.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco347::GetNomeBanco() { return "SUDAMERIS"; }

std::string TbqBanco347::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(Juncao().N(ATitulo.Carteira, 2).N(ATitulo.NossoNumero, 6).Vista(), 9);
}

std::string TbqBanco347::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    Juncao agenciaCedente;
    agenciaCedente.NInteiro(ced.ContaBancaria.CodigoAgencia, 4, Numero::Agencia, "347")
        .NInteiro(ced.CodigoCedente, 7, Numero::CodigoCedente, "347");
    Juncao numero;
    numero.NInteiro(ATitulo.NossoNumero, 13, Numero::NossoNumero, "347");
    // The digit reads the number first, the field shows it last. Taking a copy leaves numero as it
    // is, and dv has to be computed before agenciaCedente is extended below.
    const std::string dv = M10(Juncao(numero).Mais(agenciaCedente.Vista()).Vista());
    return agenciaCedente.Mais(dv).Mais(numero.Vista()).Str();
}

bool TbqBanco347::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("347", GetNomeBanco());
}

bool TbqBanco347::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("347", GetNomeBanco());
}

TbqBancoClasse TbqBanco347::Classe() { return ClasseCompleta<TbqBanco347>(); }

} // namespace bq
