#include "CamposArquivo_p.h"

#include "../Exception.h"
#include "../Rotinas.h"
#include "../TbqCobranca.h"
#include "../TbqTitulo.h"
#include "../Utf8.h"

#include <limits>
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
    if (!ascii || m_texto.size() != m_largura)
        throw Exception("Registro de " + std::to_string(ContarCaracteres(m_texto))
            + " caracteres; o leiaute do arquivo pede " + std::to_string(m_largura));
    return std::move(m_texto);
}

std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

std::string A(std::string_view x, int n) { return AjustarTexto(x, n, true, ' '); }

std::string B(std::string_view x, int n) { return AjustarTexto(x, n, false, ' '); }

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
    if (centavos < 0)
        throw Exception(Formatar("O valor %s (%s) não pode ser negativo no arquivo remessa - %s",
            { nomeCampo, valor.FormatarBR(), IdentificacaoTitulo(titulo) }));
    std::string t = std::to_string(centavos);
    if (t.size() > static_cast<std::size_t>(digitos))
        throw Exception(Formatar("O valor %s (%s) não cabe nos %s dígitos do arquivo remessa - %s",
            { nomeCampo, valor.FormatarBR(), std::to_string(digitos),
                IdentificacaoTitulo(titulo) }));
    t.insert(0, static_cast<std::size_t>(digitos) - t.size(), '0');
    return t;
}

std::string DataDDMMAA(TDateTime d) { return d.IsZero() ? Zeros(6) : d.FormatarDDMMYY(); }

std::string DataDDMMAAAA(TDateTime d) { return d.IsZero() ? Zeros(8) : d.FormatarDDMMYYYY(); }

std::string EnderecoSacado(const TbqTitulo& t, int larguraBairro)
{
    const TbqEndereco& e = t.Sacado.Endereco;
    return A(e.Rua + " " + e.Numero + " " + e.Complemento, 40) + A(e.Bairro, larguraBairro)
        + AjustarTexto(e.CEP.str(), 8, true, '0') + A(e.Cidade, 15) + B(e.Estado.str(), 2);
}

std::string Trailer400(int registros)
{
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
    remessa.Clear();
    const TbqTituloList& titulos = cob.Titulos;
    if (titulos.Count() == 0)
        throw Exception("Não há títulos para gerar remessa");
    remessa.Add(cabecalho(cob, titulos[0]));
    for (int i = 0; i < titulos.Count(); ++i)
        remessa.Add(detalhe(titulos[i], i + 2));
    remessa.Add(Trailer400(titulos.Count() + 2));
    return true;
}

// --- Return ------------------------------------------------------------------

LinhaRetorno::LinhaRetorno(std::string_view utf8)
    : m_texto(utf8)
    , m_ascii(true)
{
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            m_ascii = false;
            m_caracteres = ParaU32(utf8);
            break;
        }
}

std::string LinhaRetorno::Copiar(std::size_t inicio, std::size_t n) const
{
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

LinhaRetorno AbrirRetorno(TbqCobranca& cob, const TStringList& retorno)
{
    cob.Titulos.Clear();
    if (retorno.Count() == 0)
        throw Exception("O retorno está vazio. Não há dados para processar");
    return LinhaRetorno(retorno[0]);
}

LinhaRetorno AbrirRetorno(
    TbqCobranca& cob, const TStringList& retorno, std::size_t largura, TLayoutArquivo layout)
{
    const LinhaRetorno cabecalho = AbrirRetorno(cob, retorno);
    if (cabecalho.Tamanho() != largura) {
        cob.LayoutArquivo = laOutro;
        throw Exception(Formatar("Tamanho de registro diferente de %d bytes. Tamanho = %d bytes",
            { std::to_string(largura), std::to_string(cabecalho.Tamanho()) }));
    }
    cob.LayoutArquivo = layout;
    return cabecalho;
}

namespace {

    [[noreturn]] void NaoInteiro(std::string_view texto)
    {
        throw ConvertError("'" + std::string(texto) + "' não é um valor inteiro válido");
    }

    bool Algarismos(std::string_view t)
    {
        for (char c : t)
            if (c < '0' || c > '9')
                return false;
        return true;
    }

    bool ZerosOuBrancos(std::string_view t)
    {
        if (t.empty())
            return true;
        const char c = t[0];
        if (c != '0' && c != ' ')
            return false;
        return t.find_first_not_of(c) == std::string_view::npos;
    }

    int Parte(std::string_view t, std::size_t pos, std::size_t n)
    {
        const std::string_view p = t.substr(pos, n);
        if (p.size() != n || !Algarismos(p))
            throw ConvertError("'" + std::string(t) + "' não é uma data válida");
        int v = 0;
        for (char c : p)
            v = v * 10 + (c - '0');
        return v;
    }

    TDateTime DataRetorno(std::string_view texto, std::size_t digitosAno)
    {
        if (ZerosOuBrancos(texto))
            return TDateTime();
        const int dia = Parte(texto, 0, 2);
        const int mes = Parte(texto, 2, 2);
        int ano = Parte(texto, 4, digitosAno);
        if (digitosAno == 2)
            ano += ano > 69 ? 1900 : 2000;
        return TDateTime::FromDate(ano, mes, dia);
    }

} // namespace

std::int64_t Inteiro(std::string_view texto)
{
    std::size_t i = 0;
    bool negativo = false;
    if (!texto.empty() && (texto[0] == '-' || texto[0] == '+')) {
        negativo = texto[0] == '-';
        i = 1;
    }
    if (i == texto.size())
        NaoInteiro(texto);
    std::int64_t v = 0;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c < '0' || c > '9')
            NaoInteiro(texto);
        // Accumulate negatively so that the most negative value parses too.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_sub_overflow(v, c - '0', &v))
            NaoInteiro(texto);
    }
    if (!negativo) {
        if (v == std::numeric_limits<std::int64_t>::min())
            NaoInteiro(texto);
        v = -v;
    }
    return v;
}

int InteiroCurto(std::string_view texto)
{
    const std::int64_t v = Inteiro(texto);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        NaoInteiro(texto);
    return static_cast<int>(v);
}

Currency Centavos(std::string_view texto) { return Currency::FromCents(Inteiro(texto)); }

TDateTime DataRetornoDDMMAA(std::string_view texto) { return DataRetorno(texto, 2); }

TDateTime DataRetornoDDMMAAAA(std::string_view texto) { return DataRetorno(texto, 4); }

TTipoInscricao TipoInscricaoRetorno(
    std::string_view codigo, std::string_view fisica, std::string_view juridica)
{
    if (codigo == fisica)
        return tiPessoaFisica;
    if (codigo == juridica)
        return tiPessoaJuridica;
    return tiOutro;
}

void LerDetalheComum400(const LinhaRetorno& l, TbqTitulo& t)
{
    t.Cedente.TipoInscricao = TipoInscricaoRetorno(l.Copiar(2, 2), "01", "02");
    t.Cedente.NumeroCPFCGC = l.Copiar(4, 14);
    t.Cedente.ContaBancaria.CodigoAgencia = l.Copiar(18, 4);
    t.SeuNumero = l.Copiar(38, 25);
    t.ValorDocumento = Centavos(l.Copiar(153, 13));
    t.ValorDespesaCobranca = Centavos(l.Copiar(176, 13));
    t.ValorIOF = Centavos(l.Copiar(215, 13));
    t.ValorAbatimento = Centavos(l.Copiar(228, 13));
    t.ValorDesconto = Centavos(l.Copiar(241, 13));
    t.ValorMoraJuros = Centavos(l.Copiar(267, 13));
    t.ValorOutrosCreditos = Centavos(l.Aparado(280, 13));
    t.Sacado.Nome = l.Copiar(325, 30);
}

void LerDetalhes400(TbqCobranca& cob, const TStringList& retorno, const TbqTitulo& modelo,
    void (*lerDetalhe)(const LinhaRetorno&, TbqTitulo&))
{
    for (int i = 1; i + 1 < retorno.Count(); ++i) {
        const std::string& texto = retorno[i];
        if (texto.empty() || texto[0] != '1')
            continue;
        auto titulo = std::make_unique<TbqTitulo>(modelo);
        lerDetalhe(LinhaRetorno(texto), *titulo);
        cob.Titulos.Insert(cob.Titulos.Count(), std::move(titulo));
    }
}

} // namespace bq::arquivo
