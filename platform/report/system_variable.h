#pragma once
#include "text_component.h"

namespace platform::report {

enum class SystemVariableKind {
    PageNumber, // "3"
    PageCount, // total pages, known when generation ends
    PageNumberOfCount, // "Página 3 de 12" (the text pattern can be changed)
    PrintDate, // date of the run, default the short date
    PrintTime, // time of the run, default the short time
    PrintDateTime, // date and time of the run
};

// A value the engine knows: page number, page count, date and time of the
// run. The print date and time are taken once when generation starts, so
// every page shows the same moment.
class SystemVariable : public TextComponent
{
public:
    SystemVariable() = default;
    SystemVariable(
        SystemVariableKind kind, double leftMm, double topMm, double widthMm, double heightMm)
        : TextComponent(leftMm, topMm, widthMm, heightMm)
        , m_kind(kind)
    { }

    void setKind(SystemVariableKind kind) { m_kind = kind; }
    SystemVariableKind kind() const { return m_kind; }
    // Dates and times: a formatDateTime mask ("dd/mm/yy hh:nn").
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }
    QString displayFormat() const { return m_displayFormat; }
    // PageNumberOfCount: %1 is the page number, %2 the page count.
    void setPattern(const QString& pattern) { m_pattern = pattern; }
    QString pattern() const { return m_pattern; }
    // Printed before the value ("Página: ").
    void setPrefix(const QString& prefix) { m_prefix = prefix; }
    QString prefix() const { return m_prefix; }

protected:
    void produce(detail::ProduceContext& context) override;

private:
    SystemVariableKind m_kind = SystemVariableKind::PageNumber;
    QString m_displayFormat;
    QString m_pattern = QStringLiteral("Página %1 de %2");
    QString m_prefix;
};

} // namespace platform::report
