#pragma once
// The accounting inconsistencies the ERP recorded for a failed online
// posting, in a grid with a count in its footer. Shown only by the error
// window's accounting branch (TF_Erro::Translate), which creates it, shows it
// while it has rows, releases it and clears the rows.
//
// Building the form opens Q_Inconsistencia and reads the session company's
// name and the server date; database errors leave the constructor.

#include "framework/TF_Single_Form5.h"
#include "platform/db/query.h"

#include <functional>

namespace platform::widgets {
class CxGrid;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget* ToolButton1;
    platform::widgets::SpeedButton* B_Imprime;
    platform::db::Query Q_Inconsistencia;
    platform::widgets::CxGrid* cxGrid1;

    // The session company's name and the period of the report header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    // Prints the list on the printer (with the print dialog).
    void B_ImprimeClick();

    // Runs the printed report of the list on a device ("Printer", "Screen",
    // "PDFFile"); the report's unit installs it. Until then B_ImprimeClick
    // raises "Impressão indisponível".
    using ReportRunner = std::function<void(
        TF_ProcessarContabilizacaoInconsistencia& form, const QString& deviceType)>;
    static void setReportRunner(ReportRunner runner);
};

// The list of the last accounting error (valid while the error window's
// accounting branch runs).
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
