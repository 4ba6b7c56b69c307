#include "platform/widgets/db_grid.h"

#include "platform/db/query.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/query_model.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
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
    // One line per row: a text too long for its cell ends in "…" (and shows
    // whole as a tooltip) rather than wrapping out of sight.
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    platform::runtime::connectGuarded(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { emit titleClicked(column); });
    // A column hidden, shown or resized (by the grid or by a drag) leaves the
    // last one another room.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != lastVisibleColumn())
            fitLastColumn();
    });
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
    const int least = horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            setColumnWidth(c, std::clamp(textWidth(c), least, std::max(least, kMaxColumnWidth)));
    }
    fitLastColumn();
}

// Not the header's stretch: that one never makes the last column narrower
// than it was, so a long text would run past the grid's edge instead of
// being cut with a tooltip.
void DbGrid::fitLastColumn()
{
    const int last = lastVisibleColumn();
    if (last < 0)
        return;
    int others = 0;
    for (int c = 0; c < last; ++c) {
        if (!isColumnHidden(c))
            others += columnWidth(c);
    }
    setColumnWidth(
        last, std::max(horizontalHeader()->defaultSectionSize(), viewport()->width() - others));
}

int DbGrid::textWidth(int column) const
{
    return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
}

int DbGrid::lastVisibleColumn() const
{
    for (int c = m_model->columnCount() - 1; c >= 0; --c) {
        if (!isColumnHidden(c))
            return c;
    }
    return -1;
}

int DbGrid::widthForTexts() const
{
    const int least = horizontalHeader()->defaultSectionSize();
    const int last = lastVisibleColumn();
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (verticalHeader()->isVisible())
        width += verticalHeader()->sizeHint().width();
    for (int c = 0; c <= last; ++c) {
        if (isColumnHidden(c))
            continue;
        const int cap = c == last ? textWidth(c) : kMaxColumnWidth;
        width += std::clamp(textWidth(c), least, std::max(least, cap));
    }
    return width;
}

QString DbGrid::cutCellText(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    if (!delegate || delegate->sizeHint(option, index).width() <= option.rect.width())
        return {};
    return index.data(Qt::DisplayRole).toString();
}

bool DbGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fitLastColumn();
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString whole = cutCellText(index);
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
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
