/*
 * Composes the five slip texts from one title, repeating agency and carteira inside the nosso
 * numero.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto707(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaComDigito(ATitulo, N(ced.CodigoCedente, 7));
    // Differs from NossoNumeroAgenciaCarteira in the agency digit alone, which goes in as stored
    // instead of through N.
    ANossoNumero = N(c.CodigoAgencia, 4) + c.DigitoAgencia + "/" + N(ATitulo.Carteira, 3) + "/"
        + N(ATitulo.NossoNumero, 10) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = c.UsoBanco;
}

} // namespace bq
