#pragma once
// Private to the engine: lays a report out into a document.
#include "document.h"
#include "report.h"

#include <QHash>

#include <deque>
#include <optional>
#include <vector>

namespace platform::report {
class CalcField;
class SubReport;
}

namespace platform::report::detail {

// A band as generated, before it is placed: items relative to the band's top.
struct BandOutput
{
    std::vector<PageItem> items;
    std::vector<PageItem> reprint; // only on the first detail line of a page
    Length height = 0;
    bool detail = false;
    bool splittable = false; // holds stretched text that may continue on the next page
    bool alignToBottom = false; // placed at the foot of the page body, whole
};

class Generator
{
public:
    Generator(Report& report, Document& document, const GenerateOptions& options);

    // Runs the whole report. Throws what handlers throw; a cancel request
    // ends it early with the document marked cancelled.
    void run();

    // For the components.
    platform::runtime::Value value(const QString& field);
    const platform::runtime::FormatSettings& formatSettings() const;
    QDateTime printDateTime() const { return m_main.printDateTime(); }
    int fontIndex(const FontSpec& font) { return m_document.fontIndex(font); }

private:
    struct Cancelled
    {
    };
    struct Run
    {
        Report* report = nullptr;
        Pipeline* pipeline = nullptr;
        const std::vector<platform::runtime::Value>* snapshot = nullptr;
        bool singleRecord = false; // no pipeline: the detail prints once
        QHash<QString, int> fieldIndex;
        std::vector<CalcField*> calcs;
    };

    void runReport(Report& report, bool main);
    void openGroup(Run& run, Group& group);
    void closeGroups(Run& run, int from, const std::vector<platform::runtime::Value>& lastRow);
    std::optional<BandOutput> produce(Band& band);
    void printBand(Band& band, bool detail = false);

    void startPage();
    void finishPage();
    void newPage();
    void place(BandOutput output);
    void placeNow(BandOutput output);
    void commit(BandOutput& output);
    void beginKeep() { ++m_keepDepth; }
    void endKeep();
    void checkCancel() const;
    bool atBodyTop() const { return m_y == m_bodyTop; }

    Report& m_main;
    Document& m_document;
    const GenerateOptions& m_options;
    const PageSetup m_setup;
    std::deque<Run> m_runs;
    Run* m_active = nullptr;

    bool m_pageOpen = false;
    int m_pageIndex = -1;
    Length m_y = 0;
    Length m_bodyTop = 0;
    Length m_bodyBottom = 0;
    Length m_headerHeight = 0;
    bool m_firstDetailOnPage = true;
    int m_keepDepth = 0;
    std::vector<BandOutput> m_kept;
};

} // namespace platform::report::detail
