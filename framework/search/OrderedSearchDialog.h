#pragma once
// The ordered search dialog's behaviour, shared by TF_PesquisaGlobal5 and
// TF_PesquisaMultiplaSelecao5: an initial ordering chosen by the caller, a ROWID column that
// counts for the caller's indexes but is never searchable, the Localizar button that follows the
// search text, Tag with the show's focus, and the single-hit rule (one row found ends the dialog
// with that row; two or more go back to the first row and end the key's action silently).

#include "SearchDialogBase.h"

namespace framework::search {

class OrderedSearchDialog : public SearchDialogBase
{
    Q_OBJECT
public:
    // Search with the panel's choices, then the single-hit rule. Throws the silent abort on two
    // or more rows, so whatever the key would do next does not run.
    void B_LocalizaClick();
    // Search; the grid takes the focus unless the search found two or more rows.
    void Localizar1Click();
    // Orders by the clicked column (0-based); replaces the initial ordering, keeps the filter.
    void DBGrid1TitleClick(int column);
    // Localizar follows the search text.
    void Word_SearchChange();
    // After every opening of the query (TF_PesquisaGlobal5 only): hides the ROWID columns.
    void QueryAfterOpen();

    // 1 while the search panel is in use, 0 otherwise; set by every prepare.
    int Tag = 0;

    QToolButton* B_Localiza = nullptr;

protected:
    OrderedSearchDialog(platform::db::Session& session, bool hideRowid, QWidget* parent);

    // Open's steps before the modal show: wrap, initial ordering, open, panel and lists.
    void prepareOrdered(const QString& SQL, int DefaultField, int DefaultOperator, bool wordSearch,
        const QString& OrderField);

    // What accepting a single hit does before OK (the multi-selection dialog selects the row).
    virtual void acceptSingleHit();

    void formShow() override;
    void gridRefreshed() override;

private:
    bool m_hideRowid;
};

} // namespace framework::search
