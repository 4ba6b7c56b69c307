/*
 * Takes a search dialog from the typed text to the highlighted row. A search or a title click
 * closes the query, rewrites its SQL lines and opens it again; the row model must then be
 * refreshed, since it keeps its own row count, column count and names while it reads the cells
 * straight from the query. After that the view can be moved to the query's record, through the
 * proxy model if the view sorts locally. Rows and columns count from 0 here, but the record number
 * and the combo positions handed in count from 1.
 */
#include "search_support_p.h"

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui/wait_cursor.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <QRadioButton>

namespace framework::search {

using platform::runtime::Value;

QueryRowsModel::QueryRowsModel(platform::db::Query& query, QObject* parent)
    : QAbstractTableModel(parent)
    , m_query(query)
{ }

void QueryRowsModel::refresh()
{
    // A reset makes attached views drop their current index and selection, so the current row has
    // to be put back afterwards with syncCurrentRow. The counts cached between the two calls are
    // the bounds data() checks before it reads a cell of the live query.
    beginResetModel();
    if (m_query.active()) {
        m_rows = m_query.recordCount();
        m_columns = m_query.fieldCount();
        m_names = m_query.fieldNames();
    } else {
        m_rows = 0;
        m_columns = 0;
        m_names.clear();
    }
    endResetModel();
}

void QueryRowsModel::refreshRow(int row)
{
    // Without columns the last index would be column -1, which is no valid cell to announce.
    if (row >= 0 && row < m_rows && m_columns > 0)
        emit dataChanged(index(row, 0), index(row, m_columns - 1));
}

int QueryRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows;
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant QueryRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return {};
    // The decorator is asked first for every role, so a valid answer from it replaces even the
    // text or the check state.
    if (m_decorator) {
        QVariant v = m_decorator(index.row(), index.column(), role);
        if (v.isValid())
            return v;
    }
    const Value& v = m_query.cell(index.row(), index.column());
    // The check column answers the check state alone; giving its text as well would draw "1" or
    // "0" beside the box.
    if (index.column() == m_checkColumn) {
        if (role == Qt::CheckStateRole)
            return v.asString() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return v.asString();
    case Qt::EditRole:
        return v.toVariant();
    case Qt::TextAlignmentRole:
        return v.isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

bool QueryRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != m_checkColumn || role != Qt::CheckStateRole)
        return false;
    const bool on = value.toInt() == Qt::Checked;
    m_query.setCell(
        index.row(), index.column(), Value(on ? QStringLiteral("1") : QStringLiteral("0")));
    // The whole row is announced, not just the box, because a decorator may colour the other cells
    // by the tick.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(m_columns - 1));
    return true;
}

Qt::ItemFlags QueryRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == m_checkColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant QueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_names.size())
        return section == m_checkColumn ? QString() : m_names.at(section);
    // An empty text keeps the row numbers of the base class out of the vertical header.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

CaseMode caseModeOf(const QRadioButton* maiusculas, const QRadioButton* minusculas)
{
    if (maiusculas->isChecked())
        return CaseMode::Maiusculas;
    if (minusculas->isChecked())
        return CaseMode::Minusculas;
    return CaseMode::Identico;
}

// Calls predicado twice: once for the operator that is written into the filter line, once for the
// value, made from the text already put into the chosen case. The parameter is fetched after
// setSql, when the statement holds the new filter line.
void applySearch(platform::db::Query& query, const QString& column, const QString& operador,
    CaseMode mode, const QString& typed)
{
    platform::runtime::WaitCursor wait;
    query.close();
    QStringList lines = query.sql();
    replaceFilter(lines, filterLine(column, mode, predicado(operador, typed).sqlOperator));
    query.setSql(lines);
    // The typed text only ever travels as the bound value.
    query.param(parameterName()).setAsString(predicado(operador, caseValue(typed, mode)).value);
    query.open();
}

void applyOrder(platform::db::Query& query, const QString& column)
{
    platform::runtime::WaitCursor wait;
    query.close();
    // Starting from the query's present lines keeps the filter line of an earlier search in the
    // reordered statement.
    QStringList lines = query.sql();
    replaceOrder(lines, column);
    query.setSql(lines);
    query.open();
}

SearchMenus buildSearchMenus(QWidget* owner, const QString& findName)
{
    auto action = [](QMenu* menu, const QString& caption, const QString& name, Qt::Key key) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        return a;
    };
    // The menus are children of `owner` and the actions children of their menus, so the returned
    // pointers last no longer than `owner` and the caller deletes nothing.
    SearchMenus m;
    m.grid = new QMenu(owner);
    m.grid->setObjectName(QStringLiteral("PopupMenu1"));
    m.search
        = action(m.grid, QStringLiteral("&Pesquisar"), QStringLiteral("Pesquisar1"), Qt::Key_F3);
    m.grid->addSeparator();
    m.ok = action(m.grid, QStringLiteral("OK"), QStringLiteral("OK1"), Qt::Key_Return);
    m.cancel
        = action(m.grid, QStringLiteral("Cancela"), QStringLiteral("Cancela1"), Qt::Key_Escape);
    m.panel = new QMenu(owner);
    m.panel->setObjectName(QStringLiteral("PopupMenu2"));
    m.find = action(m.panel, QStringLiteral("&Localizar"), findName, Qt::Key_Return);
    return m;
}

void selectOneBased(QComboBox* box, int oneBased)
{
    // With five entries, 3 selects index 2, while 0 or 6 gives -1 and clears the selection.
    box->setCurrentIndex(oneBased >= 1 && oneBased <= box->count() ? oneBased - 1 : -1);
}

Value currentValue(platform::db::Query& query, int column)
{
    if (!query.active() || query.isEmpty())
        return Value::null();
    // Reached only with a current row, so a wrong column passes unnoticed on an empty result. The
    // message counts from 1: column 7 of a five-column result is reported as 8, outside 1 to 5.
    if (column < 0 || column >= query.fieldCount())
        throw platform::runtime::Exception(
            QStringLiteral("Coluna de resultado %1 fora do intervalo 1 a %2")
                .arg(column + 1)
                .arg(query.fieldCount()));
    const Value& v = query.field(column).value();
    return v.isEmpty() ? Value::null() : v;
}

QString valueText(const Value& value)
{
    return value.isEmptyOrNull() ? QString() : value.asString();
}

int sourceRowOf(const QAbstractItemView* view, int viewRow)
{
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view->model());
    if (!proxy)
        return viewRow;
    return proxy->mapToSource(proxy->index(viewRow, 0)).row();
}

int viewRowOf(const QAbstractItemView* view, int sourceRow)
{
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view->model());
    if (!proxy)
        return sourceRow;
    // A source row that the proxy filters out maps to an invalid index, hence -1, which
    // syncCurrentRow takes as nothing to move to.
    return proxy->mapFromSource(proxy->sourceModel()->index(sourceRow, 0)).row();
}

void syncCurrentRow(QAbstractItemView* view, platform::db::Query& query)
{
    if (!view->model())
        return;
    // Record 4 of the query is source row 3; a closed or empty query gives -1 and leaves the view
    // alone.
    const int source = query.active() && !query.isEmpty() ? query.recNo() - 1 : -1;
    const int row = source < 0 ? -1 : viewRowOf(view, source);
    if (row < 0 || row >= view->model()->rowCount())
        return;
    // The user's column is kept, so the current cell does not jump sideways; column 0 serves when
    // there is none or the new result is narrower.
    int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    if (column >= view->model()->columnCount())
        column = 0;
    // A single-row grid highlights its current row; a multi-selection grid keeps the user's
    // selection apart from the current row.
    const auto flags = view->selectionMode() == QAbstractItemView::ExtendedSelection
        ? QItemSelectionModel::SelectionFlags(QItemSelectionModel::NoUpdate)
        : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    view->selectionModel()->setCurrentIndex(view->model()->index(row, column), flags);
}

} // namespace framework::search
