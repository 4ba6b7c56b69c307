#pragma once
// What the generated client units include: the framework's classes and the
// table-driven registration of a unit's types.

#include "platform/soap/client_unit.h"
#include "platform/soap/descriptors.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/member_storage.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotable_type_registry.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::soap {

// One call of a unit's type registration, in the contract's order: an array
// type, enumeration or string type (RegisterXSInfo), a class
// (RegisterXSClass), or the item name of an array member
// (RegisterExternalPropName; name is the member, externalName the item name).
struct TypeStep
{
    enum Kind { XSInfo, XSClass, ItemName } kind;
    const TypeDesc* type;
    const char* ns; // UTF-8
    const char* name;
    const char* externalName; // "" when the name is the XML name
};

void runTypeSteps(RemotableTypeRegistry& registry, std::span<const TypeStep> steps);

} // namespace platform::soap
