#pragma once
// Private registries filled by the generated registration of some units (not
// the module's own): what the tests query and the wire functions read.

#include "platform/soap/client_unit.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable_type_registry.h"
#include "platform/soap/soap_wire.h"

#include <initializer_list>

struct UnitRegistries
{
    platform::soap::InvocationRegistry inv;
    platform::soap::RemotableTypeRegistry types;

    explicit UnitRegistries(std::initializer_list<const platform::soap::ClientUnit*> units)
    {
        for (const auto* unit : units) {
            unit->registerInterfaces(inv);
            unit->registerTypes(types);
        }
    }
    platform::soap::WireRegistries wire() const { return { inv, types }; }
};
