#pragma once
// Not API: the pieces the remittance and return layouts of banks 104, 341 and
// 653 are built from. Remittance records are assembled field by field against
// their position tables and refused rather than written wrong: an identifier
// that does not fit its field, a negative or oversized amount, or a record of
// the wrong width never reaches the bank. Return records are read by
// characters (a Windows-1252 "Ã" is one position, whatever UTF-8 makes of it).
#include "../Currency.h"
#include "../Enumeracoes.h"
#include "../TDateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bq {
class TbqTitulo;
class TbqCobranca;
class TStringList;
}

namespace bq::arquivo {

// --- Remittance --------------------------------------------------------------

// One fixed-width record. Each piece is placed at the 1-based position its
// layout table gives; a piece that would not start there is a programming
// error of the layout and throws at once. Fechar() refuses a record that is
// not exactly as wide as the layout (400 or 240 characters of plain ASCII).
class Registro
{
public:
    explicit Registro(std::size_t largura);
    Registro& Em(std::size_t posicao, std::string_view peca);
    std::string Fechar();

private:
    std::size_t m_largura;
    std::string m_texto;
};

std::string Brancos(int n);
std::string Zeros(int n);

// An(x): left-aligned, blank-filled. Bn(x): right-aligned, blank-filled. For
// texts that may be shortened (names, addresses); identifiers go through
// Identificador below.
std::string A(std::string_view x, int n);
std::string B(std::string_view x, int n);

// The names the refusals give to the fields they are about.
namespace campo {
    inline constexpr const char* NossoNumero = "Nosso número";
    inline constexpr const char* SeuNumero = "Seu número";
    inline constexpr const char* NumeroDocumento = "Número do documento";
    inline constexpr const char* NumeroArquivo = "Número do arquivo";
    inline constexpr const char* CodigoCedente = "Código do cedente";
    inline constexpr const char* Agencia = "Agência";
    inline constexpr const char* DigitoAgencia = "Dígito da agência";
    inline constexpr const char* Conta = "Conta";
    inline constexpr const char* DigitoConta = "Dígito da conta";
    // Numeric fields of the return records.
    inline constexpr const char* DataArquivo = "Data do arquivo";
    inline constexpr const char* Ocorrencia = "Código de ocorrência";
    inline constexpr const char* EspecieDocumento = "Espécie do documento";
    inline constexpr const char* DataVencimento = "Data de vencimento";
    inline constexpr const char* DataCredito = "Data do crédito";
    inline constexpr const char* ValorDocumento = "Valor do documento";
    inline constexpr const char* ValorDespesaCobranca = "Despesa de cobrança";
    inline constexpr const char* ValorIOF = "Valor do IOF";
    inline constexpr const char* ValorAbatimento = "Valor do abatimento";
    inline constexpr const char* ValorDesconto = "Valor do desconto";
    inline constexpr const char* ValorMoraJuros = "Valor de mora/juros";
    inline constexpr const char* ValorOutrasDespesas = "Outras despesas";
    inline constexpr const char* ValorOutrosCreditos = "Outros créditos";
} // namespace campo

enum class Alinhamento { DireitaZeros, EsquerdaBrancos };

// An identifier in a fixed field: DireitaZeros is Nn(x), EsquerdaBrancos is
// An(x). Shorter values are padded as usual and leading zeros may go, but a
// value that would lose any other character is refused, naming the field and
// the title (or only the field when `titulo` is null, for the file's own
// numbers): a nosso numero cut on the left is another title's number.
std::string Identificador(std::string_view valor, int largura, Alinhamento alinhamento,
    const char* nomeCampo, const TbqTitulo* titulo);
inline std::string NId(
    std::string_view valor, int largura, const char* nomeCampo, const TbqTitulo* titulo)
{
    return Identificador(valor, largura, Alinhamento::DireitaZeros, nomeCampo, titulo);
}
inline std::string AId(
    std::string_view valor, int largura, const char* nomeCampo, const TbqTitulo* titulo)
{
    return Identificador(valor, largura, Alinhamento::EsquerdaBrancos, nomeCampo, titulo);
}

// A CPF or CNPJ without its punctuation (".", "/", "-"), which the bank would
// read as part of the number; every other character stays (CNPJs may carry
// letters), then Nn as usual.
std::string Inscricao(std::string_view numero, int largura);

// Amount in whole cents, zero-padded to `digitos`. A negative amount, or one
// with more digits than the field, is refused naming the field and the title.
std::string Dinheiro(Currency valor, int digitos, const char* nomeCampo, const TbqTitulo& titulo);

// ddmmyy and ddmmyyyy; a title without the date (day 0) carries zeros rather
// than 30/12/1899.
std::string DataDDMMAA(TDateTime d);
std::string DataDDMMAAAA(TDateTime d);

// A person's kind in a layout's own codes (CNAB 400: "01", "02", "03").
const char* CodigoInscricao(
    TTipoInscricao tipo, const char* fisica, const char* juridica, const char* outro);

// "Nosso número: %s / Seu número: %s" of a title, the tail of every refusal.
std::string IdentificacaoTitulo(const TbqTitulo& titulo);
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void OcorrenciaInvalida(const TbqTitulo& titulo);

// Payer address block shared by the CNAB 400 details (positions 275-351) and
// the CNAB 240 Q segment (74-153): A40(street number complement) +
// A<bairro>(Bairro) + L8(CEP) + A15(Cidade) + B2(UF).
std::string EnderecoSacado(const TbqTitulo& titulo, int larguraBairro);

// CNAB 400 trailer: "9", 393 blanks, N6(number of records).
std::string Trailer400(int registros);

// The frame of a CNAB 400 remittance: the header (from the first title), one
// detail per title in list order with the record sequence 2, 3 ..., and the
// trailer. Throws "Não há títulos para gerar remessa" for no titles.
bool Remessa400(const TbqCobranca& cob, TStringList& remessa,
    const std::function<std::string(const TbqCobranca&, const TbqTitulo&)>& cabecalho,
    const std::function<std::string(const TbqTitulo&, int sequencia)>& detalhe);

// --- Return ------------------------------------------------------------------

// One record of a return file, sliced by character positions. A line of plain
// ASCII (the usual case) is sliced as it stands; any other is decoded to
// characters once, so that each field is a slice and not a scan of UTF-8 from
// the start. The line is not copied: it must outlive the object.
//
// Numeric fields are read strictly: CNAB numbers are digits only, zero-filled
// to the field's width. A sign, a blank among the digits, any other character
// or a field that the line ends inside makes the file damaged, and the
// refusal names the line, the field and its positions.
class LinhaRetorno
{
public:
    // `numero`: the line's number in the file, counted from 1.
    LinhaRetorno(std::string_view utf8, int numero);
    LinhaRetorno(std::string&&, int) = delete;
    std::size_t Tamanho() const { return m_ascii ? m_texto.size() : m_caracteres.size(); }
    int Numero() const { return m_numero; }
    // Characters inicio..inicio+n-1 (1-based) as UTF-8; positions past the end are absent.
    std::string Copiar(std::size_t inicio, std::size_t n) const;
    // Copiar, blanks and control characters trimmed on both sides.
    std::string Aparado(std::size_t inicio, std::size_t n) const;

    // A number of exactly n digits (ConvertError otherwise).
    std::int64_t Inteiro(std::size_t inicio, std::size_t n, const char* campo) const;
    // An amount written as whole cents in n digits, read exactly.
    Currency Centavos(std::size_t inicio, std::size_t n, const char* campo) const;
    // The fields the layouts read "trimmed": blanks may pad the number on
    // either side, but at least one digit is there and nothing else.
    std::int64_t InteiroAparado(std::size_t inicio, std::size_t n, const char* campo) const;
    Currency CentavosAparado(std::size_t inicio, std::size_t n, const char* campo) const;
    // A code that is either all blanks (-1: the bank left it out) or n digits.
    int CodigoOuBrancos(std::size_t inicio, std::size_t n, const char* campo) const;
    // ddmmyy (two-digit year above 69 is 19yy) and ddmmyyyy. All zeros or all
    // blanks is "no date" (the credit date of a record that settled nothing);
    // anything but digits raises ConvertError and an impossible date DateError.
    TDateTime DataDDMMAA(std::size_t inicio, const char* campo) const;
    TDateTime DataDDMMAAAA(std::size_t inicio, const char* campo) const;

private:
    // The field at full width, or ConvertError when the line ends inside it.
    std::string Campo(std::size_t inicio, std::size_t n, const char* campo) const;
    std::string Danificado(std::size_t inicio, std::size_t n, const char* campo,
        std::string_view texto, const std::string& motivo) const;
    TDateTime Data(std::size_t inicio, std::size_t digitosAno, const char* campo) const;

    std::string_view m_texto;
    bool m_ascii;
    int m_numero;
    std::u32string m_caracteres;
};

// The first steps of every reader (each runs under a LeituraRetorno, which
// puts the collection back when they refuse): clears the collection's titles
// and refuses an empty file (kRetornoVazio). With a `largura`, a first line
// of any other width is refused
// ("Tamanho de registro diferente de %d bytes. Tamanho = %d bytes");
// otherwise the collection takes `layout`. Returns the first line.
LinhaRetorno AbrirRetorno(TbqCobranca& cob, const TStringList& retorno);
LinhaRetorno AbrirRetorno(
    TbqCobranca& cob, const TStringList& retorno, std::size_t largura, TLayoutArquivo layout);

// "01" / "1" and so on: the person codes of the layouts.
TTipoInscricao TipoInscricaoRetorno(
    std::string_view codigo, std::string_view fisica, std::string_view juridica);

// A record the reader took its fields from must be as wide as the layout:
// a shorter one lost its end, whatever fields were left to read.
void ExigirLargura(const LinhaRetorno& linha, std::size_t largura);

// What every CNAB 400 return detail of these banks carries at the same
// positions: 2-3 the beneficiary's kind ("01", "02", other), 4-17 its CPF or
// CNPJ, 18-21 the agency, 38-62 seu numero, 153-165 document, 176-188
// collection expense, 215-227 IOF, 228-240 rebate, 241-253 discount, 267-279
// interest, 280-292 other credits (trimmed), 325-354 the payer's name.
void LerDetalheComum400(const LinhaRetorno& linha, TbqTitulo& titulo);

// The details of a CNAB 400 return: the file must be one whole file
// (ExigirMoldura with kMolduraCnab400), and every line between the header
// and the trailer that begins with "1" becomes a copy of `modelo` (the
// header's fields) filled by `lerDetalhe`, added to the collection's titles.
// Other lines are passed over. A detail of another width than 400 is damaged.
void LerDetalhes400(TbqCobranca& cob, const TStringList& retorno, const TbqTitulo& modelo,
    void (*lerDetalhe)(const LinhaRetorno&, TbqTitulo&));

} // namespace bq::arquivo
