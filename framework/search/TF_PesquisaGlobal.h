#pragma once
// Word-search dialog: runs a statement the caller wrote with a parameter WordSearch and lets the
// user change only that parameter's value (contains / starts with / ends with the typed text,
// upper-cased as the database's Upper() does it, accented letters too). Returns one column of the
// chosen row and keeps the whole row for GetResults. One shared instance per module.
//
// Before Open() the caller sets Query()'s text (with :WordSearch when WordSearch is true),
// ResultField and WordSearch. Tests and scripts drive the steps without a loop: FormShow work
// runs on show (or through showSearch()), then B_PesquisaClick(), OrdenaGridSQL, finish().

#include "platform/db/query.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/value.h"
#include "platform/widgets/db_grid.h"

#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace platform::db {
class Session;
}

class TF_PesquisaGlobal : public platform::runtime::Form
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(platform::db::Session& session, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // 1-based column Open returns.
    int ResultField = 1;
    // True: the search panel drives the parameter WordSearch; false: the statement as it is.
    bool WordSearch = false;

    platform::db::Query& Query() { return m_query; }

    // OK: the value of column ResultField of the current row, and the whole row is kept for
    // GetResults. Otherwise Null, and the row of the previous OK stays.
    platform::runtime::Value Open();
    platform::runtime::Value finish(int modalResult);

    // Column `index` (1-based) of the row confirmed by the last OK. Throws outside 1..columns or
    // before any OK.
    platform::runtime::Value GetResults(int index) const;

    // The parameter's value for a typed text in the chosen mode ("%T%", "T%" or "%T").
    QString wordSearchValue(const QString& typed) const;

    // The show's work (FormShow): panel, empty text, parameter, open.
    void showSearch();
    // Sets the parameter from the text and mode, then reopens.
    void B_PesquisaClick();
    // Search, then the grid takes the focus.
    void Pesquisar2Click();
    void B_OKClick();
    void B_CancelaClick();
    // Title click: OrdenaGridSQL on this dialog's query.
    void DBGrid1TitleClick(int column);

    int rowCount() const;
    void setCurrentRow(int row);
    void refreshGrid();

    platform::widgets::DbGrid* DBGrid1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr; // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr; // "Finalizado por"
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Pesquisar2 = nullptr;

protected:
    void formShow() override;

private:
    // Closes and opens the query; the grid is re-read either way.
    void reopen();

    platform::db::Query m_query;
    std::vector<platform::runtime::Value> Results;
    bool m_hasResults = false;
};

// Reorders a query by a clicked column, rewriting its own text: the first WHERE condition stays,
// any ordering goes, and ` order by "COL" ASC /* ORDER ASC */` is added (DESC when the same
// column was just ordered ascending). Parameter values survive. When the reordered statement
// fails: the error box "Erro no filtro!", the previous text back and reopened, and a silent abort.
void OrdenaGridSQL(platform::db::Query& query, const QString& fieldName);
// The grid form: does nothing unless the grid shows a query.
void OrdenaGridSQL(platform::widgets::DbGrid* grid, int column);
