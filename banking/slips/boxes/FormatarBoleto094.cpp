/*
 * Writes all five boxes of bank 094, with the use box left to UsoN7.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto094(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    AAgenciaCodigoCedente = AgenciaComDigito(ATitulo, W(ATitulo));
    // Cut before formatting: 12345678901 is passed to N as 1234567890.
    ANossoNumero = N(Primeiros(ATitulo.NossoNumero, 10), 10) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    UsoN7(ATitulo, AUsoBanco);
}

} // namespace bq
