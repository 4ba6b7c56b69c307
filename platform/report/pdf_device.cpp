#include "pdf_device.h"

#include "document.h"
#include "paged_output_p.h"

#include "platform/runtime/exception.h"

#include <QFile>
#include <QPdfWriter>

namespace platform::report {

bool PdfDevice::write(const Document& document, const QString& fileName, const QString& title,
    const std::atomic<bool>* cancel)
{
    if (fileName.isEmpty())
        throw platform::runtime::Exception(QStringLiteral("Nome do arquivo PDF não informado"));
    bool finished = false;
    {
        QPdfWriter writer(fileName);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Korvo"));
        if (!title.isEmpty())
            writer.setTitle(title);
        if (document.pageCount() == 0)
            throw platform::runtime::Exception(QStringLiteral("O relatório não tem páginas"));
        finished = detail::renderPages(document, writer, 0, document.pageCount() - 1, cancel);
    }
    if (!finished) {
        QFile::remove(fileName);
        return false;
    }
    if (!QFile::exists(fileName))
        throw platform::runtime::Exception(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
    return true;
}

} // namespace platform::report
