/*
 * Adds a component to a band in one call, applies the font and alignment where it has them, and
 * hands the component back so that a layout can set more on it.
 */
#include "platform/report/layout_builders.h"

namespace platform::report::build {

FontSpec arial(double sizePt, bool bold, bool italic)
{
    return FontSpec(QStringLiteral("Arial"), sizePt, bold, italic);
}

Label* label(Band& band, const QString& text, double left, double top, double width, double height,
    const FontSpec& font, Alignment alignment)
{
    auto* l = band.add<Label>(text, left, top, width, height);
    l->setFont(font);
    l->setAlignment(alignment);
    return l;
}

DataField* field(Band& band, const QString& name, double left, double top, double width,
    double height, const FontSpec& font, Alignment alignment, const QString& displayFormat)
{
    auto* f = band.add<DataField>(name, left, top, width, height);
    f->setFont(font);
    f->setAlignment(alignment);
    // Set even when empty, so leaving the argument out and passing an empty format act alike.
    f->setDisplayFormat(displayFormat);
    return f;
}

Rule* hrule(Band& band, double left, double top, double length, double thicknessPt)
{
    return band.add<Rule>(RuleOrientation::Horizontal, left, top, length, thicknessPt);
}

} // namespace platform::report::build
