#pragma once
#include "component.h"
#include "font_style.h"
#include "page_item.h"

#include <QColor>

namespace platform::report {

// Common look of the components that print text: font, alignment,
// background, auto-size and word wrap.
class TextComponent : public Component
{
public:
    using Component::Component;

    void setFont(const FontSpec& font) { m_font = font; }
    const FontSpec& font() const { return m_font; }
    FontSpec& font() { return m_font; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }
    Alignment alignment() const { return m_alignment; }
    // Transparent (the default) prints no background.
    void setBackground(const QColor& color) { m_background = color; }
    QColor background() const { return m_background; }
    // Auto-size: the box takes the text's width, growing away from the
    // aligned edge (a right-aligned label keeps its right edge).
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool autoSize() const { return m_autoSize; }
    // Word wrap: the text breaks into lines inside the width and the band
    // stretches to hold them all; such a band may continue on the next page.
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    bool wordWrap() const { return m_wordWrap; }
    // Holds a figure: a number or an identifier (an amount, a count, a rate,
    // a note number, a CPF/CNPJ, a code). A single-line figure wider than its
    // box is printed in a smaller font, down to a legible floor, and past
    // that whole beyond its box: never cut. Other texts are cut at the box.
    // Fields holding numbers and totals are figures whatever this says.
    void setHoldsFigure(bool figure) { m_holdsFigure = figure; }
    bool holdsFigure() const { return m_holdsFigure; }

protected:
    void emitText(detail::ProduceContext& context, const QString& text, bool reprintOnly = false)
    {
        emitText(context, text, reprintOnly, m_holdsFigure);
    }
    void emitText(
        detail::ProduceContext& context, const QString& text, bool reprintOnly, bool figure);

private:
    FontSpec m_font;
    Alignment m_alignment = Alignment::Left;
    QColor m_background = Qt::transparent;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_holdsFigure = false;
};

} // namespace platform::report
