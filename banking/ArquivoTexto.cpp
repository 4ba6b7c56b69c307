#include "ArquivoTexto.h"

#include "Exception.h"
#include "Utf8.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/staged_file.h"

#include <QFileInfo>
#include <QIODevice>

#include <filesystem>
#include <fstream>

namespace bq {

namespace {

    // 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls
    // of the same value, as Windows itself decodes them.
    constexpr char32_t kFaixa80[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
        0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018,
        0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153,
        0x009D, 0x017E, 0x0178 };

    char ByteWindows1252(char32_t c)
    {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            return static_cast<char>(c);
        for (int i = 0; i < 32; ++i)
            if (kFaixa80[i] == c)
                return static_cast<char>(0x80 + i);
        return '?';
    }

    std::filesystem::path Caminho(const std::string& utf8)
    {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }

    // `origem` names the text in the refusal ("O arquivo x.ret").
    std::string DecodificarUtf16(
        const std::string& b, std::size_t inicio, bool bigEndian, const std::string& origem)
    {
        // Every UTF-16 character takes two bytes or four: an odd count means the
        // file lost a byte somewhere, and its last character would go unnoticed.
        if ((b.size() - inicio) % 2 != 0)
            throw Exception(origem + " está danificado: texto UTF-16 com número ímpar de bytes ("
                + std::to_string(b.size()) + ")");
        std::u32string r;
        for (std::size_t i = inicio; i + 1 < b.size(); i += 2) {
            const auto u0 = static_cast<unsigned char>(b[i]);
            const auto u1 = static_cast<unsigned char>(b[i + 1]);
            char32_t u = bigEndian ? (u0 << 8 | u1) : (u1 << 8 | u0);
            if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
                const auto v0 = static_cast<unsigned char>(b[i + 2]);
                const auto v1 = static_cast<unsigned char>(b[i + 3]);
                const char32_t v = bigEndian ? (v0 << 8 | v1) : (v1 << 8 | v0);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                    i += 2;
                }
            }
            r.push_back(u);
        }
        return ParaUtf8(r);
    }

    TStringList Decodificar(const std::string& b, const std::string& origem)
    {
        std::string texto;
        if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0)
            texto = ParaUtf8(ParaU32(std::string_view(b).substr(3))); // normalise malformed input
        else if (b.size() >= 2 && b.compare(0, 2, "\xFF\xFE") == 0)
            texto = DecodificarUtf16(b, 2, false, origem);
        else if (b.size() >= 2 && b.compare(0, 2, "\xFE\xFF") == 0)
            texto = DecodificarUtf16(b, 2, true, origem);
        else
            texto = DecodificarWindows1252(b);
        TStringList linhas;
        linhas.SetText(texto);
        return linhas;
    }

} // namespace

namespace {
    // Bank files are nearly all ASCII, which is the same byte in UTF-8 and in
    // Windows-1252: runs of it are copied whole, and only the rest is converted.
    std::size_t FimAscii(std::string_view t, std::size_t i)
    {
        while (i < t.size() && static_cast<unsigned char>(t[i]) < 0x80)
            ++i;
        return i;
    }
} // namespace

std::string CodificarWindows1252(const std::string& utf8)
{
    std::string r;
    r.reserve(utf8.size());
    const std::string_view t(utf8);
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t fimAscii = FimAscii(t, i);
        r.append(t.substr(i, fimAscii - i));
        std::size_t fim = fimAscii;
        while (fim < t.size() && static_cast<unsigned char>(t[fim]) >= 0x80)
            ++fim;
        for (char32_t c : ParaU32(t.substr(fimAscii, fim - fimAscii)))
            r.push_back(ByteWindows1252(c));
        i = fim;
    }
    return r;
}

std::string DecodificarWindows1252(const std::string& bytes)
{
    std::string r;
    r.reserve(bytes.size());
    const std::string_view t(bytes);
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t fimAscii = FimAscii(t, i);
        r.append(t.substr(i, fimAscii - i));
        if (fimAscii == t.size())
            break;
        const auto b = static_cast<unsigned char>(t[fimAscii]);
        AcrescentarUtf8(r, b < 0xA0 ? kFaixa80[b - 0x80] : char32_t(b));
        i = fimAscii + 1;
    }
    return r;
}

void SalvarArquivoTexto(const std::string& caminho, const TStringList& linhas)
{
    // Staged beside the file and renamed over it once whole: a full disk or
    // a failed write leaves the previous file of that name as it was, never a
    // file cut short that a bank would take for a remittance.
    const std::string bytes = CodificarWindows1252(linhas.Text());
    try {
        platform::runtime::StagedFile arquivo(QString::fromStdString(caminho));
        QIODevice& destino = arquivo.device();
        if (destino.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size()))
            arquivo.discard(destino.errorString());
        arquivo.commit([&bytes](const QString& gravado) {
            const qint64 tamanho = QFileInfo(gravado).size();
            if (tamanho == static_cast<qint64>(bytes.size()))
                return QString();
            return QStringLiteral("gravados %1 de %2 bytes").arg(tamanho).arg(bytes.size());
        });
    } catch (const platform::runtime::Exception& e) {
        throw FileError(e.what());
    }
}

TStringList CarregarArquivoTexto(const std::string& caminho)
{
    std::ifstream f(Caminho(caminho), std::ios::binary);
    if (!f)
        throw FileError("Não foi possível abrir o arquivo " + caminho);
    std::string b;
    f.seekg(0, std::ios::end);
    const std::streamoff tamanho = f.tellg();
    f.seekg(0, std::ios::beg);
    if (tamanho > 0) {
        b.resize(static_cast<std::size_t>(tamanho));
        f.read(b.data(), tamanho);
        b.resize(static_cast<std::size_t>(f.gcount()));
    }
    if (f.bad())
        throw FileError("Não foi possível ler o arquivo " + caminho);
    return Decodificar(b, "O arquivo " + caminho);
}

TStringList DecodificarArquivoTexto(const std::string& b) { return Decodificar(b, "O texto"); }

} // namespace bq
