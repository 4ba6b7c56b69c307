/*
 * Writes all five boxes of bank 224.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto224(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // The digit follows the code directly, with no hyphen between them.
    AAgenciaCodigoCedente
        = N(c.CodigoAgencia, 4) + "/" + N(ced.CodigoCedente, 9) + ced.DigitoCodigoCedente;
    // Four pieces: agency/carteira/number-digit.
    ANossoNumero = N(c.CodigoAgencia, 4) + "/" + N(ATitulo.Carteira, 3) + "/"
        + N(ATitulo.NossoNumero, 10) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    // Copied as stored, without the Aparar that FormatarBoleto212 applies.
    AUsoBanco = c.UsoBanco;
}

} // namespace bq
