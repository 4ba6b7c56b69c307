#pragma once
// A stand-in ERP database file loaded with the withholding scenarios
// (erp/fixtures/withholding_notes.sql), reached through a database of a
// private session the way the module reaches the host's connection.

#include "tests/support/AttachedStandIn.h"
#include "tests/support/QueryRows.h"

#include "reports/withholding/ReportParams.h"

#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace withholding_test {

class StandIn : public korvo::testing::AttachedStandIn
{
public:
    // `fixtures` are loaded after "withholding_notes".
    explicit StandIn(const QStringList& fixtures = {});
};

// A suite of tests that only read shares one stand-in (creating one takes a
// while).
class ReadOnlySuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { db = new StandIn(); }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static inline StandIn* db = nullptr;
};

using withholding::bindReportParams;
using withholding::ReportParams;

QDate d(const char* ddmmyyyy);
// The report's values for the period from..to (dd/MM/yyyy), with the form's
// defaults for the rest.
ReportParams period(const char* from, const char* to);

using korvo::testing::cents;
using korvo::testing::Row;
using korvo::testing::rows;

} // namespace withholding_test
