#pragma once
// Not API: the drawing vocabulary of the slip forms. A part of the slip is a
// grid of boxes, each with a small caption on top and its value below. A box
// never grows: a text too wide for its box is set in a smaller size.
#include "../TModeloBoleto.h"

#include "platform/report/band.h"
#include "platform/report/font_style.h"
#include "platform/report/page_item.h"

#include <QString>

#include <string>

namespace bq::desenho {

using platform::report::Alignment;
using platform::report::Band;
using platform::report::FontSpec;

inline constexpr double kLargura = 190; // printable width of the slip (mm)
inline constexpr double kColunaDireita = 140; // left edge of the right-hand column
inline constexpr double kCabecalho = 9; // height of the bank row
inline constexpr double kLegendaPt = 5.5;
inline constexpr double kValorPt = 8;
inline constexpr double kMenorPt = 5; // no text is set smaller

QString Q(const std::string& texto);
FontSpec Fonte(double pontos, bool negrito = false);
// Height of a line of text in the font (mm).
double AlturaLinha(const FontSpec& fonte);

// The largest size from `base.pointSize` down to kMenorPt, in half points, at
// which `texto` fits `larguraMm`; kMenorPt when none does.
FontSpec Caber(const QString& texto, double larguraMm, FontSpec base);

class Grade
{
public:
    // Draws into `band`, every y shifted down by `topo` (mm).
    Grade(Band& band, double topo)
        : m_band(band)
        , m_topo(topo)
    { }

    void Horizontal(double x, double y, double largura, double espessuraPt = 0.5);
    void Vertical(double x, double y, double altura, double espessuraPt = 0.5);
    // A dashed line across the slip where the parts are cut apart.
    void Corte(double y);

    // One line of text in (x, y, largura), set smaller when it does not fit.
    void Texto(const std::string& texto, double x, double y, double largura, const FontSpec& fonte,
        Alignment alinhamento = Alignment::Left);

    // A box of the grid: the caption at its top, the value under it, its left
    // edge ruled (but at the slip's left edge) and its bottom ruled.
    void Caixa(double x, double y, double largura, double altura, const std::string& legenda,
        const std::string& valor, Alignment alinhamento = Alignment::Left, bool negrito = false,
        double pontos = kValorPt);

    // The bank row at y: the bank's name or logo and the code box; returns the
    // left edge of what is free to its right.
    double Cabecalho(const TParteBoleto& parte, double y);

    // The instruction lines in (x, y, largura, altura): wrapped to the width and
    // set as large as fits (7 points down to kMenorPt). Throws when even the
    // smallest size cannot hold them all, rather than print a slip without some.
    void Instrucoes(const TStringList& linhas, double x, double y, double largura, double altura);

    // The bars of the barcode (interleaved 2 of 5) as filled rectangles in
    // (x, y, largura, altura): vector bars, sharp at any resolution.
    void Barras(const std::string& codigo, double x, double y, double largura, double altura);

private:
    Band& m_band;
    double m_topo;
};

} // namespace bq::desenho
