#pragma once
// Multi-selection search dialog: the ordered search dialog with a grid whose rows the user picks
// (click, Ctrl+click, Shift+click or Shift+arrows) and a "Selecionar Tudo" button; returns the
// chosen column of every picked row as text. One instance per use: create it, call Open, release
// it. Used for the FUNRURAL indicators as Open(sql, 1, 2, 3, pgWordSearchMultiplaSelecao, "").

#include "OrderedSearchDialog.h"
#include "pgStyleMultiplaSelecao.h"

#include <QList>
#include <QStringList>
#include <optional>

class TF_PesquisaMultiplaSelecao5 : public framework::search::OrderedSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(platform::db::Session& session, QWidget* parent = nullptr);

    // OK: the values of column ResultField of the selected rows, in row order (an empty list when
    // none is selected; "" for a null). Any other close: nullopt.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField,
        int DefaultOperator, pgStyleMultiplaSelecao Style, const QString& OrderField);

    static framework::search::Predicate Predicado(const QString& operador, const QString& valor);

    void prepare(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
        pgStyleMultiplaSelecao Style, const QString& OrderField);
    std::optional<QStringList> finish(int modalResult);

    // Selects every row; the current row ends on the last one.
    void B_SelecionarTudoClick();

    // The grid's selected rows (0-based, in row order) and a way to pick them as a user would.
    QList<int> selectedRows() const;
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The query is called QueryConsulta on this screen.
    platform::db::Query& QueryConsulta() { return query(); }

    QToolButton* B_SelecionarTudo = nullptr;

protected:
    void acceptSingleHit() override;
    void gridRefreshed() override;

private:
    int m_resultField = 1;
};
