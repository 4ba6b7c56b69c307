#pragma once
// Reads back what the writer wrote, for assertions: the child elements of an
// element, each with its namespace, text and nil mark.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

struct XmlChild
{
    QString ns;
    QString name;
    QString text; // the text content (elements inside are skipped)
    bool nil = false;
    int childElements = 0;
};

// The children of the first element named parent (any namespace); of the root when parent is empty.
inline std::vector<XmlChild> xmlChildren(const QByteArray& xml, const QString& parent = {})
{
    QXmlStreamReader r(xml);
    std::vector<XmlChild> out;
    int depth = 0, parentDepth = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (parentDepth < 0 && (parent.isEmpty() || r.name() == parent)) {
                parentDepth = depth;
                continue;
            }
            if (parentDepth >= 0 && depth == parentDepth + 1) {
                XmlChild c;
                c.ns = r.namespaceUri().toString();
                c.name = r.name().toString();
                c.nil = r.attributes().value(
                            QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                            QStringLiteral("nil"))
                    == QLatin1String("true");
                out.push_back(c);
            } else if (parentDepth >= 0 && depth == parentDepth + 2) {
                ++out.back().childElements;
            }
        } else if (r.isCharacters() && parentDepth >= 0 && depth == parentDepth + 1) {
            out.back().text += r.text();
        } else if (r.isEndElement()) {
            if (depth == parentDepth)
                break;
            --depth;
        }
    }
    return out;
}

inline const XmlChild* findChild(const std::vector<XmlChild>& children, const QString& name)
{
    for (const auto& c : children)
        if (c.name == name)
            return &c;
    return nullptr;
}

// The children's names in order, blank-separated: an element's whole content in one comparison.
inline QString childNames(const std::vector<XmlChild>& children)
{
    QStringList names;
    for (const auto& c : children)
        names << c.name;
    return names.join(QLatin1Char(' '));
}
