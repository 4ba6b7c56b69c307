// Replies a service (or whoever stands between) might send that must not be
// believed: each is refused whole with a SoapError that says why, and nothing
// of it reaches a message object. Beside them, the replies that look alike but
// are sound still read.

#include "fixture/Alfa.h"
#include "gama/Gama.h"
#include "tests/support/ScopedEnv.h"
#include "unit_registries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace platform::soap;
namespace alfa = soapfixture::Alfa;
namespace gama = soapfixture::Gama;

namespace {

// Namespace of the result envelope's members (Mensagem, Status, Objeto). The reader matches
// members by namespace as well as by name, so a typing slip here would turn them into unknown
// elements.
const QString webServiceNs
    = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.WebService");
const QString cargaNs = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Carga");

// Binds the prefixes s and i for whatever the body holds. The prolog goes between the XML
// declaration and the root element, the one place where a document type declaration is allowed.
QByteArray envelope(const QString& body, const QString& prolog = {})
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + prolog
        + QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                         "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>")
        + body + QStringLiteral("</s:Body></s:Envelope>"))
        .toUtf8();
}

// A reply of IAlfa.Buscar: the result envelope's members, in its namespace
// (prefix a), and the vehicle's namespace declared as prefix c.
QString buscar(const QString& members)
{
    // The three arguments are filled in by a single arg call, so a percent sign and digit inside
    // members would not be taken for a place marker. The default namespace covers BuscarResponse
    // and BuscarResult; the members need their prefixes.
    return QStringLiteral("<BuscarResponse xmlns=\"http://tempuri.org/\"><BuscarResult "
                          "xmlns:a=\"%1\" xmlns:c=\"%2\">%3</BuscarResult></BuscarResponse>")
        .arg(webServiceNs, cargaNs, members);
}

// A vehicle whose trailers nest depth levels deep (two elements a level),
// the last one holding inner.
QString nestedVehicles(int depth, const QString& inner = {})
{
    QString xml;
    xml.reserve(depth * 40);
    // Each level opens a Reboques and a Veiculo, and the loop further down closes them in the
    // opposite order. The outer Objeto is a vehicle itself, so a depth of 0 gives one vehicle
    // without trailers.
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<c:Reboques><c:Veiculo>");
    xml += inner;
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</c:Veiculo></c:Reboques>");
    return QStringLiteral("<a:Objeto>") + xml + QStringLiteral("</a:Objeto>");
}

// One reply that must be refused, with the reason expected for it. Checking the reason matters: a
// reply refused for some other fault would otherwise pass the test without touching the rule it is
// there for.
struct Hostile
{
    // Also the source of the test's name, so two cases must still differ once spaces and
    // punctuation are dropped.
    const char* what;
    QByteArray reply; // to IAlfa.Buscar
    // Matched as a substring, so the rest of the message may change without breaking the case.
    const char* refusal; // part of the SoapError's text
};

// Keeps the reply out of the test output; the deepest one is several megabytes long.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }

// A SOAP 1.1 fault, well-formed as it stands.
const QString fault11 = QStringLiteral("<s:Fault><faultcode>s:Server</faultcode><faultstring>Falha "
                                       "interna</faultstring></s:Fault>");

// A SOAP 1.2 envelope around body.
QByteArray envelope12(const QString& body)
{
    // The envelope's namespace, not its prefix, is what makes this SOAP 1.2. The prefix e is
    // therefore as good as any, provided the body uses it as well.
    return QStringLiteral("<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\">"
                          "<e:Body>%1</e:Body></e:Envelope>")
        .arg(body)
        .toUtf8();
}

// Each case starts from a reply or fault built by the helpers above and spoils one thing in it.
// Where text is cut off or inserted, replace works on the finished bytes, because the helpers
// themselves always close what they open.
std::vector<Hostile> hostileReplies()
{
    // The declaration alone is enough for a refusal: a DOCTYPE that declares nothing is turned
    // away with the same words. The entity is used in the body as well, so expanding it would put
    // text into Mensagem.
    const QString dtdEntity = QStringLiteral("<!DOCTYPE s:Envelope [<!ENTITY e \"injected\">]>");
    const QString dtdExternal
        = QStringLiteral("<!DOCTYPE s:Envelope [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]>");
    const QString dtd = QStringLiteral("document type declaration");
    // Depth counts elements from the Envelope down. With 126 trailers that is 5 + 2 * 126 = 257,
    // one over 256. The limit holds in skipped elements too, which is what the unknown element
    // checks. In the fault followed by nesting, the prefixes a and c are rewritten to s, since
    // that body does not declare them and an undeclared prefix would fail as bad XML before the
    // depth counted.
    return {
        { "nesting 100,000 levels deep", envelope(buscar(nestedVehicles(100000))),
            "nests deeper than 256 levels" },
        // Envelope, Body, BuscarResponse, BuscarResult, Objeto, then 126 trailers.
        { "nesting one level past the limit", envelope(buscar(nestedVehicles(126))),
            "nests deeper than 256 levels" },
        { "deep nesting inside an unknown element",
            envelope(buscar(QStringLiteral("<a:Desconhecido>%1</a:Desconhecido>")
                                .arg(QString(nestedVehicles(200)).replace("c:", "a:")))),
            "nests deeper than 256 levels" },
        { "an internal entity", envelope(buscar("<a:Mensagem>[&e;]</a:Mensagem>"), dtdEntity),
            "document type declaration" },
        { "an external entity", envelope(buscar("<a:Mensagem>[&xxe;]</a:Mensagem>"), dtdExternal),
            "document type declaration" },
        { "a DTD that declares nothing", envelope(buscar({}), "<!DOCTYPE s:Envelope>"),
            "document type declaration" },
        { "an entity nobody declared", envelope(buscar("<a:Mensagem>[&xxe;]</a:Mensagem>")),
            "bad XML" },
        { "a member given twice",
            envelope(buscar("<a:Mensagem>pago</a:Mensagem><a:Mensagem>recusado</a:Mensagem>")),
            "element Mensagem appears twice" },
        { "an object member given twice",
            envelope(buscar("<a:Objeto><c:Placa>A</c:Placa></a:Objeto><a:Objeto/>")),
            "element Objeto appears twice" },
        { "a wrapped array given twice",
            envelope(buscar("<a:Objeto><c:Apelidos/><c:Apelidos/></a:Objeto>")),
            "element Apelidos appears twice" },
        { "the result given twice",
            envelope(buscar({}).replace("</BuscarResponse>", "<BuscarResult/></BuscarResponse>")),
            "element BuscarResult appears twice" },
        { "an anyType boolean that is not one",
            envelope(
                buscar("<a:Objeto><c:Extra i:type=\"xs:boolean\" "
                       "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">yes</c:Extra></a:Objeto>")),
            "\"yes\" is not a boolean" },
        { "a boolean member that is not one", envelope(buscar("<a:Status>yes</a:Status>")),
            "\"yes\" is not a boolean" },
        { "a reply cut short after its result",
            envelope(buscar("<a:Status>true</a:Status>")).replace("</s:Body></s:Envelope>", ""),
            "bad XML" },
        { "garbage after the envelope", envelope(buscar({})) + "<s:Envelope>", "bad XML" },
        { "a second body",
            envelope(buscar({}))
                .replace(
                    "</s:Envelope>", "<s:Body>" + buscar({}).toUtf8() + "</s:Body></s:Envelope>"),
            "a second SOAP body" },
        { "a SOAP 1.2 envelope that is no fault",
            QStringLiteral("<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\">"
                           "<e:Body>%1</e:Body></e:Envelope>")
                .arg(buscar({}))
                .toUtf8(),
            "a SOAP 1.2 reply that is not a fault" },
        // A fault is believed only in a reply that is whole and well-formed.
        { "a fault cut short after the Fault element",
            envelope(fault11).replace("</s:Body></s:Envelope>", ""), "bad XML" },
        { "a fault with garbage after the envelope", envelope(fault11) + "<s:Envelope>",
            "bad XML" },
        { "a fault whose body goes on malformed", envelope(fault11 + "<a></b>"), "bad XML" },
        { "a fault followed by nesting past the limit",
            envelope(
                fault11 + QString(nestedVehicles(200)).replace("c:", "s:").replace("a:", "s:")),
            "nests deeper than 256 levels" },
        { "a fault in the first of two bodies",
            envelope(fault11).replace(
                "</s:Envelope>", "<s:Body>" + buscar({}).toUtf8() + "</s:Body></s:Envelope>"),
            "a second SOAP body" },
        { "a SOAP 1.2 fault cut short",
            envelope12("<e:Fault><e:Code><e:Value>e:Sender</e:Value></e:Code></e:Fault>")
                .replace("</e:Envelope>", ""),
            "bad XML" },
        { "an enumeration value the contract does not list",
            envelope(
                buscar("<a:Objeto><c:Dono xmlns:p=\"http://schemas.datacontract.org/2004/07/"
                       "Fixture.Pessoas\"><p:Conta>Investimento</p:Conta></c:Dono></a:Objeto>")),
            "\"Investimento\" is not a value of the enumeration TipoContaBanco" },
    };
}

class HostileReply : public ::testing::TestWithParam<Hostile>
{
};

// Passes when readResponse throws a plain SoapError with the expected reason. Reading the reply
// fails the test, and so does a SoapFault, which would mean that the fault inside a broken reply
// had been believed.
TEST_P(HostileReply, IsRefusedWholeWithItsReason)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // Taken before the read, so that the count afterwards shows whether objects built before the
    // refusal were left behind.
    const long baseline = TRemotable::liveInstances();
    try {
        auto result = readResponse(
            reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), GetParam().reply);
        // A null result counts as read too, so it is reported instead of being dereferenced.
        FAIL() << "read as " << (result ? result->classDesc().name : "nothing");
    } catch (const SoapFault& f) {
        // SoapFault is a kind of SoapError and has to be caught first; the clause for the base
        // class would otherwise take it and compare only its text.
        FAIL() << "a fault: " << f.what();
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().refusal), std::string::npos) << e.what();
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline) << "what was read before the refusal is freed";
}

INSTANTIATE_TEST_SUITE_P(Replies, HostileReply, ::testing::ValuesIn(hostileReplies()),
    [](const ::testing::TestParamInfo<Hostile>& info) {
        // Test names may not hold spaces or punctuation, so letters and digits are all that is
        // kept: \"a SOAP 1.2 fault cut short\" becomes aSOAP12faultcutshort. The cast is needed
        // because isalnum is undefined for a negative char.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

// An enumeration value the contract does not list has no ordinal to be read
// into: the reply is refused, and the message names the value and the
// enumeration (by its XML name, and its name in the unit when that differs).
TEST(UnlistedEnumerationValues, AreRefusedNamingTheValueAndTheEnumeration)
{
    UnitRegistries reg { &alfa::clientUnit() };
    const QString pessoasNs
        = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Pessoas");
    const QString enumsNs
        = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Enumeradores");
    // The whole message is compared here, not a part of it, so the wording, the element's name and
    // the count of listed values are all fixed.
    struct Case
    {
        const char* what;
        QString xml;
        const ClassDesc* cls;
        const char* message;
    };
    // In the array case Segunda is a listed value and is accepted; the message must name the
    // second item, Sabado. In the last case the enumeration is UnidadeMedida on the wire but
    // UnidadeMedida2 in the unit, so both names appear; the other two enumerations have a single
    // name to show.
    const Case cases[] = {
        { "a member",
            QStringLiteral(
                "<Empresa xmlns=\"%1\"><CNPJ>1</CNPJ><Conta>Investimento</Conta></Empresa>")
                .arg(pessoasNs),
            &alfa::descriptors::Empresa3,
            "element Conta: \"Investimento\" is not a value of the enumeration TipoContaBanco: the "
            "contract lists 4 values" },
        { "an item of an array of enumerations",
            QStringLiteral("<Empresa xmlns=\"%1\"><Dias><DiaSemana xmlns=\"%2\">Segunda</DiaSemana>"
                           "<DiaSemana xmlns=\"%2\">Sabado</DiaSemana></Dias></Empresa>")
                .arg(pessoasNs, enumsNs),
            &alfa::descriptors::Empresa3,
            "element DiaSemana: \"Sabado\" is not a value of the enumeration DiaSemana: the "
            "contract lists 2 values" },
        { "an enumeration whose name in the unit bears a suffix",
            QStringLiteral("<UnidadeMedida xmlns=\"%1\"><Codigo>1</Codigo><Unidade xmlns=\"%1\">"
                           "LB</Unidade></UnidadeMedida>")
                .arg(cargaNs),
            &alfa::descriptors::UnidadeMedida3,
            "element Unidade: \"LB\" is not a value of the enumeration UnidadeMedida "
            "(UnidadeMedida2): the contract lists 3 values" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, so a leak is reported under the case that caused it.
        const long baseline = TRemotable::liveInstances();
        try {
            // Reads a message without a SOAP envelope, so the class expected at the root is passed
            // in.
            auto read = readObject(reg.types, c.xml.toUtf8(), c.cls);
            ADD_FAILURE() << "read as " << read->classDesc().name;
        } catch (const SoapError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(TRemotable::liveInstances(), baseline);
    }
}

TEST(HostileReplyLimits, NestingUpToTheLimitStillReads)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // Envelope, Body, BuscarResponse, BuscarResult, Objeto: 5 levels, then 2 a
    // trailer, and the last trailer's plate at level 256.
    const int trailers = (maxReplyDepth - 6) / 2;
    // The division rounds down, so an odd limit would leave the document a level short and the
    // edge untested. At 256 the sum is 5 + 250 + 1, exactly the limit.
    ASSERT_EQ(5 + 2 * trailers + 1, maxReplyDepth);
    auto result = readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"),
        envelope(buscar(nestedVehicles(trailers, QStringLiteral("<c:Placa>fim</c:Placa>")))));
    auto* env = dynamic_cast<alfa::RetornoOfVeiculo2*>(result.get());
    // The cast gives null both for a missing result and for one of another class, and either ends
    // the test before the pointer is used.
    ASSERT_TRUE(env && env->GetObjeto());
    int depth = 0;
    const alfa::Veiculo2* v = env->GetObjeto();
    // Steps from each vehicle to its one trailer and stops at the vehicle that has none, so depth
    // counts the trailers. v points into the object held by result, which must stay alive until
    // the checks are done.
    for (; v->GetReboques().size() == 1; v = v->GetReboques()[0])
        ++depth;
    EXPECT_EQ(depth, trailers);
    EXPECT_EQ(v->GetPlaca(), QStringLiteral("fim"));
}

TEST(HostileReplyLimits, AReplyOverTheSizeLimitIsRefusedBeforeParsing)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // 600 letters make the reply longer than the 500 bytes allowed further down, while it stays
    // well-formed and readable under a larger limit.
    const QByteArray reply = envelope(buscar("<a:Mensagem>" + QString(600, 'x') + "</a:Mensagem>"));
    // Called again under each setting; the differing outcomes for the same bytes show that the
    // limit is looked up at the time of the read and not kept from an earlier one.
    auto read = [&] {
        return readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), reply);
    };
    {
        korvo::testing::ScopedEnv limit("KORVO_SOAP_MAX_REPLY_BYTES", "500");
        try {
            read();
            FAIL() << "read over the limit";
        } catch (const SoapError& e) {
            // The message gives the actual size, the limit and the name of the setting, which is
            // what someone needs to raise it.
            EXPECT_EQ(std::string(e.what()),
                QStringLiteral("the reply is %1 bytes, over the limit of 500 bytes (setting "
                               "KORVO_SOAP_MAX_REPLY_BYTES)")
                    .arg(reply.size())
                    .toStdString());
        }
        // The same limit for a message read by itself; not even bad XML is looked at.
        EXPECT_THROW(readObject(reg.types, QByteArray(501, '<')), SoapError);
    }
    {
        // The bound is inclusive: a limit equal to the reply's size lets it through.
        korvo::testing::ScopedEnv limit(
            "KORVO_SOAP_MAX_REPLY_BYTES", QByteArray::number(reply.size()));
        EXPECT_TRUE(read()) << "a reply of exactly the limit is read";
    }
    {
        // A setting that cannot be read as a number stops the read with an error naming it; the
        // default limit does not quietly take its place.
        korvo::testing::ScopedEnv limit("KORVO_SOAP_MAX_REPLY_BYTES", "ten megabytes");
        try {
            read();
            FAIL() << "a limit that is no number";
        } catch (const SoapError& e) {
            EXPECT_NE(std::string(e.what()).find("KORVO_SOAP_MAX_REPLY_BYTES must be a positive"),
                std::string::npos)
                << e.what();
        }
    }
}

TEST(HostileReplyLimits, WithoutTheSettingTheDefaultLimitHolds)
{
    // Both variables are overridden, so a limit set in the environment where the tests run cannot
    // decide the outcome.
    korvo::testing::ScopedEnv limit("KORVO_SOAP_MAX_REPLY_BYTES", QByteArray());
    korvo::testing::ScopedEnv config("KORVO_CONFIG", QByteArray());
    EXPECT_EQ(maxReplyBytes(), defaultMaxReplyBytes);
    UnitRegistries reg { &alfa::clientUnit() };
    // One text node a byte over the default: refused by its size alone.
    const QByteArray prefix = envelope(buscar("<a:Mensagem>")).replace("</a:Mensagem>", "");
    QByteArray reply = prefix;
    // The fill makes the total exactly defaultMaxReplyBytes + 1, whatever the length of the
    // prefix.
    reply.append(defaultMaxReplyBytes + 1 - prefix.size(), 'x');
    EXPECT_THROW(
        readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), reply),
        SoapError);
}

// ---------------------------------------------------------------------------
// Members and results by namespace and name

TEST(MemberNamespaces, AnElementInAnotherNamespaceIsNotTheMember)
{
    UnitRegistries reg { &gama::clientUnit() };
    // The base class's namespace, bound to prefix b in the reply; the derived class's own is bound
    // to d. An inherited member stays in the namespace of the class that declares it.
    const QString retorno = QStringLiteral("http://schemas.datacontract.org/2004/07/Gama.Retorno");
    const QString integracao
        = QStringLiteral("http://schemas.datacontract.org/2004/07/Gama.Integracao.Retorno");
    struct Case
    {
        const char* what;
        QString members;
        // Checked against both the Specified flag and the value: an element that is not the member
        // must leave the flag unset and the value false.
        bool transacaoOk; // read as the member, true
    };
    const Case cases[] = {
        { "the inherited member in its base's namespace",
            QStringLiteral("<b:TransacaoOk>true</b:TransacaoOk>"), true },
        { "the same name in a namespace of nobody",
            QStringLiteral("<z:TransacaoOk xmlns:z=\"urn:wrong\">true</z:TransacaoOk>"), false },
        { "the same name in the derived class's namespace",
            QStringLiteral("<d:TransacaoOk>true</d:TransacaoOk>"), false },
        { "the same name in no namespace", QStringLiteral("<TransacaoOk>true</TransacaoOk>"),
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AnoSMP comes right after the element under test, so reading 2026 shows that an element
        // which is not recognised is skipped to its end and the next member is still found.
        const QByteArray reply
            = envelope(QStringLiteral("<InsereResponse xmlns=\"http://tempuri.org/\"><InsereResult "
                                      "xmlns:b=\"%1\" xmlns:d=\"%2\">%3<d:AnoSMP>2026</d:AnoSMP>"
                                      "</InsereResult></InsereResponse>")
                           .arg(retorno, integracao, c.members));
        auto result
            = readResponse(reg.wire(), gama::descriptors::IGama, QStringLiteral("Insere"), reply);
        auto* r = dynamic_cast<gama::RetornoInsere2*>(result.get());
        // Fatal, since the checks below dereference r; it ends the whole test, not just this case.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TransacaoOk_Specified(), c.transacaoOk);
        EXPECT_EQ(r->GetTransacaoOk(), c.transacaoOk);
        EXPECT_EQ(r->GetAnoSMP(), 2026) << "the members around it still read";
    }
}

TEST(MemberNamespaces, UnqualifiedMembersAreInNoNamespace)
{
    UnitRegistries reg { &gama::clientUnit() };
    const QString ns = QStringLiteral("http://fixture.example/Service.asmx");
    // The root is qualified by a prefix and not by a default namespace, so children written
    // without a prefix are in no namespace at all, which is where these members belong.
    auto read = [&](const QString& inner) {
        return readObject(reg.types,
            QStringLiteral("<p:requestTO xmlns:p=\"%1\">%2</p:requestTO>").arg(ns, inner).toUtf8(),
            &gama::descriptors::requestTO);
    };
    auto plain = read(QStringLiteral("<context>ctx</context><fields><key>a</key></fields>"
                                     "<fields><key>b</key></fields>"));
    // The reference points into the object held by plain, which therefore has to outlive the
    // checks.
    auto& r = static_cast<gama::requestTO&>(*plain);
    EXPECT_EQ(r.Getcontext(), QStringLiteral("ctx"));
    // Fatal because the next line takes the second item. The two fields elements stand side by
    // side with no wrapper, and each becomes one entry.
    ASSERT_EQ(r.Getfields().size(), 2) << "an unbounded member repeats its element";
    EXPECT_EQ(r.Getfields()[1]->Getkey(), QStringLiteral("b"));

    // The same names in the root's namespace are not the members: they are passed over without an
    // error, leaving context unspecified and fields empty.
    auto qualified = read(QStringLiteral("<p:context>ctx</p:context><p:fields/>"));
    auto& q = static_cast<gama::requestTO&>(*qualified);
    EXPECT_FALSE(q.context_Specified());
    EXPECT_EQ(q.Getfields().size(), 0);
}

TEST(MemberNamespaces, AResultInAnotherNamespaceIsNoResult)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // The wrapper is right in all three reads and only the result element varies, so a null return
    // can be put down to that element.
    auto read = [&](const char* result) {
        return readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"),
            envelope(QStringLiteral("<BuscarResponse xmlns=\"http://tempuri.org/\">%1"
                                    "</BuscarResponse>")
                         .arg(QLatin1String(result))));
    };
    EXPECT_TRUE(read("<BuscarResult/>"));
    // A result element in the wrong place is treated as absent: the read returns null and does not
    // throw. Callers therefore have to check the pointer even when no exception came.
    EXPECT_FALSE(read("<z:BuscarResult xmlns:z=\"urn:wrong\"/>"));
    // An empty xmlns takes away the default namespace inherited from the wrapper, so this
    // BuscarResult is in no namespace.
    EXPECT_FALSE(read("<BuscarResult xmlns=\"\"/>"));
}

TEST(MemberNamespaces, AResponseWrapperElsewhereIsRefusedNamingWhereItWasFound)
{
    UnitRegistries reg { &alfa::clientUnit() };
    struct Case
    {
        const char* wrapper;
        const char* message;
    };
    // The wrapper must match in both namespace and name. Unlike a misplaced result, a misplaced
    // wrapper is an error, and the message gives both parts of what was expected and found, so two
    // elements of the same name can be told apart.
    const Case cases[] = {
        { "<BuscarResponse xmlns=\"urn:wrong\"/>",
            "expected BuscarResponse in http://tempuri.org/, found BuscarResponse in urn:wrong" },
        { "<BuscarResponse/>",
            "expected BuscarResponse in http://tempuri.org/, found BuscarResponse in no "
            "namespace" },
        { "<ListarResponse xmlns=\"http://tempuri.org/\"/>",
            "expected BuscarResponse in http://tempuri.org/, found ListarResponse in "
            "http://tempuri.org/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrapper);
        try {
            readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"),
                envelope(QString::fromUtf8(c.wrapper)));
            // Nonfatal, so the remaining wrappers are still tried.
            ADD_FAILURE() << "read";
        } catch (const SoapError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// readResponse reads results that are message objects. An operation whose
// result is a string, an array or nothing is refused before its reply is
// parsed: a fault in that reply is never looked at.
TEST(ResultsThatAreNoMessageObject, AreRefusedBeforeTheReplyIsRead)
{
    UnitRegistries reg { &gama::clientUnit() };
    // The fault is the detector: had the reply been parsed, a SoapFault would come out in place of
    // the refusal.
    const QByteArray fault = envelope(fault11);
    struct Case
    {
        const InterfaceDesc* intf;
        const char* operation;
        const char* message;
    };
    // The common ending of the messages; the table holds just the beginning, which says what the
    // operation returns.
    const char* const unread
        = ", not a message object: only replies whose result is a message object are read, and "
          "this one is refused unread";
    // One operation for each refused kind of result: a string type, an array and none at all. The
    // decision rests on the operation's descriptor, so the same reply serves for all three.
    const Case cases[] = {
        { &gama::descriptors::IGama, "Obter", "Obter returns the string type ObterDadosResult" },
        { &gama::descriptors::IGama, "Itens", "Itens returns the array type ArrayOfItem2" },
        { &gama::descriptors::IGamaHttp, "GravarLog", "GravarLog returns nothing" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        try {
            readResponse(reg.wire(), *c.intf, QString::fromUtf8(c.operation), fault);
            ADD_FAILURE() << "read";
        } catch (const SoapFault& f) {
            // Has to come before the SoapError clause, which would also accept a fault and report
            // it as a mere difference in wording.
            ADD_FAILURE() << "the reply was parsed: " << f.what();
        } catch (const SoapError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.message) + unread);
        }
    }
}

// ---------------------------------------------------------------------------
// Faults

TEST(Faults, BothSoapVersionsGiveCodeReasonAndDetail)
{
    UnitRegistries reg { &alfa::clientUnit() };
    struct Case
    {
        const char* what;
        QByteArray reply;
        const char* code;
        const char* text;
        const char* detail;
    };
    // The first case joins the texts of the detail's child elements with a line break. The second
    // runs an entity and a CDATA section into one plain text. The third has a subcode and two
    // reasons: the code is the outer Value, env:Sender, and the text is the pt-BR one, which also
    // comes first. Without a detail element the detail is empty.
    const Case cases[] = {
        { "SOAP 1.1 with a detail",
            envelope("<s:Fault><faultcode>s:Server</faultcode><faultstring>Falha interna"
                     "</faultstring><detail><ExceptionDetail xmlns=\"urn:x\"><Message>Timeout "
                     "na base</Message><Type>System.TimeoutException</Type></ExceptionDetail>"
                     "</detail></s:Fault>"),
            "s:Server", "Falha interna", "Timeout na base\nSystem.TimeoutException" },
        { "SOAP 1.1 with a plain detail",
            envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>Token inválido"
                     "</faultstring><detail>expirado às 10:00 &amp; "
                     "<![CDATA[<renovar>]]></detail></s:Fault>"),
            "s:Client", "Token inválido", "expirado às 10:00 & <renovar>" },
        { "SOAP 1.2",
            "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
            "<env:Fault><env:Code><env:Value>env:Sender</env:Value><env:Subcode><env:Value "
            "xmlns:a=\"urn:a\">a:DeserializationFailed</env:Value></env:Subcode></env:Code>"
            "<env:Reason><env:Text xml:lang=\"pt-BR\">Mensagem inválida</env:Text><env:Text "
            "xml:lang=\"en\">Bad message</env:Text></env:Reason><env:Detail><d xmlns=\"urn:d\">"
            "linha 3</d></env:Detail></env:Fault></env:Body></env:Envelope>",
            "env:Sender", "Mensagem inválida", "linha 3" },
        { "SOAP 1.2 without detail",
            "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
            "<env:Fault><env:Code><env:Value>env:VersionMismatch</env:Value></env:Code>"
            "<env:Reason><env:Text xml:lang=\"en\">Wrong version</env:Text></env:Reason>"
            "</env:Fault></env:Body></env:Envelope>",
            "env:VersionMismatch", "Wrong version", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), c.reply);
            ADD_FAILURE() << "a fault must throw";
        } catch (const SoapFault& f) {
            // The expected texts hold accented letters, so they are decoded as UTF-8 before being
            // compared with the QStrings of the fault.
            EXPECT_EQ(f.code(), QString::fromUtf8(c.code));
            EXPECT_EQ(f.text(), QString::fromUtf8(c.text));
            EXPECT_EQ(f.detail(), QString::fromUtf8(c.detail));
        }
    }
}

} // namespace
