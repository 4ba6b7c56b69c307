#pragma once
// The printed list of accounting inconsistencies (the report of
// TF_ProcessarContabilizacaoInconsistencia): A4 portrait, a header with the
// company and the period, one line per inconsistency with the whole error
// text stretching downwards, and a footer with the date and page number.

#include "platform/report/report.h"

#include <functional>

class TF_ProcessarContabilizacaoInconsistencia;

namespace platform::report {
class Label;
class Pipeline;
}

class RelatorioInconsistencia
{
public:
    // Q_Relatorio: the rows of the list (CODIGO_EMPRESA, DATA, CHAVE,
    // ESPECIE, DOCUMENTO, DESCRICAO_ERRO), already ordered.
    explicit RelatorioInconsistencia(platform::report::Pipeline& Q_Relatorio);

    platform::report::Report Relatorio;
    platform::report::Label* pplbEmpresa;
    platform::report::Label* pplbPeriodo;

    // Read by RelatorioBeforePrint when the report starts.
    std::function<QString()> sEmpresaContabil;
    std::function<QString()> sPeriodoContabil;

    void RelatorioBeforePrint();

    // Prints the form's list on a device ("Printer": through the print
    // dialog; "Screen": in the preview window). The query's current row is
    // kept.
    static void Imprimir(TF_ProcessarContabilizacaoInconsistencia& form, const QString& deviceType);
    // Makes Imprimir what the form's print button runs.
    static void install();
};
