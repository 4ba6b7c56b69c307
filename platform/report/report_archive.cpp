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

    constexpr quint32 kMagic = 0x4B524146; // "KRAF"
    constexpr quint16 kVersion = 1;
    // Bounds a damaged or hostile file cannot push a reader past.
    constexpr quint32 kMaxPages = 100000;
    constexpr quint32 kMaxItemsPerPage = 1000000;
    constexpr quint32 kMaxFonts = 10000;

    enum ItemFlag : quint8 {
        HasPageCount = 1,
        Filled = 2,
        Framed = 4,
        Checked = 8,
        CutAtBox = 16,
    };

    [[noreturn]] void damaged(const QString& fileName)
    {
        throw platform::runtime::Exception(
            QStringLiteral("O arquivo %1 não é um arquivo de relatório válido").arg(fileName));
    }

    void writeItem(QDataStream& out, const Document& document, const PageItem& item)
    {
        quint8 flags = 0;
        flags |= item.filled ? Filled : 0;
        flags |= item.framed ? Framed : 0;
        flags |= item.checked ? Checked : 0;
        flags |= item.cutAtBox ? CutAtBox : 0;
        out << quint8(item.kind) << quint8(item.alignment) << flags << qint32(item.x)
            << qint32(item.y) << qint32(item.width) << qint32(item.height) << qint32(item.penWidth)
            << qint32(item.font) << quint32(item.color) << quint32(item.fillColor);
        // The page count as it printed: an archive of some pages keeps "de 5".
        out << (item.kind == ItemKind::Text ? document.resolvedText(item) : item.text);
        QByteArray png;
        if (item.kind == ItemKind::Image && !item.image.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            item.image.save(&buffer, "PNG");
        }
        out << png;
    }

    PageItem readItem(QDataStream& in, const std::vector<int>& fontMap, const QString& fileName)
    {
        quint8 kind = 0, alignment = 0, flags = 0;
        qint32 x = 0, y = 0, width = 0, height = 0, penWidth = 0, font = -1;
        quint32 color = 0, fillColor = 0;
        QString text;
        QByteArray png;
        in >> kind >> alignment >> flags >> x >> y >> width >> height >> penWidth >> font >> color
            >> fillColor >> text >> png;
        if (in.status() != QDataStream::Ok || kind > quint8(ItemKind::CheckBox)
            || alignment > quint8(Alignment::Right))
            damaged(fileName);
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
            if (font < 0 || font >= static_cast<qint32>(fontMap.size()))
                damaged(fileName);
            item.font = fontMap[font];
            // Marks would be resolved again against this document's pages.
            item.text.remove(PageItem::pageCountMark).remove(PageItem::pageNumberMark);
        }
        if (item.kind == ItemKind::Image && !png.isEmpty()) {
            QBuffer buffer(&png);
            QImageReader reader(&buffer, "PNG");
            if (!reader.read(&item.image))
                damaged(fileName);
        }
        return item;
    }

} // namespace

void ReportArchive::write(
    const Document& document, const QString& fileName, const QString& title, int from, int to)
{
    if (fileName.isEmpty())
        throw platform::runtime::Exception(
            QStringLiteral("Nome do arquivo do relatório não informado"));
    if (document.pageCount() == 0)
        throw platform::runtime::Exception(QStringLiteral("O relatório não tem páginas"));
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
    out << quint32(document.fontCount());
    for (int i = 0; i < document.fontCount(); ++i) {
        const FontSpec& f = document.font(i);
        out << f.family << f.pointSize << f.bold << f.italic << f.underline
            << quint32(f.color.rgba());
    }
    out << quint32(to - from + 1);
    for (int p = from; p <= to; ++p) {
        const auto& items = document.page(p).items();
        out << quint32(items.size());
        for (const PageItem& item : items)
            writeItem(out, document, item);
    }
    if (out.status() != QDataStream::Ok)
        file.discard({});
    // Read back as a reader would: the archive's own structure (the page and
    // item counts it declares, nothing after them) says it is whole.
    file.commit([](const QString& staging) {
        try {
            ReportArchive::read(staging);
        } catch (const platform::runtime::Exception&) {
            return QStringLiteral("o arquivo do relatório ficou incompleto");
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
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    QString name;
    quint8 orientation = 0;
    qint32 width = 0, height = 0, top = 0, left = 0, right = 0, bottom = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        damaged(fileName);
    if (version != kVersion)
        throw platform::runtime::Exception(
            QStringLiteral("O arquivo %1 é de uma versão de arquivo de relatório desconhecida")
                .arg(fileName));
    in >> name >> orientation >> width >> height >> top >> left >> right >> bottom;
    if (in.status() != QDataStream::Ok || orientation > 1 || width <= 0 || height <= 0)
        damaged(fileName);

    PageSetup setup;
    const bool landscape = orientation == quint8(Orientation::Landscape);
    setup.setOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
    setup.setPaperSize(toMm(landscape ? height : width), toMm(landscape ? width : height));
    setup.setMargins(toMm(top), toMm(left), toMm(right), toMm(bottom));
    auto document = std::make_unique<Document>(setup);

    quint32 fonts = 0;
    in >> fonts;
    if (in.status() != QDataStream::Ok || fonts > kMaxFonts)
        damaged(fileName);
    // The archive's font numbers, as this document numbers them.
    std::vector<int> fontMap;
    for (quint32 i = 0; i < fonts; ++i) {
        FontSpec font;
        quint32 color = 0;
        in >> font.family >> font.pointSize >> font.bold >> font.italic >> font.underline >> color;
        if (in.status() != QDataStream::Ok || !(font.pointSize > 0 && font.pointSize <= 1000))
            damaged(fileName);
        font.color = QColor::fromRgba(color);
        fontMap.push_back(document->fontIndex(font));
    }
    quint32 pages = 0;
    in >> pages;
    if (in.status() != QDataStream::Ok || pages == 0 || pages > kMaxPages)
        damaged(fileName);
    for (quint32 p = 0; p < pages; ++p) {
        quint32 items = 0;
        in >> items;
        if (in.status() != QDataStream::Ok || items > kMaxItemsPerPage)
            damaged(fileName);
        Page& page = document->appendPage();
        for (quint32 i = 0; i < items; ++i)
            page.add(readItem(in, fontMap, fileName));
    }
    if (!in.atEnd())
        damaged(fileName);
    document->setComplete(true);
    if (title)
        *title = name;
    return document;
}

} // namespace platform::report
