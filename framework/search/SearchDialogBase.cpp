#include "SearchDialogBase.h"

#include "search_support_p.h"

#include "platform/runtime/ui/guard.h"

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
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework::search {

using platform::runtime::connectGuarded;

SearchDialogBase::SearchDialogBase(
    platform::db::Session& session, const QStringList& operators, QWidget* parent)
    : platform::runtime::Form(parent)
    , m_query(session, QStringLiteral("Data_Base"))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("Panel_ToolBar"));
    toolbar->setAutoFillBackground(true);
    QPalette white = toolbar->palette();
    white.setColor(QPalette::Window, Qt::white);
    toolbar->setPalette(white);
    m_toolbar = new QHBoxLayout(toolbar);
    m_toolbar->setContentsMargins(4, 5, 4, 3);
    root->addWidget(toolbar);

    B_OK = addToolButton(QStringLiteral("&OK"));

    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = addToolButton(QStringLiteral("&Cancela"));
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Tabela = addToolButton(QStringLiteral("&Tabela"));
    B_Tabela->setObjectName(QStringLiteral("B_Tabela"));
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
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    m_panelLayout->addWidget(ComboBox1);
    m_panelLayout->addWidget(ComboBox2);
    m_panelLayout->addWidget(Word_Search, 1);
    m_panelLayout->addWidget(RadioMaiuscula);
    m_panelLayout->addWidget(RadioMinuscula);
    m_panelLayout->addWidget(RadioIdentico);
    root->addWidget(Panel1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new QueryRowsModel(m_query, this);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(true);
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);
    root->addWidget(DBGrid1, 1);

    // The grid's current row is the query's current row.
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid() && m_query.active())
                m_query.setRecNo(sourceRowOf(DBGrid1, current.row()) + 1);
        });

    PopupMenu1 = new QMenu(this);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Pesquisar"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));

    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
}

SearchDialogBase::~SearchDialogBase() = default;

QToolButton* SearchDialogBase::addToolButton(const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFixedSize(70, 26);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(p);
    m_toolbar->addWidget(b);
    return b;
}

int SearchDialogBase::currentRow() const
{
    if (!m_query.active() || m_query.isEmpty())
        return -1;
    return m_query.recNo() - 1;
}

void SearchDialogBase::setCurrentRow(int row)
{
    if (!m_query.active() || row < 0 || row >= m_query.recordCount())
        return;
    m_query.setRecNo(row + 1);
    syncCurrentRow(DBGrid1, m_query);
}

int SearchDialogBase::rowCount() const { return m_query.active() ? m_query.recordCount() : 0; }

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

CaseMode SearchDialogBase::caseMode() const { return caseModeOf(RadioMaiuscula, RadioMinuscula); }

QStringList SearchDialogBase::columnNames() const
{
    QStringList names;
    for (int c = 0; c < m_model->columnCount(); ++c)
        names << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return names;
}

bool SearchDialogBase::isColumnHidden(int column) const { return DBGrid1->isColumnHidden(column); }

void SearchDialogBase::B_OKClick() { setModalResult(mrOk); }

void SearchDialogBase::B_CancelaClick() { setModalResult(mrCancel); }

void SearchDialogBase::enableLocalSort()
{
    auto* proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(m_model);
    proxy->setSortRole(Qt::EditRole);
    proxy->setDynamicSortFilter(true);
    QItemSelectionModel* old = DBGrid1->selectionModel();
    DBGrid1->setModel(proxy);
    delete old;
    DBGrid1->setSortingEnabled(true);
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid() && m_query.active())
                m_query.setRecNo(sourceRowOf(DBGrid1, current.row()) + 1);
        });
}

void SearchDialogBase::refreshGrid()
{
    m_model->refresh();
    syncCurrentRow(DBGrid1, m_query);
    gridRefreshed();
}

void SearchDialogBase::openQuery()
{
    try {
        m_query.open();
    } catch (...) {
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
    ComboBox1->clear();
    ComboBox1->addItems(m_query.fieldNames());
}

void SearchDialogBase::applyPanelSearch()
{
    try {
        applySearch(m_query, ComboBox1->currentText(), ComboBox2->currentText(), caseMode(),
            Word_Search->text());
    } catch (...) {
        refreshGrid();
        throw;
    }
    refreshGrid();
}

} // namespace framework::search
