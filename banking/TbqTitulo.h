#pragma once
#include "Currency.h"
#include "Enumeracoes.h"
#include "TDateTime.h"
#include "TStringList.h"
#include "TbqCedente.h"
#include "TbqCobCodBar.h"
#include "TbqPessoa.h"

#include <string>

namespace bq {

// A receivable title: what a slip shows and what a bank file carries. A plain
// value holder; reading CodigoBarra() is the only thing that writes into it
// (ChaveASBACE).
class TbqTitulo
{
public:
    TbqTitulo() = default;
    TbqTitulo(const TbqTitulo&) = default;
    TbqTitulo& operator=(const TbqTitulo&) = default;
    virtual ~TbqTitulo() = default;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    std::string OcorrenciaOriginal;
    std::string MotivoRejeicaoComando;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    TbqCedente Cedente;
    TbqPessoa Sacado;
    TbqPessoa SacadoAvalista;
    std::string SeuNumero;
    std::string NossoNumero;
    std::string NumeroDocumento;
    std::string Carteira;
    std::string Parcela;
    std::string DataJuliana;
    std::string ChaveASBACE;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento;
    TDateTime DataDocumento;
    TDateTime DataVencimento;
    TDateTime DataOcorrencia;
    TDateTime DataCredito;
    TDateTime DataAbatimento;
    TDateTime DataDesconto;
    TDateTime DataMoraJuros;
    TDateTime DataProtesto;
    TDateTime DataBaixa;
    Currency ValorDocumento;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    TStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1; // 0 selects bank 399's unregistered product
    int GeraObsevacaoPadraoVariaveis = 0;

    // Copies every field (DataJuliana and ChaveASBACE included: bank 399's
    // unregistered free field and bank 021's slip read them from the copy).
    void Assign(const TbqTitulo& outro) { *this = outro; }
    friend bool operator==(const TbqTitulo&, const TbqTitulo&) = default;

    // The nosso numero check digit of the beneficiary account's bank.
    std::string CalcularDigitoNossoNumero() const;
    std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // A new barcode: bank, currency 9, general check digit, due factor, amount in
    // cents and the bank's 25-digit free field. Throws rather than build a
    // barcode no bank would accept (free field not 25 digits, amount negative or
    // above 99.999.999,99, due date before 07/10/1997). Rewrites ChaveASBACE.
    TbqCobCodBar CodigoBarra();

    // The printed slip, defined with the slip form (banking/slips/render,
    // library korvo_banking_slips). Each prepares the form EscolherLayout
    // picks (slips/PrepararLayout.h, whose errors they raise) and frees it on
    // every path. Visualizar shows a modal preview; Imprimir prints one copy
    // on A4 on the default printer, without a dialog.
    void Visualizar();
    void Imprimir();
    // Page 1 of the standard form (whatever the bank), monochrome, page-sized
    // at 96 dpi (794 x 1123).
    QImage ImagemBoleto();
    // Its lower part: the rectangle (35, 720)-(762, page height) of
    // ImagemBoleto, unscaled at the top left of a page-wide image 404 high.
    QImage ImagemFichaCompensacao();
    // Writes the slip to the temporary folder as NomeArquivoPDF names it
    // (overwriting) and returns the path; MensagemInstrucao is cleared and
    // given the payer's-receipt instruction lines. OrigemGeracao other than "A"
    // sends a printed slip to the first printer with "PDF" in its name. An
    // Operacao starting with "I" then prints the slip, with "V" previews it.
    // Throws FileError when the PDF cannot be written whole (nothing is then
    // left under its name).
    std::string GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
        TStringList& MensagemInstrucao);

    // Sum of three decimal texts (pt-BR decimal comma) in the shortest form.
    // Nothing in the system calls it; kept for callers of the published API.
    std::string ModuloHsbc(
        const std::string& Valor1, const std::string& Valor2, const std::string& Valor3) const;
};

} // namespace bq
