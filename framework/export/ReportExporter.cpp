#include "framework/export/ReportExporter.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/runtime/ui/wait_cursor.h"
#include "platform/xlsx/spreadsheet_launcher.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/worksheet.h"

#include <QFileInfo>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <exception>

using platform::db::Field;
using platform::db::Query;
using platform::runtime::MsgButton;
using platform::runtime::MsgDlgType;
using platform::runtime::ValueKind;
using platform::xlsx::Workbook;
using platform::xlsx::Worksheet;

namespace framework {

namespace {

    const QString kCrLf = QStringLiteral("\r\n");

    // Cell of exportar_excel2: by the field's type. A null number is 0, a
    // null date a blank cell (never the made-up 30/12/1899), null text blank.
    void writeTyped(Worksheet& sheet, int row, int column, const Field& field)
    {
        switch (field.kind()) {
        case ValueKind::Float32:
        case ValueKind::Float64:
            sheet.writeNumber(row, column, field.isNull() ? 0.0 : field.asFloat());
            break;
        case ValueKind::Int32:
            sheet.writeNumber(row, column, field.isNull() ? 0.0 : double(field.asInteger()));
            break;
        case ValueKind::Date:
            if (!field.isNull())
                sheet.writeDateTime(row, column, field.asDateTime());
            break;
        default:
            sheet.writeText(row, column, field.asString());
            break;
        }
    }

    // Cell of exportar_excel: by what the text reads as.
    void writeByText(Worksheet& sheet, int row, int column, const QString& text)
    {
        double number = 0;
        QDateTime when;
        if (platform::runtime::tryStrToFloat(text, number))
            sheet.writeNumber(row, column, number);
        else if (platform::runtime::tryStrToDateTime(text, when))
            sheet.writeDateTime(row, column, when);
        else
            sheet.writeText(row, column, text);
    }

    void exportadoComSucesso()
    {
        platform::runtime::messageDlg(QStringLiteral("Relatório exportado com sucesso"),
            MsgDlgType::Information, MsgButton::OK);
    }

    // A closed query would read as empty and give an empty workbook that
    // looks like a finished export.
    void requireOpen(const Query& query)
    {
        if (!query.active())
            throw platform::runtime::Exception(
                QStringLiteral("A consulta a exportar não está aberta"));
    }

    QString whatOf(std::exception_ptr error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("erro desconhecido");
        }
    }

} // namespace

bool ReportExporter::confirmaSobrescrita(const QString& caminho)
{
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return true;
    return platform::runtime::messageDlg(QStringLiteral("O Arquivo informado já existe. ") + kCrLf
                   + QStringLiteral("Deseja sobrescrever o arquivo existente?"),
               MsgDlgType::Warning, MsgButton::Yes | MsgButton::No)
        == MsgButton::Yes;
}

void ReportExporter::exportar_excel2(Query& Q_Registro, const QString& caminho)
{
    if (!confirmaSobrescrita(caminho))
        return;
    try {
        requireOpen(Q_Registro);
        {
            Workbook book(caminho);
            Worksheet& sheet = book.addWorksheet(QStringLiteral("Relatório"));
            book.addWorksheet(); // the empty default sheet the workbook has always carried
            const int fields = Q_Registro.fieldCount();
            Q_Registro.first();
            for (int i = 0; i < fields; ++i)
                sheet.writeText(0, i, Q_Registro.field(i).displayName());
            for (int row = 1; !Q_Registro.eof(); ++row, Q_Registro.next())
                for (int i = 0; i < fields; ++i)
                    writeTyped(sheet, row, i, Q_Registro.field(i));
            book.save();
        }
        if (platform::runtime::messageBox(QStringLiteral("Exportação concluída! ") + kCrLf
                    + QStringLiteral("Deseja visualizar a planilha?"),
                QStringLiteral(".:: Processo Concluído ::."), MsgDlgType::Confirmation,
                MsgButton::Yes | MsgButton::No)
            == MsgButton::Yes)
            AbrePlanilha(caminho);
    } catch (...) {
        // The user gets the one message; the cause goes to the log.
        qWarning().noquote() << "exportar_excel2:" << whatOf(std::current_exception());
        platform::runtime::messageDlg(
            QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                           "programa: Office ou OpenOffice."),
            MsgDlgType::Information, MsgButton::OK);
    }
}

void ReportExporter::exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho)
{
    using platform::report::Report;
    if (!confirmaSobrescrita(caminho))
        return;
    ppRelatorio.setDeviceType(Report::pdfDevice());
    ppRelatorio.setShowPrintDialog(false);
    ppRelatorio.setOutputFileName(caminho);
    // The PDF device puts the file in place only once it is written whole,
    // and throws otherwise: only a whole file is reported as exported.
    if (!ppRelatorio.print())
        return; // generation cancelled: nothing written
    exportadoComSucesso();
}

void ReportExporter::exportar_excel(
    Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!confirmaSobrescrita(caminho))
        return;
    requireOpen(Q_Registro);
    const int fields = Q_Registro.fieldCount();
    const int columns
        = NumeroTotalColunas == 0 ? fields : std::clamp(NumeroTotalColunas, 0, fields);
    Workbook book(caminho);
    Worksheet& sheet = book.addWorksheet();
    {
        platform::runtime::WaitCursor wait;
        Q_Registro.first();
        for (int row = 1; !Q_Registro.eof(); ++row, Q_Registro.next()) {
            for (int i = 0; i < columns; ++i) {
                const Field& field = Q_Registro.field(i);
                if (row == 1) {
                    const QString name = field.displayName();
                    if (sheet.columnWidth(i) < name.size())
                        sheet.setColumnWidth(i, name.size() + 3);
                    sheet.writeText(0, i, name);
                }
                const QString text = field.asString();
                if (!field.isNull() && sheet.columnWidth(i) < text.size())
                    sheet.setColumnWidth(i, text.size() + 10);
                writeByText(sheet, row, i, text);
            }
        }
    }
    book.save();
    exportadoComSucesso();
}

void ReportExporter::AbrePlanilha(const QString& file)
{
    try {
        AbreNoExcel(file);
        return;
    } catch (...) { }
    try {
        AbreNoOpenOffice(file);
        return;
    } catch (...) { }
    platform::runtime::messageBox(
        QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") + kCrLf
            + QStringLiteral("Verifique se algum destes softwares estão instalado!"),
        QStringLiteral(".:: Advertência ::."), MsgDlgType::Warning, MsgButton::OK);
}

void ReportExporter::AbreNoExcel(const QString& file)
{
    platform::xlsx::spreadsheetLauncher().openInExcel(QFileInfo(file).absoluteFilePath());
}

void ReportExporter::AbreNoOpenOffice(const QString& file)
{
    platform::xlsx::spreadsheetLauncher().loadComponentFromURL(
        openOfficeUrl(QFileInfo(file).absoluteFilePath()));
}

QString ReportExporter::openOfficeUrl(const QString& file)
{
    QString path = file;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "file:///" already carries the root of an absolute Unix path.
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QStringLiteral("file:///")
        + QString::fromLatin1(QUrl::toPercentEncoding(path, QByteArrayLiteral("/:")));
}

} // namespace framework
