/*
 * Drives a search from parametrosPesquisa: prepare() opens the statement unfiltered and finds the
 * flag and SEL columns by name, B_LocalizaClick() rebuilds and reopens it with the filter, and
 * finish() turns rows into text. Ticks are kept in the SEL cells of the query, so the mark
 * buttons, the double click and finish() work on the same data. The column positions found by
 * prepare() steer the hiding, the colours and the field list, so it must run before a search.
 * finish() also resets the parameters, which therefore have to be set again for each use.
 */
#include "TF_PesquisaGlobal5Report.h"

#include "SearchDialogScript.h"
#include "search_support_p.h"

#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/runtime/ui/wait_cursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace framework::search;
using platform::runtime::connectGuarded;
using platform::runtime::Value;

namespace {
const QColor kFocusedRow(10, 36, 106);
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(platform::db::Session& session, QWidget* parent)
    : SearchDialogBase(session, operatorsGlobal5(), GridKind::Pack, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    cxGrid1 = gridView();
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QPalette focused = cxGrid1->palette();
    focused.setColor(QPalette::Highlight, kFocusedRow);
    focused.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(focused);
    // The colour is worked out when the view asks for it, so it follows the flag column of the
    // current use without any colours stored per row.
    model().setDecorator([this](int row, int, int role) -> QVariant {
        if (role == Qt::ForegroundRole)
            return rowTextColor(row);
        return {};
    });

    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1->setText(QStringLiteral("Localizar"));
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"));
    // Off while the search text is empty; Word_SearchChange() turns it on. This holds back the
    // button alone: the popup action, the active boxes and the first search call B_LocalizaClick()
    // directly, with empty text too.
    B_Localiza->setEnabled(false);
    // Tabela stays last, hidden.
    toolbarLayout()->removeWidget(B_Tabela);
    toolbarLayout()->addWidget(B_Tabela);

    pnlAtivo = new QFrame(Panel1);

    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    // Ticked before the signals are connected below, so building the dialog starts no search.
    chkAtivos->setChecked(true);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    panelLayout()->addWidget(pnlAtivo);

    pnlMultiplasSelecao = new QFrame(this);

    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* selection = new QHBoxLayout(pnlMultiplasSelecao);
    auto selectionButton = [&](const QString& glyph, const QString& hint) {
        auto* b = new QToolButton(pnlMultiplasSelecao);
        b->setText(glyph);
        b->setToolTip(hint);
        selection->addWidget(b);
        return b;
    };
    b_SelecionarTodos = selectionButton(QStringLiteral("☑"), QStringLiteral("Selecionar Todos"));
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos = selectionButton(QStringLiteral("☐"), QStringLiteral("Desmarcar Todos"));
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao = selectionButton(QStringLiteral("⇄"), QStringLiteral("Inverter Seleção"));
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    selection->addStretch(1);
    // The cast is unchecked and relies on the base class laying out the dialog with a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(pnlMultiplasSelecao);
    pnlMultiplasSelecao->setVisible(false);

    setPopupMenu(this, PopupMenu1);
    setPopupMenu(Word_Search, PopupMenu2);

    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    // A toggle by the user searches at once. Code that presets the boxes has to block their
    // signals, as showSearch() does.
    connectGuarded(chkAtivos, &QCheckBox::toggled, this, [this] { B_LocalizaClick(); });
    connectGuarded(chkInativos, &QCheckBox::toggled, this, [this] { B_LocalizaClick(); });
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connectGuarded(
        cxGrid1, &QTableView::doubleClicked, this, [this] { cxGrid1DBTableView1DblClick(); });
    connectGuarded(
        b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    connectGuarded(
        b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    connectGuarded(
        b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });

    LimpaParametros(); // FormCreate
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa {}; }

Predicate TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor)
{
    return predicado(operador, valor);
}

void TF_PesquisaGlobal5Report::MontaSQL()
{
    // Puts the bare statement back and opens it. B_LocalizaClick() starts from here each time, so
    // conditions of an earlier search do not pile up.
    closeQuery();
    query().setSql(wrapStatementT(parametrosPesquisa.Sql));
    openQuery();
}

int TF_PesquisaGlobal5Report::selColumn() const { return model().checkColumn(); }

void TF_PesquisaGlobal5Report::prepare()
{
    // A reference, not a copy: the flag column name filled in below is read again by
    // B_LocalizaClick().
    TParametrosPesquisa& p = parametrosPesquisa;
    m_multi = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(m_multi);
    // The instance is shared, so positions found for an earlier statement are dropped before the
    // new one opens; -1 means no such column.
    m_activeColumn = -1;
    m_ativoShown = false;
    model().setCheckColumn(-1);

    MontaSQL();
    const QStringList names = query().fieldNames();

    // Only a real ATIVO column turns the filter on by itself: the word inside INATIVO or in a
    // WHERE clause of the statement does not.
    if (p.nomeCampoAtivo.isEmpty()) {
        for (const QString& n : names) {
            if (n.toUpper() == QLatin1String("ATIVO"))
                p.nomeCampoAtivo = QStringLiteral("ATIVO");
        }
    }
    // A name given by the caller turns the filter on even when no result column matches it.
    // m_activeColumn then stays -1: nothing is hidden and the text stays black, but the condition
    // is still added to the SQL.
    m_ativoShown = !p.nomeCampoAtivo.isEmpty();
    pnlAtivo->setVisible(m_ativoShown);
    int sel = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = names.at(i).toUpper();
        if (m_ativoShown && upper == p.nomeCampoAtivo.toUpper())
            m_activeColumn = i;
        // SEL is looked up only with multi-selection; otherwise it is an ordinary column that
        // stays in the field list.
        if (m_multi && upper == QLatin1String("SEL"))
            sel = i;
    }
    model().setCheckColumn(sel);

    Panel1->setVisible(true);
    B_Localiza->setVisible(true);
    Pesquisar1->setEnabled(true);

    // Both positions must be known by now, because gridRefreshed() hides the flag column by
    // m_activeColumn.
    refreshGrid();
    ComboBox1->clear();
    QStringList entries = names;
    if (m_activeColumn >= 0)
        entries.removeAt(m_activeColumn);
    // Wide results fit each column to its content; narrow ones share the width.
    if (entries.size() > 3) {
        // SEL still counts here while the flag column does not: SEL, COD, NOME and ATIVO give 3
        // entries and so share the width.
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->resizeColumnsToContents();
    } else {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (sel >= 0) {
        // Taking out the flag column moved later entries down by one. With ATIVO at 1 and SEL at
        // 3, SEL is now entry 2, hence sel - 1; with SEL before ATIVO, or no flag column, its
        // position is unchanged.
        entries.removeAt(sel < m_activeColumn || m_activeColumn < 0 ? sel : sel - 1);
        // Must follow the calls above, since setting the mode for the whole header would overwrite
        // the fixed mode of this one section.
        cxGrid1->horizontalHeader()->setSectionResizeMode(sel, QHeaderView::Fixed);
        cxGrid1->setColumnWidth(sel, 41);
    }
    // DefaultField counts within this shortened list, not among the result columns: for COD,
    // ATIVO, NOME a value of 2 selects NOME. The list has to be filled before the selection is
    // made.
    ComboBox1->addItems(entries);
    selectOneBased(ComboBox1, p.DefaultField);
    selectOneBased(ComboBox2, p.DefaultOperator);
    // Tells showSearch() to focus the search text; until a first prepare() completes, the grid
    // gets the focus instead.
    Tag = 1;
}

void TF_PesquisaGlobal5Report::gridRefreshed()
{
    // Sets every column, not just the flag column, so one hidden for an earlier statement shows
    // again. With m_activeColumn at -1 none matches and all are shown.
    const int columns = model().columnCount();
    for (int c = 0; c < columns; ++c)
        cxGrid1->setColumnHidden(c, c == m_activeColumn);
}

void TF_PesquisaGlobal5Report::formShow() { showSearch(); }

void TF_PesquisaGlobal5Report::showSearch()
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        cxGrid1->setFocus();
    }
    {
        // Both boxes are set quietly and searched once: box by box, a use that ended on
        // "Inativos" alone would pass through neither ticked and ask for one.
        const QSignalBlocker a(chkAtivos);
        const QSignalBlocker b(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    // Queued: a first search that finds one row accepts the dialog, which must happen inside the
    // modal loop, not before it runs.
    QPointer<TF_PesquisaGlobal5Report> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            // The dialog may be gone when the queued call runs, hence the check. The call does not
            // come through connectGuarded(), so it needs its own guard: the search throws
            // SilentAbort on two or more rows, and an exception must not escape into Qt's event
            // loop.
            if (self)
                platform::runtime::runGuarded(self.data(), [&] { self->B_LocalizaClick(); });
        },
        Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // With neither box ticked there is no condition to build, so the rows already shown are left
    // as they are.
    if (m_ativoShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        platform::runtime::messageDlg(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
            platform::runtime::MsgDlgType::Information, platform::runtime::MsgButton::OK);
        return;
    }
    // Opens the statement unfiltered before the filtered text replaces it, so a search opens the
    // query twice and a failure in the bare statement shows up here.
    MontaSQL();
    {
        platform::runtime::WaitCursor wait;
        const QString typed = Word_Search->text();
        const QString op = ComboBox2->currentText();
        QStringList lines = query().sql();
        // Only the column, case mode and operator go into the SQL text. The typed text is bound as
        // a parameter further down, so quotes in it cannot break the statement.
        replaceFilter(lines,
            filterLine(ComboBox1->currentText(), caseMode(), predicado(op, typed).sqlOperator));
        if (m_ativoShown) {
            const QString campo = parametrosPesquisa.nomeCampoAtivo;
            // One box adds one condition, such as " AND ATIVO = 1 " for "Ativos" alone. The last
            // branch is reached with both boxes ticked, as neither was turned away above, and its
            // empty line restricts nothing.
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                lines << QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 ");
            else if (chkInativos->isChecked() && !chkAtivos->isChecked())
                lines << QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 ");
            else
                lines << QString();
        }
        // MontaSQL() left the query open; it is closed before its text changes, and the parameter
        // is set between the new text and the opening.
        query().close();
        query().setSql(lines);
        // The case mode is applied to the value here as well as to the filter line, so both sides
        // of the comparison are treated alike.
        query()
            .param(parameterName())
            .setAsString(predicado(op, caseValue(typed, caseMode())).value);
        openQuery();
    }
    // The wait cursor's scope has ended, so the normal cursor is back before the dialog is
    // accepted or the abort is thrown. No rows is an ordinary return that keeps the dialog open.
    const int rows = rowCount();
    if (rows == 0)
        return;
    setCurrentRow(0);
    // The abort unwinds the caller too: statements placed after a call to B_LocalizaClick() do not
    // run when two or more rows are found.
    if (rows >= 2)
        throw platform::runtime::SilentAbort();
    // Exactly one row is left. It needs no tick with multi-selection, because finish() returns a
    // lone row either way.
    B_OKClick();
}

void TF_PesquisaGlobal5Report::Localizar1Click()
{
    B_LocalizaClick();
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (rowCount() == 0)
        return;
    // finish() returns ticked rows, so the clicked row is ticked before the dialog is accepted.
    // Rows ticked earlier are returned along with it.
    if (m_multi)
        setTicked(currentRow(), true);
    B_OKClick();
}

bool TF_PesquisaGlobal5Report::isTicked(int row) const
{
    const int sel = selColumn();
    if (sel < 0)
        return false;
    // Only the text "1" counts as ticked, which is what setTicked() writes; any other content
    // reads as not ticked.
    return query().cell(row, sel).asString() == QLatin1String("1");
}

void TF_PesquisaGlobal5Report::setTicked(int row, bool on)
{
    const int sel = selColumn();
    // Without a SEL column, or with a row out of range such as -1 for no current row, nothing is
    // written.
    if (sel < 0 || row < 0 || row >= rowCount())
        return;
    query().setCell(row, sel, Value(on ? QStringLiteral("1") : QStringLiteral("0")));
    model().refreshRow(row);
}

QColor TF_PesquisaGlobal5Report::rowTextColor(int row) const
{
    if (!m_ativoShown || m_activeColumn < 0)
        return Qt::black;
    const Value& v = query().cell(row, m_activeColumn);
    // Only "1" is drawn as active; 0 and any other content come out red.
    return v.asString() == QLatin1String("1") ? QColor(Qt::black) : QColor(Qt::red);
}

void TF_PesquisaGlobal5Report::sortGrid(int column, Qt::SortOrder order)
{
    cxGrid1->sortByColumn(column, order);
}

QList<int> TF_PesquisaGlobal5Report::gridOrder() const
{
    QList<int> rows;
    // Sorting in the grid leaves the query order alone, so each grid row is mapped back to its
    // query row, the index that isTicked() and setTicked() expect.
    for (int r = 0; r < cxGrid1->model()->rowCount(); ++r)
        rows << sourceRowOf(cxGrid1, r);
    return rows;
}

void TF_PesquisaGlobal5Report::markRows(Mark mark)
{
    // The query can be closed at this point, for instance after a failed search, and the rows are
    // needed to set the ticks.
    if (!query().active())
        openQuery();
    if (rowCount() == 0)
        return;
    const int current = currentRow();
    // The order is read once, before the first tick changes. A grid sorted by SEL may move rows
    // during the loop without one being missed or inverted twice.
    for (int row : gridOrder()) {
        const bool on = mark == Mark::All ? true : mark == Mark::None ? false : !isTicked(row);
        setTicked(row, on);
    }
    setCurrentRow(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { markRows(Mark::All); }

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { markRows(Mark::None); }

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { markRows(Mark::Invert); }

std::optional<QStringList> TF_PesquisaGlobal5Report::finish(int modalResult)
{
    std::optional<QStringList> out;
    try {
        if (modalResult == mrOk) {
            // An engaged but empty list means OK with nothing chosen; nullopt is left for the
            // other ways of closing.
            out.emplace();
            if (rowCount() > 0) {
                if (m_multi) {
                    // SEL counts: ResultField is the 0-based position among all columns.
                    const int column = parametrosPesquisa.ResultField;
                    if (rowCount() == 1) {
                        // A lone row is returned whether ticked or not, to agree with the
                        // single-hit rule. It is made current first because currentValue() is
                        // given no row.
                        setCurrentRow(0);
                        out->append(valueText(currentValue(query(), column)));
                    } else {
                        // Walks the query, so the values come in query order even when the user
                        // has sorted the grid.
                        for (int row = 0; row < rowCount(); ++row) {
                            if (!isTicked(row))
                                continue;
                            setCurrentRow(row);
                            out->append(valueText(currentValue(query(), column)));
                        }
                    }
                } else {
                    // ResultField is 1-based here, unlike with multi-selection: 2 reads column
                    // index 1 in this branch and index 2 in the one above.
                    out->append(
                        valueText(currentValue(query(), parametrosPesquisa.ResultField - 1)));
                }
            }
        }
    } catch (...) {
        // Reset before the query is closed, so the parameters are cleared even if closing throws.
        LimpaParametros();
        closeQuery();
        throw;
    }
    LimpaParametros();
    closeQuery();
    return out;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        prepare();
        return finish(runSearchModal(*this));
    } catch (...) {
        // Reported, not swallowed: the caller gets nothing, the user sees why.
        platform::runtime::Application::instance().handleException(this, std::current_exception());
        // finish() does this itself, but an error in prepare() or in the modal loop never gets
        // that far.
        LimpaParametros();
        // The first error has already been reported, so a second one from closing is dropped to
        // let Open() return normally.
        try {
            closeQuery();
        } catch (...) { }
        return std::nullopt;
    }
}
