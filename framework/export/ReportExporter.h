#pragma once
// The export of a report's data: a query's rows into an .xlsx workbook, a
// report into a PDF file, and opening a written workbook in the desktop's
// spreadsheet program. TF_Print_Form5's exportar_* operations and the export
// dialog run through it; it has no window of its own.
//
// - exportar_excel2: sheet "Relatório" (header row of display names, one row
//   per record, cells typed by the field's type) and an empty second sheet;
//   then offers to open the workbook. Every error ends in one message box.
// - exportar_pdf: prints the report on the "PDFFile" device.
// - exportar_excel: one sheet, cells typed by what the field's text reads as
//   (number, else date, else text), columns widened to their contents.
//
// Each writes a fresh file beside the target and renames it into place when
// complete, so a failed export never leaves a partial file nor harms the one
// it would replace; an existing file is replaced only after the user agreed.

#include <QString>

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}

namespace framework {

class ReportExporter
{
public:
    void exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho);
    void exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho);
    // Columns 1..NumeroTotalColunas of the query (all when 0; never more
    // than the query has).
    void exportar_excel(
        platform::db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);

    // Opens a workbook for the user: the "Excel" slot of the spreadsheet
    // launcher, then the "OpenOffice" one, else a warning. Never throws.
    void AbrePlanilha(const QString& file);
    void AbreNoExcel(const QString& file);
    void AbreNoOpenOffice(const QString& file);

    // The URL the OpenOffice slot loads: "file:///" and the path with its
    // backslashes turned into slashes ("C:\Dados\rel.xlsx" gives
    // "file:///C:/Dados/rel.xlsx", "/tmp/r.xlsx" "file:///tmp/r.xlsx").
    // Characters a URL cannot carry as they are (blank, %, #, ?, accents)
    // are percent-encoded.
    static QString openOfficeUrl(const QString& file);

    // When `caminho` exists, asks whether to replace it. True to go on.
    static bool confirmaSobrescrita(const QString& caminho);
};

} // namespace framework
