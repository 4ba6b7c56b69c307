#pragma once
// An element with its subtree, kept as the tokens it was read as, so that it
// can be written again as it was: names keep their prefixes and namespace
// declarations go out as the attributes they were. The copy never meets the
// prefixes the writer chose for its own elements around it (a schema that
// declares n2 inside an element the writer prefixed n2 stays well-formed).

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>
#include <vector>

namespace platform::soap {

class XmlElementCopy
{
public:
    // Reads the element r stands on (a start element) to its end; next()
    // reads the next token. Stops early when r reports an error.
    template <class Next> static XmlElementCopy read(QXmlStreamReader& r, Next next)
    {
        XmlElementCopy copy;
        int depth = 0;
        while (!r.hasError()) {
            copy.take(r);
            if (r.isStartElement())
                ++depth;
            else if (r.isEndElement())
                --depth;
            if (depth == 0 || r.atEnd())
                break;
            next();
        }
        return copy;
    }

    // Writes the element to w. inherited: the declarations in scope from its
    // ancestors where it was read, innermost first; those whose prefix one of
    // its element or attribute names uses are declared again on its root, so
    // that the copy stands alone. Text goes out as writeText does.
    void write(
        QXmlStreamWriter& w, const std::vector<std::pair<QString, QString>>& inherited = {}) const;

private:
    struct Token
    {
        QXmlStreamReader::TokenType type;
        QString name; // qualified name; a processing instruction's target
        QString text; // characters, comment, processing-instruction data
        bool cdata = false;
        std::vector<std::pair<QString, QString>> declarations; // prefix, namespace
        std::vector<std::pair<QString, QString>> attributes; // qualified name, value
    };

    void take(const QXmlStreamReader& r);

    std::vector<Token> m_tokens;
};

// Text as character data that reads back the same: a parser turns a raw
// carriage return (and CR LF) into a line feed, so it goes out as &#xD;.
void writeText(QXmlStreamWriter& w, const QString& text);

} // namespace platform::soap
