#pragma once
// The file name of a slip's PDF and the printer a PDF slip goes to, apart
// from the drawing so they can be checked without a display.
#include "../TDateTime.h"

#include <string>
#include <vector>

namespace bq {

class TbqTitulo;

// "Tit" + NossoNumero + NumeroDocumento + the digits of the moment written
// "dd/mm/yyyy hh:nn:ss" + ".pdf": nosso numero 123, document 45 at 14/12/2026
// 15:58:03 give "Tit1234514122026155803.pdf". The two title parts are the
// caller's text: every character that could lead the name out of its folder or
// that a file system refuses (/ \ : * ? " < > | and control characters) is
// written as "_".
std::string NomeArquivoPDF(const TbqTitulo& ATitulo, TDateTime agora);

// The first printer, in the order given, whose upper-cased name contains
// "PDF"; -1 when there is none.
int SelecionarImpressoraPDF(const std::vector<std::string>& impressoras);

} // namespace bq
