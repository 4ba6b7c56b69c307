/*
 * Writes all five boxes of bank 341, using the beneficiary's stored digit in the agency box.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto341(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente
        = N(c.CodigoAgencia, 4) + "/" + N(ced.CodigoCedente, 5) + "-" + ced.DigitoCodigoCedente;
    // The form is carteira/number-digit; the carteira is formatted with 3 here and in its own box,
    // so both show the same text.
    ANossoNumero = N(ATitulo.Carteira, 3) + "/" + N(ATitulo.NossoNumero, 8) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
