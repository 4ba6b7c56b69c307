/*
 * Writes all five boxes of bank 021, replacing each preset.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto021(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // Agency, slash, beneficiary code, hyphen, then the beneficiary's stored digit; nothing is
    // computed here, so that digit must already match the code.
    AAgenciaCodigoCedente
        = N(c.CodigoAgencia, 4) + "/" + N(ced.CodigoCedente, 11) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 8) + "-" + DV(ATitulo); // a double digit
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
