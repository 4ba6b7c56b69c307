#pragma once
// What the writer and the reader of soap_wire.h share: the error they throw,
// and where a registered type and a member stand on the wire.

#include "platform/soap/descriptors.h"
#include "platform/soap/member_storage.h"
#include "platform/soap/remotable_type_registry.h"

#include <QString>

#include <type_traits>
#include <vector>

namespace platform::soap::wire {

const QString& xsNs();

// Throws SoapError.
[[noreturn]] void fail(const QString& what);

inline SimpleKind simpleKind(const TypeDesc* t)
{
    return static_cast<const SimpleDesc*>(t)->simple;
}

inline QString typeName(const TypeDesc& t) { return QString::fromUtf8(t.name); }

// The namespace a registered type stands in.
QString registeredNs(const RemotableTypeRegistry& types, const TypeDesc& t);

// The namespace of the element of member index of cls (over the chain):
// none when unqualified; XML Schema's for a reference to its schema
// element (a document member); else that of the class declaring it.
QString memberNamespace(const RemotableTypeRegistry& types, const ClassDesc& cls, int index);

// Calls f with the std::vector an array of simple items is kept in (see
// member_storage.h); storage is const when f only reads.
template <class Storage, class F> void withSimpleVector(const TypeDesc* item, Storage* storage, F f)
{
    auto as = [&](auto* typed) {
        using V = std::remove_pointer_t<decltype(typed)>;
        f(static_cast<std::conditional_t<std::is_const_v<Storage>, const V*, V*>>(storage));
    };
    switch (simpleKind(item)) {
    case SimpleKind::String:
        return as(static_cast<std::vector<QString>*>(nullptr));
    case SimpleKind::Int:
        return as(static_cast<std::vector<int32_t>*>(nullptr));
    case SimpleKind::Long:
        return as(static_cast<std::vector<int64_t>*>(nullptr));
    case SimpleKind::Short:
        return as(static_cast<std::vector<int16_t>*>(nullptr));
    case SimpleKind::UnsignedByte:
        return as(static_cast<std::vector<uint8_t>*>(nullptr));
    case SimpleKind::Double:
        return as(static_cast<std::vector<double>*>(nullptr));
    case SimpleKind::AnyType:
        return as(static_cast<std::vector<Variant>*>(nullptr));
    default:
        fail(QStringLiteral("an array of %1 is not supported").arg(typeName(*item)));
    }
}
} // namespace platform::soap::wire
