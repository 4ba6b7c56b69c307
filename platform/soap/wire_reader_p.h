#pragma once
// The reader of soap_wire.h, one token at a time over a QXmlStreamReader: the
// limits and refusals that hold for every reply, and message objects read
// through the registries.

#include "platform/soap/descriptors.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotable_type_registry.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

namespace platform::soap::wire {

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
    void advance();

    // Reads the rest of the document: what follows the part that was
    // read must be well-formed too (a reply cut short is refused whole).
    void finish();

    // Moves to the next start element inside the current element; false at
    // its end (the end element consumed).
    bool nextChild();

    void check();

    // Skips the rest of the current element.
    void skip();

    // The text of the current element (which must hold no elements).
    QString elementText();

    // The texts of the current element's whole subtree, each trimmed, on
    // lines of their own (a fault's detail, elements inside or not).
    QString subtreeText();

    // Reads to the end of the current element; with `texts`, keeps the
    // text between each two tags, trimmed, when it is not blank.
    void walkSubtree(QStringList* texts);

    bool isNil() const;

    // The namespace a prefix stands for here.
    QString resolve(const QString& prefix) const;

    std::optional<XmlName> xsiType() const;

    // The object of the current element, of class declared or the class its
    // xsi:type names (which must derive from declared). nullptr for nil.
    std::unique_ptr<TRemotable> object(const ClassDesc& declared);

    // The member of cls whose element (name and namespace) the current one
    // is, or -1.
    int memberIndex(const ClassDesc& cls) const;

    void members(TRemotable& obj);

    void member(const MemberDesc& m, void* storage, const ClassDesc& owner);

    QByteArray parseBase64(const QString& text);

    void clearArray(const TypeDesc* item, void* storage);

    void appendItem(const TypeDesc* item, void* storage);

    [[noreturn]] void bad(const QString& text, const char* what);

    // A simple or enumeration value into storage; a nil element gives the
    // default value (no object for decimal, date-time and documents).
    void value(const TypeDesc* t, void* storage);

    double parseDouble(const QString& text);

    Variant variant();

    // The current element with its subtree, as a document of its own: the
    // prefixes its names take from its ancestors are declared on it (an
    // xs:schema whose xs the envelope declared stands alone).
    IXMLDocument captureElement();

    QStringView name() const { return m_r.name(); }
    QStringView namespaceUri() const { return m_r.namespaceUri(); }

private:
    const RemotableTypeRegistry& m_types;
    QXmlStreamReader& m_r;
    std::vector<QXmlStreamNamespaceDeclarations> m_scopes;
    int m_depth = 0;
};

bool isElement(const Reader& r, const QString& ns, const char* name);

// Refuses a reply over the size limit before a byte of it is parsed.
void checkSize(const QByteArray& xml);

} // namespace platform::soap::wire
