/*
 * Writes all five boxes of bank 275, taking the beneficiary's identity from the bank account.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto275(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "/" + N(c.NumeroConta, 7) + "-" + c.DigitoConta;
    ANossoNumero = N(ATitulo.NossoNumero, 15) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 1);
    // Emptied on purpose, since leaving it alone would print the caller's preset.
    AEspecieDocumento.clear();
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
