#pragma once
#include "../BankRegistry.h"

#include <string>

namespace bq {

class TbqTitulo;
class TbqCobranca;

class TbqBanco104
{
public:
    static std::string GetNomeBanco();
    static std::string CalcularDigitoNossoNumero(const TbqTitulo& ATitulo);
    static std::string GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo);
    // By the collection's LayoutArquivo: CNAB 240 or CNAB 400; laOutro writes nothing (False).
    static bool GerarRemessa(TbqCobranca& ACobranca, TStringList& Remessa);
    // By the length of the first line: 240 or 400 characters; anything else is
    // refused, and so is a file that does not end with its layout's trailers
    // (CNAB 240: batch trailer, file trailer) or whose T and U segments do not
    // come in pairs. A refused file leaves the collection as it was.
    static bool LerRetorno(TbqCobranca& ACobranca, const TStringList& Retorno);
    // The registration record (operations under their published names).
    static TbqBancoClasse Classe();

private:
    static bool GerarRemessaCNAB240(TbqCobranca& ACobranca, TStringList& Remessa);
    static bool LerRetornoCNAB240(TbqCobranca& ACobranca, const TStringList& Retorno);
    static bool GerarRemessaCNAB400(TbqCobranca& ACobranca, TStringList& Remessa);
    static bool LerRetornoCNAB400(TbqCobranca& ACobranca, const TStringList& Retorno);
};

} // namespace bq
