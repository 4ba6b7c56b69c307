#pragma once
// The data grid over a query (the old platform's data grid): one row per
// fetched row, the grid's current row is the query's current record, a
// current column (selectedIndex), a title-click signal, hidden columns and
// an optional extended (multi-row) selection. Read-only.
//
// The form-level Enter rule treats this class, and only this class, as a data
// grid (next column, wrapping).

#include <QTableView>

namespace platform::db {
class Query;
}

namespace platform::widgets {

class QueryModel;

class DbGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const;
    QueryModel* queryModel() const { return m_model; }
    // Re-reads the query (after it was closed or changed behind the grid).
    void refresh();

    int fieldCount() const;
    // The current column; stays within 0..fieldCount()-1.
    int selectedIndex() const;
    void setSelectedIndex(int column);
    int currentRow() const;
    void setCurrentRow(int row);

    void setExtendedSelection(bool on);
    bool extendedSelection() const { return m_extended; }
    QList<int> selectedRows() const;

    // The widest a column grows to show its texts, in pixels.
    static constexpr int kMaxColumnWidth = 360;

signals:
    // A column title was clicked (the grid's OnTitleClick).
    void titleClicked(int column);

private:
    void syncRecord(const QModelIndex& current);
    void fitColumnsToContents();

    QueryModel* m_model;
    bool m_extended = false;
};

} // namespace platform::widgets
