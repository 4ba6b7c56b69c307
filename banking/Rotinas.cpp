#include "Rotinas.h"

#include "Exception.h"
#include "Utf8.h"

#include <QChar>

#include <cstdint>

namespace bq {

namespace {

[[noreturn]] void NaoNumerico(std::string_view texto, std::size_t i)
{
    // Name the whole offending character, even when it is a multi-byte one.
    std::size_t fim = i + 1;
    while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80)
        ++fim;
    throw ConvertError("'" + std::string(texto.substr(i, fim - i)) + "' não é um valor inteiro válido");
}

int Algarismo(std::string_view texto, std::size_t i)
{
    const char c = texto[i];
    if (c < '0' || c > '9')
        NaoNumerico(texto, i);
    return c - '0';
}

char32_t Maiuscula(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // Simple one-to-one case mapping: a character never grows into two.
    return QChar::toUpper(c);
}

char32_t Dobrar(char32_t c)
{
    if (c >= 0x20 && c <= 0x7E)
        return c == U'?' ? U' ' : c;
    switch (c) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4:
        return U'A';
    case 0xC7:
        return U'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB:
        return U'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF:
        return U'I';
    case 0xD1:
        return U'N';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6:
        return U'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC:
        return U'U';
    default:
        return U' ';
    }
}

int RestoModulo11(std::string_view texto, int base)
{
    int soma = 0;
    int peso = 2;
    for (std::size_t k = texto.size(); k-- > 0;) {
        soma = (soma + Algarismo(texto, k) * peso) % 11;
        if (++peso > base)
            peso = 2;
    }
    return soma;
}

} // namespace

std::string AjustarTexto(std::string_view texto, int largura, bool alinharEsquerda, char preenchimento)
{
    const bool alfanumerico = (preenchimento >= '0' && preenchimento <= '9') ||
                              (preenchimento >= 'A' && preenchimento <= 'Z') ||
                              (preenchimento >= 'a' && preenchimento <= 'z');
    if (!alfanumerico)
        preenchimento = ' ';
    if (preenchimento >= 'a' && preenchimento <= 'z')
        preenchimento = static_cast<char>(preenchimento - 32);
    if (largura <= 0)
        return {};

    std::u32string t = ParaU32(texto);
    std::size_t ini = 0;
    std::size_t fim = t.size();
    while (ini < fim && t[ini] <= 0x20)
        ++ini;
    while (fim > ini && t[fim - 1] <= 0x20)
        --fim;

    std::string limpo;
    limpo.reserve(fim - ini);
    for (std::size_t i = ini; i < fim; ++i)
        limpo.push_back(static_cast<char>(Dobrar(Maiuscula(t[i]))));

    const std::size_t w = static_cast<std::size_t>(largura);
    if (limpo.size() >= w)
        return alinharEsquerda ? limpo.substr(0, w) : limpo.substr(limpo.size() - w);
    const std::string enchimento(w - limpo.size(), preenchimento);
    return alinharEsquerda ? limpo + enchimento : enchimento + limpo;
}

std::string DigitoModulo10(std::string_view texto)
{
    int soma = 0;
    int peso = 2;
    for (std::size_t k = texto.size(); k-- > 0;) {
        const int p = Algarismo(texto, k) * peso;
        soma = (soma + p / 10 + p % 10) % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return std::to_string((10 - soma) % 10);
}

std::string DigitoModulo11(std::string_view texto, int base, bool bruto)
{
    const int r = RestoModulo11(texto, base);
    if (bruto)
        return std::to_string(r);
    const int d = 11 - r;
    return d >= 10 ? "0" : std::to_string(d);
}

std::string DigitoModulo11Base9(std::string_view texto)
{
    return DigitoModulo11(texto, 9, false);
}

std::string DigitoModulo11Alternativo(std::string_view texto, int base, bool bruto)
{
    const int r = RestoModulo11(texto, base);
    if (bruto)
        return std::to_string(r);
    if (r == 0)
        return "1";
    if (r == 1)
        return "0";
    return std::to_string(11 - r);
}

std::string DigitoPesos1973(std::string_view texto)
{
    static constexpr std::string_view kPesos = "019731973197319731973";
    if (texto.size() > kPesos.size())
        throw ConvertError("DigitoPesos1973: o texto '" + std::string(texto) + "' tem mais de 21 dígitos");
    int soma = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        soma += Algarismo(texto, i) * (kPesos[i] - '0');
    return std::to_string(soma % 10);
}

std::string RemoverZerosEsquerda(std::string_view texto)
{
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '-' || (c >= '1' && c <= '9'))
            return std::string(texto.substr(i));
    }
    return {};
}

std::string Aparar(std::string_view texto)
{
    std::size_t ini = 0;
    std::size_t fim = texto.size();
    while (ini < fim && static_cast<unsigned char>(texto[ini]) <= ' ')
        ++ini;
    while (fim > ini && static_cast<unsigned char>(texto[fim - 1]) <= ' ')
        --fim;
    return std::string(texto.substr(ini, fim - ini));
}

std::string AplicarMascara(std::string_view mascara, std::string_view valor)
{
    // Split the sections on unescaped ";".
    std::u32string m = ParaU32(mascara);
    std::u32string secoes[3];
    int s = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] == U'\\' && i + 1 < m.size() && s == 0) {
            secoes[0].push_back(m[i]);
            secoes[0].push_back(m[++i]);
        } else if (m[i] == U';' && s < 2) {
            ++s;
        } else {
            secoes[s].push_back(m[i]);
        }
    }
    const bool valorTemLiterais = !secoes[1].empty() && secoes[1][0] != U'0';
    const char32_t branco = secoes[2].empty() ? U'_' : secoes[2][0];

    // The mask as a list of positions: a literal character or a value slot (0).
    std::u32string formato = secoes[0];
    bool reverso = false;
    if (!formato.empty() && formato[0] == U'!') {
        reverso = true;
        formato.erase(0, 1);
    }
    std::u32string itens;         // literal char, or 0 for a slot
    for (std::size_t i = 0; i < formato.size(); ++i) {
        const char32_t c = formato[i];
        if (c == U'\\' && i + 1 < formato.size())
            itens.push_back(formato[++i]);
        else if (c == U'#' || c == U'0' || c == U'9')
            itens.push_back(0);
        else
            itens.push_back(c);
    }

    const std::u32string v = ParaU32(valor);
    std::u32string r(itens.size(), U' ');
    if (!reverso) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < itens.size(); ++i) {
            if (itens[i] != 0) {
                r[i] = itens[i];
                if (valorTemLiterais && k < v.size())
                    ++k;
            } else {
                r[i] = k < v.size() ? v[k++] : branco;
            }
        }
    } else {
        std::size_t k = v.size();
        for (std::size_t i = itens.size(); i-- > 0;) {
            if (itens[i] != 0) {
                r[i] = itens[i];
                if (valorTemLiterais && k > 0)
                    --k;
            } else {
                r[i] = k > 0 ? v[--k] : branco;
            }
        }
    }
    return ParaUtf8(r);
}

std::string FatorDeVencimento(TDateTime vencimento)
{
    if (vencimento.IsZero())
        return "0000";
    static const std::int64_t kBase = TDateTime::FromDate(1997, 10, 7).DayNumber();
    const std::int64_t n = vencimento.DayNumber() - kBase;
    if (n < 0)
        throw DateError("Data de vencimento " + vencimento.FormatarDDMMYYYYBarras() +
                        " anterior a 07/10/1997: não há fator de vencimento para ela");
    const std::int64_t fator = n >= 10000 ? 1000 + (n - 10000) % 9000 : n;
    std::string t = std::to_string(fator);
    return std::string(4 - t.size(), '0') + t;
}

} // namespace bq
