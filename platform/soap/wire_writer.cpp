// The writer of soap_wire.h: message objects and requests as XML, driven by
// the registries.
#include "platform/soap/soap_wire.h"

#include "platform/soap/member_storage.h"
#include "platform/soap/wire_support_p.h"
#include "platform/soap/xml_copy.h"
#include "platform/soap/xml_text.h"

#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <optional>

namespace platform::soap {

using namespace wire;

namespace {

    QString doubleText(double v)
    {
        // QString::number would write nan and inf, which are not the names XML Schema gives these
        // values, so they are spelled here.
        if (std::isnan(v))
            return QStringLiteral("NaN");
        if (std::isinf(v))
            return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
        if (v == 0 && std::signbit(v))
            return QStringLiteral("-0");
        // The shortest form that reads back as the same double: 0.1 is written 0.1, not with
        // seventeen digits.
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }

    QString enumText(const EnumDesc& e, int32_t ordinal)
    {
        if (ordinal < 0 || ordinal >= e.valueCount)
            fail(QStringLiteral("%1 has no value %2").arg(typeName(e)).arg(ordinal));
        return QString::fromUtf8(e.values[ordinal].wireName);
    }

    // Writes elements on a QXmlStreamWriter that the caller owns and ends. object opens the
    // element and goes to members, which hands each field to member, which by kind goes back to
    // object or on to array or value; nested objects therefore recurse. Flags decide how a missing
    // value looks. m_path holds the names passed to open and not yet closed, so the envelope
    // elements, which writeRequest writes directly, do not show in it.
    class Writer
    {
    public:
        Writer(const RemotableTypeRegistry& types, QXmlStreamWriter& w)
            : m_types(types)
            , m_w(w)
        { }

        QString nsOf(const TypeDesc& t) const { return registeredNs(m_types, t); }

        // Every element goes through open and close: the path names the
        // element a refused value belongs to.
        void open(const QString& ns, const QString& name)
        {
            m_w.writeStartElement(ns, name);
            m_path.push_back(name);
        }

        void close()
        {
            m_w.writeEndElement();
            m_path.pop_back();
        }

        void nil(const QString& ns, const QString& name)
        {
            open(ns, name);
            m_w.writeAttribute(
                xmlSchemaInstanceNamespace, QStringLiteral("nil"), QStringLiteral("true"));
            close();
        }

        // The text of the open element; refused when XML 1.0 cannot carry it.
        void characters(const QString& value)
        {
            // Checked before anything of the value is written, so the message can name the place,
            // as in Order/Lines/Note.
            if (const auto bad = firstNonXmlCharacter(value))
                fail(QStringLiteral("element %1 holds %2, a character XML 1.0 cannot carry")
                         .arg(m_path.join(QLatin1Char('/')), *bad));
            writeText(m_w, value);
        }

        void text(const QString& ns, const QString& name, const QString& value)
        {
            open(ns, name);
            characters(value);
            close();
        }

        // An object as element (ns, name); declared is the class the member or
        // parameter names.
        void object(const TRemotable* obj, const ClassDesc& declared, const QString& ns,
            const QString& name, unsigned flags)
        {
            // Nillable is tested first and gives an element marked nil, optional alone gives no
            // element, and with neither flag the element is written empty. A member both nillable
            // and optional is thus sent as nil once it is marked specified.
            if (!obj) {
                if (flags & mfNillable)
                    nil(ns, name);
                else if (!(flags & mfOptional)) {
                    open(ns, name);
                    close();
                }
                return;
            }
            open(ns, name);
            const ClassDesc& actual = obj->classDesc();
            const auto actualName = m_types.xmlNameOf(actual);
            if (!actualName)
                fail(QStringLiteral("class %1 is not registered").arg(typeName(actual)));
            // The reader takes the declared class unless told otherwise, so a subclass must name
            // itself: a Circle in a member declared Shape gets xsi:type t:Circle, with t declared
            // on that same element. Nothing is written when both classes have the same XML name.
            // This must precede members, as attributes cannot follow content.
            if (&actual != &declared && m_types.xmlNameOf(declared) != actualName) {
                m_w.writeNamespace(actualName->ns, QStringLiteral("t"));
                m_w.writeAttribute(xmlSchemaInstanceNamespace, QStringLiteral("type"),
                    QStringLiteral("t:") + actualName->name);
            }
            members(*obj);
            close();
        }

        void members(const TRemotable& constObj)
        {
            // field() hands out the addresses of the fields; nothing is changed here.
            TRemotable& obj = const_cast<TRemotable&>(constObj);
            const ClassDesc& cls = obj.classDesc();
            const int total = cls.totalMemberCount();
            for (int i = 0; i < total; ++i) {
                const MemberDesc& m = cls.member(i);
                const FieldRef f = obj.field(i);
                // The flag decides, not the value: an optional member that was assigned but not
                // marked specified is left out.
                if ((m.flags & mfOptional) && !(f.specified && *f.specified))
                    continue;
                member(m, f.value, memberNamespace(m_types, cls, i), cls.declaringClass(i));
            }
        }

        void member(
            const MemberDesc& m, const void* storage, const QString& ns, const ClassDesc& owner)
        {
            const QString name = QString::fromUtf8(m.name);
            const TypeDesc* t = effectiveType(m.type);
            switch (t->kind) {
            case TypeKind::Class:
                object(static_cast<const OwnedBase*>(storage)->object(),
                    *static_cast<const ClassDesc*>(t), ns, name, m.flags);
                return;
            case TypeKind::Array: {
                auto item = m_types.itemName(owner, name);
                array(*static_cast<const ArrayDesc*>(t), storage, ns, name, m.flags, item);
                return;
            }
            default:
                value(t, storage, nullptr, ns, name, m.flags);
            }
        }

        // A simple or enumeration value. For decimal and date-time the object
        // comes from storage (an Owned holder) or, for a parameter, directly.
        void value(const TypeDesc* t, const void* storage, const TRemotable* direct,
            const QString& ns, const QString& name, unsigned flags)
        {
            // Only decimal and date-time may come with a null storage; the other kinds are read
            // through it at once, so the caller must have checked it.
            if (t->kind == TypeKind::Enum) {
                text(ns, name, enumText(*static_cast<const EnumDesc*>(t), enumOrdinal(storage)));
                return;
            }
            switch (simpleKind(t)) {
            case SimpleKind::String:
                text(ns, name, *static_cast<const QString*>(storage));
                return;
            case SimpleKind::Int:
                text(ns, name, QString::number(*static_cast<const int32_t*>(storage)));
                return;
            case SimpleKind::Long:
                text(ns, name, QString::number(*static_cast<const int64_t*>(storage)));
                return;
            case SimpleKind::Short:
                text(ns, name, QString::number(*static_cast<const int16_t*>(storage)));
                return;
            case SimpleKind::UnsignedByte:
                text(ns, name, QString::number(*static_cast<const uint8_t*>(storage)));
                return;
            case SimpleKind::Boolean:
                text(ns, name,
                    *static_cast<const bool*>(storage) ? QStringLiteral("true")
                                                       : QStringLiteral("false"));
                return;
            case SimpleKind::Double:
                text(ns, name, doubleText(*static_cast<const double*>(storage)));
                return;
            case SimpleKind::Decimal:
            case SimpleKind::DateTime: {
                // A member passes its holder and a parameter passes the object itself; a holder
                // that is empty counts as no object, and direct is not looked at then.
                const TRemotable* obj
                    = storage ? static_cast<const OwnedBase*>(storage)->object() : direct;
                const bool isDecimal = simpleKind(t) == SimpleKind::Decimal;
                if (obj)
                    text(ns, name,
                        isDecimal ? static_cast<const TXSDecimal*>(obj)->text()
                                  : static_cast<const TXSDateTime*>(obj)->text());
                else if (flags & mfNillable)
                    nil(ns, name);
                else // an element that must carry a value gets the type's zero value
                    text(ns, name, isDecimal ? TXSDecimal().text() : TXSDateTime().text());
                return;
            }
            case SimpleKind::AnyType: {
                const Variant& v = *static_cast<const Variant*>(storage);
                // A null variant has no type to name, so without the nillable flag it becomes an
                // empty element with no xsi:type, which Reader::variant reads as an empty string.
                if (v.isNull()) {
                    if (flags & mfNillable)
                        nil(ns, name);
                    else {
                        open(ns, name);
                        close();
                    }
                    return;
                }
                // Indexed by the kind of the variant, so its order must follow Variant::Kind. The
                // four names are among those Reader::variant recognizes when it reads the value
                // back.
                static const char* const kinds[] = { "", "boolean", "long", "double", "string" };
                open(ns, name);
                m_w.writeNamespace(xsNs(), QStringLiteral("xs"));
                m_w.writeAttribute(xmlSchemaInstanceNamespace, QStringLiteral("type"),
                    QStringLiteral("xs:") + QLatin1String(kinds[int(v.kind())]));
                characters(
                    v.kind() == Variant::Kind::Double ? doubleText(v.toDouble()) : v.toString());
                close();
                return;
            }
            case SimpleKind::XmlDocument: {
                const IXMLDocument& doc = *static_cast<const IXMLDocument*>(storage);
                // A missing document that is not nillable leaves out the element altogether,
                // whatever the optional flag says.
                if (!doc) {
                    if (flags & mfNillable)
                        nil(ns, name);
                    return;
                }
                // The root of the document is the element itself: ns and name are not written
                // around it.
                copyDocument(*doc);
                return;
            }
            case SimpleKind::Byte:
                break;
            }
            fail(QStringLiteral("%1: a lone byte is not a message value").arg(name));
        }

        // A member named Id holding 1 and 2 comes out in one of two shapes: unbounded, as two Id
        // elements side by side; otherwise, as one Id element with two item elements in it. An
        // empty array therefore leaves no trace when unbounded and an empty element when not.
        // Reader::member follows the same split.
        void array(const ArrayDesc& a, const void* storage, const QString& ns, const QString& name,
            unsigned flags, const std::optional<QString>& registeredItem)
        {
            const TypeDesc* item = effectiveType(a.item);
            if (item->kind == TypeKind::Simple && simpleKind(item) == SimpleKind::Byte) {
                text(ns, name,
                    QString::fromLatin1(static_cast<const QByteArray*>(storage)->toBase64()));
                return;
            }
            const bool unbounded = flags & mfUnbounded;
            // nsOf throws for an unregistered array type, so it is asked only when the items stand
            // in the array's own element.
            const QString itemNs = unbounded ? ns : nsOf(a);
            QString itemName = unbounded ? name : registeredItem.value_or(QString());
            if (itemName.isEmpty()) { // no registered item name: the item type's XML name
                // The name comes from a.item as declared, not from the effective type that the
                // values are read by.
                auto xml = m_types.xmlNameOf(*a.item);
                itemName = xml ? xml->name : typeName(*a.item);
            }
            if (!unbounded)
                open(ns, name);
            // mfNillable is passed for items whatever flags the array has, so a null object among
            // them is written as nil and the items after it keep their places.
            forEachItem(item, storage, [&](const void* itemStorage, const TRemotable* obj) {
                if (item->kind == TypeKind::Class)
                    object(obj, *static_cast<const ClassDesc*>(item), itemNs, itemName, mfNillable);
                else
                    value(item, itemStorage, nullptr, itemNs, itemName, mfNillable);
            });
            if (!unbounded)
                close();
        }

        // Gives f either the address of a value or an object, the other argument being nullptr. A
        // null object among class items gives nullptr for both.
        template <class F> static void forEachItem(const TypeDesc* item, const void* storage, F f)
        {
            if (item->kind == TypeKind::Class) {
                const auto& arr = *static_cast<const ObjectArrayBase*>(storage);
                for (qsizetype i = 0; i < arr.size(); ++i)
                    f(nullptr, arr.objectAt(i));
                return;
            }
            if (item->kind == TypeKind::Enum) {
                const auto& arr = *static_cast<const EnumArrayBase*>(storage);
                for (qsizetype i = 0; i < arr.size(); ++i) {
                    const int32_t v = arr.ordinalAt(i);
                    f(&v, nullptr);
                }
                return;
            }
            withSimpleVector(item, storage, [&](const auto* vec) {
                for (const auto& v : *vec)
                    f(&v, nullptr);
            });
        }

        // A document stands alone (it declares every prefix it uses): it is
        // copied as it is.
        void copyDocument(const XmlDocument& doc)
        {
            // Moves past the XML declaration to the root start tag; a declaration cannot stand in
            // the middle of another document.
            QXmlStreamReader r(doc.xml());
            while (!r.atEnd() && !r.isStartElement())
                r.readNext();
            XmlElementCopy::read(r, [&] { r.readNext(); }).write(m_w);
        }

        // Throws when the stream writer itself failed (a value that slipped
        // past the checks above): its output would be malformed.
        void finish() const
        {
            if (m_w.hasError())
                fail(QStringLiteral("the XML writer failed"));
        }

    private:
        const RemotableTypeRegistry& m_types;
        QXmlStreamWriter& m_w;
        QStringList m_path;
    };

    void startDocument(QXmlStreamWriter& w) { w.writeStartDocument(); }

} // namespace

QByteArray writeObject(const RemotableTypeRegistry& types, const TRemotable& object,
    const QString& elementNs, const QString& elementName)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    startDocument(w);
    Writer writer(types, w);
    // The object's own class is passed as the declared one, so the root gets no xsi:type.
    writer.object(&object, object.classDesc(), elementNs, elementName, 0);
    w.writeEndDocument();
    writer.finish();
    return xml;
}

// Refuses what does not fit the contract before it writes anything: the interface style, the
// operation and the number of arguments. Problems found later, such as a missing value, throw from
// the middle of the writing, and the unfinished bytes are dropped with the exception.
QByteArray writeRequest(const WireRegistries& registries, const InterfaceDesc& intf,
    const QString& operation, std::span<const Argument> arguments,
    std::span<const TSOAPHeader* const> headers)
{
    const InvocationRegistry& inv = registries.invocation;
    if (!inv.isDocument(intf))
        fail(QStringLiteral("%1 is an rpc interface: it is registered only, not written")
                 .arg(QString::fromUtf8(intf.name)));
    const OperationDesc* op = intf.findOperation(operation.toUtf8().constData());
    if (!op)
        fail(QStringLiteral("%1 has no operation %2").arg(QString::fromUtf8(intf.name), operation));
    // arguments has one entry for each declared parameter, so that position i means the same in
    // both lists; out parameters take up a position too, though the loop below does not write
    // them.
    if (arguments.size() != size_t(op->paramCount))
        fail(QStringLiteral("%1 takes %2 parameters, not %3")
                 .arg(operation)
                 .arg(op->paramCount)
                 .arg(arguments.size()));
    const QString serviceNs = inv.namespaceOf(intf);

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    startDocument(w);
    Writer writer(registries.types, w);
    // Written before the start of Envelope, so both prefixes are declared on it and the xsi
    // attributes further down reuse this one declaration.
    w.writeNamespace(soapEnvelopeNamespace, QStringLiteral("soap"));
    w.writeNamespace(xmlSchemaInstanceNamespace, QStringLiteral("xsi"));
    w.writeStartElement(soapEnvelopeNamespace, QStringLiteral("Envelope"));
    if (!headers.empty()) {
        const auto registered = inv.headers(intf);
        w.writeStartElement(soapEnvelopeNamespace, QStringLiteral("Header"));
        for (const TSOAPHeader* h : headers) {
            // The class must be exactly the one registered: a derived header is not found, and a
            // null header is refused the same way. The registration gives the element's name and
            // namespace.
            const HeaderInfo* info = nullptr;
            for (const HeaderInfo& r : registered)
                if (h && r.cls == &h->classDesc())
                    info = &r;
            if (!info)
                fail(QStringLiteral("no such header is registered for %1")
                         .arg(QString::fromUtf8(intf.name)));
            writer.object(h, *info->cls, info->ns, info->name, 0);
        }
        w.writeEndElement();
    }
    w.writeStartElement(soapEnvelopeNamespace, QStringLiteral("Body"));
    w.writeStartElement(serviceNs, operation);
    for (int i = 0; i < op->paramCount; ++i) {
        const ParamDesc& p = op->params[i];
        if (p.direction == ParamDirection::Out)
            continue;
        const QString name = QString::fromUtf8(p.name);
        const auto info = inv.paramInfo(intf, operation, name);
        const unsigned flags = info ? info->flags : 0;
        // A parameter registered unqualified is an element in no namespace.
        const QString ns = (flags & mfUnqualified) ? QString() : serviceNs;
        const Argument& arg = arguments[size_t(i)];
        const TypeDesc* t = effectiveType(p.type);
        if (t->kind == TypeKind::Class) {
            writer.object(arg.object, *static_cast<const ClassDesc*>(t), ns, name, flags);
        } else if (t->kind == TypeKind::Array) {
            // An array cannot be sent as missing: a null storage is refused, whatever the flags
            // say. An empty array is a value and passes.
            if (!arg.storage)
                fail(
                    QStringLiteral("%1: no value for the array parameter %2").arg(operation, name));
            std::optional<QString> item;
            // A parameter has no declaring class to look the item name up under, so its own
            // information gives it; without one, array falls back to the item type's name.
            if (info && !info->extra.arrayItemName.isEmpty())
                item = info->extra.arrayItemName;
            writer.array(*static_cast<const ArrayDesc*>(t), arg.storage, ns, name, flags, item);
        } else {
            // These two arrive in arg.object, so a null there is allowed and value settles it by
            // the flags; storage is passed as nullptr to make value use the object.
            const bool isObject = t->kind == TypeKind::Simple
                && (simpleKind(t) == SimpleKind::Decimal || simpleKind(t) == SimpleKind::DateTime);
            if (!isObject && !arg.storage)
                fail(QStringLiteral("%1: no value for the parameter %2").arg(operation, name));
            writer.value(t, isObject ? nullptr : arg.storage, arg.object, ns, name, flags);
        }
    }
    w.writeEndElement(); // operation
    w.writeEndElement(); // Body
    w.writeEndElement(); // Envelope
    w.writeEndDocument();
    writer.finish();
    return xml;
}

} // namespace platform::soap
