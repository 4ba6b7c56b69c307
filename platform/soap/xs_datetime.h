#pragma once
// TXSDateTime: an xs:dateTime held as its fields (date, time, a fraction of a
// second kept as its digits, and an optional time-zone offset), so what was
// read is written back unchanged.

#include "platform/soap/remotable.h"

#include <QString>

class QDateTime;

#include <optional>

namespace platform::soap {

class TXSDateTime : public TRemotable
{
public:
    TXSDateTime(); // 0001-01-01T00:00:00, the type's zero value
    TXSDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Throws std::invalid_argument when text is not an xs:dateTime lexical
    // form (YYYY-MM-DDThh:mm:ss[.f+][Z|(+|-)hh:mm], year 0001-9999).
    explicit TXSDateTime(const QString& text);
    static std::optional<TXSDateTime> parse(const QString& text);

    QString text() const;

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    QString fraction() const { return m_fraction; } // digits after the point, as read
    std::optional<int> offsetMinutes() const { return m_offset; }

    void setFraction(const QString& digits); // throws std::invalid_argument on non-digits
    void setOffsetMinutes(std::optional<int> minutes); // -14:00 .. +14:00

    // The instant, for a value with an offset (UTC); local time without one.
    QDateTime toQDateTime() const;

    bool operator==(const TXSDateTime& other) const;
    bool operator!=(const TXSDateTime& other) const { return !(*this == other); }

    const ClassDesc& classDesc() const override;

    TXSDateTime(const TXSDateTime& other);
    TXSDateTime& operator=(const TXSDateTime& other);

private:
    int m_year = 1, m_month = 1, m_day = 1, m_hour = 0, m_minute = 0, m_second = 0;
    QString m_fraction;
    std::optional<int> m_offset;
};

} // namespace platform::soap
