#include "PreparacaoBoleto_p.h"
#include "PrepararLayout.h"

#include "../TbqTitulo.h"

namespace bq {

using namespace preparacao;

TModeloBoleto PrepararLayoutSemRegistro(TbqTitulo& ATitulo)
{
    // The nosso numero is printed bare, whatever the account asks.
    const TCaixasBoleto caixas = PrepararCaixas(ATitulo, true, false);

    // Its report title has no leading blank.
    TModeloBoleto m = NovoModelo(TLayoutBoleto::TBoletoSemRegistro, ATitulo, caixas,
        Instrucoes(ATitulo, false, true), false);

    const std::string nomeBanco = ATitulo.Cedente.ContaBancaria.Banco.Nome();
    ParaCadaParte(m, [&](TParteBoleto& p, bool) {
        // The older form's captions.
        p.lblNomeCedente = "Cedente";
        p.lblSacado = "Sacado";
        p.lblAgenciaCodigoCedente = "Agência/Código Cedente";
        p.lblSacadoCPFCGC = "CPF/CNPJ do Sacado";

        p.txtNomeBanco = nomeBanco;
        p.Logotipo = "399";
        p.txtCodigoBanco = CodigoDigito(ATitulo);
        p.lblLocalPagamento = kLocalPagamentoHSBC;
        p.txtEspecieMoeda = "REAL";
        p.txtAceite.clear();
        p.txtEspecieDocumento.clear();
        p.txtDataProcessamento.clear();
        p.txtCodigoBaixa.clear();
    });
    m.Recibo.lblReciboSacado = "Recibo do Sacado";

    PreencherCodigoBarras(m, ATitulo);
    // This form always shows its heading, never the digitable line, on the receipt.
    m.Recibo.lblReciboSacadoVisivel = true;
    m.Recibo.txtLinhaDigitavelVisivel = false;
    m.Recibo.txtLinhaDigitavel.clear();
    m.Recibo.lblReciboPagador.clear();
    return m;
}

} // namespace bq
