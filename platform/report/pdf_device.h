#pragma once
#include <QString>

#include <atomic>

namespace platform::report {

class Document;

// Writes a document to a PDF file. Texts stay text (they can be searched and
// extracted); fonts are embedded.
class PdfDevice
{
public:
    // The file takes its name only once written whole; until then a file
    // already there stays as it was. Throws platform::runtime::Exception
    // when the file cannot be written whole (nothing is then left behind).
    // Returns false when stopped by the cancel flag (nothing is written).
    static bool write(const Document& document, const QString& fileName, const QString& title = {},
        const std::atomic<bool>* cancel = nullptr);
};

} // namespace platform::report
