#pragma once
// What a printed slip shows, box by box, before anything is drawn: the
// preparation routines (PrepararLayout.h) fill it from a title and the slip
// layout (slips/render) draws it. Field names are the layout's component names;
// the layout adds each part's suffix ("Entrega", none, 2, 3), so txtNossoNumero
// of Registro is the box txtNossoNumero2.
#include "../TStringList.h"

#include <string>

namespace bq {

// The four layout forms. TBoleto serves every bank; the other three serve
// bank 021, bank 104 and unregistered slips of bank 399.
enum class TLayoutBoleto { TBoleto, TBoleto021, TBoleto104, TBoletoSemRegistro };

// One part (band) of the slip. The four parts carry the same boxes; a part
// draws the ones it has (the delivery receipt has no instructions, the
// registration slip no guarantor).
struct TParteBoleto
{
    // Printed at all (the delivery receipt and the registration slip are optional).
    bool Habilitada = true;

    // Bank box: the name, or the logo of the bank whose three-digit code is in
    // Logotipo ("" = no logo); at most one logo per part.
    std::string txtNomeBanco;
    double txtNomeBancoFonte = 10; // points
    std::string Logotipo;
    bool LogotipoNaFrente = false; // drawn over the name box
    std::string txtCodigoBanco;

    std::string lblLocalPagamento;
    std::string txtLocalPagamento;
    double txtLocalPagamentoFonte = 8;
    std::string txtDataVencimento;

    std::string lblNomeCedente;
    std::string txtNomeCedente;
    std::string txtEnderecoCedente;
    // Without an address the name takes the address's place in the box.
    bool txtEnderecoCedenteVisivel = false;
    std::string lblAgenciaCodigoCedente;
    std::string txtAgenciaCodigoCedente;

    std::string txtDataDocumento;
    std::string txtNumeroDocumento;
    std::string txtEspecieDocumento;
    std::string txtAceite;
    std::string txtDataProcessamento;
    std::string txtNossoNumero;

    std::string txtUsoBanco;
    std::string txtCIP;
    std::string txtCarteira;
    std::string txtEspecieMoeda;
    std::string txtQuantidadeMoeda;
    std::string txtValorMoeda;
    std::string txtValorDocumento;

    std::string txtValorDescontoAbatimento;
    std::string lblValorDescontoAbatimentoB; // "(-) Outras Deduções"
    std::string txtValorDescontoAbatimentoB;
    std::string txtValorMoraMulta;
    std::string lblValorMoraMultaB; // "(+) Outros Acréscimos"
    std::string txtValorMoraMultaB;
    std::string txtValorCobrado;

    std::string lblInstrucoes;
    TStringList txtInstrucoes;

    std::string lblSacado;
    std::string txtSacadoNome;
    std::string txtSacadoRuaNumeroComplemento;
    std::string txtSacadoCEPBairroCidadeEstado;
    std::string lblSacadoCPFCGC;
    std::string txtSacadoCPFCGC;
    std::string txtCodigoBaixa;

    std::string lblSacadoAvalista;
    std::string txtSacadoAvalistaNome;
    std::string txtSacadoAvalistaCPFCGC;

    // Payer's receipt: the heading, or the digitable line with its caption.
    std::string lblReciboSacado;
    bool lblReciboSacadoVisivel = true;
    std::string txtLinhaDigitavel;
    std::string lblReciboPagador;
    bool txtLinhaDigitavelVisivel = false;

    // Bank 021: "CHAVE ASBACE: " and the key, below the instructions.
    std::string txtChaveASBACE;
    // Bank 104: the digitable line once more, at the top of the payer's receipt.
    std::string txtLinhaDigitavel4;
};

struct TModeloBoleto
{
    TLayoutBoleto Layout = TLayoutBoleto::TBoleto;
    // The report's title (print-job and PDF document name).
    std::string Titulo;

    TParteBoleto Entrega; // QRBandComprovanteEntrega
    TParteBoleto Recibo; // QRSubDetail1
    TParteBoleto Registro; // QRFichaRegistro
    TParteBoleto Compensacao; // bandDetalhe

    // The compensation slip's txtLinhaDigitavel3 and the 44 digits of its bars
    // (imgCodigoBarras3).
    std::string txtLinhaDigitavel3;
    std::string CodigoBarras;
};

} // namespace bq
