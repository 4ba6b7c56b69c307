/*
 * Declares the stateless operations of bank 275, which Classe gathers into the record used for
 * registration.
 */
#pragma once
#include "../BankRegistry.h"

#include <string>

namespace bq {

// These are used only by reference here, so forward declarations are enough; the .cpp includes the
// full title.
class TbqTitulo;
class TbqCobranca;

class TbqBanco275
{
public:
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TbqTitulo& ATitulo);
    static std::string GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo);
    static bool GerarRemessa(TbqCobranca& ACobranca, TStringList& Remessa);
    static bool LerRetorno(TbqCobranca& ACobranca, const TStringList& Retorno);
    // The registration record (operations under their published names).
    static TbqBancoClasse Classe();
};

} // namespace bq
