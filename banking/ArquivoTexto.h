#pragma once
// Bank files on disk. They are written in Windows-1252 with CR LF after every
// line (the banks' systems expect the ANSI code page of the original system);
// reading honours a byte-order mark (UTF-8, UTF-16) and otherwise decodes
// Windows-1252, so every record comes back as characters, never raw bytes.
#include "TStringList.h"

#include <string>

namespace bq {

// Characters that Windows-1252 cannot hold are written as "?". The file is
// staged beside its name and renamed into place only when whole; on failure
// the file of that name is left as it was and FileError says why ("Não foi
// possível gravar o arquivo X: <cause>").
void SalvarArquivoTexto(const std::string& caminho, const TStringList& linhas);
TStringList CarregarArquivoTexto(const std::string& caminho);
// The lines of a file's bytes, decoded as CarregarArquivoTexto decodes them.
// UTF-16 text of an odd number of bytes is damaged and refused (Exception).
TStringList DecodificarArquivoTexto(const std::string& bytes);

std::string CodificarWindows1252(const std::string& utf8);
std::string DecodificarWindows1252(const std::string& bytes);

} // namespace bq
