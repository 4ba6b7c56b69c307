/*
 * Tells whether a PDF file was written to its end, returning an empty text when no defect is found
 * and a message otherwise. The file is read whole, then followed from its tail: the end marker,
 * the last startxref, and the cross-reference table that it points to. With a classic table, each
 * object in use must begin at its listed offset; with a cross-reference stream, only the start of
 * the stream's own object is checked. The reader carries one position through all of this, so the
 * order of the reads matters.
 */
#include "pdf_check_p.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace platform::report::detail {

namespace {

    bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }
    bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Reads a PDF file through its cross-reference table; each step leaves
    // `at` after what it read.
    class PdfReader
    {
    public:
        explicit PdfReader(const QByteArray& bytes)
            : m_bytes(bytes)
        { }

        void skipSpaces()
        {
            while (m_at < m_bytes.size() && isSpace(m_bytes[m_at]))
                ++m_at;
        }

        // Stops after 18 digits, which always fit in a qint64, and leaves any further digits
        // unread. Without a digit there is no value, though the spaces before it have been
        // skipped.
        std::optional<qint64> number()
        {
            skipSpaces();
            qint64 value = 0;
            const qsizetype start = m_at;
            while (m_at < m_bytes.size() && isDigit(m_bytes[m_at]) && m_at - start < 18)
                value = value * 10 + (m_bytes[m_at++] - '0');
            if (m_at == start)
                return std::nullopt;
            return value;
        }

        // Matches a prefix, not a whole word. On a miss only the spaces are skipped, so the caller
        // can try another word at the same place.
        bool word(const char* text)
        {
            skipSpaces();
            const QByteArrayView expected(text);
            if (QByteArrayView(m_bytes).sliced(m_at).startsWith(expected)) {
                m_at += expected.size();
                return true;
            }
            return false;
        }

        bool seek(qint64 offset)
        {
            if (offset < 0 || offset >= m_bytes.size())
                return false;
            m_at = offset;
            return true;
        }

        // "N G obj" right at the offset the table gives for object N.
        bool objectStartsAt(qint64 offset, qint64 object, qint64 generation)
        {
            // number() skips leading spaces, so an offset pointing at the gap before the object
            // has to be refused here.
            if (!seek(offset) || isSpace(m_bytes[m_at]))
                return false;
            return number() == object && number() == generation && word("obj");
        }

    private:
        const QByteArray& m_bytes;
        qsizetype m_at = 0;
    };

    QString defectOf(const QByteArray& bytes)
    {
        const QString cut = QStringLiteral("o arquivo PDF ficou incompleto");
        if (!bytes.startsWith("%PDF-"))
            return cut;
        QByteArrayView tail(bytes);
        while (!tail.isEmpty() && isSpace(tail.back()))
            tail.chop(1);
        if (!tail.endsWith("%%EOF"))
            return cut;
        // Searched from the end, so the last startxref counts when the file holds several.
        const qsizetype startxref = bytes.lastIndexOf("startxref", tail.size());
        if (startxref < 0)
            return cut;
        PdfReader reader(bytes);
        reader.seek(startxref);
        reader.word("startxref");
        const std::optional<qint64> table = reader.number();
        // The end marker is tested before the seek, while the position is still just past the
        // number.
        if (!table || !reader.word("%%EOF") || !reader.seek(*table))
            return cut;
        if (!reader.word("xref"))
            // A cross-reference stream: its object at least starts there.
            return reader.seek(*table) && reader.number() && reader.number() && reader.word("obj")
                ? QString()
                : cut;
        struct Entry
        {
            qint64 object, offset, generation;
        };
        std::vector<Entry> inUse;
        // Reads subsections until the trailer; where the data runs out, number() yields nothing
        // and the loop returns.
        while (!reader.word("trailer")) {
            const std::optional<qint64> first = reader.number();
            const std::optional<qint64> count = reader.number();
            // An entry in the table takes 20 bytes, so a file of 2000 bytes cannot hold more than
            // 100; a damaged count is refused before the loop runs on it.
            if (!first || !count || *count > bytes.size() / 20)
                return cut;
            for (qint64 i = 0; i < *count; ++i) {
                const std::optional<qint64> offset = reader.number();
                const std::optional<qint64> generation = reader.number();
                if (!offset || !generation)
                    return cut;
                // A subsection headed "3 2" describes objects 3 and 4. Free entries, marked f,
                // have no object to look for.
                if (reader.word("n"))
                    inUse.push_back({ *first + i, *offset, *generation });
                else if (!reader.word("f"))
                    return cut;
            }
        }
        if (!reader.word("<<"))
            return cut;
        // Checked only after the whole table is read, because each check moves the reader away
        // from it.
        for (const Entry& entry : inUse)
            if (!reader.objectStartsAt(entry.offset, entry.object, entry.generation))
                return cut;
        return {};
    }

} // namespace

QString pdfDefect(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so the error is asked for separately;
    // otherwise a read error would be reported as an incomplete PDF.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return defectOf(bytes);
}

} // namespace platform::report::detail
