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
//   Schema text forms, doubles in the shortest form that reads back exactly
//   (-0 keeps its sign). An object whose class is not the member's declared
//   class (a derived class) carries xsi:type.
// - Text goes out so that it reads back the same: a carriage return as the
//   reference &#xD;. A string holding a character XML 1.0 cannot carry (see
//   xml_text.h) is refused with a SoapError naming its element; nothing is
//   written then. An XML document member (a reference to XML Schema's
//   "schema" element) is copied as it was read, its prefixes and namespace
//   declarations included, whatever prefixes the writer chose around it.
// - Reading mirrors writing: each element present is stored through the
//   member's field and marks the member specified; a nil element reads as
//   "specified, no object" for objects and "specified, default value" for
//   scalars, strings and arrays. An element is a member only when both its
//   name and its namespace are the member's (the namespace rule above); any
//   other element is unknown and skipped. A member element given twice (but
//   for an unbounded member's items) is an error, and so is a result element
//   given twice. A value that does not parse (a bad number, boolean, date or
//   enumeration name, an anyType boolean other than true, false, 1 and 0) is
//   an error; so is an enumeration value the contract does not list (several
//   contracts list only some of a service's values): the message names the
//   value and the enumeration.
// - What the reader refuses before reading a value (SoapError): a reply
//   larger than maxReplyBytes(), elements nested deeper than maxReplyDepth
//   (reply_limits.h), any document type declaration (a SOAP message carries
//   none; its entities would reach the values), and XML that is not
//   well-formed up to the end of the document.
// - A fault in a SOAP 1.1 or SOAP 1.2 envelope throws SoapFault with its code,
//   its text (faultstring; the first Reason text) and its detail text, once
//   the whole reply has proved well-formed and within the limits above (a
//   fault in a damaged reply is a SoapError like any other damage).
//
// rpc/encoded interfaces are registered only: the writer refuses them.

#include "platform/soap/descriptors.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotable_type_registry.h"
#include "platform/soap/reply_limits.h"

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
    SoapFault(const QString& code, const QString& text, const QString& detail = {});
    QString code() const { return m_code; } // faultcode; a SOAP 1.2 fault's Code/Value
    QString text() const { return m_text; } // faultstring; a SOAP 1.2 fault's first Reason/Text
    // The text of the detail element's content (each text of its subtree on a
    // line of its own), or empty.
    QString detail() const { return m_detail; }

private:
    QString m_code;
    QString m_text;
    QString m_detail;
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
// A SOAP 1.2 envelope: read for its fault only (the requests are SOAP 1.1).
extern const QString soap12EnvelopeNamespace; // http://www.w3.org/2003/05/soap-envelope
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
// is a class. An operation whose result is anything else (a string, a simple
// value, an array, or none) is refused with a SoapError before the reply is
// parsed. Throws SoapFault for a fault, SoapError for anything else amiss.
std::unique_ptr<TRemotable> readResponse(const WireRegistries& registries,
    const InterfaceDesc& intf, const QString& operation, const QByteArray& xml);

} // namespace platform::soap
