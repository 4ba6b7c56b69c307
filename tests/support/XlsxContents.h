#pragma once
// The contents of an .xlsx file as a spreadsheet reader sees them, read with
// python3-openpyxl: sheet names in order, every cell of each sheet's used
// range (type, value, number format) and the column widths. A failed read is
// a test failure of its own and gives no sheets.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QVector>

#include <gtest/gtest.h>

namespace korvo::testing {

struct XlsxCell
{
    // "n" number, "s" text, "d" date (a number with a date format), "blank".
    QString type;
    QJsonValue value; // number, text, "yyyy-mm-ddThh:mm:ss" for a date, null
    QString format; // the number format ("General", "dd/mm/yyyy" ...)
};

struct XlsxSheet
{
    QString name;
    QVector<QVector<XlsxCell>> rows; // the used range, from A1
    QMap<QString, double> widths; // by column letter; only columns given a width

    const XlsxCell& at(int row, int column) const
    {
        static const XlsxCell none { QStringLiteral("blank"), QJsonValue(), QString() };
        if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
            return none;
        return rows[row][column];
    }
    bool isEmpty() const
    {
        for (const auto& row : rows)
            for (const auto& cell : row)
                if (cell.type != QLatin1String("blank"))
                    return false;
        return true;
    }
};

inline QVector<XlsxSheet> readXlsx(const QString& file)
{
    static const char* script = R"PY(
import json, sys, datetime, openpyxl
# a file object: openpyxl would refuse a name without .xlsx
book = openpyxl.load_workbook(open(sys.argv[1], "rb"))
out = []
for ws in book.worksheets:
    rows = []
    for row in ws.iter_rows(min_row=1, min_col=1):
        cells = []
        for c in row:
            v = c.value
            if v is None:
                cells.append({"t": "blank", "v": None, "f": c.number_format})
            elif isinstance(v, datetime.datetime):
                cells.append({"t": "d", "v": v.isoformat(), "f": c.number_format})
            else:
                cells.append({"t": c.data_type, "v": v, "f": c.number_format})
        rows.append(cells)
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    out.append({"name": ws.title, "rows": rows, "widths": widths})
json.dump(out, sys.stdout)
)PY";
    // The Debian package installs openpyxl for the system's own python3,
    // which a python3 of the user's earlier on the PATH may not see.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStringLiteral("python3");
    QProcess process;
    process.start(python, { QStringLiteral("-c"), QString::fromUtf8(script), file });
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << file.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    QVector<XlsxSheet> sheets;
    const QJsonArray all = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    for (const QJsonValue& s : all) {
        XlsxSheet sheet;
        sheet.name = s[QLatin1String("name")].toString();
        for (const QJsonValue& r : s[QLatin1String("rows")].toArray()) {
            QVector<XlsxCell> row;
            for (const QJsonValue& c : r.toArray())
                row.append({ c[QLatin1String("t")].toString(), c[QLatin1String("v")],
                    c[QLatin1String("f")].toString() });
            sheet.rows.append(row);
        }
        const QJsonObject widths = s[QLatin1String("widths")].toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key(), it.value().toDouble());
        sheets.append(sheet);
    }
    return sheets;
}

inline QStringList sheetNames(const QVector<XlsxSheet>& sheets)
{
    QStringList names;
    for (const auto& s : sheets)
        names.append(s.name);
    return names;
}

} // namespace korvo::testing
