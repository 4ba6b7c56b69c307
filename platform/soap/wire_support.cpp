/*
 * Holds what reading and writing must agree on: the envelope and schema namespaces, the way an
 * error is thrown, and the rule for the namespace of a member's element. The writer names elements
 * by memberNamespace and the reader matches them against it, so a change to that rule moves both
 * sides together.
 */
#include "platform/soap/wire_support_p.h"

#include "platform/soap/soap_wire.h"

namespace platform::soap {

const QString soapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString soap12EnvelopeNamespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString xmlSchemaInstanceNamespace
    = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

WireRegistries defaultRegistries() { return WireRegistries { InvRegistry(), RemClassRegistry() }; }

} // namespace platform::soap

namespace platform::soap::wire {

const QString& xsNs() { return RemotableTypeRegistry::xmlSchemaNamespace; }

void fail(const QString& what) { throw SoapError(what.toStdString()); }

QString registeredNs(const RemotableTypeRegistry& types, const TypeDesc& t)
{
    auto name = types.xmlNameOf(t);
    if (!name)
        fail(QStringLiteral("%1 %2 is not registered")
                 .arg(QLatin1String(typeKindName(t.kind)), typeName(t)));
    return name->ns;
}

QString memberNamespace(const RemotableTypeRegistry& types, const ClassDesc& cls, int index)
{
    const MemberDesc& m = cls.member(index);
    if (m.flags & mfUnqualified)
        return {};
    const TypeDesc* t = effectiveType(m.type);
    if ((m.flags & mfReference) && t->kind == TypeKind::Simple
        && simpleKind(t) == SimpleKind::XmlDocument)
        return RemotableTypeRegistry::xmlSchemaNamespace;
    // An inherited member follows its base class, so the elements of one object can stand in
    // different namespaces; an unregistered declaring class throws.
    return registeredNs(types, cls.declaringClass(index));
}

} // namespace platform::soap::wire
