/*
 * Stores an XML element as a flat list of tokens and replays that list into a writer. take()
 * appends one token per call, so start and end tokens stay in document order and nesting needs no
 * tree. write() walks the list twice: first to collect the prefixes that names use, then to emit,
 * because the root's declarations go out before the deeper names are reached. Character data
 * outside CDATA passes through writeText().
 */
#include "platform/soap/xml_copy.h"

#include <algorithm>

namespace platform::soap {

namespace {
    QString prefixOf(const QString& qualifiedName)
    {
        const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
        return colon < 0 ? QString() : qualifiedName.left(colon);
    }
} // namespace

void XmlElementCopy::take(const QXmlStreamReader& r)
{
    // The reader hands out views that hold only until it moves on, so take() copies each string
    // with toString().
    Token t { r.tokenType(), {}, {}, false, {}, {} };
    switch (r.tokenType()) {
    case QXmlStreamReader::StartElement:
        t.name = r.qualifiedName().toString();
        for (const auto& d : r.namespaceDeclarations())
            t.declarations.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
        for (const auto& a : r.attributes())
            t.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
        break;
    case QXmlStreamReader::Characters:
        t.text = r.text().toString();
        t.cdata = r.isCDATA();
        break;
    case QXmlStreamReader::Comment:
        t.text = r.text().toString();
        break;
    case QXmlStreamReader::ProcessingInstruction:
        t.name = r.processingInstructionTarget().toString();
        t.text = r.processingInstructionData().toString();
        break;
    // An end token needs no name: the writer closes whichever element it opened last.
    case QXmlStreamReader::EndElement:
        break;
    default:
        return; // nothing else belongs inside an element
    }
    m_tokens.push_back(std::move(t));
}

void XmlElementCopy::write(
    QXmlStreamWriter& w, const std::vector<std::pair<QString, QString>>& inherited) const
{
    // The prefixes the names use: an unprefixed element uses the default
    // namespace, an unprefixed attribute none.
    std::vector<QString> used;
    auto use = [&](const QString& prefix) {
        if (std::find(used.begin(), used.end(), prefix) == used.end())
            used.push_back(prefix);
    };
    for (const Token& t : m_tokens) {
        if (t.type != QXmlStreamReader::StartElement)
            continue;
        use(prefixOf(t.name));
        for (const auto& a : t.attributes)
            if (a.first.contains(QLatin1Char(':')))
                use(prefixOf(a.first));
    }

    bool root = true;
    for (const Token& t : m_tokens) {
        switch (t.type) {
        case QXmlStreamReader::StartElement: {
            w.writeStartElement(t.name);
            // Kept per element: a nested element may bind a prefix again, but the same prefix
            // twice on one element would be a duplicate attribute, which is malformed.
            std::vector<QString> declared;
            auto declare = [&](const QString& prefix, const QString& ns) {
                if (std::find(declared.begin(), declared.end(), prefix) != declared.end())
                    return;
                declared.push_back(prefix);
                w.writeAttribute(
                    prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                    ns);
            };
            // The element's own declarations go first, so declare() skips an inherited one with
            // the same prefix; among the inherited, the innermost comes first and wins.
            for (const auto& d : t.declarations)
                declare(d.first, d.second);
            if (root)
                for (const auto& d : inherited)
                    if (std::find(used.begin(), used.end(), d.first) != used.end())
                        declare(d.first, d.second);
            for (const auto& a : t.attributes)
                w.writeAttribute(a.first, a.second);
            root = false;
            break;
        }
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (t.cdata)
                w.writeCDATA(t.text);
            else
                writeText(w, t.text);
            break;
        case QXmlStreamReader::Comment:
            w.writeComment(t.text);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            w.writeProcessingInstruction(t.name, t.text);
            break;
        default:
            break;
        }
    }
}

void writeText(QXmlStreamWriter& w, const QString& text)
{
    qsizetype from = 0;
    // Splits the text at each carriage return: "a\r\nb" goes out as "a", the reference &#xD;, then
    // "\nb".
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = text.indexOf(QLatin1Char('\r'), from)) {
        if (cr > from)
            w.writeCharacters(text.mid(from, cr - from));
        w.writeEntityReference(QStringLiteral("#xD"));
        from = cr + 1;
    }
    // Text that ends in a carriage return has no tail to write, while empty text still makes one
    // writeCharacters() call.
    if (from < text.size() || text.isEmpty())
        w.writeCharacters(text.mid(from));
}

} // namespace platform::soap
