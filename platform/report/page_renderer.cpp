#include "page_renderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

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
    m_fontFactor = (pixelsPerMm * 25.4) / (deviceDpi > 0 ? deviceDpi : 96);
}

const QFont& PageRenderer::deviceFont(int index)
{
    if (index >= static_cast<int>(m_fonts.size())) {
        m_fonts.resize(m_document.fontCount());
        m_fontReady.resize(m_document.fontCount(), false);
    }
    if (!m_fontReady[index]) {
        const FontSpec& spec = m_document.font(index);
        QFont font = spec.toQFont();
        font.setPointSizeF(std::max(0.5, spec.pointSize * m_fontFactor));
        m_fonts[index] = font;
        m_fontReady[index] = true;
    }
    return m_fonts[index];
}

QImage PageRenderer::toImage(const Document& document, int pageIndex, double dpi)
{
    const double pixelsPerMm = dpi / 25.4;
    const QSize size(
        static_cast<int>(std::lround(toMm(document.pageSetup().pageWidth()) * pixelsPerMm)),
        static_cast<int>(std::lround(toMm(document.pageSetup().pageHeight()) * pixelsPerMm)));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PageRenderer(document, painter, pixelsPerMm).render(pageIndex);
    return image;
}

QString PageRenderer::trimToDevice(const QString& text, int font, double width, bool keepEnd)
{
    const QFontMetricsF metrics(deviceFont(font), m_painter.device());
    // Rounding of the device's glyphs is no reason to lose a character.
    const double limit = width * 1.002 + 0.5;
    if (metrics.horizontalAdvance(text) <= limit)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QString fitted = text;
    while (!fitted.isEmpty() && metrics.horizontalAdvance(fitted) > limit) {
        if (keepEnd) {
            finder.setPosition(text.size() - fitted.size());
            const qsizetype next = finder.toNextBoundary();
            fitted = text.mid(next < 0 ? text.size() : next);
        } else {
            finder.setPosition(fitted.size());
            const qsizetype previous = finder.toPreviousBoundary();
            fitted = text.left(std::max<qsizetype>(previous, 0));
        }
    }
    return fitted;
}

void PageRenderer::render(int pageIndex, QPointF origin)
{
    const Page& page = m_document.page(pageIndex);
    const double minStroke = 1.0; // a hairline still shows at small zooms
    m_painter.save();
    for (const PageItem& item : page.items()) {
        const QRectF rect(
            origin.x() + px(item.x), origin.y() + px(item.y), px(item.width), px(item.height));
        switch (item.kind) {
        case ItemKind::Text: {
            if (qAlpha(item.fillColor) != 0)
                m_painter.fillRect(rect, QColor::fromRgba(item.fillColor));
            m_painter.setFont(deviceFont(item.font));
            m_painter.setPen(QColor::fromRgba(item.color));
            const ShownText shown = m_document.shownText(item);
            int flags = Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignTop;
            if (!shown.cut) {
                flags |= item.alignment == Alignment::Left ? Qt::AlignLeft
                    : item.alignment == Alignment::Right   ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
                m_painter.drawText(rect, flags, shown.text);
                break;
            }
            // Only the characters that fit are drawn (so a PDF's text layer
            // holds what shows). A screen at a small zoom draws glyphs wider
            // than the page's measure: there the text loses whole characters
            // too rather than show half a letter; the clip keeps the rest in.
            const bool right = item.alignment == Alignment::Right;
            const QRectF box = right ? rect : rect.adjusted(px(shown.offset), 0, 0, 0);
            const QString text = trimToDevice(shown.text, item.font, box.width(), right);
            m_painter.save();
            m_painter.setClipRect(rect, Qt::IntersectClip);
            m_painter.drawText(box, flags | (right ? Qt::AlignRight : Qt::AlignLeft), text);
            m_painter.restore();
            break;
        }
        case ItemKind::Line: {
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
