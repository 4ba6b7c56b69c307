#pragma once
// The export dialog (unit U_RelatorioExportar): the format ("Excel" or
// "PDF") and the file path of an export of a report's data. "&Salvar" writes
// the file and leaves the dialog open for another export; "&Sair" or Esc
// closes it. TF_Print_Form5::exportar_relatorio runs it.

#include "framework/TF_Consult_Form5.h"
#include "framework/export/ReportExporter.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar; // "Excel" (0), "PDF" (1)
    QLabel* Label11;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QFileDialog* SaveDialog1; // default suffix "xlsx"; the export asks before overwriting

    // What to export; set by the caller before the dialog is shown.
    platform::db::Query* Q_Registro = nullptr;
    platform::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // kept for the caller; no export reads it

    void FormShow();
    void b_arquivoClick();
    void B_LocalizaClick() override;

    // The file a PDF export writes for the path typed: ".pdf" appended,
    // unless the path ends in ".pdf" already.
    static QString caminhoPdf(const QString& typed);

protected:
    void formShow() override { FormShow(); }

private:
    framework::ReportExporter m_exporter;
};

extern TF_RelatorioExportar* F_RelatorioExportar;
