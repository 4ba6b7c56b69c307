/*
 * Thin layer over the ordered search dialog: it remembers which column to return, passes the rest
 * of the setup to prepareOrdered(), and reads that column back when the dialog closes.
 */
#include "TF_PesquisaGlobal5.h"

#include "search_support_p.h"

using namespace framework::search;
using platform::runtime::Value;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(platform::db::Session& session, QWidget* parent)
    : OrderedSearchDialog(session, /*hideRowid=*/true, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
}

Predicate TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor)
{
    return predicado(operador, valor);
}

void TF_PesquisaGlobal5::prepare(const QString& SQL, int ResultField, int DefaultField,
    int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    // Kept here because finish() is given the modal result alone; a script must call prepare()
    // first, or the column of the earlier use is read.
    m_resultField = ResultField;
    prepareOrdered(SQL, DefaultField, DefaultOperator, Style == pgWordSearch, OrderField);
}

Value TF_PesquisaGlobal5::finish(int modalResult)
{
    return closeWithResult(modalResult, m_resultField);
}

Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
    int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    return openWith(
        [&] { prepare(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField); },
        ResultField);
}
