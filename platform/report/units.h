#pragma once
// Lengths of the report engine: integer micrometres, so that positions given
// in millimetres with up to three decimals (6.35, 12.192, 210.079) add up
// exactly and a page-break decision never depends on a rounding residue.
#include <cmath>
#include <cstdint>

namespace platform::report {

using Length = std::int32_t;

inline Length mm(double millimetres)
{
    return static_cast<Length>(std::llround(millimetres * 1000.0));
}

inline double toMm(Length length) { return length / 1000.0; }

// Points (1/72 inch) to micrometres, used for rule thicknesses given in points.
inline Length pt(double points)
{
    return static_cast<Length>(std::llround(points * 25400.0 / 72.0));
}

} // namespace platform::report
