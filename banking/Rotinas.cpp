#include "Rotinas.h"

#include "CopiaCurta_p.h"
#include "Exception.h"
#include "Utf8.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace bq {

namespace {

    [[noreturn]] void NaoNumerico(std::string_view texto, std::size_t i)
    {
        // Name the whole offending character, even when it is a multi-byte one.
        std::size_t fim = i + 1;
        while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80)
            ++fim;
        throw ConvertError(
            "'" + std::string(texto.substr(i, fim - i)) + "' não é um valor inteiro válido");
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
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC3:
        case 0xC4:
            return U'A';
        case 0xC7:
            return U'C';
        case 0xC8:
        case 0xC9:
        case 0xCA:
        case 0xCB:
            return U'E';
        case 0xCC:
        case 0xCD:
        case 0xCE:
        case 0xCF:
            return U'I';
        case 0xD1:
            return U'N';
        case 0xD2:
        case 0xD3:
        case 0xD4:
        case 0xD5:
        case 0xD6:
            return U'O';
        case 0xD9:
        case 0xDA:
        case 0xDB:
        case 0xDC:
            return U'U';
        default:
            return U' ';
        }
    }

    int RestoModulo11(std::string_view texto, int base)
    {
        if (SaoAlgarismos(texto)) {
            std::int64_t soma = 0;
            int peso = 2;
            for (std::size_t k = texto.size(); k-- > 0;) {
                soma += (texto[k] - '0') * peso;
                peso = peso == base ? 2 : peso + 1;
            }
            return static_cast<int>(soma % 11);
        }
        // Products summed whole and reduced once: 9 x 10 per digit cannot overflow
        // for any text that fits in memory. Scanned from the right, so a non-digit
        // is named as before (the rightmost one).
        std::int64_t soma = 0;
        int peso = 2;
        for (std::size_t k = texto.size(); k-- > 0;) {
            soma += Algarismo(texto, k) * peso;
            if (++peso > base)
                peso = 2;
        }
        return static_cast<int>(soma % 11);
    }

    // Upper case, then the kept set, for every ASCII character (the general
    // path's Maiuscula and Dobrar agree with this on each of them).
    constexpr std::array<char, 128> kAscii = [] {
        std::array<char, 128> t {};
        for (int c = 0; c < 128; ++c) {
            if (c >= 'a' && c <= 'z')
                t[c] = static_cast<char>(c - 32);
            else if (c < 0x20 || c > 0x7E || c == '?')
                t[c] = ' ';
            else
                t[c] = static_cast<char>(c);
        }
        return t;
    }();

    // Without the blanks and control characters at either end.
    std::string_view Aparado(std::string_view t)
    {
        const char* b = t.data();
        const char* e = b + t.size();
        while (b < e && static_cast<unsigned char>(*b) <= 0x20)
            ++b;
        while (e > b && static_cast<unsigned char>(e[-1]) <= 0x20)
            --e;
        return { b, static_cast<std::size_t>(e - b) };
    }

    bool SoAscii(std::string_view texto)
    {
        for (const char c : texto)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }

    // Upper-cased, trimmed and folded through code points: what AjustarTexto
    // cuts or pads when the text is not plain ASCII.
    std::string LimpoGeral(std::string_view texto)
    {
        const std::u32string t = ParaU32(texto);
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
        return limpo;
    }

    char Enchimento(char preenchimento)
    {
        const bool alfanumerico = (preenchimento >= '0' && preenchimento <= '9')
            || (preenchimento >= 'A' && preenchimento <= 'Z')
            || (preenchimento >= 'a' && preenchimento <= 'z');
        if (!alfanumerico)
            return ' ';
        if (preenchimento >= 'a' && preenchimento <= 'z')
            return static_cast<char>(preenchimento - 32);
        return preenchimento;
    }

    // Cleans an ASCII text into its place in destino (w wide) and fills the rest;
    // false when the text is not plain ASCII after all.
    bool AjustarAscii(
        std::string_view a, char* destino, std::size_t w, bool alinharEsquerda, char preenchimento)
    {
        const std::size_t n = std::min(a.size(), w);
        const std::size_t inicio = alinharEsquerda ? 0 : a.size() - n;
        if (a.size() > w && !SoAscii(alinharEsquerda ? a.substr(n) : a.substr(0, inicio)))
            return false;
        curto::Preencher(destino + (alinharEsquerda ? n : 0), w - n, preenchimento);
        if (!alinharEsquerda)
            destino += w - n;
        const char* origem = a.data() + inicio;
        std::size_t i = 0;
        // Digits stand for themselves: eight at a time when eight are digits.
        for (; i + 8 <= n && SaoAlgarismos(std::string_view(origem + i, 8)); i += 8)
            std::memcpy(destino + i, origem + i, 8);
        for (; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(origem[i]);
            if (c >= 0x80)
                return false;
            destino[i] = kAscii[c];
        }
        return true;
    }

    // The same through code points, for any other text (kept out of line: the
    // usual fields never need it).
    [[gnu::noinline]] void AjustarGeral(std::string_view texto, char* destino, std::size_t w,
        bool alinharEsquerda, char preenchimento)
    {
        std::fill_n(destino, w, preenchimento);
        const std::string limpo = LimpoGeral(texto);
        const std::size_t n = std::min(limpo.size(), w);
        if (alinharEsquerda)
            std::copy_n(limpo.data(), n, destino);
        else
            std::copy_n(limpo.data() + limpo.size() - n, n, destino + w - n);
    }

} // namespace

char DigitoModulo10DeAlgarismos(const char* algarismos, std::size_t n)
{
    // The digits of 2 x d, for the digits weighted 2.
    static constexpr int kDobro[10] = { 0, 2, 4, 6, 8, 1, 3, 5, 7, 9 };
    int soma = 0;
    std::size_t k = n;
    for (; k >= 2; k -= 2)
        soma += kDobro[algarismos[k - 1] - '0'] + (algarismos[k - 2] - '0');
    if (k == 1)
        soma += kDobro[algarismos[0] - '0'];
    return static_cast<char>('0' + (10 - soma % 10) % 10);
}

void AjustarTextoEm(
    char* destino, std::string_view texto, int largura, bool alinharEsquerda, char preenchimento)
{
    if (largura <= 0)
        return;
    preenchimento = Enchimento(preenchimento);
    const std::size_t w = static_cast<std::size_t>(largura);
    // Texts of plain ASCII, the fields of nearly every title, are cleaned
    // straight into place; anything else goes through code points, since the
    // width counts characters, not bytes.
    if (!AjustarAscii(Aparado(texto), destino, w, alinharEsquerda, preenchimento))
        AjustarGeral(texto, destino, w, alinharEsquerda, preenchimento);
}

std::string AjustarTexto(
    std::string_view texto, int largura, bool alinharEsquerda, char preenchimento)
{
    std::string r(largura > 0 ? static_cast<std::size_t>(largura) : 0, ' ');
    AjustarTextoEm(r.data(), texto, largura, alinharEsquerda, preenchimento);
    return r;
}

bool CabeSemCortar(std::string_view texto, int largura, bool alinharEsquerda, char preenchimento)
{
    preenchimento = Enchimento(preenchimento);
    const std::size_t w = largura > 0 ? static_cast<std::size_t>(largura) : 0;
    // What the field would cut, cleaned as AjustarTexto cleans it.
    const auto soEnchimento = [&](std::string_view limpo, bool ascii) {
        if (limpo.size() <= w)
            return true;
        const std::string_view cortado
            = alinharEsquerda ? limpo.substr(w) : limpo.substr(0, limpo.size() - w);
        for (const char c : cortado)
            if ((ascii ? kAscii[static_cast<unsigned char>(c)] : c) != preenchimento)
                return false;
        return true;
    };
    const std::string_view a = Aparado(texto);
    if (a.size() <= w)
        return true; // a UTF-8 text never has more characters than bytes
    if (SoAscii(a))
        return soEnchimento(a, true);
    return soEnchimento(LimpoGeral(texto), false);
}

std::string DigitoModulo10(std::string_view texto)
{
    if (SaoAlgarismos(texto))
        return std::string(1, DigitoModulo10DeAlgarismos(texto.data(), texto.size()));
    std::int64_t soma = 0;
    int peso = 2;
    for (std::size_t k = texto.size(); k-- > 0;) {
        const int p = Algarismo(texto, k) * peso;
        soma += p > 9 ? p - 9 : p; // the digits of a product of two digits
        peso = 3 - peso;
    }
    return std::string(1, static_cast<char>('0' + (10 - soma % 10) % 10));
}

std::string DigitoModulo11(std::string_view texto, int base, bool bruto)
{
    const int r = RestoModulo11(texto, base);
    if (bruto)
        return std::to_string(r);
    const int d = 11 - r;
    return std::string(1, d >= 10 ? '0' : static_cast<char>('0' + d));
}

std::string DigitoModulo11Base9(std::string_view texto) { return DigitoModulo11(texto, 9, false); }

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
        throw ConvertError(
            "DigitoPesos1973: o texto '" + std::string(texto) + "' tem mais de 21 dígitos");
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

std::string Aparar(std::string_view texto) { return std::string(Aparado(texto)); }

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
    std::u32string itens; // literal char, or 0 for a slot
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

int FatorDeVencimentoNumero(TDateTime vencimento)
{
    if (vencimento.IsZero())
        return 0;
    static const std::int64_t kBase = TDateTime::FromDate(1997, 10, 7).DayNumber();
    const std::int64_t n = vencimento.DayNumber() - kBase;
    if (n < 0)
        throw DateError("Data de vencimento " + vencimento.FormatarDDMMYYYYBarras()
            + " anterior a 07/10/1997: não há fator de vencimento para ela");
    return static_cast<int>(n >= 10000 ? 1000 + (n - 10000) % 9000 : n);
}

std::string FatorDeVencimento(TDateTime vencimento)
{
    int fator = FatorDeVencimentoNumero(vencimento);
    std::string t(4, '0');
    for (int i = 3; i >= 0; --i, fator /= 10)
        t[static_cast<std::size_t>(i)] = static_cast<char>('0' + fator % 10);
    return t;
}

} // namespace bq
