#pragma once
#include "../BankRegistry.h"

#include <string>

namespace bq {

class TbqTitulo;
class TbqCobranca;

class TbqBanco653 {
public:
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TbqTitulo& ATitulo);
    static std::string GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo);
    // The registration record (operations under their published names).
    static TbqBancoClasse Classe();
};

} // namespace bq
