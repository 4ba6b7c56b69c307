#include "TbqBanco104.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco104::GetNomeBanco()
{
    return "Caixa Econ. Federal";
}

std::string TbqBanco104::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(N(ATitulo.NossoNumero, 17), 9);
}

std::string TbqBanco104::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string n = N(nn, 17);
    const std::string cedente =
        ced.Cedente7posicoes ? N(ced.CodigoCedente, 7) : N(ced.CodigoCedente, 6) + N(ced.DigitoCodigoCedente, 1);
    // The 17 digits are spread as the bank's layout asks: 3-5, 1, 6-8, 2, 9-17.
    const std::string f = cedente + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    return f + M11(f, 9);
}

TbqBancoClasse TbqBanco104::Classe()
{
    return ClasseCompleta<TbqBanco104>();
}

} // namespace bq
