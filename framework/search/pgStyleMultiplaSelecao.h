#pragma once
// The multi-selection dialog's own style: with or without the search panel.
enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao = 0, pgWordSearchMultiplaSelecao = 1 };
