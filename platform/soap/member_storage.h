#pragma once
// The C++ type of a member's value field, by the member's descriptor. The
// generated classes keep their fields in these types; the writer and reader
// reach a field through FieldRef and cast by this table.
//
//   string, alias           QString
//   int / long / short      int32_t / int64_t / int16_t
//   unsignedByte            uint8_t
//   boolean, double         bool, double
//   decimal, dateTime       Owned<TXSDecimal>, Owned<TXSDateTime>
//   anyType                 Variant
//   xml                     IXMLDocument
//   enumeration             the unit's enum class (underlying int32_t)
//   type class              Owned<T>
//   array of a type class   ObjectArray<T>
//   array of enumeration    EnumArray<E>
//   array of byte           QByteArray
//   array of string/alias   std::vector<QString>
//   array of int/long/short std::vector<int32_t / int64_t / int16_t>
//   array of unsignedByte   std::vector<uint8_t>
//   array of double         std::vector<double>
//   array of anyType        std::vector<Variant>

#include "platform/soap/descriptors.h"
#include "platform/soap/remotable.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <vector>

namespace platform::soap {

// The type a member's value is written as: an alias resolves to its base.
inline const TypeDesc* effectiveType(const TypeDesc* t)
{
    while (t->kind == TypeKind::Alias)
        t = static_cast<const AliasDesc*>(t)->base;
    return t;
}

// Enumeration fields hold an enum class of underlying type int32_t.
inline int32_t enumOrdinal(const void* field)
{
    int32_t v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

inline void setEnumOrdinal(void* field, int32_t v) { std::memcpy(field, &v, sizeof v); }

// True when an array of this item type can be stored (see the table above).
bool supportedArrayItem(const TypeDesc* item);

} // namespace platform::soap
