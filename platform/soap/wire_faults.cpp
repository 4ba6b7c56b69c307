/*
 * Turns a SOAP Fault element into a SoapFault value, which the caller keeps until it decides to
 * throw. Both readers start on the open Fault element and call nextChild until it returns false,
 * which leaves them past its end tag. A missing child leaves its string empty, and an unknown one
 * is skipped.
 */
#include "platform/soap/wire_faults_p.h"

#include "platform/soap/wire_reader_p.h"

namespace platform::soap {

// One arg call fills both places, so a %2 inside the code is not taken for a placeholder.
SoapFault::SoapFault(const QString& code, const QString& text, const QString& detail)
    : SoapError(QStringLiteral("SOAP fault %1: %2").arg(code, text).toStdString())
    , m_code(code)
    , m_text(text)
    , m_detail(detail)
{ }

} // namespace platform::soap

namespace platform::soap::wire {

SoapFault fault11(Reader& reader)
{
    QString code, text, detail;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("faultcode"))
            code = reader.elementText().trimmed();
        else if (reader.name() == QLatin1String("faultstring"))
            text = reader.elementText();
        else if (reader.name() == QLatin1String("detail"))
            detail = reader.subtreeText();
        else
            reader.skip();
    }
    return SoapFault(code, text, detail);
}

SoapFault fault12(Reader& reader)
{
    const QString& env = soap12EnvelopeNamespace;
    QString code, text, detail;
    bool haveText = false;
    while (reader.nextChild()) {
        if (isElement(reader, env, "Code")) {
            while (reader.nextChild()) {
                if (isElement(reader, env, "Value"))
                    code = reader.elementText().trimmed();
                else
                    reader.skip(); // subcodes
            }
        } else if (isElement(reader, env, "Reason")) {
            while (reader.nextChild()) {
                // The flag, not the text, marks the first one, so an empty first Text still keeps
                // out the later ones.
                if (isElement(reader, env, "Text") && !haveText) {
                    text = reader.elementText();
                    haveText = true;
                } else {
                    reader.skip();
                }
            }
        } else if (isElement(reader, env, "Detail")) {
            detail = reader.subtreeText();
        } else {
            reader.skip();
        }
    }
    return SoapFault(code, text, detail);
}

} // namespace platform::soap::wire
