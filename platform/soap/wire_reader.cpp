// The reader of soap_wire.h: message objects and replies from XML, driven by
// the registries. Faults are read in wire_faults.cpp.
#include "platform/soap/wire_reader_p.h"

#include "platform/soap/member_storage.h"
#include "platform/soap/soap_wire.h"
#include "platform/soap/wire_faults_p.h"
#include "platform/soap/wire_support_p.h"
#include "platform/soap/xml_copy.h"

#include <QLocale>
#include <QXmlStreamWriter>

#include <cmath>
#include <type_traits>

namespace platform::soap::wire {

namespace {

    // XML Schema's boolean: true, false, 1 or 0.
    std::optional<bool> parseBoolean(const QString& text)
    {
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        return std::nullopt;
    }

} // namespace

void Reader::advance()
{
    m_r.readNext();
    switch (m_r.tokenType()) {
    case QXmlStreamReader::StartElement:
        // The root counts as level 1, so a document nested exactly maxReplyDepth deep passes and
        // one level more throws. The end tag below takes its level back.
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
    case QXmlStreamReader::EntityReference:
        fail(QStringLiteral("unresolved entity reference &%1;").arg(m_r.name().toString()));
    default:
        break;
    }
}

void Reader::finish()
{
    while (!m_r.atEnd())
        advance();
    check();
}

// Entering a child pushes its namespace declarations on m_scopes, even when it has none, so the
// stack has one entry for each element entered here and not yet left. The caller must then consume
// that child, by elementText, by skip or by calling nextChild until it returns false; each of
// these takes the entry off again. Text and comments between the children are passed over.
bool Reader::nextChild()
{
    while (!m_r.atEnd()) {
        advance();
        if (m_r.isStartElement()) {
            m_scopes.push_back(m_r.namespaceDeclarations());
            return true;
        }
        if (m_r.isEndElement()) {
            if (!m_scopes.empty())
                m_scopes.pop_back();
            return false;
        }
    }
    check();
    return false;
}

void Reader::check()
{
    // The loops that read tokens stop on an error just as they do at the end, so this check is
    // what keeps a damaged reply from passing as a short one.
    if (m_r.hasError())
        fail(QStringLiteral("bad XML at line %1: %2").arg(m_r.lineNumber()).arg(m_r.errorString()));
}

void Reader::skip() { walkSubtree(nullptr); }

QString Reader::elementText()
{
    // Kept now because the failure below happens on the inner start tag, when the reader's name is
    // already that of the child.
    const QString name = m_r.name().toString();
    QString text;
    // A value may come in several pieces: with a comment between 12 and 34 the text is 1234. The
    // end tag is consumed too, so attributes must be asked for before this call.
    while (!m_r.atEnd()) {
        advance();
        if (m_r.isCharacters())
            text += m_r.text();
        else if (m_r.isEndElement())
            break;
        else if (m_r.isStartElement())
            fail(QStringLiteral("element %1 holds an element where a value belongs").arg(name));
    }
    check();
    if (!m_scopes.empty())
        m_scopes.pop_back();
    return text;
}

QString Reader::subtreeText()
{
    QStringList texts;
    walkSubtree(&texts);
    return texts.join(QLatin1Char('\n'));
}

// Works by counting tags rather than by recursion, and moves by advance alone, so the depth limit
// still holds. With a list, an element holding x followed by one holding y gives the entries x and
// y.
void Reader::walkSubtree(QStringList* texts)
{
    QString run; // the text between two tags, in as many pieces as it came
    // 1 stands for the current element, whose start tag is already behind the reader; its end tag
    // brings the count to 0.
    int depth = 1;
    while (depth > 0 && !m_r.atEnd()) {
        advance();
        if (m_r.isCharacters()) {
            if (texts)
                run += m_r.text();
            continue;
        }
        if (texts && !run.trimmed().isEmpty())
            *texts << run.trimmed();
        run.clear();
        if (m_r.isStartElement())
            ++depth;
        else if (m_r.isEndElement())
            --depth;
    }
    check();
    // Only the element that nextChild entered has an entry, so one pop is enough for the whole
    // subtree.
    if (!m_scopes.empty())
        m_scopes.pop_back();
}

bool Reader::isNil() const
{
    const auto v = m_r.attributes().value(xmlSchemaInstanceNamespace, QLatin1String("nil"));
    return v == QLatin1String("true") || v == QLatin1String("1");
}

QString Reader::resolve(const QString& prefix) const
{
    // Innermost scope first, so a prefix declared again on an inner element hides the outer
    // meaning.
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it)
        for (const auto& decl : *it)
            if (decl.prefix() == prefix)
                return decl.namespaceUri().toString();
    // With no default namespace declared, a name without a prefix is in no namespace, which is not
    // an error.
    if (prefix.isEmpty())
        return {};
    fail(QStringLiteral("undeclared prefix %1").arg(prefix));
}

// The prefix is resolved against m_scopes, so call this before the content is read, while the
// element's entry is still there. In t:Order the colon is at 1, giving prefix t and local name
// Order; a plain Order gets the default namespace.
std::optional<XmlName> Reader::xsiType() const
{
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

// Handles nil first, then picks the class, creates the object and lets members fill it. members,
// member and object call each other for nested objects, and the depth limit in advance bounds that
// recursion.
std::unique_ptr<TRemotable> Reader::object(const ClassDesc& declared)
{
    if (isNil()) {
        skip();
        return nullptr;
    }
    const ClassDesc* cls = &declared;
    if (auto xt = xsiType()) {
        const TypeDesc* t = m_types.findByXml(xt->ns, xt->name);
        if (!t || t->kind != TypeKind::Class)
            fail(QStringLiteral("element %1: no class for xsi:type %2 in %3")
                     .arg(m_r.name().toString(), xt->name, xt->ns));
        cls = static_cast<const ClassDesc*>(t);
        // A class that does not derive from the declared one is still accepted when both are
        // registered under the same XML name; the writer leaves out xsi:type in that case.
        if (!cls->derivesFrom(declared) && m_types.xmlNameOf(*cls) != m_types.xmlNameOf(declared))
            fail(QStringLiteral("element %1: %2 is not a %3")
                     .arg(m_r.name().toString(), typeName(*cls), typeName(declared)));
    }
    auto obj = cls->create();
    if (!obj)
        fail(QStringLiteral("class %1 cannot be created").arg(typeName(*cls)));
    members(*obj);
    return obj;
}

// Returns the first member, inherited ones included, whose name and namespace both match. The name
// is compared first, so memberNamespace, which may throw for an unregistered declaring class, runs
// only for members of that name.
int Reader::memberIndex(const ClassDesc& cls) const
{
    const QByteArray local = m_r.name().toUtf8();
    const int total = cls.totalMemberCount();
    for (int i = 0; i < total; ++i)
        if (local == cls.member(i).name && memberNamespace(m_types, cls, i) == m_r.namespaceUri())
            return i;
    return -1;
}

// Children may come in any order, and a member with no element keeps what the new object held. An
// element in the wrong namespace matches no member and is skipped like an unknown one.
void Reader::members(TRemotable& obj)
{
    const ClassDesc& cls = obj.classDesc();
    std::vector<bool> seen(size_t(cls.totalMemberCount()), false);
    while (nextChild()) {
        const int index = memberIndex(cls);
        if (index < 0) { // not a member of this class: ignored
            skip();
            continue;
        }
        const MemberDesc& m = cls.member(index);
        // A second element would overwrite the first, so it is refused, except for an unbounded
        // member, where each element is one more item.
        if (seen[size_t(index)] && !(m.flags & mfUnbounded))
            fail(QStringLiteral("element %1 appears twice in %2 (line %3)")
                     .arg(m_r.name().toString(), typeName(cls))
                     .arg(m_r.lineNumber()));
        seen[size_t(index)] = true;
        const FieldRef f = obj.field(index);
        member(m, f.value, cls.declaringClass(index));
        // Set after the value was read, and for a nil element too: the element was there.
        if (f.specified)
            *f.specified = true;
    }
}

// The descriptor alone decides what storage is cast to, so the type it gives and the field behind
// the pointer must agree.
void Reader::member(const MemberDesc& m, void* storage, const ClassDesc& owner)
{
    const TypeDesc* t = effectiveType(m.type);
    switch (t->kind) {
    case TypeKind::Class:
        static_cast<OwnedBase*>(storage)->reset(object(*static_cast<const ClassDesc*>(t)));
        return;
    case TypeKind::Array: {
        const auto& a = *static_cast<const ArrayDesc*>(t);
        const TypeDesc* item = effectiveType(a.item);
        // Tested before anything is cleared, since the items of the earlier elements are already
        // in the array.
        if (m.flags & mfUnbounded) { // this element is one item
            appendItem(item, storage);
            return;
        }
        if (item->kind == TypeKind::Simple && simpleKind(item) == SimpleKind::Byte) {
            auto& bytes = *static_cast<QByteArray*>(storage);
            bytes = isNil() ? QByteArray() : parseBase64(elementText());
            return;
        }
        // Cleared before the nil test, so a nil or childless array element leaves an empty array.
        clearArray(item, storage);
        if (isNil()) {
            skip();
            return;
        }
        // Each child is read as an item; its name and namespace are not compared with anything.
        while (nextChild())
            appendItem(item, storage);
        return;
    }
    default:
        value(t, storage);
    }
}

QByteArray Reader::parseBase64(const QString& text)
{
    // Decoding aborts on the first illegal character; without that flag Qt would pass over it and
    // return damaged bytes.
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        fail(QStringLiteral("element %1: not base64").arg(m_r.name().toString()));
    return *decoded;
}

// Makes the same choice of container as appendItem, by item kind; the two must stay in step or one
// would cast storage to the wrong type.
void Reader::clearArray(const TypeDesc* item, void* storage)
{
    if (item->kind == TypeKind::Class)
        return static_cast<ObjectArrayBase*>(storage)->clear();
    if (item->kind == TypeKind::Enum)
        return static_cast<EnumArrayBase*>(storage)->clear();
    withSimpleVector(item, storage, [](auto* vec) { vec->clear(); });
}

void Reader::appendItem(const TypeDesc* item, void* storage)
{
    if (item->kind == TypeKind::Class) {
        // For a nil item object returns nullptr, and that is handed on instead of being left out.
        static_cast<ObjectArrayBase*>(storage)->appendObject(
            object(*static_cast<const ClassDesc*>(item)));
        return;
    }
    if (item->kind == TypeKind::Enum) {
        int32_t v = 0;
        value(item, &v);
        static_cast<EnumArrayBase*>(storage)->appendOrdinal(v);
        return;
    }
    withSimpleVector(item, storage, [&](auto* vec) {
        typename std::remove_pointer_t<decltype(vec)>::value_type v {};
        value(item, &v);
        vec->push_back(std::move(v));
    });
}

// Its callers have already read the text, so the reader stands on the end tag, which still gives
// the element's name.
void Reader::bad(const QString& text, const char* what)
{
    fail(QStringLiteral("element %1: \"%2\" is not %3")
             .arg(m_r.name().toString(), text, QLatin1String(what)));
}

void Reader::value(const TypeDesc* t, void* storage)
{
    const bool nil = isNil();
    if (t->kind == TypeKind::Enum) {
        const auto& e = *static_cast<const EnumDesc*>(t);
        if (nil) {
            skip();
            // Ordinal 0 is the first value in the list, so a nil enumeration cannot be told from
            // that value in storage.
            setEnumOrdinal(storage, 0);
            return;
        }
        const QString text = elementText().trimmed();
        // The position in e.values is the ordinal, so reordering that table changes what is
        // stored.
        for (int i = 0; i < e.valueCount; ++i)
            if (QString::fromUtf8(e.values[i].wireName) == text) {
                setEnumOrdinal(storage, i);
                return;
            }
        // A value the contract does not list refuses the reply whole: there is
        // no ordinal to keep it in, and no default may stand in for it.
        const auto xml = m_types.xmlNameOf(e);
        const QString type = !xml || xml->name == typeName(e)
            ? typeName(e)
            : QStringLiteral("%1 (%2)").arg(xml->name, typeName(e));
        fail(QStringLiteral("element %1: \"%2\" is not a value of the enumeration %3: the "
                            "contract lists %4 values")
                 .arg(m_r.name().toString(), text, type)
                 .arg(e.valueCount));
    }
    const SimpleKind kind = simpleKind(t);
    // Documents and variants read the element themselves, so both are dealt with before
    // elementText, which would refuse a document's inner elements.
    if (kind == SimpleKind::XmlDocument) {
        *static_cast<IXMLDocument*>(storage) = nil ? (skip(), nullptr) : captureElement();
        return;
    }
    if (kind == SimpleKind::AnyType) {
        *static_cast<Variant*>(storage) = nil ? (skip(), Variant()) : variant();
        return;
    }
    if (nil) {
        skip();
        switch (kind) {
        case SimpleKind::String:
            static_cast<QString*>(storage)->clear();
            break;
        // These two live in objects of their own, so nil can be kept as no object, while a number
        // can only become 0.
        case SimpleKind::Decimal:
        case SimpleKind::DateTime:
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
    // Whitespace is part of a string, so the text is stored before the trimming that the other
    // kinds need.
    if (kind == SimpleKind::String) {
        *static_cast<QString*>(storage) = raw;
        return;
    }
    const QString text = raw.trimmed();
    bool ok = false;
    // The conversions also refuse a number out of range: 2147483648 is not an int and 40000 is not
    // a short. storage may already hold 0 by then, but bad throws and the half-filled object is
    // freed.
    switch (kind) {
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
        // QString has no conversion to 8 bits, so the text goes through ushort: 256 converts and
        // is refused by the range test, while -1 already fails to convert.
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
        fail(QStringLiteral("element %1: unexpected value type").arg(m_r.name().toString()));
    }
}

double Reader::parseDouble(const QString& text)
{
    // The three special names are those XML Schema gives a double. The C locale keeps the decimal
    // point a point whatever the user's locale is.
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

Variant Reader::variant()
{
    // Read while the start tag is current: elementText drops the attributes and the scope that
    // xsiType needs.
    const auto type = xsiType();
    const QString text = elementText();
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
    if (type->name == QLatin1String("long") || type->name == QLatin1String("int")
        || type->name == QLatin1String("short")) {
        const int64_t v = t.toLongLong(&ok);
        if (!ok)
            bad(t, "an integer");
        return Variant(v);
    }
    if (type->name == QLatin1String("double"))
        return Variant(parseDouble(t));
    // Other schema types stay text: an xs:decimal of 1.50 is the string 1.50.
    return Variant(text);
}

IXMLDocument Reader::captureElement()
{
    std::vector<std::pair<QString, QString>> inherited;
    // The last scope is the element's own, so its ancestors start at size() - 2. For a root that
    // is -1 and the loop does not run, which is why the index is signed. The nearest declaration
    // of a prefix comes first in the list, the outer ones after it.
    for (qsizetype i = qsizetype(m_scopes.size()) - 2; i >= 0; --i)
        for (const auto& d : m_scopes[size_t(i)])
            inherited.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
    // The copy moves through advance, so the depth limit and the DTD refusal hold inside a
    // captured document too.
    const auto copy = XmlElementCopy::read(m_r, [&] { advance(); });
    check();
    if (!m_scopes.empty())
        m_scopes.pop_back();
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    copy.write(w, inherited);
    return std::make_shared<XmlDocument>(xml);
}

bool isElement(const Reader& r, const QString& ns, const char* name)
{
    return r.namespaceUri() == ns && r.name() == QLatin1String(name);
}

// Refuses a reply over the size limit before a byte of it is parsed.
void checkSize(const QByteArray& xml)
{
    const qint64 limit = maxReplyBytes();
    if (xml.size() > limit)
        fail(QStringLiteral("the reply is %1 bytes, over the limit of %2 bytes (setting %3)")
                 .arg(xml.size())
                 .arg(limit)
                 .arg(QLatin1String(maxReplyBytesSetting)));
}

} // namespace platform::soap::wire

namespace platform::soap {

using namespace wire;

// With an expected class the name of the root element is not checked; without one, the name and
// namespace choose the class from the registry. An xsi:type on the element can still change it in
// either case.
std::unique_ptr<TRemotable> readObject(
    const RemotableTypeRegistry& types, const QByteArray& xml, const ClassDesc* expected)
{
    checkSize(xml);
    QXmlStreamReader r(xml);
    Reader reader(types, r);
    if (!reader.nextChild())
        fail(QStringLiteral("no element to read"));
    const ClassDesc* cls = expected;
    if (!cls) {
        const TypeDesc* t
            = types.findByXml(reader.namespaceUri().toString(), reader.name().toString());
        if (!t || t->kind != TypeKind::Class)
            fail(QStringLiteral("no class is registered for element %1 in %2")
                     .arg(reader.name().toString(), reader.namespaceUri().toString()));
        cls = static_cast<const ClassDesc*>(t);
    }
    auto object = reader.object(*cls);
    // Must come before the return: input cut short or broken after the object throws, and the
    // object is freed on the way.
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
        // A flag rather than a test of result, because a nil first result leaves nullptr and must
        // still count as seen.
        bool seen = false;
        while (reader.nextChild()) {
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

// Works in three steps. The operation is looked up in the contract and the name and namespace of
// its result are worked out, before xml is touched. Then the envelope is walked: anything beside
// Body is skipped, and the first child of Body is either a Fault or the response wrapper. Last,
// the document is read to its end, and only then is a fault thrown or the result returned.
std::unique_ptr<TRemotable> readResponse(const WireRegistries& registries,
    const InterfaceDesc& intf, const QString& operation, const QByteArray& xml)
{
    const InvocationRegistry& inv = registries.invocation;
    const OperationDesc* op = intf.findOperation(operation.toUtf8().constData());
    if (!op)
        fail(QStringLiteral("%1 has no operation %2").arg(QString::fromUtf8(intf.name), operation));
    // A result of a simple type, a string type or an array is not read here:
    // such a reply is refused before any of it is parsed.
    const TypeDesc* resultType = op->result ? effectiveType(op->result) : nullptr;
    if (!resultType || resultType->kind != TypeKind::Class)
        fail(QStringLiteral("%1 returns %2, not a message object: only replies whose result is a "
                            "message object are read, and this one is refused unread")
                 .arg(operation,
                     op->result ? QStringLiteral("the %1 %2")
                                      .arg(QLatin1String(typeKindName(op->result->kind)),
                                          typeName(*op->result))
                                : QStringLiteral("nothing")));
    const auto method = inv.methodInfo(intf, operation);
    // Without registered information the result of GetOrder is looked for as GetOrderResult.
    const QString resultName = method ? method->returnName : operation + QStringLiteral("Result");
    const QString serviceNs = inv.namespaceOf(intf);
    // The result is an element of the wrapper, like a parameter: in the
    // service namespace unless its information says unqualified.
    const auto resultInfo = inv.paramInfo(intf, operation, resultName);
    const unsigned resultFlags
        = (method ? method->flags : 0) | (resultInfo ? resultInfo->flags : 0);
    const QString resultNs = (resultFlags & mfUnqualified) ? QString() : serviceNs;

    checkSize(xml);
    QXmlStreamReader r(xml);
    Reader reader(registries.types, r);
    if (!reader.nextChild() || reader.name() != QLatin1String("Envelope")
        || (reader.namespaceUri() != soapEnvelopeNamespace
            && reader.namespaceUri() != soap12EnvelopeNamespace))
        fail(QStringLiteral("not a SOAP envelope"));
    const QString env = reader.namespaceUri().toString();
    const bool soap12 = env == soap12EnvelopeNamespace;
    std::unique_ptr<TRemotable> result;
    // A fault is thrown only once the whole reply has proved well-formed: a
    // fault inside a damaged reply is damage, like anything else in it.
    std::optional<SoapFault> fault;
    bool body = false;
    while (reader.nextChild()) {
        if (!isElement(reader, env, "Body")) {
            reader.skip();
            continue;
        }
        if (body)
            fail(QStringLiteral("a second SOAP body"));
        body = true;
        if (!reader.nextChild())
            fail(QStringLiteral("an empty SOAP body"));
        if (isElement(reader, env, "Fault")) {
            fault = soap12 ? fault12(reader) : fault11(reader);
        } else {
            if (soap12)
                fail(QStringLiteral("a SOAP 1.2 reply that is not a fault, to a SOAP 1.1 request"));
            if (reader.namespaceUri() != serviceNs
                || reader.name() != operation + QLatin1String("Response"))
                fail(QStringLiteral("expected %1Response in %2, found %3 in %4")
                         .arg(operation, serviceNs, reader.name().toString(),
                             reader.namespaceUri().isEmpty() ? QStringLiteral("no namespace")
                                                             : reader.namespaceUri().toString()));
            result = readResult(reader, *static_cast<const ClassDesc*>(resultType), operation,
                resultNs, resultName);
        }
        // Needed even when nothing follows: it takes the reader past the end tag of Body, so the
        // loop over the envelope goes on from there.
        while (reader.nextChild()) // the rest of the body
            reader.skip();
    }
    if (!body)
        fail(QStringLiteral("no SOAP body"));
    reader.finish();
    if (fault)
        throw *fault;
    return result; // nullptr: the result was nil or absent
}

} // namespace platform::soap
