#pragma once
// IXMLDocument: an XML document held by a counted reference. A member of this
// type (a reference to the XML Schema "schema" element) shares the document:
// destroying the message releases its reference and never frees a document
// that someone else still holds.

#include <QByteArray>

#include <memory>

namespace platform::soap {

class XmlDocument
{
public:
    // xml: one well-formed element (with its subtree), UTF-8. Throws
    // std::invalid_argument otherwise.
    explicit XmlDocument(const QByteArray& xml);

    const QByteArray& xml() const { return m_xml; }
    QString rootName() const; // local name of the root element
    QString rootNamespace() const;

private:
    QByteArray m_xml;
};

using IXMLDocument = std::shared_ptr<XmlDocument>;

} // namespace platform::soap
