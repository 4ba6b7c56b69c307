/*
 * Two string helpers that work on character codes alone, so the locale has no influence.
 */
#include "platform/runtime/ascii_text.h"

namespace platform::runtime {

QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // For example, "ação" becomes "AçãO".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

QString trimControl(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text of blanks only ends with begin equal to end and gives an empty string.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace platform::runtime
