/*
 * Keeps one Entry per interface, in registration order, and answers questions about it from there.
 * registerInterface must come first: the other register calls and the per-interface getters go
 * through entry(), which throws for an interface it can't find. An interface is identified by the
 * address of its descriptor, while operations are checked by name against that descriptor.
 */
#include "platform/soap/invocation_registry.h"

#include <QStringList>

#include <stdexcept>

namespace platform::soap {

namespace {
    [[noreturn]] void misuse(const QString& what) { throw std::logic_error(what.toStdString()); }

    QString nameOf(const InterfaceDesc& intf) { return QString::fromUtf8(intf.name); }

    // Brings GUIDs to one form for comparison: " ab-1 " and "{AB-1}" both become "{AB-1}".
    QString normalGuid(QString guid)
    {
        guid = guid.trimmed().toUpper();
        if (!guid.startsWith(QLatin1Char('{')))
            guid = QLatin1Char('{') + guid + QLatin1Char('}');
        return guid;
    }
} // namespace

InvocationRegistry::Entry& InvocationRegistry::entry(const InterfaceDesc& intf)
{
    // The const overload does the search. Casting const away is allowed because this overload runs
    // only on a non-const registry.
    return const_cast<Entry&>(std::as_const(*this).entry(intf));
}

const InvocationRegistry::Entry& InvocationRegistry::entry(const InterfaceDesc& intf) const
{
    // The result refers into m_entries, so a later registerInterface can leave it dangling; use it
    // at once and don't store it.
    for (const Entry& e : m_entries)
        if (e.intf == &intf)
            return e;
    // misuse never returns, which is why no return statement follows.
    misuse(QStringLiteral("interface %1 is not registered").arg(nameOf(intf)));
}

const OperationDesc& InvocationRegistry::operation(
    const InterfaceDesc& intf, const QString& name) const
{
    // The match is exact, letter case included, and the first operation with the name is taken.
    for (const OperationDesc& op : intf.operationList())
        if (QLatin1String(op.name) == name)
            return op;
    misuse(QStringLiteral("%1 has no operation %2").arg(nameOf(intf), name));
}

void InvocationRegistry::registerInterface(const InterfaceDesc& intf, const QString& ns,
    const std::optional<QString>& encoding, const QString& documentation,
    const QString& externalName)
{
    // Asks isRegistered rather than entry(), which would throw in the normal case of a new
    // interface.
    if (isRegistered(intf))
        misuse(QStringLiteral("interface %1 is registered twice").arg(nameOf(intf)));
    // Keeps GUIDs unique whatever their case or braces, so findByGuid has at most one match.
    if (findByGuid(QString::fromLatin1(intf.guid)))
        misuse(QStringLiteral("interface %1 has the GUID of another").arg(nameOf(intf)));
    Entry e;
    // Only the pointer is kept, so the descriptor must outlive the registry.
    e.intf = &intf;
    e.ns = ns;
    e.encoding = encoding;
    e.documentation = documentation;
    e.externalName = externalName;
    m_entries.push_back(std::move(e));
}

void InvocationRegistry::registerDefaultSOAPAction(
    const InterfaceDesc& intf, const QString& pattern)
{
    Entry& e = entry(intf);
    // Tests whether a pattern was set, not whether it has text: an empty pattern also counts as
    // the first registration.
    if (e.action)
        misuse(
            QStringLiteral("the default SOAP action of %1 is registered twice").arg(nameOf(intf)));
    e.action = pattern;
}

void InvocationRegistry::registerInvokeOptions(const InterfaceDesc& intf, InvokeOption option)
{
    Entry& e = entry(intf);
    // Repeating this call is harmless: the flag is only ever set, and no duplicate check applies.
    if (option == InvokeOption::Document)
        e.document = true;
}

void InvocationRegistry::registerMethodInfo(const InterfaceDesc& intf, const QString& op,
    const QString& externalName, const QString& returnName, unsigned flags)
{
    Entry& e = entry(intf);
    // Called only for its check: it throws when the interface doesn't declare the operation.
    operation(intf, op);
    if (e.methods.count(op))
        misuse(
            QStringLiteral("the method info of %1.%2 is registered twice").arg(nameOf(intf), op));
    e.methods[op] = MethodInfo { externalName, returnName, flags };
}

void InvocationRegistry::registerParamInfo(const InterfaceDesc& intf, const QString& op,
    const QString& parameter, const QString& externalName, const ParamExtra& extra, unsigned flags)
{
    Entry& e = entry(intf);
    const OperationDesc& desc = operation(intf, op);
    bool known = false;
    for (const ParamDesc& p : desc.paramList())
        known = known || QLatin1String(p.name) == parameter;
    // The result can carry parameter info too, if the operation has one. Its name is the return
    // name from the method info or, while none is registered, the operation's name plus "Result".
    // For "Add", "AddResult" is accepted at first; once method info names the result "Sum", only
    // "Sum" is. So a unit with its own return name must call registerMethodInfo before this.
    if (!known) {
        auto m = e.methods.find(op);
        known = desc.result
            && (m != e.methods.end() ? m->second.returnName == parameter
                                     : parameter == op + QLatin1String("Result"));
    }
    if (!known)
        misuse(QStringLiteral("%1.%2 has no parameter %3").arg(nameOf(intf), op, parameter));
    // Keyed by operation and parameter, so two operations can each have a parameter of the same
    // name.
    const auto key = std::make_pair(op, parameter);
    if (e.params.count(key))
        misuse(QStringLiteral("the parameter info of %1.%2 %3 is registered twice")
                   .arg(nameOf(intf), op, parameter));
    e.params[key] = ParamInfo { externalName, extra, flags };
}

void InvocationRegistry::registerHeaderClass(const InterfaceDesc& intf,
    const ClassDesc& headerClass, const QString& name, const QString& ns, bool required,
    HeaderDirection directions)
{
    Entry& e = entry(intf);
    if (!headerClass.derivesFrom(TSOAPHeaderClass))
        misuse(QStringLiteral("%1 is not a TSOAPHeader").arg(QString::fromUtf8(headerClass.name)));
    // A header class may appear once per interface; the same class can still serve several
    // interfaces.
    for (const HeaderInfo& h : e.headers)
        if (h.cls == &headerClass)
            misuse(QStringLiteral("header %1 is registered twice for %2")
                       .arg(QString::fromUtf8(headerClass.name), nameOf(intf)));
    e.headers.push_back(HeaderInfo { &headerClass, name, ns, required, directions });
}

std::vector<const InterfaceDesc*> InvocationRegistry::interfaces() const
{
    std::vector<const InterfaceDesc*> out;
    for (const Entry& e : m_entries)
        out.push_back(e.intf);
    return out;
}

const InterfaceDesc* InvocationRegistry::findByGuid(const QString& guid) const
{
    const QString wanted = normalGuid(guid);
    for (const Entry& e : m_entries)
        if (normalGuid(QString::fromLatin1(e.intf->guid)) == wanted)
            return e.intf;
    // Not finding a GUID is a normal answer here, not misuse: registerInterface relies on that for
    // each new interface.
    return nullptr;
}

const InterfaceDesc* InvocationRegistry::findByName(const QString& name) const
{
    // Names, unlike GUIDs, aren't checked for uniqueness at registration; the interface registered
    // first wins.
    for (const Entry& e : m_entries)
        if (nameOf(*e.intf) == name)
            return e.intf;
    return nullptr;
}

bool InvocationRegistry::isRegistered(const InterfaceDesc& intf) const
{
    for (const Entry& e : m_entries)
        if (e.intf == &intf)
            return true;
    return false;
}

QString InvocationRegistry::namespaceOf(const InterfaceDesc& intf) const { return entry(intf).ns; }

std::optional<QString> InvocationRegistry::encodingOf(const InterfaceDesc& intf) const
{
    // Empty when the unit gave no encoding; an unregistered interface throws instead.
    return entry(intf).encoding;
}

std::optional<QString> InvocationRegistry::defaultSOAPAction(const InterfaceDesc& intf) const
{
    return entry(intf).action;
}

QString InvocationRegistry::soapAction(const InterfaceDesc& intf, const QString& op) const
{
    const Entry& e = entry(intf);
    operation(intf, op);
    // Works on a copy, so the stored pattern keeps its placeholder for the next operation. The
    // pattern "urn:x#%operationName%" with "Add" gives "urn:x#Add". Without a pattern the action
    // is an empty string.
    QString action = e.action.value_or(QString());
    action.replace(QLatin1String("%operationName%"), op);
    return action;
}

bool InvocationRegistry::isDocument(const InterfaceDesc& intf) const
{
    return entry(intf).document;
}

std::optional<MethodInfo> InvocationRegistry::methodInfo(
    const InterfaceDesc& intf, const QString& op) const
{
    const Entry& e = entry(intf);
    // Separates two cases: an undeclared operation throws, while a declared one without method
    // info gives nullopt.
    operation(intf, op);
    auto it = e.methods.find(op);
    if (it == e.methods.end())
        return std::nullopt;
    return it->second;
}

std::optional<ParamInfo> InvocationRegistry::paramInfo(
    const InterfaceDesc& intf, const QString& op, const QString& parameter) const
{
    const Entry& e = entry(intf);
    // Only the operation is checked. A parameter name the operation doesn't have gives nullopt,
    // the same as a parameter without info.
    operation(intf, op);
    auto it = e.params.find(std::make_pair(op, parameter));
    if (it == e.params.end())
        return std::nullopt;
    return it->second;
}

std::vector<HeaderInfo> InvocationRegistry::headers(const InterfaceDesc& intf) const
{
    return entry(intf).headers;
}

QString InvocationRegistry::returnNameText(const QString& returnName)
{
    return QStringLiteral("[ReturnName=\"%1\"]").arg(returnName);
}

QString InvocationRegistry::paramExtraText(const ParamExtra& extra)
{
    // Collects only the parts that are set, so the separator appears just when both are. With only
    // the item name "i" the text is [ArrayItemName="i"], and with neither it is empty, without
    // brackets.
    QStringList parts;
    if (!extra.ns.isEmpty())
        parts << QStringLiteral("Namespace=\"%1\"").arg(extra.ns);
    if (!extra.arrayItemName.isEmpty())
        parts << QStringLiteral("ArrayItemName=\"%1\"").arg(extra.arrayItemName);
    return parts.isEmpty() ? QString()
                           : QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

InvocationRegistry& InvRegistry()
{
    // Built on the first call, so code that registers during static initialization finds it ready
    // whatever the order of the source files.
    static InvocationRegistry registry;
    return registry;
}

} // namespace platform::soap
