/*
 * Builds the text for the chosen kind and hands it to emitText, which applies the font, box and
 * alignment. Page numbers and counts go in as marks, to be replaced once they are known, while
 * dates and times are formatted at once from the context's print moment.
 */
#include "system_variable.h"

#include "produce_context_p.h"

namespace platform::report {

void SystemVariable::produce(detail::ProduceContext& context)
{
    const auto& settings = context.formatSettings();
    const QString number(PageItem::pageNumberMark);
    const QString count(PageItem::pageCountMark);
    QString text;
    switch (m_kind) {
    case SystemVariableKind::PageNumber:
        text = number;
        break;
    case SystemVariableKind::PageCount:
        text = count;
        break;
    case SystemVariableKind::PageNumberOfCount:
        // Works on a copy, so m_pattern keeps its placeholders for the next page. A pattern may
        // omit or repeat either one.
        text = QString(m_pattern)
                   .replace(QLatin1String("%1"), number)
                   .replace(QLatin1String("%2"), count);
        break;
    case SystemVariableKind::PrintDate:
        text = platform::runtime::formatDateTime(
            m_displayFormat.isEmpty() ? settings.shortDateFormat : m_displayFormat,
            context.printDateTime(), settings);
        break;
    case SystemVariableKind::PrintTime:
        text = platform::runtime::formatDateTime(
            m_displayFormat.isEmpty() ? settings.shortTimeFormat : m_displayFormat,
            context.printDateTime(), settings);
        break;
    case SystemVariableKind::PrintDateTime:
        // The default joins the short date with the long time, whereas PrintTime alone defaults to
        // the short time.
        text = platform::runtime::formatDateTime(m_displayFormat.isEmpty()
                ? settings.shortDateFormat + QLatin1Char(' ') + settings.longTimeFormat
                : m_displayFormat,
            context.printDateTime(), settings);
        break;
    }
    emitText(context, m_prefix + text);
}

} // namespace platform::report
