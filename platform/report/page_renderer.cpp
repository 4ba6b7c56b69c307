/*
 * Draws a page's display list on a painter, item by item in list order, so later items cover
 * earlier ones. Positions go from micrometres to device pixels through one scale, while fonts get
 * a factor of their own because the device converts point sizes itself. Each font is prepared on
 * first use and kept together with the ratio that narrows its text to the width the page measured.
 * Rendering an image takes the same path, on a painter opened over a white picture.
 */
#include "page_renderer.h"

#include "text_metrics_p.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::report {

PageRenderer::PageRenderer(const Document& document, QPainter& painter, double pixelsPerMm)
    : m_document(document)
    , m_painter(painter)
    , m_scale(pixelsPerMm / 1000.0)
{
    installFontSubstitutions();
    // Point sizes are converted by the device's logical resolution; scale them
    // so a 10 pt text is 10/72 inch on the sheet at any zoom and resolution.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // At 96 dpi and double zoom, pixelsPerMm is 192 / 25.4, so the factor is 192 / 96 = 2 and a 10
    // pt font is set at 20 pt. When pixelsPerMm matches the device's resolution the factor is 1.
    m_fontFactor = (pixelsPerMm * 25.4) / (deviceDpi > 0 ? deviceDpi : 96);
}

const PageRenderer::DeviceFont& PageRenderer::deviceFont(int index)
{
    // Grows to the document's whole font table at once. Growing can move the entries, so a
    // reference returned earlier must not be held across a call with a new index.
    if (index >= static_cast<int>(m_fonts.size()))
        m_fonts.resize(m_document.fontCount());
    DeviceFont& device = m_fonts[index];
    if (!device.ready) {
        const FontSpec& spec = m_document.font(index);
        device.font = spec.toQFont();
        device.font.setPointSizeF(std::max(0.5, spec.pointSize * m_fontFactor));
        // One sample tells how much wider than the page this device draws
        // the font, for every text, only because FontSpec::toQFont
        // (font_style.cpp) turns hinting off: unhinted advances scale with
        // the size, while hinted ones are rounded glyph by glyph at each
        // size and the ratio would change from one text to the next.
        static const QString sample = QStringLiteral(
            "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz ÁÂÃÇÉÊÍÓÔÕÚ.,-/()");
        const double onDevice
            = QFontMetricsF(device.font, m_painter.device()).horizontalAdvance(sample);
        const double onPage = px(detail::textWidth(spec, sample));
        // Narrows only, never widens: 510 px on the device against 500 on the page gives about
        // 0.98, while 490 against 500 stays at 1. The small tolerance keeps rounding noise from
        // sending text down the scaled path in drawText.
        device.squeeze = onDevice > onPage * 1.0001 ? onPage / onDevice : 1.0;
        device.ready = true;
    }
    return device;
}

QImage PageRenderer::toImage(const Document& document, int pageIndex, double dpi)
{
    // A4 at 96 dpi comes to 793.7 by 1122.5 pixels, rounded to 794 by 1123.
    const double pixelsPerMm = dpi / 25.4;
    const QSize size(
        static_cast<int>(std::lround(toMm(document.pageSetup().pageWidth()) * pixelsPerMm)),
        static_cast<int>(std::lround(toMm(document.pageSetup().pageHeight()) * pixelsPerMm)));
    QImage image(size, QImage::Format_RGB32);
    // The image's logical resolution follows from this, and the renderer's constructor reads it
    // for the font factor. It must be set before the renderer is built, or point sizes would be
    // scaled for another resolution.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PageRenderer(document, painter, pixelsPerMm).render(pageIndex);
    return image;
}

void PageRenderer::drawText(
    const QRectF& box, Qt::Alignment alignment, const QString& text, double squeeze)
{
    const int flags = Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignTop | alignment;
    if (squeeze == 1.0) {
        m_painter.drawText(box, flags, text);
        return;
    }
    // The box is laid out wider by the same ratio that the painter narrows: 100 px at a squeeze of
    // 0.8 becomes 125, which draws as 100 again. Centred and right-aligned text therefore still
    // lines up with the real box.
    const QTransform before = m_painter.transform();
    m_painter.translate(box.topLeft());
    m_painter.scale(squeeze, 1.0);
    m_painter.drawText(QRectF(0, 0, box.width() / squeeze, box.height()), flags, text);
    m_painter.setTransform(before);
}

void PageRenderer::render(int pageIndex, QPointF origin)
{
    const Page& page = m_document.page(pageIndex);
    const double minStroke = 1.0; // a hairline still shows at small zooms
    // The painter belongs to the caller; the pens, brushes and fonts set in the loop are undone at
    // the end.
    m_painter.save();
    for (const PageItem& item : page.items()) {
        const QRectF rect(
            origin.x() + px(item.x), origin.y() + px(item.y), px(item.width), px(item.height));
        switch (item.kind) {
        case ItemKind::Text: {
            if (qAlpha(item.fillColor) != 0)
                m_painter.fillRect(rect, QColor::fromRgba(item.fillColor));
            const DeviceFont& font = deviceFont(item.font);
            m_painter.setFont(font.font);
            m_painter.setPen(QColor::fromRgba(item.color));
            const ShownText shown = m_document.shownText(item);
            if (!shown.cut) {
                drawText(rect,
                    item.alignment == Alignment::Left        ? Qt::AlignLeft
                        : item.alignment == Alignment::Right ? Qt::AlignRight
                                                             : Qt::AlignHCenter,
                    shown.text, font.squeeze);
                break;
            }
            // Only the characters that fit are drawn (so a PDF's text layer
            // holds what shows); the clip keeps a glyph's overhang in.
            const bool right = item.alignment == Alignment::Right;
            // Right-aligned text hangs from the box's right edge and needs no offset; the other
            // alignments start at the offset and are drawn left-aligned, since the cut has already
            // settled where the text begins.
            const QRectF box = right ? rect : rect.adjusted(px(shown.offset), 0, 0, 0);
            // A save of its own, so the clip ends with this item and does not cut the next ones.
            m_painter.save();
            m_painter.setClipRect(rect, Qt::IntersectClip);
            drawText(box, right ? Qt::AlignRight : Qt::AlignLeft, shown.text, font.squeeze);
            m_painter.restore();
            break;
        }
        case ItemKind::Line: {
            // A line is a filled rectangle, horizontal or vertical alike; whichever side falls
            // below one pixel is widened to it.
            QRectF r = rect;
            if (r.width() < minStroke)
                r.setWidth(minStroke);
            if (r.height() < minStroke)
                r.setHeight(minStroke);
            m_painter.fillRect(r, QColor::fromRgba(item.color));
            break;
        }
        case ItemKind::Box: {
            if (item.filled)
                m_painter.fillRect(rect, QColor::fromRgba(item.fillColor));
            if (item.framed) {
                QPen pen(QColor::fromRgba(item.color));
                pen.setWidthF(std::max(minStroke, px(item.penWidth)));
                pen.setJoinStyle(Qt::MiterJoin);
                m_painter.setPen(pen);
                m_painter.setBrush(Qt::NoBrush);
                // The painter centres its stroke on the path, so the path moves in by half the
                // pen: a 4 px pen on a box from 0 to 100 runs from 2 to 98 and covers exactly 0 to
                // 100.
                const double half = pen.widthF() / 2;
                m_painter.drawRect(rect.adjusted(half, half, -half, -half));
            }
            break;
        }
        case ItemKind::Image:
            if (!item.image.isNull())
                m_painter.drawImage(rect, item.image);
            break;
        case ItemKind::CheckBox: {
            // The box is a square in the top-left corner of the item: 20 by 10 gives a side of 10,
            // and the cross then runs from 2 to 8 within it.
            const double side = std::min(rect.width(), rect.height());
            const QRectF box(rect.left(), rect.top(), side, side);
            QPen pen(QColor::fromRgba(item.color));
            pen.setWidthF(std::max(minStroke, side / 12));
            m_painter.setPen(pen);
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(box);
            if (item.checked) {
                const QRectF in = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
                m_painter.drawLine(in.topLeft(), in.bottomRight());
                m_painter.drawLine(in.topRight(), in.bottomLeft());
            }
            break;
        }
        }
    }
    m_painter.restore();
}

} // namespace platform::report
