/*
 * Forwards to the same detail functions emitText measures and wraps with, so sizes worked out by a
 * caller agree with the printed text.
 */
#include "text_measure.h"

#include "text_metrics_p.h"

namespace platform::report {

Length measureTextWidth(const FontSpec& font, const QString& text)
{
    return detail::textWidth(font, text);
}

Length measureLineHeight(const FontSpec& font) { return detail::lineHeight(font); }

QStringList wrapTextToWidth(const FontSpec& font, const QString& text, Length width)
{
    return detail::wrapText(font, text, width);
}

} // namespace platform::report
