/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by character instead of by
 * byte. Decoding goes through one internal function that walks the bytes with an index, so
 * counting, cutting and full conversion agree on what one character is, even in malformed text.
 * Encoding likewise has a single routine, which the cutting code also uses to write replacement
 * characters.
 */
#include "Utf8.h"

namespace bq {

namespace {

    // Decodes one code point at texto[i], advancing i; malformed input gives U+FFFD
    // and consumes a single byte so that decoding always makes progress.
    char32_t Proximo(std::string_view texto, std::size_t& i)
    {
        // The lead byte gives the number of continuation bytes, the first bits of the code point
        // and the smallest value that length may encode. For C3 83, extra is 1 and cp starts at 3;
        // the second byte adds 3, giving (3 << 6) | 3 = U+00C3.
        const auto b0 = static_cast<unsigned char>(texto[i]);
        if (b0 < 0x80) {
            ++i;
            return b0;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimo = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            minimo = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            minimo = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            minimo = 0x10000;
        } else {
            ++i;
            return 0xFFFD;
        }
        // i + extra is the index of the sequence's last byte, so this must be checked before the
        // loop reads ahead.
        if (i + extra >= texto.size()) {
            ++i;
            return 0xFFFD;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(texto[i + k]);
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded again
            // on its own: C3 41 gives U+FFFD and then "A".
            if ((b & 0xC0) != 0x80) {
                ++i;
                return 0xFFFD;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Refuses overlong forms, values above the Unicode range and surrogates. C0 80 would
        // decode to 0, below the minimum 0x80, and comes out as two U+FFFD, one for each byte.
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            return 0xFFFD;
        }
        i += extra + 1;
        return cp;
    }

} // namespace

std::u32string ParaU32(std::string_view texto)
{
    std::u32string r;
    // The byte count is an upper bound, since each code point consumes at least one byte.
    r.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size())
        r.push_back(Proximo(texto, i));
    return r;
}

void AcrescentarUtf8(std::string& d, char32_t c)
{
    // Values that UTF-8 cannot carry are replaced first, so the branches below write only
    // well-formed sequences.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        d.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        d.push_back(static_cast<char>(0xC0 | (c >> 6)));
        d.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        d.push_back(static_cast<char>(0xE0 | (c >> 12)));
        d.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        d.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        d.push_back(static_cast<char>(0xF0 | (c >> 18)));
        d.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        d.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        d.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string ParaUtf8(std::u32string_view texto)
{
    std::string r;
    r.reserve(texto.size());
    for (char32_t c : texto)
        AcrescentarUtf8(r, c);
    return r;
}

std::size_t ContarCaracteres(std::string_view texto)
{
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < texto.size()) {
        Proximo(texto, i);
        ++n;
    }
    return n;
}

std::string CopiarCaracteres(std::string_view texto, std::size_t inicio, std::size_t quantidade)
{
    // Position 0 is treated as 1, so asking for 3 characters from 0 gives characters 1 to 3.
    if (inicio < 1)
        inicio = 1;
    std::string r;
    std::size_t i = 0;
    std::size_t pos = 1;
    // Characters before the start still have to be decoded to find where they end. With inicio 3
    // and quantidade 2, positions 3 and 4 are copied and the loop stops at 5.
    while (i < texto.size() && pos < inicio + quantidade) {
        const std::size_t antes = i;
        const char32_t c = Proximo(texto, i);
        if (pos >= inicio) {
            // A malformed byte is written as an encoded U+FFFD instead of being copied, which
            // keeps the result valid UTF-8. Other characters keep their original bytes.
            if (c == 0xFFFD)
                AcrescentarUtf8(r, c);
            else
                r.append(texto.substr(antes, i - antes));
        }
        ++pos;
    }
    return r;
}

} // namespace bq
