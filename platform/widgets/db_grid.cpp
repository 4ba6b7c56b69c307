#include "platform/widgets/db_grid.h"

#include "platform/db/query.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/query_model.h"

#include <QHeaderView>
#include <algorithm>

namespace platform::widgets {

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new QueryModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    platform::runtime::connectGuarded(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { emit titleClicked(column); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        fitColumnsToContents();
        if (m_model->rowCount() > 0 && m_model->columnCount() > 0)
            setCurrentIndex(m_model->index(0, 0));
    });
    platform::runtime::connectGuarded(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { syncRecord(current); });
}

void DbGrid::setQuery(platform::db::Query* query) { m_model->setQuery(query); }

// A clerk picks a supplier by reading its name: a column is as wide as its
// title and the texts of the rows it holds (sampled by the header, as Qt
// does), never narrower than the default nor wider than kMaxColumnWidth.
void DbGrid::fitColumnsToContents()
{
    QHeaderView* header = horizontalHeader();
    const int least = header->defaultSectionSize();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int wanted = std::max(sizeHintForColumn(c), header->sectionSizeHint(c));
        setColumnWidth(c, std::clamp(wanted, least, std::max(least, kMaxColumnWidth)));
    }
}

platform::db::Query* DbGrid::query() const { return m_model->query(); }

void DbGrid::refresh() { m_model->refresh(); }

int DbGrid::fieldCount() const { return m_model->columnCount(); }

int DbGrid::selectedIndex() const
{
    const QModelIndex c = currentIndex();
    return c.isValid() ? c.column() : 0;
}

void DbGrid::setSelectedIndex(int column)
{
    if (fieldCount() == 0)
        return;
    column = std::clamp(column, 0, fieldCount() - 1);
    const int row = std::max(currentRow(), 0);
    if (m_model->rowCount() == 0)
        return;
    setCurrentIndex(m_model->index(row, column));
}

int DbGrid::currentRow() const
{
    const QModelIndex c = currentIndex();
    return c.isValid() ? c.row() : -1;
}

void DbGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    setCurrentIndex(m_model->index(row, selectedIndex()));
}

void DbGrid::setExtendedSelection(bool on)
{
    m_extended = on;
    setSelectionMode(
        on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QList<int> DbGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DbGrid::syncRecord(const QModelIndex& current)
{
    platform::db::Query* q = query();
    if (current.isValid() && q && q->active() && current.row() < q->recordCount())
        q->setRecNo(current.row() + 1);
}

} // namespace platform::widgets
