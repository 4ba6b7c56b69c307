/*
 * Presents a query's rows to Qt views without copying the table. setQuery() and setColumns() both
 * end in refresh(), which rebuilds the column-to-field map and the row count inside a model reset;
 * data() then reads each cell through that map from the query. Models on one query share a static
 * hash, and the query's after-open hook refreshes each model registered there. Ticks in the check
 * column go back to the query through setData().
 */
#include "platform/widgets/query_model.h"

#include "platform/db/query.h"

#include <QMultiHash>

namespace platform::widgets {

using platform::runtime::Value;
using platform::runtime::ValueKind;

namespace {

    // A query has one after-open hook; every model over it hears of an open.
    QMultiHash<platform::db::Query*, QueryModel*>& modelsOf()
    {
        static QMultiHash<platform::db::Query*, QueryModel*> models;
        return models;
    }

} // namespace

QueryModel::QueryModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

QueryModel::~QueryModel()
{
    // The hook looks models up in the hash, so an entry left behind would make the next open call
    // a destroyed model.
    if (m_query)
        modelsOf().remove(m_query, this);
}

void QueryModel::setQuery(platform::db::Query* query)
{
    // The hash accepts duplicates, so removing first keeps a single entry when the same query is
    // set again.
    if (m_query)
        modelsOf().remove(m_query, this);
    m_query = query;
    if (m_query) {
        modelsOf().insert(m_query, this);
        m_query->setAfterOpen([](platform::db::Query& opened) {
            // The hook captures no model: whichever model installed it last, it serves all those
            // registered for the opened query. The list is a copy, so the hash may change during
            // the loop.
            const auto models = modelsOf().values(&opened);
            for (QueryModel* m : models)
                m->refresh();
        });
    }
    refresh();
}

void QueryModel::setColumns(const QStringList& fieldNames)
{
    m_columnNames = fieldNames;
    refresh();
}

void QueryModel::setColumnCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::mapColumns()
{
    m_fieldOf.clear();
    // Captions are kept by position, not by name, so after a change of columns they need setting
    // again, as CxGrid::addColumn() does.
    const QStringList previousCaptions = m_captions;
    m_captions.clear();
    const bool open = m_query && m_query->active();
    if (m_columnNames.isEmpty()) {
        if (!open)
            return;
        for (int i = 0; i < m_query->fieldCount(); ++i) {
            m_fieldOf.append(i);
            m_captions.append(m_query->field(i).displayName());
        }
        return;
    }
    for (int c = 0; c < m_columnNames.size(); ++c) {
        platform::db::Field* f = open ? m_query->findField(m_columnNames[c]) : nullptr;
        // A column mapped to -1 keeps its place and header; cell() answers null for it.
        m_fieldOf.append(f ? f->index() : -1);
        // Captions given by the caller survive a reopen.
        m_captions.append(c < previousCaptions.size() && !previousCaptions[c].isEmpty()
                ? previousCaptions[c]
                : m_columnNames[c]);
    }
}

void QueryModel::refresh()
{
    beginResetModel();
    mapColumns();
    m_rows = m_query && m_query->active() ? m_query->recordCount() : 0;
    endResetModel();
}

int QueryModel::fieldIndex(int column) const
{
    return column >= 0 && column < m_fieldOf.size() ? m_fieldOf[column] : -1;
}

const Value& QueryModel::cell(int row, int column) const
{
    // cell() returns a reference, so the null it hands out must outlive the call.
    static const Value none = Value::null();
    const int field = fieldIndex(column);
    if (!m_query || field < 0 || row < 0 || row >= m_rows)
        return none;
    return m_query->cell(row, field);
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fieldOf.size());
}

static bool truthy(const Value& v)
{
    try {
        return !v.isEmptyOrNull() && v.asBool();
    } catch (...) {
        return false;
    }
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Value& v = cell(index.row(), index.column());
    const bool check = index.column() == m_checkColumn;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(v.asString());
    case Qt::CheckStateRole:
        return check ? QVariant(truthy(v) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case ValueRole:
        return QVariant::fromValue(v);
    case SortRole:
        // Empty cells have no sort value, and Qt orders those after the others in an ascending
        // sort.
        if (v.isEmptyOrNull())
            return {};
        try {
            if (v.kind() == ValueKind::Date)
                return v.asDateSerial();
            // As numbers 9 sorts before 10; as text "10" would come first. A conversion that
            // throws falls through to the text.
            if (v.isNumeric())
                return v.asFloat();
            if (v.kind() == ValueKind::Bool)
                return v.asBool() ? 1 : 0;
        } catch (...) { }
        return v.asString();
    default:
        return {};
    }
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != m_checkColumn)
        return false;
    const int field = fieldIndex(index.column());
    if (!m_query || field < 0)
        return false;
    // Only a full tick stores true; a partial state stores false.
    const bool on = value.toInt() == Qt::Checked;
    m_query->setCell(index.row(), field, Value(on));
    emit dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag Qt's delegate ignores clicks on the box.
    if (index.isValid() && index.column() == m_checkColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section >= 0 && section < m_captions.size() ? QVariant(m_captions[section])
                                                           : QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(int(m_headerAlignment));
    return {};
}

} // namespace platform::widgets
