#pragma once
// Grid search dialog with selection: searches a caller's statement (set in parametrosPesquisa,
// not passed to Open) in a grid that can carry a check-box column, and filters rows by an
// active/inactive flag column. Returns one value, or with multi-selection the values of every
// ticked row. One shared instance per module, owned by the application object.

#include "SearchDialogBase.h"
#include "TParametrosPesquisa.h"

#include <QStringList>
#include <optional>

class QCheckBox;

class TF_PesquisaGlobal5Report : public framework::search::SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(platform::db::Session& session, QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros();

    // OK: the chosen values as text ("" for null); an empty list when nothing was there to
    // choose. Otherwise nullopt. parametrosPesquisa is reset either way. An error on the way is
    // routed to the exception handler and gives nullopt.
    std::optional<QStringList> Open();

    static framework::search::Predicate Predicado(const QString& operador, const QString& valor);

    // Open's steps before and after the modal show.
    void prepare();
    std::optional<QStringList> finish(int modalResult);

    // Wraps the statement ("SELECT T.*  FROM (" ... ") T ") and opens it unfiltered.
    void MontaSQL();
    // Search with the panel's choices and the active boxes, then the single-hit rule (silent
    // abort on two or more rows).
    void B_LocalizaClick();
    void Localizar1Click();
    // The show's focus, the active boxes set to "Ativos" only, and the first search, queued so it
    // runs inside the modal loop.
    void showSearch();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void Word_SearchChange();

    // The SEL flag of a row of the query (0-based, query order).
    bool isTicked(int row) const;
    void setTicked(int row, bool on);
    // Whether the active filter is in use for this Open.
    bool activeFilterShown() const { return m_ativoShown; }
    // The colour a row's text is drawn in (inactive rows in red).
    QColor rowTextColor(int row) const;
    // Sorts the grid locally by a column, as a click on its title does.
    void sortGrid(int column, Qt::SortOrder order);
    // Rows in the grid's order, as query rows.
    QList<int> gridOrder() const;

    int Tag = 0;

    // What the grid shows (rows in query order).
    framework::search::QueryRowsModel& model() const { return packModel(); }

    QTableView* cxGrid1 = nullptr; // the pack grid
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QToolButton* B_Localiza = nullptr;

protected:
    void formShow() override;
    void gridRefreshed() override;

private:
    enum class Mark { All, None, Invert };
    void markRows(Mark mark);
    int selColumn() const;

    bool m_ativoShown = false;
    int m_activeColumn = -1;
    bool m_multi = false;
};
