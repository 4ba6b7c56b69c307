#include "pdf_device.h"

#include "document.h"
#include "paged_output_p.h"
#include "pdf_check_p.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"

#include <QPdfWriter>

namespace platform::report {

bool PdfDevice::write(const Document& document, const QString& fileName, const QString& title,
    const std::atomic<bool>* cancel)
{
    if (fileName.isEmpty())
        throw platform::runtime::Exception(QStringLiteral("Nome do arquivo PDF não informado"));
    if (document.pageCount() == 0)
        throw platform::runtime::Exception(QStringLiteral("O relatório não tem páginas"));
    // Drawn into a staging file that takes the name only when whole: a full
    // disk or a stopped print never leaves a damaged PDF under the name.
    platform::runtime::StagedFile file(fileName);
    try {
        QPdfWriter writer(&file.device());
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Korvo"));
        if (!title.isEmpty())
            writer.setTitle(title);
        if (!detail::renderPages(document, writer, 0, document.pageCount() - 1, cancel))
            return false; // cancelled: the staging file goes with `file`
    } catch (const platform::runtime::Exception& e) {
        file.discard(e.message());
    }
    file.commit(detail::pdfDefect);
    return true;
}

} // namespace platform::report
