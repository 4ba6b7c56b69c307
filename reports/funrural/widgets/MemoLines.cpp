/*
 * Turns both break styles into one, splits there, and drops the empty last piece a closing break
 * leaves.
 */
#include "MemoLines.h"

namespace funrural {

QStringList memoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normal.split(QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace funrural
