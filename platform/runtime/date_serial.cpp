#include "platform/runtime/date_serial.h"

#include <cmath>

namespace platform::runtime {

namespace {
    const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();
}

double dateToSerial(const QDate& date) { return double(date.toJulianDay() - kEpochJulianDay); }

double dateTimeToSerial(const QDateTime& dateTime)
{
    const double days = dateToSerial(dateTime.date());
    const double time = dateTime.time().msecsSinceStartOfDay() / kMsecsPerDay;
    // Before the epoch the time is carried as the magnitude of the fraction.
    return days < 0 ? days - time : days + time;
}

QDateTime serialToDateTime(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return QDateTime();
    double whole = std::trunc(serial);
    qint64 ms = std::llround(std::fabs(serial - whole) * kMsecsPerDay);
    if (ms >= qint64(kMsecsPerDay)) {
        // Rounding carried the time into the next day (away from the epoch).
        ms -= qint64(kMsecsPerDay);
        whole += serial < 0 ? -1 : 1;
    }
    const QDate date = QDate::fromJulianDay(kEpochJulianDay + qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate serialToDate(double serial) { return serialToDateTime(serial).date(); }

double nowSerial() { return dateTimeToSerial(QDateTime::currentDateTime()); }

} // namespace platform::runtime
