#include "ImagemPagina_p.h"

#include "TBoleto.h"

#include "../../TbqCobCodBar.h"

#include "platform/report/document.h"
#include "platform/report/page_renderer.h"

#include <QPainter>
#include <QRectF>

#include <cmath>

namespace bq {

namespace {

    constexpr double kDpiTela = 96;

    // The form draws the bars to their printed measure: 405 modules over 415
    // pixels. At 96 dpi that makes elements of 1, 2, 3 or 4 pixels, and a
    // scanner no longer tells a narrow one from a wide one (zbar reads none
    // of the barcodes of several banks). Where the bars are, the page image
    // takes the barcode's own image instead: one pixel per narrow element and
    // three per wide one, as tall as the form's bars.
    void BarrasNitidas(
        QImage& imagem, const platform::report::Page& pagina, const std::string& codigo)
    {
        QRectF barras; // micrometres
        for (const platform::report::PageItem& item : pagina.items())
            if (item.kind == platform::report::ItemKind::Box && item.filled)
                barras |= QRectF(item.x, item.y, item.width, item.height);
        TbqCobCodBar codigoBarras;
        codigoBarras.Codigo = codigo;
        const QImage nitidas = codigoBarras.Imagem();
        if (barras.isEmpty() || nitidas.isNull())
            return;
        const double escala = kDpiTela / 25400.0;
        const auto px = [escala](double um) { return static_cast<int>(std::lround(um * escala)); };
        const QRect area(QPoint(px(barras.left()), px(barras.top())),
            QPoint(px(barras.right()) - 1, px(barras.bottom()) - 1));
        QPainter p(&imagem);
        p.fillRect(area, Qt::white);
        p.drawImage(QRect(area.left(), area.top(), nitidas.width(), area.height()), nitidas);
    }

} // namespace

QImage ImagemDaPagina(TBoleto& layout, int pagina)
{
    const auto documento = layout.Gerar();
    if (pagina < 0)
        pagina = documento->pageCount() - 1;
    QImage imagem = platform::report::PageRenderer::toImage(*documento, pagina, kDpiTela);
    BarrasNitidas(imagem, documento->page(pagina), layout.Modelo().CodigoBarras);
    return imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace bq
