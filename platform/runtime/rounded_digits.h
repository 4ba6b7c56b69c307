#pragma once

#include "platform/runtime/runtime_export.h"

#include <QString>

namespace platform::runtime {

// The magnitude `a` (callers pass |value| and print the sign themselves)
// rounded half away from zero to `decimals` places, after being taken to 15
// significant digits (what a double reliably holds): the integer
// digits without leading zeros ("" for a value under 1) and exactly `decimals`
// fraction digits. Rounding works on the decimal text, so 1.005 to two places
// is 1.01 as a person reads it, not 1.00 as the binary value would give. Zero,
// infinities and NaN give "" and zeros. Display formats (FormatFloat) and the
// stand-in's TO_CHAR both round through here, so they print the same digits.
PLATFORM_RUNTIME_EXPORT void roundedDigits(
    double a, int decimals, QString& intPart, QString& fracPart);

} // namespace platform::runtime
