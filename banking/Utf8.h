#pragma once
// UTF-8 <-> code point helpers. The model keeps its texts as UTF-8; bank files are
// sliced by characters, so readers go through these instead of byte offsets.
#include <cstddef>
#include <string>
#include <string_view>

namespace bq {

// Malformed sequences decode to U+FFFD, one per offending byte.
std::u32string ParaU32(std::string_view texto);
std::string ParaUtf8(std::u32string_view texto);
void AcrescentarUtf8(std::string& destino, char32_t c);

// Number of characters (code points) of a UTF-8 text.
std::size_t ContarCaracteres(std::string_view texto);

// Characters inicio..inicio+quantidade-1 (1-based, like the record layouts);
// positions past the end are simply absent.
std::string CopiarCaracteres(std::string_view texto, std::size_t inicio, std::size_t quantidade);

} // namespace bq
