#pragma once
// A stand-in ERP database file for the FUNRURAL tests: created from the schema
// scripts, loaded with "reference", "funrural_base" and the scenario fixtures a
// test names, and reached through a database of a private session, the way the
// module reaches the host's connection.

#include "tests/support/AttachedStandIn.h"
#include "tests/support/QueryRows.h"

#include "platform/db/query.h"
#include "reports/funrural/ReportParams.h"

#include <QDate>
#include <QStringList>

namespace funrural_test {

class StandIn : public korvo::testing::AttachedStandIn
{
public:
    // `fixtures` are loaded after "reference" and "funrural_base".
    explicit StandIn(const QStringList& fixtures);
};

// The values a report run binds, for the tests' company 1 unless a test names
// another; bound by the form's own binder.
struct ReportParams : funrural::ReportParams
{
    ReportParams() { company = 1; }
};
using funrural::bindReportParams;

using korvo::testing::cents;
using korvo::testing::Row;
using korvo::testing::rows;

} // namespace funrural_test
