/*
 * Derives the typed line, the bar pattern and the picture from Codigo, which stays unchanged.
 * LinhaDigitavel has a direct path for 44 digits and a general one, assembled from Trecho and
 * Campo, for other contents; a change of layout has to be made in both. Imagem draws what
 * GerarPadraoBarras returns, so the two must agree on which positions are bars.
 */
#include "TbqCobCodBar.h"

#include "Rotinas.h"

#include <algorithm>

namespace bq {

namespace {
    // inicio1 counts from 1; a start past the end gives an empty text, where substr alone could
    // throw.
    std::string Trecho(const std::string& c, std::size_t inicio1, std::size_t n)
    {
        return inicio1 - 1 < c.size() ? c.substr(inicio1 - 1, n) : std::string();
    }

    std::string Campo(const std::string& digitos, std::size_t antesDoPonto)
    {
        std::string campo = digitos + DigitoModulo10(digitos);
        if (campo.size() > antesDoPonto)
            campo.insert(antesDoPonto, ".");
        return campo;
    }
    // Modulo 10 of a field of N digits (N fixed, so the loop unrolls).
    template <std::size_t N> char Modulo10(const char* d)
    {
        // 7 doubled is 14, whose digits add up to 5.
        static constexpr int kDobro[10] = { 0, 2, 4, 6, 8, 1, 3, 5, 7, 9 }; // digits of 2 x d
        int soma = 0;
        for (std::size_t k = 0; k < N; ++k) {
            const int a = d[N - 1 - k] - '0';
            soma += k % 2 == 0 ? kDobro[a] : a;
        }
        // The outer remainder turns 10 into 0: a sum of 30 gives 0, a sum of 27 gives 3.
        return static_cast<char>('0' + (10 - soma % 10) % 10);
    }
} // namespace

std::string TbqCobCodBar::LinhaDigitavel() const
{
    if (Codigo.size() == 44 && SaoAlgarismos(Codigo)) {
        // The usual barcode, written in place.
        const char* c = Codigo.data();
        // Field 1 comes from two separate stretches of the barcode; joining them first gives
        // Modulo10 one continuous run.
        char campo1[9];
        std::copy_n(c, 4, campo1);
        std::copy_n(c + 19, 5, campo1 + 4);
        std::string l(54, ' ');
        char* o = l.data();
        std::copy_n(campo1, 5, o);
        o[5] = '.';
        std::copy_n(campo1 + 5, 4, o + 6);
        o[10] = Modulo10<9>(campo1);
        for (int f = 0; f < 2; ++f) { // fields 2 and 3: ten digits each
            const char* d = c + 24 + 10 * f;
            // Field 2 starts at 12 and field 3 at 25: each takes 12 characters plus a blank
            // already present in l.
            char* s = o + 12 + 13 * f;
            std::copy_n(d, 5, s);
            s[5] = '.';
            std::copy_n(d + 5, 5, s + 6);
            s[11] = Modulo10<10>(d);
        }
        o[38] = c[4];
        std::copy_n(c + 5, 14, o + 40);
        return l;
    }
    const std::string f1 = Campo(Trecho(Codigo, 1, 4) + Trecho(Codigo, 20, 5), 5);
    const std::string f2 = Campo(Trecho(Codigo, 25, 10), 5);
    const std::string f3 = Campo(Trecho(Codigo, 35, 10), 5);
    return f1 + " " + f2 + " " + f3 + " " + Trecho(Codigo, 5, 1) + " " + Trecho(Codigo, 6, 14);
}

std::string TbqCobCodBar::GerarPadraoBarras() const
{
    static constexpr const char* kLarguras[10] = { "00110", "10001", "01001", "11000", "00101",
        "10100", "01100", "00011", "10010", "01010" };
    for (char c : Codigo)
        if (c < '0' || c > '9')
            return "Erro";
    // Digits go in pairs, one as bars and one as spaces, so their count must be even.
    const std::string d = Codigo.size() % 2 ? "0" + Codigo : Codigo;
    std::string r = "0000";
    r.reserve(4 + d.size() * 5 + 3);
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
        const char* barras = kLarguras[d[i] - '0'];
        const char* espacos = kLarguras[d[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            r.push_back(barras[k]);
            r.push_back(espacos[k]);
        }
    }
    r += "100";
    return r;
}

QImage TbqCobCodBar::Imagem() const
{
    const std::string padrao = GerarPadraoBarras();
    if (padrao == "Erro")
        return QImage();
    int largura = 0;
    // Each digit has two wide and three narrow elements, 9 pixels in all: 4 + 44 x 9 + 5 = 405.
    for (char c : padrao)
        largura += c == '1' ? 3 : 1;
    QImage img(largura, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    int x = 0;
    for (std::size_t j = 0; j < padrao.size(); ++j) {
        const int w = padrao[j] == '1' ? 3 : 1;
        // Even positions are bars; spaces only advance x over the white fill.
        if (j % 2 == 0)
            for (int dx = 0; dx < w; ++dx)
                for (int y = 0; y < 50; ++y)
                    img.setPixel(x + dx, y, qRgb(0, 0, 0));
        x += w;
    }
    return img;
}

} // namespace bq
