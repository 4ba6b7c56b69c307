/*
 * Writes all five boxes of bank 356, computing the digit in the agency box from the formatted
 * texts.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto356(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const std::string agencia = N(c.CodigoAgencia, 4);
    const std::string conta = N(c.NumeroConta, 7);
    const std::string nn = N(ATitulo.NossoNumero, 7);
    // The digit covers number, agency and account joined in that order, though the number is not
    // shown in this box.
    AAgenciaCodigoCedente = agencia + "/" + conta + "-" + M10(nn + agencia + conta);
    ANossoNumero = nn; // the bank prints it without check digit
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
