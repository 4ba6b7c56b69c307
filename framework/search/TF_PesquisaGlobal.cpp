/*
 * Runs a caller's statement in a modal window and hands back a value from the chosen row. Showing
 * the window binds the search parameter, if used, and opens the query; a search binds a new value
 * and reopens it, while a title click rewrites the statement's ordering. OK and Cancel only set
 * the modal result, and finish then reads the row before closing the query. The query and the grid
 * are separate states, so the steps that open or close the query re-read the grid afterwards, on
 * failure too.
 */
#include "TF_PesquisaGlobal.h"

#include "SearchDialogScript.h"
#include "SearchStatement.h"
#include "search_support_p.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/runtime/ui/wait_cursor.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/query_model.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace framework::search;
using platform::runtime::connectGuarded;
using platform::runtime::Value;

namespace {
QToolButton* toolButton(
    QWidget* parent, QLayout* layout, const QString& name, const QString& caption)
{
    auto* b = new platform::widgets::SpeedButton(name, caption, {}, parent);
    layout->addWidget(b);
    return b;
}
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(platform::db::Session& session, QWidget* parent)
    : platform::runtime::Form(parent)
    , m_query(session, QStringLiteral("Data_Base"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(600, 400);
    setCenteredOnOwner(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QFrame(this);
    // Without this the frame would not paint the white Window colour set below.
    toolbar->setAutoFillBackground(true);
    QPalette white = toolbar->palette();
    white.setColor(QPalette::Window, Qt::white);
    toolbar->setPalette(white);
    auto* tools = new QHBoxLayout(toolbar);
    B_OK = toolButton(toolbar, tools, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = toolButton(toolbar, tools, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = toolButton(toolbar, tools, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    tools->addStretch(1);
    root->addWidget(toolbar);

    Panel1 = new QFrame(this);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QHBoxLayout(Panel1);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The three buttons share Panel1 as parent, which is what makes Qt treat them as mutually
    // exclusive; no button group is needed.
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new platform::widgets::SpeedButton(
        QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {}, Panel1);
    panel->addWidget(Label1);
    panel->addWidget(RadioButton1);
    panel->addWidget(RadioButton2);
    panel->addWidget(RadioButton3);
    panel->addWidget(Word_Search, 1);
    panel->addWidget(B_Pesquisa);
    root->addWidget(Panel1);

    DBGrid1 = new platform::widgets::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&m_query);
    // Tab moves from cell to cell instead of leaving the grid.
    DBGrid1->setTabKeyNavigation(true);
    root->addWidget(DBGrid1, 1);

    const SearchMenus menus = buildSearchMenus(this, QStringLiteral("Pesquisar2"));
    PopupMenu1 = menus.grid;
    Pesquisar1 = menus.search;
    OK1 = menus.ok;
    Cancela1 = menus.cancel;
    PopupMenu2 = menus.panel;
    Pesquisar2 = menus.find;
    // The dialog itself has no menu: F3 and Esc act while the grid has the focus.
    setPopupMenu(DBGrid1, PopupMenu1);
    setPopupMenu(Panel1, PopupMenu2);

    // Buttons, menu entries and the grid's double click all lead to the same public methods, so a
    // script that calls those takes the same path as a user.
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_PesquisaClick(); });
    connectGuarded(Pesquisar2, &QAction::triggered, this, [this] { Pesquisar2Click(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OKClick(); });
    connectGuarded(DBGrid1, &platform::widgets::DbGrid::titleClicked, this,
        [this](int column) { DBGrid1TitleClick(column); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QString TF_PesquisaGlobal::wordSearchValue(const QString& typed) const
{
    // With " ana " typed, the modes give %ANA%, ANA% and %ANA. Only the value is upper-cased here;
    // folding the column is up to the caller's statement. Empty text leaves bare wildcards, which
    // match any text that is not NULL.
    const QString t = trimControl(databaseUpper(typed));
    if (RadioButton2->isChecked())
        return t + QLatin1Char('%');
    if (RadioButton3->isChecked())
        return QLatin1Char('%') + t;
    return QLatin1Char('%') + t + QLatin1Char('%');
}

void TF_PesquisaGlobal::refreshGrid()
{
    // The re-read comes first so that the current row is set on the rows just loaded.
    DBGrid1->refresh();
    syncCurrentRow(DBGrid1, m_query);
}

int TF_PesquisaGlobal::rowCount() const { return m_query.active() ? m_query.recordCount() : 0; }

void TF_PesquisaGlobal::setCurrentRow(int row)
{
    // Rows count from 0 and record numbers from 1: of five rows, row 4 is record 5, and row 5 is
    // ignored, leaving the current row as it was.
    if (!m_query.active() || row < 0 || row >= m_query.recordCount())
        return;
    m_query.setRecNo(row + 1);
    syncCurrentRow(DBGrid1, m_query);
}

void TF_PesquisaGlobal::reopen()
{
    m_query.close();
    try {
        m_query.open();
    } catch (...) {
        // The old result is already closed here, so the grid must stop showing its rows before the
        // error travels on.
        refreshGrid();
        throw;
    }
    refreshGrid();
}

void TF_PesquisaGlobal::formShow() { showSearch(); }

void TF_PesquisaGlobal::showSearch()
{
    Pesquisar1->setEnabled(WordSearch);
    // The typed text is emptied on every show, but the mode buttons are left alone, so a mode
    // picked earlier still applies when the dialog is shown again.
    Word_Search->clear();
    if (WordSearch) {
        Panel1->setVisible(true);
        Word_Search->setFocus();
        // The statement must carry :WordSearch; a missing one fails here, by name.
        m_query.param(QStringLiteral("WordSearch")).setAsString(wordSearchValue(QString()));
    } else {
        Panel1->setVisible(false);
    }
    reopen();
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // Only the parameter's value changes, so an ordering added by a title click survives the
    // search. This needs a statement with the parameter; when WordSearch is false, showSearch
    // hides the panel and disables Pesquisar1.
    m_query.param(QStringLiteral("WordSearch")).setAsString(wordSearchValue(Word_Search->text()));
    reopen();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_PesquisaClick();
    // Reached only when the search succeeds; after an error the focus stays where it was.
    DBGrid1->setFocus();
}

// No value is read and no row is required here; finish deals with both once the modal loop has
// ended.
void TF_PesquisaGlobal::B_OKClick() { setModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick() { setModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    try {
        OrdenaGridSQL(DBGrid1, column);
    } catch (...) {
        // The grid was already re-read by the failed call; this also puts it on the query's
        // current row.
        refreshGrid();
        throw;
    }
}

Value TF_PesquisaGlobal::finish(int modalResult)
{
    Value result = Value::null();
    try {
        if (modalResult == mrOk) {
            // Must run before the query is closed below. ResultField counts from 1, so 1 reads
            // field 0.
            result = currentValue(m_query, ResultField - 1);
            // One value per column; OK on an empty list leaves them Null.
            std::vector<Value> row;
            if (m_query.active()) {
                const bool empty = m_query.isEmpty();
                for (int c = 0; c < m_query.fieldCount(); ++c)
                    row.push_back(empty ? Value::null() : m_query.field(c).value());
            }
            // Replaced only after every column was read, so an exception halfway leaves the row of
            // the previous OK intact. A cancelled dialog does not get here and keeps that row too.
            Results = std::move(row);
            m_hasResults = true;
        }
    } catch (...) {
        m_query.close();
        refreshGrid();
        throw;
    }
    m_query.close();
    refreshGrid();
    return result;
}

Value TF_PesquisaGlobal::Open()
{
    int modalResult = mrCancel;
    try {
        modalResult = runSearchModal(*this);
    } catch (...) {
        // finish is not reached when the modal run throws, so the query is closed here as well;
        // the shared instance must not stay open between uses.
        m_query.close();
        refreshGrid();
        throw;
    }
    return finish(modalResult);
}

Value TF_PesquisaGlobal::GetResults(int index) const
{
    if (!m_hasResults)
        throw platform::runtime::Exception(
            QStringLiteral("Nenhum registro foi confirmado nesta pesquisa"));
    // Checked before the cast to size_t, where 0 or a negative index would wrap to a huge number.
    // With three columns, 1 to 3 are accepted.
    if (index < 1 || index > int(Results.size()))
        throw platform::runtime::Exception(
            QStringLiteral("Coluna %1 fora do intervalo 1 a %2").arg(index).arg(Results.size()));
    return Results.at(size_t(index - 1));
}

void OrdenaGridSQL(platform::db::Query& query, const QString& fieldName)
{
    platform::runtime::WaitCursor wait;
    const QStringList previous = query.sql();
    // Changing the text may lose the values, so they are carried over by name.
    std::vector<std::pair<QString, Value>> params;
    // Names and values are collected while the old text is still set.
    for (int i = 0; i < query.paramCount(); ++i)
        params.emplace_back(query.paramAt(i).name(), query.paramAt(i).value());
    // Matching by name rather than position copes with a rewrite that drops a parameter, for
    // example one used only in the old ordering: it is not found and is skipped.
    auto restoreParams = [&] {
        for (const auto& [name, value] : params) {
            if (platform::db::Param* p = query.findParam(name))
                p->setValue(value);
        }
    };

    // The final line break is the one reorderText takes off again.
    const QString t = previous.join(QLatin1Char('\n')) + QLatin1Char('\n');
    query.close();
    query.setSql(reorderText(t, fieldName));
    restoreParams();
    try {
        query.open();
    } catch (...) {
        platform::runtime::messageDlg(QStringLiteral("Erro no filtro!"),
            platform::runtime::MsgDlgType::Error, platform::runtime::MsgButton::OK);
        // The rollback mirrors the attempt: close, text, values, open. If this last open fails as
        // well, its own exception leaves the function instead of the silent abort.
        query.close();
        query.setSql(previous);
        restoreParams();
        query.open();
        throw platform::runtime::SilentAbort();
    }
}

void OrdenaGridSQL(platform::widgets::DbGrid* grid, int column)
{
    platform::db::Query* query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    // The clicked grid column is translated to a field index, as the two need not be equal.
    const int field = grid->queryModel()->fieldIndex(column);
    // The name has to be taken now, because the reordering closes the query.
    const QString name
        = query->active() && field >= 0 ? query->field(field).fieldName() : QString();
    try {
        OrdenaGridSQL(*query, name);
    } catch (...) {
        // The query has been closed and possibly reopened with the previous text by now, so the
        // grid is re-read before the exception goes on.
        grid->refresh();
        throw;
    }
    grid->refresh();
}
