/*
 * Bank 653 surrounds number and company code with fixed digits in its free field, and computes an
 * M10 digit for the number separately.
 */
#include "TbqBanco653.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco653::GetNomeBanco() { return "Banco Indusval S. A. - Voiter"; }

std::string TbqBanco653::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M10(Juncao().N(ATitulo.NossoNumero, 8).Vista());
}

std::string TbqBanco653::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    // 5 + 8 + 8 + 4 = 25 places; the number's check digit is not among them.
    return Juncao()
        .Mais("30000")
        .NInteiro(ATitulo.NossoNumero, 8, Numero::NossoNumero, "653")
        .N(ATitulo.Cedente.CodigoEmpresaBanco, 8)
        .Mais("0000")
        .Str();
}

TbqBancoClasse TbqBanco653::Classe() { return ClasseCompleta<TbqBanco653>(); }

} // namespace bq
