#include "figure_fit_p.h"

#include "text_metrics_p.h"

#include <algorithm>
#include <cmath>

namespace platform::report::detail {

double figureFloorPointSize(double pointSize)
{
    return std::min(pointSize, std::max(5.0, 0.6 * pointSize));
}

FontSpec figureFont(const FontSpec& font, const QString& text, Length width)
{
    const Length full = textWidth(font, text);
    if (full <= width)
        return font;
    const double floor = figureFloorPointSize(font.pointSize);
    FontSpec smaller = font;
    // Widths scale almost linearly with the size (fonts are drawn unhinted):
    // start from the proportional size, rounded down to a tenth, and step
    // down while the measure, rounded in the font engine's own units, still
    // finds it a hair too wide.
    double tenths = std::floor(font.pointSize * std::max<Length>(width, 0) / full * 10.0);
    const double floorTenths = std::ceil(floor * 10.0 - 1e-9);
    for (tenths = std::min(tenths, font.pointSize * 10.0 - 1); tenths > floorTenths; --tenths) {
        smaller.pointSize = tenths / 10.0;
        if (textWidth(smaller, text) <= width)
            return smaller;
    }
    smaller.pointSize = floorTenths / 10.0;
    return smaller;
}

} // namespace platform::report::detail
