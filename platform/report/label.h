/*
 * Prints a fixed text through the emitText of TextComponent, at the place and size given in
 * millimetres.
 */
#pragma once
#include "text_component.h"

namespace platform::report {

// A fixed text; before-print handlers may change it.
class Label : public TextComponent
{
public:
    Label() = default;
    Label(const QString& text, double leftMm, double topMm, double widthMm, double heightMm)
        : TextComponent(leftMm, topMm, widthMm, heightMm)
        , m_text(text)
    { }

    void setText(const QString& text) { m_text = text; }
    QString text() const { return m_text; }

protected:
    // The text is read here, not at construction, so the last setText before this call is what
    // prints.
    void produce(detail::ProduceContext& context) override { emitText(context, m_text); }

private:
    QString m_text;
};

} // namespace platform::report
