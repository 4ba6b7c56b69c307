/*
 * Builds the buttons of a consultation window and reorders a grid's query by a chosen column.
 * CliqueTitulo turns the column into a field name, closes the query, has CliqueTituloSql rewrite
 * its lines in place, and opens it again. The print dialog and its printer are made together on
 * request and deleted with the form.
 */
#include "framework/TF_Consult_Form5.h"

#include "platform/db/query.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/wait_cursor.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/query_model.h"
#include "platform/widgets/speed_button.h"

#include <QPrintDialog>
#include <QPrinter>

using platform::widgets::SpeedButton;

namespace {
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");
} // namespace

void CliqueTituloSql(QStringList& sql, const QString& fieldName)
{
    int marker = -1;
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].contains(kOrderMarker))
            marker = i;
    // The lines "select a" and "from t" have no marker and grow to five; a second call finds the
    // marker at index 3, cuts there and adds two lines, so the statement stays at five and holds
    // one ordering.
    if (marker > 0)
        sql.erase(sql.begin() + marker, sql.end());
    else
        sql.append(kWhereMarker);
    sql.append(kOrderMarker);
    QString quoted = fieldName;
    // A field named a"b is written as "a""b", so its quote does not end the identifier early.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    sql.append(QStringLiteral("ORDER BY \"%1\"").arg(quoted));
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = addToolDivider("ToolButton1", 8);
    B_Localiza = new SpeedButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"), ToolBar1);
    b_detalhe = new SpeedButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
        QStringLiteral("Exibir detalhes do item selecionado"), ToolBar1);
    b_imprime = new SpeedButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir os dados da consulta"), ToolBar1);
    b_grafico = new SpeedButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
        QStringLiteral("Exibir o gráfico da consulta"), ToolBar1);
    for (SpeedButton* b : { B_Localiza, b_detalhe, b_imprime, b_grafico })
        addToolButton(b);
    b_grafico->hide();
    platform::runtime::connectGuarded(
        B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog was built on the printer, so it goes first. Deleting it here also takes it off
    // the form's child list, so Qt does not delete it again; both pointers are null if the dialog
    // was never asked for, and delete accepts that.
    delete m_printDialog;
    delete m_printer;
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printer = new QPrinter;
        m_printDialog = new QPrintDialog(m_printer, this);
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick() { clearActiveControl(); }

void TF_Consult_Form5::CliqueTitulo(platform::widgets::DbGrid* grid, int column)
{
    platform::runtime::WaitCursor wait;
    platform::db::Query* query = grid->query();
    const int field = grid->queryModel()->fieldIndex(column);
    // A column without a field leaves the query open and its statement unchanged.
    if (!query || field < 0)
        return;
    // The name is copied out before the query closes, so the rewrite needs nothing from the field
    // object.
    const QString name = query->field(field).fieldName();
    query->close();
    grid->refresh();
    CliqueTituloSql(query->sql(), name);
    query->open();
}
