#pragma once
// Where a window centred on another one lands: its top-left corner when a window of `size` is
// centred on `owner`, then moved inside `screen` where it would cross an edge.

#include <QRect>
#include <algorithm>

namespace korvo::testing {

inline QPoint centredInside(const QRect& owner, const QSize& size, const QRect& screen)
{
    const QPoint centred = owner.center() - QPoint(size.width() / 2, size.height() / 2);
    return { std::clamp(centred.x(), screen.left(), screen.right() + 1 - size.width()),
        std::clamp(centred.y(), screen.top(), screen.bottom() + 1 - size.height()) };
}

} // namespace korvo::testing
