// TF_Print_Form5's export operations. They live in the export library, away
// from the rest of the form, so that only a module that exports links the
// dialog and the workbook writer.
#include "framework/TF_Print_Form5.h"
#include "framework/export/ReportExporter.h"
#include "framework/export/TF_RelatorioExportar.h"

#include "platform/runtime/ui/application.h"

void TF_Print_Form5::exportar_relatorio(
    platform::db::Query* Q_Registro, platform::report::Report* ppRelatorio, int NumeroTotalColunas)
{
    auto* dialog = platform::runtime::Application::instance().createForm<TF_RelatorioExportar>();
    F_RelatorioExportar = dialog;
    struct ReleaseOnExit
    {
        TF_RelatorioExportar* dialog;
        ~ReleaseOnExit() { dialog->release(); }
    } release { dialog };
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->showModal();
}

void TF_Print_Form5::exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho)
{
    framework::ReportExporter().exportar_excel2(Q_Registro, caminho);
}

void TF_Print_Form5::exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho)
{
    framework::ReportExporter().exportar_pdf(ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_excel(
    platform::db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    framework::ReportExporter().exportar_excel(Q_Registro, caminho, NumeroTotalColunas);
}
