#pragma once
// The module's data module attached to a fresh stand-in database, as DBSync
// leaves it: every query on "Data_Base" runs there. Header only, for tests
// that link the data module (korvo_data) already.

#include "data/U_Datamodule_Library.h"
#include "tests/support/StandInDatabase.h"

#include <memory>

namespace korvo::testing {

struct StandInDataModule
{
    explicit StandInDataModule(
        const QStringList& fixtures = { QStringLiteral("reference"), QStringLiteral("base") })
        : db(fixtures)
    {
        module = std::make_unique<TDataModule_Library>();
        module->Database1.attach(db.handle());
        DataModule_Library = module.get();
    }
    ~StandInDataModule()
    {
        DataModule_Library = nullptr;
        module.reset();
    }
    StandInDataModule(const StandInDataModule&) = delete;
    StandInDataModule& operator=(const StandInDataModule&) = delete;

    StandInDatabase db;
    std::unique_ptr<TDataModule_Library> module;
};

} // namespace korvo::testing
