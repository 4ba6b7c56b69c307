#include "font_style.h"

#include <mutex>

namespace platform::report {

void installFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Liberation Sans has Arial's metrics, so texts keep the widths the
        // layouts were designed with; DejaVu Sans is the closest to Verdana
        // and to the old bitmap "MS Sans Serif".
        QFont::insertSubstitutions(QStringLiteral("Arial"),
            { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
        QFont::insertSubstitutions(QStringLiteral("Helvetica"),
            { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
            { QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif") });
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
            { QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono") });
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    });
}

QFont FontSpec::toQFont() const
{
    installFontSubstitutions();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Layout and every device must agree on glyph advances, so no hinting
    // and no kerning differences between screen and PDF. The page renderer's
    // narrowing of text (PageRenderer::deviceFont) counts on this too.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

} // namespace platform::report
