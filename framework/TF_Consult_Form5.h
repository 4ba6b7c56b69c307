#pragma once
// A consultation screen: the Localizar, Detalhes, Imprime and (hidden)
// Gráfico buttons, and the ordering of a grid's query by a clicked column
// title (CliqueTitulo).

#include "framework/TF_Single_Form5.h"

#include <QStringList>

class QPrintDialog;
class QPrinter;

namespace platform::widgets {
class DbGrid;
}

// Rewrites a statement (a list of lines) to order by `fieldName`:
//  - the last line holding "/* Clausula ORDER BY */" and every line after it
//    are removed; a marker on the first line counts as none (removing from
//    there would wipe the statement);
//  - without a marker, "/* Clausula WHERE */" is appended;
//  - then "/* Clausula ORDER BY */" and ORDER BY "fieldName", inner double
//    quotes doubled.
void CliqueTituloSql(QStringList& sql, const QString& fieldName);

class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QWidget* ToolButton1;
    platform::widgets::SpeedButton* B_Localiza;
    platform::widgets::SpeedButton* b_detalhe;
    platform::widgets::SpeedButton* b_imprime;
    platform::widgets::SpeedButton* b_grafico;
    // The print dialog with the form's printer, made on first use.
    QPrintDialog* PrintDialog1();

    virtual void B_LocalizaClick();
    // Orders the grid's query by the field of the clicked column and reopens
    // it, with the hourglass shown meanwhile. A database error leaves as an
    // exception (the caller's guard routes it); the statement stays as
    // rewritten.
    void CliqueTitulo(platform::widgets::DbGrid* grid, int column);

private:
    QPrinter* m_printer = nullptr;
    QPrintDialog* m_printDialog = nullptr;
};
