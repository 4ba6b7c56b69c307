#pragma once
#include "text_component.h"

namespace platform::report {

// Multi-line text that stretches its band downwards: either a fixed text or,
// when a field name is set, the field's text of the current row. A band
// holding a stretched memo continues on the next page when it does not fit.
class Memo : public TextComponent
{
public:
    Memo() { setWordWrap(true); }
    Memo(double leftMm, double topMm, double widthMm, double heightMm)
        : TextComponent(leftMm, topMm, widthMm, heightMm)
    {
        setWordWrap(true);
    }

    void setText(const QString& text) { m_text = text; }
    QString text() const { return m_text; }
    void setFieldName(const QString& name) { m_fieldName = name; }
    QString fieldName() const { return m_fieldName; }

protected:
    void produce(detail::ProduceContext& context) override;

private:
    QString m_text;
    QString m_fieldName;
};

} // namespace platform::report
