#pragma once
// The remotable-type registry: which XML type (namespace and name) each class,
// array type, enumeration and string type of a unit stands for, and the item
// element names of array members.
//
// Several types may share one XML name and namespace (a type class and its
// element class always do; every transport-management unit registers its own
// copy of the shared contracts): a lookup by XML name answers the first one
// registered. Registering one descriptor twice is a programming error (the
// units guard themselves against a second run) and throws std::logic_error.
// Registration happens at module load on the loading thread; afterwards the
// registry is only read.

#include "platform/soap/descriptors.h"

#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::soap {

// TRemotableTypeRegistry's multi-reference option; every unit passes the default.
enum class MultiRefOption { Default, MultiRef, NoMultiRef };

struct XmlName
{
    QString ns;
    QString name;
    bool operator==(const XmlName&) const = default;
};

struct TypeRegistration
{
    const TypeDesc* type;
    QString ns;
    QString name; // the name in the unit (the C++ name)
    QString externalName; // the XML name when it differs from name, else empty
    bool scalar = false;
    MultiRefOption multiRef = MultiRefOption::Default;

    QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
};

struct ItemNameRegistration
{
    const ClassDesc* cls;
    QString member;
    QString itemName;
};

class RemotableTypeRegistry
{
public:
    static const QString xmlSchemaNamespace; // "http://www.w3.org/2001/XMLSchema"

    // RegisterXSClass: a type class or element class.
    void registerXSClass(const ClassDesc& cls, const QString& ns, const QString& name,
        const QString& externalName = {}, bool scalar = false,
        MultiRefOption multiRef = MultiRefOption::Default);
    // RegisterXSInfo: an array type, enumeration or string type.
    void registerXSInfo(const TypeDesc& type, const QString& ns, const QString& name,
        const QString& externalName = {});
    // RegisterExternalPropName with '[ArrayItemName="<itemName>"]': the item
    // element name of an array member (own or inherited) of a registered class.
    void registerExternalPropName(
        const ClassDesc& cls, const QString& member, const QString& itemName);

    const TypeRegistration* find(const TypeDesc& type) const;
    // The XML type a type stands for; simple types answer their XML Schema name.
    std::optional<XmlName> xmlNameOf(const TypeDesc& type) const;
    // The first type registered under that namespace and XML name, or nullptr.
    const TypeDesc* findByXml(const QString& ns, const QString& name) const;
    std::vector<const TypeDesc*> findAllByXml(const QString& ns, const QString& name) const;
    // The item name of an array member, looked up along the class chain.
    std::optional<QString> itemName(const ClassDesc& cls, const QString& member) const;

    // Everything, in registration order (for sweeps and tests).
    const std::vector<TypeRegistration>& entries() const { return m_entries; }
    const std::vector<ItemNameRegistration>& itemNames() const { return m_itemNames; }

    // The text form the framework's call takes: [ArrayItemName="X"].
    static QString arrayItemNameText(const QString& itemName);

private:
    void add(const TypeDesc& type, const QString& ns, const QString& name,
        const QString& externalName, bool scalar, MultiRefOption multiRef);

    std::vector<TypeRegistration> m_entries;
    std::unordered_map<const TypeDesc*, size_t> m_byType;
    QHash<std::pair<QString, QString>, std::vector<size_t>> m_byXml;
    std::vector<ItemNameRegistration> m_itemNames;
    std::unordered_map<const ClassDesc*, std::vector<size_t>> m_itemNamesByClass;
};

// The process-wide (module-wide) registry the units register into.
RemotableTypeRegistry& RemClassRegistry();

} // namespace platform::soap
