#pragma once
// A SOAP client unit as the generator writes it: what it carries (for tests
// and sweeps over every unit) and its registration entry points.
//
// A unit registers once per module load: initialize() is guarded by a unit
// counter, so a second call registers nothing; finalize() only balances the
// counter (the registrations last as long as the registries).

#include "platform/soap/descriptors.h"

#include <span>

namespace platform::soap {

class InvocationRegistry;
class RemotableTypeRegistry;

// The counts a unit's contract states, for the sweeps; -1 where none is stated.
struct StatedCounts
{
    int interfaces = -1, ops = -1, params = -1, paramregs = -1, types = -1, elements = -1,
        arrays = -1, enums = -1, values = -1, aliases = -1, members = -1, optional = -1,
        owning = -1, itemnames = -1;
};

struct ClientUnit
{
    const char* service;
    const char* name;
    bool namingRule; // type and element classes follow the numeric-suffix rule
    const TypeDesc* const* types; // every type, in registration order
    int typeCount;
    const InterfaceDesc* const* interfaces;
    int interfaceCount;
    StatedCounts stated;
    // Into any registries, unguarded (tests); initialize() uses the module's.
    void (*registerInterfaces)(InvocationRegistry&);
    void (*registerTypes)(RemotableTypeRegistry&);
    void (*initialize)();
    void (*finalize)();
    // XML names whose class names the contract gives against the naming rule;
    // the rule holds for every other name of the unit.
    const char* const* irregularNames = nullptr;
    int irregularNameCount = 0;

    std::span<const TypeDesc* const> typeList() const { return { types, size_t(typeCount) }; }
    std::span<const InterfaceDesc* const> interfaceList() const
    {
        return { interfaces, size_t(interfaceCount) };
    }
    std::span<const char* const> irregularNameList() const
    {
        return { irregularNames, size_t(irregularNameCount) };
    }
};

// The unit counter.
class UnitGuard
{
public:
    bool enter() { return m_count++ == 0; } // true on the first call only
    void leave()
    {
        if (m_count > 0)
            --m_count;
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace platform::soap

namespace platform::soap {

// A value the contract leaves open, registered as far as it is known.
struct UnknownValue
{
    const char* service;
    const char* unit; // "" when it concerns the whole service
    const char* what; // "namespace WRO", "enum TipoIntegracao"
    const char* known; // what is registered in its place, or how much is known
};

} // namespace platform::soap
