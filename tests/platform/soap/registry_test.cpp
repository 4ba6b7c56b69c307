// The two registries as a caller (a SOAP stack) queries them, filled by the
// generated fixture units: every question of the invocation and remotable-type
// registries, the unit counter, and the programming errors they refuse.

#include "fixture/Alfa.h"
#include "fixture/Beta.h"
#include "gama/Gama.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable_type_registry.h"
#include "service_clients.h"
#include "unit_registries.h"

#include <gtest/gtest.h>

using namespace platform::soap;

namespace {

// Fills registries from the generated Alfa and Gama units and compares the answers with the
// fixture's descriptors, mostly by address, so a lookup has to return the very descriptor that was
// registered. Most tests build a Registered value of their own and cannot affect each other. The
// error tests also start from empty registries and add entries step by step, and the unit counter
// test works on the process-wide registries, so it measures growth instead of totals. Expected
// namespaces are assembled from the two base strings declared here.
const QString tempuri = QStringLiteral("http://tempuri.org/");
// Ends in a slash, so a contract name such as Fixture.Carga can be appended directly.
const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// Private registries filled by one unit's generated registration.
struct Registered : UnitRegistries
{
    // The base class takes a list of units; passing just one keeps the other units' types out of
    // the lookups and counts.
    explicit Registered(const ClientUnit& unit)
        : UnitRegistries { &unit }
    { }
};

// Dereferences the answer without a check, as does xmlName below, so pass only a type the registry
// can name.
QString xmlNs(const RemotableTypeRegistry& r, const TypeDesc& t) { return r.xmlNameOf(t)->ns; }
QString xmlName(const RemotableTypeRegistry& r, const TypeDesc& t) { return r.xmlNameOf(t)->name; }

TEST(InvocationRegistry, AnswersTheInterfaceOfADocumentLiteralUnit)
{
    Registered r(soapfixture::Alfa::clientUnit());
    const InterfaceDesc& intf = soapfixture::Alfa::descriptors::IAlfa;
    ASSERT_EQ(r.inv.interfaces().size(), 1u);
    EXPECT_EQ(r.inv.findByName(QStringLiteral("IAlfa")), &intf);
    EXPECT_EQ(r.inv.findByGuid(QStringLiteral("11111111-2222-3333-4444-555555555555")), &intf);
    EXPECT_EQ(r.inv.namespaceOf(intf), tempuri);
    EXPECT_EQ(r.inv.encodingOf(intf), QStringLiteral("utf-8"));
    EXPECT_TRUE(r.inv.isDocument(intf));
    EXPECT_EQ(
        r.inv.defaultSOAPAction(intf), QStringLiteral("http://tempuri.org/IAlfa/%operationName%"));
    // The placeholder in the default action is replaced by the operation name: %operationName%
    // becomes Buscar.
    EXPECT_EQ(r.inv.soapAction(intf, QStringLiteral("Buscar")),
        QStringLiteral("http://tempuri.org/IAlfa/Buscar"));
    // The interface order is the slot order, not the file order.
    ASSERT_EQ(intf.operationCount, 4);
    EXPECT_STREQ(intf.operations[0].name, "Enviar");
    EXPECT_STREQ(intf.operations[1].name, "Buscar");
    EXPECT_EQ(intf.operations[2].result, &soapfixture::Alfa::descriptors::RetornoOfint2);
}

// Walks the interface's own operation list, so an operation added to the fixture is covered
// without an edit here. For Buscar the expected result name is BuscarResult, and its text form is
// [ReturnName="BuscarResult"].
TEST(InvocationRegistry, MethodInfoOfEveryOperationNamesItsResultElement)
{
    Registered r(soapfixture::Alfa::clientUnit());
    const InterfaceDesc& intf = soapfixture::Alfa::descriptors::IAlfa;
    for (const OperationDesc& op : intf.operationList()) {
        const QString name = QString::fromUtf8(op.name);
        auto info = r.inv.methodInfo(intf, name);
        // Must be fatal: the next lines dereference info, which is empty for an operation without
        // method information.
        ASSERT_TRUE(info) << op.name;
        EXPECT_EQ(info->returnName, name + QStringLiteral("Result"));
        EXPECT_EQ(info->flags, 5u);
        EXPECT_EQ(InvocationRegistry::returnNameText(info->returnName),
            QStringLiteral("[ReturnName=\"%1Result\"]").arg(name));
    }
}

struct ParamCase
{
    const char* label;
    const char* op;
    const char* param;
    // False means the registry must have no entry for the parameter; the columns after it are then
    // not compared.
    bool registered;
    const char* ns; // namespace URI after the data-contract base, "" for none, or a full URI
    const char* item;
    unsigned flags;
};

// Makes GoogleTest print the row's label instead of the bytes of the struct.
void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.label; }

QString expandNs(const char* ns)
{
    const QString s = QString::fromUtf8(ns);
    if (s.isEmpty() || s.startsWith(QLatin1String("http")))
        return s;
    return dc + s;
}

class AlfaParams : public ::testing::TestWithParam<ParamCase>
{
};

// Looks up one parameter of one Alfa operation and compares its entry with the row. Whether an
// entry exists at all is settled first, since some parameters are expected to have none.
TEST_P(AlfaParams, RegistrationFollowsTheShapeRules)
{
    const ParamCase& c = GetParam();
    Registered r(soapfixture::Alfa::clientUnit());
    auto info = r.inv.paramInfo(
        soapfixture::Alfa::descriptors::IAlfa, QString::fromUtf8(c.op), QString::fromUtf8(c.param));
    ASSERT_EQ(bool(info), c.registered);
    if (!info)
        return;
    EXPECT_EQ(info->extra.ns, expandNs(c.ns));
    EXPECT_EQ(info->extra.arrayItemName, QString::fromUtf8(c.item));
    EXPECT_EQ(info->flags, c.flags);
    // Not a column of the table, because no parameter listed there has an external name.
    EXPECT_TRUE(info->externalName.isEmpty());
}

// Labels become test names, so they must be unique and use only letters, digits and underscores.
// Results are looked up like parameters, under the name of their result element, for example
// BuscarResult for Buscar.
INSTANTIATE_TEST_SUITE_P(Table, AlfaParams,
    ::testing::Values(ParamCase { "plain_int_has_none", "Buscar", "codigo", false, "", "", 0 },
        ParamCase { "nillable_string_flags_4", "Buscar", "nome", true, "", "", 4 },
        ParamCase { "enumeration_namespace_flags_0", "Buscar", "unidade", true,
            "Fixture.Enumeradores", "", 0 },
        ParamCase { "class_in_unknown_namespace", "Buscar", "frota", true,
            "Fixture.Cliente.{unknown}", "", 4 },
        ParamCase { "byte_stream_flags_0", "Enviar", "arquivo", true,
            "http://schemas.microsoft.com/Message", "", 0 },
        ParamCase { "array_of_int_items_in_arrays_ns", "Agrupar", "codigos", true,
            "http://schemas.microsoft.com/2003/10/Serialization/Arrays", "int", 4 },
        ParamCase { "nullable_decimal", "Agrupar", "valor", true, "", "", 4 },
        ParamCase { "nullable_datetime", "Agrupar", "data", true, "", "", 4 },
        ParamCase {
            "result_in_envelope_ns", "Buscar", "BuscarResult", true, "Fixture.WebService", "", 4 },
        ParamCase { "result_of_parameterless_op", "Listar", "ListarResult", true,
            "Fixture.WebService", "", 4 }),
    [](const auto& info) { return std::string(info.param.label); });

// Parts without a value are left out together with their separator, and with both parts missing
// the text is empty, without even the brackets.
TEST(InvocationRegistry, ExtraInformationHasTheFrameworkTextForm)
{
    EXPECT_EQ(
        InvocationRegistry::paramExtraText({ QStringLiteral("urn:a"), QStringLiteral("int") }),
        QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"int\"]"));
    EXPECT_EQ(InvocationRegistry::paramExtraText({ QStringLiteral("urn:a"), {} }),
        QStringLiteral("[Namespace=\"urn:a\"]"));
    EXPECT_EQ(InvocationRegistry::paramExtraText({}), QString());
}

TEST(InvocationRegistry, HeadersRpcStyleAndOverriddenResultNames)
{
    Registered r(soapfixture::Gama::clientUnit());
    const InterfaceDesc& soap = soapfixture::Gama::descriptors::IGama;
    const InterfaceDesc& http = soapfixture::Gama::descriptors::IGamaHttp;
    const InterfaceDesc& rpc = soapfixture::Gama::descriptors::IGamaRpc;
    // Gama registers three interfaces, and the checks below take each descriptor separately
    // because their settings differ.
    ASSERT_EQ(r.inv.interfaces().size(), 3u);

    auto headers = r.inv.headers(soap);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].cls, &soapfixture::Gama::descriptors::SoapLogin);
    EXPECT_EQ(headers[0].name, QStringLiteral("SoapLogin"));
    EXPECT_EQ(headers[0].ns, tempuri);
    EXPECT_FALSE(headers[0].required);
    EXPECT_EQ(headers[0].directions, HeaderDirection::Both);
    // A header class has to descend from TSOAPHeaderClass; the error test further down shows that
    // registering another class throws.
    EXPECT_TRUE(soapfixture::Gama::descriptors::SoapLogin.derivesFrom(TSOAPHeaderClass));

    auto execute = r.inv.methodInfo(soap, QStringLiteral("Executa"));
    ASSERT_TRUE(execute);
    // Here the result element is called "return" and not ExecutaResult, so the parameter lookup
    // below has to use that name as well.
    EXPECT_EQ(execute->returnName, QStringLiteral("return"));
    EXPECT_EQ(execute->flags, 9u);
    EXPECT_EQ(r.inv.paramInfo(soap, QStringLiteral("Executa"), QStringLiteral("arg0"))->flags, 8u);
    auto result = r.inv.paramInfo(soap, QStringLiteral("Executa"), QStringLiteral("return"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->flags, 8u);
    // The item name belongs to the entry for the result, not to the method information.
    EXPECT_EQ(result->extra.arrayItemName, QStringLiteral("fields"));
    // The derived rule leaves a plain int alone, also in this unit.
    EXPECT_FALSE(r.inv.paramInfo(soap, QStringLiteral("Insere"), QStringLiteral("token")));

    // Registration-only rpc interfaces: no invoke option, no method information.
    EXPECT_FALSE(r.inv.isDocument(http));
    // An unset action is reported as empty text and does not throw; asking for an operation that
    // the interface lacks is what throws.
    EXPECT_EQ(r.inv.defaultSOAPAction(http), QString());
    EXPECT_EQ(r.inv.soapAction(http, QStringLiteral("Itens")), QString());
    EXPECT_EQ(r.inv.encodingOf(http), QStringLiteral("UTF-8"));
    EXPECT_FALSE(r.inv.methodInfo(http, QStringLiteral("Itens")));
    // This interface has no encoding but does have an action, while the one before has an encoding
    // and no action, so neither setting may be derived from the other.
    EXPECT_FALSE(r.inv.encodingOf(rpc));
    EXPECT_EQ(
        r.inv.soapAction(rpc, QStringLiteral("AS_Execute")), QStringLiteral("urn:Gama#AS_Execute"));

    // In/out parameters and results of element classes and named arrays.
    const OperationDesc* exec = rpc.findOperation("AS_Execute");
    // Fatal because the pointer is dereferenced next; the count check after it does the same for
    // the indices 1 and 2.
    ASSERT_TRUE(exec);
    ASSERT_EQ(exec->paramCount, 3);
    EXPECT_EQ(exec->params[1].direction, ParamDirection::InOut);
    EXPECT_EQ(exec->params[2].direction, ParamDirection::Out);
    // The operation has no result of its own; what it returns travels in the InOut and Out
    // parameters.
    EXPECT_EQ(exec->result, nullptr);
    EXPECT_EQ(http.findOperation("Viagem")->result, &soapfixture::Gama::descriptors::Viagem);
    EXPECT_EQ(http.findOperation("Itens")->result, &soapfixture::Gama::descriptors::ArrayOfItem);
    // Two interfaces each have an operation called Itens, and their results are different array
    // descriptors, so an operation name means something only together with its interface.
    EXPECT_EQ(soap.findOperation("Itens")->result, &soapfixture::Gama::descriptors::ArrayOfItem2);
}

TEST(RemotableTypeRegistry, ClassesArraysAndEnumerationsCarryTheirXmlNames)
{
    Registered r(soapfixture::Alfa::clientUnit());
    namespace d = soapfixture::Alfa::descriptors;
    const QString pessoas = dc + QStringLiteral("Fixture.Pessoas");
    const QString carga = dc + QStringLiteral("Fixture.Carga");

    // An empty externalName means the class carries its XML name unchanged. Otherwise name is the
    // class name and externalName the XML name, as with Empresa3, which is Empresa in the XML.
    struct Case
    {
        const TypeDesc* type;
        QString ns, name, externalName;
    } cases[] = {
        { &d::Empresa3, pessoas, QStringLiteral("Empresa3"), QStringLiteral("Empresa") },
        { &d::Empresa, pessoas, QStringLiteral("Empresa"), QString() },
        { &d::Empresa4, carga, QStringLiteral("Empresa4"), QStringLiteral("Empresa") },
        { &d::Empresa2, carga, QStringLiteral("Empresa2"), QStringLiteral("Empresa") },
        { &d::UnidadeMedida2, dc + QStringLiteral("Fixture.Enumeradores"),
            QStringLiteral("UnidadeMedida2"), QStringLiteral("UnidadeMedida") },
        { &d::UnidadeMedida3, carga, QStringLiteral("UnidadeMedida3"),
            QStringLiteral("UnidadeMedida") },
        { &d::UnidadeMedida, carga, QStringLiteral("UnidadeMedida"), QString() },
        { &d::ArrayOfint,
            QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"),
            QStringLiteral("ArrayOfint"), QString() },
        { &d::StreamBody, QStringLiteral("http://schemas.microsoft.com/Message"),
            QStringLiteral("StreamBody"), QString() },
    };
    for (const Case& c : cases) {
        const TypeRegistration* reg = r.types.find(*c.type);
        // Ends the whole test and not just this round, so the type name is printed to show which
        // entry was missing.
        ASSERT_TRUE(reg) << c.type->name;
        EXPECT_EQ(reg->ns, c.ns) << c.type->name;
        EXPECT_EQ(reg->name, c.name);
        EXPECT_EQ(reg->externalName, c.externalName) << c.type->name;
        EXPECT_FALSE(reg->scalar);
        EXPECT_EQ(reg->multiRef, MultiRefOption::Default);
    }
    // A built-in scalar is named from the XML Schema namespace, not from a data contract.
    EXPECT_EQ(xmlName(r.types, xsInt), QStringLiteral("int"));
    EXPECT_EQ(xmlNs(r.types, xsInt), RemotableTypeRegistry::xmlSchemaNamespace);
}

TEST(RemotableTypeRegistry, OneXmlNameInTwoNamespacesGivesTwoClassesAndTheFirstAnswers)
{
    Registered r(soapfixture::Alfa::clientUnit());
    namespace d = soapfixture::Alfa::descriptors;
    const QString pessoas = dc + QStringLiteral("Fixture.Pessoas");
    const QString carga = dc + QStringLiteral("Fixture.Carga");
    // Both Empresa3 and Empresa answer to this XML name in this namespace. The single lookup gives
    // the first of them, and findAllByXml gives both in the same order.
    EXPECT_EQ(r.types.findByXml(pessoas, QStringLiteral("Empresa")), &d::Empresa3);
    EXPECT_EQ(r.types.findByXml(carga, QStringLiteral("Empresa")), &d::Empresa4);
    const auto all = r.types.findAllByXml(pessoas, QStringLiteral("Empresa"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], &d::Empresa);
    // The search goes by XML name. Empresa3 is only a class name, so it finds nothing.
    EXPECT_EQ(r.types.findByXml(pessoas, QStringLiteral("Empresa3")), nullptr);
    // The element class derives from its type class and adds nothing.
    EXPECT_TRUE(d::Empresa.elementClass);
    EXPECT_EQ(d::Empresa.base, &d::Empresa3);
    // memberCount covers the class's own members and totalMemberCount adds the inherited ones: 0
    // of its own, 3 through Empresa3.
    EXPECT_EQ(d::Empresa.memberCount, 0);
    EXPECT_EQ(d::Empresa.totalMemberCount(), 3);
}

TEST(RemotableTypeRegistry, ItemNamesOfArrayMembers)
{
    Registered alfa(soapfixture::Alfa::clientUnit());
    namespace d = soapfixture::Alfa::descriptors;
    // The item is named after the XML type Veiculo, although the class that declares the member is
    // Veiculo2.
    EXPECT_EQ(
        alfa.types.itemName(d::Veiculo2, QStringLiteral("Reboques")), QStringLiteral("Veiculo"));
    EXPECT_EQ(alfa.types.itemName(d::Veiculo2, QStringLiteral("Codigos")), QStringLiteral("int"));
    EXPECT_EQ(
        alfa.types.itemName(d::Empresa3, QStringLiteral("Dias")), QStringLiteral("DiaSemana"));
    // Placa is a string and not an array; the answer is "no value", which differs from an empty
    // item name.
    EXPECT_EQ(alfa.types.itemName(d::Veiculo2, QStringLiteral("Placa")), std::nullopt);
    // An element class finds the item names of its type class.
    EXPECT_EQ(
        alfa.types.itemName(d::Veiculo, QStringLiteral("Apelidos")), QStringLiteral("string"));

    Registered gama(soapfixture::Gama::clientUnit());
    namespace g = soapfixture::Gama::descriptors;
    // Items may have the same name as the member that holds them.
    EXPECT_EQ(
        gama.types.itemName(g::requestTO, QStringLiteral("fields")), QStringLiteral("fields"));
    EXPECT_EQ(gama.types.itemName(g::Viagem, QStringLiteral("Entregas")), std::nullopt); // items=-
    // Inherited array members keep the item name the declaring class registered.
    EXPECT_EQ(gama.types.itemName(g::RetornoInsere2, QStringLiteral("MensagensErro")),
        QStringLiteral("RetornoMensagem"));
    EXPECT_EQ(RemotableTypeRegistry::arrayItemNameText(QStringLiteral("int")),
        QStringLiteral("[ArrayItemName=\"int\"]"));
}

TEST(RemotableTypeRegistry, TwinsShareAnXmlNameAndTheFirstRegisteredWins)
{
    Registered r(soapfixture::Gama::clientUnit());
    namespace g = soapfixture::Gama::descriptors;
    const QString uri = QStringLiteral("http://fixture.example/Service.asmx");
    EXPECT_EQ(r.types.findByXml(uri, QStringLiteral("ReturnDataset")), &g::ReturnDataset);
    // Both twins stay registered; the second one is merely not the answer to a single lookup.
    EXPECT_EQ(r.types.findAllByXml(uri, QStringLiteral("ReturnDataset")).size(), 2u);
    EXPECT_EQ(xmlName(r.types, g::ReturnDataset2), QStringLiteral("ReturnDataset"));
    // The digit in a class name says nothing about which twin answers: here it is the one with the
    // 2, while for ReturnDataset it is the one without.
    EXPECT_EQ(r.types.findByXml(uri, QStringLiteral("ArrayOfItem")), &g::ArrayOfItem2);
    // A class registered under its own name has no external name.
    EXPECT_TRUE(r.types.find(g::Viagem)->externalName.isEmpty());
    EXPECT_EQ(r.types.find(g::ObterDadosResult)->type->kind, TypeKind::Alias);
    // Inheritance: base members first.
    EXPECT_EQ(g::RetornoInsere2.base, &g::RetornoModelo2);
    // Counts inherited members too, and is fatal so that the positions 0 to 2 used below exist.
    ASSERT_EQ(g::RetornoInsere2.totalMemberCount(), 5);
    EXPECT_STREQ(g::RetornoInsere2.member(0).name, "MensagensErro");
    EXPECT_EQ(&g::RetornoInsere2.declaringClass(1), &g::RetornoModelo2);
    EXPECT_STREQ(g::RetornoInsere2.member(2).name, "AnoSMP");
}

TEST(Registries, ADescriptorRegisteredTwiceIsAProgrammingError)
{
    Registered r(soapfixture::Alfa::clientUnit());
    // The constructor of r has already registered this unit, so repeating either half of the
    // registration must throw.
    EXPECT_THROW(soapfixture::Alfa::clientUnit().registerTypes(r.types), std::logic_error);
    EXPECT_THROW(soapfixture::Alfa::clientUnit().registerInterfaces(r.inv), std::logic_error);

    InvocationRegistry inv;
    const InterfaceDesc& intf = soapfixture::Alfa::descriptors::IAlfa;
    // An unknown interface throws instead of giving an empty namespace, which could be taken for a
    // real answer.
    EXPECT_THROW(inv.namespaceOf(intf), std::logic_error); // not registered
    // From here on the interface is known, so the errors that follow come from the wrong
    // parameter, operation or header class and not from a missing interface.
    inv.registerInterface(intf, tempuri, QStringLiteral("utf-8"));
    EXPECT_THROW(
        inv.registerParamInfo(intf, QStringLiteral("Buscar"), QStringLiteral("nada"), {}, {}, 4),
        std::logic_error);
    EXPECT_THROW(inv.registerMethodInfo(intf, QStringLiteral("Nada"), {}, {}, 5), std::logic_error);
    EXPECT_THROW(inv.soapAction(intf, QStringLiteral("Nada")), std::logic_error);
    EXPECT_THROW(inv.registerHeaderClass(
                     intf, soapfixture::Alfa::descriptors::Frota2, QStringLiteral("X"), tempuri),
        std::logic_error); // not a TSOAPHeader

    RemotableTypeRegistry types;
    // Reboques is a real array member, so the missing class is the only reason left for the error.
    // The call must come before the registration below.
    EXPECT_THROW(types.registerExternalPropName(soapfixture::Alfa::descriptors::Veiculo2,
                     QStringLiteral("Reboques"), QStringLiteral("Veiculo")),
        std::logic_error); // class not registered
    // With the class registered, the next call can fail only because of the member: Placa is a
    // string and has no items to name.
    types.registerXSClass(soapfixture::Alfa::descriptors::Veiculo2, dc, QStringLiteral("Veiculo2"));
    EXPECT_THROW(types.registerExternalPropName(soapfixture::Alfa::descriptors::Veiculo2,
                     QStringLiteral("Placa"), QStringLiteral("x")),
        std::logic_error); // not an array
}

// Works on the process-wide registries, which other code may have filled already, so sizes are
// taken before and after. The growth checks need a process in which these units have not been
// initialized yet.
TEST(Registries, UnitCounterStopsASecondInitialization)
{
    const size_t typesBefore = RemClassRegistry().entries().size();
    const size_t interfacesBefore = InvRegistry().interfaces().size();
    soapfixture::registerServiceClients();
    const size_t typesOnce = RemClassRegistry().entries().size();
    const size_t interfacesOnce = InvRegistry().interfaces().size();
    EXPECT_GT(typesOnce, typesBefore);
    EXPECT_EQ(interfacesOnce, interfacesBefore + 4);
    // Calls both the collective function and one unit's own initialize. A real second registration
    // would throw, as the test above shows, so both have to notice that the work is done.
    soapfixture::registerServiceClients();
    soapfixture::Alfa::initialize();
    EXPECT_EQ(RemClassRegistry().entries().size(), typesOnce);
    EXPECT_EQ(InvRegistry().interfaces().size(), interfacesOnce);
    // Finalization undoes nothing.
    soapfixture::finalizeServiceClients();
    // Registered descriptors stay available after finalization, so the size must not drop.
    EXPECT_EQ(RemClassRegistry().entries().size(), typesOnce);
}

// The one entry is the same placeholder namespace that the parameter table above expects for the
// frota parameter of Buscar. Once the real value is filled in, both expectations have to change.
TEST(Registries, UnknownValuesAreListedInOnePlace)
{
    const auto unknowns = soapfixture::unknownContractValues();
    ASSERT_EQ(unknowns.size(), 1u);
    EXPECT_STREQ(unknowns[0].what, "namespace X");
    EXPECT_STREQ(
        unknowns[0].known, "http://schemas.datacontract.org/2004/07/Fixture.Cliente.{unknown}");
}

} // namespace
