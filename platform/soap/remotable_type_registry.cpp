/*
 * Stores type registrations in m_entries and finds them through two indexes of positions: by
 * descriptor address and by namespace plus XML name. Item names of array members are kept apart,
 * listed per class, and can be added only after their class. Registration errors throw
 * std::logic_error, while lookups that find nothing return null, nullopt or an empty list.
 */
#include "platform/soap/remotable_type_registry.h"

#include "platform/soap/member_storage.h"

#include <stdexcept>

namespace platform::soap {

const QString RemotableTypeRegistry::xmlSchemaNamespace
    = QStringLiteral("http://www.w3.org/2001/XMLSchema");

namespace {
    [[noreturn]] void misuse(const QString& what) { throw std::logic_error(what.toStdString()); }
} // namespace

void RemotableTypeRegistry::add(const TypeDesc& type, const QString& ns, const QString& name,
    const QString& externalName, bool scalar, MultiRefOption multiRef)
{
    // Both checks come before the first change, so a rejected type leaves no trace in the indexes.
    if (m_byType.count(&type))
        misuse(QStringLiteral("%1 %2 is registered twice")
                   .arg(QLatin1String(typeKindName(type.kind)), QString::fromUtf8(type.name)));
    if (name.isEmpty())
        misuse(QStringLiteral("a type is registered without a name"));
    TypeRegistration reg { &type, ns, name, externalName, scalar, multiRef };
    const size_t index = m_entries.size();
    // Must run before reg is moved away below, since the key needs its XML name. Several types may
    // share one name, so each key holds a list of positions in registration order.
    m_byXml[{ ns, reg.xmlName() }].push_back(index);
    m_entries.push_back(std::move(reg));
    m_byType.emplace(&type, index);
}

void RemotableTypeRegistry::registerXSClass(const ClassDesc& cls, const QString& ns,
    const QString& name, const QString& externalName, bool scalar, MultiRefOption multiRef)
{
    add(cls, ns, name, externalName, scalar, multiRef);
}

void RemotableTypeRegistry::registerXSInfo(
    const TypeDesc& type, const QString& ns, const QString& name, const QString& externalName)
{
    if (type.kind == TypeKind::Class)
        misuse(QStringLiteral("class %1 goes through registerXSClass")
                   .arg(QString::fromUtf8(type.name)));
    // xmlNameOf answers for simple types from the XML Schema namespace, without an entry.
    if (type.kind == TypeKind::Simple)
        misuse(QStringLiteral("the simple type %1 needs no registration")
                   .arg(QString::fromUtf8(type.name)));
    add(type, ns, name, externalName, false, MultiRefOption::Default);
}

void RemotableTypeRegistry::registerExternalPropName(
    const ClassDesc& cls, const QString& member, const QString& itemName)
{
    if (!m_byType.count(&cls))
        misuse(QStringLiteral("%1 is not registered").arg(QString::fromUtf8(cls.name)));
    const int total = cls.totalMemberCount();
    const MemberDesc* found = nullptr;
    for (int i = 0; i < total && !found; ++i)
        if (QLatin1String(cls.member(i).name) == member)
            found = &cls.member(i);
    if (!found)
        misuse(QStringLiteral("%1 has no member %2").arg(QString::fromUtf8(cls.name), member));
    // An alias of an array passes too, as the alias is resolved first.
    if (effectiveType(found->type)->kind != TypeKind::Array)
        misuse(QStringLiteral("%1.%2 is not an array").arg(QString::fromUtf8(cls.name), member));
    // Filed under the class passed in, and duplicates are looked for only there, so a base and a
    // derived class can each name the items of the same member.
    auto& mine = m_itemNamesByClass[&cls];
    for (size_t i : mine)
        if (m_itemNames[i].member == member)
            misuse(QStringLiteral("the item name of %1.%2 is registered twice")
                       .arg(QString::fromUtf8(cls.name), member));
    mine.push_back(m_itemNames.size());
    m_itemNames.push_back({ &cls, member, itemName });
}

const TypeRegistration* RemotableTypeRegistry::find(const TypeDesc& type) const
{
    auto it = m_byType.find(&type);
    // Points at the stored registration, not at a copy.
    return it == m_byType.end() ? nullptr : &m_entries[it->second];
}

std::optional<XmlName> RemotableTypeRegistry::xmlNameOf(const TypeDesc& type) const
{
    if (type.kind == TypeKind::Simple)
        return XmlName { xmlSchemaNamespace, QString::fromUtf8(type.name) };
    const TypeRegistration* reg = find(type);
    if (!reg)
        return std::nullopt;
    return XmlName { reg->ns, reg->xmlName() };
}

const TypeDesc* RemotableTypeRegistry::findByXml(const QString& ns, const QString& name) const
{
    auto it = m_byXml.constFind({ ns, name });
    // front() is valid because add() creates a key only together with its first position. When
    // types share a name, the one registered first is returned; findAllByXml gives them all.
    return it == m_byXml.constEnd() ? nullptr : m_entries[it->front()].type;
}

std::vector<const TypeDesc*> RemotableTypeRegistry::findAllByXml(
    const QString& ns, const QString& name) const
{
    std::vector<const TypeDesc*> out;
    auto it = m_byXml.constFind({ ns, name });
    if (it != m_byXml.constEnd())
        for (size_t i : *it)
            out.push_back(m_entries[i].type);
    return out;
}

std::optional<QString> RemotableTypeRegistry::itemName(
    const ClassDesc& cls, const QString& member) const
{
    // Searches from the class up through its bases, and the nearest item name wins. If a base
    // names the items of "list" "a" and a derived class names them "b", the derived class gets
    // "b"; without its own entry it gets "a".
    for (const ClassDesc* c = &cls; c; c = c->base) {
        auto it = m_itemNamesByClass.find(c);
        if (it == m_itemNamesByClass.end())
            continue;
        for (size_t i : it->second)
            if (m_itemNames[i].member == member)
                return m_itemNames[i].itemName;
    }
    return std::nullopt;
}

QString RemotableTypeRegistry::arrayItemNameText(const QString& itemName)
{
    return QStringLiteral("[ArrayItemName=\"%1\"]").arg(itemName);
}

RemotableTypeRegistry& RemClassRegistry()
{
    // Created on first use, so units can register during static initialization in whatever order
    // they run.
    static RemotableTypeRegistry registry;
    return registry;
}

} // namespace platform::soap
