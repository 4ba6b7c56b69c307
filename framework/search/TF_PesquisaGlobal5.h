#pragma once
// Ordered search dialog: the search dialog over a caller's statement with an initial ordering,
// a hidden ROWID column, the Localizar button and the single-hit rule (a search that finds one
// row ends the dialog with it). One shared instance per module; used for the FUNRURAL supplier
// search as Open(sql, 1, 2, 1, pgWordSearch, "").

#include "OrderedSearchDialog.h"
#include "pgStyle.h"

class TF_PesquisaGlobal5 : public framework::search::OrderedSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(platform::db::Session& session, QWidget* parent = nullptr);

    // As TF_PesquisaGlobal2::Open; ResultField and DefaultField count a ROWID column too.
    // OrderField is the label to order by at first (written between quotes as given), or empty.
    platform::runtime::Value Open(const QString& SQL, int ResultField, int DefaultField,
        int DefaultOperator, pgStyle Style, const QString& OrderField);

    static framework::search::Predicate Predicado(const QString& operador, const QString& valor);

    void prepare(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
        pgStyle Style, const QString& OrderField);
    platform::runtime::Value finish(int modalResult);

private:
    int m_resultField = 1;
};
