#pragma once
// Invariant sweeps over one generated client unit, registered into private
// registries: what every unit must satisfy whatever its contract says. Used
// by the SOAP layer's tests (fixture units) and the service tests (the real
// units).

#include "platform/soap/client_unit.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/member_storage.h"
#include "platform/soap/remotable_type_registry.h"
#include "tests/platform/soap/unit_registries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace unit_sweeps {

using namespace platform::soap;

struct Registered : UnitRegistries
{
    explicit Registered(const ClientUnit& unit)
        : UnitRegistries { &unit }
    { }
};

inline QString q(const char* s) { return QString::fromUtf8(s); }

// Every type the unit's types, members, items, parameters and results name is
// a simple type or registered by the unit itself.
inline void expectClosure(const ClientUnit& unit)
{
    Registered r(unit);
    EXPECT_EQ(r.types.entries().size(), size_t(unit.typeCount)) << "every type registered once";
    auto resolves = [&](const TypeDesc* t, const std::string& where) {
        ASSERT_TRUE(t) << where;
        if (t->kind != TypeKind::Simple) {
            EXPECT_TRUE(r.types.find(*t))
                << where << " names " << t->name << ", not registered by " << unit.name;
        }
    };
    for (const TypeDesc* t : unit.typeList()) {
        if (t->kind == TypeKind::Array)
            resolves(static_cast<const ArrayDesc*>(t)->item, std::string(t->name) + " item");
        if (t->kind != TypeKind::Class)
            continue;
        const auto* c = static_cast<const ClassDesc*>(t);
        if (c->base && c->base != &TSOAPHeaderClass)
            resolves(c->base, std::string(t->name) + " base");
        for (const MemberDesc& m : c->ownMembers())
            resolves(m.type, std::string(t->name) + "." + m.name);
    }
    for (const InterfaceDesc* intf : unit.interfaceList())
        for (const OperationDesc& op : intf->operationList()) {
            for (const ParamDesc& p : op.paramList())
                resolves(p.type, std::string(op.name) + "(" + p.name + ")");
            if (op.result)
                resolves(op.result, std::string(op.name) + " result");
        }
}

// The numeric suffix of a C++ name over its XML name: 1 for the plain name, 0 when it does not
// follow.
inline int suffixOf(const QString& name, const QString& xml)
{
    if (name == xml)
        return 1;
    if (!name.startsWith(xml))
        return 0;
    bool ok = false;
    const int n = name.mid(xml.size()).toInt(&ok);
    return ok && n >= 2 ? n : 0;
}

// The naming rule of type and element classes, and of arrays.
inline void expectNamingRule(const ClientUnit& unit)
{
    Registered r(unit);
    struct Group
    {
        std::set<int> elements, types;
    };
    std::map<QString, Group> byXml; // complex types and enumerations by XML name
    std::map<QString, std::set<int>> arrays;
    for (const TypeRegistration& e : r.types.entries()) {
        const QString xml = e.xmlName();
        const int suffix = suffixOf(e.name, xml);
        EXPECT_GT(suffix, 0) << e.name.toStdString() << " does not follow its XML name "
                             << xml.toStdString();
        EXPECT_EQ(e.externalName.isEmpty(), e.name == xml) << e.name.toStdString();
        if (e.type->kind == TypeKind::Array) {
            EXPECT_TRUE(arrays[xml].insert(suffix).second) << e.name.toStdString() << " twice";
            continue;
        }
        if (e.type->kind == TypeKind::Class && static_cast<const ClassDesc*>(e.type)->elementClass)
            byXml[xml].elements.insert(suffix);
        else if (e.type->kind == TypeKind::Class || e.type->kind == TypeKind::Enum)
            byXml[xml].types.insert(suffix);
    }
    std::set<QString> irregular;
    for (const char* xml : unit.irregularNameList())
        irregular.insert(q(xml));
    for (const auto& [xml, g] : byXml) {
        const std::string name = xml.toStdString();
        if (irregular.count(xml))
            continue; // the contract gives these names outright
        const int k = int(g.elements.size());
        std::set<int> wantElements, wantTypes;
        for (int i = 1; i <= k; ++i)
            wantElements.insert(i);
        for (int i = k + 1; i <= k + int(g.types.size()); ++i)
            wantTypes.insert(i);
        EXPECT_EQ(g.elements, wantElements) << name;
        EXPECT_EQ(g.types, wantTypes) << name;
    }
    for (const auto& [xml, suffixes] : arrays)
        EXPECT_EQ(int(*suffixes.rbegin()), int(suffixes.size())) << xml.toStdString();
}

// Element classes derive from the type class of their XML name and add
// nothing; no (namespace, XML name) holds two types or two element classes,
// but for the XML names a contract registers twice on purpose (twins), where
// the first registered answers a lookup by name.
inline void expectElementsAndNoDuplicates(
    const ClientUnit& unit, const std::set<std::string>& twins = {})
{
    Registered r(unit);
    std::map<std::pair<QString, QString>, std::pair<int, int>> seen; // (types, elements)
    for (const TypeRegistration& e : r.types.entries()) {
        auto& [types, elements] = seen[{ e.ns, e.xmlName() }];
        const bool element = e.type->kind == TypeKind::Class
            && static_cast<const ClassDesc*>(e.type)->elementClass;
        (element ? elements : types) += 1;
        if (!element)
            continue;
        const auto* c = static_cast<const ClassDesc*>(e.type);
        EXPECT_EQ(c->memberCount, 0) << c->name;
        ASSERT_TRUE(c->base) << c->name;
        EXPECT_FALSE(c->base->elementClass) << c->name;
        EXPECT_EQ(r.types.xmlNameOf(*c->base), r.types.xmlNameOf(*c)) << c->name;
    }
    for (const auto& [key, count] : seen) {
        if (twins.count(key.second.toStdString())) {
            EXPECT_EQ(count.first, 2) << key.second.toStdString() << " is no twin";
            const auto all = r.types.findAllByXml(key.first, key.second);
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(r.types.findByXml(key.first, key.second), all.front())
                << key.second.toStdString() << ": the first registered wins";
            continue;
        }
        EXPECT_LE(count.first, 1) << key.second.toStdString() << " in " << key.first.toStdString();
        EXPECT_LE(count.second, 1) << key.second.toStdString() << " in " << key.first.toStdString();
    }
}

// Every array member has an item name: its item type's XML name (a byte array
// travels as one text and has none).
inline void expectItemNames(const ClientUnit& unit, const std::set<std::string>& exceptions = {})
{
    Registered r(unit);
    for (const TypeDesc* t : unit.typeList()) {
        if (t->kind != TypeKind::Class)
            continue;
        const auto* c = static_cast<const ClassDesc*>(t);
        for (const MemberDesc& m : c->ownMembers()) {
            const TypeDesc* mt = effectiveType(m.type);
            if (mt->kind != TypeKind::Array)
                continue;
            const std::string where = std::string(c->name) + "." + m.name;
            if (exceptions.count(where))
                continue;
            const TypeDesc* item = static_cast<const ArrayDesc*>(mt)->item;
            const auto itemName = r.types.itemName(*c, q(m.name));
            if (item->kind == TypeKind::Simple
                && static_cast<const SimpleDesc*>(item)->simple == SimpleKind::Byte) {
                EXPECT_FALSE(itemName) << where;
                continue;
            }
            ASSERT_TRUE(itemName) << where;
            EXPECT_EQ(*itemName, r.types.xmlNameOf(*item)->name) << where;
        }
    }
}

// Enumeration values: named, once each.
inline void expectEnumerations(const ClientUnit& unit)
{
    for (const TypeDesc* t : unit.typeList()) {
        if (t->kind != TypeKind::Enum)
            continue;
        const auto* e = static_cast<const EnumDesc*>(t);
        EXPECT_GT(e->valueCount, 0) << e->name;
        std::set<std::string> wire, cpp;
        for (const EnumValue& v : e->valueList()) {
            EXPECT_STRNE(v.wireName, "") << e->name;
            EXPECT_TRUE(wire.insert(v.wireName).second) << e->name << " " << v.wireName;
            EXPECT_TRUE(cpp.insert(v.cppName).second) << e->name << " " << v.cppName;
        }
    }
}

// What the descriptors hold against the counts the contract states.
inline void expectStatedCounts(const ClientUnit& unit)
{
    StatedCounts found;
    found = StatedCounts { 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    Registered r(unit);
    for (const InterfaceDesc* intf : unit.interfaceList()) {
        ++found.interfaces;
        found.ops += intf->operationCount;
        for (const OperationDesc& op : intf->operationList())
            found.params += op.paramCount;
    }
    for (const TypeDesc* t : unit.typeList()) {
        switch (t->kind) {
        case TypeKind::Class: {
            const auto* c = static_cast<const ClassDesc*>(t);
            if (c->elementClass) {
                ++found.elements;
                break;
            }
            ++found.types;
            bool owns = false;
            for (const MemberDesc& m : c->ownMembers()) {
                ++found.members;
                found.optional += (m.flags & mfOptional) ? 1 : 0;
                found.itemnames += r.types.itemName(*c, q(m.name)) ? 1 : 0;
                const TypeDesc* mt = effectiveType(m.type);
                if (mt->kind == TypeKind::Array)
                    mt = effectiveType(static_cast<const ArrayDesc*>(mt)->item),
                    owns = owns || mt->kind == TypeKind::Class;
                else if (mt->kind == TypeKind::Class)
                    owns = true;
                else if (mt->kind == TypeKind::Simple) {
                    const auto s = static_cast<const SimpleDesc*>(mt)->simple;
                    owns = owns || s == SimpleKind::Decimal || s == SimpleKind::DateTime;
                }
            }
            found.owning += owns ? 1 : 0;
            break;
        }
        case TypeKind::Array:
            ++found.arrays;
            break;
        case TypeKind::Enum:
            ++found.enums;
            break;
        case TypeKind::Alias:
            ++found.aliases;
            break;
        default:
            break;
        }
    }
    const StatedCounts& s = unit.stated;
    auto check = [](int stated, int got, const char* what) {
        if (stated >= 0) {
            EXPECT_EQ(got, stated) << what;
        }
    };
    check(s.interfaces, found.interfaces, "interfaces");
    check(s.ops, found.ops, "ops");
    check(s.params, found.params, "params");
    check(s.types, found.types, "types");
    check(s.elements, found.elements, "elements");
    check(s.arrays, found.arrays, "arrays");
    check(s.enums, found.enums, "enums");
    check(s.aliases, found.aliases, "aliases");
    check(s.members, found.members, "members");
    check(s.optional, found.optional, "optional");
    check(s.owning, found.owning, "owning");
    check(s.itemnames, found.itemnames, "itemnames");
}

// Every sweep above, for a unit whose own contract is written down and
// follows the naming rule (the endpoint tests run it for their unit).
inline void expectEverySweep(const ClientUnit& unit)
{
    EXPECT_TRUE(unit.namingRule);
    expectClosure(unit);
    expectNamingRule(unit);
    expectElementsAndNoDuplicates(unit);
    expectItemNames(unit);
    expectEnumerations(unit);
    expectStatedCounts(unit);
}

} // namespace unit_sweeps
