#pragma once
// Not API: a page of a slip as the monochrome bitmap that ImagemBoleto and
// ImagemFichaCompensacao hand out (96 dpi, the page's size).
#include <QImage>

namespace bq {

class TBoleto;

// The page `pagina` of the layout (-1: the last one, where the compensation
// slip closes the form), with bars that still scan at this resolution.
QImage ImagemDaPagina(TBoleto& layout, int pagina);

} // namespace bq
