// The shared data module: translation file at creation, the after-connect
// set-up of a connection of its own, and attaching a host's connection.

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "data/U_Datamodule_Library.h"
#include "erp/server.h"
#include "erp/session_state.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/support/StandInDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

using korvo::testing::ScopedEnv;

// One row of the translation-file test: the bytes to write and the localizer state expected once
// the module is built. The -1 in the inactive rows is not compared, because selected is checked
// only when active is true.
struct IniCase
{
    const char* name;
    QByteArray contents; // null: no file
    bool active;
    // Zero-based place of [Portuguese] among the sections in the rows below: 0 when it stands
    // alone, 1 when it follows [English].
    int selected;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing row would be
// printed as raw bytes.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class DataModuleIniTest : public ::testing::TestWithParam<IniCase>
{
};

TEST_P(DataModuleIniTest, LoadsTheTranslationFileFromTheHostFolder)
{
    const IniCase& c = GetParam();
    QTemporaryDir folder;
    if (!c.contents.isNull()) {
        // The QFile leaves scope at the end of this block, which flushes and closes it before the
        // module reads the folder.
        QFile file(folder.filePath(QStringLiteral("traducaodevexpress.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
    }
    // The folder is a static setting read during construction, so it must be set before the module
    // exists. It is reset straight afterwards so that modules built later do not look in this
    // temporary folder.
    TDataModule_Library::setHostProgramFolder(folder.path());
    TDataModule_Library module;
    TDataModule_Library::setHostProgramFolder(QString());
    EXPECT_EQ(module.cxLocalizer.active(), c.active);
    if (c.active) {
        EXPECT_EQ(module.cxLocalizer.selected(), c.selected);
    }
    EXPECT_EQ(module.siLangDispatcher_Main->active(), 1);
    EXPECT_FALSE(module.Database1.connected());
}

// The garbage row gives an explicit length because its first byte is zero: measured as a C string
// it would be empty.
INSTANTIATE_TEST_SUITE_P(Files, DataModuleIniTest,
    ::testing::Values(IniCase { "absent", QByteArray(), false, -1 },
        IniCase { "one_language", QByteArray("[Portuguese]\nsOK=Confirma\n"), true, 0 },
        IniCase { "three_languages",
            QByteArray("[English]\na=b\n[Portuguese]\na=c\n[Spanish]\na=d\n"), true, 1 },
        IniCase { "garbage", QByteArray("\x00\xff\xfe garbage without sections", 27), false, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

class DataModuleConnectTest : public ::testing::Test
{
protected:
    korvo::testing::StandInDatabase db;
};

TEST_F(DataModuleConnectTest, AttachingAHostConnectionRunsNoSetUp)
{
    TDataModule_Library module;
    // Compared as a difference, so statements run before the attach do not matter.
    const quint64 before = db.connection().statementCount();
    module.Database1.attach(db.handle());
    EXPECT_TRUE(module.Database1.connected());
    EXPECT_EQ(db.connection().statementCount(), before);
    EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetNlsParameters), 0);
    EXPECT_EQ(erp::session::callCount(db.raw(), erp::session::kSetRole), 0);
}

struct CompanyCase
{
    const char* name;
    const char* defaultCompany; // nullptr: no such line
    int expected;
};

void PrintTo(const CompanyCase& c, std::ostream* os) { *os << c.name; }

class DataModuleSelfConnectTest : public ::testing::TestWithParam<CompanyCase>
{
};

TEST_P(DataModuleSelfConnectTest, RunsRoleNlsAndCompanyInOrder)
{
    const CompanyCase& c = GetParam();
    korvo::testing::StandInDatabase db;
    // The module opens a connection of its own from these settings, so they must be in place
    // before the first query. Locals are destroyed in reverse order, so the module goes before the
    // settings and the database.
    ScopedEnv path("KORVO_DB", db.path().toUtf8());
    ScopedEnv password("KORVO_ROLE_PASSWORD", "ROLEPASSWORD123");
    TDataModule_Library module;
    QStringList params;
    if (c.defaultCompany)
        params << QStringLiteral("DEFAULT COMPANY=") + QString::fromUtf8(c.defaultCompany);
    // Must precede the first query, which connects. A null defaultCompany leaves the list empty
    // and, like "abc", ends in company 1; "5" gives "DEFAULT COMPANY=5" and company 5.
    module.Database1.params() = params;

    // The first query connects the database by itself.
    EXPECT_EQ(EmpresaSessao().asInteger(), c.expected);
    // Calls are counted per connection, so the module's own handle is read here; db.raw() is a
    // different connection.
    sqlite3* own = module.Database1.handle()->sqliteHandle();
    ASSERT_NE(own, db.raw());
    EXPECT_EQ(erp::session::callCount(own, erp::session::kSetRole), 1);
    EXPECT_EQ(erp::session::callCount(own, erp::session::kSetNlsParameters), 1);
    // role, NLS, company, then the routine's own statement.
    EXPECT_EQ(module.Database1.handle()->statementCount(), 4u);
    module.Database1.close();
}

INSTANTIATE_TEST_SUITE_P(DefaultCompany, DataModuleSelfConnectTest,
    ::testing::Values(CompanyCase { "missing", nullptr, 1 },
        CompanyCase { "not_a_number", "abc", 1 }, CompanyCase { "five", "5", 5 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataModuleRoleTest, ARefusedRoleFailsTheQueryWithoutShowingThePassword)
{
    korvo::testing::StandInDatabase db;
    ScopedEnv path("KORVO_DB", db.path().toUtf8());
    ScopedEnv password("KORVO_ROLE_PASSWORD", "WRONGSECRET42");
    // Differs from the password offered above, so the role is refused. The message is then checked
    // for both texts, the one sent and the one expected.
    erp::setExpectedRolePassword(std::string("RIGHTSECRET42"));
    TDataModule_Library module;
    try {
        EmpresaSessao();
        ADD_FAILURE() << "the refused role was not reported";
    } catch (const platform::db::DatabaseError& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("WRONGSECRET42")))
            << qPrintable(e.message());
        EXPECT_FALSE(e.message().contains(QStringLiteral("RIGHTSECRET42")))
            << qPrintable(e.message());
    }
    // This setting does not belong to db, so it would outlast the test and affect later ones. The
    // checks above are non-fatal, so a failed one still reaches this line.
    erp::setExpectedRolePassword(std::nullopt);
    EXPECT_FALSE(module.Database1.connected());
}

TEST(DataModuleRoleTest, AMissingPasswordSettingIsNamedClearly)
{
    korvo::testing::StandInDatabase db;
    ScopedEnv path("KORVO_DB", db.path().toUtf8());
    ScopedEnv password("KORVO_ROLE_PASSWORD", QByteArray());
    ScopedEnv config("KORVO_CONFIG", QByteArray());
    TDataModule_Library module;
    try {
        DataServidor();
        ADD_FAILURE() << "connected without a role password";
    } catch (const platform::db::DatabaseError& e) {
        // Checking the text, not just the exception type, separates this failure from other
        // database errors.
        EXPECT_TRUE(e.message().contains(QStringLiteral("KORVO_ROLE_PASSWORD")))
            << qPrintable(e.message());
    }
}

TEST(DataModuleSetEmpresaTest, SetsTheSessionCompany)
{
    korvo::testing::StandInDatabase db;
    TDataModule_Library module;
    module.Database1.attach(db.handle());
    // EmpresaSessao takes no connection argument; it sees company 2 because it works through the
    // attached module.
    module.SetEmpresa(2);
    EXPECT_EQ(EmpresaSessao().asInteger(), 2);
}

} // namespace
