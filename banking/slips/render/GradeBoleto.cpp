/*
 * Draws the parts of a slip into a report band as rules, labels, images and filled boxes.
 * Coordinates are in millimetres within the part, and the drawing methods add m_topo to y when
 * they place an item. Caixa and Cabecalho build on Texto, Horizontal and Vertical, and Texto
 * passes through Caber, so their texts shrink to fit. Instrucoes and Barras throw when their
 * content cannot be drawn.
 */
#include "GradeBoleto_p.h"

#include "LogotipoBanco.h"

#include "../../Exception.h"
#include "../../TbqCobCodBar.h"

#include "platform/report/box.h"
#include "platform/report/image_box.h"
#include "platform/report/label.h"
#include "platform/report/rule.h"
#include "platform/report/text_measure.h"

#include <algorithm>

namespace bq::desenho {

using namespace platform::report;

QString Q(const std::string& texto) { return QString::fromStdString(texto); }

FontSpec Fonte(double pontos, bool negrito)
{
    return FontSpec(QStringLiteral("Arial"), pontos, negrito);
}

double AlturaLinha(const FontSpec& fonte) { return toMm(measureLineHeight(fonte)); }

FontSpec Caber(const QString& texto, double larguraMm, FontSpec base)
{
    const Length limite = mm(larguraMm);
    // With a base of 8, a text that first fits at 6.5 is measured at 8, 7.5, 7 and 6.5. The max
    // stops a step from landing below kMenorPt, and a base already at or under it comes back
    // unchanged.
    while (base.pointSize > kMenorPt && measureTextWidth(base, texto) > limite)
        base.pointSize = std::max(kMenorPt, base.pointSize - 0.5);
    return base;
}

void Grade::Horizontal(double x, double y, double largura, double espessuraPt)
{
    m_band.add<Rule>(RuleOrientation::Horizontal, x, m_topo + y, largura, espessuraPt);
}

void Grade::Vertical(double x, double y, double altura, double espessuraPt)
{
    m_band.add<Rule>(RuleOrientation::Vertical, x, m_topo + y, altura, espessuraPt);
}

void Grade::Corte(double y)
{
    // Dashes of 1.5 mm start every 2.5 mm; the min keeps the last one from running past the right
    // edge.
    for (double x = 0; x < kLargura; x += 2.5)
        Horizontal(x, y, std::min(1.5, kLargura - x), 0.4);
}

void Grade::Texto(const std::string& texto, double x, double y, double largura,
    const FontSpec& fonte, Alignment alinhamento)
{
    // Caixa relies on this: an empty value or caption simply leaves its place blank.
    if (texto.empty())
        return;
    const QString t = Q(texto);
    const FontSpec f = Caber(t, largura, fonte);
    auto* l = m_band.add<Label>(t, x, m_topo + y, largura, AlturaLinha(f));
    l->setFont(f);
    l->setAlignment(alinhamento);
}

void Grade::Caixa(double x, double y, double largura, double altura, const std::string& legenda,
    const std::string& valor, Alignment alinhamento, bool negrito, double pontos)
{
    // At x 0 the left edge is left to the caller, which rules the whole part in one stroke.
    if (x > 0)
        Vertical(x, y, altura);
    Horizontal(x, y + altura, largura);
    Texto(legenda, x + 0.8, y + 0.3, largura - 1.6, Fonte(kLegendaPt));
    // Placed upward from the bottom rule by the requested size. If Texto then shrinks the value,
    // its top stays put and the gap below it widens.
    Texto(valor, x + 0.8, y + altura - 0.4 - AlturaLinha(Fonte(pontos, negrito)), largura - 1.6,
        Fonte(pontos, negrito), alinhamento);
}

double Grade::Cabecalho(const TParteBoleto& parte, double y)
{
    constexpr double kBanco = 44; // width of the bank box
    constexpr double kCodigo = 19; // width of the code box
    if (!parte.Logotipo.empty()) {
        // Alone the logo fills the bank box; beside a name it takes its left part.
        const bool comNome = !parte.txtNomeBanco.empty() && !parte.LogotipoNaFrente;
        // 16 mm beside a name, 42 mm alone. The same width gives the aspect passed to
        // LogotipoBanco, so the picture is not distorted: 42 / 7 = 6.
        const double largura = comNome ? 16 : kBanco - 2;
        auto* logo = m_band.add<ImageBox>(0.5, m_topo + y + 1, largura, kCabecalho - 2);
        logo->setImage(LogotipoBanco(parte.Logotipo, largura / (kCabecalho - 2)));
        if (comNome) {
            const FontSpec f = Fonte(std::min(parte.txtNomeBancoFonte, 10.0), true);
            Texto(parte.txtNomeBanco, largura + 1.5, y + (kCabecalho - AlturaLinha(f)) / 2,
                kBanco - largura - 2, f);
        }
    } else {
        // The name is fitted once here for its final height and again inside Texto, with the same
        // width of 43 mm; the two must agree for the name to sit on the row's foot.
        const FontSpec f = Fonte(parte.txtNomeBancoFonte, true);
        Texto(parte.txtNomeBanco, 0.5,
            y
                + std::max(0.3,
                    kCabecalho - 0.8 - AlturaLinha(Caber(Q(parte.txtNomeBanco), kBanco - 1, f))),
            kBanco - 1, f);
    }
    Vertical(kBanco, y + 2, kCabecalho - 2, 1.5);
    Vertical(kBanco + kCodigo, y + 2, kCabecalho - 2, 1.5);
    const FontSpec codigo = Fonte(13, true);
    Texto(parte.txtCodigoBanco, kBanco, y + kCabecalho - 0.6 - AlturaLinha(codigo), kCodigo, codigo,
        Alignment::Center);
    Horizontal(0, y + kCabecalho, kLargura, 1.2);
    // 44 + 19 = 63 mm, where the callers start the text on the right.
    return kBanco + kCodigo;
}

void Grade::Instrucoes(const TStringList& linhas, double x, double y, double largura, double altura)
{
    QString texto;
    for (const std::string& linha : linhas) {
        // Empty lines before the first text add no break, since the text is still empty then;
        // later ones do.
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        texto += Q(linha);
    }
    if (texto.isEmpty())
        return;
    // Tries 7, 6.5, 6, 5.5 and 5 points. The loop has no condition because it ends by returning
    // once the wrapped lines fit, or by throwing after the smallest size.
    for (double pontos = 7;; pontos -= 0.5) {
        const FontSpec f = Fonte(pontos);
        const QStringList quebradas = wrapTextToWidth(f, texto, mm(largura));
        const double passo = AlturaLinha(f);
        // Wrapping depends on the size, so the line count is taken afresh for each attempt. Labels
        // are added only after the fit is known, leaving none behind from a failed size.
        if (passo * quebradas.size() <= altura) {
            for (int i = 0; i < quebradas.size(); ++i) {
                auto* l
                    = m_band.add<Label>(quebradas[i], x, m_topo + y + passo * i, largura, passo);
                l->setFont(f);
            }
            return;
        }
        if (pontos <= kMenorPt)
            throw Exception("As instruções do boleto não cabem no quadro de instruções ("
                + std::to_string(linhas.Count())
                + " linhas); reduza o texto das instruções do título");
    }
}

void Grade::Barras(const std::string& codigo, double x, double y, double largura, double altura)
{
    TbqCobCodBar barras;
    barras.Codigo = codigo;
    const std::string padrao = barras.GerarPadraoBarras();
    // The generator reports a bad code by this text, not by an exception; the test must come
    // before the text is read as a pattern.
    if (padrao == "Erro")
        throw Exception("Código de barras inválido: " + codigo);
    // A wide element counts three modules and a narrow one one. For 44 digits that makes 4 for the
    // start, 22 pairs of 18 and 5 for the stop, 405 in total, so the bars fill `largura` exactly.
    int modulos = 0;
    for (const char c : padrao)
        modulos += c == '1' ? 3 : 1;
    const double modulo = largura / modulos;
    double posicao = x;
    for (std::size_t i = 0; i < padrao.size(); ++i) {
        const double w = (padrao[i] == '1' ? 3 : 1) * modulo;
        // Elements alternate, beginning with a bar: even positions are drawn, odd ones are gaps
        // that merely advance `posicao`.
        if (i % 2 == 0) {
            auto* barra = m_band.add<Box>(posicao, m_topo + y, w, altura);
            barra->setFramed(false);
            barra->setFillColor(Qt::black);
        }
        posicao += w;
    }
}

} // namespace bq::desenho
