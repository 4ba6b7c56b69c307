/*
 * Translates Qt values into libxlsxwriter calls on one sheet and turns the library's errors into
 * exceptions that name the cell. Cell values go to the library at once, while column widths wait
 * in m_widths until Workbook::save() calls applyColumnWidths(). The sheet borrows its date formats
 * from its workbook and its m_sheet from the library, so it must not be written to after the save.
 */
#include "platform/xlsx/worksheet.h"

#include "platform/runtime/format_settings.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/xlsx_error_p.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace platform::xlsx {

namespace {

    // Column letters count in base 26 without a zero, hence the c - 1 in each step. Row 0, column
    // 27: c = 28 gives 'B', then c = 1 gives 'A', then c = 0 ends the loop, so the result is
    // "AB1".
    QString cellName(int row, int column)
    {
        QString letters;
        for (int c = column + 1; c > 0; c = (c - 1) / 26)
            letters.prepend(QChar(u'A' + (c - 1) % 26));
        return letters + QString::number(row + 1);
    }

    void checkCell(lxw_error error, int row, int column)
    {
        detail::check(
            error, QStringLiteral("Erro ao gravar a célula %1").arg(cellName(row, column)));
    }

} // namespace

Worksheet::Worksheet(Workbook& book, lxw_worksheet* sheet, const QString& name)
    : m_book(book)
    , m_sheet(sheet)
    , m_name(name)
{ }

void Worksheet::writeText(int row, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    checkCell(worksheet_write_string(
                  m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr),
        row, column);
}

void Worksheet::writeNumber(int row, int column, double value)
{
    if (!std::isfinite(value))
        throw platform::runtime::Exception(
            QStringLiteral("Valor numérico inválido na célula %1").arg(cellName(row, column)));
    checkCell(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr),
        row, column);
}

void Worksheet::writeDateTime(int row, int column, const QDateTime& value)
{
    if (!value.isValid())
        return;
    const QDate date = value.date();
    // Only the date goes into the text here; a time of day on such a value is dropped.
    if (date.year() < 1900 || date.year() > 9999) {
        writeText(row, column, platform::runtime::dateToStr(date));
        return;
    }
    const QTime time = value.time();
    lxw_datetime when {};
    when.year = date.year();
    when.month = date.month();
    when.day = date.day();
    when.hour = time.hour();
    when.min = time.minute();
    // The library takes seconds as a double, so 5 s and 250 ms become 5.25.
    when.sec = time.second() + time.msec() / 1000.0;
    // Exactly midnight counts as having no time of day; one millisecond later already takes the
    // long format.
    lxw_format* format = time == QTime(0, 0) ? m_book.dateFormat() : m_book.dateTimeFormat();
    checkCell(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &when, format),
        row, column);
}

double Worksheet::columnWidth(int column) const
{
    return m_widths.value(column, kDefaultColumnWidth);
}

void Worksheet::setColumnWidth(int column, double width)
{
    // Checked before the index is narrowed to lxw_col_t in applyColumnWidths(). The message counts
    // columns from 1, as the user sees them.
    if (column < 0 || column >= LXW_COL_MAX)
        throw platform::runtime::Exception(
            QStringLiteral("Coluna fora da planilha: %1").arg(column + 1));
    // A width of 300 is stored as 255 and -3 as 0, so columnWidth() answers the clamped value.
    m_widths.insert(column, std::clamp(width, 0.0, kMaxColumnWidth));
}

void Worksheet::applyColumnWidths()
{
    for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it)
        detail::check(worksheet_set_column(
                          m_sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr),
            QStringLiteral("Erro ao gravar a largura da coluna %1").arg(it.key() + 1));
}

} // namespace platform::xlsx
