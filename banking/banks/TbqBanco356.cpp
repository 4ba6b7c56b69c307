/*
 * Bank 356 applies M10 to number, agency and account twice: for the nosso numero digit, and for
 * the digit that stands between account and number in the free field. Remittance and return files
 * are refused.
 */
#include "TbqBanco356.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco356::GetNomeBanco() { return "Banco Real ABN AMRO"; }

std::string TbqBanco356::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return M10(
        Juncao().N(ATitulo.NossoNumero, 15).N(c.CodigoAgencia, 4).N(c.NumeroConta, 7).Vista());
}

std::string TbqBanco356::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    Juncao agenciaConta;
    agenciaConta.NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "356")
        .NInteiro(c.NumeroConta, 7, Numero::Conta, "356");
    // Kept apart from agency and account because it goes before them in the digit and after them
    // in the field.
    Juncao numero;
    numero.NInteiro(ATitulo.NossoNumero, 13, Numero::NossoNumero, "356");
    const std::string dv = M10(Juncao(numero).Mais(agenciaConta.Vista()).Vista());
    // Mais appends to agenciaConta itself, so this has to come after dv is taken; 4 + 7 + 1 + 13 =
    // 25 places.
    return agenciaConta.Mais(dv).Mais(numero.Vista()).Str();
}

bool TbqBanco356::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("356", GetNomeBanco());
}

bool TbqBanco356::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("356", GetNomeBanco());
}

TbqBancoClasse TbqBanco356::Classe() { return ClasseCompleta<TbqBanco356>(); }

} // namespace bq
