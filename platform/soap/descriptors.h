#pragma once
// What C++ cannot tell at run time about a message class or an invokable
// interface, written down as constant data: the generated units define one
// descriptor per type and interface (plain aggregates, constant-initialised,
// so nothing runs at load to build them), and the registries and the wire
// writer and reader work from them.

#include <cstdint>
#include <memory>
#include <span>

namespace platform::soap {

class TRemotable;

// The member flags, as the property index of a published member carries them.
enum MemberFlag : unsigned {
    mfOptional = 1, // minOccurs 0: written only when specified
    mfUnbounded = 2, // repeated once per item, no wrapper
    mfNillable = 4, // nil travels as an empty element with xsi:nil="true"
    mfUnqualified = 8, // written in no namespace
    mfReference = 128, // a reference to a global element of another schema
};

enum class TypeKind { Simple, Enum, Array, Alias, Class };

enum class SimpleKind {
    String,
    Int, // 32-bit
    Long, // 64-bit
    Short, // 16-bit
    UnsignedByte,
    Boolean,
    Double,
    Decimal, // an owned TXSDecimal
    DateTime, // an owned TXSDateTime
    AnyType, // a Variant
    Byte, // only as the item of a byte array
    XmlDocument, // an IXMLDocument (counted reference)
};

struct TypeDesc
{
    TypeKind kind;
    // The C++ name in its unit ("Empresa4", "ArrayOfPedido2"); for a simple
    // type its XML Schema name.
    const char* name;
};

struct SimpleDesc : TypeDesc
{
    SimpleKind simple;
};

// The simple types, one descriptor each (generated descriptors point at them).
extern const SimpleDesc xsString, xsInt, xsLong, xsShort, xsUnsignedByte, xsBoolean, xsDouble,
    xsDecimal, xsDateTime, xsAnyType, xsByte, xsXml;
const SimpleDesc& simpleDesc(SimpleKind kind);

struct EnumValue
{
    const char* cppName; // the C++ enumerator (accents folded)
    const char* wireName; // the value as it travels, UTF-8
};

struct EnumDesc : TypeDesc
{
    const EnumValue* values;
    int valueCount;

    std::span<const EnumValue> valueList() const { return { values, size_t(valueCount) }; }
};

struct ArrayDesc : TypeDesc
{
    const TypeDesc* item;
};

// A string type of its own (a result type that arrives as its text).
struct AliasDesc : TypeDesc
{
    const TypeDesc* base;
};

struct MemberDesc
{
    const char* name; // the element name and the property name
    const TypeDesc* type;
    unsigned flags; // MemberFlag bits
};

struct ClassDesc : TypeDesc
{
    // The class it derives from: nullptr for a direct descendant of
    // TRemotable, else another message class or TSOAPHeaderClass.
    const ClassDesc* base;
    bool elementClass; // a global element's class: derives from its type class, adds nothing
    std::unique_ptr<TRemotable> (*create)();
    const MemberDesc* members; // the members this class declares (not the inherited ones)
    int memberCount;

    std::span<const MemberDesc> ownMembers() const { return { members, size_t(memberCount) }; }
    // Members of the whole chain, base class first, as the wire order has them.
    int totalMemberCount() const;
    const MemberDesc& member(int index) const; // index over the whole chain
    // The class (of the chain) that declares member index.
    const ClassDesc& declaringClass(int index) const;
    bool derivesFrom(const ClassDesc& other) const;
};

enum class ParamDirection { In, InOut, Out };

struct ParamDesc
{
    const char* name;
    const TypeDesc* type;
    ParamDirection direction;
};

struct OperationDesc
{
    const char* name;
    const ParamDesc* params;
    int paramCount;
    const TypeDesc* result; // nullptr: a procedure

    std::span<const ParamDesc> paramList() const { return { params, size_t(paramCount) }; }
};

struct InterfaceDesc
{
    const char* name;
    const char* guid; // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case
    const OperationDesc* operations;
    int operationCount;

    std::span<const OperationDesc> operationList() const
    {
        return { operations, size_t(operationCount) };
    }
    const OperationDesc* findOperation(const char* name) const;
};

// The descriptors of the framework's own classes.
extern const ClassDesc TRemotableClass, TSOAPHeaderClass, TXSDecimalClass, TXSDateTimeClass;

const char* typeKindName(TypeKind kind);

} // namespace platform::soap
