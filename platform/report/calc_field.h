#pragma once
#include "text_component.h"

#include "platform/runtime/format_settings.h"
#include "platform/runtime/value.h"

namespace platform::report {

class Group;

enum class CalcKind { Sum, Count };

// A sum or count over the detail lines of a scope: the whole report (or
// sub-report, which is a report of its own) or, when a reset group is set,
// each instance of that group. It shows the running value where it stands:
// in a footer or summary, the total of its scope. It always holds a figure.
class CalcField : public TextComponent
{
public:
    CalcField() = default;
    CalcField(CalcKind kind, const QString& fieldName, double leftMm, double topMm, double widthMm,
        double heightMm)
        : TextComponent(leftMm, topMm, widthMm, heightMm)
        , m_kind(kind)
        , m_fieldName(fieldName)
    { }

    void setKind(CalcKind kind) { m_kind = kind; }
    CalcKind kind() const { return m_kind; }
    // Sum: the field added up (Null adds nothing). Count: lines with a
    // non-null value of the field, or every line when the name is empty.
    void setFieldName(const QString& name) { m_fieldName = name; }
    QString fieldName() const { return m_fieldName; }
    void setResetGroup(Group* group) { m_resetGroup = group; }
    Group* resetGroup() const { return m_resetGroup; }
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }
    QString displayFormat() const { return m_displayFormat; }

    // The value so far (also readable from before-print handlers).
    double value() const { return m_sum + m_compensation; }
    qint64 count() const { return m_count; }

protected:
    void produce(detail::ProduceContext& context) override;
    void resetRun() override { reset(); }

private:
    friend class detail::Generator;
    void reset();
    void accumulate(const platform::runtime::Value& value);

    CalcKind m_kind = CalcKind::Sum;
    QString m_fieldName;
    Group* m_resetGroup = nullptr;
    QString m_displayFormat;
    // Compensated (Neumaier) summation: thousands of amounts with two
    // decimals add up without a drift that could show in the last digit.
    double m_sum = 0;
    double m_compensation = 0;
    qint64 m_count = 0;
};

} // namespace platform::report
