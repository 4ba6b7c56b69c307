#include "reader_target.h"

#include "apisul/ApisulLog.h"
#include "ravex/WSIntegracaoRavex.h"
#include "tests/platform/soap/unit_registries.h"

#include <QXmlStreamReader>

#include <memory>

// A broken promise stops the run where it happened, so the fuzzer keeps the input.
#define SOAP_FUZZ_ENSURE(cond)                                                                     \
    do {                                                                                           \
        if (!(cond))                                                                               \
            __builtin_trap();                                                                      \
    } while (0)

namespace soap_fuzz {

using namespace platform::soap;

namespace {

    const UnitRegistries& registries()
    {
        static const UnitRegistries r { &services::ApisulLog::clientUnit(),
            &services::WSIntegracaoRavex::clientUnit() };
        return r;
    }

    // The interfaces whose replies are read, and the operation used when the
    // body names none of theirs.
    const InterfaceDesc* const interfaces[] = { &services::ApisulLog::descriptors::ISMP,
        &services::WSIntegracaoRavex::descriptors::SiviraFullWebServiceSoap };

    // The local name of the body's first element, from a quick look at the
    // first tokens (the reader proper does the checking).
    QString bodyElement(const QByteArray& xml)
    {
        QXmlStreamReader r(xml);
        int depth = 0;
        for (int tokens = 0; tokens < 64 && !r.atEnd(); ++tokens) {
            r.readNext();
            if (r.isStartElement() && ++depth == 3)
                return r.name().toString();
            if (r.isEndElement())
                --depth;
        }
        return {};
    }

    // What was read writes, reads back as the same class, and writes the same again.
    void roundTrip(const TRemotable& object, const QString& ns, const QString& name)
    {
        const auto& types = registries().types;
        QByteArray first;
        try {
            first = writeObject(types, object, ns, name);
        } catch (const SoapError&) {
            SOAP_FUZZ_ENSURE(false); // whatever was read can be written
        }
        std::unique_ptr<TRemotable> again;
        try {
            again = readObject(types, first, &object.classDesc());
        } catch (const SoapError&) {
            SOAP_FUZZ_ENSURE(false); // whatever was written reads back
        }
        SOAP_FUZZ_ENSURE(again && &again->classDesc() == &object.classDesc());
        SOAP_FUZZ_ENSURE(writeObject(types, *again, ns, name) == first);
    }

    void asReply(const QByteArray& xml)
    {
        const QString element = bodyElement(xml);
        const InterfaceDesc* intf = interfaces[0];
        QString operation = QStringLiteral("BuscaSMP");
        if (element.endsWith(QLatin1String("Response"))) {
            const QByteArray named = element.chopped(8).toUtf8();
            for (const InterfaceDesc* candidate : interfaces) {
                const OperationDesc* op = candidate->findOperation(named.constData());
                if (op && op->result && effectiveType(op->result)->kind == TypeKind::Class) {
                    intf = candidate;
                    operation = QString::fromUtf8(named);
                    break;
                }
            }
        }
        std::unique_ptr<TRemotable> result;
        try {
            result = readResponse(registries().wire(), *intf, operation, xml);
        } catch (const SoapError&) {
            return; // SoapFault included
        }
        if (result)
            roundTrip(*result, QStringLiteral("urn:fuzz"), operation + QStringLiteral("Result"));
    }

    void asMessage(const QByteArray& xml, const ClassDesc* expected)
    {
        std::unique_ptr<TRemotable> object;
        try {
            object = readObject(registries().types, xml, expected);
        } catch (const SoapError&) {
            return;
        }
        SOAP_FUZZ_ENSURE(object);
        roundTrip(*object, QStringLiteral("urn:fuzz"), QStringLiteral("m"));
    }

} // namespace

void exerciseReader(const std::uint8_t* data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    const long live = TRemotable::liveInstances();
    try {
        asReply(xml);
        asMessage(xml, nullptr);
        // The document that holds a list of itself.
        asMessage(xml, &services::ApisulLog::descriptors::SMPPontoDocumentoSMPModeloIntegracao2);
    } catch (...) {
        SOAP_FUZZ_ENSURE(false); // only SoapError may leave the reader
    }
    SOAP_FUZZ_ENSURE(TRemotable::liveInstances() == live);
}

} // namespace soap_fuzz
