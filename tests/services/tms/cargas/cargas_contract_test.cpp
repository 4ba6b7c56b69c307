// The cargo endpoint as a SOAP stack would see it after the module's load: the
// interface ICargas with its operations, method and parameter infos, and the
// unit's classes, arrays, enumerations and item names in the remotable-type
// registry, checked against what the service's contract says of them.

#include "cargas_registries.h"

#include "tests/platform/soap/unit_sweeps.h"
#include "tms/WSCargas.h"

#include "service_clients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <set>
#include <string>

using namespace platform::soap;
namespace C = services::WSCargas;
namespace D = services::WSCargas::descriptors;

namespace {

using cargas::ns;
using cargas::tempuri;

// Checks the cargo unit's static descriptors and their registration against names, flags and
// totals written out by hand. Most tests use cargas::registered(), whose registries hold this unit
// alone, so exact counts are possible; the last test goes through the module-wide registries and
// compares sizes before and after. Small helpers sort types by kind for the tests that add up
// members, while three table-driven suites check single parameters, type names and array items.
// Descriptors are compared by address, because several classes and arrays share one XML name.
const InterfaceDesc& icargas = D::ICargas;

// Filters the unit's type list down to its classes: true selects the element classes, false the
// type classes. The kind is tested first because the cast to ClassDesc is valid only for that
// kind. The result keeps the order of the type list and points at the unit's descriptors without
// owning them.
std::vector<const ClassDesc*> classes(bool elements)
{
    std::vector<const ClassDesc*> out;
    for (const TypeDesc* t : C::clientUnit().typeList())
        if (t->kind == TypeKind::Class
            && static_cast<const ClassDesc*>(t)->elementClass == elements)
            out.push_back(static_cast<const ClassDesc*>(t));
    return out;
}

// Tells whether a single member counts as an object: classes, decimals and date-times do, other
// simple types and enumerations do not. xsDecimal gives true, xsInt gives false. Arrays also give
// false here; isArrayOfClasses handles them.
bool isObjectType(const TypeDesc* t)
{
    if (t->kind == TypeKind::Class)
        return true;
    if (t->kind != TypeKind::Simple)
        return false;
    // Reached only for simple types, which is what makes this cast valid.
    const auto k = static_cast<const SimpleDesc*>(t)->simple;
    return k == SimpleKind::Decimal || k == SimpleKind::DateTime;
}

// True when the items of an array are classes. ArrayOfMotorista2 qualifies; ArrayOfint and
// ArrayOfDiaSemana do not, since their items are a simple type and an enumeration.
bool isArrayOfClasses(const TypeDesc* t)
{
    return t->kind == TypeKind::Array
        && static_cast<const ArrayDesc*>(t)->item->kind == TypeKind::Class;
}

// The ten booking types: the only ones of the contract with required members
// and with members out of alphabetical order.
const std::set<std::string> bookingTypes
    = { "Booking2", "BookingStatus2", "BookingStatusMaritme2", "BookingStatusAir2",
          "BookingPortage2", "BookingPortageFreight2", "BookingPortageRoutingInformation2",
          "BookingPortageCargoDetails2", "BookingContainer2", "BookingContainerDetails2" };

// ---------------------------------------------------------------------------
// The interface

TEST(ICargas, IsRegisteredAsADocumentLiteralWcfContract)
{
    const auto& r = cargas::registered();
    // Exactly one interface: these registries are filled for this unit alone, unlike the
    // module-wide ones used in the last test.
    ASSERT_EQ(r.inv.interfaces().size(), 1u);
    // The GUID and the name must lead to the same descriptor object, not merely to equal ones.
    EXPECT_EQ(r.inv.findByGuid(QStringLiteral("{84AE44A1-D31A-3469-0250-07F89224BC94}")), &icargas);
    EXPECT_EQ(r.inv.findByName(QStringLiteral("ICargas")), &icargas);
    EXPECT_EQ(r.inv.namespaceOf(icargas), tempuri);
    EXPECT_EQ(r.inv.encodingOf(icargas), QStringLiteral("utf-8"));
    EXPECT_TRUE(r.inv.isDocument(icargas));
    // The default action is a template. Asking for the action of one operation replaces
    // %operationName% with its name, as the two lookups below show.
    EXPECT_EQ(r.inv.defaultSOAPAction(icargas),
        QStringLiteral("http://tempuri.org/ICargas/%operationName%"));
    // The operation keeps its odd spelling, and so does its action.
    EXPECT_EQ(r.inv.soapAction(icargas, QStringLiteral("AtualizarPLPeObejtoPostalCorreios")),
        QStringLiteral("http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios"));
    EXPECT_EQ(r.inv.soapAction(icargas, QStringLiteral("AdicionarCarga")),
        QStringLiteral("http://tempuri.org/ICargas/AdicionarCarga"));
}

// Pins the position of selected operations in the descriptor array. Sorting or regrouping the
// array would leave every name in place yet fail here.
TEST(ICargas, OperationsStandInTheServiceNumberOrder)
{
    // Fatal because the table below reaches slot 101, which is index 100 of the array.
    ASSERT_EQ(icargas.operationCount, 101);
    // The service's numbers, not the subject groups nor the alphabet.
    const std::pair<int, const char*> numbered[] = { { 1, "GerarEncaixeRetira" },
        { 2, "AtualizarPLPeObejtoPostalCorreios" }, { 3, "RecebimentoBooking" },
        { 13, "AdicionarCargaCompleta" }, { 20, "BuscarCargasPorTransportador" },
        { 29, "AdicionarCarga" }, { 49, "AverbarCarga" }, { 51, "InformarSinitroAvariaCarga" },
        { 88, "CriarFaixaTemperatura" }, { 89, "AtualizarFaixaTemperatura" },
        { 100, "FinalizarViagem" }, { 101, "AtualizarPrevisaoEntrega" } };
    // Slots count from one and the array from zero, so slot 29 reads operations[28] and expects
    // AdicionarCarga.
    for (const auto& [slot, name] : numbered)
        EXPECT_STREQ(icargas.operations[slot - 1].name, name) << "slot " << slot;

    // The set drops repeated names, so 101 entries with one duplicate would leave only 100.
    std::set<std::string> names;
    for (const OperationDesc& op : icargas.operationList())
        names.insert(op.name);
    EXPECT_EQ(names.size(), 101u) << "an operation is listed twice";
}

// Each operation owns two registrations: a method info under its own name and a parameter info
// under that name plus "Result". AdicionarCarga, for instance, needs both AdicionarCarga and
// AdicionarCargaResult.
TEST(ICargas, EveryOperationHasItsMethodInfoAndResultInfo)
{
    const auto& r = cargas::registered();
    for (const OperationDesc& op : icargas.operationList()) {
        // The trace adds the operation's name to each failure inside the loop, which the messages
        // below would otherwise lack.
        SCOPED_TRACE(op.name);
        const QString name = QString::fromUtf8(op.name);
        auto method = r.inv.methodInfo(icargas, name);
        // Fatal because the next lines dereference the info. The first operation without one ends
        // the whole test, leaving the later operations unchecked in that run.
        ASSERT_TRUE(method);
        EXPECT_EQ(method->returnName, name + QStringLiteral("Result"));
        EXPECT_EQ(method->flags, 5u);
        EXPECT_TRUE(method->externalName.isEmpty());

        // Every result is an envelope of namespace S.
        ASSERT_NE(op.result, nullptr);
        ASSERT_EQ(op.result->kind, TypeKind::Class);
        EXPECT_TRUE(QByteArray(op.result->name).startsWith("RetornoOf"));
        auto result = r.inv.paramInfo(icargas, name, name + QStringLiteral("Result"));
        ASSERT_TRUE(result);
        // The envelope's namespace is recorded twice, in the result's parameter info and in the
        // registration of the result type. Both have to say S, so a change to one needs the same
        // change to the other.
        EXPECT_EQ(result->extra.ns, ns("S"));
        EXPECT_TRUE(result->extra.arrayItemName.isEmpty());
        EXPECT_EQ(result->flags, 4u);
        EXPECT_EQ(r.types.xmlNameOf(*op.result)->ns, ns("S"));
    }
}

// Counts declared parameters against those that have an info. The difference, 157 - 86 = 71, is
// made up of parameters with nothing registered, such as the plain int and decimal rows of the
// table below.
TEST(ICargas, RegistersEightySixParameterInfosOfOneHundredFiftySevenParameters)
{
    const auto& r = cargas::registered();
    int params = 0, registered = 0;
    for (const OperationDesc& op : icargas.operationList())
        for (const ParamDesc& p : op.paramList()) {
            // Results do not enter this count: the list holds the declared parameters, and each
            // one must be an input.
            ++params;
            EXPECT_EQ(p.direction, ParamDirection::In) << op.name << "." << p.name;
            if (r.inv.paramInfo(icargas, QString::fromUtf8(op.name), QString::fromUtf8(p.name)))
                ++registered;
        }
    EXPECT_EQ(params, 157);
    EXPECT_EQ(registered, 86);
}

// These operations exist with an empty parameter list, which is different from not being found.
// BuscarCargasPorTransportador belongs here, while its V2 sibling takes parameters and appears in
// the table below.
TEST(ICargas, FourOperationsTakeNoParameter)
{
    for (const char* name :
        { "BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
            "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado" }) {
        const OperationDesc* op = icargas.findOperation(name);
        ASSERT_NE(op, nullptr) << name;
        EXPECT_EQ(op->paramCount, 0) << name;
    }
}

// One row of the parameter table: which parameter to look up and what its registration must
// contain. Rows whose parameter name ends in "Result" describe an operation's return value, and
// their type is not compared.
struct ParamCase
{
    const char* label;
    const char* op;
    const char* param;
    // When false, the lookup must find nothing, and ns, item and flags of the row are not
    // compared.
    bool registered;
    const char* ns; // a label of the contract tables, "" for none
    // The element name of the array's items; it stays empty in rows whose type is not an array.
    const char* item;
    // Compared as a whole, not bit by bit, so an additional flag in the registration fails the
    // row.
    unsigned flags;
    const char* type; // the parameter's C++ type in the unit
};

// GoogleTest finds this overload through the namespace of ParamCase and prints the label instead
// of the raw bytes of the struct.
void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.label; }

// Adds no state of its own; it ties the rows to the TEST_P below.
class CargasParams : public ::testing::TestWithParam<ParamCase>
{
};

// Checks a row in two steps: first that the operation declares the parameter with the expected C++
// type, then that the registry holds the expected info, or none. The first step also applies to
// unregistered parameters, so a misspelt name in a row cannot pass as a parameter that is merely
// not registered.
TEST_P(CargasParams, RegistrationFollowsTheContract)
{
    const ParamCase& c = GetParam();
    const auto& r = cargas::registered();
    const QString op = QString::fromUtf8(c.op), param = QString::fromUtf8(c.param);
    const OperationDesc* desc = icargas.findOperation(c.op);
    ASSERT_NE(desc, nullptr);
    // A result is not part of the parameter list, so searching for it there would fail.
    // BuscarCargaPedidoDestinadoResult goes straight to the registry lookup.
    if (!param.endsWith(QLatin1String("Result"))) {
        auto p = std::find_if(desc->paramList().begin(), desc->paramList().end(),
            [&](const ParamDesc& d) { return param == QLatin1String(d.name); });
        ASSERT_NE(p, desc->paramList().end()) << "no parameter " << c.param;
        // The type is compared by its C++ name, suffix included, which separates Protocolos4 of WC
        // from Protocolos3 of EDO although both are Protocolos in XML.
        EXPECT_STREQ(p->type->name, c.type);
    }
    auto info = r.inv.paramInfo(icargas, op, param);
    // Works in both directions: a missing info fails a registered row, and an unexpected info
    // fails an unregistered one. It must stand before the early return below.
    ASSERT_EQ(bool(info), c.registered);
    if (!info)
        return;
    // The row holds a short label such as WC; ns() turns it into the namespace that the registry
    // stores.
    EXPECT_EQ(info->extra.ns, ns(c.ns));
    EXPECT_EQ(info->extra.arrayItemName, QString::fromUtf8(c.item));
    EXPECT_EQ(info->flags, c.flags);
}

// The function at the end turns each label into part of the test's name, so a label must be unique
// within the table and use only letters, digits and underscores. A new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Table, CargasParams,
    ::testing::Values(
        // AverbarCarga: the enumeration goes by its namespace alone, the plain decimal and the
        // ints by nothing, the strings as nillable.
        ParamCase { "enumeration_forma_flags_0", "AverbarCarga", "forma", true, "DE", "", 0,
            "FormaAverbacaoCTE" },
        ParamCase { "plain_decimal_unregistered", "AverbarCarga", "novoValorMercadoria", false, "",
            "", 0, "decimal" },
        ParamCase { "plain_int_unregistered", "AverbarCarga", "protocoloIntegracaoCarga", false, "",
            "", 0, "int" },
        ParamCase { "misspelt_string_nillable", "AverbarCarga", "numeroOrgemServico", true, "", "",
            4, "string" },
        // The same decimals, plain in one operation and nullable in the other.
        ParamCase { "plain_decimal_criar", "CriarFaixaTemperatura", "faixaInicial", false, "", "",
            0, "decimal" },
        ParamCase { "nullable_decimal_atualizar", "AtualizarFaixaTemperatura", "faixaFinal", true,
            "", "", 4, "decimal" },
        ParamCase { "nullable_boolean", "BuscarCargasPorTransportadorV2",
            "naoRetornarCargasComplementares", true, "", "", 4, "boolean" },
        ParamCase { "plain_boolean", "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada",
            false, "", "", 0, "boolean" },
        // Arrays of int: items "int" in the serialization-arrays namespace.
        ParamCase { "upper_case_array_of_int", "AgruparCargas", "ProtocoloCargas", true, "A", "int",
            4, "ArrayOfint" },
        ParamCase { "array_of_int_lista", "ConfirmarIntegracaoCargasAgrupadas",
            "ListaProtocoloCarga", true, "A", "int", 4, "ArrayOfint" },
        ParamCase { "array_of_int_pedidos", "ConfirmarConsultaAlteracoesPedidosFinalizadas",
            "protocolosIntegracaoPedido", true, "A", "int", 4, "ArrayOfint" },
        // Arrays of classes: the suffixed array of WC, the plain arrays of their own namespaces.
        ParamCase { "array_of_protocolos_wc", "VincularCargas", "protocolos", true, "WC",
            "Protocolos", 4, "ArrayOfProtocolos2" },
        ParamCase { "array_of_pedido_wc", "DisponibilizarCargaPedidosDestinadoParaSeparacao",
            "pedidos", true, "WC", "Pedido", 4, "ArrayOfPedido" },
        ParamCase { "array_of_etapas", "AtualizarStatusPreCarga", "etapas", true, "WGP",
            "AtualizacaoStatusEtapa", 4, "ArrayOfAtualizacaoStatusEtapa" },
        ParamCase { "array_of_postagens", "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
            true, "WC", "PostagemCorreios", 4, "ArrayOfPostagemCorreios" },
        // Classes: each in the namespace of its own type.
        ParamCase { "carga_integracao_wc", "AdicionarCarga", "cargaIntegracao", true, "WC", "", 4,
            "CargaIntegracao2" },
        ParamCase {
            "protocolos_wc", "AtualizarCarga", "protocolo", true, "WC", "", 4, "Protocolos4" },
        ParamCase { "protocolos_edo", "BuscarDocumentacao", "protocolo", true, "EDO", "", 4,
            "Protocolos3" },
        ParamCase { "carregamento_wer", "GerarEncaixeRetira", "carregamentoIntegracao", true, "WER",
            "", 4, "Carregamento4" },
        ParamCase { "carregamento_ec", "GerarCarregamento", "carregamento", true, "EC", "", 4,
            "Carregamento3" },
        ParamCase { "produto_epd", "SalvarProduto", "produto", true, "EPD", "", 4, "Produto3" },
        ParamCase { "documento_transporte_wr", "SalvarDocumentoTransporte", "documentoTransporte",
            true, "WR", "", 4, "DocumentoTransporte2" },
        ParamCase { "upper_case_agrupador_wca", "AdicionarAgrupamentoDeCargas", "Agrupador", true,
            "WCA", "", 4, "Agrupador2" },
        ParamCase { "booking_wc", "RecebimentoBooking", "booking", true, "WC", "", 4, "Booking2" },
        ParamCase {
            "viagem_ec", "SalvarNavioViagemDirecao", "viagem", true, "EC", "", 4, "Viagem2" },
        ParamCase { "upper_case_string", "EncerrarCarga", "ObservacaoEncerramento", true, "", "", 4,
            "string" },
        ParamCase {
            "string_date", "InformarInicioViagemCarga", "dataHora", true, "", "", 4, "string" },
        ParamCase { "result_of_parameterless_op", "BuscarCargaPedidoDestinado",
            "BuscarCargaPedidoDestinadoResult", true, "S", "", 4, "" }),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// The types

// The sweeps every unit passes (closure, naming rule, element classes, item
// names, enumeration values, the stated counts), run here for this unit.
TEST(CargasTypes, TheUnitPassesTheInvariantSweeps)
{
    unit_sweeps::expectEverySweep(C::clientUnit());
}

// Tallies the registered entries by kind and compares them with the contract's totals. It reads
// the registry, not the unit's type list, so a type that is declared but never registered lowers a
// count.
TEST(CargasTypes, RegistryHoldsTheContractSize)
{
    const auto& r = cargas::registered();
    int typeClasses = 0, elementClasses = 0, arrays = 0, enums = 0, values = 0;
    for (const TypeRegistration& e : r.types.entries()) {
        switch (e.type->kind) {
        case TypeKind::Class:
            // The conditional picks the counter and the increment applies to whichever was picked,
            // so each class is counted once.
            ++(static_cast<const ClassDesc*>(e.type)->elementClass ? elementClasses : typeClasses);
            break;
        case TypeKind::Array:
            ++arrays;
            break;
        case TypeKind::Enum:
            ++enums;
            values += static_cast<const EnumDesc*>(e.type)->valueCount;
            break;
        default:
            // Simple types are not expected among the registrations. The failure is not fatal, so
            // the tally continues and the totals below are still checked.
            ADD_FAILURE() << "unexpected " << e.name.toStdString();
        }
    }
    EXPECT_EQ(typeClasses, 234);
    EXPECT_EQ(elementClasses, 234);
    EXPECT_EQ(arrays, 89);
    EXPECT_EQ(enums, 91);
    // The 180 are the 89 arrays and 91 enumerations, for 648 entries in all. Given the four
    // separate counts, this confirms that nothing else is registered.
    EXPECT_EQ(r.types.entries().size(), 234u + 234u + 180u);
    // Item names are kept apart from the type entries, so they add nothing to the total above.
    EXPECT_EQ(r.types.itemNames().size(), 117u);
    // 676 values are stated; the contract gives all but 115 of TipoIntegracao's and the last
    // of TipoComercial's.
    EXPECT_EQ(values, 676 - 115 - 1);
}

// Adds up members over the type classes only; element classes have none of their own, as the next
// test checks. A class counts as owning if at least one member is an object or an array of
// classes.
TEST(CargasTypes, MembersOptionalMembersAndOwningClasses)
{
    int members = 0, optional = 0, owning = 0;
    for (const ClassDesc* c : classes(false)) {
        bool owns = false;
        for (const MemberDesc& m : c->ownMembers()) {
            ++members;
            optional += (m.flags & mfOptional) ? 1 : 0;
            // Once set, the mark stays set for the rest of the class, so a class with many object
            // members still counts once.
            owns = owns || isObjectType(m.type) || isArrayOfClasses(m.type);
        }
        owning += owns ? 1 : 0;
    }
    EXPECT_EQ(members, 2203);
    // The gap to the total, 2203 - 2147 = 56, is the number of required members that the booking
    // test below finds by another route.
    EXPECT_EQ(optional, 2147);
    EXPECT_EQ(owning, 147);
}

// Every element class derives from the type class of its XML type and adds
// nothing; both are registered under one namespace and XML name.
TEST(CargasTypes, ElementClassesPairWithTheirTypeClasses)
{
    const auto& r = cargas::registered();
    for (const ClassDesc* e : classes(true)) {
        SCOPED_TRACE(e->name);
        // Fatal, because the checks that follow read through the base pointer.
        ASSERT_NE(e->base, nullptr);
        // The base is a type class itself, so an element class never derives from another element
        // class.
        EXPECT_FALSE(e->base->elementClass);
        // memberCount covers a class's own members; what an element class carries on the wire
        // comes from its base.
        EXPECT_EQ(e->memberCount, 0);
        EXPECT_EQ(r.types.xmlNameOf(*e), r.types.xmlNameOf(*e->base));
        // A reply element in this namespace yields the type class, registered first.
        const auto xml = *r.types.xmlNameOf(*e);
        // Both classes match the same name, so the order of registration decides the answer. For
        // Carga in WC the candidates are Carga2, the element class, and Carga4, the type class;
        // registering Carga2 first would make the lookup return it.
        EXPECT_EQ(r.types.findByXml(xml.ns, xml.name), e->base);
    }
}

// Wire order is alphabetical (ordinal) but for the booking types, which keep
// the service's own order, and CargaCancelamento of WC, whose UsuarioERP comes
// before UsuarioDidaravovozuz.
TEST(CargasTypes, MembersAreInOrdinalOrderBarTheListedExceptions)
{
    // Collects the names of the offending classes first and judges them afterwards; a set lists
    // each class once however many of its members are out of place.
    std::set<std::string> unordered;
    for (const ClassDesc* c : classes(false)) {
        auto m = c->ownMembers();
        // Starts at the second member so that each one is compared with its predecessor; a class
        // with no member or a single one passes without a comparison.
        for (size_t i = 1; i < m.size(); ++i)
            if (std::strcmp(m[i - 1].name, m[i].name) >= 0)
                unordered.insert(c->name);
    }
    // A copy, so that the extra name does not leak into the shared bookingTypes, which the next
    // test uses to decide which members are required.
    std::set<std::string> allowed = bookingTypes;
    allowed.insert("CargaCancelamento4");
    // Allowed does not mean obliged: a booking type that happens to be sorted passes as well.
    for (const std::string& name : unordered)
        EXPECT_TRUE(allowed.count(name)) << name << " is out of order";
    // These three do have to be out of order. If someone sorts their members, the wire order
    // changes, and the loop above alone would not notice.
    EXPECT_TRUE(unordered.count("CargaCancelamento4"));
    EXPECT_TRUE(unordered.count("Booking2"));
    EXPECT_TRUE(unordered.count("BookingPortageFreight2"));
}

// Outside the booking types every member is optional, and every string, class,
// array and anyType member nillable too; the booking types carry the 56
// required members of the contract.
TEST(CargasTypes, OnlyTheBookingTypesHaveRequiredMembers)
{
    // Applies two different rules depending on whether the class is a booking type, and counts the
    // required members on the way.
    int required = 0, requiredDateTimes = 0;
    for (const ClassDesc* c : classes(false)) {
        const bool booking = bookingTypes.count(c->name) > 0;
        for (const MemberDesc& m : c->ownMembers()) {
            SCOPED_TRACE(std::string(c->name) + "." + m.name);
            // Masks out the two flags that are permitted here; whatever is left, such as
            // mfReference, fails the member.
            EXPECT_EQ(m.flags & ~unsigned(mfOptional | mfNillable), 0u);
            // True for classes, arrays, strings and anyType. Numbers, booleans, dates and
            // enumerations are excluded, so the nillable rules below treat them differently.
            const bool referenceLike = m.type->kind == TypeKind::Class
                || m.type->kind == TypeKind::Array
                || (m.type->kind == TypeKind::Simple
                    && (static_cast<const SimpleDesc*>(m.type)->simple == SimpleKind::String
                        || static_cast<const SimpleDesc*>(m.type)->simple == SimpleKind::AnyType));
            if (booking) {
                EXPECT_FALSE(m.flags & mfOptional);
                // Exact in both directions for booking types: a required string must be nillable,
                // and a required date-time must not be.
                EXPECT_EQ(bool(m.flags & mfNillable), referenceLike);
                ++required;
                if (m.type == &xsDateTime)
                    ++requiredDateTimes;
            } else {
                EXPECT_TRUE(m.flags & mfOptional);
                // One direction only. Outside the booking types a number or date may be nillable
                // or not, and neither case fails.
                if (referenceLike) {
                    EXPECT_TRUE(m.flags & mfNillable);
                }
            }
        }
    }
    EXPECT_EQ(required, 56);
    // BookingPortageFreight ten, BookingContainerDetails three, the routing two, each status one.
    EXPECT_EQ(requiredDateTimes, 10 + 3 + 2 + 1 + 1);
}

// One row of the name table: a descriptor and the XML identity it must be registered under. The
// external name is present when the C++ name differs from the XML name, as with Motorista6 for
// Motorista, and absent when they agree, as with Motorista.
struct XmlCase
{
    const char* label;
    const TypeDesc* type;
    const char* ns;
    const char* xml;
    bool externalName; // registered with the XML name as external name
};

// Does for these rows what the overload above does for ParamCase.
void PrintTo(const XmlCase& c, std::ostream* os) { *os << c.label; }

class CargasNames : public ::testing::TestWithParam<XmlCase>
{
};

// Looks up the registration by descriptor and checks the namespace, the C++ name and the XML name
// it stores. This is the direction used when writing; the reverse lookup is tested separately
// below.
TEST_P(CargasNames, ClassNamesMapToTheirXmlTypes)
{
    const XmlCase& c = GetParam();
    const auto& r = cargas::registered();
    const TypeRegistration* reg = r.types.find(*c.type);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->ns, ns(c.ns));
    // xmlName() has to give the plain name whether or not an external one is stored: both
    // Motorista4 and Motorista answer Motorista.
    EXPECT_EQ(reg->xmlName(), QString::fromUtf8(c.xml));
    EXPECT_EQ(reg->name, QString::fromUtf8(c.type->name));
    // Catches a redundant external name as well as a missing one.
    EXPECT_EQ(!reg->externalName.isEmpty(), c.externalName);
    // Holds for arrays and enumerations too, not just for classes.
    EXPECT_FALSE(reg->scalar);
}

// The number at the end of a name says nothing about the namespace. Motorista6 is the EC type
// class and Motorista3 its element class, while Motorista4 and Motorista fill the same roles for
// WR. Unsuffixed arrays follow no common rule either: ArrayOfCTe belongs to ECT, but
// ArrayOfNotaFiscal to WC. Renumbering a class in the unit means revising its rows.
INSTANTIATE_TEST_SUITE_P(Table, CargasNames,
    ::testing::Values(
        // One XML name, several namespaces: the unit's own numbering.
        XmlCase { "Motorista6_is_EC", &D::Motorista6, "EC", "Motorista", true },
        XmlCase { "Motorista3_element_of_EC", &D::Motorista3, "EC", "Motorista", true },
        XmlCase { "Motorista4_is_WR", &D::Motorista4, "WR", "Motorista", true },
        XmlCase { "Motorista_element_of_WR", &D::Motorista, "WR", "Motorista", false },
        XmlCase { "Carga4_is_WC", &D::Carga4, "WC", "Carga", true },
        XmlCase { "Carga3_is_WCR", &D::Carga3, "WCR", "Carga", true },
        XmlCase { "Carga2_element_of_WC", &D::Carga2, "WC", "Carga", true },
        XmlCase {
            "CargaCancelamento4_is_WC", &D::CargaCancelamento4, "WC", "CargaCancelamento", true },
        XmlCase {
            "CargaCancelamento3_is_WCC", &D::CargaCancelamento3, "WCC", "CargaCancelamento", true },
        XmlCase { "Protocolos3_is_EDO", &D::Protocolos3, "EDO", "Protocolos", true },
        XmlCase { "Protocolos4_is_WC", &D::Protocolos4, "WC", "Protocolos", true },
        XmlCase { "Carregamento3_is_EC", &D::Carregamento3, "EC", "Carregamento", true },
        XmlCase { "Carregamento4_is_WER", &D::Carregamento4, "WER", "Carregamento", true },
        XmlCase {
            "BlocoCarregamento3_is_EMC", &D::BlocoCarregamento3, "EMC", "BlocoCarregamento", true },
        XmlCase {
            "BlocoCarregamento4_is_EC", &D::BlocoCarregamento4, "EC", "BlocoCarregamento", true },
        XmlCase { "Pedido5_is_WRO", &D::Pedido5, "WRO", "Pedido", true },
        XmlCase { "Pedido6_is_WCR", &D::Pedido6, "WCR", "Pedido", true },
        XmlCase { "Pedido8_is_WER", &D::Pedido8, "WER", "Pedido", true },
        XmlCase { "Produto4_is_WER", &D::Produto4, "WER", "Produto", true },
        XmlCase { "Filial3_is_D", &D::Filial3, "D", "Filial", true },
        XmlCase { "Veiculo3_is_WR", &D::Veiculo3, "WR", "Veiculo", true },
        XmlCase { "CTe3_is_ECT", &D::CTe3, "ECT", "CTe", true },
        XmlCase { "CTe4_is_WCT", &D::CTe4, "WCT", "CTe", true },
        XmlCase { "CargaIntegracao2", &D::CargaIntegracao2, "WC", "CargaIntegracao", true },
        XmlCase { "CargaIntegracao_element", &D::CargaIntegracao, "WC", "CargaIntegracao", false },
        // Arrays: the suffix order is this unit's own.
        XmlCase { "ArrayOfCTe_is_ECT", &D::ArrayOfCTe, "ECT", "ArrayOfCTe", false },
        XmlCase { "ArrayOfCTe2_is_WCT", &D::ArrayOfCTe2, "WCT", "ArrayOfCTe", true },
        XmlCase {
            "ArrayOfNotaFiscal_is_WC", &D::ArrayOfNotaFiscal, "WC", "ArrayOfNotaFiscal", false },
        XmlCase {
            "ArrayOfNotaFiscal2_is_ENF", &D::ArrayOfNotaFiscal2, "ENF", "ArrayOfNotaFiscal", true },
        XmlCase {
            "ArrayOfNotaFiscal3_is_ECT", &D::ArrayOfNotaFiscal3, "ECT", "ArrayOfNotaFiscal", true },
        XmlCase { "ArrayOfMotorista_is_WR", &D::ArrayOfMotorista, "WR", "ArrayOfMotorista", false },
        XmlCase {
            "ArrayOfMotorista2_is_EC", &D::ArrayOfMotorista2, "EC", "ArrayOfMotorista", true },
        XmlCase { "ArrayOfMotorista3_is_D", &D::ArrayOfMotorista3, "D", "ArrayOfMotorista", true },
        XmlCase { "ArrayOfPedido2_is_WRO", &D::ArrayOfPedido2, "WRO", "ArrayOfPedido", true },
        XmlCase { "ArrayOfPedido4_is_WER", &D::ArrayOfPedido4, "WER", "ArrayOfPedido", true },
        XmlCase {
            "ArrayOfObservacao2_is_CT", &D::ArrayOfObservacao2, "CT", "ArrayOfObservacao", true },
        XmlCase { "ArrayOfBlocoCarregamento_is_EMC", &D::ArrayOfBlocoCarregamento, "EMC",
            "ArrayOfBlocoCarregamento", false },
        XmlCase {
            "ArrayOfDiaSemana_of_an_enum", &D::ArrayOfDiaSemana, "EE", "ArrayOfDiaSemana", false },
        XmlCase { "ArrayOfanyType", &D::ArrayOfanyType, "A", "ArrayOfanyType", false },
        XmlCase { "ArrayOfint", &D::ArrayOfint, "A", "ArrayOfint", false },
        // Enumerations: the one suffixed name, and those whose values the contract leaves open.
        XmlCase { "UnidadeMedida2_enum_of_DE", &D::UnidadeMedida2, "DE", "UnidadeMedida", true },
        XmlCase { "TipoIntegracao", &D::TipoIntegracao, "EE", "TipoIntegracao", false },
        XmlCase { "TipoComercial", &D::TipoComercial, "EE", "TipoComercial", false },
        XmlCase { "Vazio", &D::Vazio, "EE", "Vazio", false }),
    [](const auto& info) { return std::string(info.param.label); });

// Tests the reverse lookup used for reading: the same local name must lead to different
// descriptors depending on its namespace.
TEST(CargasTypes, ANamespaceSelectsItsOwnClass)
{
    const auto& r = cargas::registered();
    EXPECT_EQ(r.types.findByXml(ns("WC"), QStringLiteral("Carga")), &D::Carga4);
    EXPECT_EQ(r.types.findByXml(ns("WCR"), QStringLiteral("Carga")), &D::Carga3);
    EXPECT_EQ(r.types.findByXml(ns("EDO"), QStringLiteral("Protocolos")), &D::Protocolos3);
    EXPECT_EQ(r.types.findByXml(ns("WC"), QStringLiteral("Protocolos")), &D::Protocolos4);
    EXPECT_EQ(r.types.findByXml(ns("WCT"), QStringLiteral("ArrayOfCTe")), &D::ArrayOfCTe2);
    EXPECT_EQ(r.types.findByXml(ns("ECT"), QStringLiteral("ArrayOfCTe")), &D::ArrayOfCTe);
    // The enumeration of DE and the class of ECT share an XML name, not a namespace.
    EXPECT_EQ(r.types.findByXml(ns("DE"), QStringLiteral("UnidadeMedida")), &D::UnidadeMedida2);
    // A known name in the wrong namespace finds nothing; the lookup does not fall back to the
    // match in DE.
    EXPECT_EQ(r.types.findByXml(ns("WC"), QStringLiteral("UnidadeMedida")), nullptr);
    // Protocolos of EDO carries a 64-bit protocol, Protocolos of WC two ints.
    EXPECT_EQ(D::Protocolos3.members[0].type, &xsLong);
    // The name is checked along with the type so that index 4 is known to mean this member; after
    // a reordering, the type check alone could pass on some other int.
    EXPECT_STREQ(D::Protocolos4.members[4].name, "protocoloIntegracaoCarga");
    EXPECT_EQ(D::Protocolos4.members[4].type, &xsInt);
}

// One row of the item table: a member of a class, the array type it must have and the element name
// its items must use.
struct ItemCase
{
    const char* label;
    const ClassDesc* cls;
    const char* member;
    // Compared by address, which separates arrays that share an XML name, such as ArrayOfPedido2
    // of WRO and ArrayOfPedido3 of WCR.
    const ArrayDesc* array;
    const char* item;
};

// Prints the label of a failing row, as with the other two tables.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.label; }

class CargasItems : public ::testing::TestWithParam<ItemCase>
{
};

// Finds the member by name, checks its array type, then asks the registry for the item name under
// that class and member.
TEST_P(CargasItems, ArrayMembersNameTheirItems)
{
    const ItemCase& c = GetParam();
    const auto& r = cargas::registered();
    // Searches only the members the class declares itself, so a row has to name the type class; an
    // element class would give an empty list.
    auto m = std::find_if(c.cls->ownMembers().begin(), c.cls->ownMembers().end(),
        [&](const MemberDesc& d) { return std::strcmp(d.name, c.member) == 0; });
    ASSERT_NE(m, c.cls->ownMembers().end());
    EXPECT_EQ(m->type, c.array);
    // The key is the class and the member, not the array type. Two members of one array type
    // therefore need a registration each, as CTe and NFSe of Pedido6 do.
    EXPECT_EQ(r.types.itemName(*c.cls, QString::fromUtf8(c.member)), QString::fromUtf8(c.item));
}

// A member name can lead to different arrays in different classes: BlocosCarregamento uses
// ArrayOfBlocoCarregamento2 in CargaIntegracao2 but ArrayOfBlocoCarregamento in
// BlocosPedidosCarregamento2. The item name can also differ from the member: CTe holds Documento
// elements.
INSTANTIATE_TEST_SUITE_P(Table, CargasItems,
    ::testing::Values(ItemCase { "days_of_an_enumeration", &D::CargaIntegracao2,
                          "DiasRestricaoEntrega", &D::ArrayOfDiaSemana, "DiaSemana" },
        ItemCase { "strings", &D::CargaIntegracao2, "Lacres", &D::ArrayOfstring, "string" },
        ItemCase { "drivers_of_EC", &D::CargaIntegracao2, "Motoristas", &D::ArrayOfMotorista2,
            "Motorista" },
        ItemCase { "invoices_of_ENF", &D::CargaIntegracao2, "NotasFiscais", &D::ArrayOfNotaFiscal2,
            "NotaFiscal" },
        ItemCase { "blocks_of_EC", &D::CargaIntegracao2, "BlocosCarregamento",
            &D::ArrayOfBlocoCarregamento2, "BlocoCarregamento" },
        ItemCase { "blocks_of_EMC", &D::BlocosPedidosCarregamento2, "BlocosCarregamento",
            &D::ArrayOfBlocoCarregamento, "BlocoCarregamento" },
        ItemCase { "any_type_cities", &D::Cliente2, "Cidades", &D::ArrayOfanyType, "anyType" },
        ItemCase { "ints", &D::Carregamento3, "ProtocolosPedidos", &D::ArrayOfint, "int" },
        ItemCase { "documents_as_CTe", &D::Pedido6, "CTe", &D::ArrayOfDocumento, "Documento" },
        ItemCase { "documents_as_NFSe", &D::Pedido6, "NFSe", &D::ArrayOfDocumento, "Documento" },
        ItemCase { "trailers_of_WR", &D::Veiculo3, "Reboques", &D::ArrayOfVeiculo, "Veiculo" },
        ItemCase { "drivers_of_WR", &D::DocumentoTransporte2, "Motoristas", &D::ArrayOfMotorista,
            "Motorista" },
        ItemCase {
            "orders_of_WRO", &D::DocumentoTransporte2, "Pedido", &D::ArrayOfPedido2, "Pedido" },
        ItemCase { "orders_of_WCR", &D::Carga3, "Pedidos", &D::ArrayOfPedido3, "Pedido" },
        ItemCase { "orders_of_WC", &D::Carga4, "Pedidos", &D::ArrayOfPedido, "Pedido" },
        ItemCase { "transport_documents_of_WCT", &D::CargaDocumentos2, "Conhecimentos",
            &D::ArrayOfCTe2, "CTe" }),
    [](const auto& info) { return std::string(info.param.label); });

// What the load integration record carries, as the service describes it: 269
// optional members, 85 member objects (24 decimals, 61 records), seven arrays
// of objects and four arrays of plain values.
TEST(CargasTypes, CargaIntegracaoShape)
{
    const ClassDesc& c = D::CargaIntegracao2;
    ASSERT_EQ(c.memberCount, 269);
    // The four counters do not overlap. Together they take 24 + 61 + 7 + 4 = 96 members and leave
    // 173 of the 269 uncounted.
    int decimals = 0, records = 0, objectArrays = 0, valueArrays = 0;
    for (const MemberDesc& m : c.ownMembers()) {
        EXPECT_TRUE(m.flags & mfOptional) << m.name;
        decimals += m.type == &xsDecimal ? 1 : 0;
        records += m.type->kind == TypeKind::Class ? 1 : 0;
        // Arrays of an enumeration count as plain values, so DiasRestricaoEntrega falls into the
        // same group as Lacres, an array of strings.
        if (m.type->kind == TypeKind::Array)
            ++(isArrayOfClasses(m.type) ? objectArrays : valueArrays);
    }
    EXPECT_EQ(decimals, 24);
    EXPECT_EQ(records, 61);
    EXPECT_EQ(objectArrays, 7);
    EXPECT_EQ(valueArrays, 4);
    // ExecaoCab here, ExecaoCap in Pedido of WC: both as the service spells them.
    EXPECT_NE(std::find_if(c.ownMembers().begin(), c.ownMembers().end(),
                  [](const MemberDesc& m) { return std::strcmp(m.name, "ExecaoCab") == 0; }),
        c.ownMembers().end());
}

// Checks both halves of the bookkeeping for open values: each gap is listed in the module-wide
// table, and the values that are known are registered all the same.
TEST(CargasTypes, ValuesTheContractLeavesOpenAreListed)
{
    // The table covers several units, so each flag starts false and stays true once a matching
    // entry has been seen, wherever it stands.
    bool comercial = false, integracao = false, wro = false;
    for (const UnknownValue& u : services::unknownContractValues()) {
        const std::string what = u.what;
        comercial = comercial || (what == "enum TipoComercial" && std::strstr(u.unit, "WSCargas"));
        // The unit name is part of the condition for the two enumerations, so an entry for an
        // enumeration of the same name in another unit does not satisfy it. The WRO entry below is
        // accepted from any unit.
        integracao
            = integracao || (what == "enum TipoIntegracao" && std::strstr(u.unit, "WSCargas"));
        wro = wro || what == "namespace WRO";
    }
    EXPECT_TRUE(comercial);
    EXPECT_TRUE(integracao);
    EXPECT_TRUE(wro);
    // What is known of them is registered, in the order the contract gives it.
    ASSERT_EQ(D::TipoIntegracao.valueCount, 2);
    EXPECT_STREQ(D::TipoIntegracao.values[0].wireName, "NaoInformada");
    EXPECT_STREQ(D::TipoIntegracao.values[1].wireName, "NaoPossuiIntegracao");
    ASSERT_EQ(D::TipoComercial.valueCount, 8);
    // Index 7 is the last registered value. The one the contract leaves open would follow it and
    // raise the count to nine.
    EXPECT_STREQ(D::TipoComercial.values[7].wireName, "Promotor");
}

// The module-wide registries: the cargo endpoint is there once all units have
// registered, and a second registration adds nothing.
TEST(CargasLoad, RegisterServiceClientsRegistersTheWholeEndpointOnce)
{
    // Fills the registries shared by the whole process, which other tests may already have filled;
    // the checks below hold either way.
    services::registerServiceClients();
    const InterfaceDesc* intf = InvRegistry().findByName(QStringLiteral("ICargas"));
    ASSERT_EQ(intf, &icargas);
    EXPECT_TRUE(InvRegistry().isDocument(icargas));
    // Searches for each of the unit's types by descriptor instead of comparing totals, because
    // other units register here too.
    for (const TypeDesc* t : C::clientUnit().typeList())
        EXPECT_NE(RemClassRegistry().find(*t), nullptr) << t->name;
    // Measured after the first registration and compared after two more attempts, one through the
    // module and one through the unit itself.
    const size_t entries = RemClassRegistry().entries().size();
    services::registerServiceClients();
    C::initialize();
    EXPECT_EQ(RemClassRegistry().entries().size(), entries);
    // Comes last, once the sizes have been compared, so it has no influence on the result above.
    C::finalize();
}

} // namespace
