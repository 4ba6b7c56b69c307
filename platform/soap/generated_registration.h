#pragma once
// What the generated registration parts include: the registries and the
// table-driven registration of a unit's types.

#include "platform/soap/client_unit.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable_type_registry.h"

#include <iterator>
#include <optional>
#include <span>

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
