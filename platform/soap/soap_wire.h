#pragma once
// A small document/literal writer and reader of message objects, driven only
// by the registries: member order and flags from the class descriptors,
// namespaces and XML names from the remotable-type registry, item names of
// array members from it too, and the request and reply wrappers from the
// invocation registry. No module code calls it; it shows that what the units
// register is enough to put their messages on the wire and read them back.
//
// The wire rules:
// - Members go out in member order (base class first). An optional member
//   whose "specified" flag is false is left out; a member without the
//   optional flag is always written.
// - A member is one element named after it, in the namespace of the class
//   that declares it (so inherited members keep their base's namespace), or in
//   no namespace when it is unqualified. A parameter is an element of the
//   wrapper, in the service namespace, or in none when its parameter
//   information says unqualified.
// - An array member is a wrapper holding one element per item, named by the
//   member's registered item name (the item type's XML name when none is
//   registered) in the array type's namespace; an unbounded member has no
//   wrapper and repeats its own element. An array of byte is one base64 text.
// - A nillable member holding no object (class, decimal, date-time, null
//   variant, no XML document) is an empty element with xsi:nil="true". A
//   non-nillable decimal or date-time holding no object is written as its
//   type's zero value ("0", "0001-01-01T00:00:00"); a non-nillable class
//   member holding none is an empty element when required and left out when
//   optional. Scalars (int, bool, enumerations ...) are never nil.
// - Enumerations travel by value name, decimals and date-times in their XML
//   Schema text forms, doubles in the shortest form that reads back exactly.
//   An object whose class is not the member's declared class (a derived class)
//   carries xsi:type.
// - Reading mirrors writing: each element present is stored through the
//   member's field and marks the member specified; a nil element reads as
//   "specified, no object" for objects and "specified, default value" for
//   scalars, strings and arrays. Unknown elements are skipped. A value that
//   does not parse (a bad number, date or enumeration name) is an error.
//
// rpc/encoded interfaces are registered only: the writer refuses them.

#include "platform/soap/descriptors.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotable_type_registry.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>
#include <stdexcept>

namespace platform::soap {

// A message that cannot be written or read: the text names the element.
class SoapError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A SOAP fault in a reply.
class SoapFault : public SoapError
{
public:
    SoapFault(const QString& code, const QString& text);
    QString code() const { return m_code; }
    QString text() const { return m_text; }

private:
    QString m_code;
    QString m_text;
};

// One parameter value of a request: for a class, decimal or date-time
// parameter the object (nullptr for nil); for any other type a pointer to a
// value of the C++ type member_storage.h gives for it (QString, int32_t,
// std::vector<int32_t>, ObjectArray<T>, an enum class ...).
struct Argument
{
    const void* storage = nullptr;
    const TRemotable* object = nullptr;

    static Argument ofObject(const TRemotable* o) { return Argument { nullptr, o }; }
    template <class T> static Argument of(const T& value) { return Argument { &value, nullptr }; }
};

struct WireRegistries
{
    const InvocationRegistry& invocation;
    const RemotableTypeRegistry& types;
};

// The module's registries.
WireRegistries defaultRegistries();

extern const QString soapEnvelopeNamespace; // http://schemas.xmlsoap.org/soap/envelope/
extern const QString xmlSchemaInstanceNamespace; // http://www.w3.org/2001/XMLSchema-instance

// One message object as the element (elementNs, elementName).
QByteArray writeObject(const RemotableTypeRegistry& types, const TRemotable& object,
    const QString& elementNs, const QString& elementName);

// A document/literal request of one operation: the envelope, the headers
// (each registered for the interface), and the wrapper named after the
// operation in the service namespace with one element per parameter.
QByteArray writeRequest(const WireRegistries& registries, const InterfaceDesc& intf,
    const QString& operation, std::span<const Argument> arguments,
    std::span<const TSOAPHeader* const> headers = {});

// The message object of the root element: of class expected (or the class
// its xsi:type names), else of the first class registered under the root's
// namespace and name.
std::unique_ptr<TRemotable> readObject(
    const RemotableTypeRegistry& types, const QByteArray& xml, const ClassDesc* expected = nullptr);

// The result object of a document/literal reply of an operation whose result
// is a class. Throws SoapFault for a fault, SoapError for anything else amiss.
std::unique_ptr<TRemotable> readResponse(const WireRegistries& registries,
    const InterfaceDesc& intf, const QString& operation, const QByteArray& xml);

} // namespace platform::soap
