// The checks every endpoint's program runs on its own unit (thisEndpoint()),
// with the facts and tables its contract gives; each program instantiates
// them under the unit's name.

#include "tests/services/tms/endpoint_checks.h"

namespace endpoint {

// The label doubles as the unit's name and as the suffix of the ctest case, so a row with a wrong
// label fails on the first check.
TEST_P(EndpointContract, IsRegisteredAsADocumentLiteralWcfContract)
{
    EXPECT_STREQ(thisEndpoint().unit.name, GetParam().label);
    EXPECT_EQ(thisEndpoint().intf.operationCount, GetParam().ops);
    expectWcfInterface(thisEndpoint(), GetParam().guid);
}

TEST_P(EndpointContract, RegistersTheParameterInfosOfItsTable)
{
    // Walks declared parameters and asks the registry about each, so the infos of the "<Op>Result"
    // entries stay out of both totals. For WSMDFe that gives 30 parameters and 17 hits.
    const Endpoint& e = thisEndpoint();
    int params = 0, registered = 0;
    for (const OperationDesc& op : e.intf.operationList())
        for (const ParamDesc& p : op.paramList()) {
            ++params;
            if (e.r.inv.paramInfo(e.intf, QString::fromUtf8(op.name), QString::fromUtf8(p.name)))
                ++registered;
        }
    EXPECT_EQ(params, GetParam().params);
    EXPECT_EQ(registered, GetParam().paramregs);
}

TEST_P(EndpointContract, HoldsItsTypesArraysAndEnumerationsAllOptional)
{
    // One count covers two kinds of class: 47 types means 47 type classes and 47 element classes.
    expectSize(thisEndpoint(), GetParam().types, GetParam().arrays, GetParam().enums);
    expectEveryMemberOptional(thisEndpoint());
    expectEnvelopesAndPages(thisEndpoint());
}

TEST_P(EndpointContract, PassesTheInvariantSweeps)
{
    unit_sweeps::expectEverySweep(thisEndpoint().unit);
}

TEST_P(EndpointContract, IsRegisteredOnceAtTheModulesLoad)
{
    // Unlike the other cases, this one works on the module-wide registries, not on the endpoint's
    // private ones.
    expectRegisteredAtLoad(thisEndpoint());
}

TEST_P(ParamRegistration, FollowsTheContract) { expectParam(thisEndpoint(), GetParam()); }

TEST_P(ClassNames, MapToTheirXmlTypes) { expectNamed(thisEndpoint(), GetParam()); }

TEST_P(ItemNames, NameTheItemsOfArrayMembers) { expectItem(thisEndpoint(), GetParam()); }

TEST_P(Spellings, TravelAsTheServiceSpellsThem) { expectSpelling(GetParam()); }

} // namespace endpoint
