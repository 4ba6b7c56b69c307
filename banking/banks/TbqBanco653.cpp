#include "TbqBanco653.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco653::GetNomeBanco()
{
    return "Banco Indusval S. A. - Voiter";
}

std::string TbqBanco653::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M10(N(ATitulo.NossoNumero, 8));
}

std::string TbqBanco653::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const std::string& nn = ATitulo.NossoNumero;
    return "30000" + N(nn, 8) + N(ced.CodigoEmpresaBanco, 8) + "0000";
}

TbqBancoClasse TbqBanco653::Classe()
{
    return ClasseCompleta<TbqBanco653>();
}

} // namespace bq
