#pragma once

#include "platform/runtime/format_settings.h"
#include "platform/runtime/runtime_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <iosfwd>

namespace platform::runtime {

// The kinds the system's routines tell apart (the variant types of the
// original platform). Blob is ours: database binary columns (a company logo).
enum class ValueKind {
    Empty,
    Null,
    Int16,
    Int32,
    UInt8,
    Float32,
    Float64,
    Currency,
    Date,
    String,
    Bool,
    Int64,
    Blob,
};

PLATFORM_RUNTIME_EXPORT const char* kindName(ValueKind kind);

// A variant value. Cheap to copy (numbers inline, text implicitly shared).
//
// Conversions follow the original platform:
//  - asString: Empty and Null give ""; numbers use floatToStr and the format
//    settings' decimal separator; dates the short date (plus the long time
//    when not midnight); Bool "True"/"False".
//  - asFloat/asInteger: Empty gives 0; Null, non-numeric text or a blob
//    throw ConversionError. Text is read with the format settings
//    (tryStrToFloat). asInteger rounds half to even like the
//    platform's variant conversion and throws when out of 64-bit range.
//  - asBool: numbers are true when not 0; text "True"/"False" in any case or
//    a number; Empty is false; Null or other text throws ConversionError.
//  - asDateTime: a date, or a number taken as a date serial, or text read
//    with the short date format.
// Currency holds an exact amount with four decimals (scaled by 10,000).
class PLATFORM_RUNTIME_EXPORT Value
{
public:
    Value() = default; // Empty
    Value(int v); // Int32
    Value(double v); // Float64
    Value(bool v); // Bool
    Value(const QString& v); // String
    Value(const char* v); // String (UTF-8)

    static Value null();
    static Value fromInt16(qint16 v);
    static Value fromInt32(qint32 v);
    static Value fromUInt8(quint8 v);
    static Value fromFloat32(float v);
    static Value fromFloat64(double v);
    static Value fromCurrencyScaled(qint64 tenThousandths);
    static Value fromCurrency(double v); // rounded half away from zero to 4 decimals
    static Value fromDateSerial(double serial);
    static Value fromDateTime(const QDateTime& v); // invalid -> Null
    static Value fromDate(const QDate& v); // invalid -> Null
    static Value fromString(const QString& v);
    static Value fromBool(bool v);
    static Value fromInt64(qint64 v);
    static Value fromBlob(const QByteArray& v);

    // Reads text produced by asString() (or typed by a user) back into the
    // given kind with the format settings; throws ConversionError.
    static Value fromText(
        const QString& text, ValueKind kind, const FormatSettings& settings = formatSettings());

    // Bridge to Qt: QDateTime/QDate become Date, qint64 Int64, QByteArray
    // Blob, invalid or null variants Null.
    static Value fromVariant(const QVariant& v);
    QVariant toVariant() const;

    ValueKind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == ValueKind::Empty; }
    bool isNull() const { return m_kind == ValueKind::Null; }
    bool isEmptyOrNull() const { return m_kind == ValueKind::Empty || m_kind == ValueKind::Null; }
    // Int16, Int32, UInt8, Float32, Float64, Currency, Int64.
    bool isNumeric() const;
    bool isInteger() const; // Int16, Int32, UInt8, Int64

    QString asString(const FormatSettings& settings = formatSettings()) const;
    double asFloat(const FormatSettings& settings = formatSettings()) const;
    qint64 asInteger(const FormatSettings& settings = formatSettings()) const;
    bool asBool() const;
    QDateTime asDateTime(const FormatSettings& settings = formatSettings()) const;
    double asDateSerial(const FormatSettings& settings = formatSettings()) const;
    QByteArray asBlob() const;
    // Exact currency (ten-thousandths); numbers are rounded half away from zero.
    qint64 asCurrencyScaled(const FormatSettings& settings = formatSettings()) const;

    // Raw access without conversion (valid for the matching kinds).
    qint64 rawInteger() const { return isIntegerStored() ? m_i : qint64(m_d); }
    double rawDouble() const { return isIntegerStored() ? double(m_i) : m_d; }
    const QString& rawString() const { return m_s; }

    // Same kind and same content (Float32 compares as stored).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    bool isIntegerStored() const
    {
        return m_kind != ValueKind::Float32 && m_kind != ValueKind::Float64
            && m_kind != ValueKind::Date;
    }

    // Kept small (40 bytes): query results hold one per cell.
    ValueKind m_kind = ValueKind::Empty;
    union {
        qint64 m_i = 0; // integers, Bool, Currency (scaled)
        double m_d; // Float32, Float64, Date
    };
    QString m_s; // String; a Blob's bytes, one Latin-1 character per byte
};

PLATFORM_RUNTIME_EXPORT void PrintTo(const Value& value, std::ostream* os);

} // namespace platform::runtime

Q_DECLARE_METATYPE(platform::runtime::Value)
Q_DECLARE_TYPEINFO(platform::runtime::Value, Q_RELOCATABLE_TYPE);
