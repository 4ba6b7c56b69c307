#pragma once
// Not API: the CNAB 400 remittance and return of banks 341 and 653. Bank 653
// exchanges files in Itaú's layout, so one implementation serves both; only
// the code it writes and checks and the name it reports differ.
#include "../TStringList.h"

#include <string>

namespace bq {
class TbqCobranca;
}

namespace bq::cnab400itau {

struct Banco
{
    std::string codigo; // "341" or "653"
    std::string nome; // what the bank's GetNomeBanco returns
};

// Header from the first title, one detail per title, trailer. Throws (and the
// driver writes nothing) for a title of another bank, an occurrence the
// layout has no code for, or a value the layout cannot carry.
bool GerarRemessa(const Banco& banco, TbqCobranca& ACobranca, TStringList& Remessa);

// Clears the titles, checks the header, sets DataArquivo and NumeroArquivo
// and adds one title per detail record ("1" in position 1) between the header
// and the trailer. A file that does not end with its trailer (its end was
// lost) is refused; a refused file leaves the collection as it was.
bool LerRetorno(const Banco& banco, TbqCobranca& ACobranca, const TStringList& Retorno);

} // namespace bq::cnab400itau
