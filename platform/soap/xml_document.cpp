/*
 * Holds XML as its original bytes and parses them again for each question about the root. The
 * constructor runs rootOf() over the whole input and throws if it fails, which is why the
 * accessors can ignore its result.
 */
#include "platform/soap/xml_document.h"

#include <QXmlStreamReader>

#include <stdexcept>

namespace platform::soap {

namespace {
    // The root element's name and namespace, or nothing when xml is not one well-formed element.
    bool rootOf(const QByteArray& xml, QString* name, QString* ns)
    {
        QXmlStreamReader r(xml);
        int depth = 0;
        int roots = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                // Depth 0 at a start tag means a root: in <a><b/></a>, a is counted at depth 0 and
                // b, met at depth 1, is not.
                if (depth == 0) {
                    ++roots;
                    if (name)
                        *name = r.name().toString();
                    if (ns)
                        *ns = r.namespaceUri().toString();
                }
                ++depth;
            } else if (r.isEndElement()) {
                --depth;
            }
        }
        return !r.hasError() && roots == 1;
    }
} // namespace

XmlDocument::XmlDocument(const QByteArray& xml)
    : m_xml(xml)
{
    if (!rootOf(xml, nullptr, nullptr))
        throw std::invalid_argument("an XML document is one well-formed element");
}

QString XmlDocument::rootName() const
{
    QString name;
    rootOf(m_xml, &name, nullptr);
    return name;
}

QString XmlDocument::rootNamespace() const
{
    QString ns;
    rootOf(m_xml, nullptr, &ns);
    return ns;
}

} // namespace platform::soap
