/*
 * Composes the five slip texts from one title, with AgenciaComDigito joining the agency and the
 * code that W prepares.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto457(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    // A code longer than seven characters stays whole in W, so this text can widen.
    AAgenciaCodigoCedente = AgenciaComDigito(ATitulo, W(ATitulo));
    ANossoNumero = N(ATitulo.Carteira, 2) + "/" + N(ATitulo.NossoNumero, 11) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = ATitulo.Cedente.ContaBancaria.UsoBanco;
}

} // namespace bq
