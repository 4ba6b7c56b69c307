/*
 * Writes all five boxes of bank 329, with the use box left to UsoN7.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto329(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    AAgenciaCodigoCedente
        = N(ced.ContaBancaria.CodigoAgencia, 4) + "/" + W(ATitulo) + "-" + ced.DigitoCodigoCedente;
    // Characters after the eleventh are dropped before formatting, while DV receives the whole
    // title.
    ANossoNumero = N(Primeiros(ATitulo.NossoNumero, 11), 11) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    UsoN7(ATitulo, AUsoBanco);
}

} // namespace bq
