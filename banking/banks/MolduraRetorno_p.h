#pragma once
// Not API: the frame of a return file. A return file is one file header on
// its first line, its records, and its layout's trailer as the last record;
// after the trailer only blank lines and a final Ctrl-Z (DOS tools end text
// files with one) may follow. A file whose end was lost (a download or a copy
// cut short) has something else where the trailer belongs, and a file joined
// to another (two downloads, a copy made twice) has a trailer, a second
// header or the byte-order mark its second part began with among its
// records: read as whole, the one would lose its last titles and the other
// settle every title twice. Both are refused, naming the line.
#include "CamposArquivo_p.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace bq {
class TStringList;
}

namespace bq::arquivo {

inline constexpr const char* kRetornoVazio = "O retorno está vazio. Não há dados para processar";

// Where a layout's records say what they are: every record is `largura`
// characters wide and carries its type at `posicaoTipo` ("0" the file header,
// "9" the file trailer). CNAB 240 groups its records in batches, each opened
// by a batch header (type "1") and closed by a batch trailer (type "5").
struct Moldura
{
    TLayoutArquivo layout;
    std::size_t largura;
    std::size_t posicaoTipo;
    bool lotes;
};

inline constexpr Moldura kMolduraCnab400 { laCNAB400, 400, 1, false };
inline constexpr Moldura kMolduraCnab240 { laCNAB240, 240, 8, true };

// The layout a return file is in, told by the width of its first line: the
// frame of CNAB 240 or of CNAB 400, or null for any other width.
inline const Moldura* MolduraDaLargura(std::size_t largura)
{
    if (largura == kMolduraCnab240.largura)
        return &kMolduraCnab240;
    if (largura == kMolduraCnab400.largura)
        return &kMolduraCnab400;
    return nullptr;
}

// The number of lines up to the last record: blank lines and a final Ctrl-Z
// after the trailer are not records.
int LinhasDeRegistro(const TStringList& retorno);

// A line without the Ctrl-Z at its end: the last record of a file whose end
// mark follows it on the same line.
std::string_view SemCtrlZ(std::string_view linha);

// The record type of a line: position `posicao`, or blank when there is none.
std::string TipoDeRegistro(const LinhaRetorno& linha, std::size_t posicao);

// Refuses the file unless `linha` is a `largura`-character record whose
// position `posicao` holds `tipo`; `oQue` names the record expected (the
// refusal says what was found in its place and where).
void ExigirRegistro(const LinhaRetorno& linha, std::size_t largura, std::size_t posicao,
    const char* tipo, const std::string& oQue);

// Refuses `retorno` when a line holds a byte-order mark, naming the first
// such line. Reading the file took the mark at its very start (how UTF-8
// and UTF-16 text announce themselves), so a mark among its lines lies past
// the start: most often a second download that began with one, joined to
// the file. Its header then hides behind the mark ("ï»¿" decoded as
// Windows-1252, U+FEFF as UTF-8 or UTF-16) and would pass for a line that
// holds no title.
void ExigirSemBOM(const TStringList& retorno);

// Refuses `retorno` unless it is one whole file of the layout `moldura`: no
// byte-order mark (ExigirSemBOM), records at all (kRetornoVazio otherwise),
// its trailer as the last record, its header on the first line, and between
// them no Ctrl-Z, no second file header, no file trailer and, in CNAB 240, no
// batch header before the trailer of the batch before it. Returns the index
// of the trailer's line. What lies between is left to the reader.
int ExigirMoldura(const TStringList& retorno, const Moldura& moldura);

} // namespace bq::arquivo
