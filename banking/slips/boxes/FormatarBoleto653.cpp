/*
 * Composes the five slip texts from one title, with the agency and the nine-wide beneficiary code
 * in a single box.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto653(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // The code's digit goes in as stored, so an empty one leaves the text ending in the dash.
    AAgenciaCodigoCedente
        = N(c.CodigoAgencia, 4) + "/" + N(ced.CodigoCedente, 9) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 8); // the bank prints it without check digit
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
