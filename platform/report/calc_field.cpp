/*
 * Gathers a count and a running sum value by value, with the sum's rounding loss kept apart in
 * m_compensation, and prints the result as a formatted figure.
 */
#include "calc_field.h"

#include "data_field.h"
#include "produce_context_p.h"

#include <cmath>

namespace platform::report {

void CalcField::reset()
{
    m_sum = 0;
    m_compensation = 0;
    m_count = 0;
}

void CalcField::accumulate(const platform::runtime::Value& value)
{
    if (m_kind == CalcKind::Count) {
        // Without a field name each call counts; with one, empty and null values are left out.
        if (m_fieldName.isEmpty() || !value.isEmptyOrNull())
            ++m_count;
        return;
    }
    if (value.isEmptyOrNull())
        return;
    const double x = value.asFloat();
    ++m_count;
    const double t = m_sum + x;
    // The smaller operand loses digits, so the loss is computed from it: adding 1 to 1e16 leaves t
    // at 1e16 and puts 1 in m_compensation.
    if (std::fabs(m_sum) >= std::fabs(x))
        m_compensation += (m_sum - t) + x;
    else
        m_compensation += (x - t) + m_sum;
    m_sum = t;
}

void CalcField::produce(detail::ProduceContext& context)
{
    const platform::runtime::Value shown = m_kind == CalcKind::Count
        ? platform::runtime::Value::fromInt64(m_count)
        : platform::runtime::Value::fromFloat64(value());
    emitText(context, DataField::formatValue(shown, m_displayFormat, context.formatSettings()),
        /*reprintOnly=*/false, /*figure=*/true);
}

} // namespace platform::report
