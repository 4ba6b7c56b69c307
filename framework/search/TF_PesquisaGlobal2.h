#pragma once
// Search dialog over a caller's statement: lists its rows, narrows them by one column with an
// operator and a case mode (the typed text bound as VALOR_PESQUISA), orders them by a clicked
// title, and returns one column of the chosen row. One shared instance per module; the search
// text and case mode stay from one use to the next.
//
// Open() is the modal use. Tests and scripts drive the same steps without a loop: prepare(),
// then B_PesquisaClick() / DBGrid1TitleClick() / setCurrentRow(), then finish() with the modal
// result.

#include "SearchDialogBase.h"
#include "pgStyle.h"

class TF_PesquisaGlobal2 : public framework::search::SearchDialogBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(platform::db::Session& session, QWidget* parent = nullptr);

    // Indexes are 1-based: ResultField is the column returned (it may differ from the searched
    // one), DefaultField and DefaultOperator preselect the lists (out of range: no selection).
    // OK gives the typed value of the current row's column (Null for null or an empty list); any
    // other close gives Null. A statement the database rejects throws before the dialog shows.
    platform::runtime::Value Open(
        const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    static framework::search::Predicate Predicado(const QString& operador, const QString& valor);

    // Open's steps before and after the modal show.
    void prepare(
        const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    platform::runtime::Value finish(int modalResult);

    // Search with the panel's column, operator, case mode and text. A failure propagates (the
    // guard routes it) and leaves the query closed with the failed filter line in place.
    void B_PesquisaClick();
    // Search, then the grid takes the focus.
    void Localizar1Click();
    // Orders by the clicked column (0-based), keeping the filter.
    void DBGrid1TitleClick(int column);

    QToolButton* B_Pesquisa = nullptr;

protected:
    void formShow() override;

private:
    int m_resultField = 1;
};
