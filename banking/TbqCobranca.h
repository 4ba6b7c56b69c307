#pragma once
#include "Enumeracoes.h"
#include "TDateTime.h"
#include "TStringList.h"
#include "TbqTituloList.h"

#include <string>

namespace bq {

// A collection of titles: writes remittance files, reads return files and
// renders itself as a plain-text report. The record layouts belong to each
// bank's plug-in; this class checks the file and finds the bank.
class TbqCobranca
{
public:
    TbqTituloList Titulos;
    std::string NomeArquivo; // UTF-8 path of the file to write or read
    int NumeroArquivo = 0;
    TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    // Asks the first title's bank for the file; writes NomeArquivo (Windows-1252,
    // CR LF after every line) only when the plug-in returns True, and returns
    // the plug-in's result.
    bool GerarRemessa();
    // Clears Titulos, checks the file's first line (CNAB 240 or 400 return) and
    // lets the bank named in it read the titles. False for a file of two lines
    // or fewer; otherwise the plug-in's own result. A file refused on any
    // ground (an exception) leaves the collection as it was before the call.
    bool LerRetorno();
    // A new list each call.
    TStringList GerarRelatorio() const;
    TStringList Relatorio() const { return GerarRelatorio(); }
};

} // namespace bq
