/*
 * Composes the agency, nosso numero and bank's-use texts from one title, and the document kind for
 * two kinds of title. The string parameters carry presets in, so the caller must fill them before
 * the call.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto745(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // Identified by the agreement code, not by CodigoCedente.
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "/" + N(ced.CodigoConvenio, 9);
    ANossoNumero = N(ATitulo.NossoNumero, 10) + "-" + DV(ATitulo);
    // The carteira keeps its preset; other kinds of document keep theirs too.
    if (ATitulo.EspecieDocumento == edDuplicataMercantil)
        AEspecieDocumento = "DM";
    else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
        AEspecieDocumento = "DMI";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
