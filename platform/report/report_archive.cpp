/*
 * Stores a range of a document's pages as one binary stream and builds a document from such a
 * stream again. Header, fonts, page count and items follow each other with no field names, so the
 * writing and the reading side must name the same fields, with the same types, in the same order.
 * readDocument serves both directions: read() loads with it, and write() runs it over the staged
 * file before that file takes its final name. Format errors travel as the local Damage and
 * UnknownVersion types, which each caller turns into its own message.
 */
#include "report_archive.h"

#include "document.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>

#include <vector>

namespace platform::report {

namespace {

    // QDataStream writes big-endian by default, so the file's first four bytes are the letters in
    // this order.
    constexpr quint32 kMagic = 0x4B524146; // "KRAF"
    // readDocument accepts this one value. Changing a field's order, type or meaning needs a new
    // number, or existing archives would be misread instead of refused.
    constexpr quint16 kVersion = 1;
    // Bounds a damaged or hostile file cannot push a reader past.
    constexpr quint32 kMaxPages = 100000;
    // write() meets these limits through its read-back: a range of 100001 pages is staged and then
    // refused by readDocument.
    constexpr quint32 kMaxItemsPerPage = 1000000;
    constexpr quint32 kMaxFonts = 10000;

    // The bit values are part of the file format, so renumbering them would misread existing
    // archives. A filled and checked item is stored as 2 + 8 = 10.
    enum ItemFlag : quint8 {
        HasPageCount = 1,
        Filled = 2,
        Framed = 4,
        Checked = 8,
        CutAtBox = 16,
    };

    // Why the bytes being read are no whole archive. read() puts the file's
    // name before it; the write's own check reports it as it is.
    struct Damage
    {
        // A lower-case Portuguese clause without the file name, since both callers append it after
        // a colon.
        QString reason;
    };

    [[noreturn]] void damaged(const QString& reason) { throw Damage { reason }; }

    // The stream's own reason when the last read of `part` failed.
    void requireRead(const QDataStream& in, const QString& part)
    {
        // The stream keeps its first error, so one call after a chain of reads covers the whole
        // chain. Values just read must not be used before it. `part` brings its own "do" or "da"
        // to fit both sentences.
        if (in.status() == QDataStream::ReadPastEnd)
            damaged(QStringLiteral("termina no meio %1").arg(part));
        if (in.status() != QDataStream::Ok)
            damaged(QStringLiteral("os dados %1 estão corrompidos").arg(part));
    }

    // `page` counts from 0 and the message from 1: page 1 of 5 gives "da página 2 de 5".
    QString pagePart(quint32 page, quint32 pages)
    {
        return QStringLiteral("da página %1 de %2").arg(page + 1).arg(pages);
    }

    // Every item has the same fields whatever its kind, and readItem takes them back in this
    // order.
    void writeItem(QDataStream& out, const Document& document, const PageItem& item)
    {
        quint8 flags = 0;
        flags |= item.filled ? Filled : 0;
        flags |= item.framed ? Framed : 0;
        flags |= item.checked ? Checked : 0;
        flags |= item.cutAtBox ? CutAtBox : 0;
        // The stream writes as many bytes as the operand's type has, so the casts fix each field's
        // size in the file independently of the types PageItem uses.
        out << quint8(item.kind) << quint8(item.alignment) << flags << qint32(item.x)
            << qint32(item.y) << qint32(item.width) << qint32(item.height) << qint32(item.penWidth)
            << qint32(item.font) << quint32(item.color) << quint32(item.fillColor);
        // The page count as it printed: an archive of some pages keeps "de 5".
        out << (item.kind == ItemKind::Text ? document.resolvedText(item) : item.text);
        // Stays empty for other kinds and for an image item without a picture; it is still
        // written, to keep the item layout uniform.
        QByteArray png;
        if (item.kind == ItemKind::Image && !item.image.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            item.image.save(&buffer, "PNG");
        }
        out << png;
    }

    // Rebuilds one item and checks each value that later serves as an enum or an index. `fontMap`
    // turns the archive's font numbers into the new document's; `page` and `index` count from 0
    // and, like `pages`, are there for the messages.
    PageItem readItem(QDataStream& in, const std::vector<int>& fontMap, quint32 page, quint32 pages,
        quint32 index)
    {
        quint8 kind = 0, alignment = 0, flags = 0;
        qint32 x = 0, y = 0, width = 0, height = 0, penWidth = 0, font = -1;
        quint32 color = 0, fillColor = 0;
        QString text;
        QByteArray png;
        in >> kind >> alignment >> flags >> x >> y >> width >> height >> penWidth >> font >> color
            >> fillColor >> text >> png;
        // Must come before the checks below: after a short read they would judge leftover values
        // and report the wrong cause.
        requireRead(in, pagePart(page, pages));
        // "o item 3 da página 2"; "do item ..." after "d".
        const QString where = QStringLiteral("o item %1 da página %2").arg(index + 1).arg(page + 1);
        // CheckBox is the upper bound of the accepted kinds; a kind with a higher value must move
        // this bound, or write()'s read-back refuses the archive.
        if (kind > quint8(ItemKind::CheckBox))
            damaged(QStringLiteral("%1 é de um tipo desconhecido (%2)").arg(where).arg(int(kind)));
        if (alignment > quint8(Alignment::Right))
            damaged(QStringLiteral("%1 tem um alinhamento desconhecido (%2)")
                        .arg(where)
                        .arg(int(alignment)));
        PageItem item;
        item.kind = ItemKind(kind);
        item.alignment = Alignment(alignment);
        item.filled = flags & Filled;
        item.framed = flags & Framed;
        item.checked = flags & Checked;
        item.cutAtBox = flags & CutAtBox;
        item.x = x;
        item.y = y;
        item.width = width;
        item.height = height;
        item.penWidth = penWidth;
        item.color = color;
        item.fillColor = fillColor;
        item.text = text;
        if (item.kind == ItemKind::Text) {
            // Tested for text items alone, as other kinds do not use the number. With 3 declared
            // fonts, 0 to 2 pass and -1 or 3 is damage.
            if (font < 0 || font >= static_cast<qint32>(fontMap.size()))
                damaged(QStringLiteral("%1 usa a fonte %2, que o arquivo não declara")
                            .arg(where)
                            .arg(font));
            item.font = fontMap[font];
            // Marks would be resolved again against this document's pages.
            item.text.remove(PageItem::pageCountMark).remove(PageItem::pageNumberMark);
        }
        // An empty array is valid and leaves the image null, matching what writeItem stores for an
        // item without a picture.
        if (item.kind == ItemKind::Image && !png.isEmpty()) {
            QBuffer buffer(&png);
            QImageReader reader(&buffer, "PNG");
            if (!reader.read(&item.image))
                damaged(QStringLiteral("a imagem d%1 não pode ser lida: %2")
                            .arg(where, reader.errorString()));
        }
        return item;
    }

    // An archive of a later format: not damaged, but not for this reader.
    struct UnknownVersion
    {
    };

    // The document the archive on `device` holds, read whole: throws Damage
    // saying where and why it is not, or UnknownVersion.
    std::unique_ptr<Document> readDocument(QIODevice& device, QString* title)
    {
        // Told apart from a wrong mark so that the message names the simpler cause.
        if (device.size() == 0)
            damaged(QStringLiteral("está vazio"));
        QDataStream in(&device);
        // Fixes how Qt types such as QString are encoded. It must equal the version set in
        // write(), whatever Qt the program is built with.
        in.setVersion(QDataStream::Qt_6_0);
        quint32 magic = 0;
        quint16 version = 0;
        QString name;
        quint8 orientation = 0;
        qint32 width = 0, height = 0, top = 0, left = 0, right = 0, bottom = 0;
        const QString header = QStringLiteral("do cabeçalho");
        in >> magic;
        // A file shorter than four bytes gets the same answer as one with another mark: either way
        // it is not a report archive.
        if (in.status() != QDataStream::Ok || magic != kMagic)
            damaged(QStringLiteral("não começa com a marca de um arquivo de relatório"));
        in >> version;
        requireRead(in, header);
        // Decided before any further field is read, because another version may lay out the rest
        // differently.
        if (version != kVersion)
            throw UnknownVersion {};
        in >> name >> orientation >> width >> height >> top >> left >> right >> bottom;
        requireRead(in, header);
        if (orientation > 1)
            damaged(
                QStringLiteral("a orientação da página é desconhecida (%1)").arg(int(orientation)));
        if (width <= 0 || height <= 0)
            damaged(
                QStringLiteral("o tamanho da página é inválido (%1 × %2)").arg(width).arg(height));

        PageSetup setup;
        // For a landscape page the stored sides are swapped before setPaperSize: a width of 297 mm
        // and a height of 210 mm go in as 210 by 297. The margins go in as stored.
        const bool landscape = orientation == quint8(Orientation::Landscape);
        setup.setOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
        setup.setPaperSize(toMm(landscape ? height : width), toMm(landscape ? width : height));
        setup.setMargins(toMm(top), toMm(left), toMm(right), toMm(bottom));
        auto document = std::make_unique<Document>(setup);

        quint32 fonts = 0;
        in >> fonts;
        requireRead(in, QStringLiteral("da lista de fontes"));
        if (fonts > kMaxFonts)
            damaged(QStringLiteral("declara %1 fontes, mais que as %2 que um relatório pode ter")
                        .arg(fonts)
                        .arg(kMaxFonts));
        // The archive's font numbers, as this document numbers them.
        std::vector<int> fontMap;
        // The entries are pushed in file order, so fontMap[i] answers for the archive's font i
        // even where fontIndex returns another number.
        for (quint32 i = 0; i < fonts; ++i) {
            FontSpec font;
            quint32 color = 0;
            in >> font.family >> font.pointSize >> font.bold >> font.italic >> font.underline
                >> color;
            requireRead(in, QStringLiteral("da fonte %1 de %2").arg(i + 1).arg(fonts));
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well.
            if (!(font.pointSize > 0 && font.pointSize <= 1000))
                damaged(
                    QStringLiteral("a fonte %1 tem o tamanho %2").arg(i + 1).arg(font.pointSize));
            font.color = QColor::fromRgba(color);
            fontMap.push_back(document->fontIndex(font));
        }
        quint32 pages = 0;
        in >> pages;
        requireRead(in, QStringLiteral("do número de páginas"));
        if (pages == 0)
            damaged(QStringLiteral("não tem páginas"));
        if (pages > kMaxPages)
            damaged(QStringLiteral("declara %1 páginas, mais que as %2 que um relatório pode ter")
                        .arg(pages)
                        .arg(kMaxPages));
        for (quint32 p = 0; p < pages; ++p) {
            quint32 items = 0;
            in >> items;
            requireRead(in, pagePart(p, pages));
            if (items > kMaxItemsPerPage)
                damaged(
                    QStringLiteral("a página %1 declara %2 itens, mais que os %3 que uma página "
                                   "pode ter")
                        .arg(p + 1)
                        .arg(items)
                        .arg(kMaxItemsPerPage));
            // The reference is used until this page's items are in, and not after the next
            // appendPage.
            Page& page = document->appendPage();
            for (quint32 i = 0; i < items; ++i)
                page.add(readItem(in, fontMap, p, pages, i));
        }
        // Bytes left over mean that the declared counts do not describe the file, even though each
        // read succeeded.
        if (!in.atEnd())
            damaged(QStringLiteral("há %1 bytes depois do fim da última página")
                        .arg(device.size() - device.pos()));
        document->setComplete(true);
        // Set after the last check, so a failed read leaves the caller's title untouched.
        if (title)
            *title = name;
        return document;
    }

} // namespace

// The argument checks come before the staged file is created, so a refused call writes nothing.
void ReportArchive::write(
    const Document& document, const QString& fileName, const QString& title, int from, int to)
{
    if (fileName.isEmpty())
        throw platform::runtime::Exception(
            QStringLiteral("Nome do arquivo do relatório não informado"));
    if (document.pageCount() == 0)
        throw platform::runtime::Exception(QStringLiteral("O relatório não tem páginas"));
    // The empty document must be refused before this: with no pages `to` would become -1 and the
    // clamp below would get an upper bound under its lower one. In a 10-page document, from 7 and
    // to 3 give from 3, so one page is written.
    if (to < 0 || to >= document.pageCount())
        to = document.pageCount() - 1;
    from = std::clamp(from, 0, to);

    // Written aside and renamed at the end: a failed write leaves no half file.
    platform::runtime::StagedFile file(fileName);
    QDataStream out(&file.device());
    out.setVersion(QDataStream::Qt_6_0);
    const PageSetup& setup = document.pageSetup();
    out << kMagic << kVersion << title << quint8(setup.orientation()) << qint32(setup.pageWidth())
        << qint32(setup.pageHeight()) << qint32(setup.marginTop()) << qint32(setup.marginLeft())
        << qint32(setup.marginRight()) << qint32(setup.marginBottom());
    // All the document's fonts go in, also those the chosen pages do not use, so the items can
    // keep their font numbers unchanged.
    out << quint32(document.fontCount());
    for (int i = 0; i < document.fontCount(); ++i) {
        const FontSpec& f = document.font(i);
        out << f.family << f.pointSize << f.bold << f.italic << f.underline
            << quint32(f.color.rgba());
    }
    // Both ends are included: from 2 to 4 declares 3 pages.
    out << quint32(to - from + 1);
    for (int p = from; p <= to; ++p) {
        const auto& items = document.page(p).items();
        out << quint32(items.size());
        for (const PageItem& item : items)
            writeItem(out, document, item);
    }
    // The stream also keeps its first write error, so one test here covers everything written
    // above.
    if (out.status() != QDataStream::Ok)
        file.discard({});
    // Read back as a reader would: the archive's own structure (the page and
    // item counts it declares, nothing after them) says it is whole.
    file.commit([](const QString& staging) {
        // The check gets the staging path and answers with text: an empty string means the archive
        // is whole, anything else is the reason it is not.
        QFile written(staging);
        if (!written.open(QIODevice::ReadOnly))
            return QStringLiteral("o arquivo do relatório gravado não pode ser lido: %1")
                .arg(written.errorString());
        try {
            // The rebuilt document is dropped at once; what counts is whether reading it throws.
            // It does cost a second copy of the pages in memory while it runs.
            readDocument(written, nullptr);
        } catch (const Damage& damage) {
            return QStringLiteral("o arquivo do relatório ficou incompleto: %1").arg(damage.reason);
        } catch (const UnknownVersion&) {
            return QStringLiteral("o arquivo do relatório ficou com uma versão desconhecida");
        }
        return QString();
    });
}

std::unique_ptr<Document> ReportArchive::read(const QString& fileName, QString* title)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::runtime::Exception(
            QStringLiteral("Não foi possível abrir o arquivo %1").arg(fileName));
    try {
        // Both exception types are local to this source, so they are turned here into the one
        // callers can catch. Other exceptions pass through unchanged.
        return readDocument(file, title);
    } catch (const Damage& damage) {
        throw platform::runtime::Exception(
            QStringLiteral("O arquivo %1 não é um arquivo de relatório válido: %2")
                .arg(fileName, damage.reason));
    } catch (const UnknownVersion&) {
        throw platform::runtime::Exception(
            QStringLiteral("O arquivo %1 é de uma versão de arquivo de relatório desconhecida")
                .arg(fileName));
    }
}

} // namespace platform::report
