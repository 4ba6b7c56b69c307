/*
 * Decides which form a title prints on and runs the preparation routine for that form.
 * PrepararLayout relies on EscolherLayout for the choice, so a new form needs a rule there and a
 * case in the switch.
 */
#include "PreparacaoBoleto_p.h"
#include "PrepararLayout.h"

#include "../TbqTitulo.h"

namespace bq {

TLayoutBoleto EscolherLayout(const TbqTitulo& ATitulo)
{
    const std::string codigo = preparacao::CodigoBanco(ATitulo);
    // A registered title of bank 399 fails this test, matches none of the codes below and gets the
    // standard form.
    if (codigo == "399" && ATitulo.CobrancaRegistrada == 0)
        return TLayoutBoleto::TBoletoSemRegistro;
    if (codigo == "104")
        return TLayoutBoleto::TBoleto104;
    if (codigo == "021")
        return TLayoutBoleto::TBoleto021;
    return TLayoutBoleto::TBoleto;
}

TModeloBoleto PrepararLayout(TbqTitulo& ATitulo)
{
    switch (EscolherLayout(ATitulo)) {
    case TLayoutBoleto::TBoletoSemRegistro:
        return PrepararLayoutSemRegistro(ATitulo);
    case TLayoutBoleto::TBoleto104:
        return PrepararLayout104(ATitulo);
    case TLayoutBoleto::TBoleto021:
        return PrepararLayout021(ATitulo);
    // The standard form leaves the switch and is prepared by the return after it, which also gives
    // the function a result on every path.
    case TLayoutBoleto::TBoleto:
        break;
    }
    return PrepararLayoutPadrao(ATitulo);
}

} // namespace bq
