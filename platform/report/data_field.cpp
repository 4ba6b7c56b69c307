/*
 * Turns a field's value into text by its kind and passes it on for output, marked as a figure
 * where that applies. Repeats are found by comparing the formatted texts, not the values, so with
 * a two-decimal mask 1.001 and 1.002 count as equal.
 */
#include "data_field.h"

#include "pipeline.h"
#include "produce_context_p.h"

namespace platform::report {

using platform::runtime::Value;
using platform::runtime::ValueKind;

QString DataField::formatValue(const Value& value, const QString& displayFormat,
    const platform::runtime::FormatSettings& settings)
{
    // Tested before the kind, so that an empty date or number gives no text instead of a formatted
    // zero.
    if (value.isEmptyOrNull())
        return {};
    if (value.kind() == ValueKind::Date) {
        const QDateTime dateTime = value.asDateTime(settings);
        if (!displayFormat.isEmpty())
            return platform::runtime::formatDateTime(displayFormat, dateTime, settings);
        return platform::runtime::dateTimeToStr(dateTime, settings);
    }
    if (value.isNumeric() && !displayFormat.isEmpty())
        return platform::runtime::formatFloat(displayFormat, value.asFloat(settings), settings);
    return value.asString(settings);
}

void DataField::produce(detail::ProduceContext& context)
{
    const Value value = m_pipeline ? m_pipeline->value(m_fieldName) : context.value(m_fieldName);
    const QString text = formatValue(value, m_displayFormat, context.formatSettings());
    const bool figure = holdsFigure() || value.isNumeric();
    if (m_suppress) {
        const bool repeated = m_hasLast && text == m_lastText;
        m_lastText = text;
        m_hasLast = true;
        // A repeat is still emitted, for the case that this line turns out to be the first detail
        // line of its page.
        if (repeated) {
            emitText(context, text, /*reprintOnly=*/true, figure);
            return;
        }
    }
    emitText(context, text, /*reprintOnly=*/false, figure);
}

} // namespace platform::report
