/*
 * Converts whichever value a Variant holds to the type the caller asks for. Each conversion
 * switches on kind(), which is the index of the stored alternative, so Kind and the std::variant
 * list must keep the same order or std::get throws. Null gives false, 0 or an empty string.
 */
#include "platform/soap/variant.h"

#include <QLocale>

namespace platform::soap {

bool Variant::toBool() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_value);
    case Kind::Integer:
        return std::get<int64_t>(m_value) != 0;
    case Kind::Double:
        return std::get<double>(m_value) != 0;
    case Kind::String:
        // The match is exact and case-sensitive: "TRUE" and "2" give false.
        return std::get<QString>(m_value) == QLatin1String("true")
            || std::get<QString>(m_value) == QLatin1String("1");
    case Kind::Null:
        break;
    }
    return false;
}

int64_t Variant::toInteger() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Integer:
        return std::get<int64_t>(m_value);
    case Kind::Double:
        // The fraction is dropped toward zero: 2.9 gives 2, -2.9 gives -2.
        return int64_t(std::get<double>(m_value));
    case Kind::String:
        // Text that is not a whole decimal number gives 0, so "2.9" yields 0, not 2.
        return std::get<QString>(m_value).toLongLong();
    case Kind::Null:
        break;
    }
    return 0;
}

double Variant::toDouble() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Integer:
        // Magnitudes above 2^53 may be rounded.
        return double(std::get<int64_t>(m_value));
    case Kind::Double:
        return std::get<double>(m_value);
    case Kind::String:
        return QLocale::c().toDouble(std::get<QString>(m_value));
    case Kind::Null:
        break;
    }
    return 0;
}

QString Variant::toString() const
{
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Integer:
        return QString::number(std::get<int64_t>(m_value));
    case Kind::Double:
        // Seventeen significant digits let a finite double read back exactly, though 0.1 becomes
        // "0.10000000000000001".
        return QLocale::c().toString(std::get<double>(m_value), 'g', 17);
    case Kind::String:
        return std::get<QString>(m_value);
    case Kind::Null:
        break;
    }
    return {};
}

} // namespace platform::soap
