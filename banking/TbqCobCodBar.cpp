#include "TbqCobCodBar.h"

#include "Rotinas.h"

namespace bq {

namespace {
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
} // namespace

std::string TbqCobCodBar::LinhaDigitavel() const
{
    const std::string f1 = Campo(Trecho(Codigo, 1, 4) + Trecho(Codigo, 20, 5), 5);
    const std::string f2 = Campo(Trecho(Codigo, 25, 10), 5);
    const std::string f3 = Campo(Trecho(Codigo, 35, 10), 5);
    return f1 + " " + f2 + " " + f3 + " " + Trecho(Codigo, 5, 1) + " " + Trecho(Codigo, 6, 14);
}

std::string TbqCobCodBar::GerarPadraoBarras() const
{
    static constexpr const char* kLarguras[10] = {"00110", "10001", "01001", "11000", "00101",
                                                  "10100", "01100", "00011", "10010", "01010"};
    for (char c : Codigo)
        if (c < '0' || c > '9')
            return "Erro";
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
    for (char c : padrao)
        largura += c == '1' ? 3 : 1;
    QImage img(largura, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    int x = 0;
    for (std::size_t j = 0; j < padrao.size(); ++j) {
        const int w = padrao[j] == '1' ? 3 : 1;
        if (j % 2 == 0)
            for (int dx = 0; dx < w; ++dx)
                for (int y = 0; y < 50; ++y)
                    img.setPixel(x + dx, y, qRgb(0, 0, 0));
        x += w;
    }
    return img;
}

} // namespace bq
