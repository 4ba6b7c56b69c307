/*
 * Computes the nosso numero check digit and the barcode free field of bank 104, both from a
 * 17-digit number.
 */
#include "TbqBanco104.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco104::GetNomeBanco() { return "Caixa Econ. Federal"; }

std::string TbqBanco104::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(Juncao().N(ATitulo.NossoNumero, 17).Vista(), 9);
}

std::string TbqBanco104::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    Juncao numero;
    const std::string_view n
        = numero.NInteiro(ATitulo.NossoNumero, 17, Numero::NossoNumero, "104").Vista();
    // The beneficiary takes seven places either way: 7, or 6 + its digit. With 12345678901234567
    // the number is then spread as 345 1 678 2 901234567.
    Juncao f;
    if (ced.Cedente7posicoes)
        f.NInteiro(ced.CodigoCedente, 7, Numero::CodigoCedente, "104");
    else
        f.NInteiro(ced.CodigoCedente, 6, Numero::CodigoCedente, "104")
            .N(ced.DigitoCodigoCedente, 1);
    // The 17 digits are spread as the bank's layout asks: 3-5, 1, 6-8, 2, 9-17.
    f.Mais(n.substr(2, 3))
        .Mais(n.substr(0, 1))
        .Mais(n.substr(5, 3))
        .Mais(n.substr(1, 1))
        .Mais(n.substr(8, 9));
    // The argument is worked out before the append, so the check digit covers the 24 digits
    // already joined and becomes the 25th.
    return f.Mais(M11(f.Vista(), 9)).Str();
}

TbqBancoClasse TbqBanco104::Classe() { return ClasseCompleta<TbqBanco104>(); }

} // namespace bq
