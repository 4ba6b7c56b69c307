#pragma once
// Variant: the value of an anyType member or parameter. It carries its own
// XML Schema type on the wire (xsi:type), so a reply reads back the kind that
// was sent.

#include <QString>

#include <cstdint>
#include <variant>

namespace platform::soap {

class Variant
{
public:
    enum class Kind { Null, Boolean, Integer, Double, String };

    Variant() = default;
    Variant(bool v)
        : m_value(v)
    { }
    Variant(int v)
        : m_value(int64_t(v))
    { }
    Variant(int64_t v)
        : m_value(v)
    { }
    Variant(double v)
        : m_value(v)
    { }
    Variant(const QString& v)
        : m_value(v)
    { }
    Variant(const char* v)
        : m_value(QString::fromUtf8(v))
    { }

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool toBool() const;
    int64_t toInteger() const;
    double toDouble() const;
    QString toString() const; // the XML Schema text of the value; "" for null

    bool operator==(const Variant& other) const { return m_value == other.m_value; }
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, bool, int64_t, double, QString> m_value;
};

} // namespace platform::soap
