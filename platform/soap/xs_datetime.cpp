/*
 * Converts xs:dateTime values between text, separate fields and QDateTime. The numeric
 * constructor, parse() and the setters check ranges before a value is kept, so text() and
 * toQDateTime() format or convert the fields without checking again. The offset is held in signed
 * minutes, and an unset offset is distinct from an offset of zero.
 */
#include "platform/soap/xs_datetime.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <stdexcept>

namespace platform::soap {

namespace {
    // QDate knows month lengths and leap years, so 2023-02-29 fails; the year bound keeps the four
    // digits that parse() reads and text() writes.
    bool validDate(int y, int m, int d) { return y >= 1 && y <= 9999 && QDate(y, m, d).isValid(); }
} // namespace

TXSDateTime::TXSDateTime() = default;

TXSDateTime::TXSDateTime(int year, int month, int day, int hour, int minute, int second)
    : m_year(year)
    , m_month(month)
    , m_day(day)
    , m_hour(hour)
    , m_minute(minute)
    , m_second(second)
{
    if (!validDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        throw std::invalid_argument("not a date and time");
}

TXSDateTime::TXSDateTime(const QString& text)
{
    auto parsed = parse(text);
    if (!parsed)
        throw std::invalid_argument("not an xs:dateTime: \"" + text.toStdString() + "\"");
    *this = *parsed;
}

TXSDateTime::TXSDateTime(const TXSDateTime& other)
    : TRemotable()
    , m_year(other.m_year)
    , m_month(other.m_month)
    , m_day(other.m_day)
    , m_hour(other.m_hour)
    , m_minute(other.m_minute)
    , m_second(other.m_second)
    , m_fraction(other.m_fraction)
    , m_offset(other.m_offset)
{ }

TXSDateTime& TXSDateTime::operator=(const TXSDateTime& other)
{
    m_year = other.m_year;
    m_month = other.m_month;
    m_day = other.m_day;
    m_hour = other.m_hour;
    m_minute = other.m_minute;
    m_second = other.m_second;
    m_fraction = other.m_fraction;
    m_offset = other.m_offset;
    return *this;
}

std::optional<TXSDateTime> TXSDateTime::parse(const QString& text)
{
    // Groups 1 to 6 are the date and time fields, 7 the fraction without its point, 8 the zone;
    // the last two are empty when absent.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?(Z|[+-]"
                       "\\d{2}:\\d{2})?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    TXSDateTime t;
    t.m_year = m.captured(1).toInt();
    t.m_month = m.captured(2).toInt();
    t.m_day = m.captured(3).toInt();
    t.m_hour = m.captured(4).toInt();
    t.m_minute = m.captured(5).toInt();
    t.m_second = m.captured(6).toInt();
    t.m_fraction = m.captured(7);
    // Upper bounds are enough for the time, since two matched digits cannot be negative.
    if (!validDate(t.m_year, t.m_month, t.m_day) || t.m_hour > 23 || t.m_minute > 59
        || t.m_second > 59)
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone == QLatin1String("Z")) {
        t.m_offset = 0;
    } else if (!zone.isEmpty()) {
        // The sign is at index 0, hours at 1 and minutes at 4: "-05:30" gives 5 and 30, stored as
        // -330. "+14:00" is 840 and passes, "+14:01" is refused.
        const int h = zone.mid(1, 2).toInt();
        const int mi = zone.mid(4, 2).toInt();
        if (mi > 59 || h * 60 + mi > 14 * 60)
            return std::nullopt;
        t.m_offset = (zone.front() == QLatin1Char('-') ? -1 : 1) * (h * 60 + mi);
    }
    return t;
}

QString TXSDateTime::text() const
{
    QString out = QStringLiteral("%1-%2-%3T%4:%5:%6")
                      .arg(m_year, 4, 10, QLatin1Char('0'))
                      .arg(m_month, 2, 10, QLatin1Char('0'))
                      .arg(m_day, 2, 10, QLatin1Char('0'))
                      .arg(m_hour, 2, 10, QLatin1Char('0'))
                      .arg(m_minute, 2, 10, QLatin1Char('0'))
                      .arg(m_second, 2, 10, QLatin1Char('0'));
    if (!m_fraction.isEmpty())
        out += QLatin1Char('.') + m_fraction;
    if (m_offset) {
        if (*m_offset == 0) {
            out += QLatin1Char('Z');
        } else {
            // Split the absolute value so that the sign is written once: -330 becomes 330, then 05
            // and 30, giving "-05:30".
            const int a = *m_offset < 0 ? -*m_offset : *m_offset;
            out += QStringLiteral("%1%2:%3")
                       .arg(*m_offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                       .arg(a / 60, 2, 10, QLatin1Char('0'))
                       .arg(a % 60, 2, 10, QLatin1Char('0'));
        }
    }
    return out;
}

// Empty digits pass the check and remove the fraction, so text() then writes no point.
void TXSDateTime::setFraction(const QString& digits)
{
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument("a fraction of a second is digits");
    m_fraction = digits;
}

void TXSDateTime::setOffsetMinutes(std::optional<int> minutes)
{
    if (minutes && (*minutes < -14 * 60 || *minutes > 14 * 60))
        throw std::invalid_argument("a time-zone offset lies within 14 hours");
    m_offset = minutes;
}

QDateTime TXSDateTime::toQDateTime() const
{
    // Pads or cuts the digits to milliseconds: "5" becomes "500", and "1239" becomes "123",
    // truncated rather than rounded.
    const int ms = m_fraction.isEmpty() ? 0 : (m_fraction + QStringLiteral("00")).left(3).toInt();
    const QDate d(m_year, m_month, m_day);
    const QTime t(m_hour, m_minute, m_second, ms);
    // QTimeZone takes seconds east of UTC, hence the factor 60: an offset of 60 minutes turns
    // 13:00 into 12:00 UTC.
    if (m_offset)
        return QDateTime(d, t, QTimeZone(*m_offset * 60)).toUTC();
    return QDateTime(d, t);
}

// Compares fields, not instants: 12:00:00Z and 13:00:00+01:00 on the same day differ, as do the
// fractions "5" and "50".
bool TXSDateTime::operator==(const TXSDateTime& other) const
{
    return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day
        && m_hour == other.m_hour && m_minute == other.m_minute && m_second == other.m_second
        && m_fraction == other.m_fraction && m_offset == other.m_offset;
}

const ClassDesc& TXSDateTime::classDesc() const { return TXSDateTimeClass; }

} // namespace platform::soap
