#pragma once

#include <QString>

namespace platform::xlsx {

// Opens an exported workbook for the user, in the place of the office
// automation servers the system used to drive. Two slots, tried by the
// caller in this order:
//  - the "Excel" slot: the desktop's default program for the file;
//  - the "OpenOffice" slot: a new spreadsheet window of LibreOffice or
//    OpenOffice loading a file URL (`soffice --calc`).
// Each throws platform::runtime::Exception when it cannot start its
// program. Tests install one of their own.
class SpreadsheetLauncher
{
public:
    virtual ~SpreadsheetLauncher() = default;
    // `file` is an absolute path.
    virtual void openInExcel(const QString& file) = 0;
    // `url` is a file URL ("file:///tmp/rel.xlsx").
    virtual void loadComponentFromURL(const QString& url) = 0;
};

// The real one: QDesktopServices, then soffice found on the PATH.
class DesktopSpreadsheetLauncher : public SpreadsheetLauncher
{
public:
    void openInExcel(const QString& file) override;
    void loadComponentFromURL(const QString& url) override;
};

// The launcher in use (the desktop one unless replaced). Not owned.
SpreadsheetLauncher& spreadsheetLauncher();
// Replaces it (nullptr: back to the desktop one); returns the previous one
// as installed (nullptr when it was the desktop one).
SpreadsheetLauncher* setSpreadsheetLauncher(SpreadsheetLauncher* launcher);

} // namespace platform::xlsx
