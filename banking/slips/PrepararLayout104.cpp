/*
 * Builds the print model of a slip in the TBoleto104 form. The boxes are worked out first and the
 * model is made from them; the loop then overwrites captions in each part. The bar code step comes
 * last, and the receipt's extra digitable line is copied only after it.
 */
#include "PreparacaoBoleto_p.h"
#include "PrepararLayout.h"

#include "../TbqTitulo.h"

namespace bq {

using namespace preparacao;

TModeloBoleto PrepararLayout104(TbqTitulo& ATitulo)
{
    const auto& conta = ATitulo.Cedente.ContaBancaria;
    const TCaixasBoleto caixas = PrepararCaixas(ATitulo, false, conta.ImprimirDigitoBoleto == 1);

    TModeloBoleto m = NovoModelo(
        TLayoutBoleto::TBoleto104, ATitulo, caixas, Instrucoes(ATitulo, false, true), true);

    const bool sacador = conta.BoletoResponsabilidade == "S";
    ParaCadaParte(m, [&](TParteBoleto& p, bool entrega) {
        p.txtNomeBanco.clear();
        p.txtNomeBancoFonte = entrega ? 10 : 15;
        p.Logotipo = "104";
        p.txtCodigoBanco = CodigoDigito(ATitulo);
        p.lblLocalPagamento = "Local de Pagamento";
        p.lblInstrucoes = sacador ? "Instruções (Texto de Responsabilidade do Sacador/Avalista)"
                                  : "Instruções (Texto de Responsabilidade do Beneficiário)";
    });
    // Must follow the loop, which writes its own caption into every part; this one differs by the
    // full stop after Avalista.
    if (sacador)
        m.Registro.lblInstrucoes = "Instruções (Texto de Responsabilidade do Sacador/Avalista.)";

    PreencherCodigoBarras(m, ATitulo);
    m.Recibo.txtLinhaDigitavel4 = m.txtLinhaDigitavel3;
    return m;
}

} // namespace bq
