#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

struct lxw_worksheet;

namespace platform::xlsx {

class Workbook;

// A worksheet of a Workbook being written. Rows and columns are 0-based
// (row 0 is Excel's row 1, column 0 its column A). A cell written twice
// keeps the last value; a cell never written stays blank.
//
// libxlsxwriter cannot read a column's width back, so the widths are kept
// here as well: columnWidth() answers what setColumnWidth() set, or Excel's
// default of 8.43 characters.
class Worksheet
{
public:
    static constexpr double kDefaultColumnWidth = 8.43;
    static constexpr double kMaxColumnWidth = 255.0; // Excel refuses more

    QString name() const { return m_name; }

    // A text cell; an empty text leaves the cell blank. Throws on a text of
    // more than 32,767 characters or a cell outside the sheet.
    void writeText(int row, int column, const QString& text);
    // A number cell. Throws on an infinite or NaN value (Excel has none).
    void writeNumber(int row, int column, double value);
    // A date cell: "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when the value has
    // a time of day. An invalid value leaves the cell blank; a date Excel
    // cannot hold (before 1900) is written as the text "dd/mm/yyyy".
    void writeDateTime(int row, int column, const QDateTime& value);

    double columnWidth(int column) const;
    // Widths are in characters, as in Excel; more than 255 is taken as 255.
    void setColumnWidth(int column, double width);

private:
    friend class Workbook;
    Worksheet(Workbook& book, lxw_worksheet* sheet, const QString& name);
    // Hands the widths to libxlsxwriter (once, before the file is written).
    void applyColumnWidths();

    Workbook& m_book;
    lxw_worksheet* m_sheet;
    QString m_name;
    QMap<int, double> m_widths;
};

} // namespace platform::xlsx
