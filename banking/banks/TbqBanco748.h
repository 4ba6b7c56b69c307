#pragma once
#include "../BankRegistry.h"

#include <string>

namespace bq {

class TbqTitulo;

class TbqBanco748
{
public:
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TbqTitulo& ATitulo);
    static std::string GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo);
    // The registration record (operations under their published names); it takes no
    // remittance and gives no return, both report False.
    static TbqBancoClasse Classe();
};

} // namespace bq
