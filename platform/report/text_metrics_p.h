#pragma once
// Private to the engine: text measurement in page units, independent of any
// screen. Widths come from the glyph outlines at a fixed high resolution, so
// the layout does not change with the device that draws it later.
#include "font_style.h"
#include "page_item.h"
#include "units.h"

#include <QStringList>

namespace platform::report::detail {

Length textWidth(const FontSpec& font, const QString& text);
Length lineHeight(const FontSpec& font);
// From the top of a line to its baseline.
Length ascent(const FontSpec& font);
// Breaks text into lines of at most `width` (at word boundaries where it can;
// explicit line breaks are kept).
QStringList wrapText(const FontSpec& font, const QString& text, Length width);

// The part of a single-line text that fits whole in `width`: the characters
// at the end its alignment shows (the start when left-aligned, the end when
// right-aligned, the middle when centred).
ShownText fitText(const FontSpec& font, const QString& text, Length width, Alignment alignment);

} // namespace platform::report::detail
