/*
 * Scans UTF-16 text for the first unit that XML 1.0 cannot carry and returns it in U+ notation.
 */
#include "platform/soap/xml_text.h"

namespace platform::soap {

namespace {
    bool isXmlChar(char16_t c)
    {
        if (c < 0x20)
            return c == u'\t' || c == u'\n' || c == u'\r';
        return c != 0xFFFE && c != 0xFFFF;
    }
} // namespace

std::optional<QString> firstNonXmlCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The bounds test lets a high surrogate at the very end fall through, to be reported as
        // unpaired: 0xD800 gives "U+D800".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i; // a whole pair: a character above U+FFFF
            continue;
        }
        if (QChar::isSurrogate(c) || !isXmlChar(c))
            return QStringLiteral("U+")
                + QString::number(uint(c), 16).rightJustified(4, QLatin1Char('0')).toUpper();
    }
    return std::nullopt;
}

} // namespace platform::soap
