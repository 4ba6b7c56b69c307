// The small partner clients: the freight-payment transaction of unqualified
// key/value pairs, the data-copy service with its login header, the 49 text
// parameters of the insurance endorsement and the string-only interfaces.

#include "partner_registries.h"
#include "tests/platform/soap/xml_children.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::soap;
using partners::registries;
namespace pamcard = services::WS_PamCard;
namespace ctf = services::U_WSIntegracaoCTF;

namespace {

// Tests four partner clients by two means: looking up what their descriptors and registries hold,
// and writing messages whose XML is then taken apart with xmlChildren. This helper writes the
// one-argument request of the FreightPayment tests, while the other tests call writeRequest
// themselves. The pair test also makes a round trip, writing a request object on its own and
// reading it back, and counts live TRemotable objects to show that the pairs are owned by the
// request that was read. Requests go no further than the bytes writeRequest returns.
QByteArray execute(const pamcard::requestTO& request)
{
    const Argument args[] = { Argument::ofObject(&request) };
    return writeRequest(
        registries().wire(), pamcard::descriptors::WSTransacional, QStringLiteral("execute"), args);
}

// Checks the registered entries first, then the descriptors themselves. Types are compared by
// address, so two descriptors with equal contents would not pass as the same type.
TEST(FreightPayment, TheReplyIsAReturnElementOfFieldsPairs)
{
    const InvocationRegistry& inv = registries().inv;
    const auto& intf = pamcard::descriptors::WSTransacional;
    const auto method = inv.methodInfo(intf, QStringLiteral("execute"));
    ASSERT_TRUE(method);
    EXPECT_EQ(method->returnName, QStringLiteral("return"));
    EXPECT_EQ(method->flags, unsigned(mfOptional | mfUnqualified));
    const auto arg0 = inv.paramInfo(intf, QStringLiteral("execute"), QStringLiteral("arg0"));
    ASSERT_TRUE(arg0);
    EXPECT_EQ(arg0->flags, unsigned(mfUnqualified));
    EXPECT_TRUE(arg0->extra.ns.isEmpty());
    const auto result = inv.paramInfo(intf, QStringLiteral("execute"), QStringLiteral("return"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->flags, unsigned(mfUnqualified));
    // With no namespace registered, the text form leaves that part out and holds the item name
    // alone.
    EXPECT_EQ(InvocationRegistry::paramExtraText(result->extra),
        QStringLiteral("[ArrayItemName=\"fields\"]"));
    // The reply's list type is the request's list of pairs.
    EXPECT_EQ(intf.findOperation("execute")->result, &pamcard::descriptors::responseTO);
    EXPECT_EQ(pamcard::descriptors::requestTO.member(1).type, &pamcard::descriptors::responseTO);
    // The unbounded flag goes with the repeated fields elements that the pair test below finds
    // directly under arg0.
    EXPECT_EQ(pamcard::descriptors::requestTO.member(1).flags,
        unsigned(mfOptional | mfUnbounded | mfNillable | mfUnqualified));
}

// The argument's own element is written even when nothing in it was set; only its members depend
// on their setters having been called.
TEST(FreightPayment, ARequestWithoutPairsSendsOnlyItsContextOrNothing)
{
    pamcard::requestTO empty;
    QByteArray xml = execute(empty);
    auto arg0 = xmlChildren(xml, QStringLiteral("execute"));
    ASSERT_EQ(arg0.size(), 1u) << xml.constData();
    EXPECT_EQ(arg0[0].name, QStringLiteral("arg0"));
    EXPECT_TRUE(arg0[0].ns.isEmpty()) << "arg0 is unqualified";
    EXPECT_EQ(arg0[0].childElements, 0);

    pamcard::requestTO withContext;
    withContext.Setcontext(QStringLiteral("FreteCarga"));
    xml = execute(withContext);
    const auto members = xmlChildren(xml, QStringLiteral("arg0"));
    ASSERT_EQ(members.size(), 1u) << xml.constData();
    EXPECT_EQ(members[0].name, QStringLiteral("context"));
    EXPECT_TRUE(members[0].ns.isEmpty());
}

TEST(FreightPayment, PairsRepeatAsFieldsElementsWithoutAWrapper)
{
    pamcard::requestTO request;
    request.Setcontext(QStringLiteral("FreteCarga"));
    ObjectArray<pamcard::fieldTO> fields;
    // The amount is plain text to this interface, so its decimal comma must come through
    // unchanged.
    for (const auto& [key, value] :
        { std::pair { "viagem.id", "1042" }, std::pair { "viagem.valor", "1830,00" } }) {
        auto* f = fields.appendNew();
        f->Setkey(QString::fromUtf8(key));
        f->Setvalue(QString::fromUtf8(value));
    }
    // The request owns the pairs from here on and keeps them through both writes below.
    request.Setfields(std::move(fields));
    const QByteArray xml = execute(request);
    const auto members = xmlChildren(xml, QStringLiteral("arg0"));
    // Three children: the context and one fields element for each of the two pairs, with no list
    // element around them.
    ASSERT_EQ(members.size(), 3u) << xml.constData();
    EXPECT_EQ(members[1].name, QStringLiteral("fields"));
    EXPECT_EQ(members[2].name, QStringLiteral("fields"));
    for (const XmlChild& m : members)
        EXPECT_TRUE(m.ns.isEmpty()) << m.name.toStdString();
    // Two elements are called fields; the members returned are those of the first, hence the key
    // and value of viagem.id.
    const auto pair = xmlChildren(xml, QStringLiteral("fields"));
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].name, QStringLiteral("key"));
    EXPECT_EQ(pair[0].text, QStringLiteral("viagem.id"));
    EXPECT_TRUE(pair[0].ns.isEmpty());
    EXPECT_EQ(pair[1].text, QStringLiteral("1042"));

    // Read back, the pairs belong to the request again.
    const long baseline = TRemotable::liveInstances();
    {
        const QByteArray alone = writeObject(
            registries().types, request, partners::providerUri, QStringLiteral("arg0"));
        auto back = readObject(registries().types, alone, &pamcard::descriptors::requestTO);
        // The cast relies on readObject having been given the descriptor of requestTO.
        auto& r = static_cast<pamcard::requestTO&>(*back);
        ASSERT_EQ(r.Getfields().size(), 2);
        EXPECT_EQ(r.Getfields()[1]->Getvalue(), QStringLiteral("1830,00"));
        // The request read back and its two pairs. The original request and its pairs were alive
        // when the baseline was taken, so they do not count.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 3);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

TEST(DataCopies, TheLoginHeaderIsRegisteredForEveryOperationBothWays)
{
    const auto headers = registries().inv.headers(ctf::descriptors::WsCopiaSoap);
    // A single entry stands for the interface as a whole; there is none per operation.
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].cls, &ctf::descriptors::SoapLogin);
    EXPECT_EQ(headers[0].name, QStringLiteral("SoapLogin"));
    EXPECT_EQ(headers[0].ns, partners::tempuri);
    EXPECT_FALSE(headers[0].required);
    EXPECT_EQ(headers[0].directions, HeaderDirection::Both);
}

// These copy parameters behave unlike the request above: members whose setters were never called
// are still written, as zeros. The header class does leave out what was not set.
TEST(DataCopies, CopyParametersNeverAssignedGoOutAsZerosAndAnUnsetLoginIsLeftOut)
{
    ctf::ParametrosCopia parametros;
    ctf::SoapLogin login;
    // Only this member is set, so it must be the only child of the header element.
    login.Setsenha(QStringLiteral("s3nh@"));
    const TSOAPHeader* headers[] = { &login };
    const Argument args[] = { Argument::ofObject(&parametros) };
    const QByteArray xml = writeRequest(registries().wire(), ctf::descriptors::WsCopiaSoap,
        QStringLiteral("RecuperarCopia"), args, headers);

    const auto members = xmlChildren(xml, QStringLiteral("parametroCopia"));
    ASSERT_EQ(members.size(), 3u) << xml.constData();
    // The order is checked along with the names, by position.
    const char* const expected[] = { "Ponteiro", "CodTemplate", "QtdRegistro" };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(members[i].name, QString::fromLatin1(expected[i]));
        EXPECT_EQ(members[i].text, QStringLiteral("0"));
        EXPECT_EQ(members[i].ns, partners::tempuri);
    }
    const auto header = xmlChildren(xml, QStringLiteral("SoapLogin"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].name, QStringLiteral("senha"));

    // Neither arguments nor headers are passed, so the operation's element must be empty.
    const QByteArray list = writeRequest(registries().wire(), ctf::descriptors::WsCopiaSoap,
        QStringLiteral("ListarTemplatesDisponiveis"), {});
    EXPECT_TRUE(xmlChildren(list, QStringLiteral("ListarTemplatesDisponiveis")).empty());
}

// With this many parameters of one type, a swapped or doubled entry would be easy to miss, so
// names are checked for uniqueness and a few positions are pinned.
TEST(InsuranceEndorsement, AverbaATMTakesItsFortyNineTextParametersInOrder)
{
    const OperationDesc* op
        = services::U_AverbacaoSeguroATM::descriptors::ATMWebSvrPortType.findOperation("averbaATM");
    ASSERT_TRUE(op);
    // The test must stop here on a different count, as positions up to 48 are read below.
    ASSERT_EQ(op->paramCount, 49);
    std::set<std::string> distinct;
    for (const ParamDesc& p : op->paramList()) {
        EXPECT_EQ(p.type, &xsString) << p.name;
        EXPECT_EQ(p.direction, ParamDirection::In) << p.name;
        distinct.insert(p.name);
    }
    // A name used twice would enter the set once and bring its size below 49.
    EXPECT_EQ(distinct.size(), 49u);
    EXPECT_STREQ(op->params[0].name, "usuario");
    EXPECT_STREQ(op->params[2].name, "codatm");
    EXPECT_STREQ(op->params[33].name, "ValorContainner"); // the wire's own spelling
    EXPECT_STREQ(op->params[48].name, "TipoDeViagem");
    EXPECT_EQ(op->result, &xsString);
}

// The interface can be looked up in its descriptors, but writing a request for it must end in a
// SoapError rather than in a message.
TEST(InsuranceEndorsement, IsAnRpcInterfaceRegisteredOnly)
{
    const auto& intf = services::U_AverbacaoSeguroATM::descriptors::ATMWebSvrPortType;
    const QString text = QStringLiteral("x");
    const Argument args[] = { Argument::of(text), Argument::of(text), Argument::of(text) };
    EXPECT_THROW(
        writeRequest(registries().wire(), intf, QStringLiteral("listaErros"), args), SoapError);
}

TEST(StringServices, GoOutUnderTheirDeclaredNames)
{
    // Holds markup characters on purpose: written without escaping, it would become a child
    // element and the text comparison below would fail.
    const QString text = QStringLiteral("<carnes/>");
    const QString empresa = QStringLiteral("12");
    const Argument args[] = { Argument::of(text), Argument::of(empresa), Argument::of(empresa) };
    const QByteArray xml = writeRequest(registries().wire(),
        services::WSIntegracaoSafeTrace::descriptors::LeitorCarnesWS, QStringLiteral("xml"), args);
    // The operation and its first parameter are both called xml. Three children show that the
    // outer element, the operation's, was the one found.
    const auto params = xmlChildren(xml, QStringLiteral("xml"));
    ASSERT_EQ(params.size(), 3u) << xml.constData();
    EXPECT_EQ(params[0].name, QStringLiteral("xml"));
    EXPECT_EQ(params[0].text, text) << "an XML document travels as text";
    EXPECT_EQ(params[1].name, QStringLiteral("codigoEmpresa"));
    EXPECT_EQ(params[0].ns, partners::providerUri);
}

} // namespace
