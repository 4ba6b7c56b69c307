/*
 * Turns remotable objects into SOAP 1.1 XML and replies back into objects, driven by type
 * descriptors instead of code per class. Writer descends from object through members and member to
 * value or array; Reader mirrors those steps and matches elements to members by name and
 * namespace. writeRequest puts a Writer's output into an envelope, while readResponse opens the
 * envelope, throws a fault as SoapFault and reads the result element. The registries supply the
 * XML names in both directions, and input that does not fit is refused with SoapError.
 */
#include "platform/soap/soap_wire.h"

#include "platform/soap/member_storage.h"
#include "platform/soap/xml_copy.h"
#include "platform/soap/xml_text.h"

#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform::soap {

const QString soapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// Requests are written in the SOAP 1.1 namespace only. This one serves reading: readResponse
// recognises a 1.2 envelope so that its fault can be reported, and refuses any other 1.2 reply.
const QString soap12EnvelopeNamespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString xmlSchemaInstanceNamespace
    = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The message given to SoapError holds the code and the text; the detail is kept only in its own
// field. Both arguments go through one arg() call, so a %2 inside the code stays as it is and is
// not replaced by the text.
SoapFault::SoapFault(const QString& code, const QString& text, const QString& detail)
    : SoapError(QStringLiteral("SOAP fault %1: %2").arg(code, text).toStdString())
    , m_code(code)
    , m_text(text)
    , m_detail(detail)
{ }

WireRegistries defaultRegistries() { return WireRegistries { InvRegistry(), RemClassRegistry() }; }

namespace {

    const QString& xsNs() { return RemotableTypeRegistry::xmlSchemaNamespace; }

    // Being noreturn, it lets callers use an optional or a pointer right after the check, and end
    // a function without a return value.
    [[noreturn]] void fail(const QString& what) { throw SoapError(what.toStdString()); }

    // The cast is unchecked, so t->kind must be Simple; callers have to rule out classes, arrays
    // and enumerations first.
    SimpleKind simpleKind(const TypeDesc* t) { return static_cast<const SimpleDesc*>(t)->simple; }

    QString typeName(const TypeDesc& t) { return QString::fromUtf8(t.name); }

    // The namespace a registered type stands in.
    QString registeredNs(const RemotableTypeRegistry& types, const TypeDesc& t)
    {
        // Simple types answer with XML Schema's namespace. Any other type must have been
        // registered, or there is no namespace to write or to match.
        auto name = types.xmlNameOf(t);
        if (!name)
            fail(QStringLiteral("%1 %2 is not registered")
                     .arg(QLatin1String(typeKindName(t.kind)), typeName(t)));
        return name->ns;
    }

    // The namespace of the element of member index of cls (over the chain):
    // none when unqualified; XML Schema's for a reference to its schema
    // element (a document member); else that of the class declaring it.
    QString memberNamespace(const RemotableTypeRegistry& types, const ClassDesc& cls, int index)
    {
        const MemberDesc& m = cls.member(index);
        if (m.flags & mfUnqualified)
            return {};
        const TypeDesc* t = effectiveType(m.type);
        // A document member is written as the document's own root element, so on reading it has to
        // be looked for under the namespace of that root and not under the class's.
        if ((m.flags & mfReference) && t->kind == TypeKind::Simple
            && simpleKind(t) == SimpleKind::XmlDocument)
            return RemotableTypeRegistry::xmlSchemaNamespace;
        // The declaring class counts, not cls: a member inherited from a base registered in
        // namespace A stays in A even when the derived class stands in B.
        return registeredNs(types, cls.declaringClass(index));
    }

    // XML Schema's boolean: true, false, 1 or 0.
    std::optional<bool> parseBoolean(const QString& text)
    {
        // The comparison is exact and callers trim first. TRUE or yes gives nullopt, which the
        // callers turn into an error naming the element.
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        return std::nullopt;
    }

    // Calls f with the std::vector an array of simple items is kept in (see
    // member_storage.h); storage is const when f only reads.
    template <class Storage, class F>
    void withSimpleVector(const TypeDesc* item, Storage* storage, F f)
    {
        // The null pointers passed below are never dereferenced; they only carry the vector type.
        // The lambda takes V from that type and casts storage to V, or to const V when Storage is
        // const, so one switch serves both writing and reading.
        auto as = [&](auto* typed) {
            using V = std::remove_pointer_t<decltype(typed)>;
            f(static_cast<std::conditional_t<std::is_const_v<Storage>, const V*, V*>>(storage));
        };
        switch (simpleKind(item)) {
        case SimpleKind::String:
            return as(static_cast<std::vector<QString>*>(nullptr));
        case SimpleKind::Int:
            return as(static_cast<std::vector<int32_t>*>(nullptr));
        case SimpleKind::Long:
            return as(static_cast<std::vector<int64_t>*>(nullptr));
        case SimpleKind::Short:
            return as(static_cast<std::vector<int16_t>*>(nullptr));
        case SimpleKind::UnsignedByte:
            return as(static_cast<std::vector<uint8_t>*>(nullptr));
        case SimpleKind::Double:
            return as(static_cast<std::vector<double>*>(nullptr));
        case SimpleKind::AnyType:
            return as(static_cast<std::vector<Variant>*>(nullptr));
        // Booleans, decimals, date-times and documents have no case above, so an array of them is
        // refused in both directions, even an empty one, since the type is chosen before any item
        // is looked at.
        default:
            fail(QStringLiteral("an array of %1 is not supported").arg(typeName(*item)));
        }
    }

    // XML Schema has its own spellings for the special values, so they are handled first. Finite
    // values get the shortest digits that read back as the same double: 0.1 becomes 0.1 and not
    // 0.10000000000000001.
    QString doubleText(double v)
    {
        if (std::isnan(v))
            return QStringLiteral("NaN");
        if (std::isinf(v))
            return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
        // -0.0 compares equal to 0, so only signbit tells the two apart; without this branch the
        // sign could be lost in the conversion.
        if (v == 0 && std::signbit(v))
            return QStringLiteral("-0");
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }

    QString enumText(const EnumDesc& e, int32_t ordinal)
    {
        // The ordinal indexes e.values directly. With three values, 0, 1 and 2 pass, while -1 and
        // 3 are refused before the array is touched.
        if (ordinal < 0 || ordinal >= e.valueCount)
            fail(QStringLiteral("%1 has no value %2").arg(typeName(e)).arg(ordinal));
        return QString::fromUtf8(e.values[ordinal].wireName);
    }

    // ---------------------------------------------------------------------------
    // Writing

    class Writer
    {
    public:
        // Only references are kept, so the registry and the stream writer must outlive this
        // object. The same stream writer may also be written to directly, as writeRequest does for
        // the envelope.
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
            // Pushed here and popped in close, so the two calls must stay paired or later messages
            // name the wrong element. Envelope, Header and Body are not opened this way, so a path
            // starts at the header or parameter.
            m_path.push_back(name);
        }

        void close()
        {
            m_w.writeEndElement();
            m_path.pop_back();
        }

        // Writes an element without content whose xsi:nil is true. Reader::isNil recognises it,
        // which keeps "present but without a value" apart from an element that is left out.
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
            // The check runs before writeText, so a refused value adds no text to the output. For
            // a name element inside customer, the message gives the place as customer/name.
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
            // Without an object the flags decide: nillable writes xsi:nil, optional writes
            // nothing, and otherwise an empty element stands in. Nillable is tested first, so a
            // member that is both is written as nil.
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
            // The descriptor comes from the object and not from the member: the object may be of a
            // class derived from declared, and its own descriptor decides which members are
            // written.
            const ClassDesc& actual = obj->classDesc();
            const auto actualName = m_types.xmlNameOf(actual);
            if (!actualName)
                fail(QStringLiteral("class %1 is not registered").arg(typeName(actual)));
            // A type class and its element class share one XML name, so different descriptors
            // alone do not call for xsi:type. If a member declared as Shape holds a Circle
            // registered in namespace N, the element declares t for N and gets the type t:Circle.
            if (&actual != &declared && m_types.xmlNameOf(declared) != actualName) {
                // The prefix is used inside an attribute value, which the stream writer does not
                // look into, so it has to be declared by hand, before any content is written.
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
            // Indexes run over the whole class chain, inherited members included. The member, its
            // field, its namespace and its declaring class must all be asked for with the same
            // index.
            const int total = cls.totalMemberCount();
            for (int i = 0; i < total; ++i) {
                const MemberDesc& m = cls.member(i);
                const FieldRef f = obj.field(i);
                // An optional member is written only when its specified flag exists and is true.
                // The value plays no part: a field that was set without its flag is left out, and
                // a flag set on a null nillable object still gives xsi:nil.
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
                // A class member sits behind an OwnedBase holder whatever its class, so storage is
                // cast to the holder, and the object taken from it may be null.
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
            if (t->kind == TypeKind::Enum) {
                text(ns, name, enumText(*static_cast<const EnumDesc*>(t), enumOrdinal(storage)));
                return;
            }
            switch (simpleKind(t)) {
            // Strings go out untrimmed, and an empty one gives an empty element, not a nil one.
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
            // QString::number takes the uint8_t as an integer, so 65 is written as 65 and not as a
            // letter.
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
                // Members pass storage, while writeRequest passes null storage and the parameter's
                // object. When storage is given, direct is not looked at, even if the holder is
                // empty.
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
                // A null Variant has no type that could be named in xsi:type, so it leaves before
                // the table below is used.
                if (v.isNull()) {
                    if (flags & mfNillable)
                        nil(ns, name);
                    else {
                        open(ns, name);
                        close();
                    }
                    return;
                }
                // The index is int(v.kind()), so the table must keep the order of Variant::Kind.
                // An integer 5 is written with the type xs:long and the text 5, from which
                // Reader::variant builds an integer again.
                static const char* const kinds[] = { "", "boolean", "long", "double", "string" };
                open(ns, name);
                m_w.writeNamespace(xsNs(), QStringLiteral("xs"));
                m_w.writeAttribute(xmlSchemaInstanceNamespace, QStringLiteral("type"),
                    QStringLiteral("xs:") + QLatin1String(kinds[int(v.kind())]));
                // Doubles bypass toString so that they are spelled the way parseDouble expects
                // them, INF and NaN included.
                characters(
                    v.kind() == Variant::Kind::Double ? doubleText(v.toDouble()) : v.toString());
                close();
                return;
            }
            case SimpleKind::XmlDocument: {
                const IXMLDocument& doc = *static_cast<const IXMLDocument*>(storage);
                // With no document there is no root element to write, so without the nillable flag
                // nothing appears, unlike a null object, which gives an empty element. With a
                // document, ns and name go unused: its own root is the element.
                if (!doc) {
                    if (flags & mfNillable)
                        nil(ns, name);
                    return;
                }
                copyDocument(*doc);
                return;
            }
            case SimpleKind::Byte:
                break;
            }
            // Byte serves as an item type only; array writes a run of bytes without calling value.
            fail(QStringLiteral("%1: a lone byte is not a message value").arg(name));
        }

        void array(const ArrayDesc& a, const void* storage, const QString& ns, const QString& name,
            unsigned flags, const std::optional<QString>& registeredItem)
        {
            const TypeDesc* item = effectiveType(a.item);
            // Bytes are one text and not a list of elements: the bytes 1, 2, 3 become the text
            // AQID. Flags and item name play no part, and an empty array gives an empty element.
            if (item->kind == TypeKind::Simple && simpleKind(item) == SimpleKind::Byte) {
                text(ns, name,
                    QString::fromLatin1(static_cast<const QByteArray*>(storage)->toBase64()));
                return;
            }
            const bool unbounded = flags & mfUnbounded;
            // Unbounded items repeat the member's own name and namespace with no element around
            // them; otherwise a wrapper holds items in the array type's namespace. With no item
            // name registered, a member Tag with two strings gives two Tag elements, or one Tag
            // holding two string elements. An empty array writes nothing in the first form and an
            // empty wrapper in the second. Only the wrapped form needs the array type to be
            // registered.
            const QString itemNs = unbounded ? ns : nsOf(a);
            QString itemName = unbounded ? name : registeredItem.value_or(QString());
            if (itemName.isEmpty()) { // no registered item name: the item type's XML name
                auto xml = m_types.xmlNameOf(*a.item);
                itemName = xml ? xml->name : typeName(*a.item);
            }
            if (!unbounded)
                open(ns, name);
            // Items are nillable whatever the array's own flags say, so a null object in the
            // middle is written as xsi:nil. Leaving it out would shift the items after it.
            forEachItem(item, storage, [&](const void* itemStorage, const TRemotable* obj) {
                if (item->kind == TypeKind::Class)
                    object(obj, *static_cast<const ClassDesc*>(item), itemNs, itemName, mfNillable);
                else
                    value(item, itemStorage, nullptr, itemNs, itemName, mfNillable);
            });
            if (!unbounded)
                close();
        }

        template <class F> static void forEachItem(const TypeDesc* item, const void* storage, F f)
        {
            // The callback gets either an address or an object: class items come as a null address
            // with the object, which may itself be null, and other items as an address with no
            // object.
            if (item->kind == TypeKind::Class) {
                const auto& arr = *static_cast<const ObjectArrayBase*>(storage);
                for (qsizetype i = 0; i < arr.size(); ++i)
                    f(nullptr, arr.objectAt(i));
                return;
            }
            if (item->kind == TypeKind::Enum) {
                const auto& arr = *static_cast<const EnumArrayBase*>(storage);
                for (qsizetype i = 0; i < arr.size(); ++i) {
                    // The array hands out ordinals by value, so a local gives the callback
                    // something to point at. The address is good only during that call.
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
            // The prolog is passed over, because an XML declaration may not stand inside another
            // document; copying starts at the root element.
            QXmlStreamReader r(doc.xml());
            while (!r.atEnd() && !r.isStartElement())
                r.readNext();
            XmlElementCopy::read(r, [&] { r.readNext(); }).write(m_w);
        }

        // Throws when the stream writer itself failed (a value that slipped
        // past the checks above): its output would be malformed.
        void finish() const
        {
            // QXmlStreamWriter does not throw but only sets a flag, so this has to be called once
            // all output, the end of the document included, has been written.
            if (m_w.hasError())
                fail(QStringLiteral("the XML writer failed"));
        }

    private:
        const RemotableTypeRegistry& m_types;
        QXmlStreamWriter& m_w;
        QStringList m_path;
    };

    void startDocument(QXmlStreamWriter& w) { w.writeStartDocument(); }

    // ---------------------------------------------------------------------------
    // Reading

    class Reader
    {
    public:
        Reader(const RemotableTypeRegistry& types, QXmlStreamReader& r)
            : m_types(types)
            , m_r(r)
        { }

        // Every token is read here: the depth limit and the refusal of a DTD
        // hold wherever the reader is (a skipped element included), and a DTD,
        // which must precede the root element, is refused before anything of
        // the document is read.
        void advance()
        {
            m_r.readNext();
            switch (m_r.tokenType()) {
            case QXmlStreamReader::StartElement:
                // Level 256 is accepted and level 257 refused. The end tag gives its level back,
                // so the count is of elements open at once, not of elements read: a long flat list
                // stays shallow.
                if (++m_depth > maxReplyDepth)
                    fail(QStringLiteral("element %1 at line %2 nests deeper than %3 levels")
                             .arg(m_r.name().toString())
                             .arg(m_r.lineNumber())
                             .arg(maxReplyDepth));
                break;
            case QXmlStreamReader::EndElement:
                --m_depth;
                break;
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("the message carries a document type declaration (DTD), which "
                                    "a SOAP message may not"));
            // With no DTD allowed, nothing can declare an entity beyond those built into XML.
            // Passing over the reference would silently shorten a value.
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("unresolved entity reference &%1;").arg(m_r.name().toString()));
            default:
                break;
            }
        }

        // Reads the rest of the document: what follows the part that was
        // read must be well-formed too (a reply cut short is refused whole).
        void finish()
        {
            // atEnd is also true after an XML error, so the loop ends on bad input as well, and
            // check tells the two cases apart.
            while (!m_r.atEnd())
                advance();
            check();
        }

        // Moves to the next start element inside the current element; false at
        // its end (the end element consumed).
        bool nextChild()
        {
            while (!m_r.atEnd()) {
                advance();
                if (m_r.isStartElement()) {
                    // Pushed before the caller sees the child, so that xsiType can resolve a
                    // prefix the child itself declares. The entry is popped when the child's end
                    // is read by nextChild, elementText, walkSubtree or captureElement.
                    m_scopes.push_back(m_r.namespaceDeclarations());
                    return true;
                }
                if (m_r.isEndElement()) {
                    if (!m_scopes.empty())
                        m_scopes.pop_back();
                    return false;
                }
            }
            // Reached when the input ended without another tag. Broken input throws here; a plain
            // end of the document answers false.
            check();
            return false;
        }

        void check()
        {
            if (m_r.hasError())
                fail(QStringLiteral("bad XML at line %1: %2")
                         .arg(m_r.lineNumber())
                         .arg(m_r.errorString()));
        }

        // Skips the rest of the current element.
        void skip() { walkSubtree(nullptr); }

        // The text of the current element (which must hold no elements).
        QString elementText()
        {
            // Kept for the message below: once a nested element turns up, m_r.name() is already
            // the nested one's name.
            const QString name = m_r.name().toString();
            QString text;
            // One text may arrive in several pieces, for example around a comment, so pieces are
            // joined until the end tag. Comments themselves add nothing.
            while (!m_r.atEnd()) {
                advance();
                if (m_r.isCharacters())
                    text += m_r.text();
                else if (m_r.isEndElement())
                    break;
                else if (m_r.isStartElement())
                    fail(QStringLiteral("element %1 holds an element where a value belongs")
                             .arg(name));
            }
            check();
            // The scope that nextChild pushed for this element ends with it; left on the stack,
            // its prefixes would be visible to the elements that follow.
            if (!m_scopes.empty())
                m_scopes.pop_back();
            return text;
        }

        // The texts of the current element's whole subtree, each trimmed, on
        // lines of their own (a fault's detail, elements inside or not).
        QString subtreeText()
        {
            QStringList texts;
            // For a detail that holds an element with the text x and another with the text y, the
            // result is x and y on two lines. Tags, attributes and the blank stretches between
            // them are dropped.
            walkSubtree(&texts);
            return texts.join(QLatin1Char('\n'));
        }

        // Reads to the end of the current element; with `texts`, keeps the
        // text between each two tags, trimmed, when it is not blank.
        void walkSubtree(QStringList* texts)
        {
            QString run; // the text between two tags, in as many pieces as it came
            // The current element's start tag has been read already, so the count starts at 1 and
            // reaches 0 on its own end tag. Nested elements passed here push no scope, so just one
            // is popped below.
            int depth = 1;
            while (depth > 0 && !m_r.atEnd()) {
                advance();
                if (m_r.isCharacters()) {
                    if (texts)
                        run += m_r.text();
                    continue;
                }
                // A run is judged only once something other than text follows it. Trimming each
                // piece on its own would cut one text in two and lose spaces in its middle.
                if (texts && !run.trimmed().isEmpty())
                    *texts << run.trimmed();
                run.clear();
                if (m_r.isStartElement())
                    ++depth;
                else if (m_r.isEndElement())
                    --depth;
            }
            check();
            if (!m_scopes.empty())
                m_scopes.pop_back();
        }

        bool isNil() const
        {
            // The attributes belong to the start tag, so this has to be asked before anything
            // moves the reader on.
            const auto v = m_r.attributes().value(xmlSchemaInstanceNamespace, QLatin1String("nil"));
            return v == QLatin1String("true") || v == QLatin1String("1");
        }

        // The namespace a prefix stands for here.
        QString resolve(const QString& prefix) const
        {
            // The innermost scope is searched first, so a prefix declared again on a nested
            // element hides the outer declaration.
            for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it)
                for (const auto& decl : *it)
                    if (decl.prefix() == prefix)
                        return decl.namespaceUri().toString();
            // Without a default namespace, a name that has no prefix is in no namespace. A prefix
            // that nobody declared has no such reading and is refused.
            if (prefix.isEmpty())
                return {};
            fail(QStringLiteral("undeclared prefix %1").arg(prefix));
        }

        std::optional<XmlName> xsiType() const
        {
            // The value is a qualified name in plain text, which the XML reader does not resolve.
            // With t bound to N, t:Circle gives Circle in N, while a bare Circle takes the default
            // namespace.
            const QString qname = m_r.attributes()
                                      .value(xmlSchemaInstanceNamespace, QLatin1String("type"))
                                      .toString()
                                      .trimmed();
            if (qname.isEmpty())
                return std::nullopt;
            const qsizetype colon = qname.indexOf(QLatin1Char(':'));
            const QString prefix = colon < 0 ? QString() : qname.left(colon);
            return XmlName { resolve(prefix), colon < 0 ? qname : qname.mid(colon + 1) };
        }

        // The object of the current element, of class declared or the class its
        // xsi:type names (which must derive from declared). nullptr for nil.
        std::unique_ptr<TRemotable> object(const ClassDesc& declared)
        {
            // Nil is tested before xsi:type, so the type of a nil element is not even looked up.
            // The element is still read to its end, so that the caller's next nextChild starts
            // behind it.
            if (isNil()) {
                skip();
                return nullptr;
            }
            const ClassDesc* cls = &declared;
            if (auto xt = xsiType()) {
                const TypeDesc* t = m_types.findByXml(xt->ns, xt->name);
                // An unknown type is refused and does not fall back to declared, because the
                // members that only the derived class has would then be dropped without notice.
                if (!t || t->kind != TypeKind::Class)
                    fail(QStringLiteral("element %1: no class for xsi:type %2 in %3")
                             .arg(m_r.name().toString(), xt->name, xt->ns));
                cls = static_cast<const ClassDesc*>(t);
                if (!cls->derivesFrom(declared)
                    && m_types.xmlNameOf(*cls) != m_types.xmlNameOf(declared))
                    fail(QStringLiteral("element %1: %2 is not a %3")
                             .arg(m_r.name().toString(), typeName(*cls), typeName(declared)));
            }
            // The object starts out as create makes it, and members that have no element in the
            // message keep those values.
            auto obj = cls->create();
            if (!obj)
                fail(QStringLiteral("class %1 cannot be created").arg(typeName(*cls)));
            members(*obj);
            return obj;
        }

        // The member of cls whose element (name and namespace) the current one
        // is, or -1.
        int memberIndex(const ClassDesc& cls) const
        {
            // The name is compared first, and the namespace, which may take registry lookups, is
            // worked out only for a name that fits. An element of the right name in a foreign
            // namespace gives -1, so members skips it.
            const QByteArray local = m_r.name().toUtf8();
            const int total = cls.totalMemberCount();
            for (int i = 0; i < total; ++i)
                if (local == cls.member(i).name
                    && memberNamespace(m_types, cls, i) == m_r.namespaceUri())
                    return i;
            return -1;
        }

        void members(TRemotable& obj)
        {
            const ClassDesc& cls = obj.classDesc();
            // One mark for each member over the class chain. Elements are taken in any order, and
            // one that is missing raises no error; its specified flag is simply left as it was.
            std::vector<bool> seen(size_t(cls.totalMemberCount()), false);
            while (nextChild()) {
                const int index = memberIndex(cls);
                if (index < 0) { // not a member of this class: ignored
                    skip();
                    continue;
                }
                const MemberDesc& m = cls.member(index);
                // An unbounded member repeats by design, one item per element. For other members a
                // second element would overwrite the first value unnoticed.
                if (seen[size_t(index)] && !(m.flags & mfUnbounded))
                    fail(QStringLiteral("element %1 appears twice in %2 (line %3)")
                             .arg(m_r.name().toString(), typeName(cls))
                             .arg(m_r.lineNumber()));
                seen[size_t(index)] = true;
                const FieldRef f = obj.field(index);
                member(m, f.value, cls.declaringClass(index));
                // Set once the value has been read, and for a nil element too, so that a present
                // nil member differs from an absent one.
                if (f.specified)
                    *f.specified = true;
            }
        }

        void member(const MemberDesc& m, void* storage, const ClassDesc& owner)
        {
            const TypeDesc* t = effectiveType(m.type);
            switch (t->kind) {
            case TypeKind::Class:
                // The holder takes over the new object; a nil element gives nullptr and so empties
                // it.
                static_cast<OwnedBase*>(storage)->reset(object(*static_cast<const ClassDesc*>(t)));
                return;
            case TypeKind::Array: {
                const auto& a = *static_cast<const ArrayDesc*>(t);
                const TypeDesc* item = effectiveType(a.item);
                if (m.flags & mfUnbounded) { // this element is one item
                    // Nothing is cleared here: members calls this once per element, and each call
                    // adds one item to those already read.
                    appendItem(item, storage);
                    return;
                }
                if (item->kind == TypeKind::Simple && simpleKind(item) == SimpleKind::Byte) {
                    auto& bytes = *static_cast<QByteArray*>(storage);
                    bytes = isNil() ? QByteArray() : parseBase64(elementText());
                    return;
                }
                // Cleared before nil is tested, so that a nil element and an empty wrapper both
                // leave an empty array.
                clearArray(item, storage);
                if (isNil()) {
                    skip();
                    return;
                }
                // The names of the item elements are not compared: each child of the wrapper is
                // read as one item of the array's item type.
                while (nextChild())
                    appendItem(item, storage);
                return;
            }
            default:
                value(t, storage);
            }
        }

        QByteArray parseBase64(const QString& text)
        {
            // Without AbortOnBase64DecodingErrors Qt passes over characters outside the alphabet,
            // and damaged data would come out as wrong bytes. A character that Latin-1 lacks
            // becomes a question mark and is refused the same way.
            auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                fail(QStringLiteral("element %1: not base64").arg(m_r.name().toString()));
            return *decoded;
        }

        void clearArray(const TypeDesc* item, void* storage)
        {
            if (item->kind == TypeKind::Class)
                return static_cast<ObjectArrayBase*>(storage)->clear();
            if (item->kind == TypeKind::Enum)
                return static_cast<EnumArrayBase*>(storage)->clear();
            withSimpleVector(item, storage, [](auto* vec) { vec->clear(); });
        }

        void appendItem(const TypeDesc* item, void* storage)
        {
            if (item->kind == TypeKind::Class) {
                // A nil item is appended as a null object, so the other items keep their
                // positions, and Writer::array writes it as xsi:nil again.
                static_cast<ObjectArrayBase*>(storage)->appendObject(
                    object(*static_cast<const ClassDesc*>(item)));
                return;
            }
            if (item->kind == TypeKind::Enum) {
                // The array takes ordinals, so the value is read into a local first and handed
                // over afterwards; a nil item gives ordinal 0.
                int32_t v = 0;
                value(item, &v);
                static_cast<EnumArrayBase*>(storage)->appendOrdinal(v);
                return;
            }
            withSimpleVector(item, storage, [&](auto* vec) {
                // The item is filled before it is pushed, so a text that cannot be parsed throws
                // without adding anything. A nil item is appended as zero or as an empty value.
                typename std::remove_pointer_t<decltype(vec)>::value_type v {};
                value(item, &v);
                vec->push_back(std::move(v));
            });
        }

        // Called after elementText, when the reader stands on the end tag, so name() still gives
        // the element the text came from. One arg() call takes all the arguments, so a %3 in the
        // text is shown as it is.
        [[noreturn]] void bad(const QString& text, const char* what)
        {
            fail(QStringLiteral("element %1: \"%2\" is not %3")
                     .arg(m_r.name().toString(), text, QLatin1String(what)));
        }

        // A simple or enumeration value into storage; a nil element gives the
        // default value (no object for decimal, date-time and documents).
        void value(const TypeDesc* t, void* storage)
        {
            const bool nil = isNil();
            if (t->kind == TypeKind::Enum) {
                const auto& e = *static_cast<const EnumDesc*>(t);
                if (nil) {
                    skip();
                    setEnumOrdinal(storage, 0);
                    return;
                }
                const QString text = elementText().trimmed();
                // The index of the matching wire name is the ordinal, the reverse of enumText.
                // Case counts, and a name that is not in the list is refused and not mapped to a
                // default.
                for (int i = 0; i < e.valueCount; ++i)
                    if (QString::fromUtf8(e.values[i].wireName) == text) {
                        setEnumOrdinal(storage, i);
                        return;
                    }
                bad(text, e.name);
            }
            const SimpleKind kind = simpleKind(t);
            // Documents and variants leave before the text is read: a document needs its nested
            // elements, which elementText refuses, and variant needs the type given on the start
            // tag.
            if (kind == SimpleKind::XmlDocument) {
                *static_cast<IXMLDocument*>(storage) = nil ? (skip(), nullptr) : captureElement();
                return;
            }
            if (kind == SimpleKind::AnyType) {
                *static_cast<Variant*>(storage) = nil ? (skip(), Variant()) : variant();
                return;
            }
            if (nil) {
                // The storage is reset explicitly, so a value the field already held does not
                // survive a nil element.
                skip();
                switch (kind) {
                case SimpleKind::String:
                    static_cast<QString*>(storage)->clear();
                    break;
                case SimpleKind::Decimal:
                case SimpleKind::DateTime:
                    // These kinds sit in a holder, so nil can be kept as "no object", where a
                    // number has to become 0.
                    static_cast<OwnedBase*>(storage)->reset(nullptr);
                    break;
                case SimpleKind::Int:
                    *static_cast<int32_t*>(storage) = 0;
                    break;
                case SimpleKind::Long:
                    *static_cast<int64_t*>(storage) = 0;
                    break;
                case SimpleKind::Short:
                    *static_cast<int16_t*>(storage) = 0;
                    break;
                case SimpleKind::UnsignedByte:
                    *static_cast<uint8_t*>(storage) = 0;
                    break;
                case SimpleKind::Boolean:
                    *static_cast<bool*>(storage) = false;
                    break;
                case SimpleKind::Double:
                    *static_cast<double*>(storage) = 0;
                    break;
                default:
                    break;
                }
                return;
            }
            const QString raw = elementText();
            // A string keeps its leading and trailing spaces. The kinds below are trimmed first,
            // since blanks around a number or a date carry no meaning.
            if (kind == SimpleKind::String) {
                *static_cast<QString*>(storage) = raw;
                return;
            }
            const QString text = raw.trimmed();
            bool ok = false;
            switch (kind) {
            // toInt also fails for numbers out of range: 2147483648 is refused and does not wrap
            // to a negative value. The same holds for the wider and narrower types below.
            case SimpleKind::Int:
                *static_cast<int32_t*>(storage) = text.toInt(&ok);
                if (!ok)
                    bad(text, "an int");
                return;
            case SimpleKind::Long:
                *static_cast<int64_t*>(storage) = text.toLongLong(&ok);
                if (!ok)
                    bad(text, "a long");
                return;
            case SimpleKind::Short:
                *static_cast<int16_t*>(storage) = text.toShort(&ok);
                if (!ok)
                    bad(text, "a short");
                return;
            case SimpleKind::UnsignedByte: {
                // QString has no conversion to an 8-bit number, so the text is read as ushort and
                // the range narrowed by hand: 255 passes, while 256 and -1 are refused.
                const ushort v = text.toUShort(&ok);
                if (!ok || v > 255)
                    bad(text, "an unsignedByte");
                *static_cast<uint8_t*>(storage) = uint8_t(v);
                return;
            }
            case SimpleKind::Boolean: {
                const auto b = parseBoolean(text);
                if (!b)
                    bad(text, "a boolean");
                *static_cast<bool*>(storage) = *b;
                return;
            }
            case SimpleKind::Double:
                *static_cast<double*>(storage) = parseDouble(text);
                return;
            case SimpleKind::Decimal: {
                auto d = TXSDecimal::parse(text);
                if (!d)
                    bad(text, "a decimal");
                // The text is parsed before the holder is touched, so a bad decimal leaves it
                // unchanged; a good one is handed over as a new object.
                static_cast<OwnedBase*>(storage)->reset(std::make_unique<TXSDecimal>(*d));
                return;
            }
            case SimpleKind::DateTime: {
                auto d = TXSDateTime::parse(text);
                if (!d)
                    bad(text, "a dateTime");
                static_cast<OwnedBase*>(storage)->reset(std::make_unique<TXSDateTime>(*d));
                return;
            }
            default:
                fail(
                    QStringLiteral("element %1: unexpected value type").arg(m_r.name().toString()));
            }
        }

        double parseDouble(const QString& text)
        {
            // These are the spellings doubleText writes, matched exactly. Other texts go through
            // the C locale, so the decimal separator is a point whatever locale the process runs
            // in.
            if (text == QLatin1String("INF"))
                return HUGE_VAL;
            if (text == QLatin1String("-INF"))
                return -HUGE_VAL;
            if (text == QLatin1String("NaN"))
                return std::nan("");
            bool ok = false;
            const double v = QLocale::c().toDouble(text, &ok);
            if (!ok)
                bad(text, "a double");
            return v;
        }

        Variant variant()
        {
            // The type must be taken first: elementText moves past the start tag and pops the
            // scope in which the type's prefix may be declared.
            const auto type = xsiType();
            const QString text = elementText();
            // With no type, or one from outside XML Schema, the text is kept as a string with its
            // spaces.
            if (!type || type->ns != xsNs() || type->name == QLatin1String("string"))
                return Variant(text);
            const QString t = text.trimmed();
            bool ok = false;
            if (type->name == QLatin1String("boolean")) {
                const auto b = parseBoolean(t);
                if (!b)
                    bad(t, "a boolean");
                return Variant(*b);
            }
            // Variant has one integer kind, so int and short are widened to 64 bits, and writing
            // the value again names it xs:long.
            if (type->name == QLatin1String("long") || type->name == QLatin1String("int")
                || type->name == QLatin1String("short")) {
                const int64_t v = t.toLongLong(&ok);
                if (!ok)
                    bad(t, "an integer");
                return Variant(v);
            }
            if (type->name == QLatin1String("double"))
                return Variant(parseDouble(t));
            // Other XML Schema types, such as dateTime or decimal, are not refused but kept as
            // text; the name of the type is lost.
            return Variant(text);
        }

        // The current element with its subtree, as a document of its own: the
        // prefixes its names take from its ancestors are declared on it (an
        // xs:schema whose xs the envelope declared stands alone).
        IXMLDocument captureElement()
        {
            std::vector<std::pair<QString, QString>> inherited;
            // The last scope is this element's own, so the ancestors start at size - 2, nearest
            // first. With Envelope, Body and the element on the stack, indexes 1 and 0 are taken.
            // The index must be signed: with a single scope it starts at -1 and the loop does not
            // run.
            for (qsizetype i = qsizetype(m_scopes.size()) - 2; i >= 0; --i)
                for (const auto& d : m_scopes[size_t(i)])
                    inherited.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            // The copy is driven through advance and not readNext, so captured elements count
            // towards the depth limit as well.
            const auto copy = XmlElementCopy::read(m_r, [&] { advance(); });
            check();
            if (!m_scopes.empty())
                m_scopes.pop_back();
            QByteArray xml;
            QXmlStreamWriter w(&xml);
            copy.write(w, inherited);
            return std::make_shared<XmlDocument>(xml);
        }

        // This and namespaceUri are views into the reader, good only until it moves on; a caller
        // that needs the text longer has to copy it with toString.
        QStringView name() const { return m_r.name(); }
        QStringView namespaceUri() const { return m_r.namespaceUri(); }

    private:
        const RemotableTypeRegistry& m_types;
        QXmlStreamReader& m_r;
        // The declarations of the elements entered through nextChild, innermost last. The stream
        // reader gives only those of the current tag, so resolve and captureElement depend on this
        // stack for the ancestors.
        std::vector<QXmlStreamNamespaceDeclarations> m_scopes;
        // Counts the open elements of the whole document, those inside a skipped subtree included,
        // so it can be larger than the number of scopes.
        int m_depth = 0;
    };

    bool isElement(const Reader& r, const QString& ns, const char* name)
    {
        return r.namespaceUri() == ns && r.name() == QLatin1String(name);
    }

    // Refuses a reply over the size limit before a byte of it is parsed.
    void checkSize(const QByteArray& xml)
    {
        // The limit itself still passes: with 1000 set, 1000 bytes are read and 1001 refused. A
        // setting that is not a positive number throws here too, before parsing.
        const qint64 limit = maxReplyBytes();
        if (xml.size() > limit)
            fail(QStringLiteral("the reply is %1 bytes, over the limit of %2 bytes (setting %3)")
                     .arg(xml.size())
                     .arg(limit)
                     .arg(QLatin1String(maxReplyBytesSetting)));
    }

    // A SOAP 1.1 fault, the reader on its Fault element: faultcode,
    // faultstring and detail are unqualified.
    SoapFault fault11(Reader& reader)
    {
        QString code, text, detail;
        // Children are matched by local name alone and in any order. A missing one leaves its
        // string empty, and unknown ones are passed over.
        while (reader.nextChild()) {
            if (reader.name() == QLatin1String("faultcode"))
                code = reader.elementText().trimmed();
            else if (reader.name() == QLatin1String("faultstring"))
                text = reader.elementText();
            else if (reader.name() == QLatin1String("detail"))
                detail = reader.subtreeText();
            else
                reader.skip();
        }
        return SoapFault(code, text, detail);
    }

    // A SOAP 1.2 fault, the reader on its Fault element: Code/Value, the
    // first Reason/Text and Detail, all in the envelope's namespace.
    SoapFault fault12(Reader& reader)
    {
        const QString& env = soap12EnvelopeNamespace;
        QString code, text, detail;
        bool haveText = false;
        while (reader.nextChild()) {
            if (isElement(reader, env, "Code")) {
                // A Subcode holds a Value of its own. Because it is skipped whole, that Value
                // cannot replace the outer code.
                while (reader.nextChild()) {
                    if (isElement(reader, env, "Value"))
                        code = reader.elementText().trimmed();
                    else
                        reader.skip(); // subcodes
                }
            } else if (isElement(reader, env, "Reason")) {
                while (reader.nextChild()) {
                    // Reason may carry one Text per language. A flag marks the first, because
                    // testing text for emptiness would let a second one replace an empty first.
                    if (isElement(reader, env, "Text") && !haveText) {
                        text = reader.elementText();
                        haveText = true;
                    } else {
                        reader.skip();
                    }
                }
            } else if (isElement(reader, env, "Detail")) {
                detail = reader.subtreeText();
            } else {
                reader.skip();
            }
        }
        return SoapFault(code, text, detail);
    }

} // namespace

QByteArray writeObject(const RemotableTypeRegistry& types, const TRemotable& object,
    const QString& elementNs, const QString& elementName)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    startDocument(w);
    Writer writer(types, w);
    // The object's own class is passed as the declared one, so the root gets no xsi:type. A reader
    // must be told the class or find it by the element's name, as readObject does.
    writer.object(&object, object.classDesc(), elementNs, elementName, 0);
    w.writeEndDocument();
    writer.finish();
    return xml;
}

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
    // Arguments are matched to parameters by position, and out parameters take a place too: for
    // in, out, in three arguments are expected, and the second is not looked at.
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
    // Declared before the start element, both prefixes land on Envelope and serve everything
    // inside it. Otherwise the stream writer would make up prefixes of its own.
    w.writeNamespace(soapEnvelopeNamespace, QStringLiteral("soap"));
    w.writeNamespace(xmlSchemaInstanceNamespace, QStringLiteral("xsi"));
    w.writeStartElement(soapEnvelopeNamespace, QStringLiteral("Envelope"));
    if (!headers.empty()) {
        const auto registered = inv.headers(intf);
        w.writeStartElement(soapEnvelopeNamespace, QStringLiteral("Header"));
        for (const TSOAPHeader* h : headers) {
            // Headers are matched by their exact descriptor, not by derivation, and a null header
            // matches nothing, so it is refused as well. info points into registered, which has to
            // live as long as the loop.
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
        // A parameter without registered information has no flags: it is qualified, not optional
        // and not nillable.
        const unsigned flags = info ? info->flags : 0;
        // A parameter registered unqualified is an element in no namespace.
        const QString ns = (flags & mfUnqualified) ? QString() : serviceNs;
        const Argument& arg = arguments[size_t(i)];
        const TypeDesc* t = effectiveType(p.type);
        if (t->kind == TypeKind::Class) {
            writer.object(arg.object, *static_cast<const ClassDesc*>(t), ns, name, flags);
        } else if (t->kind == TypeKind::Array) {
            if (!arg.storage)
                fail(
                    QStringLiteral("%1: no value for the array parameter %2").arg(operation, name));
            // For a parameter the item name comes from its registered information, not from the
            // type registry as for a member. Left empty, it makes the items take the XML name of
            // their type.
            std::optional<QString> item;
            if (info && !info->extra.arrayItemName.isEmpty())
                item = info->extra.arrayItemName;
            writer.array(*static_cast<const ArrayDesc*>(t), arg.storage, ns, name, flags, item);
        } else {
            // Decimals and date-times arrive as objects, and a null one is no error: value writes
            // nil or the type's zero value. Other plain values have no such substitute and need
            // storage.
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

std::unique_ptr<TRemotable> readObject(
    const RemotableTypeRegistry& types, const QByteArray& xml, const ClassDesc* expected)
{
    checkSize(xml);
    QXmlStreamReader r(xml);
    Reader reader(types, r);
    // With nothing read yet, the first nextChild stops at the root element itself; readResponse
    // opens the envelope the same way.
    if (!reader.nextChild())
        fail(QStringLiteral("no element to read"));
    const ClassDesc* cls = expected;
    if (!cls) {
        // Works only for a root named after a registered XML type, and findByXml gives the first
        // type registered under that name. A caller that needs a particular class has to pass it
        // as expected.
        const TypeDesc* t
            = types.findByXml(reader.namespaceUri().toString(), reader.name().toString());
        if (!t || t->kind != TypeKind::Class)
            fail(QStringLiteral("no class is registered for element %1 in %2")
                     .arg(reader.name().toString(), reader.namespaceUri().toString()));
        cls = static_cast<const ClassDesc*>(t);
    }
    auto object = reader.object(*cls);
    reader.finish();
    return object;
}

namespace {

    // The result element of the operation's response wrapper, the reader on
    // the wrapper: nullptr when it is nil or absent.
    std::unique_ptr<TRemotable> readResult(Reader& reader, const ClassDesc& resultClass,
        const QString& operation, const QString& resultNs, const QString& resultName)
    {
        std::unique_ptr<TRemotable> result;
        // A nil result leaves the pointer null, so a flag of its own is needed to notice a second
        // element.
        bool seen = false;
        while (reader.nextChild()) {
            // Name and namespace must both fit. Other children of the wrapper, such as the values
            // of out parameters, are passed over.
            if (reader.name() != resultName || reader.namespaceUri() != resultNs) {
                reader.skip();
                continue;
            }
            if (seen)
                fail(QStringLiteral("element %1 appears twice in %2Response")
                         .arg(resultName, operation));
            seen = true;
            result = reader.object(resultClass);
        }
        return result;
    }

} // namespace

std::unique_ptr<TRemotable> readResponse(const WireRegistries& registries,
    const InterfaceDesc& intf, const QString& operation, const QByteArray& xml)
{
    const InvocationRegistry& inv = registries.invocation;
    const OperationDesc* op = intf.findOperation(operation.toUtf8().constData());
    if (!op)
        fail(QStringLiteral("%1 has no operation %2").arg(QString::fromUtf8(intf.name), operation));
    // The operation is checked before the reply is looked at, so a call that cannot work fails the
    // same way whatever was received.
    const TypeDesc* resultType = op->result ? effectiveType(op->result) : nullptr;
    if (!resultType || resultType->kind != TypeKind::Class)
        fail(QStringLiteral("%1 does not return a message object").arg(operation));
    const auto method = inv.methodInfo(intf, operation);
    // Without registered method information the name is derived: the operation GetItem is expected
    // to answer with GetItemResult.
    const QString resultName = method ? method->returnName : operation + QStringLiteral("Result");
    const QString serviceNs = inv.namespaceOf(intf);
    // The result is an element of the wrapper, like a parameter: in the
    // service namespace unless its information says unqualified.
    const auto resultInfo = inv.paramInfo(intf, operation, resultName);
    // The unqualified mark may stand on the method or on the result's own information. Either one
    // is enough, so the flags are combined.
    const unsigned resultFlags = (method ? method->flags : 0) | (resultInfo ? resultInfo->flags : 0);
    const QString resultNs = (resultFlags & mfUnqualified) ? QString() : serviceNs;

    checkSize(xml);
    QXmlStreamReader r(xml);
    Reader reader(registries.types, r);
    if (!reader.nextChild() || reader.name() != QLatin1String("Envelope")
        || (reader.namespaceUri() != soapEnvelopeNamespace
            && reader.namespaceUri() != soap12EnvelopeNamespace))
        fail(QStringLiteral("not a SOAP envelope"));
    // Copied, because the reader's view is gone with the next token. Body and Fault are looked for
    // in this same namespace, so a 1.1 Body inside a 1.2 envelope is not taken for one.
    const QString env = reader.namespaceUri().toString();
    const bool soap12 = env == soap12EnvelopeNamespace;
    std::unique_ptr<TRemotable> result;
    bool body = false;
    while (reader.nextChild()) {
        // Header is skipped along with anything else beside Body; the headers of a reply are not
        // handed to the caller.
        if (!isElement(reader, env, "Body")) {
            reader.skip();
            continue;
        }
        if (body)
            fail(QStringLiteral("a second SOAP body"));
        body = true;
        if (!reader.nextChild())
            fail(QStringLiteral("an empty SOAP body"));
        // Tested before the wrapper's name, since a fault takes the wrapper's place in the body.
        // The throw leaves the rest of the reply unread, so finish is not reached for a fault.
        if (isElement(reader, env, "Fault"))
            throw soap12 ? fault12(reader) : fault11(reader);
        if (soap12)
            fail(QStringLiteral("a SOAP 1.2 reply that is not a fault, to a SOAP 1.1 request"));
        // For GetItem the wrapper must be GetItemResponse in the service namespace. Another name
        // is an error and not skipped, because the reply then belongs to a different operation or
        // contract.
        if (reader.namespaceUri() != serviceNs
            || reader.name() != operation + QLatin1String("Response"))
            fail(QStringLiteral("expected %1Response in %2, found %3")
                     .arg(operation, serviceNs, reader.name().toString()));
        result = readResult(
            reader, *static_cast<const ClassDesc*>(resultType), operation, resultNs, resultName);
        // readResult has read past the wrapper's end tag, so the reader is back inside Body. This
        // loop reads up to Body's end, and the outer one goes on with the envelope's children.
        while (reader.nextChild()) // the rest of the body
            reader.skip();
    }
    if (!body)
        fail(QStringLiteral("no SOAP body"));
    reader.finish();
    return result; // nullptr: the result was nil or absent
}

} // namespace platform::soap
