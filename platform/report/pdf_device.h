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
    // Throws platform::runtime::Exception when the file cannot be written.
    // Returns false when stopped by the cancel flag (the file is then
    // incomplete and removed).
    static bool write(const Document& document, const QString& fileName, const QString& title = {},
        const std::atomic<bool>* cancel = nullptr);
};

} // namespace platform::report
