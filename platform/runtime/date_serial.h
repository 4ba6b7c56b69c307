#pragma once

#include "platform/runtime/runtime_export.h"

#include <QDate>
#include <QDateTime>

namespace platform::runtime {

// Date-time serials: days since 1899-12-30 with the time of day as the
// fraction, on the local wall clock. The same number is stored by the
// stand-in database, written into spreadsheet cells and carried by Value.
//
// As on the original platform, a negative serial keeps the time as the
// absolute value of its fraction: -1.25 is 1899-12-29 06:00.
// Conversions are exact to the millisecond (the fraction is rounded to ms).

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kMsecsPerDay = 86400000.0;

// Serial of the date at midnight.
PLATFORM_RUNTIME_EXPORT double dateToSerial(const QDate& date);
// Serial of the local wall-clock date and time (its time zone is ignored).
PLATFORM_RUNTIME_EXPORT double dateTimeToSerial(const QDateTime& dateTime);
// Local date-time of a serial; an invalid QDateTime when the serial is out of
// the representable range or not finite.
PLATFORM_RUNTIME_EXPORT QDateTime serialToDateTime(double serial);
// Date part of a serial.
PLATFORM_RUNTIME_EXPORT QDate serialToDate(double serial);
// Serial of "now" on the local wall clock.
PLATFORM_RUNTIME_EXPORT double nowSerial();

} // namespace platform::runtime
