/*
 * Defines the shared descriptors of the simple types and the framework classes, plus the lookups
 * that walk a class's base chain or an interface's operations. Generated descriptors point at
 * these objects, and derivesFrom() compares addresses, so a copy with equal contents would not
 * match. Member indexes run over the whole chain, inherited ones first, and member() and
 * declaringClass() must agree on that order.
 */
#include "platform/soap/descriptors.h"

#include "platform/soap/remotable.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

#include <cstring>
#include <stdexcept>

namespace platform::soap {

const SimpleDesc xsString { { TypeKind::Simple, "string" }, SimpleKind::String };
const SimpleDesc xsInt { { TypeKind::Simple, "int" }, SimpleKind::Int };
const SimpleDesc xsLong { { TypeKind::Simple, "long" }, SimpleKind::Long };
const SimpleDesc xsShort { { TypeKind::Simple, "short" }, SimpleKind::Short };
const SimpleDesc xsUnsignedByte { { TypeKind::Simple, "unsignedByte" }, SimpleKind::UnsignedByte };
const SimpleDesc xsBoolean { { TypeKind::Simple, "boolean" }, SimpleKind::Boolean };
const SimpleDesc xsDouble { { TypeKind::Simple, "double" }, SimpleKind::Double };
const SimpleDesc xsDecimal { { TypeKind::Simple, "decimal" }, SimpleKind::Decimal };
const SimpleDesc xsDateTime { { TypeKind::Simple, "dateTime" }, SimpleKind::DateTime };
const SimpleDesc xsAnyType { { TypeKind::Simple, "anyType" }, SimpleKind::AnyType };
const SimpleDesc xsByte { { TypeKind::Simple, "byte" }, SimpleKind::Byte };
const SimpleDesc xsXml { { TypeKind::Simple, "xml" }, SimpleKind::XmlDocument };

// Hands out the shared object itself, so its address can be compared with a descriptor's type
// pointer. A number outside the enumeration throws rather than yielding a wrong type.
const SimpleDesc& simpleDesc(SimpleKind kind)
{
    switch (kind) {
    case SimpleKind::String:
        return xsString;
    case SimpleKind::Int:
        return xsInt;
    case SimpleKind::Long:
        return xsLong;
    case SimpleKind::Short:
        return xsShort;
    case SimpleKind::UnsignedByte:
        return xsUnsignedByte;
    case SimpleKind::Boolean:
        return xsBoolean;
    case SimpleKind::Double:
        return xsDouble;
    case SimpleKind::Decimal:
        return xsDecimal;
    case SimpleKind::DateTime:
        return xsDateTime;
    case SimpleKind::AnyType:
        return xsAnyType;
    case SimpleKind::Byte:
        return xsByte;
    case SimpleKind::XmlDocument:
        return xsXml;
    }
    throw std::invalid_argument("unknown simple kind");
}

namespace {
    // Gives TRemotable's descriptor a callable create like the others; whoever calls it must
    // expect a null pointer.
    std::unique_ptr<TRemotable> createNothing() { return nullptr; }
    std::unique_ptr<TRemotable> createHeader() { return std::make_unique<TSOAPHeader>(); }
    std::unique_ptr<TRemotable> createDecimal() { return std::make_unique<TXSDecimal>(); }
    std::unique_ptr<TRemotable> createDateTime() { return std::make_unique<TXSDateTime>(); }
} // namespace

// The four framework classes declare no members and have no base link, so a walk up from
// TSOAPHeaderClass does not reach TRemotableClass.
const ClassDesc TRemotableClass { { TypeKind::Class, "TRemotable" }, nullptr, false, &createNothing,
    nullptr, 0 };
const ClassDesc TSOAPHeaderClass { { TypeKind::Class, "TSOAPHeader" }, nullptr, false,
    &createHeader, nullptr, 0 };
const ClassDesc TXSDecimalClass { { TypeKind::Class, "TXSDecimal" }, nullptr, false, &createDecimal,
    nullptr, 0 };
const ClassDesc TXSDateTimeClass { { TypeKind::Class, "TXSDateTime" }, nullptr, false,
    &createDateTime, nullptr, 0 };

int ClassDesc::totalMemberCount() const
{
    return memberCount + (base ? base->totalMemberCount() : 0);
}

// With two inherited members and three own ones, 0 and 1 go to the base and 2 to 4 stay here. The
// base takes the index unchanged, as numbering starts at the root.
const ClassDesc& ClassDesc::declaringClass(int index) const
{
    const int inherited = base ? base->totalMemberCount() : 0;
    if (index < 0 || index >= inherited + memberCount)
        throw std::out_of_range("member index out of range");
    return index < inherited ? base->declaringClass(index) : *this;
}

// Same split as in declaringClass(), but own members are stored from zero: with two inherited,
// index 3 is members[1].
const MemberDesc& ClassDesc::member(int index) const
{
    const int inherited = base ? base->totalMemberCount() : 0;
    if (index < 0 || index >= inherited + memberCount)
        throw std::out_of_range("member index out of range");
    return index < inherited ? base->member(index) : members[index - inherited];
}

// A class counts as deriving from itself, as the walk starts at this.
bool ClassDesc::derivesFrom(const ClassDesc& other) const
{
    for (const ClassDesc* c = this; c; c = c->base)
        if (c == &other)
            return true;
    return false;
}

// Matches case-sensitively and returns a pointer into the descriptor's own array, or null when no
// name fits; opName must not be null.
const OperationDesc* InterfaceDesc::findOperation(const char* opName) const
{
    for (const OperationDesc& op : operationList())
        if (std::strcmp(op.name, opName) == 0)
            return &op;
    return nullptr;
}

const char* typeKindName(TypeKind kind)
{
    switch (kind) {
    case TypeKind::Simple:
        return "simple type";
    case TypeKind::Enum:
        return "enumeration";
    case TypeKind::Array:
        return "array type";
    case TypeKind::Alias:
        return "string type";
    case TypeKind::Class:
        return "class";
    }
    return "type";
}

} // namespace platform::soap
