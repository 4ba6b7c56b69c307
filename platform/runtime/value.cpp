/*
 * Stores one variant as a kind tag plus a number or a string, and converts between kinds.
 * Factories and constructors set the tag together with the one field that kind uses, and the
 * conversions look at the tag to know which field to read. asFloat() is the hub: asInteger(),
 * asDateSerial() and asCurrencyScaled() handle some kinds directly and pass the rest to it, so its
 * refusals of Null, blobs and unreadable text reach their callers too.
 */
#include "platform/runtime/value.h"

#include "platform/runtime/conversion_error.h"
#include "platform/runtime/date_serial.h"

#include <cfenv>
#include <cmath>
#include <ostream>

namespace platform::runtime {

// These names appear in ConversionError messages and in PrintTo() output, so a rename changes
// visible text.
const char* kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Empty:
        return "Empty";
    case ValueKind::Null:
        return "Null";
    case ValueKind::Int16:
        return "Int16";
    case ValueKind::Int32:
        return "Int32";
    case ValueKind::UInt8:
        return "UInt8";
    case ValueKind::Float32:
        return "Float32";
    case ValueKind::Float64:
        return "Float64";
    case ValueKind::Currency:
        return "Currency";
    case ValueKind::Date:
        return "Date";
    case ValueKind::String:
        return "String";
    case ValueKind::Bool:
        return "Bool";
    case ValueKind::Int64:
        return "Int64";
    case ValueKind::Blob:
        return "Blob";
    }
    return "?";
}

namespace {

    ConversionError cannotConvert(ValueKind from, const char* to)
    {
        return ConversionError(
            QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                .arg(QLatin1String(kindName(from)), QLatin1String(to)));
    }

    // Shifts by a half away from zero, then rounds back toward it: 2.5 becomes floor(3.0) = 3 and
    // -2.5 becomes ceil(-3.0) = -3.
    qint64 roundHalfAway(double v)
    {
        return qint64(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
    }

} // namespace

Value::Value(int v)
    : m_kind(ValueKind::Int32)
    , m_i(v)
{ }

Value::Value(double v)
    : m_kind(ValueKind::Float64)
    , m_d(v)
{ }

Value::Value(bool v)
    : m_kind(ValueKind::Bool)
    , m_i(v ? 1 : 0)
{ }

Value::Value(const QString& v)
    : m_kind(ValueKind::String)
    , m_s(v)
{ }

// Without this overload a string literal would turn into a Bool, because the built-in
// pointer-to-bool conversion beats the user-defined one to QString.
Value::Value(const char* v)
    : m_kind(ValueKind::String)
    , m_s(QString::fromUtf8(v))
{ }

Value Value::null()
{
    Value v;
    v.m_kind = ValueKind::Null;
    return v;
}

Value Value::fromInt16(qint16 x)
{
    Value v;
    v.m_kind = ValueKind::Int16;
    v.m_i = x;
    return v;
}

Value Value::fromInt32(qint32 x) { return Value(int(x)); }

Value Value::fromUInt8(quint8 x)
{
    Value v;
    v.m_kind = ValueKind::UInt8;
    v.m_i = x;
    return v;
}

// Widening to double keeps the single's binary error: 0.1f is held as 0.10000000149011612, which
// asString() later trims to seven digits.
Value Value::fromFloat32(float x)
{
    Value v;
    v.m_kind = ValueKind::Float32;
    v.m_d = x;
    return v;
}

Value Value::fromFloat64(double x) { return Value(x); }

Value Value::fromCurrencyScaled(qint64 tenThousandths)
{
    Value v;
    v.m_kind = ValueKind::Currency;
    v.m_i = tenThousandths;
    return v;
}

Value Value::fromCurrency(double x)
{
    // Through the 15-digit text so 0.1 becomes exactly 1000 ten-thousandths.
    const double scaled = QString::number(x * 10000.0, 'g', 15).toDouble();
    // A product a hair below 10000.5 is brought to 10000.5 by the 15 digits and so rounds to 10001
    // instead of 10000.
    return fromCurrencyScaled(roundHalfAway(scaled));
}

Value Value::fromDateSerial(double serial)
{
    Value v;
    v.m_kind = ValueKind::Date;
    v.m_d = serial;
    return v;
}

Value Value::fromDateTime(const QDateTime& x)
{
    return x.isValid() ? fromDateSerial(dateTimeToSerial(x)) : null();
}

Value Value::fromDate(const QDate& x)
{
    return x.isValid() ? fromDateSerial(dateToSerial(x)) : null();
}

Value Value::fromString(const QString& x) { return Value(x); }

Value Value::fromBool(bool x) { return Value(x); }

Value Value::fromInt64(qint64 x)
{
    Value v;
    v.m_kind = ValueKind::Int64;
    v.m_i = x;
    return v;
}

Value Value::fromBlob(const QByteArray& x)
{
    Value v;
    v.m_kind = ValueKind::Blob;
    v.m_s = QString::fromLatin1(x);
    return v;
}

Value Value::fromText(const QString& text, ValueKind kind, const FormatSettings& fs)
{
    const Value s(text);
    switch (kind) {
    case ValueKind::Empty:
        return Value();
    case ValueKind::Null:
        return null();
    case ValueKind::String:
        return s;
    case ValueKind::Bool:
        return Value(s.asBool());
    case ValueKind::Date:
        return fromDateTime(s.asDateTime(fs));
    case ValueKind::Float64:
        return Value(s.asFloat(fs));
    case ValueKind::Float32:
        return fromFloat32(float(s.asFloat(fs)));
    case ValueKind::Currency:
        return fromCurrency(s.asFloat(fs));
    case ValueKind::Blob:
        return fromBlob(text.toUtf8());
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
    case ValueKind::Int64: {
        const qint64 i = s.asInteger(fs);
        // asInteger() only checks the 64-bit range, so the narrower kinds are checked here: "300"
        // as UInt8 gives 300, fails i <= 255 and throws instead of wrapping to 44.
        const bool fits = kind == ValueKind::Int64
            || (kind == ValueKind::Int32 && i >= INT32_MIN && i <= INT32_MAX)
            || (kind == ValueKind::Int16 && i >= INT16_MIN && i <= INT16_MAX)
            || (kind == ValueKind::UInt8 && i >= 0 && i <= 255);
        if (!fits)
            throw ConversionError(QStringLiteral("'%1' is out of range for %2")
                                      .arg(text, QLatin1String(kindName(kind))));
        Value v = fromInt64(i);
        v.m_kind = kind;
        return v;
    }
    }
    return s;
}

Value Value::fromVariant(const QVariant& v)
{
    // Empty does not survive a round trip: toVariant() turns it into an invalid variant, which
    // comes back as Null.
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Short:
        return fromInt16(qint16(v.toInt()));
    case QMetaType::UChar:
        return fromUInt8(quint8(v.toUInt()));
    case QMetaType::Int:
        return Value(v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return fromInt64(v.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // A signed 64-bit field cannot hold the upper half of the unsigned range, so those values
        // become Float64 and may lose their last digits.
        return u > qulonglong(INT64_MAX) ? Value(double(u)) : fromInt64(qint64(u));
    }
    case QMetaType::Float:
        return fromFloat32(v.toFloat());
    case QMetaType::Double:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return fromDate(v.toDate());
    case QMetaType::QDateTime:
        return fromDateTime(v.toDateTime());
    case QMetaType::QTime:
        return fromDateSerial(v.toTime().msecsSinceStartOfDay() / kMsecsPerDay);
    case QMetaType::QByteArray:
        return fromBlob(v.toByteArray());
    case QMetaType::QString:
        return Value(v.toString());
    default:
        // Unwraps a Value stored inside the variant with its kind intact; other types are reduced
        // to their text, which is empty where Qt knows no string conversion.
        if (v.canConvert<Value>())
            return v.value<Value>();
        return Value(v.toString());
    }
}

// Some kinds widen on the way out: Int16 and UInt8 travel as int, Float32 and Currency as double,
// so fromVariant() gives Int32 and Float64 for them. Null becomes a typed null string, distinct
// from Empty's invalid variant.
QVariant Value::toVariant() const
{
    switch (m_kind) {
    case ValueKind::Empty:
        return QVariant();
    case ValueKind::Null:
        return QVariant(QMetaType(QMetaType::QString));
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
        return QVariant(int(m_i));
    case ValueKind::Int64:
        return QVariant(qlonglong(m_i));
    case ValueKind::Bool:
        return QVariant(m_i != 0);
    case ValueKind::Float32:
    case ValueKind::Float64:
        return QVariant(m_d);
    case ValueKind::Currency:
        return QVariant(double(m_i) / 10000.0);
    case ValueKind::Date:
        return QVariant(serialToDateTime(m_d));
    case ValueKind::String:
        return QVariant(m_s);
    case ValueKind::Blob:
        return QVariant(m_s.toLatin1());
    }
    return QVariant();
}

bool Value::isNumeric() const
{
    switch (m_kind) {
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Currency:
    case ValueKind::Int64:
        return true;
    default:
        return false;
    }
}

bool Value::isInteger() const
{
    return m_kind == ValueKind::Int16 || m_kind == ValueKind::Int32 || m_kind == ValueKind::UInt8
        || m_kind == ValueKind::Int64;
}

QString Value::asString(const FormatSettings& fs) const
{
    switch (m_kind) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return QString();
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
    case ValueKind::Int64:
        return QString::number(m_i);
    case ValueKind::Bool:
        return m_i ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Float32:
        // Shown with the digits a single holds, not its binary expansion.
        return floatToStr(QString::number(float(m_d), 'g', 7).toDouble(), fs);
    case ValueKind::Float64:
        return floatToStr(m_d, fs);
    case ValueKind::Currency:
        return floatToStr(double(m_i) / 10000.0, fs);
    case ValueKind::Date: {
        const QDateTime dt = serialToDateTime(m_d);
        return dt.isValid() ? dateTimeToStr(dt, fs) : floatToStr(m_d, fs);
    }
    case ValueKind::String:
        return m_s;
    case ValueKind::Blob:
        return QString::fromUtf8(m_s.toLatin1());
    }
    return QString();
}

double Value::asFloat(const FormatSettings& fs) const
{
    switch (m_kind) {
    case ValueKind::Empty:
        return 0;
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
    case ValueKind::Int64:
        return double(m_i);
    case ValueKind::Bool:
        return m_i ? -1.0 : 0.0; // the platform's True is -1
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Date:
        return m_d;
    case ValueKind::Currency:
        return double(m_i) / 10000.0;
    case ValueKind::String: {
        double v = 0;
        if (tryStrToFloat(m_s, v, fs))
            return v;
        throw ConversionError(
            QStringLiteral("Could not convert variant of type (String) into type (Double)"));
    }
    case ValueKind::Null:
    case ValueKind::Blob:
        break;
    }
    throw cannotConvert(m_kind, "Double");
}

// The final rounding relies on the floating-point mode being the default, to nearest with ties to
// even: 2.5 gives 2 and 3.5 gives 4.
qint64 Value::asInteger(const FormatSettings& fs) const
{
    // Currency is left out of this shortcut because its m_i is scaled: 2.5 is stored as 25000 and
    // must go through asFloat(), which gives 2.5, then 2 after rounding. True is stored as 1 but
    // reads as -1, in line with asFloat().
    if (isInteger() || m_kind == ValueKind::Bool)
        return m_kind == ValueKind::Bool ? (m_i ? -1 : 0) : m_i;
    if (m_kind == ValueKind::String) {
        bool ok = false;
        // Whole numbers in text are parsed directly, since a double would lose digits beyond 2^53:
        // "9007199254740993" stays exact instead of ending in 2. Other text, such as a decimal
        // fraction, falls through to asFloat().
        const qint64 i = m_s.trimmed().toLongLong(&ok);
        if (ok)
            return i;
    }
    const double d = asFloat(fs);
    // The limits are 2^63 and its negative. The upper test uses >= because 2^63 itself does not
    // fit, while -2^63 does; NaN and infinity are caught first, as casting them to an integer is
    // undefined.
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
        throw ConversionError(
            QStringLiteral("Could not convert variant of type (%1) into type (Int64): out of range")
                .arg(QLatin1String(kindName(m_kind))));
    // Half to even, as the platform's variant conversion rounds.
    return qint64(std::nearbyint(d));
}

bool Value::asBool() const
{
    switch (m_kind) {
    case ValueKind::Empty:
        return false;
    case ValueKind::Bool:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
    case ValueKind::Int64:
    case ValueKind::Currency:
        // Currency is tested in its scaled form, so even 0.0001, stored as 1, counts as true.
        return m_i != 0;
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Date:
        return m_d != 0;
    case ValueKind::String: {
        const QString t = m_s.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double v = 0;
        if (tryStrToFloat(t, v, formatSettings()))
            return v != 0;
        throw ConversionError(
            QStringLiteral("Could not convert variant of type (String) into type (Boolean)"));
    }
    case ValueKind::Null:
    case ValueKind::Blob:
        break;
    }
    throw cannotConvert(m_kind, "Boolean");
}

// Text goes to strToDateTime() and must be caught before asFloat(), which would read it as a
// number. Bool is refused because asFloat() would turn True into the serial -1. Empty passes
// through and gives serial 0.
double Value::asDateSerial(const FormatSettings& fs) const
{
    if (m_kind == ValueKind::String)
        return dateTimeToSerial(strToDateTime(m_s, fs));
    if (m_kind == ValueKind::Bool)
        throw cannotConvert(m_kind, "Date");
    return asFloat(fs);
}

QDateTime Value::asDateTime(const FormatSettings& fs) const
{
    if (m_kind == ValueKind::String)
        return strToDateTime(m_s, fs);
    const QDateTime dt = serialToDateTime(asDateSerial(fs));
    if (!dt.isValid())
        throw cannotConvert(m_kind, "Date");
    return dt;
}

QByteArray Value::asBlob() const
{
    switch (m_kind) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return QByteArray();
    case ValueKind::Blob:
        return m_s.toLatin1();
    case ValueKind::String:
        return m_s.toUtf8();
    default:
        throw cannotConvert(m_kind, "Blob");
    }
}

qint64 Value::asCurrencyScaled(const FormatSettings& fs) const
{
    if (m_kind == ValueKind::Currency)
        return m_i;
    // Integers are scaled without passing through a double: 12 becomes 120000. What remains is
    // read by asFloat() and rounded by fromCurrency(), so 1.23456 becomes 12346.
    if (isInteger())
        return m_i * 10000;
    return fromCurrency(asFloat(fs)).m_i;
}

// Kinds must match before contents are compared, so Int32 1 differs from Int64 1. Two Nulls are
// equal, unlike in SQL, and a Float64 NaN differs from itself.
bool Value::operator==(const Value& o) const
{
    if (m_kind != o.m_kind)
        return false;
    switch (m_kind) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return true;
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Date:
        return m_d == o.m_d;
    case ValueKind::String:
        return m_s == o.m_s;
    case ValueKind::Blob:
        return m_s == o.m_s;
    default:
        return m_i == o.m_i;
    }
}

// GoogleTest finds this by name when it prints a value. Default-constructed settings are used
// instead of the active ones. Int32 5 prints as Int32(5), Null as its kind alone.
void PrintTo(const Value& value, std::ostream* os)
{
    *os << kindName(value.kind());
    if (!value.isEmptyOrNull())
        *os << "(" << value.asString(FormatSettings()).toStdString() << ")";
}

} // namespace platform::runtime
