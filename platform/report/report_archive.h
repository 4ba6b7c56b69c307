#pragma once
#include <QString>

#include <memory>

namespace platform::report {

class Document;

// A report archive: the generated pages of a report kept in a file of the
// engine's own (".raf"), with the page setup, the fonts and every page's
// display list, images included. Opened again, it shows and prints the same
// pages without the report, its data or the database. Page counts ("Página 1
// de 5") are kept as they printed.
class ReportArchive
{
public:
    static QString fileSuffix() { return QStringLiteral("raf"); }

    // Writes pages [from, to] (0-based; to < 0: up to the last). Throws
    // platform::runtime::Exception naming the file when it cannot be written.
    static void write(const Document& document, const QString& fileName, const QString& title = {},
        int from = 0, int to = -1);

    // Reads an archive into a complete document; `title` receives the name
    // it was written with. Throws platform::runtime::Exception naming the
    // file when it cannot be read, is not an archive or is damaged.
    static std::unique_ptr<Document> read(const QString& fileName, QString* title = nullptr);
};

} // namespace platform::report
