// The document/literal writer and reader: requests as the registrations fix
// them, replies read back into message objects, and round trips compared
// member by member through the descriptors.

#include "fixture/Alfa.h"
#include "gama/Gama.h"
#include "unit_registries.h"
#include "xml_children.h"

#include <gtest/gtest.h>

using namespace platform::soap;
namespace alfa = soapfixture::Alfa;
namespace gama = soapfixture::Gama;

namespace {

// Expected for the request wrapper, its parameter elements and the SoapLogin header alike, so one
// constant serves the tests of both units.
const QString tempuri = QStringLiteral("http://tempuri.org/");
const QString arraysNs
    = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
// cargaNs and pessoasNs each hold an element named Empresa, mapped to different classes. Tests
// that build or read such an element must pick the namespace deliberately.
const QString cargaNs = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Carga");
const QString pessoasNs = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Pessoas");

// Wraps a body in a SOAP 1.1 envelope. The body is spliced in unescaped, so it must already be
// well-formed XML; it may use the prefix s, as the fault test does, because the envelope declares
// it.
QByteArray envelope(const QString& body)
{
    // The conversion to UTF-8 has to match the encoding in the XML declaration, since some bodies
    // carry accented text.
    return (
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>")
        + body + QStringLiteral("</s:Body></s:Envelope>"))
        .toUtf8();
}

TEST(Request, WrapperParametersAndItemsFollowTheRegistrations)
{
    UnitRegistries reg { &alfa::clientUnit() };
    const std::vector<int32_t> codes { 1, 2, 3 };
    TXSDecimal valor(QStringLiteral("9.90"));
    TXSDateTime data(QStringLiteral("2026-11-30T00:00:00"));
    // Arguments are matched to parameters by position: codes becomes the codigos element, valor
    // the second parameter and data the third.
    const Argument args[]
        = { Argument::of(codes), Argument::ofObject(&valor), Argument::ofObject(&data) };
    const QByteArray xml
        = writeRequest(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Agrupar"), args);

    const auto params = xmlChildren(xml, QStringLiteral("Agrupar"));
    ASSERT_EQ(params.size(), 3u) << xml.constData();
    for (const auto& p : params)
        EXPECT_EQ(p.ns, tempuri)
            << "a parameter element belongs to the wrapper"; // service namespace
    // The decimal is written in its shortest form: 9.90 goes in and 9.9 comes out, so the text
    // given to the constructor is not kept verbatim.
    EXPECT_EQ(params[1].text, QStringLiteral("9.9"));
    EXPECT_EQ(params[2].text, QStringLiteral("2026-11-30T00:00:00"));
    const auto items = xmlChildren(xml, QStringLiteral("codigos"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, QStringLiteral("int"));
    EXPECT_EQ(items[0].ns, arraysNs); // int items live in the serialization-arrays namespace
    EXPECT_EQ(items[2].text, QStringLiteral("3"));
}

// The wrapper names the operation in the body, so it must be sent even with nothing inside it.
TEST(Request, AParameterlessOperationSendsAnEmptyWrapper)
{
    UnitRegistries reg { &alfa::clientUnit() };
    const QByteArray xml
        = writeRequest(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Listar"), {});
    const auto body = xmlChildren(xml, QStringLiteral("Body"));
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].name, QStringLiteral("Listar"));
    EXPECT_EQ(body[0].ns, tempuri);
    EXPECT_EQ(body[0].childElements, 0);
}

TEST(Request, EnumerationsTravelByNameInUtf8AndBytesAsBase64)
{
    UnitRegistries reg { &alfa::clientUnit() };
    alfa::Frota2 frota;
    ObjectArray<alfa::Veiculo2> veiculos;
    // The item belongs to the array. It is filled through this pointer before the array is moved
    // into frota, and SetDono in turn takes over the owner object.
    auto* v = veiculos.appendNew();
    auto owner = std::make_unique<alfa::Empresa3>();
    owner->SetConta(alfa::TipoContaBanco::Poupanca);
    v->SetDono(std::move(owner));
    frota.SetVeiculos(std::move(veiculos));
    const int32_t codigo = 5;
    const QString nome = QStringLiteral("Frigorífico");
    const alfa::UnidadeMedida2 unidade = alfa::UnidadeMedida2::KG;
    const Argument args[] = { Argument::of(codigo), Argument::of(nome), Argument::of(unidade),
        Argument::ofObject(&frota) };
    const QByteArray xml
        = writeRequest(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), args);
    const auto dono = xmlChildren(xml, QStringLiteral("Dono"));
    // Conta is the only member set on the owner, so a single child also shows that unset members
    // are left out of the request.
    ASSERT_EQ(dono.size(), 1u) << xml.constData();
    EXPECT_EQ(dono[0].name, QStringLiteral("Conta"));
    // The wire name carries the cedilla that the C++ enumerator Poupanca lacks, so the writer has
    // to take the text from the enumeration's descriptor and not from the identifier.
    EXPECT_EQ(dono[0].text, QStringLiteral("Poupança"));
    EXPECT_EQ(dono[0].ns, pessoasNs);
    const auto params = xmlChildren(xml, QStringLiteral("Buscar"));
    EXPECT_EQ(params[1].text, nome);
    EXPECT_EQ(params[2].text, QStringLiteral("KG"));

    // The explicit length is needed because the first byte is zero: without it QByteArray would
    // stop there and hold nothing. The six bytes are 00, FF, a space, P, D and F, and FF is not
    // valid UTF-8, so they could not travel as plain text.
    const QByteArray bytes("\x00\xff PDF", 6);
    const Argument upload[] = { Argument::of(bytes) };
    const QByteArray sent
        = writeRequest(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Enviar"), upload);
    const auto enviar = xmlChildren(sent, QStringLiteral("Enviar"));
    ASSERT_EQ(enviar.size(), 1u);
    EXPECT_EQ(QByteArray::fromBase64(enviar[0].text.toLatin1()), bytes);
}

TEST(Request, UnboundedUnqualifiedMembersAndHeaders)
{
    UnitRegistries reg { &gama::clientUnit() };
    gama::requestTO request;
    request.Setcontext(QStringLiteral("ctx"));
    ObjectArray<gama::fieldTO> fields;
    for (const char* key : { "a", "b" }) {
        auto* f = fields.appendNew();
        f->Setkey(QString::fromLatin1(key));
        f->Setvalue(QStringLiteral("1"));
    }
    request.Setfields(std::move(fields));
    // Only senha is set here, which lets the header be checked for leaving out the login member.
    gama::SoapLogin login;
    login.Setsenha(QStringLiteral("segredo"));
    const TSOAPHeader* headers[] = { &login };
    const Argument args[] = { Argument::ofObject(&request) };
    const QByteArray xml = writeRequest(
        reg.wire(), gama::descriptors::IGama, QStringLiteral("Executa"), args, headers);

    const auto members = xmlChildren(xml, QStringLiteral("arg0"));
    ASSERT_EQ(members.size(), 3u) << xml.constData(); // context, fields, fields: no wrapper
    EXPECT_EQ(members[1].name, QStringLiteral("fields"));
    for (const auto& m : members)
        EXPECT_TRUE(m.ns.isEmpty()) << "unqualified";
    // Two is the key and value of a single fields element; counting the children of both elements
    // together would give four.
    EXPECT_EQ(xmlChildren(xml, QStringLiteral("fields")).size(), 2u); // key, value
    // The header class registered for the interface; login never set: no login element.
    const auto header = xmlChildren(xml, QStringLiteral("Header"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].name, QStringLiteral("SoapLogin"));
    EXPECT_EQ(header[0].ns, tempuri);
    const auto loginMembers = xmlChildren(xml, QStringLiteral("SoapLogin"));
    ASSERT_EQ(loginMembers.size(), 1u);
    EXPECT_EQ(loginMembers[0].name, QStringLiteral("senha"));
}

TEST(Request, RpcInterfacesAreRegisteredOnly)
{
    UnitRegistries reg { &gama::clientUnit() };
    const QString login;
    const Argument args[] = { Argument::of(login) };
    // The unit registers this interface, yet the document/literal writer must refuse it with an
    // error instead of sending a request in the wrong style.
    EXPECT_THROW(
        writeRequest(reg.wire(), gama::descriptors::IGamaHttp, QStringLiteral("Itens"), args),
        SoapError);
}

TEST(Wire, InheritedMembersComeFirstInTheirDeclaringNamespace)
{
    UnitRegistries reg { &gama::clientUnit() };
    gama::RetornoInsere2 r;
    r.SetTransacaoOk(true);
    r.SetAnoSMP(2026);
    // The root's own namespace, urn:t, must not spread to the members: each takes the namespace of
    // the class that declares it, so two children of one element can differ.
    const auto children
        = xmlChildren(writeObject(reg.types, r, QStringLiteral("urn:t"), QStringLiteral("R")));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].name, QStringLiteral("TransacaoOk"));
    EXPECT_EQ(
        children[0].ns, QStringLiteral("http://schemas.datacontract.org/2004/07/Gama.Retorno"));
    EXPECT_EQ(children[1].name, QStringLiteral("AnoSMP"));
    EXPECT_EQ(children[1].ns,
        QStringLiteral("http://schemas.datacontract.org/2004/07/Gama.Integracao.Retorno"));
}

TEST(Reply, ReadsTheResultEnvelopeAndLeavesMissingMembersUnspecified)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // The three members sent cover a plain value, a nil and a boolean. CodigoMensagem and
    // DataRetorno are left out on purpose, to tell absent from nil.
    const QByteArray reply = envelope(
        QStringLiteral(
            "<BuscarResponse xmlns=\"http://tempuri.org/\"><BuscarResult xmlns:a=\"%1\" "
            "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<a:Mensagem>ok</a:Mensagem><a:Objeto i:nil=\"true\"/><a:Status>true</a:Status>"
            "</BuscarResult></BuscarResponse>")
            .arg(QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.WebService")));
    auto result
        = readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), reply);
    // The result element carries no type information, so the class has to come from the
    // operation's registered result. The checked cast makes a wrong class fail the next assertion
    // instead of being read as something else.
    auto* env = dynamic_cast<alfa::RetornoOfVeiculo2*>(result.get());
    ASSERT_TRUE(env);
    EXPECT_TRUE(env->Status_Specified());
    EXPECT_TRUE(env->GetStatus());
    EXPECT_EQ(env->GetMensagem(), QStringLiteral("ok"));
    EXPECT_TRUE(env->Objeto_Specified()); // present, nil
    EXPECT_EQ(env->GetObjeto(), nullptr);
    EXPECT_FALSE(env->CodigoMensagem_Specified()); // absent: default, unspecified
    EXPECT_EQ(env->GetCodigoMensagem(), 0);
    EXPECT_FALSE(env->DataRetorno_Specified());
}

TEST(Reply, FaultsAndBadValuesAreErrors)
{
    UnitRegistries reg { &alfa::clientUnit() };
    const QByteArray fault
        = envelope(QStringLiteral("<s:Fault><faultcode>s:Client</faultcode><faultstring>Protocolo "
                                  "inválido</faultstring></s:Fault>"));
    // A try block is used instead of EXPECT_THROW because the fault's code and text are checked
    // too. FAIL catches a normal return, and an exception of another type escapes the handler and
    // fails the test.
    try {
        readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Listar"), fault);
        FAIL() << "a fault must throw";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.code(), QStringLiteral("s:Client"));
        EXPECT_EQ(f.text(), QStringLiteral("Protocolo inválido"));
    }
    const QString ns = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.WebService");
    // A number followed by other characters must be rejected as a whole: 12x may not be read as
    // 12.
    const QByteArray badInt = envelope(
        QStringLiteral("<ListarResponse xmlns=\"http://tempuri.org/\"><ListarResult>"
                       "<Objeto xmlns=\"%1\">12x</Objeto></ListarResult></ListarResponse>")
            .arg(ns));
    EXPECT_THROW(
        readResponse(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Listar"), badInt),
        SoapError);
    // Poupanca is the C++ name of the value, while the wire name is Poupança. The reader accepts
    // only the wire name, so the two must not be mixed up when values are added.
    const QByteArray badEnum
        = QStringLiteral("<Empresa xmlns=\"%1\"><Conta>Poupanca</Conta></Empresa>")
              .arg(pessoasNs)
              .toUtf8();
    EXPECT_THROW(readObject(reg.types, badEnum), SoapError);
    // The element name Empresa is registered, but not under this namespace, so the lookup has to
    // fail and must not fall back to the name alone.
    EXPECT_THROW(readObject(reg.types, "<Empresa xmlns=\"urn:nobody\"/>"), SoapError);
    // Malformed XML surfaces as the same SoapError, so callers need no separate handler for parser
    // failures.
    EXPECT_THROW(readObject(reg.types, "<Empresa"), SoapError);
}

TEST(Reply, ANilScalarReadsAsSpecifiedWithItsDefault)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // Nil is given once as 1 and otherwise as true, because XML Schema allows both spellings of a
    // boolean.
    auto obj = readObject(reg.types,
        QStringLiteral(
            "<Veiculo xmlns=\"%1\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Eixos i:nil=\"true\"/><Ativo i:nil=\"1\"/><Peso i:nil=\"true\"/></Veiculo>")
            .arg(cargaNs)
            .toUtf8());
    // The cast is unchecked: it relies on Veiculo in cargaNs being registered for Veiculo2.
    auto& v = static_cast<alfa::Veiculo2&>(*obj);
    EXPECT_TRUE(v.Eixos_Specified());
    EXPECT_EQ(v.GetEixos(), 0);
    EXPECT_TRUE(v.Ativo_Specified());
    EXPECT_FALSE(v.GetAtivo());
    EXPECT_TRUE(v.Peso_Specified());
    // Unlike Eixos and Ativo, which fall back to 0 and false, a decimal is held as an object, so
    // its nil shows as a null pointer. Code reading Peso must test the pointer even when the
    // member is specified.
    EXPECT_EQ(v.GetPeso(), nullptr);
    EXPECT_FALSE(v.Placa_Specified());
}

TEST(Reply, TheNamespaceSelectsTheClass)
{
    UnitRegistries reg { &alfa::clientUnit() };
    auto pessoa
        = readObject(reg.types, QStringLiteral("<Empresa xmlns=\"%1\"/>").arg(pessoasNs).toUtf8());
    auto carga
        = readObject(reg.types, QStringLiteral("<Empresa xmlns=\"%1\"/>").arg(cargaNs).toUtf8());
    // Descriptors are compared by address, as each class has a single one that serves as its
    // identity.
    EXPECT_EQ(&pessoa->classDesc(), &alfa::descriptors::Empresa3);
    EXPECT_EQ(&carga->classDesc(), &alfa::descriptors::Empresa4);
}

// Member by member through the descriptors: the same members specified, the
// same values written.
void expectSameMessage(const RemotableTypeRegistry& types, TRemotable& a, TRemotable& b)
{
    // Both objects must share a descriptor, since the loop uses one index for the fields of both.
    // A failed ASSERT leaves only this call; a caller higher in the recursion carries on with its
    // remaining members.
    ASSERT_EQ(&a.classDesc(), &b.classDesc());
    const ClassDesc& cls = a.classDesc();
    for (int i = 0; i < cls.totalMemberCount(); ++i) {
        const FieldRef fa = a.field(i), fb = b.field(i);
        const char* name = cls.member(i).name;
        // The pointer is null for a member that keeps no specified flag, and such a member is
        // compared by value alone.
        if (fa.specified) {
            EXPECT_EQ(*fa.specified, *fb.specified) << name;
        }
        const TypeDesc* t = effectiveType(cls.member(i).type);
        // Only single objects are entered here. Arrays and simple values are left to the
        // comparison of the written XML at the end, which runs again at each level of the
        // recursion.
        if (t->kind == TypeKind::Class) {
            TRemotable* oa = static_cast<OwnedBase*>(fa.value)->object();
            TRemotable* ob = static_cast<OwnedBase*>(fb.value)->object();
            // Both must be null or neither. Stopping here keeps the recursive call from
            // dereferencing a null ob.
            ASSERT_EQ(oa == nullptr, ob == nullptr) << name;
            if (oa)
                expectSameMessage(types, *oa, *ob);
        }
    }
    // Whatever the members hold, they write the same.
    EXPECT_EQ(writeObject(types, a, QStringLiteral("urn:t"), QStringLiteral("m")),
        writeObject(types, b, QStringLiteral("urn:t"), QStringLiteral("m")));
}

TEST(RoundTrip, APartlyFilledMessageReadsBackMemberByMember)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // Counted before any message exists, so that the figure after the inner block shows whether
    // every object was released.
    const long baseline = TRemotable::liveInstances();
    {
        // The block ends the lives of v, the object read back and all they own before the
        // instances are counted again.
        alfa::Veiculo2 v;
        // The accents test the encoding and the characters <, & and > test the escaping.
        v.SetPlaca(QStringLiteral("ÁÉ <&> 1"));
        // Zero is also the default, so this shows that a member set to its default is still sent
        // and reads back as specified, whereas Ativo, never set, stays unspecified.
        v.SetEixos(0);
        v.SetPeso(std::make_unique<TXSDecimal>(QStringLiteral("-0.001")));
        v.SetExtra(Variant(2.5));
        v.SetApelidos({ QStringLiteral("um"), QString() });
        auto dono = std::make_unique<alfa::Empresa3>();
        dono->SetDias({ alfa::DiaSemana::Segunda, alfa::DiaSemana::Domingo });
        v.SetDono(std::move(dono));
        ObjectArray<alfa::Veiculo2> reboques;
        // A null date does not come back as null: the first trailer's Data reads back as an object
        // with the text 0001-01-01T00:00:00.
        reboques.appendNew()->SetData(nullptr);
        reboques.appendNew()->SetCodigos({ -1 });
        v.SetReboques(std::move(reboques));

        // The root's namespace and name are all readObject has to find the class, so they must be
        // the ones Veiculo2 is registered under.
        const QByteArray xml = writeObject(reg.types, v, cargaNs, QStringLiteral("Veiculo"));
        auto back = readObject(reg.types, xml);
        ASSERT_TRUE(back);
        EXPECT_EQ(&back->classDesc(), &alfa::descriptors::Veiculo2);
        expectSameMessage(reg.types, v, *back);
        auto& r = static_cast<alfa::Veiculo2&>(*back);
        EXPECT_EQ(r.GetPlaca(), v.GetPlaca());
        EXPECT_TRUE(r.Eixos_Specified());
        EXPECT_FALSE(r.Ativo_Specified());
        EXPECT_EQ(r.GetExtra(), Variant(2.5));
        // Qt treats null and empty strings as equal, so this proves that the second item survives,
        // not that it is still null.
        EXPECT_EQ(r.GetApelidos(), v.GetApelidos());
        EXPECT_EQ(r.GetReboques()[1]->GetCodigos(), std::vector<int32_t> { -1 });
        EXPECT_EQ(r.GetReboques()[0]->GetData()->text(), QStringLiteral("0001-01-01T00:00:00"));
        EXPECT_EQ(r.GetDono()->GetDias()[0], alfa::DiaSemana::Segunda);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

TEST(RoundTrip, XmlDocumentsAndTwinsKeepTheirIdentity)
{
    UnitRegistries reg { &gama::clientUnit() };
    // ReturnDataset and ReturnDataset2 share one XML name and namespace, so the written XML does
    // not tell which of them produced it.
    gama::ReturnDataset2 holder;
    holder.Setschema(std::make_shared<XmlDocument>(
        QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"d\"><xs:element "
                   "name=\"t\"/></xs:schema>")));
    const QByteArray xml = writeObject(reg.types, holder,
        QStringLiteral("http://fixture.example/Service.asmx"), QStringLiteral("ReturnDataset"));
    // The reverse lookup answers the first twin unless the caller names the class.
    EXPECT_EQ(&readObject(reg.types, xml)->classDesc(), &gama::descriptors::ReturnDataset);
    // Naming the class skips the lookup by XML name; the unchecked cast below depends on it.
    auto back = readObject(reg.types, xml, &gama::descriptors::ReturnDataset2);
    auto& r = static_cast<gama::ReturnDataset2&>(*back);
    ASSERT_TRUE(r.Getschema());
    // The root name is the local one, without the xs prefix of the source text.
    EXPECT_EQ(r.Getschema()->rootName(), QStringLiteral("schema"));
    // Looks for one inner attribute instead of comparing the whole text, so the document may be
    // serialized differently as long as its content survives.
    EXPECT_TRUE(r.Getschema()->xml().contains("name=\"t\""));
}

} // namespace
