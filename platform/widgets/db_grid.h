#pragma once
// The data grid over a query (the old platform's data grid): one row per
// fetched row, the grid's current row is the query's current record, a
// current column (selectedIndex), a title-click signal, hidden columns and
// an optional extended (multi-row) selection. Read-only.
//
// Columns are as wide as their texts (up to a cap), the last one takes the
// room left, and a cell still too narrow for its text shows it whole as a
// tooltip.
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

    // The widest a column grows to show its texts, in pixels. The last
    // column has no cap: it takes the room left, and widthForTexts() asks
    // for all of its text.
    static constexpr int kMaxColumnWidth = 360;

    // The grid's width that shows every column at its fitted width and the
    // last one whole (frame, row titles and a vertical scroll bar included).
    int widthForTexts() const;
    // The whole text of a cell too narrow for it; empty when it fits.
    QString cutCellText(const QModelIndex& index) const;

signals:
    // A column title was clicked (the grid's OnTitleClick).
    void titleClicked(int column);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void syncRecord(const QModelIndex& current);
    void fitColumnsToContents();
    // The last column takes the room the others leave in the viewport.
    void fitLastColumn();
    int lastVisibleColumn() const;
    // What column c needs for its title and texts, uncapped.
    int textWidth(int column) const;

    QueryModel* m_model;
    bool m_extended = false;
};

} // namespace platform::widgets
