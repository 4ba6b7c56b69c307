// Workbooks written through libxlsxwriter and read back by a real reader
// (openpyxl): sheet names, typed cells, date formats, column widths, and a
// target that is replaced only by a finished file.
#include "platform/runtime/exception.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/worksheet.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/XlsxContents.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using korvo::testing::readXlsx;
using korvo::testing::sheetNames;
using platform::runtime::Exception;
using platform::xlsx::Workbook;
using platform::xlsx::Worksheet;

namespace {

class WorkbookTest : public ::testing::Test
{
protected:
    // Each test gets its own folder, which lets the tests below list its files and expect nothing
    // but their own.
    korvo::testing::ScratchFolder dir;
    QString path(const QString& name) const { return dir.path(name); }
};

TEST_F(WorkbookTest, CellsReadBackWithTheirTypesFormatsAndSheetNames)
{
    {
        Workbook book(path("dados.xlsx"));
        Worksheet& sheet = book.addWorksheet(QStringLiteral("Relatório"));
        Worksheet& second = book.addWorksheet();
        // The default name follows the sheet's position, counting named sheets too: the second
        // sheet is Sheet2 although no Sheet1 exists.
        EXPECT_EQ(second.name(), "Sheet2");
        sheet.writeText(0, 0, QStringLiteral("Descrição"));
        sheet.writeNumber(0, 1, 1234.56);
        sheet.writeNumber(0, 2, -7);
        // The time of day picks the format: midnight is shown as a date alone, while 14:05:09 in
        // the next cell brings the time into the format.
        sheet.writeDateTime(1, 0, QDateTime(QDate(2026, 11, 30), QTime(0, 0)));
        sheet.writeDateTime(1, 1, QDateTime(QDate(2026, 11, 30), QTime(14, 5, 9)));
        sheet.writeText(1, 2, QString()); // stays blank
        sheet.writeDateTime(1, 3, QDateTime()); // stays blank
        sheet.writeDateTime(1, 4, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        // Rows and columns count from zero: columns 0 to 25 are A to Z, 26 is AA and 27 is AB, so
        // (2, 27) is cell AB3.
        sheet.writeText(2, 27, QStringLiteral("AB3"));
        book.save();
    }
    const auto sheets = readXlsx(path("dados.xlsx"));
    ASSERT_EQ(sheetNames(sheets), QStringList({ "Relatório", "Sheet2" }));
    const auto& s = sheets[0];
    EXPECT_EQ(s.at(0, 0).type, "s");
    EXPECT_EQ(s.at(0, 0).value.toString(), "Descrição");
    EXPECT_EQ(s.at(0, 1).type, "n");
    EXPECT_DOUBLE_EQ(s.at(0, 1).value.toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(s.at(0, 2).value.toDouble(), -7);
    EXPECT_EQ(s.at(1, 0).type, "d");
    EXPECT_EQ(s.at(1, 0).value.toString(), "2026-11-30T00:00:00");
    EXPECT_EQ(s.at(1, 0).format, "dd/mm/yyyy");
    EXPECT_EQ(s.at(1, 1).value.toString(), "2026-11-30T14:05:09");
    EXPECT_EQ(s.at(1, 1).format, "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(s.at(1, 2).type, "blank");
    EXPECT_EQ(s.at(1, 3).type, "blank");
    // Excel has no day before 1900: the date goes as its text.
    EXPECT_EQ(s.at(1, 4).type, "s");
    EXPECT_EQ(s.at(1, 4).value.toString(), "30/12/1899");
    EXPECT_EQ(s.at(2, 27).value.toString(), "AB3");
    EXPECT_TRUE(sheets[1].isEmpty());
}

TEST_F(WorkbookTest, ColumnWidthsAreTrackedAndWritten)
{
    {
        Workbook book(path("larguras.xlsx"));
        Worksheet& sheet = book.addWorksheet();
        EXPECT_DOUBLE_EQ(sheet.columnWidth(0), Worksheet::kDefaultColumnWidth);
        sheet.setColumnWidth(0, 12);
        sheet.setColumnWidth(0, 19); // the last one holds
        // Too wide is not an error: the width is cut to 255, and columnWidth reports the cut value
        // rather than the 900 asked for.
        sheet.setColumnWidth(2, 900); // beyond Excel's limit
        EXPECT_DOUBLE_EQ(sheet.columnWidth(0), 19);
        EXPECT_DOUBLE_EQ(sheet.columnWidth(1), Worksheet::kDefaultColumnWidth);
        EXPECT_DOUBLE_EQ(sheet.columnWidth(2), 255);
        sheet.writeText(0, 0, QStringLiteral("x"));
        book.save();
    }
    const auto sheets = readXlsx(path("larguras.xlsx"));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "Sheet1");
    // The file holds the width plus Excel's cell padding (under one character).
    ASSERT_TRUE(sheets[0].widths.contains("A"));
    EXPECT_GE(sheets[0].widths["A"], 19);
    EXPECT_LT(sheets[0].widths["A"], 20);
    // Reading column B's width above returned the default without recording it, so the file has no
    // entry for B.
    EXPECT_FALSE(sheets[0].widths.contains("B"));
    EXPECT_GE(sheets[0].widths["C"], 255);
    EXPECT_LT(sheets[0].widths["C"], 256);
}

TEST_F(WorkbookTest, ValuesExcelCannotHoldAreRefused)
{
    Workbook book(path("recusa.xlsx"));
    Worksheet& sheet = book.addWorksheet();
    // Infinity and NaN have no representation as a number in a cell, so they are refused at the
    // write instead of spoiling the file at save.
    EXPECT_THROW(sheet.writeNumber(0, 0, std::numeric_limits<double>::infinity()), Exception);
    EXPECT_THROW(sheet.writeNumber(0, 0, std::nan("")), Exception);
    // The limit for a cell's text is 32767 characters; both sides of it are tried.
    EXPECT_THROW(sheet.writeText(0, 0, QString(32768, QLatin1Char('x'))), Exception);
    EXPECT_NO_THROW(sheet.writeText(0, 0, QString(32767, QLatin1Char('x'))));
    // A sheet has 1048576 rows and 16384 columns. Counted from zero, the last valid indexes are
    // 1048575 and 16383, so these are the first ones outside.
    EXPECT_THROW(sheet.writeText(1048576, 0, QStringLiteral("x")), Exception);
    EXPECT_THROW(sheet.writeText(-1, 0, QStringLiteral("x")), Exception);
    EXPECT_THROW(sheet.setColumnWidth(16384, 10), Exception);
    // A slash is not allowed in a sheet name. Sheet1 is refused for another reason: the unnamed
    // sheet added above already took it.
    EXPECT_THROW(book.addWorksheet(QStringLiteral("a/b")), Exception);
    EXPECT_THROW(book.addWorksheet(QStringLiteral("Sheet1")), Exception);
}

TEST_F(WorkbookTest, AnExistingFileIsReplacedOnlyBySavingAndKeepsItsPermissions)
{
    const QString target = path("rel.xlsx");
    dir.write(target, "conteúdo anterior");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        // Goes out of scope without save(), which must leave the target untouched and remove
        // whatever was staged beside it.
        Workbook abandoned(target);
        abandoned.addWorksheet().writeText(0, 0, QStringLiteral("nunca gravado"));
        EXPECT_EQ(dir.read(target), "conteúdo anterior");
    }
    EXPECT_EQ(dir.read(target), "conteúdo anterior");
    EXPECT_EQ(dir.files(), QStringList({ "rel.xlsx" })) << "no staging file may stay behind";

    {
        Workbook book(target);
        book.addWorksheet().writeText(0, 0, QStringLiteral("novo"));
        book.save();
        // A workbook can be saved once; a second save throws, and the checks below show that the
        // finished file survives it.
        EXPECT_THROW(book.save(), Exception);
    }
    EXPECT_EQ(dir.files(), QStringList({ "rel.xlsx" }));
    // The replaced file had owner read and write plus group read. The new file must take over that
    // mode instead of bringing its own.
    EXPECT_EQ(dir.mode(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const auto sheets = readXlsx(target);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].at(0, 0).value.toString(), "novo");
}

TEST_F(WorkbookTest, AFolderThatCannotTakeTheFileIsAnErrorUpFront)
{
    // The constructor itself throws, so a caller learns of a bad target before spending time
    // filling sheets. The empty folder afterwards shows that the failed attempts created nothing.
    EXPECT_THROW(Workbook(path("nao/existe/rel.xlsx")), Exception);
    EXPECT_THROW(Workbook(dir.path()), Exception); // a folder, not a file
    EXPECT_THROW(Workbook { QString() }, Exception);
    EXPECT_TRUE(dir.files().isEmpty());
}

} // namespace
