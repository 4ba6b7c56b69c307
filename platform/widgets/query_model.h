#pragma once
// The fetched rows of a db::Query as a table model. The query keeps the rows;
// the model reads them live and resets itself after every open of the query
// (the models take the query's after-open hook; several models may share one
// query). Call refresh() after closing the query or after local edits made
// behind its back. Detach the model (setQuery(nullptr)) before the query
// goes away.
//
// Columns are the query's fields in order, or the fields named in
// setColumns() (matched without regard to case; a missing field shows an
// empty column). A check column shows a check box for a boolean or numeric
// cell and stores true/false in the query's local copy of the rows.
//
// Roles: DisplayRole is the cell as text (short dates, the module's decimal
// separator); SortRole is a typed value for local sorting (numbers, date
// serials, text).

#include "platform/runtime/value.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace platform::db {
class Query;
}

namespace platform::widgets {

class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int ValueRole = Qt::UserRole + 2; // the Value itself

    explicit QueryModel(QObject* parent = nullptr);
    ~QueryModel() override;

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const { return m_query; }

    void setColumns(const QStringList& fieldNames);
    void setCheckColumn(int column) { m_checkColumn = column; }
    int checkColumn() const { return m_checkColumn; }
    void setHeaderAlignment(Qt::Alignment alignment) { m_headerAlignment = alignment; }
    void setColumnCaption(int column, const QString& caption);

    // The query field shown in a column, or -1.
    int fieldIndex(int column) const;
    const platform::runtime::Value& cell(int row, int column) const;

    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void mapColumns();

    platform::db::Query* m_query = nullptr;
    QStringList m_columnNames; // as asked; empty = every field
    QStringList m_captions; // headers shown
    QList<int> m_fieldOf; // column -> field index or -1
    int m_rows = 0;
    int m_checkColumn = -1;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace platform::widgets
