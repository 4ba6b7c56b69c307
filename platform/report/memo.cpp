/*
 * Emits the fixed text, or the current row's value as text once a field name is set.
 */
#include "memo.h"

#include "produce_context_p.h"

namespace platform::report {

void Memo::produce(detail::ProduceContext& context)
{
    if (m_fieldName.isEmpty())
        emitText(context, m_text);
    else
        emitText(context, context.value(m_fieldName).asString(context.formatSettings()));
}

} // namespace platform::report
