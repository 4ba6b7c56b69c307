/*
 * Lets the user pick several rows and returns one column of each as text. The grid's selection
 * model is the only record of what was picked: clickRow() and B_SelecionarTudoClick() change it,
 * each refresh clears it, and finish() reads it. The current row is separate from the selection
 * and may lie outside it. prepare() must run before finish(), as it sets the column to read.
 */
#include "TF_PesquisaMultiplaSelecao5.h"

#include "SearchDialogScript.h"
#include "search_support_p.h"

#include "platform/runtime/ui/guard.h"
#include "platform/widgets/db_grid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

using namespace framework::search;
using platform::runtime::Value;

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(
    platform::db::Session& session, QWidget* parent)
    : OrderedSearchDialog(session, /*hideRowid=*/false, parent)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao5"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    DBGrid1->setExtendedSelection(true);

    B_SelecionarTudo
        = addToolButton(QStringLiteral("B_SelecionarTudo"), QStringLiteral("Selecionar &Tudo"));
    B_SelecionarTudo->setFixedWidth(100);
    // Between Cancela and Localizar.
    toolbarLayout()->removeWidget(B_SelecionarTudo);
    // The position is looked up after the removal, so the button's old place cannot shift it. If
    // B_Localiza were not in the layout, indexOf() would give -1 and the button would go to the
    // end.
    toolbarLayout()->insertWidget(toolbarLayout()->indexOf(B_Localiza), B_SelecionarTudo);
    platform::runtime::connectGuarded(
        B_SelecionarTudo, &QToolButton::clicked, this, [this] { B_SelecionarTudoClick(); });
}

Predicate TF_PesquisaMultiplaSelecao5::Predicado(const QString& operador, const QString& valor)
{
    return predicado(operador, valor);
}

void TF_PesquisaMultiplaSelecao5::prepare(const QString& SQL, int ResultField, int DefaultField,
    int DefaultOperator, pgStyleMultiplaSelecao Style, const QString& OrderField)
{
    m_resultField = ResultField;
    prepareOrdered(
        SQL, DefaultField, DefaultOperator, Style == pgWordSearchMultiplaSelecao, OrderField);
}

QList<int> TF_PesquisaMultiplaSelecao5::selectedRows() const { return DBGrid1->selectedRows(); }

void TF_PesquisaMultiplaSelecao5::clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = DBGrid1->model()->index(row, 0);
    QItemSelectionModel* sel = DBGrid1->selectionModel();
    // Rows widens the single index in column 0 to the whole row.
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
    if (modifiers & Qt::ControlModifier) {
        flags |= QItemSelectionModel::Toggle;
    } else if (modifiers & Qt::ShiftModifier) {
        // The range starts at the current row, or at the clicked row if there is none. With row 2
        // current, a click on row 5 selects 2 to 5, and a click on row 0 selects 0 to 2.
        const int anchor = currentRow() < 0 ? row : currentRow();
        const QItemSelection range(DBGrid1->model()->index(std::min(anchor, row), 0),
            DBGrid1->model()->index(std::max(anchor, row), 0));
        // Select without Clear adds the range to the rows already picked.
        sel->select(range, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection; the next Shift+click then
        // starts from here.
        sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    } else {
        flags |= QItemSelectionModel::ClearAndSelect;
    }
    sel->setCurrentIndex(index, flags);
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick()
{
    const int rows = rowCount();
    // With no rows the lower corner of the range would be row -1, which is not a valid index.
    if (rows == 0)
        return;
    QItemSelectionModel* sel = DBGrid1->selectionModel();
    const int lastColumn = DBGrid1->model()->columnCount() - 1;
    sel->select(QItemSelection(
                    DBGrid1->model()->index(0, 0), DBGrid1->model()->index(rows - 1, lastColumn)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->setCurrentIndex(DBGrid1->model()->index(rows - 1, 0), QItemSelectionModel::NoUpdate);
}

void TF_PesquisaMultiplaSelecao5::gridRefreshed()
{
    // The base class handles the refresh first, and the selection is cleared last so that nothing
    // it selects remains.
    OrderedSearchDialog::gridRefreshed();
    // Every opening of the query starts without a selection.
    DBGrid1->selectionModel()->clearSelection();
}

void TF_PesquisaMultiplaSelecao5::acceptSingleHit()
{
    // finish() reads selected rows only, and the refresh has just cleared the selection. Without
    // this pick, accepting the single hit would return an empty list.
    clickRow(0);
    B_OKClick();
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::finish(int modalResult)
{
    std::optional<QStringList> result;
    try {
        if (modalResult == mrOk) {
            result.emplace();
            // With one row picked that row is returned, also when the current row is another
            // one (a Ctrl+click elsewhere moves the current row without selecting it).
            for (int row : selectedRows()) {
                // Moving the current row may affect the selection, but the loop walks the list
                // that selectedRows() returned at its start.
                setCurrentRow(row);
                result->append(valueText(currentValue(query(), m_resultField - 1)));
            }
        }
    } catch (...) {
        closeQuery();
        throw;
    }
    closeQuery();
    return result;
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString& SQL, int ResultField,
    int DefaultField, int DefaultOperator, pgStyleMultiplaSelecao Style, const QString& OrderField)
{
    int modalResult = mrCancel;
    try {
        prepare(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
        modalResult = runSearchModal(*this);
    } catch (...) {
        closeQuery();
        throw;
    }
    // Kept outside the try block because finish() closes the query on both its normal and its
    // failing path.
    return finish(modalResult);
}
