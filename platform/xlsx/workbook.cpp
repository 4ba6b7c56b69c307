/*
 * Builds a workbook through libxlsxwriter on a staging path and moves it to its final name at the
 * end of save(). Sheets and the shared date formats hang off m_book, which the library frees on
 * closing, so sheets must be filled before save(). m_saved blocks both a second save and late
 * sheets.
 */
#include "platform/xlsx/workbook.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"
#include "platform/xlsx/worksheet.h"
#include "platform/xlsx/xlsx_error_p.h"

#include <QFile>
#include <xlsxwriter.h>

namespace platform::xlsx {

using platform::runtime::Exception;

Workbook::Workbook(const QString& fileName)
    : m_fileName(fileName)
    , m_file(std::make_unique<platform::runtime::StagedFile>(fileName))
{
    m_book = workbook_new(QFile::encodeName(m_file->stagingPath()).constData());
    if (!m_book)
        throw Exception(QStringLiteral("Não foi possível criar a planilha %1").arg(fileName));
}

Workbook::~Workbook()
{
    // An unsaved workbook is dropped; its staging file goes with m_file.
    if (m_book)
        lxw_workbook_free(m_book);
}

Worksheet& Workbook::addWorksheet(const QString& name)
{
    if (m_saved)
        throw Exception(QStringLiteral("A planilha %1 já foi gravada").arg(m_fileName));
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet* sheet
        = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        throw Exception(QStringLiteral("Nome de planilha inválido: %1").arg(name));
    const QString actual = name.isEmpty() ? QString::fromUtf8(sheet->name) : name;
    // Held by pointer so that references already handed out stay valid when the vector grows.
    m_sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, sheet, actual)));
    return *m_sheets.back();
}

// Cached because each workbook_add_format() call adds another format to the book; the library
// frees it with the workbook.
lxw_format* Workbook::dateFormat()
{
    if (!m_dateFormat) {
        m_dateFormat = workbook_add_format(m_book);
        format_set_num_format(m_dateFormat, "dd/mm/yyyy");
    }
    return m_dateFormat;
}

lxw_format* Workbook::dateTimeFormat()
{
    if (!m_dateTimeFormat) {
        m_dateTimeFormat = workbook_add_format(m_book);
        format_set_num_format(m_dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    }
    return m_dateTimeFormat;
}

void Workbook::save()
{
    if (m_saved)
        throw Exception(QStringLiteral("A planilha %1 já foi gravada").arg(m_fileName));
    // Set before any work, so a save that fails cannot be tried again on a workbook the library
    // has already freed.
    m_saved = true;
    for (auto& sheet : m_sheets)
        sheet->applyColumnWidths();
    // workbook_close writes the file and frees the workbook, whatever happens.
    const lxw_error error = workbook_close(m_book);
    // Cleared before the check can throw; otherwise the destructor would free the book a second
    // time.
    m_book = nullptr;
    detail::check(error, QStringLiteral("Erro ao gravar a planilha %1").arg(m_fileName));
    // Reached only after a clean close, so a write error leaves the target untouched.
    m_file->commit();
}

} // namespace platform::xlsx
