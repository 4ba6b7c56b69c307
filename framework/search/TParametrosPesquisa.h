#pragma once
// What a caller sets on TF_PesquisaGlobal5Report before Open; reset after every use.

#include "pgStyle.h"

#include <QString>

struct TParametrosPesquisa
{
    // The caller's SELECT. With multi-selection its first column is the flag SEL (0 on every
    // row); an active flag column (1 active, 0 inactive) comes last.
    QString Sql;
    // 1-based among the statement's columns other than SEL.
    int ResultField = 1;
    // 1-based in the field list (which holds neither SEL nor the active column).
    int DefaultField = 2;
    // 1-based in the ordered dialog's operators: 3 is "Contendo".
    int DefaultOperator = 3;
    // The active flag column; empty lets the dialog find an ATIVO column of the result.
    QString nomeCampoAtivo;
    // Not consulted: the search panel is always shown.
    pgStyle Style = pgWordSearch;
    // True: a check-box column and the selection buttons; the result is every ticked row.
    bool utilizaMultiplasSelecao = false;
};
