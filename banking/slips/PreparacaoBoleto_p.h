#pragma once
// Not API: the steps and field rules that the four slip preparations share.
#include "TModeloBoleto.h"

#include "../TDateTime.h"

#include <string>
#include <string_view>

namespace bq {
class TbqTitulo;
class TbqPessoa;
}

namespace bq::preparacao {

// The five boxes a bank's FormatarBoleto may rewrite, and the CIP.
struct TCaixasBoleto
{
    std::string AgenciaCodigoCedente;
    std::string NossoNumero;
    std::string Carteira;
    std::string EspecieDocumento;
    std::string UsoBanco;
    std::string CIP;
};

// The account's bank code, three digits.
std::string CodigoBanco(const TbqTitulo& t);

// Empty, blank or all-zero nosso numero: "Nosso Número em branco ou
// Inválido (…)!"; anything but digits: ConvertError. Checked on the text, so a
// nosso numero of any length is judged without overflow.
void ValidarNossoNumero(const std::string& nossoNumero);

// Presets of the boxes (agency "CodigoAgencia/CodigoCedente", or the code alone;
// nosso numero with "-" and the check digit when asked), then the bank's
// FormatarBoleto. Validates the nosso numero first.
TCaixasBoleto PrepararCaixas(
    const TbqTitulo& t, bool agenciaSoCodigoCedente, bool nossoNumeroComDigito);

// The instruction lines of a form: the standard lines the title asks for
// (protest, rebate, discount, interest) and the title's own lines, the title's
// first when `doTituloPrimeiro`; then, when `fiduciarias`, the three lines of a
// title sold to a fiduciary (correspondent bank "320").
TStringList Instrucoes(const TbqTitulo& t, bool doTituloPrimeiro, bool fiduciarias);

// A model of the form with its report title ("Cobrança - " + document + the
// bank's name + the payer, after a blank when `tituloComEspaco`; asking the
// bank plug-in for the name raises "O banco %s não está disponível") and every
// part filled by the field rules all four forms share; the delivery receipt
// and the registration slip are enabled as the title asks.
TModeloBoleto NovoModelo(TLayoutBoleto layout, const TbqTitulo& t, const TCaixasBoleto& caixas,
    const TStringList& instrucoes, bool tituloComEspaco);

// Calls f(part, isDeliveryReceipt) for the four parts, top to bottom.
template <class F> void ParaCadaParte(TModeloBoleto& m, F&& f)
{
    f(m.Entrega, true);
    f(m.Recibo, false);
    f(m.Registro, false);
    f(m.Compensacao, false);
}

// Reads the barcode (last: its errors come after every other) into the
// compensation slip, and shows the digitable line on the payer's receipt when
// the beneficiary asks for it ("1"), the heading otherwise.
void PreencherCodigoBarras(TModeloBoleto& m, TbqTitulo& t);

// The bank's code, a hyphen and its check digit ("341-7").
std::string CodigoDigito(const TbqTitulo& t);

// Shared texts.
std::string Maiusculas(std::string_view texto);
std::string Data(TDateTime data); // dd/mm/yyyy; "" for no date
// "CPF: 123.456.789-01", "CNPJ: 12.345.678/0001-90", or the bare number.
std::string DocumentoPessoa(const TbqPessoa& p);

inline constexpr const char* kLocalPagamentoLayout
    = "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)";
inline constexpr const char* kLocalPagamentoQualquerAgencia
    = "Local de Pagamento (Pagável preferencialmente em qualquer Agência ";
inline constexpr const char* kLocalPagamentoHSBC
    = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
inline constexpr const char* kInstrucoesBeneficiario = "Instruções (Todas as informações deste "
                                                       "bloqueto são de exclusiva responsabilidade "
                                                       "do beneficiário.)";
inline constexpr const char* kInstrucoesSacadorAvalista
    = "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
      "Sacador/Avalista.)";

} // namespace bq::preparacao
