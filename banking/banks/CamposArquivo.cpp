/*
 * Writes the fixed-width records of remittance files and reads those of return files. On the way
 * out, field helpers turn title data into padded pieces, a record object checks that each piece
 * lands on its position, and a frame function puts header, details and trailer in order. On the
 * way in, the opening functions clear the collection and wrap the first line, and each detail line
 * is then sliced by character position into a copy of a model title. Values that do not fit, or
 * cannot be read, raise exceptions that name the field and the title or line.
 */
#include "CamposArquivo_p.h"

#include "../Exception.h"
#include "../Rotinas.h"
#include "../TbqCobranca.h"
#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "MolduraRetorno_p.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace bq::arquivo {

Registro::Registro(std::size_t largura)
    : m_largura(largura)
{
    m_texto.reserve(largura);
}

Registro& Registro::Em(std::size_t posicao, std::string_view peca)
{
    // The next free position is the current length plus one: after a first piece of 1 character,
    // only position 2 is accepted. Length is counted in bytes, which equals characters only for
    // ASCII, a condition that Fechar enforces.
    if (m_texto.size() + 1 != posicao)
        throw std::logic_error("layout: piece meant for position " + std::to_string(posicao)
            + " would start at " + std::to_string(m_texto.size() + 1));
    m_texto.append(peca);
    return *this;
}

std::string Registro::Fechar()
{
    bool ascii = true;
    for (char c : m_texto)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Both conditions are needed: a two-byte character could bring the byte count up to the width
    // while the record is one character short. The message counts characters, so it can show the
    // expected width when only the ASCII rule failed.
    if (!ascii || m_texto.size() != m_largura)
        throw Exception("Registro de " + std::to_string(ContarCaracteres(m_texto))
            + " caracteres; o leiaute do arquivo pede " + std::to_string(m_largura));
    // Moves the text out, so a record can be closed only once and the object must not be used
    // afterwards.
    return std::move(m_texto);
}

std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// The boolean passed to AjustarTexto selects left alignment; A and B differ only in that flag.
std::string A(std::string_view x, int n) { return AjustarTexto(x, n, true, ' '); }

std::string B(std::string_view x, int n) { return AjustarTexto(x, n, false, ' '); }

// Returns one of the pointers it was given, so the result lives as long as the caller's strings.
// Any kind other than the two named ones takes the last code.
const char* CodigoInscricao(
    TTipoInscricao tipo, const char* fisica, const char* juridica, const char* outro)
{
    switch (tipo) {
    case tiPessoaFisica:
        return fisica;
    case tiPessoaJuridica:
        return juridica;
    default:
        return outro;
    }
}

std::string IdentificacaoTitulo(const TbqTitulo& t)
{
    return Formatar("Nosso número: %s / Seu número: %s", { t.NossoNumero, t.SeuNumero });
}

void OcorrenciaInvalida(const TbqTitulo& t)
{
    throw Exception("Ocorrência inválida em remessa - " + IdentificacaoTitulo(t));
}

std::string Identificador(std::string_view valor, int largura, Alinhamento alinhamento,
    const char* nomeCampo, const TbqTitulo* titulo)
{
    // Alignment decides the padding as well: blanks for left-aligned text, zeros for right-aligned
    // numbers. The fit test and the final adjustment must receive the same pair, or the test would
    // approve a cut that the adjustment makes differently.
    const bool esquerda = alinhamento == Alinhamento::EsquerdaBrancos;
    const char preenchimento = esquerda ? ' ' : '0';
    // What the field would drop must be padding (blanks on the right) or
    // leading zeros.
    if (!CabeSemCortar(valor, largura, esquerda, preenchimento)) {
        std::string msg = Formatar("O campo %s (\"%s\") não cabe no arquivo (tamanho %s)",
            { nomeCampo, std::string(valor), std::to_string(largura) });
        if (titulo)
            msg += " - " + IdentificacaoTitulo(*titulo);
        throw Exception(msg);
    }
    return AjustarTexto(valor, largura, esquerda, preenchimento);
}

// "123.456.789-09" in a field of 14 loses its punctuation and becomes "00012345678909".
std::string Inscricao(std::string_view numero, int largura)
{
    std::string limpo;
    limpo.reserve(numero.size());
    for (char c : numero)
        if (c != '.' && c != '/' && c != '-')
            limpo.push_back(c);
    return AjustarTexto(limpo, largura, false, '0');
}

std::string Dinheiro(Currency valor, int digitos, const char* nomeCampo, const TbqTitulo& titulo)
{
    const std::int64_t centavos = valor.Cents();
    // Checked before the conversion to text, so a minus sign can never be counted as a digit or
    // land among the padding zeros.
    if (centavos < 0)
        throw Exception(Formatar("O valor %s (%s) não pode ser negativo no arquivo remessa - %s",
            { nomeCampo, valor.FormatarBR(), IdentificacaoTitulo(titulo) }));
    std::string t = std::to_string(centavos);
    // Must come before the padding: with more digits than the field, the unsigned subtraction
    // below would wrap to a huge count. When it fits, 12345 cents in 13 digits becomes
    // "0000000012345".
    if (t.size() > static_cast<std::size_t>(digitos))
        throw Exception(Formatar("O valor %s (%s) não cabe nos %s dígitos do arquivo remessa - %s",
            { nomeCampo, valor.FormatarBR(), std::to_string(digitos),
                IdentificacaoTitulo(titulo) }));
    t.insert(0, static_cast<std::size_t>(digitos) - t.size(), '0');
    return t;
}

std::string DataDDMMAA(TDateTime d) { return d.IsZero() ? Zeros(6) : d.FormatarDDMMYY(); }

std::string DataDDMMAAAA(TDateTime d) { return d.IsZero() ? Zeros(8) : d.FormatarDDMMYYYY(); }

// The block is 65 characters plus larguraBairro: 12 fills the 77 positions of the CNAB 400 detail,
// and 15 the 80 of the CNAB 240 segment. Changing any width here shifts both layouts.
std::string EnderecoSacado(const TbqTitulo& t, int larguraBairro)
{
    const TbqEndereco& e = t.Sacado.Endereco;
    // The postal code is left-aligned and filled with zeros on the right, unlike numeric fields,
    // so "01310" becomes "01310000".
    return A(e.Rua + " " + e.Numero + " " + e.Complemento, 40) + A(e.Bairro, larguraBairro)
        + AjustarTexto(e.CEP.str(), 8, true, '0') + A(e.Cidade, 15) + B(e.Estado.str(), 2);
}

std::string Trailer400(int registros)
{
    // The widths add up to 1 + 393 + 6 = 400. The count is the file's own number, not a title's,
    // hence the null title.
    return Registro(400)
        .Em(1, "9")
        .Em(2, Brancos(393))
        .Em(395, NId(std::to_string(registros), 6, "Sequência do registro", nullptr))
        .Fechar();
}

bool Remessa400(const TbqCobranca& cob, TStringList& remessa,
    const std::function<std::string(const TbqCobranca&, const TbqTitulo&)>& cabecalho,
    const std::function<std::string(const TbqTitulo&, int sequencia)>& detalhe)
{
    // The output is emptied before the check for titles, so a refused call still discards what the
    // list held.
    remessa.Clear();
    const TbqTituloList& titulos = cob.Titulos;
    if (titulos.Count() == 0)
        throw Exception("Não há títulos para gerar remessa");
    remessa.Add(cabecalho(cob, titulos[0]));
    // The header is record 1, so the title at index 0 gets sequence 2. With three titles the
    // details are 2 to 4 and the trailer receives 5, which is both its own sequence and the total
    // number of records.
    for (int i = 0; i < titulos.Count(); ++i)
        remessa.Add(detalhe(titulos[i], i + 2));
    remessa.Add(Trailer400(titulos.Count() + 2));
    return true;
}

// --- Return ------------------------------------------------------------------

LinhaRetorno::LinhaRetorno(std::string_view utf8, int numero)
    : m_texto(utf8)
    , m_ascii(true)
    , m_numero(numero)
{
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            // The first non-ASCII byte settles the matter: the whole line is decoded once, and
            // from then on Tamanho and Copiar work on code points instead of bytes.
            m_ascii = false;
            m_caracteres = ParaU32(utf8);
            break;
        }
}

std::string LinhaRetorno::Copiar(std::size_t inicio, std::size_t n) const
{
    // Guards both branches: inicio - 1 would wrap for 0, and substr throws when the start lies
    // beyond the end. A start within the line may still yield fewer than n characters.
    if (inicio < 1 || inicio > Tamanho())
        return {};
    if (m_ascii)
        return std::string(m_texto.substr(inicio - 1, n));
    return ParaUtf8(std::u32string_view(m_caracteres).substr(inicio - 1, n));
}

std::string LinhaRetorno::Aparado(std::size_t inicio, std::size_t n) const
{
    return Aparar(Copiar(inicio, n));
}

namespace {

    bool Algarismos(std::string_view t)
    {
        for (char c : t)
            if (c < '0' || c > '9')
                return false;
        // An empty text is not a number, which is what makes an all-blank field fail in
        // InteiroAparado.
        return !t.empty();
    }

    // Digits only (checked by the caller), at most 18 of them: no overflow.
    std::int64_t ValorDosAlgarismos(std::string_view t)
    {
        std::int64_t v = 0;
        for (char c : t)
            v = v * 10 + (c - '0');
        return v;
    }

    // Also true for an empty text; callers here pass fields that Campo has already checked for
    // full width.
    bool Repetido(std::string_view t, char c)
    {
        return t.find_first_not_of(c) == std::string_view::npos;
    }

    // Returns a view into the argument, so the caller must keep the original string alive. Only
    // spaces are trimmed; a tab stays and then fails the digit test.
    std::string_view SemBrancosEmVolta(std::string_view t)
    {
        const std::size_t ini = t.find_first_not_of(' ');
        if (ini == std::string_view::npos)
            return {};
        return t.substr(ini, t.find_last_not_of(' ') - ini + 1);
    }

    bool DataExiste(int ano, int mes, int dia)
    {
        using namespace std::chrono;
        // The calendar check rejects dates such as 29/02/2023 or month 13, but std::chrono accepts
        // year 0, so that is excluded separately.
        return ano >= 1
            && year_month_day(
                year(ano), month(static_cast<unsigned>(mes)), day(static_cast<unsigned>(dia)))
                   .ok();
    }

} // namespace

// Only builds the message; the caller picks the exception type. The last position is inclusive: 13
// characters from 153 are reported as 153 to 165.
std::string LinhaRetorno::Danificado(std::size_t inicio, std::size_t n, const char* campo,
    std::string_view texto, const std::string& motivo) const
{
    return Formatar("Arquivo retorno danificado - linha %s, campo %s (posições %s a %s): '%s' %s",
        { std::to_string(m_numero), campo, std::to_string(inicio), std::to_string(inicio + n - 1),
            std::string(texto), motivo });
}

std::string LinhaRetorno::Campo(std::size_t inicio, std::size_t n, const char* campo) const
{
    std::string texto = Copiar(inicio, n);
    // Any character outside ASCII is refused by the callers, whatever its width.
    if (ContarCaracteres(texto) != n)
        throw ConvertError(Danificado(inicio, n, campo, texto,
            "está incompleto: a linha tem " + std::to_string(Tamanho()) + " caracteres"));
    return texto;
}

std::int64_t LinhaRetorno::Inteiro(std::size_t inicio, std::size_t n, const char* campo) const
{
    const std::string texto = Campo(inicio, n, campo);
    if (!Algarismos(texto))
        throw ConvertError(Danificado(
            inicio, n, campo, texto, "não é um número de " + std::to_string(n) + " algarismos"));
    // The value is accumulated without an overflow check, so layouts must not ask for fields wider
    // than 18 digits.
    return ValorDosAlgarismos(texto);
}

Currency LinhaRetorno::Centavos(std::size_t inicio, std::size_t n, const char* campo) const
{
    return Currency::FromCents(Inteiro(inicio, n, campo));
}

std::int64_t LinhaRetorno::InteiroAparado(
    std::size_t inicio, std::size_t n, const char* campo) const
{
    const std::string texto = Campo(inicio, n, campo);
    const std::string_view numero = SemBrancosEmVolta(texto);
    // Blanks inside the number survive the trimming, so "  150 " reads as 150 while "1 50" is
    // refused. The message quotes the untrimmed field, so its text matches the reported positions.
    if (!Algarismos(numero))
        throw ConvertError(Danificado(inicio, n, campo, texto, "não é um número"));
    return ValorDosAlgarismos(numero);
}

Currency LinhaRetorno::CentavosAparado(std::size_t inicio, std::size_t n, const char* campo) const
{
    return Currency::FromCents(InteiroAparado(inicio, n, campo));
}

int LinhaRetorno::CodigoOuBrancos(std::size_t inicio, std::size_t n, const char* campo) const
{
    const std::string texto = Campo(inicio, n, campo);
    // Tested before the digits, because blanks would fail that test. The result -1 cannot collide
    // with a code, since a sign is never accepted; "00" is the code 0.
    if (Repetido(texto, ' '))
        return -1;
    if (!Algarismos(texto))
        throw ConvertError(Danificado(inicio, n, campo, texto,
            "não é um número de " + std::to_string(n) + " algarismos nem está em branco"));
    // Narrows to int, so the field should have at most 9 digits.
    return static_cast<int>(ValorDosAlgarismos(texto));
}

TDateTime LinhaRetorno::Data(std::size_t inicio, std::size_t digitosAno, const char* campo) const
{
    // Day and month take 4 characters, so the field is 6 or 8 wide depending on the year.
    const std::size_t n = 4 + digitosAno;
    const std::string texto = Campo(inicio, n, campo);
    // "No date" has to be recognised first: blanks would fail the digit test, and zeros would fail
    // as day 0 of month 0.
    if (Repetido(texto, '0') || Repetido(texto, ' '))
        return TDateTime();
    if (!Algarismos(texto))
        throw ConvertError(Danificado(inicio, n, campo, texto, "não é uma data"));
    const std::string_view t(texto);
    const int dia = static_cast<int>(ValorDosAlgarismos(t.substr(0, 2)));
    const int mes = static_cast<int>(ValorDosAlgarismos(t.substr(2, 2)));
    int ano = static_cast<int>(ValorDosAlgarismos(t.substr(4)));
    // Year 70 becomes 1970 and 69 becomes 2069. The century must be added before the date is
    // validated, since leap years depend on the full year.
    if (digitosAno == 2)
        ano += ano > 69 ? 1900 : 2000;
    if (!DataExiste(ano, mes, dia))
        throw DateError(Danificado(inicio, n, campo, texto, "não é uma data válida"));
    return TDateTime::FromDate(ano, mes, dia);
}

TDateTime LinhaRetorno::DataDDMMAA(std::size_t inicio, const char* campo) const
{
    return Data(inicio, 2, campo);
}

TDateTime LinhaRetorno::DataDDMMAAAA(std::size_t inicio, const char* campo) const
{
    return Data(inicio, 4, campo);
}

LinhaRetorno AbrirRetorno(TbqCobranca& cob, const TStringList& retorno)
{
    // The titles are cleared even when the file turns out to be empty and the call throws.
    cob.Titulos.Clear();
    if (retorno.Count() == 0)
        throw Exception(kRetornoVazio);
    // The returned object views the first string of the list, so the list must stay alive and
    // unchanged while the header is being read.
    return LinhaRetorno(retorno[0], 1);
}

LinhaRetorno AbrirRetorno(
    TbqCobranca& cob, const TStringList& retorno, std::size_t largura, TLayoutArquivo layout)
{
    const LinhaRetorno cabecalho = AbrirRetorno(cob, retorno);
    if (cabecalho.Tamanho() != largura)
        throw Exception(Formatar("Tamanho de registro diferente de %d bytes. Tamanho = %d bytes",
            { std::to_string(largura), std::to_string(cabecalho.Tamanho()) }));
    // Set only after the width is accepted, so a refused first line leaves the layout as it was.
    cob.LayoutArquivo = layout;
    return cabecalho;
}

// The comparison is exact, including leading zeros: "1" does not match "01". A blank or truncated
// code falls through to tiOutro.
TTipoInscricao TipoInscricaoRetorno(
    std::string_view codigo, std::string_view fisica, std::string_view juridica)
{
    if (codigo == fisica)
        return tiPessoaFisica;
    if (codigo == juridica)
        return tiPessoaJuridica;
    return tiOutro;
}

// Text fields are copied untrimmed and come out short or empty on a truncated line, while the
// amounts throw. A line cut after the last amount therefore passes here, and the width check in
// LerDetalhes400 catches it.
void LerDetalheComum400(const LinhaRetorno& l, TbqTitulo& t)
{
    t.Cedente.TipoInscricao = TipoInscricaoRetorno(l.Copiar(2, 2), "01", "02");
    t.Cedente.NumeroCPFCGC = l.Copiar(4, 14);
    t.Cedente.ContaBancaria.CodigoAgencia = l.Copiar(18, 4);
    t.SeuNumero = l.Copiar(38, 25);
    t.ValorDocumento = l.Centavos(153, 13, campo::ValorDocumento);
    t.ValorDespesaCobranca = l.Centavos(176, 13, campo::ValorDespesaCobranca);
    t.ValorIOF = l.Centavos(215, 13, campo::ValorIOF);
    t.ValorAbatimento = l.Centavos(228, 13, campo::ValorAbatimento);
    t.ValorDesconto = l.Centavos(241, 13, campo::ValorDesconto);
    t.ValorMoraJuros = l.Centavos(267, 13, campo::ValorMoraJuros);
    t.ValorOutrosCreditos = l.CentavosAparado(280, 13, campo::ValorOutrosCreditos);
    t.Sacado.Nome = l.Copiar(325, 30);
}

void ExigirLargura(const LinhaRetorno& linha, std::size_t largura)
{
    if (linha.Tamanho() != largura)
        throw Exception(
            Formatar("Arquivo retorno danificado - linha %s: o registro tem %s caracteres, o "
                     "layout tem %s",
                { std::to_string(linha.Numero()), std::to_string(linha.Tamanho()),
                    std::to_string(largura) }));
}

void LerDetalhes400(TbqCobranca& cob, const TStringList& retorno, const TbqTitulo& modelo,
    void (*lerDetalhe)(const LinhaRetorno&, TbqTitulo&))
{
    // Runs before any title is created, and its result serves as the exclusive end of the loop.
    // Index 0 is the header, so reading starts at 1.
    const int trailer = ExigirMoldura(retorno, kMolduraCnab400);
    for (int i = 1; i < trailer; ++i) {
        const std::string& texto = retorno[i];
        if (texto.empty() || texto[0] != '1')
            continue;
        auto titulo = std::make_unique<TbqTitulo>(modelo);
        // Line numbers count from 1 and skipped lines still advance the index, so error messages
        // match the position in the file.
        const LinhaRetorno detalhe(texto, i + 1);
        lerDetalhe(detalhe, *titulo);
        // Checked after the fields are read, so a damaged field is reported by name before the
        // general complaint about width. It still precedes the insertion, so no title from a line
        // of the wrong width enters the collection.
        ExigirLargura(detalhe, 400);
        // Inserting at Count() appends in file order and hands over ownership. Titles from earlier
        // lines are already in the collection if a later line throws.
        cob.Titulos.Insert(cob.Titulos.Count(), std::move(titulo));
    }
}

} // namespace bq::arquivo
