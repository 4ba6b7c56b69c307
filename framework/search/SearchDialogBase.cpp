/*
 * Builds the window shared by the search dialogs and keeps its grid, search panel and query in
 * step. openWith drives one use: it runs the caller's prepare step, shows the window modally, then
 * reads the chosen value and closes the query. In between, opening, searching and ordering all
 * change m_query and finish in refreshGrid, even when they fail, so that the grid follows the
 * query's state. Records are numbered from 1 in the query and rows from 0 in this class, and the
 * conversions are made here.
 */
#include "SearchDialogBase.h"

#include "SearchDialogScript.h"
#include "search_support_p.h"

#include "platform/runtime/ui/guard.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace framework::search {

using platform::runtime::connectGuarded;

SearchDialogBase::SearchDialogBase(
    platform::db::Session& session, const QStringList& operators, GridKind kind, QWidget* parent)
    : platform::runtime::Form(parent)
    , m_query(session, QStringLiteral("Data_Base"))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(kOpeningWidth, 420);
    setCenteredOnOwner(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A child widget paints its palette's Window colour only with this set; without it the white
    // below would not show.
    toolbar->setAutoFillBackground(true);
    QPalette white = toolbar->palette();
    white.setColor(QPalette::Window, Qt::white);
    toolbar->setPalette(white);
    // Has to exist before the first addToolButton call, which appends to it. Buttons appear in the
    // order they are added, so those of derived constructors come after these.
    m_toolbar = new QHBoxLayout(toolbar);
    m_toolbar->setContentsMargins(4, 5, 4, 3);
    root->addWidget(toolbar);

    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false); // kept for the screens' layout; it never had an action

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    m_panelLayout = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumContentsLength(14);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    ComboBox2->addItems(operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    // What was typed must be readable: room for kSearchTextChars capitals, whatever the other
    // controls of the panel take.
    Word_Search->setMinimumWidth(
        Word_Search->fontMetrics().horizontalAdvance(QString(kSearchTextChars, QLatin1Char('X')))
        + 2 * Word_Search->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // Radio buttons with the same parent exclude each other, so checking one is enough here and in
    // setCaseMode.
    RadioMaiuscula->setChecked(true);
    m_panelLayout->addWidget(ComboBox1);
    m_panelLayout->addWidget(ComboBox2);
    m_panelLayout->addWidget(Word_Search, 1);
    m_panelLayout->addWidget(RadioMaiuscula);
    m_panelLayout->addWidget(RadioMinuscula);
    m_panelLayout->addWidget(RadioIdentico);
    root->addWidget(Panel1);

    // Later code tells the two kinds of grid apart by testing DBGrid1, while m_view points to the
    // grid in use in both cases.
    if (kind == GridKind::Data) {
        DBGrid1 = new platform::widgets::DbGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setQuery(&m_query);
        m_view = DBGrid1;
    } else {
        // The pack grid sorts locally; its rows are told apart from the query's through the
        // proxy, and its current row is the query's current record.
        m_view = new QTableView(this);
        m_model = new QueryRowsModel(m_query, this);
        auto* proxy = new QSortFilterProxyModel(this);
        proxy->setSourceModel(m_model);
        // Sorting compares the model's edit values and not the text it displays.
        proxy->setSortRole(Qt::EditRole);
        m_view->setModel(proxy);
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_view->setSelectionMode(QAbstractItemView::SingleSelection);
        m_view->setSortingEnabled(true);
        // Enabling sorting sorts at once by the header's current section. Section -1 means no sort
        // column, so the rows start in the query's order until a title is clicked.
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Connected after setModel, because setModel gives the view a new selection model and a
        // connection to the earlier one would never fire for these rows.
        connectGuarded(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // After a local sort the view's row differs from the query's. If view row 0 shows
                // source row 4, the current record becomes 4 + 1 = 5. The active() test keeps a
                // selection change on a closed query from moving its record.
                if (current.isValid() && m_query.active())
                    m_query.setRecNo(sourceRowOf(m_view, current.row()) + 1);
            });
    }
    // Tab moves from cell to cell inside the grid instead of passing the focus on.
    m_view->setTabKeyNavigation(true);
    QFont titles = m_view->horizontalHeader()->font();
    titles.setBold(true);
    m_view->horizontalHeader()->setFont(titles);
    m_view->horizontalHeader()->setHighlightSections(true);
    root->addWidget(m_view, 1);

    const SearchMenus menus = buildSearchMenus(this, QStringLiteral("Localizar1"));
    PopupMenu1 = menus.grid;
    Pesquisar1 = menus.search;
    OK1 = menus.ok;
    Cancela1 = menus.cancel;
    PopupMenu2 = menus.panel;
    Localizar1 = menus.find;

    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
}

SearchDialogBase::~SearchDialogBase() = default;

void SearchDialogBase::showEvent(QShowEvent* event)
{
    // Before the centring of the base class, which places the window at the size it opens with.
    if (!event->spontaneous())
        widenForTexts();
    platform::runtime::Form::showEvent(event);
}

void SearchDialogBase::widenForTexts()
{
    if (!DBGrid1)
        return;
    // Without a screen the limit equals the opening width and the window does not grow. On a
    // screen 1280 wide, texts needing 2000 are cut to 1280; texts needing less than kOpeningWidth
    // leave it at kOpeningWidth, which also wins on a narrower screen.
    const int most = screen() ? screen()->availableGeometry().width() : kOpeningWidth;
    // The grid spans the window from edge to edge.
    resize(std::max(kOpeningWidth, std::min(DBGrid1->widthForTexts(), most)), height());
}

QToolButton* SearchDialogBase::addToolButton(
    const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new platform::widgets::SpeedButton(name, caption, hint, this);
    // The layout hands the button to the toolbar frame as its parent, so callers keep the returned
    // pointer but must not delete it.
    m_toolbar->addWidget(b);
    return b;
}

int SearchDialogBase::currentRow() const
{
    // -1 stands for no current row, on a closed query as well as on an empty one.
    if (!m_query.active() || m_query.isEmpty())
        return -1;
    return m_query.recNo() - 1;
}

void SearchDialogBase::setCurrentRow(int row)
{
    // Rows outside the result are ignored without an error. With 3 records, rows 0 to 2 are
    // accepted and row 2 becomes record 3.
    if (!m_query.active() || row < 0 || row >= m_query.recordCount())
        return;
    m_query.setRecNo(row + 1);
    syncCurrentRow(m_view, m_query);
}

int SearchDialogBase::rowCount() const { return m_query.active() ? m_query.recordCount() : 0; }

// A changed text emits textChanged just as typing does, so handlers connected to the field run
// here too.
void SearchDialogBase::setSearchText(const QString& text) { Word_Search->setText(text); }

void SearchDialogBase::setCaseMode(CaseMode mode)
{
    switch (mode) {
    case CaseMode::Maiusculas:
        RadioMaiuscula->setChecked(true);
        break;
    case CaseMode::Minusculas:
        RadioMinuscula->setChecked(true);
        break;
    case CaseMode::Identico:
        RadioIdentico->setChecked(true);
        break;
    }
}

// RadioIdentico is not passed: that mode is recognised by neither of the other two being checked.
CaseMode SearchDialogBase::caseMode() const { return caseModeOf(RadioMaiuscula, RadioMinuscula); }

QStringList SearchDialogBase::columnNames() const
{
    return m_query.active() ? m_query.fieldNames() : QStringList();
}

bool SearchDialogBase::isColumnHidden(int column) const { return m_view->isColumnHidden(column); }

// Only sets the result; the value is read later by closeWithResult, while the query is still open
// on the current record.
void SearchDialogBase::B_OKClick() { setModalResult(mrOk); }

void SearchDialogBase::B_CancelaClick() { setModalResult(mrCancel); }

// The order matters: the view first takes over the query's rows and columns, then its current row
// is matched to the query's record, and the hook comes last so that overrides can work on the new
// columns.
void SearchDialogBase::refreshGrid()
{
    if (DBGrid1)
        DBGrid1->refresh();
    else
        m_model->refresh();
    syncCurrentRow(m_view, m_query);
    gridRefreshed();
}

void SearchDialogBase::openQuery()
{
    try {
        m_query.open();
    } catch (...) {
        // A failed open still refreshes, so the grid does not keep rows from before. The bare
        // throw passes the original exception on to the caller.
        refreshGrid();
        throw;
    }
    refreshGrid();
}

void SearchDialogBase::closeQuery()
{
    m_query.close();
    refreshGrid();
}

void SearchDialogBase::fillFieldList()
{
    // Cleared first, since the same dialog can be prepared again and the names would otherwise
    // pile up. The query must be open by now for its field names to be those of the current
    // statement.
    ComboBox1->clear();
    ComboBox1->addItems(m_query.fieldNames());
}

void SearchDialogBase::applyPanelSearch()
{
    // Works on the panel's current choices. The refresh on both paths matters because applySearch
    // may have altered the query before it failed.
    try {
        applySearch(m_query, ComboBox1->currentText(), ComboBox2->currentText(), caseMode(),
            Word_Search->text());
    } catch (...) {
        refreshGrid();
        throw;
    }
    refreshGrid();
}

void SearchDialogBase::orderByColumn(int column)
{
    // value() returns an empty name for an index outside the list, including any index while the
    // query is closed, where at() would be out of bounds.
    const QString name = columnNames().value(column);
    try {
        applyOrder(m_query, name);
    } catch (...) {
        refreshGrid();
        throw;
    }
    refreshGrid();
}

platform::runtime::Value SearchDialogBase::closeWithResult(int modalResult, int resultField)
{
    platform::runtime::Value result = platform::runtime::Value::null();
    try {
        // The value has to be read before closeQuery, which gives up the current record.
        // resultField counts from 1, so 1 reads column 0. With any result other than mrOk the
        // caller gets null.
        if (modalResult == mrOk)
            result = currentValue(m_query, resultField - 1);
    } catch (...) {
        closeQuery();
        throw;
    }
    closeQuery();
    return result;
}

platform::runtime::Value SearchDialogBase::openWith(
    const std::function<void()>& prepare, int resultField)
{
    // An exception from prepare means the window is never shown. Both that path and a normal end
    // lead through closeQuery, so the dialog can be used again with another statement.
    int modalResult = mrCancel;
    try {
        prepare();
        modalResult = runSearchModal(*this);
    } catch (...) {
        closeQuery();
        throw;
    }
    return closeWithResult(modalResult, resultField);
}

} // namespace framework::search
