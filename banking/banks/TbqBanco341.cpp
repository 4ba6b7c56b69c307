/*
 * Bank 341 puts two M10 digits in its free field: one over agency, account, carteira and number,
 * the other over agency and account alone. The first reads its parts in another order than the
 * field shows them, so two groups are built and joined both ways.
 */
#include "TbqBanco341.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco341::GetNomeBanco() { return "Banco Itaú S.A."; }

std::string TbqBanco341::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    // Order and widths have to stay equal to those behind dv in the free field, or the two digits
    // disagree.
    return M10(Juncao()
                   .N(c.CodigoAgencia, 4)
                   .N(c.NumeroConta, 5)
                   .N(ATitulo.Carteira, 3)
                   .N(ATitulo.NossoNumero, 8)
                   .Vista());
}

std::string TbqBanco341::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    Juncao agenciaConta;
    agenciaConta.NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "341")
        .NInteiro(c.NumeroConta, 5, Numero::Conta, "341");
    Juncao carteiraNumero;
    carteiraNumero.N(ATitulo.Carteira, 3)
        .NInteiro(ATitulo.NossoNumero, 8, Numero::NossoNumero, "341");
    // The check digit of agency, account, carteira and nosso numero as placed here.
    const std::string dv = M10(Juncao(agenciaConta).Mais(carteiraNumero.Vista()).Vista());
    // Carteira 109, number 12345678, agency 1234 and account 56789 give 10912345678, dv,
    // 123456789, the M10 of those nine digits, and 000: 11 + 1 + 9 + 1 + 3 = 25 places.
    return Juncao(carteiraNumero)
        .Mais(dv)
        .Mais(agenciaConta.Vista())
        .Mais(M10(agenciaConta.Vista()))
        .Mais("000")
        .Str();
}

TbqBancoClasse TbqBanco341::Classe() { return ClasseCompleta<TbqBanco341>(); }

} // namespace bq
