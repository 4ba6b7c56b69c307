#pragma once
// Whether a button shows that it will not act: a disabled button is drawn
// greyed, its caption in the palette's disabled text colour, never in the
// colour it has when enabled.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvo::testing {

// Pixels of the picture within `tolerance` of `colour` on every channel.
inline int pixelsNear(const QImage& picture, const QColor& colour, int tolerance = 16)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) <= tolerance
                    && std::abs(c.green() - colour.green()) <= tolerance
                    && std::abs(c.blue() - colour.blue()) <= tolerance
                ? 1
                : 0;
        }
    }
    return count;
}

// The disabled button is drawn otherwise than it is when enabled (it is
// enabled for a moment to compare), and a caption it has shows in the
// disabled text colour only.
inline ::testing::AssertionResult looksDisabled(QAbstractButton& button)
{
    const std::string name = button.objectName().toStdString();
    if (button.isEnabled())
        return ::testing::AssertionFailure() << name << " is enabled";
    const QImage disabled = button.grab().toImage();
    button.setEnabled(true);
    const QImage enabled = button.grab().toImage();
    button.setEnabled(false);
    if (disabled == enabled)
        return ::testing::AssertionFailure() << name << " is drawn exactly as when enabled";
    if (button.text().isEmpty())
        return ::testing::AssertionSuccess();
    const QColor live = button.palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor grey = button.palette().color(QPalette::Disabled, QPalette::ButtonText);
    if (pixelsNear(enabled, live) == 0)
        return ::testing::AssertionFailure()
            << name << ": no caption in " << live.name().toStdString() << " when enabled";
    if (const int still = pixelsNear(disabled, live))
        return ::testing::AssertionFailure()
            << name << ": " << still << " pixels of the caption in " << live.name().toStdString()
            << " while disabled";
    if (pixelsNear(disabled, grey) == 0)
        return ::testing::AssertionFailure()
            << name << ": no caption in the disabled colour " << grey.name().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace korvo::testing
