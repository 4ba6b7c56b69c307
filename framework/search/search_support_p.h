#pragma once
// Not API: pieces the search dialogs share (the grid model over their query, the search and
// ordering steps, the case-mode buttons).

#include "SearchStatement.h"

#include "platform/runtime/value.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QAction;
class QComboBox;
class QMenu;
class QWidget;
class QRadioButton;
class QTableView;

namespace platform::db {
class Query;
}

namespace framework::search {

// The rows of a query as a read-only table (every row is fetched by the query already). The model
// does not watch the query: the dialogs call refresh() after each open or close.
class QueryRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryRowsModel(platform::db::Query& query, QObject* parent = nullptr);

    void refresh();
    // One row's cells changed in the query's local copy.
    void refreshRow(int row);

    // A column shown as a check box that stores "1" / "0" in the query's local copy of the rows
    // (nothing is written to the database); -1 for none.
    void setCheckColumn(int column) { m_checkColumn = column; }
    int checkColumn() const { return m_checkColumn; }
    // Extra roles (colours) per cell; return an invalid QVariant to keep the default.
    using Decorator = std::function<QVariant(int row, int column, int role)>;
    void setDecorator(Decorator decorator) { m_decorator = std::move(decorator); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    platform::db::Query& query() const { return m_query; }

private:
    platform::db::Query& m_query;
    int m_rows = 0;
    int m_columns = 0;
    QStringList m_names;
    int m_checkColumn = -1;
    Decorator m_decorator;
};

// The two context menus of the search dialogs: the grid's (Pesquisar F3, OK Enter, Cancela Esc)
// and the search panel's single "&Localizar" (Enter), whose action is named `findName`.
struct SearchMenus
{
    QMenu* grid = nullptr;
    QAction* search = nullptr;
    QAction* ok = nullptr;
    QAction* cancel = nullptr;
    QMenu* panel = nullptr;
    QAction* find = nullptr;
};
SearchMenus buildSearchMenus(QWidget* owner, const QString& findName);

// The case mode the three radio buttons choose (the third one being Idêntico).
CaseMode caseModeOf(const QRadioButton* maiusculas, const QRadioButton* minusculas);

// The search step shared by the dialogs: the query's filter line is replaced, the typed text is
// bound to VALOR_PESQUISA and the query opened. On failure the query stays closed with the new
// line in place; the error propagates.
void applySearch(platform::db::Query& query, const QString& column, const QString& operador,
    CaseMode mode, const QString& typed);

// Title-click ordering: the ordering lines are replaced and the query opened.
void applyOrder(platform::db::Query& query, const QString& column);

// Selects entry `oneBased` - 1, or none when out of range.
void selectOneBased(QComboBox* box, int oneBased);

// The value of a 0-based column of the query's current row, typed; Null on an empty result. A
// column outside the result is an error, not a silent Null.
platform::runtime::Value currentValue(platform::db::Query& query, int column);

// A value as the list-returning dialogs give it: text, and "" for null.
QString valueText(const platform::runtime::Value& value);

// Rows of a view that may sort locally (a proxy model) against rows of the query.
int sourceRowOf(const QAbstractItemView* view, int viewRow);
int viewRowOf(const QAbstractItemView* view, int sourceRow);

// Puts the view's current row on the query's current row.
void syncCurrentRow(QAbstractItemView* view, platform::db::Query& query);

} // namespace framework::search
