#pragma once
// Private to the engine: a figure (an amount, a count, a rate, a document or
// note number, a code) wider than its box is printed smaller, never cut; a
// cut figure reads as a smaller, plausible number.
#include "font_style.h"
#include "units.h"

#include <QString>

namespace platform::report::detail {

// The smallest size a figure is shrunk to: 5 pt, the least a laser print or
// a 100 dpi screen still reads digit by digit, or 60 % of the layout's size,
// below which a figure in a large font looks like a footnote beside its
// neighbours; whichever is larger, and never more than the layout's size.
double figureFloorPointSize(double pointSize);

// The font a figure prints in so that it fits `width`: the layout's own when
// it fits; else the largest size (in tenths of a point) down to the floor at
// which it fits; else the floor, and the figure overruns its box whole.
FontSpec figureFont(const FontSpec& font, const QString& text, Length width);

} // namespace platform::report::detail
