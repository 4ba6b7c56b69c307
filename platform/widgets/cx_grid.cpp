/*
 * Shows a query's rows as a sortable table with an optional summary row beneath. Rows flow from
 * the QueryModel through a sort proxy to the view, so view rows and query rows may differ; the
 * summaries are computed from the model and drawn by Footer at the header's positions. A model
 * reset drives the rest: it reapplies widths, recomputes summaries and makes the first cell
 * current. cellText() takes view rows, which need sourceRow() before they can address the query.
 */
#include "platform/widgets/cx_grid.h"

#include "platform/db/query.h"
#include "platform/runtime/format_settings.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <optional>

namespace platform::widgets {

using platform::runtime::Value;

// The summary row under the columns, drawn at the header's section positions.
class CxGrid::Footer : public QWidget
{
public:
    explicit Footer(CxGrid* grid)
        : QWidget(grid)
        , m_grid(grid)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        const QHeaderView* header = m_grid->m_view->horizontalHeader();
        // Both sit in the grid widget: the viewport's left edge in footer terms.
        const int offset = m_grid->m_view->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        for (const auto& s : m_grid->m_summaries) {
            // The header's position already includes horizontal scrolling. The text is inset 3
            // pixels on each side, so a 100-pixel section leaves 94 for it.
            const int x = header->sectionViewportPosition(s.column) + offset;
            const QRect r(x + 3, 0, header->sectionSize(s.column) - 6, height());
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, s.text);
        }
    }

private:
    CxGrid* m_grid;
};

CxGrid::CxGrid(QWidget* parent)
    : QWidget(parent)
    , m_model(new QueryModel(this))
    , m_proxy(new QSortFilterProxyModel(this))
    , m_view(new QTableView(this))
    , m_footer(new Footer(this))
{
    m_model->setColumns({});
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(QueryModel::SortRole);
    m_view->setModel(m_proxy);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    m_footer->hide();
    setFocusProxy(m_view);

    // Connected after setSourceModel(), so the proxy has handled the reset by the time this runs
    // and its rows and columns are current.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        recomputeFooter();
        if (m_proxy->rowCount() > 0 && m_proxy->columnCount() > 0)
            m_view->setCurrentIndex(m_proxy->index(0, 0));
    });
    // Ticking a check box changes a cell without a reset, so the summaries need their own trigger.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { recomputeFooter(); });
    auto repaintFooter = [this] { m_footer->update(); };
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, m_footer, repaintFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, repaintFooter);
}

void CxGrid::setQuery(platform::db::Query* query) { m_model->setQuery(query); }

void CxGrid::refresh() { m_model->refresh(); }

int CxGrid::addColumn(const QString& caption, const QString& fieldName, int width)
{
    // All three lists grow before setColumns(), because its reset calls applyWidths() at once.
    // Captions are then set again, since a new column starts under its field name.
    m_fields.append(fieldName);
    m_captions.append(caption);
    m_widths.append(width);
    m_model->setColumns(m_fields);
    for (int i = 0; i < m_captions.size(); ++i)
        m_model->setColumnCaption(i, m_captions[i]);
    applyWidths();
    return int(m_fields.size()) - 1;
}

QString CxGrid::columnCaption(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int CxGrid::columnWidth(int column) const { return m_view->columnWidth(column); }

void CxGrid::setHeaderAlignment(Qt::Alignment alignment)
{
    m_model->setHeaderAlignment(alignment);
    m_view->horizontalHeader()->setDefaultAlignment(alignment);
}

void CxGrid::setCheckColumn(int column)
{
    m_model->setCheckColumn(column);
    // A click on the box ticks it, nothing else edits the grid.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CxGrid::applyWidths()
{
    QHeaderView* header = m_view->horizontalHeader();
    bool stretchLast = false;
    // A width of 0 stretches the column only when it is the last: with widths 80, 0, 120 column 1
    // keeps its current width and nothing stretches.
    for (int c = 0; c < m_widths.size() && c < m_model->columnCount(); ++c) {
        if (m_widths[c] > 0)
            m_view->setColumnWidth(c, m_widths[c]);
        else if (c == m_widths.size() - 1)
            stretchLast = true;
    }
    header->setStretchLastSection(stretchLast);
}

void CxGrid::setFooterVisible(bool on) { m_footer->setVisible(on); }

// isHidden() reflects what was asked for, so the answer holds even before the grid itself is on
// screen.
bool CxGrid::footerVisible() const { return !m_footer->isHidden(); }

void CxGrid::addFooterSummary(int column, Summary kind, const QString& format)
{
    m_summaries.append({ column, kind, format, QString() });
    recomputeFooter();
}

QString CxGrid::footerText(int column) const
{
    for (const auto& s : m_summaries)
        if (s.column == column)
            return s.text;
    return {};
}

// Scans the model's rows once per summary, so sorting does not affect the result. Cells 10, null
// and 30 give Count 2, Sum 40, Min 10, Max 30 and Average 20.
void CxGrid::recomputeFooter()
{
    for (auto& s : m_summaries) {
        int count = 0;
        double sum = 0;
        std::optional<double> min, max;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            const Value& v = m_model->cell(r, s.column);
            if (v.isEmptyOrNull())
                continue;
            ++count;
            // Count needs no number, so text cells count too.
            if (s.kind == Summary::Count)
                continue;
            double d = 0;
            try {
                d = v.asFloat();
            } catch (...) {
                continue;
            }
            sum += d;
            min = min ? std::min(*min, d) : d;
            max = max ? std::max(*max, d) : d;
        }
        // Stays empty for Min, Max and Average when no cell had a value, which leaves the text
        // blank; Sum then still shows a formatted 0.
        std::optional<double> value;
        switch (s.kind) {
        case Summary::Count:
            value = count;
            break;
        case Summary::Sum:
            value = sum;
            break;
        case Summary::Min:
            value = min;
            break;
        case Summary::Max:
            value = max;
            break;
        case Summary::Average:
            if (count > 0)
                value = sum / count;
            break;
        }
        s.text = value ? platform::runtime::formatFloat(s.format, *value) : QString();
    }
    m_footer->update();
}

void CxGrid::setLocalSort(bool on)
{
    m_view->setSortingEnabled(on);
    // Turning sorting off leaves the rows as last sorted; sort(-1) returns the proxy to the
    // query's own order.
    if (!on)
        m_proxy->sort(-1);
}

void CxGrid::sortByColumn(int column, Qt::SortOrder order) { m_view->sortByColumn(column, order); }

int CxGrid::rowCount() const { return m_proxy->rowCount(); }

int CxGrid::sourceRow(int viewRow) const
{
    // With rows 30, 10, 20 sorted ascending, view row 0 maps to query row 1. A row outside the
    // view gives an invalid index and so -1.
    return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

QString CxGrid::cellText(int viewRow, int column) const
{
    return m_proxy->index(viewRow, column).data(Qt::DisplayRole).toString();
}

} // namespace platform::widgets
