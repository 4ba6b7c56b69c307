/*
 * Builds the print model in the general TBoleto form, with the differences between banks decided
 * by comparing three-digit bank codes. The model is first made from the prepared boxes and
 * instructions, then each part gets its bank box and place-of-payment caption, then a few banks
 * have single boxes replaced or emptied. These corrections must follow NovoModelo, whose texts
 * they overwrite; the bar code is filled last.
 */
#include "PreparacaoBoleto_p.h"
#include "PrepararLayout.h"

#include "../TbqTitulo.h"

namespace bq {

using namespace preparacao;

namespace {

    // Bank box and code box of the standard form, and the place-of-payment caption,
    // which names the bank when the bank box shows its name.
    void ApresentarBanco(
        TParteBoleto& p, const TbqTitulo& t, const std::string& codigo, bool entrega)
    {
        const std::string& correspondente = t.Cedente.ContaBancaria.BancoCorrespondente;
        p.txtNomeBanco = t.Cedente.ContaBancaria.Banco.Nome();
        p.txtNomeBancoFonte = 10;
        p.Logotipo.clear();
        p.LogotipoNaFrente = false;
        p.txtCodigoBanco = CodigoDigito(t);

        // Puts the logo in place of the name. Clearing txtNomeBanco matters beyond the bank box,
        // as the caption chosen at the end of ApresentarBanco reads it.
        const auto logotipo = [&](bool naFrente) {
            p.Logotipo = codigo;
            p.LogotipoNaFrente = naFrente;
            p.txtNomeBanco.clear();
        };
        if (codigo == "094" || codigo == "457" || codigo == "604" || codigo == "329"
            || codigo == "643" || codigo == "224" || codigo == "707" || codigo == "756"
            || codigo == "748") {
            logotipo(true);
        } else if (codigo == "653" || codigo == "341") {
            logotipo(false);
        } else if (codigo == "212") {
            // The logo is drawn over the name box on the delivery receipt only.
            logotipo(entrega);
            p.txtNomeBancoFonte = 15;
        } else if (codigo == "246") {
            logotipo(false);
            if (!entrega)
                p.txtNomeBancoFonte = 15;
        } else if (codigo == "033") {
            // The delivery receipt shows Santander by name.
            if (!entrega)
                logotipo(false);
            // Outside the if, so the larger font also applies to the delivery receipt, where the
            // name is kept.
            p.txtNomeBancoFonte = 15;
        } else if (codigo == "356" || codigo == "399") {
            // Set directly instead of through logotipo, so the logo and the name both stay.
            p.Logotipo = codigo;
        } else if (codigo == "004") {
            p.txtNomeBancoFonte = 8;
        }

        // Fixed texts replace the result of CodigoDigito. For 237 this happens only with
        // correspondent 229 or 707; otherwise the computed text stands.
        if (codigo == "094")
            p.txtCodigoBanco = "094-1";
        else if (codigo == "329")
            p.txtCodigoBanco = "329-8";
        else if (codigo == "748")
            p.txtCodigoBanco = "748-X";
        else if (codigo == "237" && correspondente == "229")
            p.txtCodigoBanco = "237-2";
        else if (codigo == "237" && correspondente == "707")
            p.txtCodigoBanco = "237-4";

        // Has to run after the logo branches, because the last case uses what they left in
        // txtNomeBanco: 004 keeps its name, so its caption includes it.
        if (codigo == "341")
            p.lblLocalPagamento
                = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
        else if (codigo == "399")
            p.lblLocalPagamento = kLocalPagamentoHSBC;
        else if (codigo == "409")
            p.lblLocalPagamento
                = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
        else if (codigo == "001" || codigo == "329"
            || (codigo == "237" && (correspondente == "229" || correspondente == "707")))
            p.lblLocalPagamento = "Local de Pagamento";
        else
            p.lblLocalPagamento = kLocalPagamentoQualquerAgencia + p.txtNomeBanco + ")";
    }

} // namespace

TModeloBoleto PrepararLayoutPadrao(TbqTitulo& ATitulo)
{
    const std::string codigo = CodigoBanco(ATitulo);
    const auto& conta = ATitulo.Cedente.ContaBancaria;
    const TCaixasBoleto caixas
        = PrepararCaixas(ATitulo, codigo == "399", conta.ImprimirDigitoBoleto == 1);

    // Bank 329 puts the title's own lines before the generated ones.
    TModeloBoleto m = NovoModelo(
        TLayoutBoleto::TBoleto, ATitulo, caixas, Instrucoes(ATitulo, codigo == "329", true), true);

    const bool naoRegistrada = ATitulo.CobrancaRegistrada == 0;
    ParaCadaParte(m, [&](TParteBoleto& p, bool entrega) {
        ApresentarBanco(p, ATitulo, codigo, entrega);
        if (codigo == "399") {
            // FormatarBoleto399 leaves the kind of document empty; this form shows PD.
            p.txtEspecieDocumento = "PD";
            p.txtEspecieMoeda = "REAL";
        }
        // Tests the text already in the box, not ATitulo.Carteira, so it relies on the carteira
        // having been written as exactly 101.
        if (codigo == "033" && p.txtCarteira == "101")
            p.txtCarteira = "RCR";
        // Two captions are emptied along with the amounts, so those boxes carry no label either.
        if (codigo == "341" && naoRegistrada) {
            p.txtCarteira.clear();
            p.txtValorDescontoAbatimento.clear();
            p.txtValorCobrado.clear();
            p.txtValorMoraMultaB.clear();
            p.lblValorDescontoAbatimentoB.clear();
            p.lblValorMoraMultaB.clear();
        }
        if (codigo == "399" && naoRegistrada)
            p.txtCodigoBaixa.clear();
    });

    PreencherCodigoBarras(m, ATitulo);
    return m;
}

} // namespace bq
