// Bank 104 writes and reads both CNAB layouts: these two operations only
// choose between them.
#include "../Exception.h"
#include "../LeituraRetorno_p.h"
#include "../TbqCobranca.h"
#include "../Utf8.h"
#include "MolduraRetorno_p.h"
#include "TbqBanco104.h"

namespace bq {

bool TbqBanco104::GerarRemessa(TbqCobranca& ACobranca, TStringList& Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case laCNAB240:
        return GerarRemessaCNAB240(ACobranca, Remessa);
    case laCNAB400:
        return GerarRemessaCNAB400(ACobranca, Remessa);
    default:
        // No layout of this bank is called "other": report that no file was made.
        Remessa.Clear();
        return false;
    }
}

bool TbqBanco104::LerRetorno(TbqCobranca& ACobranca, const TStringList& Retorno)
{
    LeituraRetorno leitura(ACobranca);
    if (Retorno.Count() == 0)
        throw Exception(arquivo::kRetornoVazio);
    const std::size_t tamanho = ContarCaracteres(Retorno[0]);
    const arquivo::Moldura* moldura = arquivo::MolduraDaLargura(tamanho);
    if (!moldura)
        throw Exception(Formatar("Tamanho de registro inválido: %d", { std::to_string(tamanho) }));
    ACobranca.LayoutArquivo = moldura->layout;
    if (moldura->layout == laCNAB240)
        LerRetornoCNAB240(ACobranca, Retorno);
    else
        LerRetornoCNAB400(ACobranca, Retorno);
    leitura.Concluir();
    return true;
}

} // namespace bq
