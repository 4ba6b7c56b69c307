/*
 * Runs a caller's statement in the base dialog's grid and lets the user narrow or reorder the
 * rows. prepareOrdered has to come before the window is shown, because it opens the query and sets
 * the Tag that formShow reads. Searches and title clicks then go through the base's
 * applyPanelSearch and orderByColumn, whose refresh comes back here through gridRefreshed.
 */
#include "OrderedSearchDialog.h"

#include "search_support_p.h"

#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/db_grid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace framework::search {

using platform::runtime::connectGuarded;

OrderedSearchDialog::OrderedSearchDialog(
    platform::db::Session& session, bool hideRowid, QWidget* parent)
    : SearchDialogBase(session, operatorsGlobal5(), GridKind::Data, parent)
    , m_hideRowid(hideRowid)
{
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1->setText(QStringLiteral("Localizar"));
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"));
    // Matches the empty search text at the start; textChanged keeps the two in step from then on.
    B_Localiza->setEnabled(false);

    setPopupMenu(this, PopupMenu1);
    setPopupMenu(DBGrid1, PopupMenu1);
    setPopupMenu(Word_Search, PopupMenu2);

    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OKClick(); });
    connectGuarded(DBGrid1, &platform::widgets::DbGrid::titleClicked, this,
        [this](int column) { DBGrid1TitleClick(column); });
}

void OrderedSearchDialog::prepareOrdered(const QString& SQL, int DefaultField, int DefaultOperator,
    bool wordSearch, const QString& OrderField)
{
    closeQuery();
    QStringList lines = wrapStatement(SQL);
    // An OrderField of blanks only counts as no ordering, and the wrapped statement then runs
    // without an extra line.
    if (!OrderField.trimmed().isEmpty())
        lines << initialOrderLine(OrderField);
    query().setSql(lines);
    openQuery();

    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillFieldList();
        int rowid = -1;
        for (int i = 0; i < ComboBox1->count(); ++i) {
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID"))
                rowid = i;
        }
        // Selected while ROWID is still listed, so that DefaultField counts it. With ROWID, CODE,
        // NAME and index 2 selected, removing index 0 gives 2 - 1 = 1, still NAME; had ROWID
        // itself been selected, the result is -1, no selection.
        selectOneBased(ComboBox1, DefaultField);
        if (rowid >= 0) {
            // The selection stays on its column; QComboBox would move it to a neighbour when the
            // selected entry itself goes, so it is set explicitly.
            const int selected = ComboBox1->currentIndex();
            ComboBox1->removeItem(rowid);
            ComboBox1->setCurrentIndex(selected == rowid ? -1
                    : selected > rowid                   ? selected - 1
                                                         : selected);
        }
        selectOneBased(ComboBox2, DefaultOperator);
        Tag = 1;
    } else {
        Tag = 0;
    }
}

void OrderedSearchDialog::formShow()
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void OrderedSearchDialog::gridRefreshed()
{
    // The base calls this after each refresh, so the hiding is redone whenever the columns may
    // have changed.
    if (m_hideRowid)
        QueryAfterOpen();
}

void OrderedSearchDialog::QueryAfterOpen()
{
    // ROWID is there for the caller's indexes, never for the user's eyes.
    const QStringList names = columnNames();
    // Other columns are explicitly shown, which brings back one hidden at the same position by an
    // earlier statement. A closed query has no names and the loop does nothing.
    for (int c = 0; c < names.size(); ++c)
        DBGrid1->setColumnHidden(c, names.at(c).toUpper() == QLatin1String("ROWID"));
}

void OrderedSearchDialog::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void OrderedSearchDialog::B_LocalizaClick()
{
    applyPanelSearch();
    const int rows = rowCount();
    // Without a hit the dialog stays open on the empty grid and the caller continues normally.
    if (rows == 0)
        return;
    setCurrentRow(0);
    // The throw also skips the rest of Localizar1Click, so its setFocus does not run. Exactly one
    // row passes on to acceptSingleHit.
    if (rows >= 2)
        throw platform::runtime::SilentAbort();
    acceptSingleHit();
}

void OrderedSearchDialog::acceptSingleHit() { B_OKClick(); }

void OrderedSearchDialog::Localizar1Click()
{
    B_LocalizaClick();
    DBGrid1->setFocus();
}

// The index is looked up in columnNames(), where hidden ROWID columns still count.
void OrderedSearchDialog::DBGrid1TitleClick(int column) { orderByColumn(column); }

} // namespace framework::search
