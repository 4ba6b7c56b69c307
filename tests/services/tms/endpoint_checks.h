#pragma once
// What the invoice, transport-document and cargo-manifest endpoints share as a
// SOAP stack sees them after the module's load: one WCF interface of the
// transport-management service with document/literal registrations, result
// envelopes and pages of one shape, and message classes whose members are all
// optional. Each endpoint's tests register their unit into private registries
// and run these checks with the facts of their own contract; the tables of
// per-unit names, parameters and spellings use the helpers below.

#include "platform/soap/member_storage.h"
#include "service_clients.h"
#include "tests/platform/soap/unit_registries.h"
#include "tests/platform/soap/unit_sweeps.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace endpoint {

using namespace platform::soap;

inline const QString tempuri = QStringLiteral("http://tempuri.org/");
inline const QString arraysNs
    = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline const QString messageNs = QStringLiteral("http://schemas.microsoft.com/Message");

// The WCF data-contract namespace of a CLR namespace, as the contract writes DC(X).
inline QString dc(const char* clrNamespace)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/")
        + QString::fromUtf8(clrNamespace);
}

inline const QString serviceNs = dc("VIV.WebService");

// The data-contract namespaces that two or three of the endpoints name.
inline const QString valueObjectsNs = dc("Dominio.ObjetosDeValor");
inline const QString enumsNs = dc("Dominio.Enumeradores");
inline const QString embarcadorEnumsNs = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
inline const QString embarcadorCargaNs = dc("Dominio.ObjetosDeValor.Embarcador.Carga");
inline const QString peopleNs = dc("Dominio.ObjetosDeValor.Embarcador.Pessoas");
inline const QString mdfeNs = dc("Dominio.ObjetosDeValor.MDFe");
inline const QString cargaNs = dc("Dominio.ObjetosDeValor.WebService.Carga");

// One endpoint's unit, registered once into registries of its own.
struct Endpoint
{
    const ClientUnit& unit;
    const InterfaceDesc& intf;
    UnitRegistries r;

    Endpoint(const ClientUnit& u, const InterfaceDesc& i)
        : unit(u)
        , intf(i)
        , r { &u }
    { }

    const OperationDesc& op(const char* name) const
    {
        const OperationDesc* o = intf.findOperation(name);
        if (!o)
            throw std::runtime_error(std::string(intf.name) + " has no operation " + name);
        return *o;
    }
    std::vector<const ClassDesc*> typeClasses() const
    {
        std::vector<const ClassDesc*> out;
        for (const TypeDesc* t : unit.typeList())
            if (t->kind == TypeKind::Class && !static_cast<const ClassDesc*>(t)->elementClass)
                out.push_back(static_cast<const ClassDesc*>(t));
        return out;
    }
};

// The endpoint of the test program: each endpoint's tests define it.
const Endpoint& thisEndpoint();

// Table rows print and name their ctest cases by their label.
struct ByLabel
{
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const
    {
        return info.param.label;
    }
};

inline const MemberDesc* findMember(const ClassDesc& c, const char* name)
{
    for (int i = 0; i < c.totalMemberCount(); ++i)
        if (std::strcmp(c.member(i).name, name) == 0)
            return &c.member(i);
    return nullptr;
}

inline bool startsWith(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// The interface of the transport-management service: its GUID, the default
// service namespace, utf-8, document style, the action pattern
// "<ns><Interface>/%operationName%", and per operation the method info
// (return name "<Op>Result", flags 5) and the result's info (namespace of the
// envelopes, flags 4).
inline void expectWcfInterface(const Endpoint& e, const char* guid)
{
    const InvocationRegistry& inv = e.r.inv;
    ASSERT_EQ(inv.interfaces().size(), 1u);
    EXPECT_EQ(inv.findByGuid(QString::fromLatin1(guid)), &e.intf);
    EXPECT_EQ(inv.findByName(QString::fromUtf8(e.intf.name)), &e.intf);
    EXPECT_EQ(inv.namespaceOf(e.intf), tempuri);
    EXPECT_EQ(inv.encodingOf(e.intf), QStringLiteral("utf-8"));
    EXPECT_TRUE(inv.isDocument(e.intf));
    const QString pattern = tempuri + QString::fromUtf8(e.intf.name) + "/%operationName%";
    EXPECT_EQ(inv.defaultSOAPAction(e.intf), pattern);
    std::set<std::string> names;
    for (const OperationDesc& op : e.intf.operationList()) {
        SCOPED_TRACE(op.name);
        EXPECT_TRUE(names.insert(op.name).second) << "listed twice";
        const QString name = QString::fromUtf8(op.name);
        EXPECT_EQ(
            inv.soapAction(e.intf, name), tempuri + QString::fromUtf8(e.intf.name) + "/" + name);
        const auto method = inv.methodInfo(e.intf, name);
        ASSERT_TRUE(method);
        EXPECT_TRUE(method->externalName.isEmpty());
        EXPECT_EQ(method->returnName, name + "Result");
        EXPECT_EQ(method->flags, 5u);
        ASSERT_NE(op.result, nullptr);
        ASSERT_EQ(op.result->kind, TypeKind::Class);
        EXPECT_TRUE(startsWith(op.result->name, "RetornoOf")) << op.result->name;
        EXPECT_EQ(e.r.types.xmlNameOf(*op.result)->ns, serviceNs);
        const auto result = inv.paramInfo(e.intf, name, name + "Result");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->extra.ns, serviceNs);
        EXPECT_TRUE(result->extra.arrayItemName.isEmpty());
        EXPECT_EQ(result->flags, 4u);
        for (const ParamDesc& p : op.paramList())
            EXPECT_EQ(p.direction, ParamDirection::In) << p.name;
    }
}

// The operations at the slots the contract numbers, in the interface's order.
inline void expectSlots(
    const Endpoint& e, int count, std::initializer_list<std::pair<int, const char*>> numbered)
{
    ASSERT_EQ(e.intf.operationCount, count);
    for (const auto& [slot, name] : numbered)
        EXPECT_STREQ(e.intf.operations[slot - 1].name, name) << "slot " << slot;
}

// The parameters of one operation, in wire order.
inline std::string paramNames(const OperationDesc& op)
{
    std::string out;
    for (const ParamDesc& p : op.paramList())
        out += std::string(out.empty() ? "" : " ") + p.name;
    return out;
}

// What the unit registers, by kind, against the counts its contract states.
inline void expectSize(const Endpoint& e, int types, int arrays, int enums)
{
    int typeClasses = 0, elementClasses = 0, arrayTypes = 0, enumerations = 0, other = 0;
    for (const TypeRegistration& t : e.r.types.entries()) {
        if (t.type->kind == TypeKind::Class)
            ++(static_cast<const ClassDesc*>(t.type)->elementClass ? elementClasses : typeClasses);
        else if (t.type->kind == TypeKind::Array)
            ++arrayTypes;
        else if (t.type->kind == TypeKind::Enum)
            ++enumerations;
        else
            ++other;
    }
    EXPECT_EQ(typeClasses, types);
    EXPECT_EQ(elementClasses, types) << "each type class with its element class";
    EXPECT_EQ(arrayTypes, arrays);
    EXPECT_EQ(enumerations, enums);
    EXPECT_EQ(other, 0);
}

// Every member of every message class of these endpoints is optional; strings,
// records and arrays are nillable too (the value types only where the
// contract makes them nullable).
inline void expectEveryMemberOptional(const Endpoint& e)
{
    for (const ClassDesc* c : e.typeClasses())
        for (const MemberDesc& m : c->ownMembers()) {
            SCOPED_TRACE(std::string(c->name) + "." + m.name);
            EXPECT_EQ(m.flags & ~unsigned(mfOptional | mfNillable), 0u);
            EXPECT_TRUE(m.flags & mfOptional);
            const TypeDesc* t = effectiveType(m.type);
            const bool referenceLike = t->kind == TypeKind::Class || t->kind == TypeKind::Array
                || (t->kind == TypeKind::Simple
                    && static_cast<const SimpleDesc*>(t)->simple == SimpleKind::String);
            if (referenceLike) {
                EXPECT_TRUE(m.flags & mfNillable);
            }
        }
}

// Every envelope ("RetornoOf…") and page ("PaginacaoOf…") of the service's
// namespace has the members of its family in wire order; the payload is
// optional alone when it is an int, a boolean or an enumeration, and optional
// and nillable otherwise.
inline void expectEnvelopesAndPages(const Endpoint& e)
{
    int envelopes = 0, pages = 0;
    for (const ClassDesc* c : e.typeClasses()) {
        const auto xml = e.r.types.xmlNameOf(*c);
        ASSERT_TRUE(xml);
        std::string got;
        for (const MemberDesc& m : c->ownMembers())
            got += std::string(got.empty() ? "" : " ") + m.name + ":" + std::to_string(m.flags);
        if (xml->name.startsWith(QLatin1String("RetornoOf"))) {
            ++envelopes;
            EXPECT_EQ(xml->ns, serviceNs) << c->name;
            ASSERT_EQ(c->memberCount, 5) << c->name;
            const TypeDesc* payload = effectiveType(c->members[3].type);
            const bool valueType = payload->kind == TypeKind::Enum
                || (payload->kind == TypeKind::Simple
                    && (static_cast<const SimpleDesc*>(payload)->simple == SimpleKind::Int
                        || static_cast<const SimpleDesc*>(payload)->simple == SimpleKind::Boolean));
            EXPECT_EQ(got,
                std::string("CodigoMensagem:1 DataRetorno:5 Mensagem:5 Objeto:")
                    + (valueType ? "1" : "5") + " Status:1")
                << c->name;
        } else if (xml->name.startsWith(QLatin1String("PaginacaoOf"))) {
            ++pages;
            EXPECT_EQ(xml->ns, serviceNs) << c->name;
            EXPECT_EQ(got, "Itens:5 NumeroTotalDeRegistro:1") << c->name;
            ASSERT_GE(c->memberCount, 1);
            EXPECT_EQ(effectiveType(c->members[0].type)->kind, TypeKind::Array) << c->name;
        }
    }
    EXPECT_GT(envelopes, 0);
    EXPECT_GT(pages, 0);
}

// ---------------------------------------------------------------------------
// Tables

// One parameter's registration: none, or its namespace, item name and flags.
struct ParamCase
{
    const char* label;
    const char* op;
    const char* param;
    const char* type; // the parameter's type in the unit (C++ name, or the XML Schema name)
    bool registered;
    QString ns; // "" for none
    const char* item;
    unsigned flags;
};

inline void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.label; }

inline void expectParam(const Endpoint& e, const ParamCase& c)
{
    const OperationDesc& op = e.op(c.op);
    const auto params = op.paramList();
    auto p = std::find_if(params.begin(), params.end(),
        [&](const ParamDesc& d) { return std::strcmp(d.name, c.param) == 0; });
    ASSERT_NE(p, params.end()) << "no parameter " << c.param;
    EXPECT_STREQ(p->type->name, c.type);
    const auto info
        = e.r.inv.paramInfo(e.intf, QString::fromUtf8(c.op), QString::fromUtf8(c.param));
    ASSERT_EQ(bool(info), c.registered);
    if (!info)
        return;
    EXPECT_TRUE(info->externalName.isEmpty());
    EXPECT_EQ(info->extra.ns, c.ns);
    EXPECT_EQ(info->extra.arrayItemName, QString::fromUtf8(c.item));
    EXPECT_EQ(info->flags, c.flags);
}

// One class, array or enumeration of the unit under its XML name.
struct NameCase
{
    const char* label;
    const TypeDesc* type;
    QString ns;
    const char* xml;
};

inline void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

// The name in the unit is the C++ name; the XML name goes as external name
// only where the two differ (ArrayOfNotaFiscal2 for "ArrayOfNotaFiscal").
inline void expectNamed(const Endpoint& e, const NameCase& c)
{
    const TypeRegistration* reg = e.r.types.find(*c.type);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->ns, c.ns);
    EXPECT_EQ(reg->name, QString::fromUtf8(c.type->name));
    EXPECT_EQ(reg->xmlName(), QString::fromUtf8(c.xml));
    EXPECT_EQ(reg->externalName.isEmpty(), std::strcmp(c.type->name, c.xml) == 0);
    EXPECT_FALSE(reg->scalar);
    EXPECT_EQ(reg->multiRef, MultiRefOption::Default);
}

// A name as the service spells it, where it stands, against the spelling one
// would expect (which the contract does not use).
struct SpellingCase
{
    const char* label;
    std::vector<std::string> names; // the members, values, parameters or operations it is among
    const char* name;
    const char* expected; // "" when no other spelling comes to mind
};

inline void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.label; }

inline std::vector<std::string> membersOf(const ClassDesc& c)
{
    std::vector<std::string> out;
    for (int i = 0; i < c.totalMemberCount(); ++i)
        out.push_back(c.member(i).name);
    return out;
}

inline std::vector<std::string> valuesOf(const EnumDesc& e)
{
    std::vector<std::string> out;
    for (const EnumValue& v : e.valueList())
        out.push_back(v.wireName);
    return out;
}

inline std::vector<std::string> paramsOf(const InterfaceDesc& intf, const char* op)
{
    std::vector<std::string> out;
    if (const OperationDesc* o = intf.findOperation(op))
        for (const ParamDesc& p : o->paramList())
            out.push_back(p.name);
    return out;
}

inline std::vector<std::string> operationsOf(const InterfaceDesc& intf)
{
    std::vector<std::string> out;
    for (const OperationDesc& op : intf.operationList())
        out.push_back(op.name);
    return out;
}

inline void expectSpelling(const SpellingCase& c)
{
    const auto has = [&](const std::string& n) {
        return std::find(c.names.begin(), c.names.end(), n) != c.names.end();
    };
    EXPECT_TRUE(has(c.name)) << c.name;
    if (*c.expected) {
        EXPECT_FALSE(has(c.expected)) << c.expected;
    }
}

// One array member and the item name its class registers for it.
struct ItemCase
{
    const char* label;
    const ClassDesc* cls;
    const char* member;
    const ArrayDesc* array;
    const char* item;
};

inline void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.label; }

inline void expectItem(const Endpoint& e, const ItemCase& c)
{
    const MemberDesc* m = findMember(*c.cls, c.member);
    ASSERT_NE(m, nullptr) << c.member;
    EXPECT_EQ(m->type, c.array);
    EXPECT_EQ(e.r.types.itemName(*c.cls, QString::fromUtf8(c.member)), QString::fromUtf8(c.item));
}

// ---------------------------------------------------------------------------
// The module's registries

// After the module's load step the endpoint is in the module-wide registries
// with every type of its unit, and a second load step adds nothing.
inline void expectRegisteredAtLoad(const Endpoint& e)
{
    services::registerServiceClients();
    EXPECT_EQ(InvRegistry().findByName(QString::fromUtf8(e.intf.name)), &e.intf);
    EXPECT_TRUE(InvRegistry().isDocument(e.intf));
    for (const TypeDesc* t : e.unit.typeList())
        EXPECT_NE(RemClassRegistry().find(*t), nullptr) << t->name;
    const size_t types = RemClassRegistry().entries().size();
    const size_t interfaces = InvRegistry().interfaces().size();
    services::registerServiceClients();
    e.unit.initialize();
    EXPECT_EQ(RemClassRegistry().entries().size(), types);
    EXPECT_EQ(InvRegistry().interfaces().size(), interfaces);
    e.unit.finalize();
}

// ---------------------------------------------------------------------------
// The suites every endpoint's program instantiates (endpoint_suites.cpp), each
// under the unit's name.

// What one endpoint's contract states or its tables count.
struct ContractFacts
{
    const char* label; // the unit
    const char* guid;
    int ops, params, paramregs; // operations, parameters, parameters with a registration
    int types, arrays, enums;
};

inline void PrintTo(const ContractFacts& c, std::ostream* os) { *os << c.label; }

class EndpointContract : public ::testing::TestWithParam<ContractFacts>
{
};
class ParamRegistration : public ::testing::TestWithParam<ParamCase>
{
};
class ClassNames : public ::testing::TestWithParam<NameCase>
{
};
class ItemNames : public ::testing::TestWithParam<ItemCase>
{
};
class Spellings : public ::testing::TestWithParam<SpellingCase>
{
};

// A reply as the service sends it: the envelope's members in VIV.WebService
// (prefix a), the result element named after the operation.
inline QByteArray replyOf(const char* op, const QString& result)
{
    return QStringLiteral(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<%1Response xmlns=\"http://tempuri.org/\"><%1Result xmlns:a=\"%2\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%3</%1Result></%1Response>"
        "</s:Body></s:Envelope>")
        .arg(QString::fromUtf8(op), serviceNs, result)
        .toUtf8();
}

} // namespace endpoint
