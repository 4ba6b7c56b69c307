#pragma once

#include <QString>

#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_format;

namespace platform::runtime {
class StagedFile;
}

namespace platform::xlsx {

class Worksheet;

// An Excel 2007 (.xlsx) workbook written with libxlsxwriter. Every workbook
// starts empty: worksheets are added in order and filled, then save() writes
// the whole file at once.
//
// The file is written beside the target under a hidden name and renamed into
// place only when complete, so a failed or abandoned workbook leaves the
// target as it was (an existing file is replaced only by a finished one).
// Errors are platform::runtime::Exception with a Portuguese text.
class Workbook
{
public:
    // Throws when the target's folder cannot take the file.
    explicit Workbook(const QString& fileName);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString fileName() const { return m_fileName; }

    // Appends a worksheet. An empty name takes the default "SheetN" (N its
    // position from 1). Throws on a name Excel refuses (more than 31
    // characters, one of []:*?/\, or a name already used).
    Worksheet& addWorksheet(const QString& name = {});
    int worksheetCount() const { return int(m_sheets.size()); }
    Worksheet& worksheet(int index) { return *m_sheets.at(std::size_t(index)); }

    // Writes the file and puts it in place of fileName(). Once per workbook.
    void save();

private:
    friend class Worksheet;
    // Number formats of date cells, made on first use.
    lxw_format* dateFormat();
    lxw_format* dateTimeFormat();

    QString m_fileName;
    std::unique_ptr<platform::runtime::StagedFile> m_file;
    lxw_workbook* m_book = nullptr;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    lxw_format* m_dateFormat = nullptr;
    lxw_format* m_dateTimeFormat = nullptr;
    bool m_saved = false;
};

} // namespace platform::xlsx
