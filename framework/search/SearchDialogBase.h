#pragma once
// The window the search dialogs over a caller's statement are made of: the query on "Data_Base",
// the read-only grid over it, the search panel (field list, operator list, search text, case
// buttons), the toolbar's OK / Cancela / hidden Tabela, and the two context menus. Each dialog
// adds its own buttons, decides which control carries which menu and supplies the search.
//
// The widgets keep the names the screens have always had, so a test or the host's script mode can
// reach them; the operations below are what a user's keys and clicks run.

#include "SearchStatement.h"

#include "platform/db/query.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/value.h"
#include "platform/widgets/db_grid.h"

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace platform::db {
class Session;
}

namespace framework::search {

class QueryRowsModel;

class SearchDialogBase : public platform::runtime::Form
{
    Q_OBJECT
public:
    ~SearchDialogBase() override;

    platform::db::Query& query() { return m_query; }
    const platform::db::Query& query() const { return m_query; }
    // The grid as a table view, whichever kind the dialog has.
    QTableView* gridView() const { return m_view; }

    // The row the grid shows as current (0-based), -1 on an empty or closed result.
    int currentRow() const;
    void setCurrentRow(int row);
    int rowCount() const;

    // The typed search text and the case buttons.
    void setSearchText(const QString& text);
    void setCaseMode(CaseMode mode);
    CaseMode caseMode() const;

    // Labels of the result's columns, in column order (hidden columns included).
    QStringList columnNames() const;
    bool isColumnHidden(int column) const;

    // The width the dialog opens with at the least (wider for the grid's texts or the panel), and
    // how many capitals the search text box shows at the least.
    static constexpr int kOpeningWidth = 640;
    static constexpr int kSearchTextChars = 20;

    // Toolbar, grid and menu actions.
    void B_OKClick();
    void B_CancelaClick();

    // The data grid over the query (null in a dialog with a pack grid).
    platform::widgets::DbGrid* DBGrid1 = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

protected:
    // Data: the old platform's data grid (DbGrid). Pack: the grid pack's table with a check-box
    // column, local sorting and row colours (QueryRowsModel behind a sorting proxy).
    enum class GridKind { Data, Pack };

    SearchDialogBase(platform::db::Session& session, const QStringList& operators, GridKind kind,
        QWidget* parent);

    // The pack grid's model (Pack dialogs only).
    QueryRowsModel& packModel() const { return *m_model; }

    // Re-reads the query into the grid and puts the grid on the query's current row. Runs after
    // every open and close.
    void refreshGrid();
    // Runs at the end of every refreshGrid() (a dialog hides columns here).
    virtual void gridRefreshed() { }

    // Every show opens the dialog wide enough for the grid's texts (never narrower than
    // kOpeningWidth nor wider than the screen), then centres it on its owner.
    void showEvent(QShowEvent* event) override;

    // Opens the query and refreshes the grid; the grid is refreshed also when the open fails.
    void openQuery();
    void closeQuery();

    // Fills the field list with the result's labels.
    void fillFieldList();

    // A toolbar button with the screens' look.
    QToolButton* addToolButton(
        const QString& name, const QString& caption, const QString& hint = QString());

    QHBoxLayout* toolbarLayout() const { return m_toolbar; }
    QHBoxLayout* panelLayout() const { return m_panelLayout; }

    // What a search step gives the shared filter-line rewrite.
    void applyPanelSearch();

    // Title click: the query ordered by the clicked column's label; the grid is re-read either way.
    void orderByColumn(int column);

    // Open for the dialogs that return one column: `prepare`, then the modal show (the query is
    // closed when either fails), then closeWithResult.
    platform::runtime::Value openWith(const std::function<void()>& prepare, int resultField);
    // Open's end: on OK the value of the 1-based column `resultField` of the current row,
    // otherwise Null; the query is closed either way.
    platform::runtime::Value closeWithResult(int modalResult, int resultField);

private:
    void widenForTexts();

    platform::db::Query m_query;
    QTableView* m_view = nullptr;
    QueryRowsModel* m_model = nullptr;
    QHBoxLayout* m_toolbar = nullptr;
    QHBoxLayout* m_panelLayout = nullptr;
};

} // namespace framework::search
