#pragma once
#include "text_component.h"

#include "platform/runtime/format_settings.h"
#include "platform/runtime/value.h"

namespace platform::report {

class Pipeline;

// A field of the current row, shown with a display format:
//  - numbers with the masks of platform::runtime::formatFloat ("##,###,##0.00",
//    "#,0.00;-#,0.00") and the report's format settings;
//  - dates with a formatDateTime mask, or without one the short date plus the
//    time when the stored value has a time of day;
//  - text as it is; Null as nothing.
// A numeric value is a figure (see holdsFigure); a text field holding an
// identifier (CPF/CNPJ, note number, code) is marked so by its layout.
// With suppressed repeats a line does not print a value equal to the one the
// field had on the line before, except on the first detail line of a page.
class DataField : public TextComponent
{
public:
    DataField() = default;
    DataField(
        const QString& fieldName, double leftMm, double topMm, double widthMm, double heightMm)
        : TextComponent(leftMm, topMm, widthMm, heightMm)
        , m_fieldName(fieldName)
    { }

    void setFieldName(const QString& name) { m_fieldName = name; }
    QString fieldName() const { return m_fieldName; }
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }
    QString displayFormat() const { return m_displayFormat; }
    // Reads the field from the current row of another pipeline (a company
    // query beside the report's rows) instead of the report's own.
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }
    Pipeline* pipeline() const { return m_pipeline; }
    void setSuppressRepeatedValues(bool suppress) { m_suppress = suppress; }
    bool suppressRepeatedValues() const { return m_suppress; }

    // The text the field prints for a value.
    static QString formatValue(const platform::runtime::Value& value, const QString& displayFormat,
        const platform::runtime::FormatSettings& settings);

protected:
    void produce(detail::ProduceContext& context) override;
    void resetRun() override { m_hasLast = false; }

private:
    QString m_fieldName;
    QString m_displayFormat;
    Pipeline* m_pipeline = nullptr;
    bool m_suppress = false;
    bool m_hasLast = false;
    QString m_lastText;
};

} // namespace platform::report
