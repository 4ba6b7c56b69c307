/*
 * Runs a report over its rows and lays the resulting bands out on pages. runReport walks the rows
 * and opens and closes groups; printBand has produce turn a band into items with y relative to the
 * band; place collects them while a keep-together block is open, or passes them to placeNow, which
 * breaks pages; commit gives them their final y and advances m_y. Sub-reports go through runReport
 * again and share the same page position. m_active is the run whose rows value() reads, so code
 * that switches it must put it back.
 */
#include "generator_p.h"

#include "calc_field.h"
#include "component.h"
#include "pipeline.h"
#include "produce_context_p.h"
#include "sub_report.h"

#include "platform/runtime/exception.h"

#include <algorithm>

namespace platform::report::detail {

using platform::runtime::Value;

// --- ProduceContext -------------------------------------------------------

Value ProduceContext::value(const QString& field) const { return m_generator.value(field); }

const platform::runtime::FormatSettings& ProduceContext::formatSettings() const
{
    return m_generator.formatSettings();
}

QDateTime ProduceContext::printDateTime() const { return m_generator.printDateTime(); }

int ProduceContext::fontIndex(const FontSpec& font) { return m_generator.fontIndex(font); }

// --- Generator ------------------------------------------------------------

namespace {

    void collectCalcs(Band& band, std::vector<CalcField*>& calcs)
    {
        for (const auto& component : band.components()) {
            if (auto* calc = dynamic_cast<CalcField*>(component.get()))
                calcs.push_back(calc);
        }
    }

    template <class F> void forEachBand(Report& report, F&& f)
    {
        f(report.title());
        f(report.pageHeader());
        for (int i = 0; i < report.groupCount(); ++i) {
            f(report.group(i).header());
            f(report.group(i).footer());
        }
        f(report.detail());
        f(report.pageFooter());
        f(report.summary());
    }

} // namespace

Generator::Generator(Report& report, Document& document, const GenerateOptions& options)
    : m_main(report)
    , m_document(document)
    , m_options(options)
    , m_setup(report.pageSetup())
{ }

const platform::runtime::FormatSettings& Generator::formatSettings() const
{
    const Report* report = m_active ? m_active->report : &m_main;
    return report->formatSettings();
}

// Reads a field of the active run: Null without a pipeline, an exception for an unknown name.
// While group footers print, the run's snapshot stands in for the pipeline's current row.
Value Generator::value(const QString& field)
{
    Run* run = m_active;
    if (!run || !run->pipeline)
        return Value::null();
    // The index found for a name is kept per run, so later rows skip the search by name.
    auto it = run->fieldIndex.constFind(field);
    int index;
    if (it == run->fieldIndex.constEnd()) {
        index = run->pipeline->fieldIndex(field);
        if (index < 0) {
            throw platform::runtime::Exception(
                QStringLiteral("Campo '%1' não encontrado").arg(field));
        }
        run->fieldIndex.insert(field, index);
    } else {
        index = *it;
    }
    if (run->snapshot)
        return index < static_cast<int>(run->snapshot->size()) ? (*run->snapshot)[index]
                                                               : Value::null();
    return run->pipeline->value(index);
}

void Generator::checkCancel() const
{
    if (m_main.cancelRequested())
        throw Cancelled {};
}

// Cancellation arrives here as an exception, through any nested runs. The pages made so far stay
// in the document. Other exceptions pass through and leave both flags untouched.
void Generator::run()
{
    try {
        runReport(m_main, true);
        m_document.setComplete(true);
    } catch (const Cancelled&) {
        m_document.setCancelled(true);
    }
}

void Generator::runReport(Report& report, bool main)
{
    // This reference and m_active are used across nested runs, so the container must keep
    // references valid while it grows. The front entry is the main run, which page headers and
    // footers rely on.
    m_runs.emplace_back();
    Run& run = m_runs.back();
    run.report = &report;
    run.pipeline = report.pipeline();
    Run* outer = m_active;
    m_active = &run;

    // Clears sums and remembered repeats before any handler or band runs. A sub-report printed
    // again for a later row therefore starts from zero.
    forEachBand(report, [&](Band& band) {
        for (const auto& component : band.components())
            component->resetRun();
        collectCalcs(band, run.calcs);
    });

    if (report.m_beforePrint)
        report.m_beforePrint();
    if (main)
        startPage();
    printBand(report.title());

    const int groupCount = report.groupCount();
    for (int i = 0; i < groupCount; ++i)
        report.group(i).m_detailCount = 0;

    std::vector<Value> lastRow;
    bool any = false;
    Pipeline* pipeline = run.pipeline;
    if (pipeline)
        pipeline->first();
    // A report without a pipeline goes through the loop once, and its fields read as Null.
    bool single = pipeline == nullptr;
    while (single || (pipeline && !pipeline->eof())) {
        checkCancel();
        // The outermost group whose value changed; groups inside it restart too. With groups 0 to
        // 2 and a change in group 1, footers 2 and 1 print, then headers 1 and 2. The first row
        // opens all groups, and groupCount means no break.
        int breakAt = groupCount;
        if (!any) {
            breakAt = 0;
        } else {
            for (int i = 0; i < groupCount; ++i) {
                if (value(report.group(i).fieldName()) != report.group(i).m_value) {
                    breakAt = i;
                    break;
                }
            }
            if (breakAt < groupCount)
                closeGroups(run, breakAt, lastRow);
        }
        for (int i = breakAt; i < groupCount; ++i)
            openGroup(run, report.group(i));

        // Comes after openGroup, which resets the sums of a new group, and before the detail band,
        // so a running value includes the line it stands on.
        for (CalcField* calc : run.calcs)
            calc->accumulate(calc->fieldName().isEmpty() ? Value() : value(calc->fieldName()));
        for (int i = 0; i < groupCount; ++i)
            ++report.group(i).m_detailCount;

        printBand(report.detail(), true);
        any = true;

        if (single)
            break;
        if (groupCount > 0) {
            // Footers print after the cursor has moved on; they show the
            // values of the group's last line.
            const int fields = pipeline->fieldCount();
            lastRow.resize(fields);
            for (int i = 0; i < fields; ++i)
                lastRow[i] = pipeline->value(i);
        }
        pipeline->next();
    }
    // Without rows no group was opened, so no footer prints; title and summary still do.
    if (any && groupCount > 0)
        closeGroups(run, 0, lastRow);

    printBand(report.summary());
    // A sub-report leaves the page open, because the rest of the outer band continues below it.
    if (main) {
        // A block still held for keep-together (cannot happen with balanced
        // groups) is placed before the last footer.
        while (m_keepDepth > 0)
            endKeep();
        finishPage();
    }
    m_active = outer;
    m_runs.pop_back();
}

// The new value, the line count and the sums are set before the header prints, so its handler and
// fields see the fresh group.
void Generator::openGroup(Run& run, Group& group)
{
    group.m_value = value(group.fieldName());
    group.m_detailCount = 0;
    for (CalcField* calc : run.calcs) {
        if (calc->resetGroup() == &group)
            calc->reset();
    }
    // Must come before beginKeep: inside a block bands are only collected, so a break there would
    // come ahead of bands still waiting. For the same reason it is skipped within an outer block.
    if (group.newPage() && m_keepDepth == 0 && !atBodyTop())
        newPage();
    if (group.keepTogether())
        beginKeep();
    printBand(group.header());
}

// Prints footers from the innermost group outwards. Each endKeep pairs with the beginKeep in
// openGroup and follows the footer, which thus belongs to the block. If a footer of the main
// report causes a page break, the page header also reads lastRow.
void Generator::closeGroups(Run& run, int from, const std::vector<Value>& lastRow)
{
    Report& report = *run.report;
    const auto* saved = run.snapshot;
    run.snapshot = &lastRow;
    for (int i = report.groupCount() - 1; i >= from; --i) {
        Group& group = report.group(i);
        printBand(group.footer());
        if (group.keepTogether())
            endKeep();
    }
    run.snapshot = saved;
}

// The handler runs before visibility is tested, so it can still show or hide the band. A hidden
// band gives no output and takes no height.
std::optional<BandOutput> Generator::produce(Band& band)
{
    if (band.m_beforePrint)
        band.m_beforePrint();
    if (!band.isVisible())
        return std::nullopt;
    ProduceContext context(*this, m_setup.marginLeft());
    for (const auto& component : band.components()) {
        if (component->isVisible())
            component->produce(context);
    }
    BandOutput output;
    output.items = std::move(context.items);
    output.reprint = std::move(context.reprint);
    output.height = band.height();
    output.alignToBottom = band.alignsToBottom();
    // A 5 mm band whose text reaches down to 12 mm becomes 12 mm high and may be split across
    // pages. Without stretching it keeps its 5 mm and is moved whole.
    if (band.stretches() && context.stretchBottom > output.height) {
        output.height = context.stretchBottom;
        output.splittable = true;
    }
    return output;
}

void Generator::printBand(Band& band, bool detail)
{
    // An empty band with a handler must still go through, or the handler would not be called.
    if (band.isEmpty() && !band.m_beforePrint)
        return;
    std::optional<BandOutput> produced = produce(band);
    if (!produced)
        return;
    BandOutput output = std::move(*produced);
    output.detail = detail;

    // Hidden sub-reports stay in the sequence: they take no room, and the
    // ones after them move up into their place.
    std::vector<SubReport*> subReports;
    for (const auto& component : band.components()) {
        if (auto* sub = dynamic_cast<SubReport*>(component.get()))
            subReports.push_back(sub);
    }
    if (subReports.empty()) {
        place(std::move(output));
        return;
    }
    std::stable_sort(subReports.begin(), subReports.end(),
        [](const SubReport* a, const SubReport* b) { return a->top() < b->top(); });

    // Band items above the first sub-report print first, the sub-reports one
    // after another, then the items designed below them.
    const Length firstTop = subReports.front()->top();
    BandOutput before;
    BandOutput after;
    before.detail = detail;
    before.reprint = std::move(output.reprint);
    for (PageItem& item : output.items)
        (item.y < firstTop ? before.items : after.items).push_back(std::move(item));
    before.height = firstTop;
    place(std::move(before));

    // Follows the layout, not the real position on the page. With sub-reports designed at 20 to 30
    // mm and 35 to 45 mm, the second comes 5 mm below wherever the first really ended.
    Length designedEnd = firstTop;
    for (SubReport* sub : subReports) {
        const Length gap = sub->top() - designedEnd;
        if (gap > 0) {
            BandOutput spacer;
            spacer.height = gap;
            place(std::move(spacer));
        }
        if (sub->isVisible()) {
            if (sub->keepTogether())
                beginKeep();
            runReport(sub->report(), false);
            if (sub->keepTogether())
                endKeep();
        }
        designedEnd = std::max(designedEnd, sub->top() + sub->height());
    }
    Length afterBottom = 0;
    for (PageItem& item : after.items) {
        item.y -= designedEnd;
        afterBottom = std::max(afterBottom, item.bottom());
    }
    // Keeps the designed space under the last sub-report: a 60 mm band with designedEnd at 45 mm
    // leaves at least 15 mm.
    after.height = std::max(afterBottom, output.height - designedEnd);
    if (after.height > 0 || !after.items.empty())
        place(std::move(after));
}

// --- Pages ----------------------------------------------------------------

void Generator::startPage()
{
    m_document.appendPage();
    m_pageIndex = m_document.pageCount() - 1;
    m_pageOpen = true;
    m_y = m_setup.marginTop();
    // Reserves the page footer's height, so that body bands break above it; finishPage puts the
    // footer at this same position.
    m_bodyBottom = m_setup.pageHeight() - m_setup.marginBottom() - m_main.pageFooter().height();
    m_firstDetailOnPage = true;

    // The page header reads the main report's rows, even when the page
    // breaks inside a sub-report.
    Run* saved = m_active;
    m_active = &m_runs.front();
    if (std::optional<BandOutput> header = produce(m_main.pageHeader())) {
        header->detail = false;
        commit(*header);
    }
    m_active = saved;
    m_bodyTop = m_y;
    m_headerHeight = m_y - m_setup.marginTop();
}

void Generator::finishPage()
{
    if (!m_pageOpen)
        return;
    // As in startPage, the main run is made active. The footer goes straight to commit, since
    // placeNow would find no room for it in the body and start another page.
    Run* saved = m_active;
    m_active = &m_runs.front();
    if (std::optional<BandOutput> footer = produce(m_main.pageFooter())) {
        footer->detail = false;
        m_y = m_setup.pageHeight() - m_setup.marginBottom() - m_main.pageFooter().height();
        commit(*footer);
    }
    m_active = saved;
    m_pageOpen = false;
    if (m_options.pageFinished)
        m_options.pageFinished(m_document, m_pageIndex);
    // A cancel requested in the callback takes effect before another page starts. On the last page
    // it leaves the document cancelled, not complete.
    checkCancel();
}

void Generator::newPage()
{
    finishPage();
    startPage();
}

void Generator::place(BandOutput output)
{
    // m_y stays where it is while a block is collected. The bands already hold their items, so
    // values read now do not change when they are placed later.
    if (m_keepDepth > 0) {
        m_kept.push_back(std::move(output));
        return;
    }
    placeNow(std::move(output));
}

void Generator::endKeep()
{
    // Nested blocks merge into the outermost one; nothing is placed until the depth is back to
    // zero.
    if (m_keepDepth == 0 || --m_keepDepth > 0)
        return;
    std::vector<BandOutput> block = std::move(m_kept);
    m_kept.clear();
    Length total = 0;
    for (const BandOutput& output : block)
        total += output.height;
    // Assumes the next page header is as high as this one. With 50 mm left and 240 mm on a fresh
    // page, an 80 mm block moves over, while a 300 mm block starts here and breaks as usual.
    const Length freshCapacity = m_bodyBottom - (m_setup.marginTop() + m_headerHeight);
    if (total > m_bodyBottom - m_y && total <= freshCapacity && !atBodyTop())
        newPage();
    for (BandOutput& output : block)
        placeNow(std::move(output));
}

void Generator::placeNow(BandOutput output)
{
    if (output.alignToBottom) {
        if (output.height > m_bodyBottom - m_y && !atBodyTop())
            newPage();
        // With the body ending at 270 mm, a 30 mm band goes to 240 mm. One taller than the whole
        // body stays at its top.
        m_y = std::max(m_y, m_bodyBottom - output.height);
        commit(output);
        return;
    }
    for (;;) {
        const Length remaining = m_bodyBottom - m_y;
        if (output.height <= remaining) {
            commit(output);
            return;
        }
        if (output.splittable && remaining > 0) {
            BandOutput first;
            BandOutput rest;
            // Items are not cut through: with 20 mm left, one ending at 18 mm stays and one from
            // 16 to 22 mm moves on.
            for (PageItem& item : output.items)
                (item.bottom() <= remaining ? first.items : rest.items).push_back(std::move(item));
            if (!first.items.empty()) {
                first.detail = output.detail;
                first.reprint = std::move(output.reprint);
                first.height = remaining;
                commit(first);
                if (rest.items.empty())
                    return;
                // The remainder starts at its topmost item: if that was at 16 mm in a 60 mm band,
                // it moves to 0 and 44 mm remain to be placed.
                Length shift = rest.items.front().y;
                for (const PageItem& item : rest.items)
                    shift = std::min(shift, item.y);
                for (PageItem& item : rest.items)
                    item.y -= shift;
                rest.height = output.height - shift;
                rest.splittable = true;
                newPage();
                output = std::move(rest);
                continue;
            }
            // Nothing fitted, so the items go back into the band, which is then tried on a new
            // page.
            output.items = std::move(rest.items);
        }
        if (atBodyTop()) {
            // Taller than a whole page and not divisible: print it clipped by
            // the footer rather than loop for ever.
            commit(output);
            return;
        }
        newPage();
    }
}

void Generator::commit(BandOutput& output)
{
    Page& page = m_document.page(m_pageIndex);
    // Page numbers are filled in here, not in produce, because a band may land on a later page
    // than the one open when it was produced.
    const QString pageNumber = QString::number(m_pageIndex + 1);
    auto add = [&](PageItem& item) {
        item.y += m_y;
        if (item.kind == ItemKind::Text && item.text.contains(PageItem::pageNumberMark))
            item.text.replace(PageItem::pageNumberMark, pageNumber);
        page.add(std::move(item));
    };
    for (PageItem& item : output.items)
        add(item);
    // Suppressed repeats are added on the first detail line of a page. Other bands leave the flag
    // alone, so a group header above that line does not use it up.
    if (output.detail) {
        if (m_firstDetailOnPage) {
            for (PageItem& item : output.reprint)
                add(item);
        }
        m_firstDetailOnPage = false;
    }
    m_y += output.height;
}

} // namespace platform::report::detail
