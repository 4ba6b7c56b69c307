#pragma once
// The invocation registry: per invokable interface, its service namespace,
// WSDL encoding, SOAP actions, invocation style, method and parameter
// information and SOAP headers: everything a SOAP stack needs to turn a call
// into a request and a reply into objects.
//
// Calls for an interface that is not registered, a second registration of the
// same thing, and information about an operation or parameter the interface
// does not declare are programming errors and throw std::logic_error.
// Registration happens at module load on the loading thread; afterwards the
// registry is only read.

#include "platform/soap/descriptors.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace platform::soap {

enum class InvokeOption { Document }; // ioDocument: document/literal

enum class HeaderDirection { In = 1, Out = 2, Both = 3 };

struct MethodInfo
{
    QString externalName;
    QString returnName; // [ReturnName="<Op>Result"]
    unsigned flags = 0; // the result's MemberFlag bits
};

// What RegisterParamInfo's extra information carries.
struct ParamExtra
{
    QString ns; // [Namespace="…"]
    QString arrayItemName; // ArrayItemName="…"
};

struct ParamInfo
{
    QString externalName;
    ParamExtra extra;
    unsigned flags = 0;
};

struct HeaderInfo
{
    const ClassDesc* cls = nullptr;
    QString name;
    QString ns;
    bool required = false;
    HeaderDirection directions = HeaderDirection::Both;
};

class InvocationRegistry
{
public:
    // encoding: the WSDL encoding, or nothing when the unit gives none.
    void registerInterface(const InterfaceDesc& intf, const QString& ns,
        const std::optional<QString>& encoding, const QString& documentation = {},
        const QString& externalName = {});
    // pattern: "%operationName%" stands for each operation's name.
    void registerDefaultSOAPAction(const InterfaceDesc& intf, const QString& pattern);
    void registerInvokeOptions(const InterfaceDesc& intf, InvokeOption option);
    void registerMethodInfo(const InterfaceDesc& intf, const QString& operation,
        const QString& externalName, const QString& returnName, unsigned flags);
    // parameter: a declared parameter, or the method info's return name.
    void registerParamInfo(const InterfaceDesc& intf, const QString& operation,
        const QString& parameter, const QString& externalName, const ParamExtra& extra,
        unsigned flags);
    void registerHeaderClass(const InterfaceDesc& intf, const ClassDesc& headerClass,
        const QString& name, const QString& ns, bool required = false,
        HeaderDirection directions = HeaderDirection::Both);

    // Interfaces in registration order.
    std::vector<const InterfaceDesc*> interfaces() const;
    const InterfaceDesc* findByGuid(const QString& guid) const; // any letter case, braces optional
    const InterfaceDesc* findByName(const QString& name) const;
    bool isRegistered(const InterfaceDesc& intf) const;

    QString namespaceOf(const InterfaceDesc& intf) const;
    std::optional<QString> encodingOf(const InterfaceDesc& intf) const;
    std::optional<QString> defaultSOAPAction(const InterfaceDesc& intf) const;
    // The action of one operation: the pattern with the operation's name put in.
    QString soapAction(const InterfaceDesc& intf, const QString& operation) const;
    // Document/literal when the interface registered ioDocument; rpc with SOAP
    // encoding (the framework's default) otherwise.
    bool isDocument(const InterfaceDesc& intf) const;
    std::optional<MethodInfo> methodInfo(const InterfaceDesc& intf, const QString& operation) const;
    std::optional<ParamInfo> paramInfo(
        const InterfaceDesc& intf, const QString& operation, const QString& parameter) const;
    std::vector<HeaderInfo> headers(const InterfaceDesc& intf) const;

    // The text forms the framework's calls take.
    static QString returnNameText(const QString& returnName); // [ReturnName="X"]
    static QString paramExtraText(
        const ParamExtra& extra); // [Namespace="N", ArrayItemName="I"] or ""

private:
    struct Entry
    {
        const InterfaceDesc* intf;
        QString ns;
        std::optional<QString> encoding;
        QString documentation;
        QString externalName;
        std::optional<QString> action;
        bool document = false;
        std::map<QString, MethodInfo> methods;
        std::map<std::pair<QString, QString>, ParamInfo> params;
        std::vector<HeaderInfo> headers;
    };
    Entry& entry(const InterfaceDesc& intf);
    const Entry& entry(const InterfaceDesc& intf) const;
    const OperationDesc& operation(const InterfaceDesc& intf, const QString& name) const;

    std::vector<Entry> m_entries;
};

// The process-wide (module-wide) registry the units register into.
InvocationRegistry& InvRegistry();

} // namespace platform::soap
