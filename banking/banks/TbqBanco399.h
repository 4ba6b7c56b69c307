#pragma once
#include "../BankRegistry.h"
#include "../TDateTime.h"

#include <string>

namespace bq {

class TbqTitulo;
class TbqCobranca;

class TbqBanco399
{
public:
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TbqTitulo& ATitulo);
    static std::string GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo);
    static bool GerarRemessa(TbqCobranca& ACobranca, TStringList& Remessa);
    static bool LerRetorno(TbqCobranca& ACobranca, const TStringList& Retorno);
    // Julian date of bank 399; nothing in the system calls it and it yields an
    // empty text (the unregistered free field takes the title's DataJuliana).
    static std::string DataJuliano(TDateTime DT);
    // The registration record (operations under their published names).
    static TbqBancoClasse Classe();
};

} // namespace bq
