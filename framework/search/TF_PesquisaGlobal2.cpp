/*
 * Takes a caller's statement from wrapping to the value handed back: prepare() wraps and opens it,
 * a panel search or a title click refines it, and finish() turns the modal result into a value.
 * Open() hands prepare() to the base class as a callback, so the modal use and a script share one
 * setup. Buttons, popup actions and grid signals reach the public methods through guarded
 * connections, so a click does what a direct call does.
 */
#include "TF_PesquisaGlobal2.h"

#include "search_support_p.h"

#include "platform/runtime/ui/guard.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace framework::search;
using platform::runtime::connectGuarded;
using platform::runtime::Value;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(platform::db::Session& session, QWidget* parent)
    : SearchDialogBase(session, operatorsGlobal2(), GridKind::Data, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = new platform::widgets::SpeedButton(
        QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {}, Panel1);
    panelLayout()->addWidget(B_Pesquisa);

    setPopupMenu(this, PopupMenu1);
    setPopupMenu(DBGrid1, PopupMenu1);
    setPopupMenu(Panel1, PopupMenu2);

    connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_PesquisaClick(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OKClick(); });
    connectGuarded(DBGrid1, &platform::widgets::DbGrid::titleClicked, this,
        [this](int column) { DBGrid1TitleClick(column); });
}

Predicate TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor)
{
    return predicado(operador, valor);
}

void TF_PesquisaGlobal2::prepare(
    const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    m_resultField = ResultField;
    // The instance is shared, so the query of an earlier use may still be open when the text is
    // replaced.
    closeQuery();
    query().setSql(wrapStatement(SQL));
    openQuery();
    const bool word = Style == pgWordSearch;
    B_Pesquisa->setVisible(word);
    Panel1->setVisible(word);
    // The popup action runs the same search as the button, so it goes off with the panel;
    // otherwise it could search with lists that were not filled for this statement.
    Pesquisar1->setEnabled(word);
    if (word) {
        fillFieldList();
        selectOneBased(ComboBox1, DefaultField);
        selectOneBased(ComboBox2, DefaultOperator);
    }
}

Value TF_PesquisaGlobal2::finish(int modalResult)
{
    return closeWithResult(modalResult, m_resultField);
}

Value TF_PesquisaGlobal2::Open(
    const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    return openWith(
        [&] { prepare(SQL, ResultField, DefaultField, DefaultOperator, Style); }, ResultField);
}

void TF_PesquisaGlobal2::formShow()
{
    // isVisibleTo() looks only at the parents below the dialog, so the test also holds while the
    // dialog itself is not on screen yet.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick() { applyPanelSearch(); }

void TF_PesquisaGlobal2::Localizar1Click()
{
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) { orderByColumn(column); }
