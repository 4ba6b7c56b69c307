/*
 * Writes all five boxes of bank 409, with a second digit closing the nosso numero.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto409(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente = B(c.CodigoAgencia, 4) + "-" + N(c.DigitoAgencia, 1) + "/"
        + N(ced.CodigoCedente, 6) + "-" + N(ced.DigitoCodigoCedente, 1);
    // Keeps DV's digit attached, so M11 covers the leading 1, the number and that first digit, but
    // not the slashes.
    const std::string numero = N(ATitulo.NossoNumero, 10) + DV(ATitulo);
    ANossoNumero = "1/" + numero + "/" + M11("1" + numero, 9);
    ACarteira = A(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
