#pragma once
#include <QColor>
#include <QFont>
#include <QString>

namespace platform::report {

// A report font as the layouts name it: face, size in points, style, colour.
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    FontSpec() = default;
    FontSpec(QString face, double size, bool isBold = false, bool isItalic = false)
        : family(std::move(face))
        , pointSize(size)
        , bold(isBold)
        , italic(isItalic)
    { }

    bool operator==(const FontSpec& other) const = default;

    // The QFont at its nominal point size; the Windows faces the layouts name
    // are mapped to the metric-compatible free faces first.
    QFont toQFont() const;
};

// Maps Arial, Verdana, "MS Sans Serif" (and a few relatives) to the Liberation
// and DejaVu faces fontconfig provides. Idempotent; the engine calls it before
// it measures or draws.
void installFontSubstitutions();

} // namespace platform::report
