#pragma once
#include "document.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

namespace platform::report {

// Draws pages of a document on any QPainter (widget, image, QPrinter,
// QPdfWriter). One renderer per painter: it caches the device fonts.
class PageRenderer
{
public:
    // pixelsPerMm: device pixels per millimetre of the sheet (zoom included).
    PageRenderer(const Document& document, QPainter& painter, double pixelsPerMm);

    // Draws the page with the sheet's top-left corner at origin (device pixels).
    // Only the page, not its paper background.
    void render(int pageIndex, QPointF origin = {});

    // A page as a picture on white at the given resolution (dots per inch),
    // for layouts that hand a page out as an image.
    static QImage toImage(const Document& document, int pageIndex, double dpi);

private:
    struct DeviceFont
    {
        QFont font;
        // Below 1 where this device draws the font wider than the page
        // measures it: a screen sets its fonts at whole pixel sizes, a
        // percent or more off the page's size at most zooms.
        double squeeze = 1.0;
        bool ready = false;
    };
    const DeviceFont& deviceFont(int index);
    // Draws a single line of text in the painter's font, aligned in `box`
    // and narrowed by `squeeze`, so that it takes the room the page gives
    // it: the page's characters where the page has them, never running into
    // a neighbouring box.
    void drawText(const QRectF& box, Qt::Alignment alignment, const QString& text, double squeeze);
    double px(Length length) const { return length * m_scale; }

    const Document& m_document;
    QPainter& m_painter;
    double m_scale; // device pixels per micrometre
    double m_fontFactor;
    std::vector<DeviceFont> m_fonts;
};

} // namespace platform::report
