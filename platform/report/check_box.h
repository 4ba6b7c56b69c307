#pragma once
#include "component.h"

#include <QColor>

namespace platform::report {

// A ticked or empty square the size of the box's smaller side.
class CheckBox : public Component
{
public:
    using Component::Component;

    void setChecked(bool checked) { m_checked = checked; }
    bool isChecked() const { return m_checked; }
    void setColor(const QColor& color) { m_color = color; }

protected:
    void produce(detail::ProduceContext& context) override;

private:
    bool m_checked = false;
    QColor m_color = Qt::black;
};

} // namespace platform::report
