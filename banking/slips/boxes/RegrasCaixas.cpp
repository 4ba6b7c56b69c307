/*
 * Builds the text pieces that several bank formatters share, so that a layout common to them is
 * changed in one place.
 */
#include "RegrasCaixas_p.h"

#include <algorithm>

namespace bq::caixas {

std::string W(const TbqTitulo& t)
{
    const std::string& codigo = t.Cedente.CodigoCedente;
    // The width grows with the code: 12345 becomes 0012345, while a code of nine characters gets
    // width 9 and is not cut to its last seven.
    const int largura = std::max<int>(7, static_cast<int>(Tamanho(codigo)));
    return AjustarTexto(codigo, largura, false, '0');
}

std::string AgenciaComDigito(const TbqTitulo& t, const std::string& codigo)
{
    const auto& ced = t.Cedente;
    return N(ced.ContaBancaria.CodigoAgencia, 4) + "-" + ced.ContaBancaria.DigitoAgencia + "/"
        + codigo + "-" + ced.DigitoCodigoCedente;
}

std::string NossoNumeroAgenciaCarteira(const TbqTitulo& t)
{
    const auto& c = t.Cedente.ContaBancaria;
    return N(c.CodigoAgencia, 4) + N(c.DigitoAgencia, 1) + "/" + N(t.Carteira, 3) + "/"
        + N(t.NossoNumero, 10) + "-" + DV(t);
}

std::string DigitoSeImpresso(const TbqTitulo& t)
{
    return t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + DV(t) : std::string();
}

} // namespace bq::caixas
