#pragma once

#include <QDate>

#include <cstdint>

struct sqlite3;

namespace erp {

// Size and shape of the demo data.
struct DemoOptions
{
    // Entry notes to generate: the size knob. Companies, suppliers, farmers,
    // settlements and titles grow with it.
    int notes = 1000;
    // Same seed, same options: the same rows, on every machine.
    std::uint64_t seed = 20260101;
    // The notes' entry dates span the years x 365 days that end on this day.
    QDate lastDay = QDate(2026, 12, 31);
    // Spreading ten times the notes over ten years keeps a month's notes as
    // many as in one year: a table ten times larger, the same month to report.
    // The judicial processes stay in the last year either way.
    int years = 1;
};

// What one run wrote.
struct DemoSummary
{
    int companies = 0;
    int suppliers = 0;
    int farmers = 0;
    int notes = 0;
    int taxLines = 0;
    int settlements = 0;
    int titles = 0;
    int processes = 0;
};

// Fills an empty stand-in database with a plausible ERP: companies with their
// FUNRURAL parameters, cattle farmers (on receipts or payroll, individuals
// and companies, with acquisition indicators), service and input suppliers,
// entry notes with their tax lines (FUNRURAL as one line or split into its
// parts, SENAR alone for payroll farmers, IRRF, INSS, CSRF and ISS withheld
// at source), cattle settlements with slaughter batches and returns, returns
// by exit note, payable titles and judicial processes that suspend the
// contribution. The "reference" fixture is loaded first. Everything is
// written in one transaction; the connection must have the schemas attached.
class DemoGenerator
{
public:
    explicit DemoGenerator(DemoOptions options = {});

    // Throws platform::runtime::Exception; nothing is written then.
    DemoSummary generate(sqlite3* db);

private:
    DemoOptions m_options;
};

} // namespace erp
