// The invariant sweeps over every registered service unit, one test per unit.

#include "tests/platform/soap/unit_sweeps.h"

#include "service_clients.h"
#include "tests/platform/soap/unit_registries.h"

#include <map>
#include <set>

namespace platform::soap {
// ctest names and failure messages show the unit, not its address.
void PrintTo(const ClientUnit* u, std::ostream* os) { *os << u->service << '/' << u->name; }
} // namespace platform::soap

namespace {

using platform::soap::ClientUnit;
using platform::soap::TypeDesc;

class EveryUnit : public ::testing::TestWithParam<const ClientUnit*>
{
};

// What a contract does on purpose that a sweep would otherwise flag: array
// members whose items are not named after their type (no item name at all, or
// another name), and XML names registered twice.
struct Departures
{
    std::set<std::string> itemNames; // "Class.member"
    std::set<std::string> twins; // XML names
};

const Departures& departuresOf(const ClientUnit& unit)
{
    static const std::map<std::string, Departures> table {
        { "WSIntegracaoRavex",
            { { "Viagem.Entregas", "Entrega.NotasFiscais", "NotaFiscal.Itens" },
                { "ReturnDataset", "ArrayOfAnomalia", "ArrayOfNotaEntregue",
                    "ArrayOfRetornoDevolucao" } } },
        { "WS_PamCard", { { "requestTO.fields" }, {} } },
    };
    static const Departures none;
    const auto it = table.find(unit.name);
    return it == table.end() ? none : it->second;
}

TEST_P(EveryUnit, ReferencesResolveWithinTheUnit) { unit_sweeps::expectClosure(*GetParam()); }

// The units whose contract holds its class names to the naming rule; a
// contract may name its classes freely, and those units are not listed.
class UnitWithNamingRule : public EveryUnit
{
};

TEST_P(UnitWithNamingRule, ClassNamesFollowTheNamingRule)
{
    unit_sweeps::expectNamingRule(*GetParam());
}

TEST_P(EveryUnit, ElementClassesAddNothingAndNoXmlNameIsTakenTwice)
{
    unit_sweeps::expectElementsAndNoDuplicates(*GetParam(), departuresOf(*GetParam()).twins);
}

TEST_P(EveryUnit, EveryArrayMemberHasItsItemName)
{
    unit_sweeps::expectItemNames(*GetParam(), departuresOf(*GetParam()).itemNames);
}

TEST_P(EveryUnit, EnumerationValuesAreNamedOnce) { unit_sweeps::expectEnumerations(*GetParam()); }

TEST_P(EveryUnit, StatedCountsMatch) { unit_sweeps::expectStatedCounts(*GetParam()); }

std::vector<const ClientUnit*> units()
{
    auto all = services::clientUnits();
    return { all.begin(), all.end() };
}

std::vector<const ClientUnit*> unitsWithNamingRule()
{
    std::vector<const ClientUnit*> found;
    for (const ClientUnit* unit : units())
        if (unit->namingRule)
            found.push_back(unit);
    return found;
}

std::string unitTestName(const ::testing::TestParamInfo<const ClientUnit*>& info)
{
    return std::string(info.param->service) + "_" + info.param->name;
}

INSTANTIATE_TEST_SUITE_P(Units, EveryUnit, ::testing::ValuesIn(units()), unitTestName);
INSTANTIATE_TEST_SUITE_P(
    Units, UnitWithNamingRule, ::testing::ValuesIn(unitsWithNamingRule()), unitTestName);

// Replies are read only for operations whose result is a message object; for
// any other (the trip-monitoring arrays, the string results of the routing,
// invoice-data, traceability and data-copy units, the freight-payment
// execute, the operations that return nothing) the reply is refused unread:
// here a well-formed fault, which a read would throw as SoapFault.
TEST_P(EveryUnit, RepliesToOperationsWithoutAMessageObjectAreRefusedUnread)
{
    using namespace platform::soap;
    UnitRegistries reg { GetParam() };
    const QByteArray fault = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring>x"
                             "</faultstring></s:Fault></s:Body></s:Envelope>";
    for (const InterfaceDesc* intf : GetParam()->interfaceList())
        for (const OperationDesc& op : intf->operationList()) {
            const TypeDesc* result = op.result ? effectiveType(op.result) : nullptr;
            if (result && result->kind == TypeKind::Class)
                continue;
            SCOPED_TRACE(std::string(intf->name) + "." + op.name);
            try {
                readResponse(reg.wire(), *intf, QString::fromUtf8(op.name), fault);
                ADD_FAILURE() << "read";
            } catch (const SoapFault&) {
                ADD_FAILURE() << "the reply was parsed";
            } catch (const SoapError& e) {
                EXPECT_NE(std::string(e.what()).find(
                              "not a message object: only replies whose result is a message object "
                              "are read, and this one is refused unread"),
                    std::string::npos)
                    << e.what();
            }
        }
}

// The module registers every unit into one pair of registries.
TEST(AllUnits, RegisterTogetherIntoOneRegistry)
{
    std::vector<const ClientUnit*> all = units();
    UnitRegistries together(std::initializer_list<const ClientUnit*> {});
    size_t types = 0;
    for (const ClientUnit* u : all) {
        u->registerInterfaces(together.inv);
        u->registerTypes(together.types);
        types += size_t(u->typeCount);
    }
    EXPECT_EQ(together.types.entries().size(), types);
    for (const ClientUnit* u : all) {
        for (const auto* intf : u->interfaceList())
            EXPECT_EQ(together.inv.findByName(QString::fromUtf8(intf->name)), intf)
                << u->name << ": interface names are distinct across units";
        for (const TypeDesc* t : u->typeList())
            EXPECT_TRUE(together.types.find(*t)) << u->name << " " << t->name;
    }
}

TEST(AllUnits, InterfaceGuidsAreDistinct)
{
    std::set<std::string> guids;
    for (const ClientUnit* u : services::clientUnits())
        for (const auto* intf : u->interfaceList())
            EXPECT_TRUE(guids.insert(intf->guid).second) << intf->name;
}

} // namespace
