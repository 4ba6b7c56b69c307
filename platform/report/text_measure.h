#pragma once
// Text measurement exactly as the engine lays text out (page units, the same
// for every device), for layouts that fit texts into fixed boxes themselves,
// such as forms whose boxes may not grow.
#include "font_style.h"
#include "units.h"

#include <QStringList>

namespace platform::report {

Length measureTextWidth(const FontSpec& font, const QString& text);
Length measureLineHeight(const FontSpec& font);
// The lines a word-wrapped text breaks into inside `width`.
QStringList wrapTextToWidth(const FontSpec& font, const QString& text, Length width);

} // namespace platform::report
